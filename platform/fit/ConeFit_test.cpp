// The cone fit's stored settings.

#include "platform/archive/ArchiveTestBytes.h"
#include "platform/fit/ConeFit.h"

#include <gtest/gtest.h>

namespace {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using fw::testing::Stored;

TEST(ConeFit, StoredFormIsVersionNameAndTheProbeDiameterInput) {
    ConeFit fit;
    fit.Name = "Cone Fit Settings";
    fit.SetProbeDiameterInput("0.236220", "0.236220", true, false);
    const Bytes expected =
        ByteBuilder().U8(1).Str("Cone Fit Settings").Str("0.236220").Str("0.236220").U8(1).U8(0).Get();
    EXPECT_EQ(Stored(fit), expected);

    // Loading starts from the hand-built bytes, not from what the writer produced, so a matching
    // mistake in reading and writing can't cancel out.
    CArchive in = CArchive::ForLoading(expected);
    ConeFit back;
    back.Serialize(in);
    EXPECT_EQ(back.Name, "Cone Fit Settings");
    EXPECT_EQ(back.ProbeDiameter.Text, "0.236220");
    EXPECT_TRUE(back.ProbeDiameter.Used);
    EXPECT_FALSE(back.ProbeDiameter.Editable);

    Bytes newer = expected;
    // The version is the first byte, so raising it to 2, one above kVersion, leaves the rest valid
    // and the throw can come only from the version check.
    newer[0] = 2;
    CArchive newerIn = CArchive::ForLoading(newer);
    EXPECT_THROW(back.Serialize(newerIn), CArchiveException);
}

}  // namespace
