#pragma once
// Reply 2206: a list of Item2206. Fields are carried, not interpreted; quadN
// are 8-byte values kept as they came.

#include <cstdint>
#include <string>
#include <vector>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

struct Item2206 {
    uint8_t byte1 = 0;
    uint64_t quad1 = 0;
    uint64_t quad2 = 0;
    uint64_t quad3 = 0;
    uint64_t quad4 = 0;
    uint64_t quad5 = 0;
    uint64_t quad6 = 0;
    uint64_t quad7 = 0;
    int32_t int1 = 0;
    std::u16string text1;

    bool operator==(const Item2206&) const = default;
};

struct Payload2206 {
    std::vector<Item2206> items;

    bool operator==(const Payload2206&) const = default;
};

Bytes Serialize2206Payload(const Payload2206& payload);
Payload2206 Parse2206Payload(ByteSpan payload);

}  // namespace Rds::Api
