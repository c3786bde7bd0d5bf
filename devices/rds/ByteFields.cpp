#include "devices/rds/ByteFields.h"

namespace Rds::Api {

ByteSpan AsBytes(const void* data, size_t length) {
    if (length == 0) return {};
    if (data == nullptr) throw DecodeError(DecodeFault::MissingPayload);
    return ByteSpan(static_cast<const uint8_t*>(data), length);
}

std::u16string ReadTextField(ByteSpan bytes, size_t offset, size_t units) {
    const ByteSpan field = TakeBytes(bytes, offset, 2 * units);
    std::u16string text;
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = static_cast<char16_t>(field[2 * i] | (field[2 * i + 1] << 8));
        if (unit == 0) return text;
        text += unit;
    }
    throw DecodeError(DecodeFault::UnterminatedText);
}

std::u16string_view CutText(std::u16string_view text, size_t maxUnits) {
    if (text.size() <= maxUnits) return text;
    size_t length = maxUnits;
    // A high surrogate at the cut would be left without its partner.
    if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    return text.substr(0, length);
}

void WriteTextField(std::span<uint8_t> bytes, size_t offset, size_t units, std::u16string_view text) {
    if (units == 0 || offset > bytes.size() || (bytes.size() - offset) / 2 < units) {
        throw std::out_of_range("text field outside its record");
    }
    const std::u16string_view kept = CutText(text, units - 1);
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = i < kept.size() ? kept[i] : u'\0';
        bytes[offset + 2 * i] = static_cast<uint8_t>(unit & 0xFF);
        bytes[offset + 2 * i + 1] = static_cast<uint8_t>(unit >> 8);
    }
}

ByteSpan TakeBytes(ByteSpan bytes, size_t offset, size_t size) {
    if (offset > bytes.size() || bytes.size() - offset < size) throw DecodeError(DecodeFault::Truncated);
    return bytes.subspan(offset, size);
}

}  // namespace Rds::Api
