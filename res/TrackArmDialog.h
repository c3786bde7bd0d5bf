#pragma once
// Template 277: "TrackArm Control", where the user couples a FARO arm with
// a FARO laser tracker, locates the arm in the tracker's frame and starts
// active machine control.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum TrackArmDialogId : int {
    kTrackArmDialog = 277,
    kTrackArmConnect = 1149,
    kTrackArmLocate = 1150,
    kTrackArmMachineControl = 1151,
    kTrackArmSelectTracker = 1152,
    kTrackArmMoveExisting = 1153,  // radio value 0
    kTrackArmMakeNew = 1154,       // radio value 1
};

const fw::DialogTemplate& TrackArmDialogTemplate();

}  // namespace res
