/*
 * Lays out a small form with two edits beside OK and Cancel, kept as a single const object that is
 * created when first requested.
 */
#include "res/GenMeasDialog.h"

namespace res {

const fw::DialogTemplate& GenMeasDialogTemplate() {
    using fw::ControlKind;
    // The edits end at 6 + 90 = 96, which leaves a gap of 10 before the buttons at 106.
    static const fw::DialogTemplate dialog{
        kGenMeasDialog,
        "GenMeas Base Dlg",
        160,
        60,
        fw::kDialogSystemMenu,
        {
            {ControlKind::Edit, kGenMeasEdit1, "", 6, 6, 90, 12, fw::kTabStop},
            {ControlKind::Edit, kGenMeasEdit2, "", 6, 22, 90, 12, fw::kTabStop},
            {ControlKind::DefPushButton, IDOK, "OK", 106, 6, 48, 14},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 106, 24, 48, 14},
        }};
    return dialog;
}

}  // namespace res
