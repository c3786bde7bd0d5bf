#pragma once
// The stand-in's script: events and changes sent at given moments or in
// answer to what the client sends. One line each (README.md):
//
//   at <ms> <action> [arguments]             ms after the stand-in started
//   after <request> [+<ms>] <action> [args]  ms after the first message of
//                                            that request id from a client
//
// <request> is a message id (2207) or `register` (2000, or 100 for other
// client kinds) or `unregister` (2001). Arguments are `name=value` pairs or
// bare words, as each action allows; a value with blanks goes in "quotes".
// The same actions are accepted one per line on standard input (--stdin),
// without the trigger. Everything is checked when the script is read, so a
// mistake stops the stand-in before any client is served.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rds_standin {

struct ScriptAction {
    enum class Kind {
        Status,      // 1000 arm status
        Probe,       // 1001 probe changed
        Connection,  // 2208 connection configuration
        Position,    // one 1002 position
        Stream,      // positions every n ms, or off
        Press,       // an arm button held for a while
        Scan,        // a scanner run: scan lines between scan-start and scan-end positions
        Grid,        // one 1010 grid of scan points
        Raw,         // any chunk with any bytes
        Reply,       // how later requests of an id are answered
        Announce,    // "RDS_SERVERAVAILABLE" again
        Goodbye,     // 1005 to every client, then the end
        Exit,        // the end, without a word to the clients
    };
    Kind kind = Kind::Exit;
    std::map<std::string, std::string> named;  // name=value arguments, checked for their type
    std::vector<std::string> words;            // positional arguments and bare flags, in order
    std::string source;                        // the action as written

    bool Has(const std::string& flag) const;
    // Named values with a default; they parse, since the parser checked them.
    int64_t Int(const std::string& name, int64_t fallback) const;
    double Real(const std::string& name, double fallback) const;
    std::string Text(const std::string& name, const std::string& fallback) const;
    std::optional<std::string> Named(const std::string& name) const;
};

struct ScriptLine {
    enum class Trigger { At, After };
    Trigger trigger = Trigger::At;
    uint64_t ms = 0;          // At: since the start; After: delay after the trigger
    int32_t afterId = 0;      // After: the request id (2000 stands for 100 as well)
    ScriptAction action;
    int lineNumber = 0;
};

struct Script {
    std::vector<ScriptLine> lines;
};

// False with "line N: what is wrong" for the first bad line.
bool ParseScript(const std::string& text, Script& out, std::string& error);
// One action without its trigger (a line of standard input).
bool ParseAction(const std::string& text, ScriptAction& out, std::string& error);

// Words separated by blanks; "..." keeps blanks (with \" and \\ escapes), also
// as the value of name="...". False for an unterminated quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
// Decimal, or hexadecimal with 0x; an optional minus sign.
bool ParseInteger(const std::string& text, int64_t& value);
// Hexadecimal digit pairs; blanks and ':' between pairs are allowed.
bool ParseHex(const std::string& text, std::vector<uint8_t>& bytes);

}  // namespace rds_standin
