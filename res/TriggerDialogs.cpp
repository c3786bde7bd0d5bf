/*
 * Describes the two geometry trigger windows as static data: one shown while measuring, one for
 * defining triggers. Each function builds its template on the first call and afterwards returns a
 * reference to that same object, so nothing here depends on which is called first. Behaviour is
 * not defined here; controls are tied to their handlers only by the ids in the header.
 */
#include "res/TriggerDialogs.h"

namespace res {

using fw::ControlKind;

const fw::DialogTemplate& GeomTriggerDialogTemplate() {
    // The default button is a hidden 8 by 8 control rather than IDOK, so Enter does not press OK.
    // Its id equals the template's own number, 1042; one names a control and the other a dialog,
    // so changing either does not require changing the other. The two picture buttons spell out
    // kNoStyle because a further argument follows the style.
    static const fw::DialogTemplate dialog{
        kGeomTriggerDialog,
        "Geometry Trigger Measurement",
        150,
        88,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::PushButton, IDOK, "OK", 106, 4, 40, 14},
            {ControlKind::Edit, kTriggerGroupName, "", 4, 4, 48, 12, fw::kHidden},
            {ControlKind::Edit, kTriggerPointName, "", 54, 4, 40, 12, fw::kHidden},
            {ControlKind::Static, kTriggerCount, "Samples", 4, 20, 96, 8},
            {ControlKind::Static, kTriggerTip, "Tip", 4, 30, 96, 8},
            {ControlKind::Static, fw::kStaticId, "Hit 'Delete Last' button to pause streaming", 4, 42, 142, 8},
            {ControlKind::Static, kTriggerRecording, "", 4, 54, 30, 12, fw::kCenter | fw::kBorder},
            {ControlKind::PictureButton, kTriggerGroupPlus, "G+", 112, 54, 14, 14, fw::kNoStyle, 168},
            {ControlKind::PictureButton, kTriggerTargetPlus, "T+", 130, 54, 14, 14, fw::kNoStyle, 167},
            {ControlKind::PushButton, kTriggerB1Short, "B1 Short", 4, 72, 34, 12, fw::kHidden},
            {ControlKind::PushButton, kTriggerB1Long, "B1 Long", 40, 72, 34, 12, fw::kHidden},
            {ControlKind::PushButton, kTriggerB2Short, "B2 Short", 76, 72, 34, 12, fw::kHidden},
            {ControlKind::PushButton, kTriggerB2Long, "B2 Long", 112, 72, 34, 12, fw::kHidden},
            {ControlKind::DefPushButton, kTriggerDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        }};
    return dialog;
}

const fw::DialogTemplate& TriggerDefinitionDialogTemplate() {
    // Here IDOK is the default button, unlike in the measurement window. The list, the summary and
    // the sphere line start with empty text. Buttons in the right column step by 18 units, except
    // that Delete sits at 86 to leave room for the sphere line, which spans y 74 to 82.
    static const fw::DialogTemplate dialog{
        kTriggerDefinitionDialog,
        "Geometry Triggers",
        230,
        150,
        fw::kDialogSystemMenu,
        {
            {ControlKind::ListBox, kDefinitionList, "", 4, 4, 150, 96, fw::kTabStop | fw::kBorder | fw::kVScroll},
            {ControlKind::Static, kDefinitionSummary, "", 4, 104, 150, 8},
            {ControlKind::PushButton, kDefinitionPickPlanes, "Pick Planes in Kova", 160, 4, 66, 14, fw::kTabStop},
            {ControlKind::PushButton, kDefinitionPickCylinders, "Pick Cylinders in Kova", 160, 22, 66, 14,
             fw::kTabStop},
            {ControlKind::PushButton, kDefinitionPickSpheres, "Pick Spheres in Kova", 160, 40, 66, 14, fw::kTabStop},
            {ControlKind::PushButton, kDefinitionPlaneFromSpheres, "Plane from Spheres", 160, 58, 66, 14,
             fw::kTabStop},
            {ControlKind::Static, kDefinitionSpheres, "", 160, 74, 66, 8},
            {ControlKind::PushButton, kDefinitionDelete, "Delete", 160, 86, 66, 14, fw::kTabStop},
            {ControlKind::PushButton, kDefinitionClearAll, "Clear All", 160, 104, 66, 14, fw::kTabStop},
            {ControlKind::DefPushButton, IDOK, "Done", 114, 130, 54, 14, fw::kTabStop},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 172, 130, 54, 14, fw::kTabStop},
        }};
    return dialog;
}

}  // namespace res
