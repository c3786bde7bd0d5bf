// The Kreon probe-calibration table and its stored form.

#include "devices/KreonProbeCalibrations.h"
#include "platform/archive/ArchiveTestBytes.h"

#include <gtest/gtest.h>

namespace {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using fw::testing::Stored;

// All 72 bytes are equal, so any one of them tells which record a slot holds.
KreonProbeCalibrations::Record Filled(uint8_t value) {
    KreonProbeCalibrations::Record record;
    record.fill(value);
    return record;
}

// Writes the stored form field by field without using Serialize, so the tests compare against an
// independent layout. Without the active index it gives the form of version 0.
Bytes Form(uint8_t version, int32_t count, int32_t blockBytes, int64_t active, bool withActive = true) {
    ByteBuilder b;
    b.U8(version).I32(count).I32(blockBytes);
    // A table of count records holds one of 0xAB bytes first.
    for (int i = 0; i < 720; ++i) b.U8(i < 72 && count > 0 ? 0xAB : 0);
    if (withActive) b.I64(active);
    return b.Get();
}

TEST(KreonProbeCalibrations, AddFillsTheTableAndRefusesAnEleventh) {
    KreonProbeCalibrations table;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(table.Add(Filled(static_cast<uint8_t>(i))), i);
    // The stored bytes serve as a snapshot of the whole table; comparing them after the refused
    // Add shows that no slot, count or index changed.
    const Bytes full = Stored(table);
    EXPECT_EQ(table.Add(Filled(0xFF)), -1);
    EXPECT_EQ(table.GetCount(), 10);
    EXPECT_EQ(Stored(table), full);
    EXPECT_EQ(table.GetRecord(9)[0], 9);
}

TEST(KreonProbeCalibrations, StoredFormReadsBackUnchanged) {
    KreonProbeCalibrations empty;
    EXPECT_EQ(Stored(empty), Form(1, 0, 720, -1));
    EXPECT_EQ(Stored(empty).size(), 1u + 4 + 4 + 720 + 8);

    KreonProbeCalibrations table;
    table.Add(Filled(0xAB));
    ASSERT_TRUE(table.SetActiveIndex(0));
    EXPECT_EQ(Stored(table), Form(1, 1, 720, 0));

    CArchive in = CArchive::ForLoading(Form(1, 1, 720, 0));
    KreonProbeCalibrations back;
    back.Serialize(in);
    EXPECT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetActiveIndex(), 0);
    // Index 71 is the last byte of a record, so the full 72 bytes were read.
    EXPECT_EQ(back.GetRecord(0)[71], 0xAB);

    // Version 0 has no active index and keeps -1.
    CArchive old = CArchive::ForLoading(Form(0, 1, 720, 0, false));
    KreonProbeCalibrations fromOld;
    fromOld.Serialize(old);
    // Nothing is left over, so the reader took the records as the end of a version 0 form.
    EXPECT_EQ(old.GetRemaining(), 0u);
    EXPECT_EQ(fromOld.GetActiveIndex(), -1);
    EXPECT_EQ(fromOld.GetCount(), 1);
}

TEST(KreonProbeCalibrations, DamagedFormsRaiseOrAreSetBackToDefaults) {
    KreonProbeCalibrations table;
    table.Add(Filled(1));
    const Bytes good = Form(1, 1, 720, 0);
    // In order: block lengths just below and above 720, a version above 1, and a good form without
    // its last byte, which makes the read of the active index run short.
    for (const Bytes& bad : {Form(1, 1, 719, 0), Form(1, 1, 721, 0), Form(2, 1, 720, 0),
                             Bytes(good.begin(), good.end() - 1)}) {
        CArchive in = CArchive::ForLoading(bad);
        EXPECT_THROW(table.Serialize(in), CArchiveException);
        // The same table goes through every failed load and must still hold its own record, filled
        // with 1 and not with 0xAB.
        EXPECT_EQ(table.GetCount(), 1);
        EXPECT_EQ(table.GetRecord(0)[0], 1);
    }

    struct Case {
        int32_t count;
        int64_t active;
        int expectedCount;
        std::vector<CString> clamped;
    };
    // In the last case the index 3 is rejected because the count has already fallen from 12 to 0,
    // so two names are expected, the count first.
    const Case cases[] = {
        {11, -1, 0, {"ProbeCalibrations.Count"}},
        {-1, -1, 0, {"ProbeCalibrations.Count"}},
        {1, 1, 1, {"ProbeCalibrations.ActiveIndex"}},
        {1, -2, 1, {"ProbeCalibrations.ActiveIndex"}},
        {12, 3, 0, {"ProbeCalibrations.Count", "ProbeCalibrations.ActiveIndex"}},
    };
    for (const Case& c : cases) {
        CArchive in = CArchive::ForLoading(Form(1, c.count, 720, c.active));
        KreonProbeCalibrations back;
        std::vector<CString> clamped;
        back.Serialize(in, &clamped);
        EXPECT_EQ(back.GetCount(), c.expectedCount) << c.count;
        EXPECT_EQ(back.GetActiveIndex(), -1) << c.count;
        EXPECT_EQ(clamped, c.clamped) << c.count;
        // The next Add must land at the corrected count, which shows that the table can still be
        // indexed after the reset.
        EXPECT_EQ(back.Add(Filled(2)), c.expectedCount);
    }
}

}  // namespace
