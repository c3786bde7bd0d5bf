#pragma once
// Event 2202 and reply 2224: a list of Item2202. Fields are carried, not interpreted.

#include <cstdint>
#include <string>
#include <vector>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

struct Item2202 {
    uint8_t byte1 = 0;
    std::u16string text1;

    bool operator==(const Item2202&) const = default;
};

struct Payload2202 {
    std::vector<Item2202> items;

    bool operator==(const Payload2202&) const = default;
};

Bytes Serialize2202Payload(const Payload2202& payload);
Payload2202 Parse2202Payload(ByteSpan payload);

}  // namespace Rds::Api
