/*
 * Turns script requests and results into wire bytes and back. Requests are written pair by pair
 * from the hash map but read through an ordered map. Results travel as a plain list of entries and
 * become a map keyed by id only after the whole payload has been read.
 */
#include "devices/rds/DcScriptRecords.h"

#include <vector>

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api::DcScript {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, ScriptResultEntry>
void Fields(Archive& archive, Self& r) {
    archive(r.id, r.flag, r.values);
}

Bytes SerializeScriptRequest(const ScriptRequest& request) {
    Bytes bytes;
    OutputArchive archive(bytes);
    archive(request.flag, request.scriptId);
    // A hash map: the archive's map form is for ordered maps, so the pairs
    // are written here in the order the map hands them out.
    if (request.parameters.size() > UINT32_MAX) throw std::length_error("too many script parameters");
    archive.Item(static_cast<uint32_t>(request.parameters.size()));
    for (const auto& [key, value] : request.parameters) archive(key, value);
    return bytes;
}

ScriptRequest ParseScriptRequest(ByteSpan payload) {
    InputArchive archive(payload);
    ScriptRequest request;
    // The archive fills an ordered map from the same count and pairs that SerializeScriptRequest
    // writes; the copy below moves them to the hash map.
    std::map<int32_t, int32_t> parameters;
    archive(request.flag, request.scriptId, parameters);
    request.parameters.insert(parameters.begin(), parameters.end());
    return request;
}

Bytes SerializeScriptResult(const ScriptResult& result) {
    std::vector<ScriptResultEntry> entries;
    entries.reserve(result.entries.size());
    for (const auto& [id, entry] : result.entries) {
        entries.push_back(entry);
        // The map key overrides the id inside the entry, so an entry stored under 4 goes out as 4.
        entries.back().id = id;
    }
    Bytes bytes;
    OutputArchive archive(bytes);
    archive(result.flag, entries, result.status);
    return bytes;
}

ScriptResult ParseScriptResult(ByteSpan payload) {
    InputArchive archive(payload);
    ScriptResult result;
    std::vector<ScriptResultEntry> entries;
    archive(result.flag, entries, result.status);
    for (ScriptResultEntry& entry : entries) {
        const int32_t id = entry.id;
        // emplace leaves an existing key alone, which drops later duplicates; operator[] would
        // keep the last.
        result.entries.emplace(id, std::move(entry));
    }
    return result;
}

}  // namespace Rds::Api::DcScript
