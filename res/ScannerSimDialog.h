#pragma once
// Template 310 "Scanner Sim" of the simulated scanner.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum ScannerSimDialogId : int { kScannerSimDialog = 310 };

enum ScannerSimControlId : int {
    kScannerSimGroupPlus = 1197,   // hidden, no handler
    kScannerSimTargetPlus = 1198,  // hidden, no handler
    kScannerSimStart = 1200,
    kScannerSimStop = 1201,
    kScannerSimPointsPerLine = 1203,
    kScannerSimVaryBy = 1204,
    kScannerSimLinesPerSecond = 1205,
    kScannerSimDefault = 1042,     // hidden default button, does nothing
};

const fw::DialogTemplate& ScannerSimDialogTemplate();

}  // namespace res
