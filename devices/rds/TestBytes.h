#pragma once
// Test helper: spells out expected wire bytes field by field, independently
// of the encoders under test.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rds_test {

class Wire {
public:
    Wire& u8(uint64_t v) { return put(v, 1); }
    Wire& u16(uint64_t v) { return put(v, 2); }
    Wire& u32(uint64_t v) { return put(v, 4); }
    Wire& u64(uint64_t v) { return put(v, 8); }
    Wire& f32(float v) {
        uint32_t raw;
        std::memcpy(&raw, &v, 4);
        return put(raw, 4);
    }
    Wire& f64(double v) {
        uint64_t raw;
        std::memcpy(&raw, &v, 8);
        return put(raw, 8);
    }
    Wire& wstr(const std::u16string& s) {
        u32(s.size());
        for (char16_t c : s) u16(c);
        return *this;
    }
    Wire& str(const std::string& s) {
        u32(s.size());
        for (char c : s) u8(static_cast<uint8_t>(c));
        return *this;
    }
    Wire& zeros(size_t n) {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    Wire& raw(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<uint8_t> bytes;

private:
    Wire& put(uint64_t v, int width) {
        for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
};

// Writes a little-endian value into a byte vector at an offset.
template <class T>
void Poke(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));  // the test hosts are little-endian
}

inline void PokeText(std::vector<uint8_t>& bytes, size_t offset, const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[offset + 2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
        bytes[offset + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
}

}  // namespace rds_test
