#pragma once
// Payload primitives of the host protocol (docs/host-protocol.md): building a
// payload and reading one back. Everything is little-endian.
//
// A payload comes from the network, so PayloadReader trusts none of it: every
// read is checked against the bytes that remain, a string must be valid UTF-8
// without NUL, and a count is refused when its elements could not fit in what
// is left. Any failure raises DecodeError; the caller closes the connection.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/CString.h"

namespace kova::protocol {

// Longest string accepted in a payload, in bytes. Names, notes and report
// lines are short; a megabyte leaves room for a long file path list while a
// hostile peer still cannot make one field the whole frame.
constexpr uint32_t kMaxStringBytes = 1024 * 1024;

class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& what) : std::runtime_error(what) {}
};

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF) without NUL bytes.
bool IsValidProtocolText(const std::string& text);

class PayloadWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void I64(int64_t v);
    void F64(double v);
    void Bool(bool v) { U8(v ? 1 : 0); }
    // Text that is not valid (see IsValidProtocolText) is a programming error
    // on the sending side; it is sent with each bad byte replaced by '?', so
    // the peer never receives what it must refuse.
    void String(const CString& text);
    void Raw(const void* data, size_t size);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }
    size_t Size() const { return bytes_.size(); }
    // Overwrites four bytes already written (a length known only afterwards).
    void PatchU32(size_t offset, uint32_t v);

private:
    std::vector<uint8_t> bytes_;
};

class PayloadReader {
public:
    PayloadReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit PayloadReader(const std::vector<uint8_t>& bytes) : PayloadReader(bytes.data(), bytes.size()) {}
    // The reader keeps no copy: it must never outlive the bytes it reads.
    explicit PayloadReader(std::vector<uint8_t>&&) = delete;

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64();
    double F64();
    bool Bool() { return U8() != 0; }
    CString String();
    // A u32 element count, refused when count * minBytesPerElement exceeds
    // the bytes left (minBytesPerElement is at least 1).
    size_t Count(size_t minBytesPerElement);
    // The next `size` bytes, in place.
    const uint8_t* Take(size_t size);

    size_t Remaining() const { return size_ - position_; }
    size_t Position() const { return position_; }
    // Raises DecodeError when bytes are left over: a payload must be exactly
    // what its kind says, or the two sides disagree about the format.
    void ExpectEnd() const;

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace kova::protocol
