#pragma once
// The compact binary encoding of structured RDS payloads: fields one after
// another in their record's declared order, little-endian, no padding, no
// tags. Strings and lists carry a uint32 count before their elements.
//
// A record takes part by declaring, beside itself, one field list used for
// both directions:
//
//     template <class Archive, class Self>
//         requires std::same_as<std::remove_const_t<Self>, MyRecord>
//     void Fields(Archive& archive, Self& record) { archive(record.a, record.b); }
//
// so its encoder and decoder cannot drift apart.
//
// The reader checks every item against the bytes that remain before it
// copies or allocates anything: a string count needing more bytes than remain
// is Truncated, and a list or map count larger than the remaining bytes could
// hold (at the smallest encoding of one element) is CountTooLarge. Memory for
// a decoded list is therefore bounded by the size of the payload, whatever
// count it claims.

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "devices/rds/ByteFields.h"
#include "devices/rds/DecodeError.h"
#include "devices/rds/TimeStamp.h"

namespace Rds::Api {

// Display records carry colours as byte triples and quads whose wire order
// differs from their memory order.
struct ByteTriple {
    std::array<uint8_t, 3> bytes{};
    bool operator==(const ByteTriple&) const = default;
};
struct ByteQuad {
    std::array<uint8_t, 4> bytes{};
    bool operator==(const ByteQuad&) const = default;
};

class OutputArchive;
class InputArchive;

template <class R>
concept ArchiveRecord = requires(OutputArchive& out, InputArchive& in, const R& constRecord, R& record) {
    Fields(out, constRecord);
    Fields(in, record);
};

// Appends to a byte vector, starting at its current end.
class OutputArchive {
public:
    explicit OutputArchive(Bytes& out) : out_(out) {}

    void Item(bool value) { Put(value ? 1u : 0u, 1); }
    void Item(uint8_t value) { Put(value, 1); }
    void Item(int8_t value) { Put(static_cast<uint8_t>(value), 1); }
    void Item(uint16_t value) { Put(value, 2); }
    void Item(int16_t value) { Put(static_cast<uint16_t>(value), 2); }
    void Item(uint32_t value) { Put(value, 4); }
    void Item(int32_t value) { Put(static_cast<uint32_t>(value), 4); }
    void Item(float value) { Put(std::bit_cast<uint32_t>(value), 4); }
    void Item(uint64_t value) { Put(value, 8); }
    void Item(int64_t value) { Put(static_cast<uint64_t>(value), 8); }
    void Item(double value) { Put(std::bit_cast<uint64_t>(value), 8); }
    void Item(const std::u16string& text);
    void Item(const std::string& text);
    void Item(const TimeStamp& time);
    void Item(const ByteTriple& triple);
    void Item(const ByteQuad& quad);

    template <class T>
    void Item(const std::vector<T>& list) {
        Item(Count(list.size()));
        for (const T& element : list) Item(element);
    }
    template <class K, class V>
    void Item(const std::map<K, V>& map) {
        Item(Count(map.size()));
        for (const auto& [key, value] : map) {
            Item(key);
            Item(value);
        }
    }
    // A fixed run of values: no count, just the elements.
    template <class T, size_t N>
    void Item(const std::array<T, N>& values) {
        for (const T& value : values) Item(value);
    }
    template <ArchiveRecord R>
    void Item(const R& record) {
        Fields(*this, record);
    }

    template <class... T>
    void operator()(const T&... items) {
        (Item(items), ...);
    }

private:
    void Put(uint64_t value, int width);
    static uint32_t Count(size_t count);

    Bytes& out_;
};

// Reads items from the front of a byte range. Bytes after the last item read
// are left alone (a record followed by more bytes still decodes).
class InputArchive {
public:
    explicit InputArchive(ByteSpan bytes) : bytes_(bytes) {}

    size_t Offset() const { return offset_; }
    size_t Remaining() const { return bytes_.size() - offset_; }

    void Item(bool& value) { value = Take(1) != 0; }
    void Item(uint8_t& value) { value = static_cast<uint8_t>(Take(1)); }
    void Item(int8_t& value) { value = static_cast<int8_t>(Take(1)); }
    void Item(uint16_t& value) { value = static_cast<uint16_t>(Take(2)); }
    void Item(int16_t& value) { value = static_cast<int16_t>(Take(2)); }
    void Item(uint32_t& value) { value = static_cast<uint32_t>(Take(4)); }
    void Item(int32_t& value) { value = static_cast<int32_t>(Take(4)); }
    void Item(float& value) { value = std::bit_cast<float>(static_cast<uint32_t>(Take(4))); }
    void Item(uint64_t& value) { value = Take(8); }
    void Item(int64_t& value) { value = static_cast<int64_t>(Take(8)); }
    void Item(double& value) { value = std::bit_cast<double>(Take(8)); }
    void Item(std::u16string& text);
    void Item(std::string& text);
    void Item(TimeStamp& time);
    void Item(ByteTriple& triple);
    void Item(ByteQuad& quad);

    template <class T>
    void Item(std::vector<T>& list) {
        uint32_t count = 0;
        Item(count);
        CheckCount(count, MinimumSize<T>());
        list.clear();
        list.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            T element{};
            Item(element);
            list.push_back(std::move(element));
        }
    }
    // Of two entries with the same key the first one is kept.
    template <class K, class V>
    void Item(std::map<K, V>& map) {
        uint32_t count = 0;
        Item(count);
        CheckCount(count, MinimumSize<K>() + MinimumSize<V>());
        map.clear();
        for (uint32_t i = 0; i < count; ++i) {
            K key{};
            V value{};
            Item(key);
            Item(value);
            map.emplace(std::move(key), std::move(value));
        }
    }
    template <class T, size_t N>
    void Item(std::array<T, N>& values) {
        for (T& value : values) Item(value);
    }
    template <ArchiveRecord R>
    void Item(R& record) {
        Fields(*this, record);
    }

    template <class... T>
    void operator()(T&... items) {
        (Item(items), ...);
    }

    // The fewest bytes one T can take on the wire: the encoding of an empty
    // T (empty strings and lists, a zero version byte).
    template <class T>
    static size_t MinimumSize() {
        if constexpr (std::is_arithmetic_v<T>) {
            return sizeof(T);
        } else {
            static const size_t size = [] {
                Bytes encoded;
                OutputArchive archive(encoded);
                archive.Item(T{});
                return encoded.empty() ? size_t{1} : encoded.size();
            }();
            return size;
        }
    }

private:
    uint64_t Take(int width);
    void CheckCount(uint32_t count, size_t elementSize) const;

    ByteSpan bytes_;
    size_t offset_ = 0;
};

// One whole record from the start of the bytes, or a DecodeError.
template <ArchiveRecord R>
R ParseRecord(ByteSpan bytes) {
    InputArchive archive(bytes);
    R record{};
    archive.Item(record);
    return record;
}

template <class T>
Bytes SerializeRecord(const T& record) {
    Bytes bytes;
    OutputArchive archive(bytes);
    archive.Item(record);
    return bytes;
}

}  // namespace Rds::Api
