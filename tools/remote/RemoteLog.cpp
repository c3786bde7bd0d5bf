/*
 * Prefixes a line and hands it to the debug output, adding no line break.
 */
#include "tools/remote/RemoteLog.h"

#include "platform/kova/util/DebugOutput.h"

void remote::Log(const CString& line) { kova::DebugOutput("remote panel: " + line); }
