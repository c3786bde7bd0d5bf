/*
 * Describes the window of the simulated scanner as one constant template, built on the first call
 * and shared by later ones: three edits for the line settings, plus Start, Stop and Done.
 */
#include "res/ScannerSimDialog.h"

namespace res {

using fw::ControlKind;

// Done is a plain push button and the default is a hidden one, so Enter in an edit does not press
// Done. Labels sit 2 lower than their edits to line up: an edit at y 20, 12 high, and a label at
// 22, 8 high, share the middle at 26.
const fw::DialogTemplate& ScannerSimDialogTemplate() {
    static const fw::DialogTemplate dialog{
        kScannerSimDialog,
        "Scanner Sim",
        160,
        76,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::PushButton, IDOK, "Done", 116, 4, 40, 14},
            {ControlKind::PushButton, kScannerSimStart, "Start", 116, 22, 40, 14},
            {ControlKind::PushButton, kScannerSimStop, "Stop", 116, 40, 40, 14},
            {ControlKind::Static, fw::kStaticId, "Points per Line Max", 4, 6, 70, 8},
            {ControlKind::Edit, kScannerSimPointsPerLine, "", 76, 4, 34, 12, fw::kTabStop},
            {ControlKind::Static, fw::kStaticId, "Vary by", 4, 22, 30, 8},
            {ControlKind::Edit, kScannerSimVaryBy, "", 36, 20, 34, 12, fw::kTabStop},
            {ControlKind::Static, fw::kStaticId, "Pts/Line Max", 72, 22, 42, 8},
            {ControlKind::Static, fw::kStaticId, "~", 4, 38, 8, 8},
            {ControlKind::Edit, kScannerSimLinesPerSecond, "", 14, 36, 34, 12, fw::kTabStop},
            {ControlKind::Static, fw::kStaticId, "Lines/Second", 50, 38, 50, 8},
            {ControlKind::PushButton, kScannerSimGroupPlus, "G+", 4, 58, 14, 14, fw::kHidden},
            {ControlKind::PushButton, kScannerSimTargetPlus, "T+", 20, 58, 14, 14, fw::kHidden},
            {ControlKind::DefPushButton, kScannerSimDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        }};
    return dialog;
}

}  // namespace res
