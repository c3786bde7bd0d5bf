#pragma once
// The stand-in's script: what ScanWorks does at given moments or in answer
// to the interface's commands. One line each (README.md):
//
//   at <ms> <action> [arguments]              ms after the stand-in started
//   after <command> [+<ms>] <action> [args]   ms after the first command of
//                                             that name or code received
//
// Arguments are name=value pairs and bare words; a value with blanks goes
// in "quotes". Everything is checked when the script is read, so a mistake
// stops the stand-in before the interface connects.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace scanworks_standin {

struct ScriptAction {
    enum class Kind {
        Connect,      // open the data connection (Open, Connected)
        StartStream,  // ScanStart, then a scan line per frame
        StopStream,   // no more lines, then ScanStop
        Frame,        // one scan line (header and points)
        Message,      // one listed message with its record (Closing, StopButton, ...)
        Header,       // a points header with any count
        Points,       // a points body for any count, possibly cut short
        Raw,          // any bytes on the data connection
        Probe,        // the answer to QueryProbeSettings from now on
        Close,        // closes the data or the command connection
        Quit,         // the end
    };
    Kind kind = Kind::Quit;
    std::map<std::string, std::string> named;
    std::vector<std::string> words;
    std::string source;

    std::optional<std::string> Named(const std::string& name) const;
    int64_t Int(const std::string& name, int64_t fallback) const;
    double Real(const std::string& name, double fallback) const;
    std::string Text(const std::string& name, const std::string& fallback) const;
};

struct ScriptLine {
    enum class Trigger { At, After };
    Trigger trigger = Trigger::At;
    uint64_t ms = 0;         // At: since the start; After: delay after the command
    int32_t afterCode = 0;   // After: the command code
    ScriptAction action;
    int lineNumber = 0;
};

struct Script {
    std::vector<ScriptLine> lines;
};

// False with "line N: what is wrong" for the first bad line.
bool ParseScript(const std::string& text, Script& out, std::string& error);
bool ParseAction(const std::string& text, ScriptAction& out, std::string& error);

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
// Decimal, or hexadecimal with 0x; an optional minus sign.
bool ParseInteger(const std::string& text, int64_t& value);
// Hexadecimal digit pairs; blanks and ':' between pairs are allowed.
bool ParseHex(const std::string& text, std::vector<uint8_t>& bytes);
// A command name ("SetUnits") or its code; 0 when neither.
int32_t CommandCode(const std::string& word);
// A data message name ("Closing") or its code, of the messages with a
// record or none (not the point lists); 0 when neither.
int32_t MessageCode(const std::string& word);

}  // namespace scanworks_standin
