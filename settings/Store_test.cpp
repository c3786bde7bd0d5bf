// The settings store's stored form: every group in order and byte for byte,
// the strings as stored, the version gates, and reading that puts values in
// force only as a whole.

#include "settings/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace store_testing;

// The values a Store has before anything is loaded. The tests of older versions rely on them for
// the groups a file lacks.
TEST(Store, DefaultsAreThoseOfTheSettingsTable) {
    Store s;
    EXPECT_EQ(s.PointName, "P1");
    EXPECT_EQ(s.GroupName, "Main");
    EXPECT_EQ(s.Button2Function, 3);
    EXPECT_EQ(s.ProbeDiameter, 0.006);
    EXPECT_EQ(s.UpdateQueryInterval, 0.03125);
    EXPECT_EQ(s.ReservedCount1, 1200u);
    EXPECT_EQ(s.VoxelizeAbovePoints, 150000u);
    EXPECT_EQ(s.JxFilePath, "C:\\Korvane Data");
    EXPECT_EQ(s.ConeFitSettings.Name, "Cone Fit Settings");
    EXPECT_EQ(s.ProbeCalibrations.GetActiveIndex(), -1);
    EXPECT_EQ(s.OffsetFrame.GetElement(1, 1), 1.0);
    EXPECT_EQ(s.ProjectionPlane.MaxError, -1000000.0);
    EXPECT_TRUE(s.SendScanStripeClouds);
    EXPECT_TRUE(s.AutoIncrementFrameName);
    EXPECT_FALSE(s.EasyPadAvailable);
}

