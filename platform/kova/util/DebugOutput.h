#pragma once
// The library's debug output: one line per call, for diagnostics such as a
// frame read from a device. Nothing depends on it being seen. By default the
// lines go to standard error; a program or a test may route them elsewhere.

#include "platform/base/CString.h"

namespace kova {

using DebugSink = void (*)(const CString& line);

// Routes every later line to sink; nullptr restores standard error.
// Returns the sink that was in force before.
DebugSink SetDebugSink(DebugSink sink);

void DebugOutput(const CString& line);

}  // namespace kova
