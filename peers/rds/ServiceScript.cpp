#include "peers/rds/ServiceScript.h"

#include <cstdlib>
#include <sstream>

namespace rds_standin {
namespace {

enum class Type { Int, Real, Text };

struct ActionRule {
    const char* name;
    ScriptAction::Kind kind;
    std::map<std::string, Type> named;
    // Checks the positional words and bare flags; "" when they are right.
    std::string (*words)(const std::vector<std::string>& words);
};

std::string NoWords(const std::vector<std::string>& words) {
    return words.empty() ? "" : "unexpected argument '" + words[0] + "'";
}

bool IsInteger(const std::string& text) {
    int64_t ignored = 0;
    return ParseInteger(text, ignored);
}

std::string OnlyFlags(const std::vector<std::string>& words, const char* flag) {
    for (const std::string& w : words) {
        if (w != flag) return "unexpected argument '" + w + "'";
    }
    return "";
}

const std::vector<ActionRule>& Rules() {
    static const std::vector<ActionRule> rules = {
        {"status", ScriptAction::Kind::Status,
         {{"state", Type::Int}, {"kind", Type::Int}, {"name", Type::Text}, {"text", Type::Text},
          {"mouse", Type::Int}, {"display", Type::Int}},
         NoWords},
        {"probe", ScriptAction::Kind::Probe,
         {{"type", Type::Int}, {"diameter", Type::Real}, {"name", Type::Text}, {"subtype", Type::Int}}, NoWords},
        {"connection", ScriptAction::Kind::Connection,
         {{"device", Type::Int}, {"pack", Type::Int}, {"connection", Type::Int}, {"address", Type::Text}}, NoWords},
        {"position", ScriptAction::Kind::Position,
         {{"x", Type::Real}, {"y", Type::Real}, {"z", Type::Real}, {"flags", Type::Int}},
         [](const std::vector<std::string>& w) { return OnlyFlags(w, "triggered"); }},
        {"stream", ScriptAction::Kind::Stream, {},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.size() != 1 || (w[0] != "off" && !IsInteger(w[0]))) return "stream takes a period in ms or off";
             return "";
         }},
        {"press", ScriptAction::Kind::Press, {},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.empty() || w.size() > 2) return "press takes a button (1 to 3) and a hold time in ms";
             if (w[0] != "1" && w[0] != "2" && w[0] != "3") return "no arm button '" + w[0] + "'";
             if (w.size() == 2 && !IsInteger(w[1])) return "bad hold time '" + w[1] + "'";
             return "";
         }},
        {"scan", ScriptAction::Kind::Scan, {{"lines", Type::Int}, {"points", Type::Int}, {"period", Type::Int}},
         [](const std::vector<std::string>& w) { return OnlyFlags(w, "intensity"); }},
        {"grid", ScriptAction::Kind::Grid, {{"rows", Type::Int}, {"columns", Type::Int}}, NoWords},
        {"raw", ScriptAction::Kind::Raw, {{"p1", Type::Int}, {"p2", Type::Int}},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.empty() || w.size() > 2 || !IsInteger(w[0])) return "raw takes a message id and hexadecimal bytes";
             std::vector<uint8_t> bytes;
             if (w.size() == 2 && !ParseHex(w[1], bytes)) return "bad hexadecimal bytes '" + w[1] + "'";
             return "";
         }},
        {"reply", ScriptAction::Kind::Reply, {{"rc", Type::Int}},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.empty() || !IsInteger(w[0])) return "reply takes a request id";
             if (w.size() > 2 || (w.size() == 2 && w[1] != "none")) return "reply takes rc=N or none";
             return "";
         }},
        {"announce", ScriptAction::Kind::Announce, {}, NoWords},
        {"goodbye", ScriptAction::Kind::Goodbye, {}, NoWords},
        {"exit", ScriptAction::Kind::Exit, {}, NoWords},
    };
    return rules;
}

bool CheckValue(Type type, const std::string& value) {
    switch (type) {
    case Type::Int: return IsInteger(value);
    case Type::Real: {
        if (value.empty()) return false;
        char* end = nullptr;
        std::strtod(value.c_str(), &end);
        return end && *end == '\0';
    }
    case Type::Text: return true;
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

bool ScriptAction::Has(const std::string& flag) const {
    for (const std::string& w : words) {
        if (w == flag) return true;
    }
    return false;
}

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
        const size_t equals = words[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            action.words.push_back(words[i]);
            continue;
        }
        const std::string name = words[i].substr(0, equals);
        const std::string value = words[i].substr(equals + 1);
        auto allowed = rule->named.find(name);
        if (allowed == rule->named.end()) {
            error = std::string(rule->name) + " has no argument '" + name + "'";
            return false;
        }
        if (!CheckValue(allowed->second, value)) {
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
    out = std::move(action);
    return true;
}

bool ParseScript(const std::string& text, Script& out, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        std::vector<std::string> words;
        std::string splitError;
        if (!SplitWords(line, words, splitError)) return fail(splitError);
        if (words.empty() || words[0][0] == '#') continue;
        ScriptLine entry;
        entry.lineNumber = number;
        size_t next = 0;
        if (words[0] == "at") {
            entry.trigger = ScriptLine::Trigger::At;
            if (words.size() < 3 || !ParseDelay(words[1], entry.ms)) return fail("expected: at <ms> <action>");
            next = 2;
        } else if (words[0] == "after") {
            entry.trigger = ScriptLine::Trigger::After;
            if (words.size() < 3) return fail("expected: after <request> [+<ms>] <action>");
            int64_t id = 0;
            if (words[1] == "register") id = 2000;
            else if (words[1] == "unregister") id = 2001;
            else if (!ParseInteger(words[1], id) || id < INT32_MIN || id > INT32_MAX) {
                return fail("bad request id '" + words[1] + "'");
            }
            entry.afterId = static_cast<int32_t>(id);
            next = 2;
            if (words[2][0] == '+') {
                if (!ParseDelay(words[2].substr(1), entry.ms)) return fail("bad delay '" + words[2] + "'");
                next = 3;
            }
            if (next >= words.size()) return fail("no action");
        } else {
            return fail("a line starts with at or after");
        }
        // The action is the rest of the line as written, quotes included.
        size_t position = 0;
        for (size_t w = 0; w < next; ++w) {
            position = line.find_first_not_of(" \t", position);
            position = line.find_first_of(" \t", position);
        }
        std::string actionError;
        if (!ParseAction(line.substr(line.find_first_not_of(" \t", position)), entry.action, actionError)) {
            return fail(actionError);
        }
        script.lines.push_back(std::move(entry));
    }
    out = std::move(script);
    return true;
}

}  // namespace rds_standin