// Compares the start of the stored form with bytes written out by hand, independent of the Layout
// helper. Numbers are little-endian, so 0x01020304 becomes 04 03 02 01; a string is FF FE FF, a
// count and two bytes per character. Fields not set here appear with their defaults, such as
// Button2Function with 3.
TEST(Store, FirstFieldsHaveTheirExactBytes) {
    Store s;
    s.IpAddressText = "1.2";
    s.UserName = "Al";
    s.ReservedInt1 = 0x01020304;
    s.ReservedInt2 = -2;
    s.GroupName = "G";
    s.PointName = "P9";
    s.Button1Function = 8;
    s.ReservedCount1 = 0xFFFFFFF0u;
    s.ProbeDiameter = 0.5;
    const Bytes expected = {
        39,                                                        // version
        0xFF, 0xFE, 0xFF, 3, '1', 0, '.', 0, '2', 0,               // IpAddressText
        0xFF, 0xFE, 0xFF, 2, 'A', 0, 'l', 0,                       // UserName
        0xFF, 0xFE, 0xFF, 0,                                       // ReservedText2
        0x04, 0x03, 0x02, 0x01,                                    // ReservedInt1
        0xFE, 0xFF, 0xFF, 0xFF,                                    // ReservedInt2
        0xFF, 0xFE, 0xFF, 1, 'G', 0,                               // GroupName
        0xFF, 0xFE, 0xFF, 2, 'P', 0, '9', 0,                       // PointName
        8, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0,                        // Button1..3Function
        0, 0, 0, 0,                                                // TargetNameStartIndex
        0xF0, 0xFF, 0xFF, 0xFF,                                    // ReservedCount1
        0, 0, 0, 0, 1, 0, 0, 0,                                    // ReservedInt10, AutoDetectProbe
        0, 0, 0, 0, 0, 0, 0xE0, 0x3F,                              // ProbeDiameter 0.5
    };
    const Bytes stored = Stored(s);
    // The iterator range below would run past the end of a shorter stored form.
    ASSERT_GE(stored.size(), expected.size());
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

// Checks the complete bytes, for a filled store with attached parts and for a plain one. Two
// groups swapped in both writing and reading would survive a round trip, but not this comparison.
TEST(Store, WritesEveryGroupInOrder) {
    AttachedStore a;
    FillNonDefaults(a.store);
    FillParts(a.triggers, a.pad);
    EXPECT_EQ(Stored(a.store), Layout(a.store, 39));

    Store plain;
    EXPECT_EQ(Stored(plain), Layout(plain, 39));
}

// Loads a filled store's bytes into a store that already holds other values and stores it again.
// Equal bytes cover the stored fields; those outside the stored form need the separate checks at
// the end.
TEST(Store, AFileItWroteReadsBackAndWritesAgainByteForByte) {
    AttachedStore source;
    FillNonDefaults(source.store);
    FillParts(source.triggers, source.pad);
    const Bytes bytes = Stored(source.store);

    AttachedStore target;
    // These fields are not in the file. They get recognisable values first, so that the checks at
    // the end can tell a kept value from a reset one.
    target.store.CollectionName = "Col";
    target.store.MeasurementNotes = {"note"};
    target.store.UseHardware = 0;
    target.store.EasyPadAvailable = true;
    target.store.PlaneFitTolerance = 0.5;
    target.store.ReservedText1 = "t1";
    target.store.ReservedTexts[5] = "t6";
    target.pad.Enable();
    // A start value other than the expected 0, so that the 0 must come from the load.
    size_t remaining = 99;
    const LoadResult result = LoadBytes(target.store, bytes, &remaining);
    ASSERT_EQ(result.status, LoadResult::Status::Ok) << result.reason.str();
    EXPECT_TRUE(result.clamped.empty());
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(Stored(target.store), bytes);

    EXPECT_EQ(target.store.LoadedVersion, 39);
    EXPECT_EQ(target.store.UserName, "ann");
    // Larger than INT_MAX (2147483647), so the field must come back as unsigned.
    EXPECT_EQ(target.store.ReservedCount1, 4000000000u);
    EXPECT_EQ(target.store.ProjectionPlane.ArmPoints.GetSize(), 2);
    EXPECT_EQ(target.store.SinglePtHolePlane.Name, "SinglePt");
    EXPECT_EQ(target.store.ConeFitSettings.ProbeDiameter.Text, "0.118110");
    EXPECT_EQ(target.store.ProbeCalibrations.GetRecord(0)[0], 0x5A);
    // The parts other owners keep were handed to them.
    EXPECT_TRUE(target.triggers.HasTriggersDefined());
    EXPECT_EQ(target.triggers.Engine().UnitName, "mm");
    EXPECT_TRUE(target.pad.IsCalibrated());
    EXPECT_TRUE(target.pad.IsEnabled());
    // What is not stored keeps the value it had.
    EXPECT_EQ(target.store.CollectionName, "Col");
    EXPECT_EQ(target.store.MeasurementNotes, CStringArray{"note"});
    EXPECT_EQ(target.store.UseHardware, 0);
    EXPECT_TRUE(target.store.EasyPadAvailable);
    EXPECT_EQ(target.store.PlaneFitTolerance, 0.5);
    EXPECT_EQ(target.store.SphereFitTolerance, 0.000127);
    EXPECT_EQ(target.store.ReservedText1, "t1");
    EXPECT_EQ(target.store.ReservedTexts[5], "t6");
}

// With no other owner attached, the store has to hold the triggers and pad it read itself. If it
// dropped them, storing it again would give different bytes.
TEST(Store, WithNothingAttachedItKeepsThePartsItRead) {
    AttachedStore source;
    FillParts(source.triggers, source.pad);
    const Bytes bytes = Stored(source.store);
    Store alone;
    ASSERT_TRUE(LoadBytes(alone, bytes).IsReadable());
    EXPECT_EQ(Stored(alone), bytes);
    EXPECT_TRUE(alone.GetEasyPad().IsCalibrated());
}

// The lengths lie on both sides of each change of form. Up to 254 the count is one byte. From 255
// on that byte is FF and a 16-bit count follows, so 255 gives FF, FF 00. From 0xFFFE on the 16-bit
// count is FFFF and a 32-bit one follows; 0xFFFE cannot be a 16-bit count itself, because FF, FE
// FF is the mark that opens the string.
TEST(Store, StringsAreStoredInTheGrowingCountForm) {
    struct Case {
        size_t length;
        Bytes header;
    };
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        Store s;
        s.IpAddressText = CString(std::string(c.length, 'a'));
        const Bytes bytes = Stored(s);
        // Version byte, header and two bytes per character, with further fields behind: for length
        // 254 the string ends at offset 1 + 4 + 508 = 513.
        ASSERT_GT(bytes.size(), 1 + c.header.size() + 2 * c.length);
        EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(c.header.size())),
                  c.header)
            << c.length;
        if (c.length > 0) {
            const size_t first = 1 + c.header.size();
            EXPECT_EQ(bytes[first], 'a');
            EXPECT_EQ(bytes[first + 1], 0);
        }
        Store back;
        ASSERT_TRUE(LoadBytes(back, bytes).IsReadable()) << c.length;
        EXPECT_EQ(back.IpAddressText.GetLength(), static_cast<int>(c.length));
    }
}

