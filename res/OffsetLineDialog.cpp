/*
 * Describes the offset line dialog as one fixed list of controls, built on the first call and then
 * shared by reference.
 */
#include "res/OffsetLineDialog.h"

namespace res {

const fw::DialogTemplate& OffsetLineDialogTemplate() {
    using fw::ControlKind;
    // The plane block stands at the same coordinates as the one AddPlaneBlock makes for y = 36,
    // but is written out here, so a change to the common look must be made in both places. The tip
    // line is wider, 150 instead of 96, since no patch shift stands beside it. The recording field
    // starts empty. Accept is a plain push button, so the hidden button is the only default and
    // Enter doesn't accept the plane.
    static const fw::DialogTemplate dialog{
        kOffsetLineDialog,
        "Offset Line Measurement",
        204,
        176,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::PushButton, IDOK, "Accept Plane", 144, 4, 56, 14},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 144, 20, 56, 14},
            {ControlKind::Edit, kOffsetLineGroupEdit, "", 4, 4, 64, 12},
            {ControlKind::Edit, kOffsetLineTargetEdit, "", 72, 4, 64, 12},
            {ControlKind::GroupBox, kOffsetLineGroupBox, "Plane", 4, 36, 196, 52},
            {ControlKind::Static, kOffsetLineEquation, "ABCD", 10, 48, 186, 8},
            {ControlKind::Static, kOffsetLineSamples, "Samples", 10, 60, 60, 8},
            {ControlKind::Static, kOffsetLineMaxError, "Max Err", 74, 60, 120, 8},
            {ControlKind::Static, kOffsetLineRmsError, "RMS Err", 74, 72, 120, 8},
            {ControlKind::PushButton, kOffsetLineSelect, "Select", 10, 70, 40, 12},
            {ControlKind::Static, kOffsetLineTip, "Tip", 4, 92, 150, 8},
            {ControlKind::Static, kOffsetLineRecording, "", 170, 90, 30, 12, fw::kCenter | fw::kBorder},
            {ControlKind::Static, fw::kStaticId,
             "Hit 'Measure' button to begin sampling.          Slowly drag the probe over the edge.  Maintain "
             "contact with the plane surface.",
             4, 106, 196, 24},
            {ControlKind::Static, kOffsetLineP1, "P1", 4, 132, 196, 8},
            {ControlKind::Static, kOffsetLineP2, "P2", 4, 142, 196, 8},
            {ControlKind::Static, kOffsetLineDelta, "Delta", 4, 152, 196, 8},
            {ControlKind::Static, kOffsetLinePrompt, "", 4, 164, 196, 8},
            {ControlKind::DefPushButton, kOffsetLineNamesDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        }};
    return dialog;
}

}  // namespace res
