#pragma once
// The window messages of the RDS messenger's hidden window that other
// threads post to reach the user-interface thread: the ScanWorks listener's
// status texts, its request to close the scanner log, and the return to the
// normal poll timers after a ScanWorks run.

#include "platform/base/Types.h"

constexpr UINT WM_RDS_CLOSE_SCANNER_DIALOG = WM_APP + 4;
constexpr UINT WM_RDS_STATUS_TEXT = WM_APP + 5;
constexpr UINT WM_RDS_RESTORE_POLL_TIMER = WM_APP + 6;
