#pragma once
// Storage for fixed-layout records: the record's bytes as they travel, read
// and written through checked little-endian field accessors. Bytes a record
// does not interpret are kept exactly as they came.

#include <array>
#include <cstddef>
#include <cstdint>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

template <size_t N>
struct RawRecord {
    static constexpr size_t Size = N;
    std::array<uint8_t, N> bytes{};

    ByteSpan View() const { return ByteSpan(bytes); }
    std::span<uint8_t> Edit() { return std::span<uint8_t>(bytes); }
    Bytes Encode() const { return Bytes(bytes.begin(), bytes.end()); }

    template <class T>
    T Get(size_t offset) const { return ReadField<T>(View(), offset); }
    template <class T>
    void Set(size_t offset, T value) { WriteField<T>(Edit(), offset, value); }

    bool operator==(const RawRecord&) const = default;
};

// The first Size bytes of the payload into a record. A shorter payload fills
// only its own length and leaves the rest zero (fixed-size events may come
// short); `requireWhole` refuses it instead.
template <class R>
R CopyRecord(ByteSpan payload, bool requireWhole) {
    if (requireWhole && payload.size() < R::Size) throw DecodeError(DecodeFault::Truncated);
    R record;
    const size_t length = payload.size() < R::Size ? payload.size() : R::Size;
    for (size_t i = 0; i < length; ++i) record.bytes[i] = payload[i];
    return record;
}

}  // namespace Rds::Api
