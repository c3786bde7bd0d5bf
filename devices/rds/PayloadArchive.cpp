#include "devices/rds/PayloadArchive.h"

#include <limits>

namespace Rds::Api {

void OutputArchive::Put(uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t OutputArchive::Count(size_t count) {
    if (count > std::numeric_limits<uint32_t>::max()) throw std::length_error("list too long for its count");
    return static_cast<uint32_t>(count);
}

void OutputArchive::Item(const std::u16string& text) {
    Item(Count(text.size()));
    for (char16_t unit : text) Put(unit, 2);
}

void OutputArchive::Item(const std::string& text) {
    Item(Count(text.size()));
    out_.insert(out_.end(), text.begin(), text.end());
}

void OutputArchive::Item(const TimeStamp& time) {
    (*this)(time.year, time.month, time.day, time.hour, time.minute, time.second, time.milliseconds);
}

void OutputArchive::Item(const ByteTriple& triple) {
    (*this)(triple.bytes[2], triple.bytes[0], triple.bytes[1]);
}

void OutputArchive::Item(const ByteQuad& quad) {
    (*this)(quad.bytes[3], quad.bytes[0], quad.bytes[1], quad.bytes[2]);
}

uint64_t InputArchive::Take(int width) {
    if (Remaining() < static_cast<size_t>(width)) throw DecodeError(DecodeFault::Truncated);
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= uint64_t{bytes_[offset_ + i]} << (8 * i);
    offset_ += static_cast<size_t>(width);
    return value;
}

void InputArchive::CheckCount(uint32_t count, size_t elementSize) const {
    if (count > Remaining() / elementSize) throw DecodeError(DecodeFault::CountTooLarge);
}

void InputArchive::Item(std::u16string& text) {
    uint32_t count = 0;
    Item(count);
    if (count > Remaining() / 2) throw DecodeError(DecodeFault::Truncated);
    text.resize(count);
    for (char16_t& unit : text) unit = static_cast<char16_t>(Take(2));
}

void InputArchive::Item(std::string& text) {
    uint32_t count = 0;
    Item(count);
    if (count > Remaining()) throw DecodeError(DecodeFault::Truncated);
    text.assign(reinterpret_cast<const char*>(bytes_.data() + offset_), count);
    offset_ += count;
}

void InputArchive::Item(TimeStamp& time) {
    (*this)(time.year, time.month, time.day, time.hour, time.minute, time.second, time.milliseconds);
}

void InputArchive::Item(ByteTriple& triple) {
    (*this)(triple.bytes[2], triple.bytes[0], triple.bytes[1]);
}

void InputArchive::Item(ByteQuad& quad) {
    (*this)(quad.bytes[3], quad.bytes[0], quad.bytes[1], quad.bytes[2]);
}

}  // namespace Rds::Api
