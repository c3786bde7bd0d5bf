#pragma once
// Templates of the geometry triggers: 1042 "Geometry Trigger Measurement"
// (the mode dialog) and 1300 "Geometry Triggers" (the definition dialog of
// the trigger engine).

#include "platform/ui/DialogTemplate.h"

namespace res {

enum TriggerDialogId : int {
    kGeomTriggerDialog = 1042,
    kTriggerDefinitionDialog = 1300,
};

enum GeomTriggerControlId : int {
    kTriggerGroupName = 1010,  // hidden name copies
    kTriggerPointName = 1011,
    kTriggerRecording = 1128,  // "ON" / "OFF" indicator
    kTriggerTip = 1129,
    kTriggerCount = 1130,
    kTriggerGroupPlus = 1131,
    kTriggerTargetPlus = 1132,
    kTriggerB1Short = 1133,
    kTriggerB1Long = 1134,
    kTriggerB2Short = 1135,
    kTriggerB2Long = 1136,
    kTriggerDefault = 1042,    // hidden default button (Enter)
};

enum TriggerDefinitionControlId : int {
    kDefinitionList = 1301,
    kDefinitionSummary = 1302,
    kDefinitionPickPlanes = 1303,
    kDefinitionPickCylinders = 1304,
    kDefinitionPickSpheres = 1305,
    kDefinitionPlaneFromSpheres = 1306,
    kDefinitionSpheres = 1307,
    kDefinitionDelete = 1308,
    kDefinitionClearAll = 1309,
};

const fw::DialogTemplate& GeomTriggerDialogTemplate();
const fw::DialogTemplate& TriggerDefinitionDialogTemplate();

}  // namespace res
