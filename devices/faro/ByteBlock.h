#pragma once
// A fixed-size block of bytes that a vendor library reads and writes: values
// at byte offsets, little-endian as the machine stores them. A value that
// would reach past the block's end is neither written nor read (reads give
// a zero value), so no offset a caller computes can leave the block.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace faro {

template <size_t N>
struct ByteBlock {
    static constexpr size_t kSize = N;
    alignas(8) std::array<uint8_t, N> bytes{};

    template <class T>
    void Put(size_t offset, const T& value) {
        static_assert(sizeof(T) <= N);
        if (offset <= N - sizeof(T)) std::memcpy(bytes.data() + offset, &value, sizeof(T));
    }
    template <class T>
    T Get(size_t offset) const {
        static_assert(sizeof(T) <= N);
        T value{};
        if (offset <= N - sizeof(T)) std::memcpy(&value, bytes.data() + offset, sizeof(T));
        return value;
    }
    void* Data() { return bytes.data(); }
};

}  // namespace faro
