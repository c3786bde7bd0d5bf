/*
 * Holds the layouts of two measurement windows, one with little more than a Stop button and one
 * showing deviations from a named nominal. Each function owns its own const static, so asking for
 * one layout does not build the other.
 */
#include "res/HostDrivenModeDialogs.h"

namespace res {

using fw::ControlKind;

const fw::DialogTemplate& AutoProxDialogTemplate() {
    // Stop carries IDCANCEL, so pressing it reaches the dialog as a cancel; the default button is
    // a separate control, both hidden and disabled.
    static const fw::DialogTemplate dialog{
        kAutoProxDialog,
        "Auto-Proximity Measurement",
        150,
        40,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::PushButton, IDCANCEL, "Stop", 106, 4, 40, 14},
            {ControlKind::Static, kAutoProxDiameter, "Tip Dia:", 4, 8, 98, 8},
            {ControlKind::DefPushButton, kAutoProxDefault, "def", 0, 0, 8, 8, fw::kHidden | fw::kDisabled},
        }};
    return dialog;
}

const fw::DialogTemplate& GuideDialogTemplate() {
    // The group box spans 20 to 56 vertically and encloses the delta line (32 to 40) and the
    // magnitude line (44 to 52); move all three together.
    static const fw::DialogTemplate dialog{
        kGuideDialog,
        "Guided Measurement",
        170,
        84,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::Static, kGuideNominalName, "Static", 4, 4, 162, 12, fw::kCenter | fw::kBorder},
            {ControlKind::GroupBox, fw::kStaticId, "Delta XYZ", 4, 20, 162, 36},
            {ControlKind::Static, kGuideDelta, "Delta", 10, 32, 150, 8},
            {ControlKind::Static, kGuideMagnitude, "DeltaMag", 10, 44, 150, 8},
            {ControlKind::PushButton, IDOK, "Accept Pt", 4, 64, 50, 14},
            {ControlKind::PushButton, IDCANCEL, "Close", 116, 64, 50, 14},
            {ControlKind::DefPushButton, kGuideDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        }};
    return dialog;
}

}  // namespace res
