#include "devices/rds/Chunk.h"

#include <limits>
#include <stdexcept>

namespace Rds::Api {

Bytes EncodeChunkHeader(const sRDSChunk& header) {
    Bytes bytes(ChunkHeaderSize);
    const std::span<uint8_t> out(bytes);
    WriteField(out, 0, header.id);
    WriteField(out, 4, header.param1);
    WriteField(out, 8, header.param2);
    WriteField(out, 12, header.size);
    for (size_t i = 0; i < header.reserved.size(); ++i) bytes[16 + i] = header.reserved[i];
    return bytes;
}

sRDSChunk DecodeChunkHeader(ByteSpan bytes) {
    const ByteSpan in = TakeBytes(bytes, 0, ChunkHeaderSize);
    sRDSChunk header{ReadField<int32_t>(in, 0), ReadField<int32_t>(in, 4), ReadField<int32_t>(in, 8),
                     ReadField<int32_t>(in, 12), {}};
    for (size_t i = 0; i < header.reserved.size(); ++i) header.reserved[i] = in[16 + i];
    return header;
}

Bytes EncodeClientStamp(const ClientStamp& stamp) {
    Bytes bytes(ClientStampSize);
    WriteField(std::span<uint8_t>(bytes), 0, stamp.clientWindow);
    return bytes;
}

ClientStamp DecodeClientStamp(ByteSpan bytes) {
    return ClientStamp{ReadField<uint32_t>(TakeBytes(bytes, 0, ClientStampSize), 0)};
}

Bytes BuildOutgoingMessage(int32_t id, int32_t param1, int32_t param2, uint32_t clientWindow, ByteSpan payload) {
    if (payload.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - ClientStampSize) {
        throw std::length_error("payload too long for one message");
    }
    sRDSChunk header;
    header.id = id;
    header.param1 = param1;
    header.param2 = param2;
    header.size = static_cast<int32_t>(payload.size() + ClientStampSize);
    Bytes message = EncodeChunkHeader(header);
    const Bytes stamp = EncodeClientStamp(ClientStamp{clientWindow});
    message.reserve(OutgoingPrefixSize + payload.size());
    message.insert(message.end(), stamp.begin(), stamp.end());
    message.insert(message.end(), payload.begin(), payload.end());
    return message;
}

OutgoingMessage ParseOutgoingMessage(ByteSpan message) {
    OutgoingMessage parsed{DecodeChunkHeader(message), {}, {}};
    parsed.stamp = DecodeClientStamp(message.subspan(ChunkHeaderSize));
    if (parsed.header.size < 0 || static_cast<size_t>(parsed.header.size) != message.size() - ChunkHeaderSize) {
        throw DecodeError(DecodeFault::LengthMismatch);
    }
    parsed.payload = message.subspan(OutgoingPrefixSize);
    return parsed;
}

IncomingMessage ParseIncomingMessage(ByteSpan message) {
    return IncomingMessage{DecodeChunkHeader(message), message.subspan(ChunkHeaderSize)};
}

Bytes BuildIncomingMessage(const sRDSChunk& header, ByteSpan payload) {
    Bytes message = EncodeChunkHeader(header);
    message.insert(message.end(), payload.begin(), payload.end());
    return message;
}

}  // namespace Rds::Api
