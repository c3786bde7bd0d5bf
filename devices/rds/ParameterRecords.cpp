#include "devices/rds/ParameterRecords.h"

#include "devices/rds/ParameterTable.h"

namespace Rds::Api {
namespace {

template <class T>
Bytes EncodeScalar(T value) {
    Bytes bytes(sizeof(T));
    WriteField(std::span<uint8_t>(bytes), 0, value);
    return bytes;
}

}  // namespace

Bytes EncodeParameterRequestHead(const ParameterRequestHead& head) {
    Bytes bytes(ParameterRequestHead::Size);
    const std::span<uint8_t> out(bytes);
    WriteField(out, 0, head.parameterId);
    WriteField(out, 4, head.second);
    WriteField(out, 8, head.third);
    return bytes;
}

ParameterRequestHead DecodeParameterRequestHead(ByteSpan payload) {
    const ByteSpan head = TakeBytes(payload, 0, ParameterRequestHead::Size);
    return {ReadField<int32_t>(head, 0), ReadField<int32_t>(head, 4), ReadField<int32_t>(head, 8)};
}

Bytes EncodeSetParameterRequest(const ParameterRequestHead& head, ByteSpan value) {
    Bytes bytes = EncodeParameterRequestHead(head);
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
}

SetParameterRequest DecodeSetParameterRequest(ByteSpan payload) {
    return {DecodeParameterRequestHead(payload), payload.subspan(ParameterRequestHead::Size)};
}

ParameterReply DecodeParameterReply(ByteSpan payload) {
    return {CopyRecord<ParameterReplyHead>(payload, true), payload.subspan(ParameterReplyHead::Size)};
}

Bytes EncodeParameterReply(const ParameterReplyHead& head, ByteSpan value) {
    Bytes bytes = head.Encode();
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
}

std::u16string DecodeParameterText(ByteSpan value) { return ReadTextField(value, 0, value.size() / 2); }

int32_t DecodeParameterInt32(ByteSpan value) { return ReadField<int32_t>(value, 0); }

double DecodeParameterDouble(ByteSpan value) { return ReadField<double>(value, 0); }

std::array<double, 4> DecodeParameterFourDoubles(ByteSpan value) {
    return {ReadField<double>(value, 0), ReadField<double>(value, 8), ReadField<double>(value, 16),
            ReadField<double>(value, 24)};
}

std::vector<ParameterListEntry> DecodeParameterList(ByteSpan value) {
    const size_t count = value.size() / ParameterListEntry::Size;
    std::vector<ParameterListEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const ByteSpan entry = value.subspan(i * ParameterListEntry::Size, ParameterListEntry::Size);
        entries.push_back({ReadField<int32_t>(entry, 0), ReadTextField(entry, 4, ParameterListEntry::TextUnits)});
    }
    return entries;
}

ParameterValue DecodeParameterValue(int32_t type, ByteSpan value) {
    switch (type) {
    case ParameterWideText:
        return DecodeParameterText(value);
    case ParameterInt32:
        return DecodeParameterInt32(value);
    case ParameterDouble:
        return DecodeParameterDouble(value);
    case ParameterFourDoubles:
        return DecodeParameterFourDoubles(value);
    case ParameterList:
        return DecodeParameterList(value);
    default:
        return std::monostate{};
    }
}

Bytes EncodeParameterText(const std::u16string& text) {
    Bytes bytes(2 * (text.size() + 1));
    WriteTextField(std::span<uint8_t>(bytes), 0, text.size() + 1, text);
    return bytes;
}

Bytes EncodeParameterInt32(int32_t value) { return EncodeScalar(value); }
Bytes EncodeParameterDouble(double value) { return EncodeScalar(value); }

Bytes EncodeParameterFourDoubles(const std::array<double, 4>& values) {
    Bytes bytes(32);
    for (size_t i = 0; i < 4; ++i) WriteField(std::span<uint8_t>(bytes), 8 * i, values[i]);
    return bytes;
}

Bytes EncodeParameterList(const std::vector<ParameterListEntry>& entries) {
    Bytes bytes(entries.size() * ParameterListEntry::Size);
    const std::span<uint8_t> out(bytes);
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t offset = i * ParameterListEntry::Size;
        WriteField(out, offset, entries[i].value);
        WriteTextField(out, offset + 4, ParameterListEntry::TextUnits, entries[i].text);
    }
    return bytes;
}

}  // namespace Rds::Api
