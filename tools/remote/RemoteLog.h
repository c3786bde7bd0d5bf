#pragma once
// The remote panel link's log lines go to the library's debug output
// (kova::DebugOutput), each starting with "remote panel: ".

#include "platform/base/CString.h"

namespace remote {
void Log(const CString& line);
}
