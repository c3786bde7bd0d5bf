#include "peers/common/ScriptReader.h"

#include <cstdlib>

namespace standin {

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

bool IsInteger(const std::string& text) {
    int64_t ignored = 0;
    return ParseInteger(text, ignored);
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

std::string HexText(const uint8_t* bytes, size_t length, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

bool ParseDelay(const std::string& text, uint64_t& ms) {
    int64_t value = 0;
    if (!ParseInteger(text, value) || value < 0) return false;
    ms = static_cast<uint64_t>(value);
    return true;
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

bool ActionArguments::Has(const std::string& flag) const {
    for (const std::string& w : words) {
        if (w == flag) return true;
    }
    return false;
}

std::optional<std::string> ActionArguments::Named(const std::string& name) const {
    auto it = named.find(name);
    if (it == named.end()) return std::nullopt;
    return it->second;
}

int64_t ActionArguments::Int(const std::string& name, int64_t fallback) const {
    int64_t value = fallback;
    if (auto text = Named(name)) ParseInteger(*text, value);
    return value;
}

double ActionArguments::Real(const std::string& name, double fallback) const {
    if (auto text = Named(name)) return std::strtod(text->c_str(), nullptr);
    return fallback;
}

std::string ActionArguments::Text(const std::string& name, const std::string& fallback) const {
    return Named(name).value_or(fallback);
}

bool AnyInteger(const std::string& value) { return IsInteger(value); }

bool AnyReal(const std::string& value) {
    if (value.empty()) return false;
    char* end = nullptr;
    std::strtod(value.c_str(), &end);
    return end && *end == '\0';
}

bool AnyText(const std::string&) { return true; }

std::string NoWords(const std::vector<std::string>& words) {
    return words.empty() ? "" : "unexpected argument '" + words[0] + "'";
}

bool ReadArguments(const std::vector<std::string>& words, const std::map<std::string, ValueCheck>& allowed,
                   WordsCheck check, ActionArguments& out, std::string& error) {
    for (size_t i = 1; i < words.size(); ++i) {
        const size_t equals = words[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            out.words.push_back(words[i]);
            continue;
        }
        const std::string name = words[i].substr(0, equals);
        const std::string value = words[i].substr(equals + 1);
        auto rule = allowed.find(name);
        if (rule == allowed.end()) {
            error = words[0] + " has no argument '" + name + "'";
            return false;
        }
        if (!rule->second(value)) {
            error = "bad value '" + value + "' for " + name;
            return false;
        }
        out.named[name] = value;
    }
    const std::string wordsError = check(out.words);
    if (!wordsError.empty()) {
        error = wordsError;
        return false;
    }
    return true;
}

bool ReadLineHead(const std::string& line, const char* afterUsage, TriggerKey trigger, LineHead& head,
                  std::string& actionText, std::string& error) {
    actionText.clear();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return true;
    std::vector<std::string> words;
    if (!SplitWords(line, words, error)) return false;
    if (words.empty()) return true;  // only blanks and a carriage return
    size_t next = 0;
    if (words[0] == "at") {
        head.after = false;
        if (words.size() < 3 || !ParseDelay(words[1], head.ms)) {
            error = "expected: at <ms> <action>";
            return false;
        }
        next = 2;
    } else if (words[0] == "after") {
        head.after = true;
        if (words.size() < 3) {
            error = afterUsage;
            return false;
        }
        if (!trigger(words[1], head.key, error)) return false;
        next = 2;
        if (words[2][0] == '+') {
            if (!ParseDelay(words[2].substr(1), head.ms)) {
                error = "bad delay '" + words[2] + "'";
                return false;
            }
            next = 3;
        }
        if (next >= words.size()) {
            error = "no action";
            return false;
        }
    } else {
        error = "a line starts with at or after";
        return false;
    }
    // Past the trigger's words as written. Every word ends at a blank outside
    // quotes, so skipping as many blank-separated runs never passes the action.
    size_t position = 0;
    for (size_t w = 0; w < next && position != std::string::npos; ++w) {
        position = line.find_first_not_of(" \t", position);
        if (position != std::string::npos) position = line.find_first_of(" \t", position);
    }
    if (position != std::string::npos) position = line.find_first_not_of(" \t", position);
    if (position == std::string::npos) {
        error = "no action";
        return false;
    }
    actionText = line.substr(position);
    return true;
}

}  // namespace standin
