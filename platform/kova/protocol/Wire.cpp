/*
 * Writes and reads the basic values of a payload byte by byte, so the result does not depend on
 * the machine's byte order or alignment. PayloadWriter appends to its own buffer; PayloadReader
 * walks over borrowed bytes, and its reads go through Take, which holds the bounds check. Both
 * sides share one UTF-8 test: the writer repairs or shortens text until it passes, and the reader
 * refuses text that does not.
 */
#include "platform/kova/protocol/Wire.h"

#include <cstring>

namespace kova::protocol {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is malformed.
size_t SequenceLength(const std::string& text, size_t i) {
    // char may be signed, in which case a byte such as 0xE2 would be negative and pass for ASCII
    // below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return lead == 0 ? 0 : 1;
    size_t length;
    uint32_t code;
    // Leads 0xC0 and 0xC1 could only start overlong forms, so they are left out here and two-byte
    // codes need no range check later.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07; }
    else return 0;
    // Must precede the loop, which reads the following bytes without a check of its own.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        code = (code << 6) | (c & 0x3F);
    }
    // Rejects three-byte codes that fit in two bytes, and the surrogate range.
    if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return 0;
    if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) return 0;
    return length;
}

}  // namespace

bool IsValidProtocolText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void PayloadWriter::U16(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void PayloadWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PayloadWriter::I64(int64_t v) {
    // Shifting the unsigned form avoids dragging the sign bit along.
    const uint64_t u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void PayloadWriter::F64(double v) {
    uint64_t u;
    // Copies the bit pattern, so NaNs, infinities and negative zero keep their bits.
    std::memcpy(&u, &v, sizeof u);
    I64(static_cast<int64_t>(u));
}

void PayloadWriter::String(const CString& text) {
    std::string s = text.str();
    if (!IsValidProtocolText(s)) {
        std::string clean;
        for (size_t i = 0; i < s.size();) {
            const size_t length = SequenceLength(s, i);
            // Only one byte is skipped per '?', so valid text right after a bad byte survives: a,
            // 0xFF, b becomes "a?b".
            if (length == 0) { clean += '?'; ++i; }
            else { clean.append(s, i, length); i += length; }
        }
        s.swap(clean);
    }
    // Repair comes before the cut, so only the end can be invalid afterwards. A split sequence
    // leaves at most three bytes for the loop below to remove.
    if (s.size() > kMaxStringBytes) s.resize(kMaxStringBytes);
    // A cut may have split a sequence; trim back to a boundary.
    while (!IsValidProtocolText(s)) s.pop_back();
    U32(static_cast<uint32_t>(s.size()));
    Raw(s.data(), s.size());
}

void PayloadWriter::Raw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

void PayloadWriter::PatchU32(size_t offset, uint32_t v) {
    // at() raises std::out_of_range if the four bytes have not been written yet.
    for (int i = 0; i < 4; ++i) bytes_.at(offset + i) = static_cast<uint8_t>(v >> (8 * i));
}

const uint8_t* PayloadReader::Take(size_t size) {
    // Comparing with the bytes left avoids adding size to the position, which could overflow. On
    // failure the position does not move.
    if (size > Remaining()) {
        throw DecodeError("payload ends early: " + std::to_string(size) + " bytes needed at offset " +
                          std::to_string(position_) + ", " + std::to_string(Remaining()) + " left");
    }
    const uint8_t* p = data_ + position_;
    position_ += size;
    return p;
}

uint8_t PayloadReader::U8() { return *Take(1); }

uint16_t PayloadReader::U16() {
    const uint8_t* p = Take(2);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t PayloadReader::U32() {
    const uint8_t* p = Take(4);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int64_t PayloadReader::I64() {
    const uint8_t* p = Take(8);
    uint64_t u = 0;
    // Starts with the highest byte, which comes last in little-endian order.
    for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
    return static_cast<int64_t>(u);
}

double PayloadReader::F64() {
    const uint64_t u = static_cast<uint64_t>(I64());
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

CString PayloadReader::String() {
    const size_t offset = position_;
    const uint32_t length = U32();
    // Refuses an oversized length before any bytes are taken or copied.
    if (length > kMaxStringBytes) {
        throw DecodeError("string at offset " + std::to_string(offset) + " is " + std::to_string(length) +
                          " bytes, above the limit");
    }
    const uint8_t* p = Take(length);
    std::string text(reinterpret_cast<const char*>(p), length);
    if (!IsValidProtocolText(text)) {
        throw DecodeError("string at offset " + std::to_string(offset) + " is not valid UTF-8 text");
    }
    return CString(std::move(text));
}

size_t PayloadReader::Count(size_t minBytesPerElement) {
    const size_t offset = position_;
    const uint32_t count = U32();
    const size_t least = minBytesPerElement == 0 ? 1 : minBytesPerElement;
    // Dividing avoids the overflow that count times size could cause. With 20 bytes left and 8 per
    // element, 20 / 8 = 2, so a count of 3 is refused. A minimum of zero is treated as 1, which
    // also rules out division by zero.
    if (count > Remaining() / least) {
        throw DecodeError("count " + std::to_string(count) + " at offset " + std::to_string(offset) +
                          " cannot fit in the " + std::to_string(Remaining()) + " bytes left");
    }
    return count;
}

void PayloadReader::ExpectEnd() const {
    if (Remaining() != 0) {
        throw DecodeError(std::to_string(Remaining()) + " unexpected bytes after the end of the payload");
    }
}

}  // namespace kova::protocol
