// Damaged and foreign settings files: each either leaves the store in force
// exactly as it was and says why, or is read with the values the program
// cannot use set back to their defaults and named.

#include "settings/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace store_testing;

// NaN fails each ordered comparison, so a check of the form "below the minimum or above the
// maximum" lets it through. The clamp tests feed it in separately from values that are merely out
// of range.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Works on its own copy, so one good file can serve many cases. The range from at to at + oldSize
// must lie inside it. The new bytes may differ in number from the old: two count bytes replaced by
// six make the file four bytes longer and shift everything behind them. Positions are worked out
// again after the erase, which invalidates iterators.
Bytes Replace(Bytes bytes, size_t at, size_t oldSize, const Bytes& with) {
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + oldSize));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), with.begin(), with.end());
    return bytes;
}

// A live store, with its parts, that an unreadable file must not touch.
class HostileFile : public ::testing::Test {
protected:
    // The snapshot comes last because it must hold the filled fields and the filled parts. Values
    // off their defaults matter here: a failed load that reset something would go unnoticed in a
    // store still at its defaults.
    void SetUp() override {
        FillNonDefaults(live.store);
        FillParts(live.triggers, live.pad);
        snapshot = Stored(live.store);
    }

    // Loads over the live store and compares its stored bytes with the snapshot, so a change to
    // anything stored is caught without naming the field. As the store has to come out unchanged,
    // one test can call this many times in a row. A null reasonPart leaves the wording of the
    // reason unchecked, but the reason must still not be empty.
    void ExpectUnreadable(const Bytes& bytes, const char* what, const char* reasonPart = nullptr) {
        const LoadResult result = LoadBytes(live.store, bytes);
        EXPECT_EQ(result.status, LoadResult::Status::Unreadable) << what;
        EXPECT_FALSE(result.reason.IsEmpty()) << what;
        if (reasonPart) {
            EXPECT_NE(result.reason.Find(reasonPart), -1) << what << ": " << result.reason.str();
        }
        EXPECT_EQ(Stored(live.store), snapshot) << what;
    }

    AttachedStore live;
    Bytes snapshot;
};

// The file comes from a store at its defaults, which keeps it short; the loop loads once per byte.
// It starts at n = 0, the empty file, and ends one byte short of the whole.
TEST_F(HostileFile, CutShortAtEveryLength) {
    AttachedStore small;
    const Bytes whole = Stored(small.store);
    for (size_t n = 0; n < whole.size(); ++n) {
        const LoadResult result = LoadBytes(live.store, Bytes(whole.begin(), whole.begin() + n));
        ASSERT_EQ(result.status, LoadResult::Status::Unreadable) << n;
        ASSERT_EQ(Stored(live.store), snapshot) << n;
    }
    // The uncut file must load, which shows that the refusals above came from the cutting. This
    // has to stay last, since it replaces the contents of the live store.
    EXPECT_TRUE(LoadBytes(live.store, whole).IsReadable());
}

TEST_F(HostileFile, AVersionNewerThanThisProgram) {
    Store newer;
    // The last group of the layout belongs to version 39, so 40 is the first version too new and
    // 255 the highest the single version byte can hold. Adding a group 40 to the layout means
    // raising the 40 here.
    for (uint8_t version : {40, 255}) {
        Bytes bytes = Stored(newer);
        bytes[0] = version;
        // to_string takes the byte as an integer, so the reason is searched for "version 40" and
        // not for a character with that code. The temporary string lives until the call returns,
        // so its c_str() stays valid.
        ExpectUnreadable(bytes, "newer version", ("version " + std::to_string(version)).c_str());
    }
}

