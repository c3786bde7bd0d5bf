#pragma once
// The host link's command-line record: an instrument preset for an
// unattended log-on and the no-hardware switch.
//
//   -host <computer>    Korvane's computer (a name or dotted address)
//   -instrument <id>    the instrument id: log on without the dialog
//   -port <n>           Korvane's port, when not the default 52100
//   -nohardware         do not connect the arm
//
// Options may also start with '/', and compare without regard to case.
// Arguments the record does not know are left to the program.

#include <cstdint>
#include <vector>

#include "platform/base/CString.h"

struct KovaCommandLine {
    bool InstrumentGiven = false;
    CString HostComputer;
    int InstrumentId = 0;
    uint16_t Port = 0;  // 0: the default port
    bool NoHardware = false;
};

// False with a message when an option lacks its value or the value is not a
// number in range; the record then holds what was read before it.
bool ParseKovaCommandLine(const std::vector<CString>& args, KovaCommandLine& out, CString& error);