// Puts a string into the file in the one-byte form: a count byte, then one byte per character,
// without the FF FE FF mark. 0xE9 is e with an acute accent in Windows-1252 and becomes C3 A9 in
// the program's UTF-8 text.
TEST(Store, OneByteStringsOfOlderFilesReadInTheWesternCodePage) {
    Store source;
    Bytes file = Layout(source, 0);
    // UserName follows IpAddressText; put it in the one-byte form.
    const size_t userAt = 1 + 4 + 2 * static_cast<size_t>(source.IpAddressText.GetLength());
    // Makes sure that an empty string lies at the computed offset before it is replaced. The 4 in
    // that offset is the header size of IpAddressText, which holds only up to 254 characters.
    ASSERT_EQ(Bytes(file.begin() + static_cast<std::ptrdiff_t>(userAt),
                    file.begin() + static_cast<std::ptrdiff_t>(userAt) + 4),
              (Bytes{0xFF, 0xFE, 0xFF, 0x00}));
    const Bytes ansi = {4, 'J', 'o', 's', 0xE9};
    // Five bytes replace four. The position is worked out again for the insertion, because erase
    // invalidates iterators from that point on.
    file.erase(file.begin() + static_cast<std::ptrdiff_t>(userAt), file.begin() + static_cast<std::ptrdiff_t>(userAt) + 4);
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(userAt), ansi.begin(), ansi.end());
    Store back;
    size_t remaining = 99;
    ASSERT_TRUE(LoadBytes(back, file, &remaining).IsReadable());
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(back.UserName, "Jos\xC3\xA9");
}

// Every version reads exactly its own groups: the groups up to it from the
// file, the later ones as they were (here, the defaults).
TEST(Store, EachVersionReadsItsGroupsAndLeavesTheLaterOnesAtTheirDefaults) {
    AttachedStore source;
    FillNonDefaults(source.store);
    FillParts(source.triggers, source.pad);
    AttachedStore defaults;
    // Each version gets a new target, so a group left from an earlier pass cannot pass for a
    // default. Compose gives the expected bytes in the version 39 form: source's groups up to the
    // version, the default store's after it.
    for (int version = 0; version <= 39; ++version) {
        AttachedStore target;
        size_t remaining = 99;
        const LoadResult result = LoadBytes(target.store, Layout(source.store, version), &remaining);
        ASSERT_EQ(result.status, LoadResult::Status::Ok) << version << ": " << result.reason.str();
        EXPECT_EQ(remaining, 0u) << version;
        EXPECT_EQ(target.store.LoadedVersion, version);
        EXPECT_EQ(Stored(target.store), Compose(39, source.store, version, defaults.store)) << version;
    }
}