// Each case overwrites one length or count in an otherwise good file with a number the remaining
// bytes cannot satisfy or the reader does not accept. The offsets below hold only for a store at
// its defaults, where names are empty and lists have no entries.
TEST_F(HostileFile, CountsLargerThanTheFile) {
    AttachedStore plain;
    Store& s = plain.store;
    const Bytes file = Stored(s);
    // A 16-bit count of 0xFFFF announces that the real count follows in 32 bits, here 0x7FFFFFFF.
    // These six bytes take the place of an ordinary two-byte count.
    const Bytes huge = ByteBuilder().U16(0xFFFF).U32(0x7FFFFFFF).Get();
    const size_t plane = GroupOffset(s, 8);
    // The plane is the first object in group 8, and its last two bytes are the count of its arm
    // points. Its stored size therefore leads to that count without adding up the fields before
    // it.
    const size_t planeBytes = Stored(s.ProjectionPlane).size();
    // The terms add up to 181 bytes from the start of the plane. They must be worked out again if
    // the stored form of a plane changes.
    const size_t notes = plane + 1 + 96 + 24 + 24 + 4 * 8 + 4;  // after the empty name
    const size_t triggerShapes = GroupOffset(s, 24) + 1 + 1 + 96 + 8 + 8 + 4 + 2 * 3;
    const size_t padPoints = GroupOffset(s, 29) + 1 + 1 + 96;
    // Group 26 starts with a transform of 96 bytes. After one more byte come the four bytes of the
    // table's count and then the block length aimed at here.
    const size_t kreonBlock = GroupOffset(s, 26) + 96 + 1 + 4;

    // Guards the hand-computed offset: an empty notes list is stored as a zero count, so anything
    // else at this place means the sum above is out of step with the layout.
    ASSERT_EQ(Bytes(file.begin() + static_cast<std::ptrdiff_t>(notes),
                    file.begin() + static_cast<std::ptrdiff_t>(notes) + 2),
              (Bytes{0, 0}));
    struct Case {
        const char* what;
        size_t at;
        size_t oldSize;
        Bytes with;
    };
    // The string case starts at offset 1, just behind the version byte, where the first string
    // begins. Its ten new bytes walk through the length prefix from one byte to two to four, with
    // 0xFFFE marking wide characters on the way. The two block length cases rewrite the same four
    // bytes, once with the largest unsigned value and once with a small one.
    const Case cases[] = {
        {"string length", 1, 4, ByteBuilder().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF).U32(0x7FFFFFFF).Get()},
        {"plane notes", notes, 2, huge},
        {"plane arm points", plane + planeBytes - 2, 2, huge},
        {"trigger shapes", triggerShapes, 2, huge},
        {"pad calibration points", padPoints, 2, huge},
        {"calibration block length", kreonBlock, 4, ByteBuilder().U32(0xFFFFFFFF).Get()},
        {"calibration block length", kreonBlock, 4, ByteBuilder().I32(719).Get()},
    };
    for (const Case& c : cases) ExpectUnreadable(Replace(file, c.at, c.oldSize, c.with), c.what);
}

// Class names stand in the file as plain text, so overwriting one turns a good record into one of
// another class. The source has to be filled first: at its defaults it holds no arm points, so
// their class name would not occur in the file.
TEST_F(HostileFile, RecordsOfAClassOtherThanTheOneExpected) {
    AttachedStore source;
    FillNonDefaults(source.store);
    FillParts(source.triggers, source.pad);
    const Bytes file = Stored(source.store);
    struct Case {
        const char* expected;
        const char* found;
    };
    const Case cases[] = {
        {"ArmPoint", "PlaneObj"},          // registered, but not a probe reading
        {"ArmPoint", "ArmPoinX"},          // not registered
        {"PadCalPoint", "GeometryObj"},    // registered, but not a calibration point
        {"TriggerPlane", "TriggerPlanX"},  // not registered
    };
    for (const Case& c : cases) {
        Bytes bytes = file;
        const size_t at = fw::testing::Find(bytes, c.expected);
        ASSERT_NE(at, std::string::npos) << c.expected;
        // Equal lengths keep the name's own length prefix right and all later bytes in place, so
        // the class is the only thing wrong with the file.
        ASSERT_EQ(std::strlen(c.expected), std::strlen(c.found));
        std::memcpy(bytes.data() + at, c.found, std::strlen(c.found));
        ExpectUnreadable(bytes, c.found);
    }
}

// spoil puts a value into a store, and atDefault tells whether a loaded store has its default
// back. The field text must match the name that loading reports in clamped.
struct ClampCase {
    const char* field;
    std::function<void(Store&)> spoil;
    std::function<bool(const Store&)> atDefault;
};

// T is deduced from the member and from the value, so both must have the same type: a double field
// needs 0.0, as 0 would not compile. The lambdas copy what they capture because they run after
// this call has returned. A NaN that was kept fails the check too, as it equals nothing.
template <class T>
ClampCase Bad(const char* field, T Store::*member, T value) {
    return {field, [=](Store& s) { s.*member = value; },
            [=](const Store& s) {
                const Store d;
                return s.*member == d.*member;
            }};
}

