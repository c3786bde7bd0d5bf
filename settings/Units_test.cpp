// Units: the stored indices and their range rules, the factors and the angle
// texts.

#include "platform/archive/ArchiveTestBytes.h"
#include "platform/kova/util/InvalidArgument.h"
#include "settings/Units.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using fw::testing::Stored;

// Builds the 17-byte record. OtherUnit comes before PressureUnit here, unlike the order of the
// members in the class.
Bytes Form(int32_t length, int32_t angle, int32_t other, int32_t pressure) {
    return ByteBuilder().U8(0).I32(length).I32(angle).I32(other).I32(pressure).Get();
}

TEST(Units, StoredFormIsAZeroByteAndFourIndices) {
    Units units;
    EXPECT_EQ(Stored(units), Form(0, 0, 1, 3));
    units.LengthUnit = 2;
    units.AngleUnit = 4;
    units.OtherUnit = 0;
    units.PressureUnit = 5;
    EXPECT_EQ(Stored(units), Form(2, 4, 0, 5));

    // Four different indices, so that two fields swapped on reading would show.
    Bytes marked = Form(3, 1, 0, 2);
    marked[0] = 0x42;  // skipped on reading
    CArchive in = CArchive::ForLoading(marked);
    Units back;
    back.Serialize(in);
    EXPECT_EQ(back.LengthUnit, 3);
    EXPECT_EQ(back.AngleUnit, 1);
    EXPECT_EQ(back.OtherUnit, 0);
    EXPECT_EQ(back.PressureUnit, 2);
}

// Covers values just past each table, negative ones and the highest valid index of each. OtherUnit
// and PressureUnit go back to 1 and 3, not to 0, and the names are expected in the order of
// clamping.
TEST(Units, IndicesOutsideTheirTablesAreSetBack) {
    struct Case {
        int32_t length, angle, other, pressure;
        int expectLength, expectAngle, expectOther, expectPressure;
        std::vector<CString> clamped;
    };
    const Case cases[] = {
        {9, 0, 1, 3, 0, 0, 1, 3, {"LengthUnit"}},
        {-1, 0, 1, 3, 0, 0, 1, 3, {"LengthUnit"}},
        {4, 5, 1, 3, 4, 0, 1, 3, {"AngleUnit"}},
        {4, 4, 2, 3, 4, 4, 1, 3, {"OtherUnit"}},
        {1, 2, 0, 6, 1, 2, 0, 3, {"PressureUnit"}},
        {1, 2, 0, -7, 1, 2, 0, 3, {"PressureUnit"}},
        {5, -1, -1, 99, 0, 0, 1, 3, {"LengthUnit", "AngleUnit", "OtherUnit", "PressureUnit"}},
        {4, 4, 1, 5, 4, 4, 1, 5, {}},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Form(c.length, c.angle, c.other, c.pressure);
        Units loaded;
        CArchive in = CArchive::ForLoading(bytes);
        const LoadResult result = loaded.LoadFrom(in);
        // A clamped record still counts as read: its values take force, and the status tells that
        // some were changed.
        EXPECT_EQ(result.status, c.clamped.empty() ? LoadResult::Status::Ok : LoadResult::Status::ClampedValues);
        EXPECT_EQ(result.clamped, c.clamped) << c.length << " " << c.pressure;
        EXPECT_EQ(loaded.LengthUnit, c.expectLength);
        EXPECT_EQ(loaded.AngleUnit, c.expectAngle);
        EXPECT_EQ(loaded.OtherUnit, c.expectOther);
        EXPECT_EQ(loaded.PressureUnit, c.expectPressure);

        // Serialize applies the same rules, and so does writing.
        Units direct;
        CArchive again = CArchive::ForLoading(bytes);
        direct.Serialize(again);
        EXPECT_EQ(Stored(direct), Stored(loaded));
        // Sets the bad indices in memory instead of reading them. Storing clamps them, so the
        // bytes match those of the loaded object.
        Units unwritten;
        unwritten.LengthUnit = c.length;
        unwritten.AngleUnit = c.angle;
        unwritten.OtherUnit = c.other;
        unwritten.PressureUnit = c.pressure;
        EXPECT_EQ(Stored(unwritten), Stored(loaded));
    }
}

