/*
 * Describes the single-point hole dialog as one constant table that is built on the first call and
 * shared by later calls. The rows place the plane block above the hole block, with the name edits
 * and main buttons at the top and the software arm buttons in the last row. Ids starting with
 * kPlane come from the header shared with the other plane-first dialogs, the rest from this
 * dialog's own header, so a new id must not clash with either set.
 */
#include "res/SinglePtHoleDialog.h"

namespace res {

const fw::DialogTemplate& SinglePtHoleDialogTemplate() {
    using fw::ControlKind;
    // A function-local static is initialized exactly once, even when two threads make the first
    // call together. Vertical positions are absolute: the plane box covers 36 to 88, the tip line
    // starts at 92, the hole box covers 104 to 148 and the hidden buttons 156 to 168, inside the
    // height of 178. Making a block taller means moving each row below it and the height.
    static const fw::DialogTemplate dialog{
        kSinglePtHoleDialog,
        "Single Point Hole",
        204,
        178,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::PushButton, IDOK, "Accept Plane", 144, 4, 56, 14},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 144, 20, 56, 14},
            {ControlKind::Edit, kPlaneGroupEdit, "", 4, 4, 64, 12},
            {ControlKind::Edit, kPlaneTargetEdit, "", 72, 4, 64, 12},
            {ControlKind::GroupBox, kPlaneGroupBox, "Plane", 4, 36, 196, 52},
            {ControlKind::Static, kPlaneEquation, "ABCD", 10, 48, 186, 8},
            {ControlKind::Static, kSinglePtHolePlaneSamples, "Samples", 10, 60, 60, 8},
            {ControlKind::Static, kSinglePtHolePlaneMaxError, "Max Err", 74, 60, 120, 8},
            {ControlKind::Static, kSinglePtHolePlaneRmsError, "RMS Err", 74, 72, 120, 8},
            {ControlKind::PushButton, kSinglePtHoleSelect, "Select", 10, 70, 40, 12},
            {ControlKind::Static, kPlanePrompt, "", 4, 24, 136, 8},
            {ControlKind::Static, kPlaneTip, "Tip", 4, 92, 96, 8},
            {ControlKind::Static, kSinglePtHolePatchShift, "Patch Shift", 104, 92, 96, 8, fw::kHidden},
            {ControlKind::GroupBox, kSinglePtHoleBox, "Hole", 4, 104, 196, 44},
            {ControlKind::Static, kSinglePtHoleName, "Samples", 10, 116, 90, 8},
            {ControlKind::Static, kSinglePtHoleRadius, "Radius", 104, 116, 90, 8},
            {ControlKind::CheckBox, kSinglePtHoleLockRadius, "Lock Radius", 10, 130, 56, 10, fw::kTabStop},
            {ControlKind::Edit, kSinglePtHoleLockedRadius, "", 70, 129, 50, 12, fw::kDisabled},
            {ControlKind::Static, kSinglePtHoleUnits, "units", 124, 131, 40, 8},
            {ControlKind::DefPushButton, kPlaneNamesDefault, "Def", 0, 0, 8, 8, fw::kHidden},
            {ControlKind::PushButton, kSinglePtHoleB1Short, "B1 Short", 4, 156, 40, 12, fw::kHidden},
            {ControlKind::PushButton, kSinglePtHoleB1Long, "B1 Long", 46, 156, 40, 12, fw::kHidden},
            {ControlKind::PushButton, kSinglePtHoleB2Short, "B2 Short", 88, 156, 40, 12, fw::kHidden},
            {ControlKind::PushButton, kSinglePtHoleB2Long, "B2 Long", 130, 156, 40, 12, fw::kHidden},
        }};
    return dialog;
}

}  // namespace res
