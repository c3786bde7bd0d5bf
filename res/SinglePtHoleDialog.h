#pragma once
// Template 308 "Single Point Hole" of the single-point hole mode: the plane
// block (shared ids with the other plane-first dialogs), the hole block with
// the last hole's name and radius and the radius lock, the name edits, the
// hidden default button and the hidden software arm buttons.

#include "platform/ui/DialogTemplate.h"
#include "res/PlaneFitDialogs.h"

namespace res {

enum SinglePtHoleDialogId : int {
    kSinglePtHoleDialog = 308,
};

enum SinglePtHoleControlId : int {
    kSinglePtHoleRadius = 1013,        // radius of the last hole
    kSinglePtHoleName = 1020,          // name of the last hole
    kSinglePtHoleB1Short = 1021,
    kSinglePtHolePatchShift = 1022,    // hidden, not used
    kSinglePtHoleB1Long = 1025,
    kSinglePtHolePlaneSamples = 1029,
    kSinglePtHolePlaneMaxError = 1030,
    kSinglePtHolePlaneRmsError = 1031,
    kSinglePtHoleBox = 1032,           // "Hole"
    kSinglePtHoleB2Short = 1033,
    kSinglePtHoleB2Long = 1034,
    kSinglePtHoleSelect = 1188,        // Korvane's plane pick
    kSinglePtHoleLockRadius = 1189,    // check box
    kSinglePtHoleLockedRadius = 1190,  // edit, current length unit
    kSinglePtHoleUnits = 1191,         // the unit's name
};

const fw::DialogTemplate& SinglePtHoleDialogTemplate();

}  // namespace res