TEST(Store, VersionZeroAndThirtySevenFiles) {
    AttachedStore source;
    FillNonDefaults(source.store);

    Store zero;
    ASSERT_TRUE(LoadBytes(zero, Layout(source.store, 0)).IsReadable());
    EXPECT_EQ(zero.UserName, "ann");
    EXPECT_EQ(zero.UpdateGraphicsWhenIdle, 0);
    EXPECT_EQ(zero.MeasureQueryInterval, 0.01);
    EXPECT_TRUE(zero.SendScanStripeClouds);
    EXPECT_FALSE(zero.ProjectionPlaneDefined);

    Store v37;
    ASSERT_TRUE(LoadBytes(v37, Layout(source.store, 37)).IsReadable());
    EXPECT_EQ(v37.AutoProxAlarm, 0);
    EXPECT_FALSE(v37.UseOffsetFrame);
    EXPECT_EQ(v37.OffsetFrame.GetTranslation().Length(), 0.0);
    EXPECT_TRUE(v37.AutoIncrementFrameName);
    EXPECT_FALSE(v37.RunJxAfterFrame);
    EXPECT_EQ(v37.JxFilePath, "C:\\Korvane Data");
    EXPECT_FALSE(v37.SoftwareArmButtons);

    // A group the file lacks keeps the value in force, not the default.
    Store live;
    // The default is false, as the version 37 load above shows, so true can only be the value that
    // was kept.
    live.UseOffsetFrame = true;
    ASSERT_TRUE(LoadBytes(live, Layout(source.store, 37)).IsReadable());
    EXPECT_TRUE(live.UseOffsetFrame);
}

TEST(Store, AnyNonZeroBoolByteReadsAsTrue) {
    Store s;
    Bytes bytes = Stored(s);
    // The test changes the last byte, so it depends on SoftwareArmButtons being stored last and
    // being false by default.
    ASSERT_EQ(bytes.back(), 0);  // SoftwareArmButtons
    bytes.back() = 2;
    Store back;
    ASSERT_TRUE(LoadBytes(back, bytes).IsReadable());
    EXPECT_TRUE(back.SoftwareArmButtons);
    EXPECT_EQ(Stored(back).back(), 1);
}

// The three Defined flags drop, but the plane objects remain and the projection plane still has
// its name.
TEST(Store, ClearPlanesLeavesThePlanesUndefined) {
    AttachedStore a;
    FillNonDefaults(a.store);
    a.store.ClearPlanes();
    EXPECT_FALSE(a.store.ProjectionPlaneDefined);
    EXPECT_FALSE(a.store.OffsetLinePlaneDefined);
    EXPECT_FALSE(a.store.SinglePtHolePlaneDefined);
    EXPECT_EQ(a.store.ProjectionPlane.Name, "Projection");
}

// Loading has two steps: Read gathers everything in a Reading, and Accept puts it in force.
// Between them the store and its attached pad must be as before, so that a caller can still drop
// the reading.
TEST(Store, ReadChangesNothingUntilAccepted) {
    AttachedStore source;
    FillNonDefaults(source.store);
    FillParts(source.triggers, source.pad);
    const Bytes bytes = Stored(source.store);

    AttachedStore target;
    const Bytes before = Stored(target.store);
    CArchive in = CArchive::ForLoading(bytes);
    Store::Reading reading = target.store.Read(in);
    ASSERT_EQ(reading.result.status, LoadResult::Status::Ok);
    EXPECT_EQ(Stored(target.store), before);
    EXPECT_FALSE(target.pad.IsCalibrated());

    // Taken before Accept, to show that the new values go into the existing plane object.
    const PlaneObj* plane = &target.store.ProjectionPlane;
    ASSERT_TRUE(target.store.Accept(std::move(reading)));
    EXPECT_EQ(Stored(target.store), bytes);
    EXPECT_TRUE(target.pad.IsCalibrated());
    EXPECT_EQ(plane, &target.store.ProjectionPlane);  // references into the store stay valid
    EXPECT_EQ(plane->Name, "Projection");
}

// Serialize returns no result, so a cut file comes out as a CArchiveException. With only the last
// byte missing, the failure comes after nearly everything was read, and a store filled field by
// field would show it.
TEST(Store, SerializeOnALoadingArchiveReadsAllOrNothing) {
    AttachedStore source;
    FillNonDefaults(source.store);
    const Bytes bytes = Stored(source.store);

    AttachedStore target;
    const Bytes before = Stored(target.store);
    CArchive cut = CArchive::ForLoading(Bytes(bytes.begin(), bytes.end() - 1));
    EXPECT_THROW(target.store.Serialize(cut), CArchiveException);
    EXPECT_EQ(Stored(target.store), before);

    CArchive whole = CArchive::ForLoading(bytes);
    target.store.Serialize(whole);
    EXPECT_EQ(Stored(target.store), bytes);
}

}  // namespace
