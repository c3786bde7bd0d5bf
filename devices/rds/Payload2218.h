#pragma once
// Event 2218. Fields are carried, not interpreted.

#include <cstdint>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

struct Payload2218 {
    uint8_t byte1 = 0;
    int32_t int1 = 0;
    int32_t int2 = 0;
    int32_t int3 = 0;

    bool operator==(const Payload2218&) const = default;
};

Bytes Serialize2218Payload(const Payload2218& payload);
Payload2218 Parse2218Payload(ByteSpan payload);

}  // namespace Rds::Api
