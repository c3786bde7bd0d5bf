// libFuzzer target of the host protocol's decoders: the frame decoder fed in
// chunks of the size the first input byte gives, every message kind decoded
// from what comes out, each decoded packet printed as JSON and encoded again
// (the copy must decode to the same fields), and the UDP datagram decoder.
// Built and run by run-fuzz.sh, not by CMake.

#include <cstddef>
#include <cstdint>

#include "platform/kova/protocol/Frame.h"
#include "platform/kova/protocol/Json.h"
#include "platform/kova/protocol/PacketCodec.h"
#include "platform/kova/protocol/SessionMessages.h"
#include "platform/kova/protocol/UdpDatagram.h"

using namespace kova::protocol;

namespace {

void CheckRoundTrip(const KovaPacket& packet) {
    const std::string json = PacketToJson(packet).Text();
    DecodedPacket again = DecodePacket(EncodePacket(packet));
    if (!again.packet || PacketToJson(*again.packet).Text() != json) __builtin_trap();
}

template <class M> void Message(const Frame& frame) {
    M m = DecodeMessage<M>(frame.payload);
    const std::string json = MessageToJson(m).Text();
    if (MessageToJson(DecodeMessage<M>(EncodeMessage(m))).Text() != json) __builtin_trap();
}

void DecodeOne(const Frame& frame) {
    try {
        switch (static_cast<MessageKind>(frame.kind)) {
        case MessageKind::Hello: Message<HelloMessage>(frame); break;
        case MessageKind::Welcome: Message<WelcomeMessage>(frame); break;
        case MessageKind::Activate: Message<ActivateMessage>(frame); break;
        case MessageKind::Configuration: Message<ConfigurationMessage>(frame); break;
        case MessageKind::Heartbeat: Message<HeartbeatMessage>(frame); break;
        case MessageKind::Goodbye: Message<GoodbyeMessage>(frame); break;
        case MessageKind::BrowseRequest: Message<BrowseRequestMessage>(frame); break;
        case MessageKind::BrowseReply: Message<BrowseReplyMessage>(frame); break;
        case MessageKind::Packet: {
            DecodedPacket d = DecodePacket(frame.payload);
            if (d.packet) CheckRoundTrip(*d.packet);
            break;
        }
        case MessageKind::Packets:
            for (const DecodedPacket& d : DecodePackets(frame.payload))
                if (d.packet) CheckRoundTrip(*d.packet);
            break;
        }
    } catch (const DecodeError&) {
        // Refused: what the receiver does is close the connection.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t chunk = size_t(data[0]) + 1;
    ++data;
    --size;
    (void)DecodeDatagram(data, size);
    FrameDecoder decoder;
    for (size_t at = 0; at < size; at += chunk) {
        decoder.Feed(data + at, size - at < chunk ? size - at : chunk);
        Frame frame;
        FrameDecoder::Result r;
        while ((r = decoder.Next(frame)) == FrameDecoder::Result::FrameReady) DecodeOne(frame);
        if (r == FrameDecoder::Result::Error) break;
    }
    return 0;
}
