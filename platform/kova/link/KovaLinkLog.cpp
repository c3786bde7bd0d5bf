/*
 * Passes each host link line on to the library's debug output behind a fixed prefix.
 */
#include "platform/kova/link/KovaLinkLog.h"

#include "platform/kova/util/DebugOutput.h"

void kova::link::Log(const CString& line) { kova::DebugOutput("host link: " + line); }
