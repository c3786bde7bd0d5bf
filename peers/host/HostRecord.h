#pragma once
// The stand-in's record read back: one JSON object a line, as it wrote them.

#include <fstream>
#include <string>
#include <vector>

#include "platform/kova/protocol/Json.h"

namespace kova::host {

// Every complete line of the record; a line still being written ends it.
inline std::vector<protocol::JsonValue> ReadRecord(const std::string& path) {
    std::vector<protocol::JsonValue> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        try {
            lines.push_back(protocol::JsonValue::Parse(text));
        } catch (const protocol::JsonError&) {
            break;
        }
    }
    return lines;
}

// The entries of a direction and kind (and class, when given).
inline std::vector<protocol::JsonValue> FindInRecord(const std::vector<protocol::JsonValue>& lines,
                                                     const std::string& dir, const std::string& kind,
                                                     const std::string& cls = "") {
    std::vector<protocol::JsonValue> found;
    for (const protocol::JsonValue& l : lines) {
        if (l.Find("dir")->AsString() != dir || l.Find("kind")->AsString() != kind) continue;
        if (!cls.empty() && (!l.Find("class") || l.Find("class")->AsString() != cls)) continue;
        found.push_back(l);
    }
    return found;
}

}  // namespace kova::host
