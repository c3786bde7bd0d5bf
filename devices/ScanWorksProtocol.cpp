/*
 * Encodes and decodes the message bodies exchanged with ScanWorks: little-endian 32-bit integers
 * and floats, and fixed-width text fields. RuleFor is the central table; PlanBody uses it to size
 * or refuse a body, and HandleMessage uses it to decode one and build the reply. DataSession::Take
 * wraps HandleMessage and carries the point count from a header message to the scan points that
 * follow, so messages must reach it in the order they arrived. Apart from that count, nothing is
 * remembered between calls.
 */
#include "devices/ScanWorksProtocol.h"

#include <cmath>
#include <cstring>

namespace scanworks {

// The lowest byte comes first whatever the host's byte order: 2C 01 00 00 gives 300. The caller
// guarantees four readable bytes; p needs no alignment, since bytes are read singly.
int32_t ReadInt32(const uint8_t* p) {
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    const uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

void WriteInt32(uint8_t* p, int32_t value) {
    uint32_t v;
    std::memcpy(&v, &value, sizeof v);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
    uint8_t b[4];
    WriteInt32(b, value);
    out.insert(out.end(), b, b + 4);
}

// Assembles the bits as ReadInt32 does and copies them into the float unchanged, so NaN and
// infinity come through and the caller must test for them.
float ReadFloat32(const uint8_t* p) {
    const uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    float out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

namespace {

void AppendFloat32(std::vector<uint8_t>& out, float value) {
    int32_t v;
    std::memcpy(&v, &value, sizeof v);
    AppendInt32(out, v);
}

// Writes the full width, including whatever follows the terminator, so that the values after the
// text keep their fixed offsets.
void AppendField(std::vector<uint8_t>& out, const std::array<char, kTextFieldBytes>& field) {
    for (char c : field) out.push_back(static_cast<uint8_t>(c));
}

void ReadField(const uint8_t* p, std::array<char, kTextFieldBytes>& field) {
    for (size_t i = 0; i < kTextFieldBytes; ++i) field[i] = static_cast<char>(p[i]);
}

}  // namespace

// Null for a code not in the list, so test the result before printing it or building a string from
// it.
const char* CommandName(int32_t code) {
    switch (code) {
    case kStartModel: return "StartModel";
    case kStopModel: return "StopModel";
    case kStop: return "Stop";
    case kSetUnits: return "SetUnits";
    case kShowToolbar: return "ShowToolbar";
    case kHideToolbar: return "HideToolbar";
    case kConnectMover: return "ConnectMover";
    case kDisconnectMover: return "DisconnectMover";
    case kQueryProbeSettings: return "QueryProbeSettings";
    default: return nullptr;
    }
}

// An acknowledgement has the code of its request plus one, the same relation RuleFor uses for
// replyCode. Null for an unknown code. PlanBody builds a string from this result, so every code
// with a points body in RuleFor needs a name here.
const char* MessageName(int32_t code) {
    switch (code) {
    case kOpen: return "Open";
    case kOpen + 1: return "OpenAck";
    case kConnected: return "Connected";
    case kConnected + 1: return "ConnectedAck";
    case kScanStart: return "ScanStart";
    case kScanStart + 1: return "ScanStartAck";
    case kScanHeader: return "ScanHeader";
    case kScanPoints: return "ScanPoints";
    case kTouchHeader: return "TouchHeader";
    case kTouchPoints: return "TouchPoints";
    case kClosing: return "Closing";
    case kClosing + 1: return "ClosingAck";
    case kDisconnected: return "Disconnected";
    case kDisconnected + 1: return "DisconnectedAck";
    case kScanStop: return "ScanStop";
    case kScanStop + 1: return "ScanStopAck";
    case kModelHeader: return "ModelHeader";
    case kModelPoints: return "ModelPoints";
    case kStopButton: return "StopButton";
    default: return nullptr;
    }
}

// One row per incoming message: body layout, reply code, status text and whether it ends the run.
// A new message is added here first, since PlanBody and HandleMessage both follow this table.
// Acknowledgement codes have no row and come back with listed false.
MessageRule RuleFor(int32_t code) {
    MessageRule r;
    r.listed = true;
    switch (code) {
    case kOpen: r.body = BodyKind::IdentityA; r.replyCode = kOpen + 1; break;
    case kConnected:
        r.body = BodyKind::IdentityB;
        r.replyCode = kConnected + 1;
        r.status = "ScanWorks Connected...";
        break;
    case kScanStart:
        r.body = BodyKind::IdentityA;
        r.replyCode = kScanStart + 1;
        r.status = "Scan Start";
        break;
    case kScanHeader:
    case kTouchHeader:
    case kModelHeader: r.body = BodyKind::PointsHeader; break;
    case kScanPoints: r.body = BodyKind::ScanPoints; break;
    case kTouchPoints:
    case kModelPoints: r.body = BodyKind::PlainPoints; break;
    case kClosing:
        r.body = BodyKind::IdentityA;
        r.replyCode = kClosing + 1;
        r.status = "ScanWorks Closing, Please Wait...";
        r.endsRun = true;
        break;
    case kDisconnected: r.body = BodyKind::IdentityB; r.replyCode = kDisconnected + 1; break;
    case kScanStop:
        r.body = BodyKind::IdentityA;
        r.replyCode = kScanStop + 1;
        r.status = "Scan Stop";
        break;
    case kStopButton: r.status = "ScanWorks button press (stop)"; break;
    default: r.listed = false; break;
    }
    return r;
}

// Stops at the first NUL or at the end of the field, so a field filled to the last byte without a
// terminator is still read within bounds.
std::string FieldText(const std::array<char, kTextFieldBytes>& field) {
    size_t n = 0;
    while (n < field.size() && field[n] != '\0') ++n;
    return std::string(field.data(), n);
}

std::array<char, kTextFieldBytes> MakeField(const std::string& text) {
    std::array<char, kTextFieldBytes> field{};
    // Longer text is cut to one byte less than the field, so the zero-filled array always keeps a
    // terminating NUL.
    const size_t n = text.size() < kTextFieldBytes - 1 ? text.size() : kTextFieldBytes - 1;
    std::memcpy(field.data(), text.data(), n);
    return field;
}

// The size must match exactly, and out is untouched on failure. Layout: first at 0, text at 4,
// second at 260.
bool DecodeIdentityA(const uint8_t* body, size_t size, IdentityA& out) {
    if (!body || size != kIdentityABytes) return false;
    out.first = ReadInt32(body);
    ReadField(body + 4, out.text);
    out.second = ReadInt32(body + 260);
    return true;
}

bool DecodeIdentityB(const uint8_t* body, size_t size, IdentityB& out) {
    if (!body || size != kIdentityBBytes) return false;
    out.value = ReadInt32(body);
    ReadField(body + 4, out.text);
    return true;
}

bool DecodePointsHeader(const uint8_t* body, size_t size, int32_t& count) {
    if (!body || size != kPointsHeaderBytes) return false;
    count = ReadInt32(body + kPointsHeaderCountOffset);
    return true;
}

std::vector<uint8_t> EncodeIdentityA(const IdentityA& record) {
    std::vector<uint8_t> out;
    out.reserve(kIdentityABytes);
    AppendInt32(out, record.first);
    AppendField(out, record.text);
    AppendInt32(out, record.second);
    return out;
}

std::vector<uint8_t> EncodeIdentityB(const IdentityB& record) {
    std::vector<uint8_t> out;
    out.reserve(kIdentityBBytes);
    AppendInt32(out, record.value);
    AppendField(out, record.text);
    return out;
}

// Everything but the count is sent as zero; DecodePointsHeader likewise reads only the count.
std::vector<uint8_t> EncodePointsHeader(int32_t count) {
    std::vector<uint8_t> out(kPointsHeaderBytes, 0);
    WriteInt32(out.data() + kPointsHeaderCountOffset, count);
    return out;
}

// The reply is a zero integer followed by the received record, which moves each value four bytes
// on: second goes from 260 to 264.
std::vector<uint8_t> EncodeAckA(const IdentityA& received) {
    std::vector<uint8_t> out;
    out.reserve(kAckABytes);
    AppendInt32(out, 0);
    AppendInt32(out, received.first);
    // Only the text up to its terminator is echoed and the rest of the field is zeroed, whereas
    // EncodeAckB returns the field byte for byte.
    std::array<char, kTextFieldBytes> text{};
    const std::string echoed = FieldText(received.text);
    std::memcpy(text.data(), echoed.data(), echoed.size());
    AppendField(out, text);
    AppendInt32(out, received.second);
    return out;
}

std::vector<uint8_t> EncodeAckB(const IdentityB& received) {
    std::vector<uint8_t> out;
    out.reserve(kAckBBytes);
    AppendInt32(out, 0);
    AppendInt32(out, received.value);
    AppendField(out, received.text);
    return out;
}

// The inverse of EncodeAckA; a leading integer other than zero is refused just like a wrong size.
bool DecodeAckA(const uint8_t* body, size_t size, IdentityA& out) {
    if (!body || size != kAckABytes || ReadInt32(body) != 0) return false;
    out.first = ReadInt32(body + 4);
    ReadField(body + 8, out.text);
    out.second = ReadInt32(body + 264);
    return true;
}

bool DecodeAckB(const uint8_t* body, size_t size, IdentityB& out) {
    if (!body || size != kAckBBytes || ReadInt32(body) != 0) return false;
    out.value = ReadInt32(body + 4);
    ReadField(body + 8, out.text);
    return true;
}

// Scan points are framed by one zero integer before and two after, 12 bytes in all, the size of
// one more point. EncodePlainPoints writes the coordinates alone.
std::vector<uint8_t> EncodeScanPoints(const std::vector<ScanPoint>& points) {
    std::vector<uint8_t> out;
    out.reserve(kScanPrefixBytes + points.size() * kPointBytes + kScanTrailerBytes);
    AppendInt32(out, 0);
    for (const ScanPoint& p : points) {
        AppendFloat32(out, p.x);
        AppendFloat32(out, p.y);
        AppendFloat32(out, p.z);
    }
    AppendInt32(out, 0);
    AppendInt32(out, 0);
    return out;
}

std::vector<uint8_t> EncodePlainPoints(const std::vector<ScanPoint>& points) {
    std::vector<uint8_t> out;
    out.reserve(points.size() * kPointBytes);
    for (const ScanPoint& p : points) {
        AppendFloat32(out, p.x);
        AppendFloat32(out, p.y);
        AppendFloat32(out, p.z);
    }
    return out;
}

// Tells how many body bytes belong to a message. The count matters only for the two points
// layouts, whose length depends on it. When a count is refused, ok is false and bytes is not set,
// so check ok first.
BodyPlan PlanBody(int32_t code, int32_t count) {
    BodyPlan plan;
    const MessageRule rule = RuleFor(code);
    plan.kind = rule.body;
    switch (rule.body) {
    case BodyKind::None: plan.bytes = 0; break;
    case BodyKind::IdentityA: plan.bytes = kIdentityABytes; break;
    case BodyKind::IdentityB: plan.bytes = kIdentityBBytes; break;
    case BodyKind::PointsHeader: plan.bytes = kPointsHeaderBytes; break;
    case BodyKind::ScanPoints:
    case BodyKind::PlainPoints: {
        const bool scan = rule.body == BodyKind::ScanPoints;
        const int32_t limit = scan ? kMaxScanPoints : kMaxPlainPoints;
        // Checked before any product is formed: a count near INT32_MAX would
        // overflow 12 x (N + 1) in 32 bits and look small.
        if (count < 0 || count > limit) {
            plan.ok = false;
            plan.why = std::string(MessageName(code)) + " of " + std::to_string(count) + " points refused (at most " +
                       std::to_string(limit) + ")";
            break;
        }
        // For 2 points a scan body is 12 x 3 = 36 bytes (4 before, 24 of coordinates, 8 after), a
        // plain one 24.
        plan.bytes = kPointBytes * (static_cast<size_t>(count) + (scan ? 1 : 0));
        break;
    }
    }
    return plan;
}

// Passes every thinning-th point to use and returns how many were passed. The last
// kUnusedTailPoints points are never used, so a count no larger than that gives 0.
int ForEachUsedScanPoint(const uint8_t* body, size_t size, int32_t count, int thinning,
                         const std::function<void(const ScanPoint&)>& use) {
    if (!body || count <= kUnusedTailPoints) return 0;
    if (thinning < 1) thinning = 1;
    const int32_t usable = count - kUnusedTailPoints;
    int used = 0;
    // With 10 usable points and a thinning of 3, the indices are 0, 3, 6 and 9.
    for (int32_t i = 0; i < usable && i < kMaxScanPoints; i += thinning) {
        const size_t at = kScanPrefixBytes + static_cast<size_t>(i) * kPointBytes;
        // The count comes from an earlier message and may exceed what this body holds. In a
        // 36-byte body with 2 points, index 2 would start at 28 and end at 40, so the loop stops
        // before taking the trailer for coordinates.
        if (at + kPointBytes > size) break;
        ScanPoint p{ReadFloat32(body + at), ReadFloat32(body + at + 4), ReadFloat32(body + at + 8)};
        // A point with a NaN or infinite coordinate is skipped and not counted, but the step to
        // the next index stays the same.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        use(p);
        ++used;
    }
    return used;
}

// Status and endsRun come from the code alone and are set even if the body fails to decode; a
// reply or header count is given only for a body that decodes. Points bodies are not read here.
MessageOutcome HandleMessage(int32_t code, const uint8_t* body, size_t size) {
    MessageOutcome out;
    const MessageRule rule = RuleFor(code);
    out.status = rule.status;
    out.endsRun = rule.endsRun;
    switch (rule.body) {
    case BodyKind::IdentityA: {
        IdentityA a;
        if (DecodeIdentityA(body, size, a)) {
            out.replyCode = rule.replyCode;
            out.reply = EncodeAckA(a);
        }
        break;
    }
    case BodyKind::IdentityB: {
        IdentityB b;
        if (DecodeIdentityB(body, size, b)) {
            out.replyCode = rule.replyCode;
            out.reply = EncodeAckB(b);
        }
        break;
    }
    case BodyKind::PointsHeader: {
        int32_t count = 0;
        if (DecodePointsHeader(body, size, count)) {
            out.headerSeen = true;
            out.headerCount = count;
        }
        break;
    }
    default: break;
    }
    return out;
}

MessageOutcome DataSession::Take(int32_t code, const uint8_t* body, size_t size, int thinning,
                                 const std::function<void(const ScanPoint&)>& use, int* pointsUsed) {
    MessageOutcome out = HandleMessage(code, body, size);
    // Kept for later calls, because a points body does not carry its own count. A header that
    // fails to decode leaves the previous count in place.
    if (out.headerSeen) count_ = out.headerCount;
    int used = 0;
    if (code == kScanPoints && use) used = ForEachUsedScanPoint(body, size, count_, thinning, use);
    // Written on every call, with 0 for anything but scan points, so the caller never sees a
    // figure from an earlier message.
    if (pointsUsed) *pointsUsed = used;
    return out;
}

}  // namespace scanworks
