#pragma once
// The host link's log lines go to the library's debug output
// (kova::DebugOutput), each starting with "host link: ".

#include "platform/base/CString.h"

namespace kova::link {
void Log(const CString& line);
}
