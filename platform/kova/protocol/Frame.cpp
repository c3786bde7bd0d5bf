/*
 * Builds frames for a byte stream and cuts an incoming stream back into them. Feed appends bytes
 * to one buffer, and Next reads from start_, the offset of the first byte not yet handed out,
 * until it reports NeedMore. A bad header sets a lasting failed state that empties the buffer and
 * makes both calls refuse further work. Callers should repeat Next after each Feed, since one
 * chunk can complete several frames.
 */
#include "platform/kova/protocol/Frame.h"

#include <cstdio>
#include <cstring>

namespace kova::protocol {

namespace {

// Indexed by the wire value of the kind; the null at 0 fills the slot no kind uses. A new kind
// needs its name at the matching place here and kLastKind moved along.
const char* const kKindNames[] = {nullptr, "Hello", "Welcome", "Activate", "Configuration", "Heartbeat",
                                  "Goodbye", "BrowseRequest", "BrowseReply", "Packet", "Packets"};
constexpr uint16_t kLastKind = static_cast<uint16_t>(MessageKind::Packets);

std::string Hex(const uint8_t* p, size_t n) {
    std::string s;
    char b[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02X", p[i]);
        if (i) s += ' ';
        s += b;
    }
    return s;
}

}  // namespace

bool IsKnownKind(uint16_t kind) { return kind >= 1 && kind <= kLastKind; }

std::string KindName(uint16_t kind) {
    if (IsKnownKind(kind)) return kKindNames[kind];
    return "kind " + std::to_string(kind);
}

bool KindFromName(const std::string& name, MessageKind& out) {
    // Starts at 1 because comparing a string with the null entry is undefined.
    for (uint16_t k = 1; k <= kLastKind; ++k) {
        if (name == kKindNames[k]) {
            out = static_cast<MessageKind>(k);
            return true;
        }
    }
    return false;
}

std::vector<uint8_t> EncodeFrame(MessageKind kind, const std::vector<uint8_t>& payload) {
    return EncodeFrame(static_cast<uint16_t>(kind), payload);
}

// Takes a raw number so that kinds outside the enum can be framed too. Shifts put the low byte
// first whatever the host's byte order: a length of 258 becomes 02 01 00 00.
std::vector<uint8_t> EncodeFrame(uint16_t kind, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> frame;
    frame.reserve(kFrameHeaderBytes + payload.size());
    frame.insert(frame.end(), kFrameMagic, kFrameMagic + 4);
    frame.push_back(static_cast<uint8_t>(kProtocolVersion));
    frame.push_back(static_cast<uint8_t>(kProtocolVersion >> 8));
    frame.push_back(static_cast<uint8_t>(kind));
    frame.push_back(static_cast<uint8_t>(kind >> 8));
    const auto length = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<uint8_t>(length >> (8 * i)));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

void FrameDecoder::Feed(const uint8_t* data, size_t size) {
    if (failed_ || size == 0) return;
    // Drop what was handed out before growing, so the buffer holds at most
    // one frame plus the chunk that arrived.
    if (start_ > 0 && (start_ >= buffer_.size() / 2 || start_ > 65536)) {
        // Erasing moves the unread bytes to the front. Waiting until half the buffer or more than
        // 65536 bytes are used up avoids doing that for each small frame.
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

bool FrameDecoder::Fail(const std::string& text) {
    failed_ = true;
    error_ = text;
    buffer_.clear();
    start_ = 0;
    return false;
}

FrameDecoder::Result FrameDecoder::Next(Frame& out) {
    if (failed_) return Result::Error;
    const size_t available = buffer_.size() - start_;
    if (available == 0) return Result::NeedMore;
    const uint8_t* p = buffer_.data() + start_;
    // The magic is checked as soon as its bytes are there, so garbage is
    // refused at once instead of after a made-up length's worth of waiting.
    const size_t magicBytes = available < 4 ? available : 4;
    if (std::memcmp(p, kFrameMagic, magicBytes) != 0) {
        // The message is complete before Fail clears the buffer that p points into.
        Fail("bad frame magic (" + Hex(p, magicBytes) + "), expected \"KOVA\"");
        return Result::Error;
    }
    // A short but matching start ends up here: after "KO" both bytes agree with the magic and the
    // decoder waits.
    if (available < kFrameHeaderBytes) return Result::NeedMore;
    const uint16_t version = static_cast<uint16_t>(p[4] | (p[5] << 8));
    const uint16_t kind = static_cast<uint16_t>(p[6] | (p[7] << 8));
    const uint32_t length = uint32_t(p[8]) | (uint32_t(p[9]) << 8) | (uint32_t(p[10]) << 16) | (uint32_t(p[11]) << 24);
    if (version != kProtocolVersion) {
        Fail("unsupported protocol version " + std::to_string(version) + " (this side speaks " +
             std::to_string(kProtocolVersion) + ")");
        return Result::Error;
    }
    // Tested before waiting for the payload, so an oversized frame is refused on its header alone.
    if (length > maxPayload_) {
        Fail("frame of " + KindName(kind) + " announces " + std::to_string(length) + " payload bytes, above the " +
             std::to_string(maxPayload_) + "-byte limit");
        return Result::Error;
    }
    // At least 12 bytes are present here, so the subtraction cannot wrap below zero.
    if (available - kFrameHeaderBytes < length) return Result::NeedMore;
    out.kind = kind;
    // Copies the payload, so the frame stays valid when a later Feed moves or reallocates the
    // buffer.
    out.payload.assign(p + kFrameHeaderBytes, p + kFrameHeaderBytes + length);
    start_ += kFrameHeaderBytes + length;
    // With all bytes used, resetting costs no move and spares the next Feed its erase.
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    return Result::FrameReady;
}

}  // namespace kova::protocol
