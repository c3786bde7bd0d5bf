#pragma once
// The program's string table: texts that the start-up and the main dialog's
// system menu look up by resource id.

#include "platform/base/CString.h"

enum StringId : int {
    kIdsAboutBox = 101,         // "&About this Interface..."
    kIdsSocketsFailed = 103,    // "Windows sockets initialization failed."
};

// The text of a string resource; empty for an id the table does not have.
CString ResourceString(int id);
