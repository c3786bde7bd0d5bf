/*
 * Builds the circle, hole and plane measuring dialogs and the comparison results dialog. Hole and
 * plane are stacked from the same parts: PlaneFirstTop starts the control list, AddPlaneBlock adds
 * the plane's figures, and AddPlaneFirstBottom ends it with the prompt and buttons. The circle
 * dialog has its own list and shares just the software buttons. Each part is placed by a y that
 * its caller passes, so the callers must keep the parts from overlapping and the dialog height
 * large enough. Every template is built once, on the first call.
 */
#include "res/PlaneFitDialogs.h"

namespace res {

namespace {

using fw::ControlKind;

constexpr unsigned kModeDialogStyle = fw::kDialogSystemMenu | fw::kDialogMinimizeBox;

// The ids are parameters because each dialog has its own set for these buttons. They start hidden
// and have to be shown at run time. At 40 wide and 42 apart the row ends at x = 170, within the
// 204 of the dialogs that use it.
void AddSoftwareButtons(std::vector<fw::ControlTemplate>& controls, short y, int b1Short, int b1Long, int b2Short,
                        int b2Long) {
    controls.push_back({ControlKind::PushButton, b1Short, "B1 Short", 4, y, 40, 12, fw::kHidden});
    controls.push_back({ControlKind::PushButton, b1Long, "B1 Long", 46, y, 40, 12, fw::kHidden});
    controls.push_back({ControlKind::PushButton, b2Short, "B2 Short", 88, y, 40, 12, fw::kHidden});
    controls.push_back({ControlKind::PushButton, b2Long, "B2 Long", 130, y, 40, 12, fw::kHidden});
}

// The top of the hole and plane templates: Accept ("Accept Plane") and
// Cancel beside the group and target edits.
std::vector<fw::ControlTemplate> PlaneFirstTop() {
    // A new vector is returned on each call, so a dialog can append to it without touching the
    // other's list. Accept is a plain push button because AddPlaneFirstBottom adds the default
    // one.
    return {
        {ControlKind::PushButton, IDOK, "Accept Plane", 144, 4, 56, 14},
        {ControlKind::PushButton, IDCANCEL, "Cancel", 144, 20, 56, 14},
        {ControlKind::Edit, kPlaneGroupEdit, "", 4, 4, 64, 12},
        {ControlKind::Edit, kPlaneTargetEdit, "", 72, 4, 64, 12},
    };
}

// Their bottom: the prompt line at y, the hidden default button (Enter in
// a name edit) and the software buttons on the line below.
void AddPlaneFirstBottom(std::vector<fw::ControlTemplate>& c, short y, int b1Short, int b1Long, int b2Short,
                         int b2Long) {
    c.push_back({ControlKind::Static, kPlanePrompt, "", 4, y, 196, 8});
    c.push_back({ControlKind::DefPushButton, kPlaneNamesDefault, "Default", 0, 0, 8, 8, fw::kHidden});
    // The 8-high prompt and a gap of 4 make the step of 12. The buttons end at y + 24, so a dialog
    // must be taller than that: the hole passes 150, which ends at 174 of 178.
    AddSoftwareButtons(c, static_cast<short>(y + 12), b1Short, b1Long, b2Short, b2Long);
}

// The plane group box with its equation, samples and error statics, and the
// tip, patch-shift and prompt lines below it.
void AddPlaneBlock(std::vector<fw::ControlTemplate>& c, short y, int samples, int maxError, int rmsError,
                   int patchShift, int select, unsigned selectStyle) {
    // The group box, equation and tip have the same ids in both dialogs, so code that fills them
    // can be common. Samples, errors, patch shift and Select differ by dialog and come in as
    // parameters. For y = 36 the box spans 36 to 88 and the tip line ends at 100, so whatever
    // follows must start below that.
    c.push_back({ControlKind::GroupBox, kPlaneGroupBox, "Plane", 4, y, 196, 52});
    c.push_back({ControlKind::Static, kPlaneEquation, "ABCD", 10, static_cast<short>(y + 12), 186, 8});
    c.push_back({ControlKind::Static, samples, "Samples", 10, static_cast<short>(y + 24), 60, 8});
    c.push_back({ControlKind::Static, maxError, "Max Err", 74, static_cast<short>(y + 24), 120, 8});
    c.push_back({ControlKind::Static, rmsError, "RMS Err", 74, static_cast<short>(y + 36), 120, 8});
    c.push_back({ControlKind::PushButton, select, "Select", 10, static_cast<short>(y + 34), 40, 12, selectStyle});
    c.push_back({ControlKind::Static, kPlaneTip, "Tip", 4, static_cast<short>(y + 56), 96, 8});
    c.push_back({ControlKind::Static, patchShift, "No Patch Shift", 104, static_cast<short>(y + 56), 96, 8});
}

}  // namespace

const fw::DialogTemplate& CircleDialogTemplate() {
    // The list needs statements to complete it, so a lambda called on the spot builds the whole
    // template. That lets the static be const and still run the steps just once.
    static const fw::DialogTemplate dialog = [] {
        // kGroup on the first radio button starts the group of three, so it has to stay first and
        // the others directly after it. None is marked as chosen here; the choice has to be set at
        // run time.
        std::vector<fw::ControlTemplate> c = {
            {ControlKind::PushButton, IDOK, "Accept Circle", 144, 4, 56, 14},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 144, 20, 56, 14},
            {ControlKind::Edit, kCircleGroupEdit, "", 4, 4, 64, 12},
            {ControlKind::Edit, kCircleTargetEdit, "", 72, 4, 64, 12},
            {ControlKind::RadioButton, kCircleInside, "Inside R.", 4, 22, 44, 10, fw::kGroup | fw::kTabStop},
            {ControlKind::RadioButton, kCircleOutside, "Outside R.", 50, 22, 46, 10},
            {ControlKind::RadioButton, kCircleFace, "Face R.", 98, 22, 40, 10},
            {ControlKind::Static, kCircleSamples, "Samples", 4, 38, 64, 8},
            {ControlKind::Static, kCircleTip, "Tip", 72, 38, 128, 8},
            {ControlKind::Static, kCircleCentre, "Center", 4, 50, 196, 8},
            {ControlKind::Static, kCircleNormal, "Normal", 4, 60, 196, 8},
            {ControlKind::Static, kCircleRadius, "Radius", 4, 70, 196, 8},
            {ControlKind::Static, kCircleMaxError, "Max Err", 4, 80, 96, 8},
            {ControlKind::Static, kCircleRmsError, "RMS Err", 104, 80, 96, 8},
            {ControlKind::Static, kCirclePrompt, "", 4, 92, 196, 8},
            {ControlKind::DefPushButton, kCircleNamesDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        };
        AddSoftwareButtons(c, 104, kCircleB1Short, kCircleB1Long, kCircleB2Short, kCircleB2Long);
        return fw::DialogTemplate{kCircleDialog, "Circle", 204, 120, kModeDialogStyle, std::move(c)};
    }();
    return dialog;
}

const fw::DialogTemplate& HoleDialogTemplate() {
    static const fw::DialogTemplate dialog = [] {
        std::vector<fw::ControlTemplate> c = PlaneFirstTop();
        // The last argument leaves Select visible and enabled, unlike in the plane dialog.
        AddPlaneBlock(c, 36, kHolePlaneSamples, kHolePlaneMaxError, kHolePlaneRmsError, kHolePatchShift, kHoleSelect,
                      fw::kNoStyle);
        // The box fills the space from 104 to 146, between the tip line, which ends at 100, and
        // the prompt at 150. Adding a row here means raising the prompt's y and the dialog height
        // by the same amount.
        c.push_back({ControlKind::GroupBox, kHoleCircleBox, "Hole", 4, 104, 196, 42});
        c.push_back({ControlKind::Static, kHoleCircleSamples, "Samples", 10, 116, 60, 8});
        c.push_back({ControlKind::Static, kHoleCircleRadius, "Radius", 74, 116, 120, 8});
        c.push_back({ControlKind::Static, kHoleCircleMaxError, "Max Err", 10, 128, 90, 8});
        c.push_back({ControlKind::Static, kHoleCircleRmsError, "RMS Err", 104, 128, 90, 8});
        AddPlaneFirstBottom(c, 150, kHoleB1Short, kHoleB1Long, kHoleB2Short, kHoleB2Long);
        return fw::DialogTemplate{kHoleDialog, "Hole Measurement", 204, 178, kModeDialogStyle, std::move(c)};
    }();
    return dialog;
}

// The same parts as the hole dialog without the circle's box, so the prompt moves up from 150 to
// 104 and the height shrinks by the same 46, from 178 to 132.
const fw::DialogTemplate& PlaneDialogTemplate() {
    static const fw::DialogTemplate dialog = [] {
        std::vector<fw::ControlTemplate> c = PlaneFirstTop();
        // Korvane's pick is not offered here: the button stays hidden.
        AddPlaneBlock(c, 36, kPlaneSamples, kPlaneMaxError, kPlaneRmsError, kPlanePatchShift, kPlaneSelect,
                      fw::kHidden | fw::kDisabled);
        // AddPlaneBlock adds Select in any case, so its id exists in this dialog too, though the
        // button is hidden and disabled.
        AddPlaneFirstBottom(c, 104, kPlaneB1Short, kPlaneB1Long, kPlaneB2Short, kPlaneB2Long);
        return fw::DialogTemplate{kPlaneDialog, "Plane Measurement", 204, 132, kModeDialogStyle, std::move(c)};
    }();
    return dialog;
}

const fw::DialogTemplate& CompareResultsDialogTemplate() {
    // The list is complete as written, so no lambda is needed. The report starts empty and has 228
    // by 100 units for its text. OK is the default button, so Enter closes the report.
    static const fw::DialogTemplate dialog{kCompareResultsDialog,
                                           "Comparison Results",
                                           240,
                                           132,
                                           kModeDialogStyle,
                                           {
                                               {ControlKind::Static, kCompareReport, "", 6, 6, 228, 100},
                                               {ControlKind::DefPushButton, IDOK, "OK", 94, 112, 52, 14},
                                           }};
    return dialog;
}

}  // namespace res
