#pragma once
// Template 131: the mode-dialog base's own template "GenMeas Base Dlg"
// (OK, Cancel and two edits), which no mode uses; and the control ids that
// every mode dialog shares.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum GenMeasDialogId : int {
    kGenMeasDialog = 131,
    kGenMeasEdit1 = 1000,
    kGenMeasEdit2 = 1001,
};

// The software arm buttons of the mode dialogs (hidden in their templates,
// shown while the arm is simulated or the settings ask for them).
enum ModeSoftwareButtonId : int {
    kModeB1Short = 1020,
    kModeB1Long = 1032,
    kModeB2Short = 1029,
    kModeB2Long = 1030,
};

const fw::DialogTemplate& GenMeasDialogTemplate();

}  // namespace res
