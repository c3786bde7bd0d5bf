/*
 * Builds the about box layout once, on the first call, and hands every caller a reference to that
 * same const object, which lasts until the program ends.
 */
#include "res/AboutDialog.h"

namespace res {

const fw::DialogTemplate& AboutDialogTemplate() {
    static const fw::DialogTemplate dialog{
        kAboutDialog,
        "About Tarrow",
        170,
        62,
        fw::kDialogSystemMenu,
        {
            {fw::ControlKind::Static, kAboutText, "Tarrow Version 1.0", 40, 12, 119, 8},
            {fw::ControlKind::Static, fw::kStaticId, "Copyright (C) 2022", 40, 26, 119, 8},
            {fw::ControlKind::DefPushButton, IDOK, "OK", 113, 41, 50, 14, fw::kGroup | fw::kTabStop},
        }};
    return dialog;
}

}  // namespace res
