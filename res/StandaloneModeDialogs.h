#pragma once
// Templates of the modes that need no reference plane: 1032 "Line
// Measurement", 133 "Sphere" and 278 "Cone"; and of two dialogs that nothing
// in the program opens: 1037 "Cylinder Measurement" (its window only) and
// 154 "Pipe Probe Measurement". Each template has software arm buttons of its
// own ids (hidden; the modes show them on a simulated arm).

#include "platform/ui/DialogTemplate.h"

namespace res {

enum StandaloneModeDialogId : int {
    kLineDialog = 1032,
    kSphereDialog = 133,
    kConeDialog = 278,
    kCylinderDialog = 1037,
    kPipeProbeDialog = 154,
};

// Shared by the line, sphere, cone and pipe-probe templates.
enum StandaloneModeControlId : int {
    kFitGroupName = 1010,
    kFitPointName = 1011,
    kFitTip = 1017,
    kFitPrompt = 1081,
    kFitDefault = 1042,  // hidden default button: Enter in a name edit
};

enum LineControlId : int {
    kLineSamples = 1014,
    kLineMaxError = 1015,
    kLineRmsError = 1016,
    kLineP1 = 1056,
    kLineP2 = 1057,
    kLineDelta = 1058,
    kLineLength = 1059,
    kLineB1Short = 1021,
    kLineB1Long = 1025,
    kLineB2Short = 1033,
    kLineB2Long = 1034,
};

enum SphereControlId : int {
    kSphereCentre = 1012,
    kSphereRadius = 1013,
    kSphereSamples = 1014,
    kSphereCoverage = 1015,
    kSphereRmsError = 1016,
};

enum ConeControlId : int {
    kConeSamples = 1155,
    kConeTip = 1156,
    kConeVertex = 1157,
    kConeAngle = 1158,
    kConeMaxError = 1159,
    kConeRmsError = 1160,
    kConeAxis = 1161,
};

// The sphere, cone and pipe-probe templates' software arm buttons.
enum FitSoftwareButtonId : int {
    kFitB1Short = 1020,
    kFitB1Long = 1025,
    kFitB2Short = 1029,
    kFitB2Long = 1030,
};

enum CylinderControlId : int {
    kCylinderTip = 1017,
    kCylinderGroupName = 1010,
    kCylinderPointName = 1011,
    kCylinderCircleA = 1032,
    kCylinderSamplesA = 1033,
    kCylinderCentreA = 1034,
    kCylinderRadiusA = 1035,
    kCylinderMaxErrorA = 1036,
    kCylinderRmsErrorA = 1037,
    kCylinderCircleB = 1042,
    kCylinderSamplesB = 1041,
    kCylinderCentreB = 1038,
    kCylinderRadiusB = 1043,
    kCylinderMaxErrorB = 1039,
    kCylinderRmsErrorB = 1040,
    kCylinderStatus = 1028,
    kCylinderDefault = 1044,
    kCylinderB1Short = 1021,
    kCylinderB1Long = 1025,
    kCylinderB2Short = 1045,
    kCylinderB2Long = 1046,
    kCylinderStatic = 1080,
};

const fw::DialogTemplate& LineDialogTemplate();
const fw::DialogTemplate& SphereDialogTemplate();
const fw::DialogTemplate& ConeDialogTemplate();
const fw::DialogTemplate& CylinderDialogTemplate();
const fw::DialogTemplate& PipeProbeDialogTemplate();

}  // namespace res
