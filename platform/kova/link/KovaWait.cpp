#include "platform/kova/link/KovaWait.h"

#include <cmath>

#include "platform/ui/System.h"

bool Delay(double seconds, int pump) {
    DWORD ms = 0;
    if (seconds > 0) {
        const double limit = 86400.0;
        // The small allowance keeps 0.05 s (not exactly representable) at 50 ms.
        ms = static_cast<DWORD>(std::ceil((seconds > limit ? limit : seconds) * 1000.0 - 1e-6));
    }
    return fw::Wait(ms, pump != 0);
}

bool ProcessWaitingMessages() { return fw::ProcessPendingMessages(); }
