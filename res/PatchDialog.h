#pragma once
// Template of the patch (projected surface point) mode: 1028 "Surf Point
// Measurement". The plane block as in the other plane-first dialogs, the
// projected point's line "X Y Z", Korvane's plane pick (Select), the
// software arm buttons (hidden), Accept (IDOK, "Accept Plane", later "Done")
// and Cancel.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum PatchDialogId : int {
    kPatchDialog = 1028,
};

enum PatchControlId : int {
    kPatchGroupEdit = 1010,
    kPatchTargetEdit = 1011,
    kPatchSamples = 1014,
    kPatchMaxError = 1015,
    kPatchRmsError = 1016,
    kPatchTip = 1017,
    kPatchB1Short = 1021,
    kPatchShift = 1022,
    kPatchB1Long = 1025,
    kPatchEquation = 1027,
    kPatchProjected = 1028,  // "X Y Z": the last projected point
    kPatchB2Short = 1033,
    kPatchB2Long = 1034,
    kPatchNamesDefault = 1042,
    kPatchPrompt = 1081,
    kPatchGroupBox = 1086,   // "Plane"
    kPatchSelect = 1124,
};

const fw::DialogTemplate& PatchDialogTemplate();

}  // namespace res