ClampCase BadFrame(int row, int column, double value) {
    return {"OffsetFrame",
            [=](Store& s) {
                // A negative row picks the translation in place of a matrix element, so
                // BadFrame(-1, 0, kNaN) puts NaN into x and ignores the column.
                if (row < 0) s.OffsetFrame.SetTranslation(value, 0, 0);
                else s.OffsetFrame.SetElement(row, column, value);
            },
            [](const Store& s) {
                // Looks for the identity frame: no translation, a 1 on the diagonal and a 0 at (2,
                // 1), the element that the second frame case spoils.
                return s.OffsetFrame.GetTranslation().Length() == 0.0 && s.OffsetFrame.GetElement(0, 0) == 1.0 &&
                       s.OffsetFrame.GetElement(2, 1) == 0.0;
            }};
}

TEST(StoreClamps, ValuesTheProgramCannotUseAreSetBackToTheirDefaults) {
    const ClampCase cases[] = {
        Bad("Button1Function", &Store::Button1Function, 9),
        Bad("Button1Function", &Store::Button1Function, -1),
        Bad("Button2Function", &Store::Button2Function, 100),
        Bad("Button3Function", &Store::Button3Function, -5),
        Bad("SavedButton1Function", &Store::SavedButton1Function, 9),
        Bad("SavedButton2Function", &Store::SavedButton2Function, -1),
        Bad("SavedButton3Function", &Store::SavedButton3Function, 1000),
        Bad("MeasureMode", &Store::MeasureMode, 18),
        Bad("MeasureMode", &Store::MeasureMode, -1),
        Bad("StartUpMeasureMode", &Store::StartUpMeasureMode, 18),
        Bad("StreamSpacingMode", &Store::StreamSpacingMode, 2),
        Bad("CircleProbeSide", &Store::CircleProbeSide, 3),
        Bad("CircleProbeSide", &Store::CircleProbeSide, -1),
        Bad("ArmBeepVolume", &Store::ArmBeepVolume, 0),
        Bad("ArmBeepVolume", &Store::ArmBeepVolume, 41),
        Bad("DisplayPrecision", &Store::DisplayPrecision, -1),
        Bad("DisplayPrecision", &Store::DisplayPrecision, 16),
        Bad("DisplayPrecision", &Store::DisplayPrecision, std::numeric_limits<int>::max()),
        Bad("ThinningFactor", &Store::ThinningFactor, 0),
        Bad("ThinningFactor", &Store::ThinningFactor, -3),
        Bad("SamplesPerPoint", &Store::SamplesPerPoint, 0),
        Bad("MinPointsPerVoxel", &Store::MinPointsPerVoxel, 0),
        Bad("MeasureQueryInterval", &Store::MeasureQueryInterval, 0.0),
        Bad("MeasureQueryInterval", &Store::MeasureQueryInterval, -0.01),
        Bad("MeasureQueryInterval", &Store::MeasureQueryInterval, kNaN),
        Bad("MeasureQueryInterval", &Store::MeasureQueryInterval, kInf),
        Bad("MeasureQueryInterval", &Store::MeasureQueryInterval, 3600.5),
        Bad("UpdateQueryInterval", &Store::UpdateQueryInterval, kNaN),
        Bad("RemotePositionInterval", &Store::RemotePositionInterval, 0.0),
        Bad("CloudSendInterval", &Store::CloudSendInterval, 1e300),
        Bad("SampleIntervalDistance", &Store::SampleIntervalDistance, 0.0),
        Bad("StreamSpatialIncrement", &Store::StreamSpatialIncrement, -0.001),
        Bad("SphereRadius", &Store::SphereRadius, 0.0),
        Bad("CircleRadius", &Store::CircleRadius, kNaN),
        Bad("VoxelSize", &Store::VoxelSize, 0.0),
        Bad("ProbeDiameter", &Store::ProbeDiameter, -0.001),
        Bad("ProbeDiameter", &Store::ProbeDiameter, kNaN),
        Bad("ShankRadius", &Store::ShankRadius, kInf),
        Bad("GuidedGoodThreshold", &Store::GuidedGoodThreshold, -1.0),
        Bad("WorkingFieldThreshold", &Store::WorkingFieldThreshold, kNaN),
        Bad("MaxDistance", &Store::MaxDistance, -kInf),
        Bad("JointUpdateThreshold", &Store::JointUpdateThreshold, kNaN),
        Bad("PatchShiftOffset", &Store::PatchShiftOffset, kInf),
        Bad("PatchShiftOffset", &Store::PatchShiftOffset, kNaN),
        Bad("MinAngleDegrees", &Store::MinAngleDegrees, -1.0),
        Bad("MinAngleDegrees", &Store::MinAngleDegrees, 180.5),
        Bad("MinAngleDegrees", &Store::MinAngleDegrees, kNaN),
        BadFrame(-1, 0, kNaN),
        BadFrame(2, 1, kInf),
    };
    // Each file has one bad field, so clamped must hold exactly that name. The user name "kept"
    // shows that the rest of the file was still read and not dropped along with the bad value.
    for (const ClampCase& c : cases) {
        Store source;
        source.UserName = "kept";
        c.spoil(source);
        Store target;
        const LoadResult result = LoadBytes(target, Stored(source));
        ASSERT_EQ(result.status, LoadResult::Status::ClampedValues) << c.field;
        EXPECT_EQ(result.clamped, std::vector<CString>{c.field}) << c.field;
        EXPECT_TRUE(c.atDefault(target)) << c.field;
        EXPECT_EQ(target.UserName, "kept") << c.field;
    }
}

