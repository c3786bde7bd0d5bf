#pragma once
// Browsing a Korvane host for its instruments, for the log-on dialog. The
// tree control that shows the result builds on BrowseHost.

#include <cstdint>
#include <vector>

#include "platform/base/CString.h"

struct KovaBrowseInstrument {
    int Id = 0;
    CString Name;
    uint16_t TypeCode = 0;
};

struct KovaBrowseResult {
    CString HostComputer;  // as the host names itself
    std::vector<KovaBrowseInstrument> Instruments;
};

class KovaBrowseTree {
public:
    // Asks the host (loopback when empty) on a short connection of its own;
    // the whole exchange is bounded by timeoutMs. False with `error` when the
    // host cannot be reached or its answer does not decode.
    static bool BrowseHost(const CString& host, uint16_t port, KovaBrowseResult& result, CString& error,
                           int timeoutMs = 3000);
};
