#pragma once
// The stand-ins' command lines: options one by one, each with its value
// when it takes one, and the messages for what is missing or wrong.

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace standin {

// A whole number or a real in the range of T, nothing else in the text.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

class OptionReader {
public:
    OptionReader(const std::vector<std::string>& args, std::string& error) : args_(args), error_(error) {}

    // Moves to the next option; false when none is left.
    bool Next() {
        if (next_ >= args_.size()) return false;
        current_ = next_++;
        return true;
    }
    const std::string& Option() const { return args_[current_]; }
    bool Is(const char* name) const { return Option() == name; }

    // The option's value, the next argument: "<option> needs a value" when
    // there is none.
    bool Value(std::string& into) {
        if (next_ >= args_.size()) return Fail(Option() + " needs a value");
        into = args_[next_++];
        return true;
    }
    // A value that ParseNumber reads into `into` (unchanged when it does not).
    template <class T> bool Number(T& into) {
        std::string text;
        if (!Value(text)) return false;
        T parsed{};
        if (!ParseNumber(text, parsed)) return Fail(Option() + ": not a number in range: " + text);
        into = parsed;
        return true;
    }
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }
    bool Unknown() { return Fail("unknown option " + Option()); }

private:
    const std::vector<std::string>& args_;
    std::string& error_;
    size_t next_ = 0;
    size_t current_ = 0;
};

// Reads a script file whole into `text`; false with a line on standard
// error ("<program>: cannot read the script <path>") when it cannot.
bool ReadScriptFile(const char* program, const std::string& path, std::string& text);

// Reads and parses the script file at `path` (nothing for an empty path);
// false with a line on standard error when it cannot be read or is wrong.
template <class Script, class Parse>
bool LoadScript(const char* program, const std::string& path, Parse parse, Script& script) {
    if (path.empty()) return true;
    std::string text;
    if (!ReadScriptFile(program, path, text)) return false;
    std::string error;
    if (!parse(text, script, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", program, path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace standin
