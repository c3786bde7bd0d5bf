/*
 * Defines the dialog entry points and fills them before main runs, through a file-local object
 * whose constructor calls Reset.
 */
#include "app/ToolDialogs.h"

#include "platform/kova/util/DebugOutput.h"
#include "platform/base/Types.h"

namespace {

int NotInstalled(const CString& dialog) {
    kova::DebugOutput(dialog + ": the dialog is not part of this build");
    return IDCANCEL;
}

}  // namespace

std::function<int(OptionsDialogValues&)> ToolDialogs::Options;
std::function<int()> ToolDialogs::CalibrationCheck;
std::function<int(const CString&, const CString&)> ToolDialogs::Help;
std::function<int()> ToolDialogs::TrackArm;

void ToolDialogs::Reset() {
    Options = [](OptionsDialogValues&) { return NotInstalled("options dialog"); };
    CalibrationCheck = [] { return NotInstalled("calibration check"); };
    Help = [](const CString&, const CString& page) { return NotInstalled("help viewer " + page); };
    TrackArm = [] { return NotInstalled("TrackArm dialog"); };
}

namespace {
// Has to stay below the four entry points: objects in one source file are constructed in order of
// definition, so Reset assigns to function objects that already exist.
struct Install {
    Install() { ToolDialogs::Reset(); }
} install;
}  // namespace
