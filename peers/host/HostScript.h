#pragma once
// The stand-in's script: host requests sent at given moments or in answer to
// what the instrument sends. One line each (README.md):
//
//   at <ms> <action> [args]                  ms after the instrument's Activate
//   after <class or kind> [+<ms>] <action> [args]
//                                            ms after the first message received
//                                            of that packet class or message kind
//
// Actions: configure [field=value...], stop-heartbeat, close, goodbye [text],
// packet <class> [field=value...], command "<text>", raw <hex bytes>,
// frame <kind number> [<hex payload>], quit.
//
// A value is JSON (a number, "a string", [1,2,3], {...}, true) or a bare word
// taken as a string. Everything is checked when the script is read, so a
// mistake stops the stand-in before any instrument connects.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kova/protocol/Json.h"

namespace kova::host {

struct ScriptAction {
    enum class Kind { Configure, StopHeartbeat, Close, Goodbye, Packet, Command, Raw, Frame, Quit };
    Kind kind = Kind::Quit;
    std::string className;             // Packet
    protocol::JsonValue fields = protocol::JsonValue::Object();  // Configure, Packet
    std::string text;                  // Command, Goodbye
    std::vector<uint8_t> bytes;        // Raw, Frame (payload)
    uint16_t frameKind = 0;            // Frame
};

struct ScriptLine {
    enum class Trigger { At, After };
    Trigger trigger = Trigger::At;
    uint64_t ms = 0;       // At: since the Activate; After: delay after the trigger
    std::string after;     // After: packet class name or message kind name
    ScriptAction action;
    int lineNumber = 0;
    std::string source;
};

struct Script {
    std::vector<ScriptLine> lines;
};

// False with "line N: what is wrong" for the first bad line.
bool ParseScript(const std::string& text, Script& out, std::string& error);

// The words of a line: blanks separate them, except inside "..." (with \" and
// \\ escapes) and inside brackets, so `points=[{"a": 1}]` stays one word.
// False for an unterminated quote or bracket.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

// A script value: JSON when it looks like JSON, else the word as a string.
protocol::JsonValue ScriptValue(const std::string& word);

}  // namespace kova::host
