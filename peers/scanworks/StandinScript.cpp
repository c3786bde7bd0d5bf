#include "peers/scanworks/StandinScript.h"

#include <cstdlib>
#include <sstream>

#include "devices/ScanWorksProtocol.h"

namespace scanworks_standin {
namespace {

enum class Type { Int, Real, Text, Kind };

struct ActionRule {
    const char* name;
    ScriptAction::Kind kind;
    std::map<std::string, Type> named;
    // Checks the positional words; "" when they are right.
    std::string (*words)(const std::vector<std::string>& words);
};

std::string NoWords(const std::vector<std::string>& words) {
    return words.empty() ? "" : "unexpected argument '" + words[0] + "'";
}

bool IsInteger(const std::string& text) {
    int64_t ignored = 0;
    return ParseInteger(text, ignored);
}

const std::vector<ActionRule>& Rules() {
    static const std::vector<ActionRule> rules = {
        {"connect", ScriptAction::Kind::Connect, {}, NoWords},
        {"start-stream", ScriptAction::Kind::StartStream, {{"rate", Type::Real}, {"points", Type::Int}}, NoWords},
        {"stop-stream", ScriptAction::Kind::StopStream, {}, NoWords},
        {"frame", ScriptAction::Kind::Frame, {{"points", Type::Int}}, NoWords},
        {"message", ScriptAction::Kind::Message, {{"text", Type::Text}, {"first", Type::Int}, {"second", Type::Int}},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.size() != 1 || MessageCode(w[0]) == 0) return "message takes the name of a message with a record";
             return "";
         }},
        {"header", ScriptAction::Kind::Header, {{"kind", Type::Kind}, {"count", Type::Int}}, NoWords},
        {"points", ScriptAction::Kind::Points, {{"kind", Type::Kind}, {"count", Type::Int}, {"bytes", Type::Int}},
         NoWords},
        {"raw", ScriptAction::Kind::Raw, {},
         [](const std::vector<std::string>& w) -> std::string {
             std::vector<uint8_t> bytes;
             if (w.size() != 1 || !ParseHex(w[0], bytes) || bytes.empty()) return "raw takes hexadecimal bytes";
             return "";
         }},
        {"probe", ScriptAction::Kind::Probe, {},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.size() != 1 || (w[0] != "none" && !IsInteger(w[0]))) return "probe takes an answer or none";
             return "";
         }},
        {"close", ScriptAction::Kind::Close, {},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.size() != 1 || (w[0] != "data" && w[0] != "command")) return "close takes data or command";
             return "";
         }},
        {"quit", ScriptAction::Kind::Quit, {}, NoWords},
    };
    return rules;
}

bool CheckValue(Type type, const std::string& value) {
    switch (type) {
    case Type::Int: {
        int64_t v = 0;
        return ParseInteger(value, v) && v >= INT32_MIN && v <= INT32_MAX;
    }
    case Type::Real: {
        if (value.empty()) return false;
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        return end && *end == '\0' && v > 0 && v <= 1000;
    }
    case Type::Text: return true;
    case Type::Kind: return value == "scan" || value == "touch" || value == "model";
    }
    return false;
}

bool ParseDelay(const std::string& text, uint64_t& ms) {
    int64_t value = 0;
    if (!ParseInteger(text, value) || value < 0) return false;
    ms = static_cast<uint64_t>(value);
    return true;
}

}  // namespace

std::optional<std::string> ScriptAction::Named(const std::string& name) const {
    auto it = named.find(name);
    if (it == named.end()) return std::nullopt;
    return it->second;
}

int64_t ScriptAction::Int(const std::string& name, int64_t fallback) const {
    int64_t value = fallback;
    if (auto text = Named(name)) ParseInteger(*text, value);
    return value;
}

double ScriptAction::Real(const std::string& name, double fallback) const {
    if (auto text = Named(name)) return std::strtod(text->c_str(), nullptr);
    return fallback;
}

std::string ScriptAction::Text(const std::string& name, const std::string& fallback) const {
    return Named(name).value_or(fallback);
}

bool ParseInteger(const std::string& text, int64_t& value) {
    if (text.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        i = 1;
    }
    int base = 10;
    if (text.size() > i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return false;
    uint64_t result = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        if (result > (UINT64_MAX - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) return false;
        result = result * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    if (result > static_cast<uint64_t>(INT64_MAX)) return false;
    value = negative ? -static_cast<int64_t>(result) : static_cast<int64_t>(result);
    return true;
}

bool ParseHex(const std::string& text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == ':') {
            if (high >= 0) return false;
            continue;
        }
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return high < 0;
}

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "unterminated quote";
        return false;
    }
    if (inWord) words.push_back(word);
    return true;
}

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
    std::vector<std::string> words;
    if (!SplitWords(text, words, error)) return false;
    if (words.empty()) {
        error = "no action";
        return false;
    }
    const ActionRule* rule = nullptr;
    for (const ActionRule& r : Rules()) {
        if (words[0] == r.name) rule = &r;
    }
    if (!rule) {
        error = "unknown action '" + words[0] + "'";
        return false;
    }
    ScriptAction action;
    action.kind = rule->kind;
    action.source = text;
    for (size_t i = 1; i < words.size(); ++i) {
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            action.words.push_back(words[i]);
            continue;
        }
        const std::string name = words[i].substr(0, eq);
        const std::string value = words[i].substr(eq + 1);
        auto it = rule->named.find(name);
        if (it == rule->named.end()) {
            error = "unknown argument '" + name + "' for " + rule->name;
            return false;
        }
        if (!CheckValue(it->second, value)) {
            error = "bad value '" + value + "' for " + name;
            return false;
        }
        action.named[name] = value;
    }
    const std::string wordsError = rule->words(action.words);
    if (!wordsError.empty()) {
        error = wordsError;
        return false;
    }
    if ((action.kind == ScriptAction::Kind::Header || action.kind == ScriptAction::Kind::Points) &&
        !action.Named("count")) {
        error = std::string(rule->name) + " needs count=N";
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
    out = action;
    return true;
}

bool ParseScript(const std::string& text, Script& out, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(line, words, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        ScriptLine s;
        s.lineNumber = number;
        size_t actionStart = 0;
        if (words[0] == "at") {
            if (words.size() < 3 || !ParseDelay(words[1], s.ms)) {
                error = "line " + std::to_string(number) + ": expected: at <ms> <action>";
                return false;
            }
            actionStart = 2;
        } else if (words[0] == "after") {
            s.trigger = ScriptLine::Trigger::After;
            if (words.size() < 3 || (s.afterCode = CommandCode(words[1])) == 0) {
                error = "line " + std::to_string(number) + ": expected: after <command> [+<ms>] <action>";
                return false;
            }
            actionStart = 2;
            if (words[2][0] == '+') {
                if (words.size() < 4 || !ParseDelay(words[2].substr(1), s.ms)) {
                    error = "line " + std::to_string(number) + ": bad delay '" + words[2] + "'";
                    return false;
                }
                actionStart = 3;
            }
        } else {
            error = "line " + std::to_string(number) + ": a line starts with at or after";
            return false;
        }
        // The action is the rest of the line as written.
        size_t at = 0;
        for (size_t w = 0; w < actionStart; ++w) {
            at = line.find_first_not_of(" \t", at);
            at = line.find_first_of(" \t", at);
        }
        at = line.find_first_not_of(" \t", at);
        if (!ParseAction(line.substr(at), s.action, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        script.lines.push_back(s);
    }
    out = script;
    return true;
}

}  // namespace scanworks_standin
