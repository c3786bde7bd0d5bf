#pragma once
// For tests of stored forms: building the bytes a form should have, field by
// field, independently of the code under test, and storing an object to
// compare with them. Test code only.

#include "platform/archive/CArchive.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// Failure messages show strings as text.
inline void PrintTo(const CString& text, std::ostream* out) {
    *out << '"' << text.str() << '"';
}

namespace fw::testing {

using Bytes = std::vector<uint8_t>;

class ByteBuilder {
public:
    ByteBuilder& U8(uint8_t v) { m_bytes.push_back(v); return *this; }
    ByteBuilder& Bool(bool v) { return U8(v ? 1 : 0); }
    ByteBuilder& U16(uint16_t v) { return Little(v, 2); }
    ByteBuilder& I32(int32_t v) { return Little(static_cast<uint32_t>(v), 4); }
    ByteBuilder& U32(uint32_t v) { return Little(v, 4); }
    ByteBuilder& I64(int64_t v) { return Little(static_cast<uint64_t>(v), 8); }
    ByteBuilder& F64(double v) { return Little(std::bit_cast<uint64_t>(v), 8); }
    // The archive's count form: 16 bits below 0xFFFF, else 0xFFFF and 32.
    ByteBuilder& Count(uint32_t n) {
        if (n < 0xFFFF) return U16(static_cast<uint16_t>(n));
        return U16(0xFFFF).U32(n);
    }
    // The Unicode string form of an ASCII text.
    ByteBuilder& Str(const std::string& ascii) {
        U8(0xFF).U16(0xFFFE);
        const size_t n = ascii.size();
        if (n < 0xFF) U8(static_cast<uint8_t>(n));
        else if (n < 0xFFFE) U8(0xFF).U16(static_cast<uint16_t>(n));
        else U8(0xFF).U16(0xFFFF).U32(static_cast<uint32_t>(n));
        for (char c : ascii) U16(static_cast<uint8_t>(c));
        return *this;
    }
    // A new class record: tag 0xFFFF, schema, name length, name.
    ByteBuilder& NewClass(const std::string& name, uint16_t schema = 0) {
        U16(0xFFFF).U16(schema).U16(static_cast<uint16_t>(name.size()));
        for (char c : name) U8(static_cast<uint8_t>(c));
        return *this;
    }
    ByteBuilder& Raw(const Bytes& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); return *this; }

    const Bytes& Get() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

private:
    template <class U>
    ByteBuilder& Little(U v, int size) {
        for (int i = 0; i < size; ++i) m_bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes m_bytes;
};

// The bytes of value's own Serialize on a fresh storing archive.
template <class T>
Bytes Stored(T& value) {
    CArchive ar = CArchive::ForStoring();
    value.Serialize(ar);
    return ar.GetBytes();
}

// Position of the first occurrence of an ASCII text in bytes, or npos.
inline size_t Find(const Bytes& bytes, const std::string& text) {
    if (text.empty() || bytes.size() < text.size()) return std::string::npos;
    for (size_t i = 0; i + text.size() <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, text.data(), text.size()) == 0) return i;
    }
    return std::string::npos;
}

}  // namespace fw::testing
