#include "platform/kova/util/DebugOutput.h"

#include <atomic>
#include <cstdio>

namespace kova {
namespace {

void ToStandardError(const CString& line) {
    std::fprintf(stderr, "%s\n", line.GetString());
}

// Threads that produce diagnostics (the device links) may log while the
// user-interface thread swaps the sink.
std::atomic<DebugSink> g_sink{&ToStandardError};

}  // namespace

DebugSink SetDebugSink(DebugSink sink) {
    return g_sink.exchange(sink ? sink : &ToStandardError);
}

void DebugOutput(const CString& line) {
    g_sink.load()(line);
}

}  // namespace kova
