#pragma once
// Event 2215 and reply 2221, with their list of Item2215. Fields are carried,
// not interpreted; names give their type and position.

#include <cstdint>
#include <string>
#include <vector>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

struct Item2215 {
    uint8_t byte1 = 0;
    int32_t int1 = 0;
    int32_t int2 = 0;
    std::u16string text1;

    bool operator==(const Item2215&) const = default;
};

struct Payload2215 {
    uint8_t byte1 = 0;
    int32_t int1 = 0;
    uint8_t byte2 = 0;
    std::u16string text1;
    uint8_t byte3 = 0;
    int32_t int2 = 0;
    int64_t long1 = 0;
    std::vector<Item2215> items;

    bool operator==(const Payload2215&) const = default;
};

Bytes Serialize2215Payload(const Payload2215& payload);
Payload2215 Parse2215Payload(ByteSpan payload);

}  // namespace Rds::Api
