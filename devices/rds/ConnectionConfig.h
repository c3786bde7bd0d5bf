#pragma once
// The arm or tracker connection the service is asked to make (request 2207)
// or reports (event 2208, reply 2222).

#include <cstdint>
#include <string>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

struct ConnectionConfig {
    // Kept beside the record in memory only: it is never encoded, and
    // decoding into a record leaves it as it was.
    uint8_t reserved = 0;
    int32_t deviceKind = 0;  // 4: laser tracker
    int32_t controlPack = 0;
    int32_t connection = 0;
    std::u16string trackerAddress;

    bool operator==(const ConnectionConfig&) const = default;
};

Bytes SerializeConnectionConfig(const ConnectionConfig& config);
ConnectionConfig ParseConnectionConfig(ByteSpan payload);
// Decodes into an existing record, keeping its reserved byte.
void ParseConnectionConfig(ByteSpan payload, ConnectionConfig& config);

}  // namespace Rds::Api
