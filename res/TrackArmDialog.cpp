/*
 * Describes the TrackArm window as static data: the template is built on the first call, and later
 * calls return a reference to that same object, so callers need not copy or free it.
 */
#include "res/TrackArmDialog.h"

namespace res {

const fw::DialogTemplate& TrackArmDialogTemplate() {
    using fw::ControlKind;
    // Only the first radio button carries kGroup, so the second joins its group. Keep their order,
    // which matches the radio values 0 and 1. The frame spans y 43 to 81 and encloses both, the
    // lower ending at 77.
    static const fw::DialogTemplate dialog{
        kTrackArmDialog,
        "TrackArm Control",
        170,
        126,
        fw::kDialogSystemMenu,
        {
            {ControlKind::PushButton, kTrackArmSelectTracker, "Select Tracker", 7, 7, 156, 14, fw::kTabStop},
            {ControlKind::PushButton, kTrackArmConnect, "Connect TrackArm", 7, 25, 156, 14, fw::kTabStop},
            {ControlKind::GroupBox, fw::kStaticId, "Arm in Korvane", 7, 43, 156, 38},
            {ControlKind::RadioButton, kTrackArmMoveExisting, "Move Existing Arm", 14, 55, 140, 10,
             fw::kGroup | fw::kTabStop},
            {ControlKind::RadioButton, kTrackArmMakeNew, "Make New Arm", 14, 67, 140, 10},
            {ControlKind::PushButton, kTrackArmLocate, "Locate Arm", 7, 87, 156, 14, fw::kTabStop},
            {ControlKind::PushButton, kTrackArmMachineControl, "Active Machine Control", 7, 105, 156, 14,
             fw::kTabStop},
        }};
    return dialog;
}

}  // namespace res
