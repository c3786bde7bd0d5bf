#pragma once
// Event 2232 and reply 2233 (one Entry2232), reply 2216 and event 2225 (a
// list of them). Fields are carried, not interpreted; names give their type
// and position, quadN being 8-byte values kept as they came.
//
// The three records are versioned: when the leading byte is not 0 one more
// byte (the trailer) ends the record; when it is 0 the record ends before it
// and the trailer is neither written nor read.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devices/rds/ByteFields.h"
#include "devices/rds/TimeStamp.h"

namespace Rds::Api {

struct SubItem2232 {
    uint8_t leading = 0;
    uint8_t byte1 = 0;
    TimeStamp time1;
    int32_t int1 = 0;
    int32_t int2 = 0;
    std::map<int32_t, int32_t> map1;
    uint8_t trailer = 0;

    bool operator==(const SubItem2232&) const = default;
};

struct Item2232 {
    uint8_t leading = 0;
    uint64_t quad1 = 0;
    uint64_t quad2 = 0;
    uint64_t quad3 = 0;
    int32_t int1 = 0;
    std::u16string text1;
    std::vector<SubItem2232> subItems;
    uint8_t trailer = 0;

    bool operator==(const Item2232&) const = default;
};

struct Entry2232 {
    uint8_t leading = 0;
    uint64_t quad1 = 0;
    uint64_t quad2 = 0;
    uint64_t quad3 = 0;
    uint64_t quad4 = 0;
    TimeStamp time1;
    uint64_t quad5 = 0;
    int32_t int1 = 0;
    std::u16string text1;
    std::u16string text2;
    int32_t int2 = 0;
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    std::vector<SubItem2232> subItems;
    std::vector<Item2232> items;
    uint8_t trailer = 0;

    bool operator==(const Entry2232&) const = default;
};

Bytes Serialize2232Payload(const Entry2232& entry);
Entry2232 Parse2232Payload(ByteSpan payload);
// Reply 2216 and event 2225.
Bytes Serialize2216Payload(const std::vector<Entry2232>& entries);
std::vector<Entry2232> Parse2216Payload(ByteSpan payload);

}  // namespace Rds::Api
