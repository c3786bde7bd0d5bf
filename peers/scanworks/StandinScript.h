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
#include <string>
#include <vector>

#include "peers/common/ScriptReader.h"

namespace scanworks_standin {

struct ScriptAction : standin::ActionArguments {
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
};

// `after` of an after line is the command code.
using ScriptLine = standin::ScriptLine<ScriptAction>;
using Script = standin::Script<ScriptAction>;

// False with "line N: what is wrong" for the first bad line.
bool ParseScript(const std::string& text, Script& out, std::string& error);
bool ParseAction(const std::string& text, ScriptAction& out, std::string& error);

// The script's number and byte forms, for the actions' users.
using standin::ParseHex;
using standin::ParseInteger;

// A command name ("SetUnits") or its code; 0 when neither.
int32_t CommandCode(const std::string& word);
// A data message name ("Closing") or its code, of the messages with a
// record or none (not the point lists); 0 when neither.
int32_t MessageCode(const std::string& word);

}  // namespace scanworks_standin
