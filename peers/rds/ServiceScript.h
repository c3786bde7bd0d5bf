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
#include <string>
#include <vector>

#include "peers/common/ScriptReader.h"

namespace rds_standin {

struct ScriptAction : standin::ActionArguments {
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
};

// `after` of an after line is the request id (2000 stands for 100 as well).
using ScriptLine = standin::ScriptLine<ScriptAction>;
using Script = standin::Script<ScriptAction>;

// False with "line N: what is wrong" for the first bad line.
bool ParseScript(const std::string& text, Script& out, std::string& error);
// One action without its trigger (a line of standard input).
bool ParseAction(const std::string& text, ScriptAction& out, std::string& error);

// The script's number and byte forms, for the actions' users.
using standin::ParseHex;
using standin::ParseInteger;

}  // namespace rds_standin
