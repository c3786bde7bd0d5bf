#pragma once
// Event 1100. Its fields are carried, not interpreted; names give their type
// and position.

#include <cstdint>
#include <string>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

struct Payload1100 {
    uint8_t byte1 = 0;
    int32_t int1 = 0;
    int32_t int2 = 0;
    uint8_t byte2 = 0;
    std::u16string text1;

    bool operator==(const Payload1100&) const = default;
};

Bytes Serialize1100Payload(const Payload1100& payload);
Payload1100 Parse1100Payload(ByteSpan payload);

}  // namespace Rds::Api
