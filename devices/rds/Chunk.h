#pragma once
// The byte layout of every message between the client and the RDS service.
//
// Client to service: the 32-byte chunk header, the 28-byte client stamp and
// the payload, in one block of 60 + n bytes whose header size field is n + 28.
// Service to client: the 32-byte header followed directly by the payload; the
// size field of an incoming header is not trusted for anything.

#include <array>
#include <cstdint>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

inline constexpr size_t ChunkHeaderSize = 32;
inline constexpr size_t ClientStampSize = 28;
inline constexpr size_t OutgoingPrefixSize = ChunkHeaderSize + ClientStampSize;

// Message ids the transport itself knows.
inline constexpr int32_t GenericReplyId = 1004;     // param1 names the request answered
inline constexpr int32_t ServiceGoingAwayId = 1005;

struct sRDSChunk {
    int32_t id = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;  // in replies: the return code
    int32_t size = 0;    // outgoing: payload length + 28
    std::array<uint8_t, 16> reserved{};

    bool operator==(const sRDSChunk&) const = default;
};

// Follows the header in every outgoing message: the low 32 bits of the
// client window's handle, then zeros.
struct ClientStamp {
    uint32_t clientWindow = 0;
    bool operator==(const ClientStamp&) const = default;
};

Bytes EncodeChunkHeader(const sRDSChunk& header);
// Refused (Truncated) for fewer than 32 bytes.
sRDSChunk DecodeChunkHeader(ByteSpan bytes);
Bytes EncodeClientStamp(const ClientStamp& stamp);
ClientStamp DecodeClientStamp(ByteSpan bytes);

// A whole outgoing message. Throws std::length_error for a payload too long
// for the size field.
Bytes BuildOutgoingMessage(int32_t id, int32_t param1, int32_t param2, uint32_t clientWindow, ByteSpan payload);

struct OutgoingMessage {
    sRDSChunk header;
    ClientStamp stamp;
    ByteSpan payload;
};
// An outgoing message as the service reads it: refused when shorter than 60
// bytes or when its size field does not match its length.
OutgoingMessage ParseOutgoingMessage(ByteSpan message);

struct IncomingMessage {
    sRDSChunk header;
    ByteSpan payload;  // everything after the header; valid while the message is
};
// Refused (Truncated) for fewer than 32 bytes; a message of exactly 32 bytes
// has an empty payload.
IncomingMessage ParseIncomingMessage(ByteSpan message);
Bytes BuildIncomingMessage(const sRDSChunk& header, ByteSpan payload);

}  // namespace Rds::Api
