#pragma once
// Little-endian fields at fixed offsets of raw records. Every access is
// checked against the range it is given: a read that would pass its end
// throws DecodeError (Truncated) instead of touching a byte beyond it.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "devices/rds/DecodeError.h"

namespace Rds::Api {

using ByteSpan = std::span<const uint8_t>;
using Bytes = std::vector<uint8_t>;

// A view of a payload given as pointer and length (as a window message gives
// it). A null pointer is taken as no bytes when the length is 0 too, and
// refused (MissingPayload) otherwise.
ByteSpan AsBytes(const void* data, size_t length);

template <class T>
    requires std::is_arithmetic_v<T>
T ReadField(ByteSpan bytes, size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) throw DecodeError(DecodeFault::Truncated);
    using Unsigned = std::conditional_t<sizeof(T) == 1, uint8_t,
                     std::conditional_t<sizeof(T) == 2, uint16_t,
                     std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    Unsigned raw = 0;
    for (size_t i = 0; i < sizeof(T); ++i) raw |= static_cast<Unsigned>(Unsigned{bytes[offset + i]} << (8 * i));
    if constexpr (std::is_same_v<T, bool>) {
        return raw != 0;
    } else {
        return std::bit_cast<T>(raw);
    }
}

template <class T>
    requires std::is_arithmetic_v<T>
void WriteField(std::span<uint8_t> bytes, size_t offset, T value) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) throw std::out_of_range("field outside its record");
    using Unsigned = std::conditional_t<sizeof(T) == 1, uint8_t,
                     std::conditional_t<sizeof(T) == 2, uint16_t,
                     std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    Unsigned raw;
    if constexpr (std::is_same_v<T, bool>) {
        raw = value ? 1 : 0;
    } else {
        raw = std::bit_cast<Unsigned>(value);
    }
    for (size_t i = 0; i < sizeof(T); ++i) bytes[offset + i] = static_cast<uint8_t>(raw >> (8 * i));
}

// A zero-terminated UTF-16 text in a field of `units` code units. A field
// without a zero unit inside its width is refused (UnterminatedText).
std::u16string ReadTextField(ByteSpan bytes, size_t offset, size_t units);
// Writes the text cut to units - 1 code units (never leaving half of a
// surrogate pair at the cut), then zero-fills the rest of the field.
void WriteTextField(std::span<uint8_t> bytes, size_t offset, size_t units, std::u16string_view text);
// The text cut to at most maxUnits code units without splitting a surrogate pair.
std::u16string_view CutText(std::u16string_view text, size_t maxUnits);

// The `size` bytes starting at offset; refused when they are not all there.
ByteSpan TakeBytes(ByteSpan bytes, size_t offset, size_t size);

}  // namespace Rds::Api
