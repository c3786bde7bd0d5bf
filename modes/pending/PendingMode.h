#pragma once
// Launchers of modes whose dialogs are not in the program yet. Each file in
// this folder holds one such launcher; the file goes when its mode's dialog
// arrives with the real launcher.

#include "platform/kova/util/DebugOutput.h"
#include "platform/base/CString.h"

// Reports the measurement as failed (the caller tells Korvane 3), so a
// request for a mode that cannot run is answered instead of left waiting.
inline int ReportModeNotBuilt(const char* mode) {
    kova::DebugOutput(CString::Formatted("mode %s: its dialog is not part of this build", mode));
    return 0;
}
