#pragma once
// Payloads of the Packet and Packets messages.
//
// Packet:  string class name, then the class's fields.
// Packets: u32 count, then per packet a u32 byte length and that many bytes
//          holding a Packet payload. The length lets a receiver step over a
//          class it does not know and still deliver the rest of the batch.

#include <memory>
#include <vector>

#include "platform/kova/protocol/KovaPacket.h"
#include "platform/kova/protocol/Wire.h"

namespace kova::protocol {

// Packets nested inside packets (a geometry list) deeper than this are
// refused, so a crafted payload cannot exhaust the stack.
constexpr int kMaxPacketNesting = 4;

void WritePacket(PayloadWriter& out, const KovaPacket& packet);
std::vector<uint8_t> EncodePacket(const KovaPacket& packet);
std::vector<uint8_t> EncodePackets(const std::vector<const KovaPacket*>& packets);

// One decoded packet, or why there is none.
struct DecodedPacket {
    std::unique_ptr<KovaPacket> packet;  // null when unknownClass
    CString className;                   // as it came
    bool unknownClass = false;           // a sound payload naming a class we do not have
};

// Raises DecodeError for a payload that does not decode (the connection is
// then closed). A class name that is not a packet class of ours is no error:
// the result says unknownClass, and the rest of the payload is not read.
DecodedPacket DecodePacket(const std::vector<uint8_t>& payload);
std::vector<DecodedPacket> DecodePackets(const std::vector<uint8_t>& payload);

// Reads one packet's class name and fields from `in` (used for nested
// packets too); nesting counts the packets around this one.
DecodedPacket ReadPacket(PayloadReader& in, int nesting);

}  // namespace kova::protocol
