/*
 * Describes the patch dialog as one fixed list of controls, built on the first call and then
 * shared by reference.
 */
#include "res/PatchDialog.h"

namespace res {

const fw::DialogTemplate& PatchDialogTemplate() {
    using fw::ControlKind;
    // The positions repeat what AddPlaneBlock gives for y = 36 and AddSoftwareButtons for y = 132.
    // Those helpers are local to another source file, so a change there doesn't reach this list.
    // The software buttons start hidden but keep their room: they end at 144 of the 150 units of
    // height. The projected point's line and the prompt lie between the plane block and these
    // buttons.
    static const fw::DialogTemplate dialog{
        kPatchDialog,
        "Surf Point Measurement",
        204,
        150,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::PushButton, IDOK, "Accept Plane", 144, 4, 56, 14},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 144, 20, 56, 14},
            {ControlKind::Edit, kPatchGroupEdit, "", 4, 4, 64, 12},
            {ControlKind::Edit, kPatchTargetEdit, "", 72, 4, 64, 12},
            {ControlKind::GroupBox, kPatchGroupBox, "Plane", 4, 36, 196, 52},
            {ControlKind::Static, kPatchEquation, "ABCD", 10, 48, 186, 8},
            {ControlKind::Static, kPatchSamples, "Samples", 10, 60, 60, 8},
            {ControlKind::Static, kPatchMaxError, "Max Err", 74, 60, 120, 8},
            {ControlKind::Static, kPatchRmsError, "RMS Err", 74, 72, 120, 8},
            {ControlKind::PushButton, kPatchSelect, "Select", 10, 70, 40, 12},
            {ControlKind::Static, kPatchTip, "Tip", 4, 92, 96, 8},
            {ControlKind::Static, kPatchShift, "No Patch Shift", 104, 92, 96, 8},
            {ControlKind::Static, kPatchProjected, "X Y Z", 4, 104, 196, 8},
            {ControlKind::Static, kPatchPrompt, "", 4, 116, 196, 8},
            {ControlKind::DefPushButton, kPatchNamesDefault, "Default", 0, 0, 8, 8, fw::kHidden},
            {ControlKind::PushButton, kPatchB1Short, "B1 Short", 4, 132, 40, 12, fw::kHidden},
            {ControlKind::PushButton, kPatchB1Long, "B1 Long", 46, 132, 40, 12, fw::kHidden},
            {ControlKind::PushButton, kPatchB2Short, "B2 Short", 88, 132, 40, 12, fw::kHidden},
            {ControlKind::PushButton, kPatchB2Long, "B2 Long", 130, 132, 40, 12, fw::kHidden},
        }};
    return dialog;
}

}  // namespace res
