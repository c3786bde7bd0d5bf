#pragma once
// Templates of the circle, hole and pin, and plane modes and of the
// comparison report: 134 "Circle", 1029 "Hole Measurement", 1027 "Plane
// Measurement" and 164 "Comparison Results". Each mode dialog has its own
// software arm buttons (hidden), Accept (IDOK) and Cancel.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum PlaneFitDialogId : int {
    kCircleDialog = 134,
    kHoleDialog = 1029,
    kPlaneDialog = 1027,
    kCompareResultsDialog = 164,
};

// Shared by the plane-first dialogs.
enum PlaneStageControlId : int {
    kPlaneGroupEdit = 1010,
    kPlaneTargetEdit = 1011,
    kPlaneTip = 1017,
    kPlaneEquation = 1027,   // "ABCD"
    kPlaneNamesDefault = 1042,
    kPlanePrompt = 1081,
    kPlaneGroupBox = 1086,   // "Plane"
};

enum CircleControlId : int {
    kCircleNamesDefault = 1008,
    kCircleGroupEdit = 1010,
    kCircleTargetEdit = 1011,
    kCircleCentre = 1012,
    kCircleRadius = 1013,
    kCircleSamples = 1014,
    kCircleMaxError = 1015,
    kCircleRmsError = 1016,
    kCircleTip = 1017,
    kCircleNormal = 1018,
    kCircleB1Short = 1020,
    kCircleB1Long = 1025,
    kCircleInside = 1026,    // radio group: inside, outside, face
    kCircleOutside = 1027,
    kCircleFace = 1028,
    kCircleB2Short = 1029,
    kCircleB2Long = 1030,
    kCirclePrompt = 1081,
};

enum HoleControlId : int {
    kHoleCircleRadius = 1013,
    kHoleCircleMaxError = 1018,
    kHoleCircleRmsError = 1019,
    kHoleCircleSamples = 1020,
    kHoleB1Short = 1021,
    kHolePatchShift = 1022,
    kHoleB1Long = 1025,
    kHolePlaneSamples = 1029,
    kHolePlaneMaxError = 1030,
    kHolePlaneRmsError = 1031,
    kHoleCircleBox = 1032,   // "Hole" / "Pin"
    kHoleB2Short = 1033,
    kHoleB2Long = 1034,
    kHoleSelect = 1123,
};

enum PlaneControlId : int {
    kPlaneSamples = 1014,
    kPlaneMaxError = 1015,
    kPlaneRmsError = 1016,
    kPlanePatchShift = 1018,
    kPlaneB1Short = 1020,
    kPlaneB1Long = 1025,
    kPlaneB2Short = 1029,
    kPlaneB2Long = 1030,
    kPlaneSelect = 1125,     // hidden and disabled
};

enum CompareResultsControlId : int {
    kCompareReport = 1063,
};

const fw::DialogTemplate& CircleDialogTemplate();
const fw::DialogTemplate& HoleDialogTemplate();
const fw::DialogTemplate& PlaneDialogTemplate();
const fw::DialogTemplate& CompareResultsDialogTemplate();

}  // namespace res
