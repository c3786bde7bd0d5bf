#pragma once
// Template 1030 "Slot Measurement" of the slot mode: the plane, circle A
// and circle B blocks, the status line that shows the slot, the names, the
// plane pick, the hidden default button of the name edits and the hidden
// software arm buttons.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum SlotDialogId : int { kSlotDialog = 1030 };

enum SlotControlId : int {
    kSlotGroupEdit = 1010,
    kSlotTargetEdit = 1011,
    kSlotTip = 1017,
    kSlotB1Short = 1021,
    kSlotPatchShift = 1022,
    kSlotB1Long = 1025,
    kSlotPlaneEquation = 1027,
    kSlotStatus = 1028,
    kSlotPlaneSamples = 1029,
    kSlotPlaneMaxError = 1030,
    kSlotPlaneRmsError = 1031,
    kSlotCircleABox = 1032,
    kSlotCircleASamples = 1033,
    kSlotCircleACentre = 1034,
    kSlotCircleARadius = 1035,
    kSlotCircleAMaxError = 1036,
    kSlotCircleARmsError = 1037,
    kSlotCircleBCentre = 1038,
    kSlotCircleBMaxError = 1039,
    kSlotCircleBRmsError = 1040,
    kSlotCircleBSamples = 1041,
    kSlotCircleBBox = 1042,
    kSlotCircleBRadius = 1043,
    kSlotNamesDefault = 1044,
    kSlotB2Short = 1045,
    kSlotB2Long = 1046,
    kSlotPlaneBox = 1086,
    kSlotSelect = 1126,
};

const fw::DialogTemplate& SlotDialogTemplate();

}  // namespace res
