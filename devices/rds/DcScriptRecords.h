#pragma once
// The data-collector script records: the request that runs a script in the
// RDS service (2227) and the result it answers with. Packed little-endian,
// each container a uint32 count before its elements.

#include <cstdint>
#include <map>
#include <unordered_map>

#include "devices/rds/ByteFields.h"

namespace Rds::Api::DcScript {

enum MessageId : int32_t {
    Event2226Id = 2226,
    RunScriptId = 2227,
    Request2228Id = 2228,
    Request2229Id = 2229,
    Request2230Id = 2230,
};

// The script's parameters, sent in the map's own iteration order.
using ParameterMap = std::unordered_map<int32_t, int32_t>;

struct ScriptRequest {
    uint8_t flag = 0;  // 0 in every request the client sends
    int32_t scriptId = 0;
    ParameterMap parameters;

    bool operator==(const ScriptRequest&) const = default;
};

// One entry of a result. The values are 8-byte quantities carried as they
// came: the service gives them no type the client relies on.
struct ScriptResultEntry {
    int32_t id = 0;
    uint8_t flag = 0;
    std::map<int32_t, uint64_t> values;

    bool operator==(const ScriptResultEntry&) const = default;
};

struct ScriptResult {
    uint8_t flag = 0;
    // Keyed by the entry's id; of two entries with the same id the first
    // one read is kept.
    std::map<int32_t, ScriptResultEntry> entries;
    int32_t status = 0;

    bool operator==(const ScriptResult&) const = default;
};

Bytes SerializeScriptRequest(const ScriptRequest& request);
ScriptRequest ParseScriptRequest(ByteSpan payload);
Bytes SerializeScriptResult(const ScriptResult& result);
// Counts are checked against the bytes that follow before anything is
// allocated; a payload that does not hold what it promises is refused with
// a DecodeError.
ScriptResult ParseScriptResult(ByteSpan payload);

}  // namespace Rds::Api::DcScript
