#pragma once
// Frames of the host protocol's TCP channel (docs/host-protocol.md):
//
//   offset 0  4 bytes  magic "KOVA"
//          4  u16      protocol version (1)
//          6  u16      message kind
//          8  u32      payload length (at most kMaxPayloadBytes)
//         12  ...      payload
//
// FrameDecoder takes the bytes as they arrive, in chunks of any size, and
// hands out whole frames. It holds only what has arrived: a header that
// announces 16 MiB makes it wait for 16 MiB, not allocate them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kova::protocol {

constexpr uint8_t kFrameMagic[4] = {'K', 'O', 'V', 'A'};
constexpr uint16_t kProtocolVersion = 1;
constexpr size_t kFrameHeaderBytes = 12;
constexpr uint32_t kMaxPayloadBytes = 16u * 1024u * 1024u;
constexpr uint16_t kDefaultPort = 52100;

enum class MessageKind : uint16_t {
    Hello = 1,
    Welcome = 2,
    Activate = 3,
    Configuration = 4,
    Heartbeat = 5,
    Goodbye = 6,
    BrowseRequest = 7,
    BrowseReply = 8,
    Packet = 9,
    Packets = 10,
};

bool IsKnownKind(uint16_t kind);
// "Hello", ... for a known kind; "kind <n>" otherwise.
std::string KindName(uint16_t kind);
// The kind of that name (as KindName gives it), or false.
bool KindFromName(const std::string& name, MessageKind& out);

struct Frame {
    uint16_t kind = 0;
    std::vector<uint8_t> payload;
};

std::vector<uint8_t> EncodeFrame(MessageKind kind, const std::vector<uint8_t>& payload);
std::vector<uint8_t> EncodeFrame(uint16_t kind, const std::vector<uint8_t>& payload);

class FrameDecoder {
public:
    enum class Result { NeedMore, FrameReady, Error };

    explicit FrameDecoder(uint32_t maxPayload = kMaxPayloadBytes) : maxPayload_(maxPayload) {}

    // Appends bytes that arrived. Ignored once the decoder has failed.
    void Feed(const uint8_t* data, size_t size);
    // The next whole frame, if one is there. Error (and every later call)
    // when a header is bad: the magic, the version or the length; the stream
    // cannot be trusted after that, so the connection must be closed.
    // Frames of unknown kinds are handed out like any other: their header is
    // sound, so the stream stays aligned and the caller may skip them.
    Result Next(Frame& out);

    bool Failed() const { return failed_; }
    const std::string& ErrorText() const { return error_; }
    size_t Buffered() const { return buffer_.size() - start_; }

private:
    bool Fail(const std::string& text);

    std::vector<uint8_t> buffer_;
    size_t start_ = 0;
    uint32_t maxPayload_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace kova::protocol
