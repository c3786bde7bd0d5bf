#pragma once
// What the RDS and ScanWorks stand-ins' scripts have in common: one line per
// timed action,
//
//   at <ms> <action> [arguments]              ms after the stand-in started
//   after <trigger> [+<ms>] <action> [args]   ms after the trigger first came
//
// the words of a line (blanks between them, "..." keeping blanks), and an
// action checked against a table of its name=value arguments and its bare
// words. Each stand-in names its own actions and triggers.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

// Words separated by blanks; "..." keeps blanks (with \" and \\ escapes), also
// as the value of name="...". False for an unterminated quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
// Decimal, or hexadecimal with 0x; an optional minus sign; int64 range.
bool ParseInteger(const std::string& text, int64_t& value);
bool IsInteger(const std::string& text);
// Hexadecimal digit pairs; blanks and ':' between pairs are allowed.
bool ParseHex(const std::string& text, std::vector<uint8_t>& bytes);
// The bytes as hexadecimal digit pairs without separators, for the logs.
std::string HexText(const uint8_t* bytes, size_t length, bool upperCase);
inline std::string HexText(const std::vector<uint8_t>& bytes, bool upperCase) {
    return HexText(bytes.data(), bytes.size(), upperCase);
}
// A number of milliseconds, 0 or more.
bool ParseDelay(const std::string& text, uint64_t& ms);

// The arguments of one action as written, already checked.
struct ActionArguments {
    std::map<std::string, std::string> named;  // name=value arguments, checked for their type
    std::vector<std::string> words;            // positional arguments and bare flags, in order
    std::string source;                        // the action as written

    bool Has(const std::string& flag) const;
    std::optional<std::string> Named(const std::string& name) const;
    // Named values with a default; they parse, since the reader checked them.
    int64_t Int(const std::string& name, int64_t fallback) const;
    double Real(const std::string& name, double fallback) const;
    std::string Text(const std::string& name, const std::string& fallback) const;
};

// Whether a name=value argument's value is of the right type.
using ValueCheck = bool (*)(const std::string& value);
bool AnyInteger(const std::string& value);
bool AnyReal(const std::string& value);  // a whole strtod number
bool AnyText(const std::string& value);
// Checks the positional words and bare flags; "" when they are right.
using WordsCheck = std::string (*)(const std::vector<std::string>& words);
std::string NoWords(const std::vector<std::string>& words);

// Fills `out` from words[1...] (words[0] is the action's name): name=value
// words whose name is in `allowed` and whose value passes its check, every
// other word (no '=', or '=' first) as a bare word, which `check` then
// judges. False with the reason.
bool ReadArguments(const std::vector<std::string>& words, const std::map<std::string, ValueCheck>& allowed,
                   WordsCheck check, ActionArguments& out, std::string& error);

template <class Kind> struct ActionRule {
    const char* name;
    Kind kind;
    std::map<std::string, ValueCheck> named;
    WordsCheck words;
};

// One action (without its trigger) by the rule its first word names.
// `Action` is an ActionArguments with a `kind`.
template <class Action>
bool ReadAction(const std::vector<ActionRule<typename Action::Kind>>& rules, const std::string& text, Action& out,
                std::string& error) {
    std::vector<std::string> words;
    if (!SplitWords(text, words, error)) return false;
    if (words.empty()) {
        error = "no action";
        return false;
    }
    const ActionRule<typename Action::Kind>* rule = nullptr;
    for (const auto& r : rules) {
        if (words[0] == r.name) rule = &r;
    }
    if (!rule) {
        error = "unknown action '" + words[0] + "'";
        return false;
    }
    Action action;
    action.kind = rule->kind;
    action.source = text;
    if (!ReadArguments(words, rule->named, rule->words, action, error)) return false;
    out = std::move(action);
    return true;
}

template <class Action> struct ScriptLine {
    enum class Trigger { At, After };
    Trigger trigger = Trigger::At;
    uint64_t ms = 0;     // At: since the start; After: delay after the trigger
    int32_t after = 0;   // After: the trigger's key
    Action action;
    int lineNumber = 0;
};

template <class Action> struct Script {
    std::vector<ScriptLine<Action>> lines;
};

// The key of an after line's trigger word; false with the reason.
using TriggerKey = bool (*)(const std::string& word, int32_t& key, std::string& error);

struct LineHead {
    bool after = false;
    uint64_t ms = 0;
    int32_t key = 0;
    int lineNumber = 0;
};

// One line's trigger and its action text (the rest of the line as written,
// quotes included): false with the reason; `actionText` empty for a blank
// line or a # comment. `afterUsage` is the message for an after line without
// its trigger and action.
bool ReadLineHead(const std::string& line, const char* afterUsage, TriggerKey trigger, LineHead& head,
                  std::string& actionText, std::string& error);

// Reads the lines of a script and hands each line with an action to
// `take(head, actionText, why)`. False with "line N: what is wrong" for the
// first bad line.
template <class Take>
bool ReadScriptLines(const std::string& text, const char* afterUsage, TriggerKey trigger, Take take,
                     std::string& error) {
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        LineHead head;
        head.lineNumber = number;
        std::string actionText;
        std::string why;
        if (!ReadLineHead(line, afterUsage, trigger, head, actionText, why) ||
            (!actionText.empty() && !take(head, actionText, why))) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

// A whole script whose actions `parseAction` reads.
template <class Action>
bool ParseTimedScript(const std::string& text, const char* afterUsage, TriggerKey trigger,
                      bool (*parseAction)(const std::string&, Action&, std::string&), Script<Action>& out,
                      std::string& error) {
    Script<Action> script;
    const auto take = [&](const LineHead& head, const std::string& actionText, std::string& why) {
        ScriptLine<Action> line;
        line.trigger = head.after ? ScriptLine<Action>::Trigger::After : ScriptLine<Action>::Trigger::At;
        line.ms = head.ms;
        line.after = head.key;
        line.lineNumber = head.lineNumber;
        if (!parseAction(actionText, line.action, why)) return false;
        script.lines.push_back(std::move(line));
        return true;
    };
    if (!ReadScriptLines(text, afterUsage, trigger, take, error)) return false;
    out = std::move(script);
    return true;
}

}  // namespace standin
