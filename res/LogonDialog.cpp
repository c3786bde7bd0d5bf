/*
 * Describes the log-on dialog as one fixed list of controls, built on the first call and returned
 * by reference from then on.
 */
#include "res/LogonDialog.h"

namespace res {

const fw::DialogTemplate& LogonDialogTemplate() {
    using fw::ControlKind;
    // The labels and the group box share kStaticId, so code can't address one of them by id; a
    // text that must change at run time needs its own. The help button is the one button without a
    // tab stop. OK is the default, so no hidden default button is needed, unlike in the measuring
    // dialogs.
    static const fw::DialogTemplate dialog{
        kLogonDialog,
        "Kova CMM Log On",
        195,
        203,
        fw::kDialogSystemMenu,
        {
            {ControlKind::GroupBox, fw::kStaticId, "Kova Instrument Connection", 7, 7, 181, 150},
            {ControlKind::Tree, kLogonTree, "", 14, 20, 167, 100, fw::kTabStop},
            {ControlKind::CheckBox, kLogonShowAll, "Show All Network Components", 14, 124, 167, 10, fw::kTabStop},
            {ControlKind::CheckBox, kLogonConnectArm, "Connect to Arm", 14, 139, 80, 10, fw::kTabStop},
            {ControlKind::CheckBox, kLogonConfigure, "Configure Instrument", 96, 139, 85, 10, fw::kTabStop},
            {ControlKind::Static, fw::kStaticId, "User:", 7, 166, 24, 8},
            {ControlKind::Edit, kLogonUser, "", 34, 164, 120, 12, fw::kTabStop},
            {ControlKind::PictureButton, kLogonHelp, "Connection/Startup Info", 170, 162, 16, 16, fw::kNoStyle, 235},
            {ControlKind::DefPushButton, IDOK, "OK", 84, 182, 50, 14, fw::kTabStop},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 138, 182, 50, 14, fw::kTabStop},
        }};
    return dialog;
}

}  // namespace res
