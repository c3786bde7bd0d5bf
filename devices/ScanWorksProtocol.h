#pragma once
// The ScanWorks protocol: the commands the interface sends on its command
// connection, and the messages ScanWorks sends on the data connection with
// the interface's replies. Pure functions over bytes; both the link and the
// ScanWorks stand-in use them.
//
// Every integer on both connections is 32-bit little-endian; texts are 8-bit
// characters in fixed 256-byte fields ended by a zero byte (a field that
// holds no zero is taken as 256 characters, never read past).
//
// Everything ScanWorks sends is untrusted. A message is an int32 code and a
// body whose size follows from the code and, for point lists, from the count
// of the last points header; PlanBody refuses counts that are negative or
// larger than the receive buffer holds, so no size is ever computed from a
// count that could overflow, and nothing is allocated from a count.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace scanworks {

// --- command connection ---------------------------------------------------------

enum Command : int32_t {
    kStartModel = 3872,
    kStopModel = 3873,
    kStop = 3904,
    kSetUnits = 3922,  // followed by the unit as a second int32 (0 = inches)
    kShowToolbar = 3956,
    kHideToolbar = 3957,
    kConnectMover = 3968,
    kDisconnectMover = 3969,
    kQueryProbeSettings = 3971,  // answered with one int32
};
constexpr int32_t kUnitsInches = 0;
// Answer to kQueryProbeSettings: the scanner is active; 0 means the touch
// probe is active or the sensor power is off.
constexpr int32_t kScannerActive = 1;

// "StartModel", ...; nullptr for a code that is no command.
const char* CommandName(int32_t code);

// --- data connection ------------------------------------------------------------

enum Message : int32_t {
    kOpen = 3328,
    kConnected = 3344,
    kScanStart = 3360,
    kScanHeader = 3376,
    kScanPoints = 3392,
    kTouchHeader = 3410,
    kTouchPoints = 3411,
    kClosing = 3584,
    kDisconnected = 3600,
    kScanStop = 3616,
    kModelHeader = 3874,
    kModelPoints = 3875,
    kStopButton = 3904,
};

constexpr size_t kTextFieldBytes = 256;
constexpr size_t kIdentityABytes = 264;  // int32, text, int32
constexpr size_t kIdentityBBytes = 260;  // int32, text
constexpr size_t kAckABytes = 268;       // int32 0, int32, text, int32
constexpr size_t kAckBBytes = 264;       // int32 0, int32, text
constexpr size_t kPointsHeaderBytes = 296;
constexpr size_t kPointsHeaderCountOffset = 260;
constexpr size_t kPointBytes = 12;  // three float32
// A scan-points body: a 4-byte prefix, the points, 8 trailing bytes.
constexpr size_t kScanPrefixBytes = 4;
constexpr size_t kScanTrailerBytes = 8;

// The receive buffer holds 12,000 twelve-byte units: a scan body of N points
// takes N + 1 of them, a touch or model body N.
constexpr size_t kReceiveBufferBytes = 144000;
constexpr int32_t kMaxScanPoints = 11999;
constexpr int32_t kMaxPlainPoints = 12000;
// The last points of every scan line are not used.
constexpr int32_t kUnusedTailPoints = 20;

// "Open", ...; nullptr for a code that is no message of ScanWorks. Replies
// (a message's code + 1) are named "OpenAck", ...
const char* MessageName(int32_t code);

enum class BodyKind {
    None,          // no body (StopButton, and every code not listed)
    IdentityA,     // Open, ScanStart, Closing, ScanStop
    IdentityB,     // Connected, Disconnected
    PointsHeader,  // ScanHeader, TouchHeader, ModelHeader
    ScanPoints,
    PlainPoints,   // TouchPoints, ModelPoints: read and not used
};

struct MessageRule {
    BodyKind body = BodyKind::None;
    bool listed = false;           // a code of the protocol
    int32_t replyCode = 0;         // 0: no reply
    const char* status = nullptr;  // the status text the message brings, if any
    bool endsRun = false;          // Closing
};
MessageRule RuleFor(int32_t code);