// Cuts the 17-byte record at each length from 0 to 16. LengthUnit starts at 4, which is neither
// the default 0 nor the 2 in the bytes, so both a reset and a partial read would show.
TEST(Units, ACutRecordChangesNothing) {
    const Bytes bytes = Form(2, 1, 0, 4);
    Units units;
    units.LengthUnit = 4;
    for (size_t n = 0; n < bytes.size(); ++n) {
        CArchive in = CArchive::ForLoading(Bytes(bytes.begin(), bytes.begin() + n));
        const LoadResult result = units.LoadFrom(in);
        EXPECT_EQ(result.status, LoadResult::Status::Unreadable);
        EXPECT_EQ(units.LengthUnit, 4);
        EXPECT_EQ(units.PressureUnit, 3);
        // Serialize raises where LoadFrom returns a status, but must leave the units just as
        // unchanged.
        CArchive direct = CArchive::ForLoading(Bytes(bytes.begin(), bytes.begin() + n));
        EXPECT_THROW(units.Serialize(direct), CArchiveException);
        EXPECT_EQ(units.LengthUnit, 4);
    }
}

TEST(Units, FactorsBetweenUnits) {
    Units units;
    EXPECT_DOUBLE_EQ(units.GetInchFactor(), 1.0);
    units.LengthUnit = 1;
    EXPECT_DOUBLE_EQ(units.GetInchFactor(), 0.0254);
    units.LengthUnit = 2;
    EXPECT_DOUBLE_EQ(units.GetInchFactor(), 25.4);
    units.LengthUnit = 4;
    EXPECT_NEAR(units.GetInchFactor(), 0.0833333, 1e-6);
    // Assigned directly, so nothing has clamped it and the bad index reaches GetInchFactor.
    units.LengthUnit = 5;
    EXPECT_THROW(units.GetInchFactor(), kova::InvalidArgument);
    EXPECT_EQ(units.GetRatio(3, 3), 1.0);
    EXPECT_DOUBLE_EQ(units.GetRatio(1, 2), 1000.0);
    EXPECT_THROW(units.GetRatio(5, 0), kova::InvalidArgument);
    EXPECT_THROW(units.GetRatio(0, -1), kova::InvalidArgument);

    // Indexed by AngleUnit. 0 and 1 are both 1.0, since degrees with minutes and seconds still
    // count degrees. 5 has a factor although reading and storing would clamp it to 0, and 6 takes
    // the default branch.
    const double expected[] = {1.0, 1.0, std::numbers::pi / 180.0, 400.0 / 360.0, 6400.0 / 360.0, 3600.0, 1.0};
    for (int unit = 0; unit <= 6; ++unit) {
        units.AngleUnit = unit;
        EXPECT_DOUBLE_EQ(units.GetAngleFactor(), expected[unit]) << unit;
    }
}

TEST(Units, AngleTextsInEachUnit) {
    struct Case {
        int unit;
        double degrees;
        const char* text;
    };
    // The expected texts include the padding: 90 degrees are 1600.000 mils, eight characters in a
    // field of eleven, so three blanks lead.
    const Case cases[] = {
        {0, 10.5, "10.500000"},
        {1, 10.5, " 10  30'  00.0''"},
        {1, 45.2575, " 45  15'  27.0''"},
        {2, 180.0, " 3.141593"},
        {3, 90.0, "  100.0000"},
        {4, 90.0, "   1600.000"},
    };
    Units units;
    for (const Case& c : cases) {
        units.AngleUnit = c.unit;
        CString a, b;
        units.FormatAngles(c.degrees, 0.0, a, b);
        EXPECT_EQ(a, c.text) << c.unit;
    }
}

}  // namespace
