/*
 * Assigns callables to three ToolDialogs entry points; they look up MainDialog() when called, not
 * at installation, so the owner is the main dialog of that moment.
 */
#include "tools/SettingsDialogsInstall.h"

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "app/ToolDialogs.h"
#include "tools/DCALCHECK.h"
#include "tools/DOptions.h"
#include "tools/HTMLHelpDlg.h"

void InstallSettingsDialogs() {
    ToolDialogs::Options = [](OptionsDialogValues& values) { return RunOptionsDialogOn(values, MainDialog()); };
    ToolDialogs::CalibrationCheck = [] { return RunCalibrationCheck(MainDialog()); };
    ToolDialogs::Help = [](const CString& title, const CString& page) {
        return ShowHelpPage(title, page, MainDialog());
    };
}