// Identity records. The text keeps the whole field as it came.
struct IdentityA {
    int32_t first = 0;
    std::array<char, kTextFieldBytes> text{};
    int32_t second = 0;
};
struct IdentityB {
    int32_t value = 0;
    std::array<char, kTextFieldBytes> text{};
};

// A field's text: up to its first zero byte, at most the whole field.
std::string FieldText(const std::array<char, kTextFieldBytes>& field);
// A field holding `text` (cut to 255 characters) and zeros after it.
std::array<char, kTextFieldBytes> MakeField(const std::string& text);

// Decoders: false unless `size` is exactly the record's size.
bool DecodeIdentityA(const uint8_t* body, size_t size, IdentityA& out);
bool DecodeIdentityB(const uint8_t* body, size_t size, IdentityB& out);
// The header's count (the other fields are ScanWorks' own).
bool DecodePointsHeader(const uint8_t* body, size_t size, int32_t& count);

std::vector<uint8_t> EncodeIdentityA(const IdentityA& record);
std::vector<uint8_t> EncodeIdentityB(const IdentityB& record);
std::vector<uint8_t> EncodePointsHeader(int32_t count);

// Acknowledgements: int32 0, then the record's values and text. Record A's
// text is copied up to its zero byte and the rest of the field left zero;
// record B's field is copied whole.
std::vector<uint8_t> EncodeAckA(const IdentityA& received);
std::vector<uint8_t> EncodeAckB(const IdentityB& received);
bool DecodeAckA(const uint8_t* body, size_t size, IdentityA& out);
bool DecodeAckB(const uint8_t* body, size_t size, IdentityB& out);

struct ScanPoint {
    float x = 0, y = 0, z = 0;
};
// A scan-points body: prefix, points, trailer (the prefix and trailer are
// ScanWorks' own; zeros here).
std::vector<uint8_t> EncodeScanPoints(const std::vector<ScanPoint>& points);
std::vector<uint8_t> EncodePlainPoints(const std::vector<ScanPoint>& points);

// The size of the body of `code` when the last points header announced
// `count`. False (and `why` set) when the body cannot be taken: a negative
// count, or more points than the receive buffer holds.
struct BodyPlan {
    BodyKind kind = BodyKind::None;
    size_t bytes = 0;
    bool ok = true;
    std::string why;
};
BodyPlan PlanBody(int32_t code, int32_t count);

// The points of a scan-points body that become cloud points: index i with
// i < count - 20 and i divisible by `thinning` (values below 1 count as 1);
// points with a coordinate that is not a finite number are skipped. Reads
// only inside `size`. Returns the number of points handed to `use`.
int ForEachUsedScanPoint(const uint8_t* body, size_t size, int32_t count, int thinning,
                         const std::function<void(const ScanPoint&)>& use);

// What the interface does with one whole message.
struct MessageOutcome {
    int32_t replyCode = 0;       // 0: no reply
    std::vector<uint8_t> reply;  // the record sent after the reply code
    const char* status = nullptr;
    bool endsRun = false;
    bool headerSeen = false;  // the message was a points header
    int32_t headerCount = 0;  // its count
};
// `body` holds exactly PlanBody(code, ...).bytes bytes. Point bodies are not
// looked at here (see ForEachUsedScanPoint).
MessageOutcome HandleMessage(int32_t code, const uint8_t* body, size_t size);

// One data connection as the interface reads it: the count of the last
// points header of any kind (0 before the first) sizes the point bodies.
class DataSession {
public:
    BodyPlan Plan(int32_t code) const { return PlanBody(code, count_); }
    // Acts on one message whose body (exactly Plan(code).bytes bytes) has
    // arrived: keeps a header's count, hands the used points of a scan body
    // to `use` (their number in `pointsUsed`) and returns the reply.
    MessageOutcome Take(int32_t code, const uint8_t* body, size_t size, int thinning,
                        const std::function<void(const ScanPoint&)>& use, int* pointsUsed = nullptr);
    int32_t Count() const { return count_; }

private:
    int32_t count_ = 0;
};

// Little-endian fields.
int32_t ReadInt32(const uint8_t* p);
void WriteInt32(uint8_t* p, int32_t value);
void AppendInt32(std::vector<uint8_t>& out, int32_t value);
float ReadFloat32(const uint8_t* p);

}  // namespace scanworks