// Counterpart of the test above, just inside the limits: button function 8 is kept where 9 is not,
// mode 17 where 18 is not, and an interval of 3600.0 where 3600.5 is not. Change both tables
// together when a limit moves.
TEST(StoreClamps, ValuesAtTheEdgesOfTheirRangesAreKept) {
    const ClampCase cases[] = {
        Bad("Button1Function", &Store::Button1Function, 0),
        Bad("Button3Function", &Store::Button3Function, 8),
        Bad("MeasureMode", &Store::MeasureMode, 17),
        Bad("ArmBeepVolume", &Store::ArmBeepVolume, 1),
        Bad("DisplayPrecision", &Store::DisplayPrecision, 0),
        Bad("DisplayPrecision", &Store::DisplayPrecision, 15),
        Bad("ThinningFactor", &Store::ThinningFactor, 1),
        Bad("CloudSendInterval", &Store::CloudSendInterval, 3600.0),
        Bad("MeasureQueryInterval", &Store::MeasureQueryInterval, 1e-6),
        Bad("ProbeDiameter", &Store::ProbeDiameter, 0.0),
        Bad("PatchShiftOffset", &Store::PatchShiftOffset, -0.01),
        Bad("MinAngleDegrees", &Store::MinAngleDegrees, 180.0),
        Bad("ScaleFactor", &Store::ScaleFactor, kNaN),  // a changed factor, not a damaged one
    };
    for (const ClampCase& c : cases) {
        Store source;
        c.spoil(source);
        Store target;
        const Bytes bytes = Stored(source);
        const LoadResult result = LoadBytes(target, bytes);
        EXPECT_EQ(result.status, LoadResult::Status::Ok) << c.field;
        // Comparing stored bytes covers the whole store and also works for the NaN scale factor,
        // which would not compare equal to itself as a double.
        EXPECT_EQ(Stored(target), bytes) << c.field;
    }
}

TEST(StoreClamps, CalibrationTableValuesAreCheckedInsideTheTable) {
    Store s;
    // The count sits 97 bytes into group 26, behind the transform and one byte. Four bytes replace
    // four, so the file keeps its length and only the count is wrong.
    const size_t count = GroupOffset(s, 26) + 96 + 1;
    const Bytes bytes = Replace(Stored(s), count, 4, ByteBuilder().I32(11).Get());
    Store target;
    const LoadResult result = LoadBytes(target, bytes);
    ASSERT_EQ(result.status, LoadResult::Status::ClampedValues);
    EXPECT_EQ(result.clamped, std::vector<CString>{"ProbeCalibrations.Count"});
    EXPECT_EQ(target.ProbeCalibrations.GetCount(), 0);
}

TEST(StoreClamps, SeveralBadValuesAreAllNamed) {
    Store source;
    source.ThinningFactor = 0;
    source.MeasureMode = 99;
    source.VoxelSize = kNaN;
    Store target;
    const LoadResult result = LoadBytes(target, Stored(source));
    ASSERT_EQ(result.status, LoadResult::Status::ClampedValues);
    // The names are expected in the order of their groups in the file, 9, 16 and 34, and not in
    // the order they were spoiled above.
    EXPECT_EQ(result.clamped, (std::vector<CString>{"MeasureMode", "ThinningFactor", "VoxelSize"}));
    Store fresh;
    // Nothing else in the source was changed, so once the three values are set back the target
    // must store exactly like a new store.
    EXPECT_EQ(Stored(target), Stored(fresh));
}

}  // namespace
