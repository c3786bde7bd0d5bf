#pragma once
// FaroCombo.dll, the TrackArm's library: its single entry point
// "CmmSpecific" takes a command block that begins with an int32 command code
// and answers with the entry's result (non-zero: success) and, for some
// commands, in the block itself. Beside the command blocks the library is
// given one position-update block, which it keeps and writes whenever the
// TrackArm has a new reading, signalling an event it created.
//
// Everything the library writes is outside input: fields are read at their
// fixed offsets and widths only, counts are checked against the room the
// block has for them, and handles are given back to the system, never
// followed here.

#include <cstdint>

#include "devices/faro/ByteBlock.h"
#include "devices/faro/FaroArmLibrary.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Vector.h"

namespace faro {

inline constexpr const char* kFaroComboLibrary = "FaroCombo.dll";

enum CmmSpecificCode : int32_t {
    kTrackArmOpen = 1,
    kTrackArmClose = 2,
    kTrackArmPositionUpdate = 5,
    kTrackArmLocateArm = 9,
    kTrackArmConfigureDevice = 18,
    kTrackArmUnitsInches = 23,
    kTrackArmUnitsOther = 24,
    kTrackArmRequestSampleUpdates = 27,
    kTrackArmEndSampling = 28,
    kTrackArmGetSampleUpdate = 40,
    kTrackArmCommand41 = 41,
    kTrackArmSetModeValue = 50,
    kTrackArmInitialise = 53,
    kTrackArmStartMeasurement = 54,
    kTrackArmStopMeasurement = 55,
    kTrackArmDeviceInformation = 66,
    kTrackArmSetInstallFolder = 100,
    kTrackArmSelfTest = 1003,
    kTrackArmGetDeviceMode = 2001,
    kTrackArmGetTrackerTransform = 2002,
};

// Offsets of the command blocks' fields.
namespace trackarm {
inline constexpr size_t kFolderTextAt = 16;        // open and initialise: up to 128 wide characters
inline constexpr size_t kFolderTextChars = 128;
inline constexpr size_t kFolderTrailerAt = 272;    // int64 0
inline constexpr size_t kInstallFolderAt = 4;      // up to 260 wide characters
inline constexpr size_t kInstallFolderChars = 260;
inline constexpr size_t kModeValueAt = 4;          // int32
inline constexpr int32_t kModeValue = 2;
inline constexpr size_t kArgumentsAt = 4;          // int32 arguments, one after the other
inline constexpr size_t kCommand41ValueAt = 16;    // double
inline constexpr size_t kDeviceModeAt = 4;         // int32 answer
inline constexpr size_t kSelfTestInputAt = 48;     // double 0
inline constexpr size_t kSelfTestSentinelAt = 56;  // double the library lowers
inline constexpr double kSelfTestSentinel = 12345.678;
inline constexpr double kSelfTestPassBelow = 12344.678;
inline constexpr size_t kRotationAt = 8;           // nine doubles, row by row
inline constexpr size_t kTranslationAt = 80;       // three doubles
}  // namespace trackarm

// Open (1) and initialise (53): Korvane's program folder at 16.
FaroBlock MakeFolderBlock(int32_t code, const CString& folder);
// Set the install folder (100): the folder up to and including its last
// separator, at 4.
FaroBlock MakeInstallFolderBlock(const CString& folder);
// A wide text of at most maxChars characters, its end included: a longer
// text is cut so the library always finds the end inside the field.
void PutWideText(FaroBlock& block, size_t offset, const CString& text, size_t maxChars);

// The position-update block, as the library writes it.
struct TrackArmUpdateBlock : ByteBlock<28768> {
    static constexpr size_t kFlagsAt = 4;         // int8
    static constexpr size_t kButtonBitsAt = 8;    // int32: bit 1 front, bit 0 back
    static constexpr size_t kFrontPushedAt = 12;  // uint8
    static constexpr size_t kBackPushedAt = 13;   // uint8
    static constexpr size_t kReadingAt = 16;      // three doubles, inches
    static constexpr size_t kAngleBAt = 40;       // double, radians
    static constexpr size_t kAngleAAt = 48;       // double, radians
    static constexpr size_t kEventAt = 80;        // the event the library signals
    static constexpr size_t kMarkerAt = 88;       // uint32
    static constexpr size_t kPointCountAt = 92;   // int32
    static constexpr size_t kPointTypesAt = 24672;  // int32 per point
    static constexpr uint32_t kMarker = 0xC1C2C3C4u;
    static constexpr int32_t kMaxPointCount = 2048;
    // The point-type table ends with the block: it has room for this many.
    static constexpr int32_t kPointTypeSlots = static_cast<int32_t>((kSize - kPointTypesAt) / sizeof(int32_t));

    // Code 5, the marker, the rest zero.
    TrackArmUpdateBlock();

    int8_t UpdateFlags() const { return Get<int8_t>(kFlagsAt); }
    void ClearUpdateFlags() { Put<int8_t>(kFlagsAt, 0); }
    int32_t ButtonBits() const { return Get<int32_t>(kButtonBitsAt); }
    uint8_t FrontPushed() const { return Get<uint8_t>(kFrontPushedAt); }
    uint8_t BackPushed() const { return Get<uint8_t>(kBackPushedAt); }
    Vector Reading() const;
    double AngleA() const { return Get<double>(kAngleAAt); }
    double AngleB() const { return Get<double>(kAngleBAt); }
    void* Event() const;
    uint32_t Marker() const { return Get<uint32_t>(kMarkerAt); }
    int32_t PointCount() const { return Get<int32_t>(kPointCountAt); }
    // The type of point index (0 for an index the table has no room for).
    int32_t PointType(int32_t index) const;
};
static_assert(sizeof(TrackArmUpdateBlock) == 28768);
static_assert(TrackArmUpdateBlock::kPointTypeSlots == 1024);

// 1 when the front button is pushed, else 2 when the back button is, else 0.
int GetPushedButton(const TrackArmUpdateBlock& block);

}  // namespace faro
