#include "peers/scanworks/StandinScript.h"

#include <cstdlib>

#include "devices/ScanWorksProtocol.h"

namespace scanworks_standin {
namespace {

using standin::AnyText;
using standin::IsInteger;
using standin::NoWords;

// The numbers of the records: int32 on the wire.
bool Int32(const std::string& value) {
    int64_t v = 0;
    return ParseInteger(value, v) && v >= INT32_MIN && v <= INT32_MAX;
}

// A rate in scan lines per second.
bool Rate(const std::string& value) {
    if (value.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    return end && *end == '\0' && v > 0 && v <= 1000;
}

bool PointKind(const std::string& value) { return value == "scan" || value == "touch" || value == "model"; }

const std::vector<standin::ActionRule<ScriptAction::Kind>>& Rules() {
    using Kind = ScriptAction::Kind;
    static const std::vector<standin::ActionRule<Kind>> rules = {
        {"connect", Kind::Connect, {}, NoWords},
        {"start-stream", Kind::StartStream, {{"rate", Rate}, {"points", Int32}}, NoWords},
        {"stop-stream", Kind::StopStream, {}, NoWords},
        {"frame", Kind::Frame, {{"points", Int32}}, NoWords},
        {"message", Kind::Message, {{"text", AnyText}, {"first", Int32}, {"second", Int32}},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.size() != 1 || MessageCode(w[0]) == 0) return "message takes the name of a message with a record";
             return "";
         }},
        {"header", Kind::Header, {{"kind", PointKind}, {"count", Int32}}, NoWords},
        {"points", Kind::Points, {{"kind", PointKind}, {"count", Int32}, {"bytes", Int32}}, NoWords},
        {"raw", Kind::Raw, {},
         [](const std::vector<std::string>& w) -> std::string {
             std::vector<uint8_t> bytes;
             if (w.size() != 1 || !ParseHex(w[0], bytes) || bytes.empty()) return "raw takes hexadecimal bytes";
             return "";
         }},
        {"probe", Kind::Probe, {},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.size() != 1 || (w[0] != "none" && !IsInteger(w[0]))) return "probe takes an answer or none";
             return "";
         }},
        {"close", Kind::Close, {},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.size() != 1 || (w[0] != "data" && w[0] != "command")) return "close takes data or command";
             return "";
         }},
        {"quit", Kind::Quit, {}, NoWords},
    };
    return rules;
}

constexpr const char* kAfterUsage = "expected: after <command> [+<ms>] <action>";

bool CommandKey(const std::string& word, int32_t& key, std::string& error) {
    key = CommandCode(word);
    if (key != 0) return true;
    error = kAfterUsage;
    return false;
}

}  // namespace

int32_t CommandCode(const std::string& word) {
    int64_t code = 0;
    if (ParseInteger(word, code)) {
        return code >= INT32_MIN && code <= INT32_MAX && scanworks::CommandName(static_cast<int32_t>(code))
                   ? static_cast<int32_t>(code)
                   : 0;
    }
    for (int32_t c : {scanworks::kStartModel, scanworks::kStopModel, scanworks::kStop, scanworks::kSetUnits,
                      scanworks::kShowToolbar, scanworks::kHideToolbar, scanworks::kConnectMover,
                      scanworks::kDisconnectMover, scanworks::kQueryProbeSettings}) {
        if (word == scanworks::CommandName(c)) return c;
    }
    return 0;
}

int32_t MessageCode(const std::string& word) {
    static const int32_t codes[] = {scanworks::kOpen,         scanworks::kConnected, scanworks::kScanStart,
                                    scanworks::kClosing,      scanworks::kDisconnected, scanworks::kScanStop,
                                    scanworks::kStopButton};
    int64_t number = 0;
    const bool numeric = ParseInteger(word, number);
    for (int32_t c : codes) {
        if (numeric ? number == c : word == scanworks::MessageName(c)) return c;
    }
    return 0;
}

bool ParseAction(const std::string& text, ScriptAction& out, std::string& error) {
    ScriptAction action;
    if (!standin::ReadAction(Rules(), text, action, error)) return false;
    if ((action.kind == ScriptAction::Kind::Header || action.kind == ScriptAction::Kind::Points) &&
        !action.Named("count")) {
        error = std::string(action.kind == ScriptAction::Kind::Header ? "header" : "points") + " needs count=N";
        return false;
    }
    if (action.Int("points", 1) < 0 || action.Int("points", 1) > scanworks::kMaxScanPoints) {
        error = "points must be 0 to " + std::to_string(scanworks::kMaxScanPoints);
        return false;
    }
    // A cut body may be as short as nothing, never longer than a full buffer
    // (the stand-in builds it in memory).
    if (action.Int("bytes", 0) < 0 || action.Int("bytes", 0) > int64_t(scanworks::kReceiveBufferBytes)) {
        error = "bytes must be 0 to " + std::to_string(scanworks::kReceiveBufferBytes);
        return false;
    }
    out = std::move(action);
    return true;
}

bool ParseScript(const std::string& text, Script& out, std::string& error) {
    return standin::ParseTimedScript(text, kAfterUsage, CommandKey, ParseAction, out, error);
}

}  // namespace scanworks_standin
