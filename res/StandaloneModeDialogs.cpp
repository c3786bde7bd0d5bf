/*
 * Builds the templates of five measurement dialogs, each on its first call, and returns the same
 * static object afterwards. Each builder starts with a literal list of its own controls, appends
 * the rows that several dialogs share through small helpers, and passes the list to one function
 * that adds the caption, size and common window flags. Ids need to be unique only inside one
 * dialog, and the same number often names different controls in two of them.
 */
#include "res/StandaloneModeDialogs.h"

namespace res {

namespace {

using fw::ControlKind;

// Four software arm buttons in one row at y, hidden.
void AddSoftwareButtons(std::vector<fw::ControlTemplate>& controls, int b1Short, int b1Long, int b2Short, int b2Long,
                        short y) {
    // The ids are parameters because no single set fits all the dialogs: the line dialog's 1033
    // and 1034 are circle A's samples and centre in the cylinder dialog. Each button is 36 wide at
    // a pitch of 38, so the row spans 4 to 154.
    controls.push_back({ControlKind::PushButton, b1Short, "B1 Short", 4, y, 36, 12, fw::kHidden});
    controls.push_back({ControlKind::PushButton, b1Long, "B1 Long", 42, y, 36, 12, fw::kHidden});
    controls.push_back({ControlKind::PushButton, b2Short, "B2 Short", 80, y, 36, 12, fw::kHidden});
    controls.push_back({ControlKind::PushButton, b2Long, "B2 Long", 118, y, 36, 12, fw::kHidden});
}

// The group and target edits with their labels at y.
void AddNameEdits(std::vector<fw::ControlTemplate>& controls, short y, unsigned style = fw::kTabStop) {
    // Labels are 8 high and edits 12, so an offset of 2 centres the label on its edit. The sum is
    // an int and must be cast back to short inside the braces.
    controls.push_back({ControlKind::Static, fw::kStaticId, "Group:", 4, static_cast<short>(y + 2), 24, 8});
    // The style given by the caller replaces the tab stop and is not added to it. The edits end at
    // x = 168, clear of the button column that starts at 176.
    controls.push_back({ControlKind::Edit, kFitGroupName, "", 30, y, 58, 12, style});
    controls.push_back({ControlKind::Static, fw::kStaticId, "Target:", 92, static_cast<short>(y + 2), 26, 8});
    controls.push_back({ControlKind::Edit, kFitPointName, "", 120, y, 48, 12, style});
}

// Takes the list by value so that a builder can move its vector in and no control is copied on the
// way to the template. A window flag changed here changes for all five dialogs.
fw::DialogTemplate Make(int id, const char* caption, short cx, short cy, std::vector<fw::ControlTemplate> controls) {
    return fw::DialogTemplate{id, caption, cx, cy, fw::kDialogSystemMenu | fw::kDialogMinimizeBox, std::move(controls)};
}

}  // namespace

const fw::DialogTemplate& LineDialogTemplate() {
    static const fw::DialogTemplate dialog = [] {
        std::vector<fw::ControlTemplate> c = {
            {ControlKind::PushButton, IDOK, "Accept Line", 176, 4, 56, 14, fw::kTabStop},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 176, 22, 56, 14, fw::kTabStop},
            {ControlKind::Static, kFitTip, "Tip", 4, 20, 168, 8},
            {ControlKind::Static, kLineSamples, "Samples", 4, 32, 56, 8},
            {ControlKind::Static, kLineMaxError, "Max Err", 62, 32, 54, 8},
            {ControlKind::Static, kLineRmsError, "RMS Err", 118, 32, 54, 8},
            {ControlKind::Static, kLineP1, "P1", 4, 44, 228, 8},
            {ControlKind::Static, kLineP2, "P2", 4, 54, 228, 8},
            {ControlKind::Static, kLineDelta, "Delta", 4, 64, 228, 8},
            {ControlKind::Static, kLineLength, "Length", 4, 74, 228, 8},
            {ControlKind::DefPushButton, kFitDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        };
        AddNameEdits(c, 4);
        // The length row ends at 82, the buttons take 88 to 100, and the height of 104 leaves a
        // margin of 4 below them. A row added above has to push down both this y and the height.
        AddSoftwareButtons(c, kLineB1Short, kLineB1Long, kLineB2Short, kLineB2Long, 88);
        return Make(kLineDialog, "Line Measurement", 236, 104, std::move(c));
    }();
    return dialog;
}

const fw::DialogTemplate& SphereDialogTemplate() {
    static const fw::DialogTemplate dialog = [] {
        std::vector<fw::ControlTemplate> c = {
            {ControlKind::PushButton, IDOK, "Accept Sphere", 176, 4, 60, 14, fw::kTabStop},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 176, 22, 60, 14, fw::kTabStop},
            {ControlKind::Static, kFitTip, "Tip", 4, 20, 168, 8},
            {ControlKind::Static, kSphereSamples, "Samples", 4, 32, 168, 8},
            {ControlKind::Static, kSphereCentre, "Center", 4, 44, 232, 8},
            {ControlKind::Static, kSphereRadius, "Radius", 4, 54, 232, 8},
            {ControlKind::Static, kSphereCoverage, "Pct Coverage", 4, 64, 232, 8},
            {ControlKind::Static, kSphereRmsError, "RMS Error", 4, 74, 232, 8},
            {ControlKind::Static, kFitPrompt, "", 4, 86, 232, 8},
            {ControlKind::DefPushButton, kFitDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        };
        // At y = 4 the edits end at 16, just above the tip line at 20; the literal list leaves
        // that strip free.
        AddNameEdits(c, 4);
        AddSoftwareButtons(c, kFitB1Short, kFitB1Long, kFitB2Short, kFitB2Long, 98);
        return Make(kSphereDialog, "Sphere", 240, 114, std::move(c));
    }();
    return dialog;
}

// Has no name edits, so the tip moves up to y = 6 into the strip they fill elsewhere. The tip also
// has its own id here, while the prompt and default button use the shared ones.
const fw::DialogTemplate& ConeDialogTemplate() {
    static const fw::DialogTemplate dialog = [] {
        std::vector<fw::ControlTemplate> c = {
            {ControlKind::PushButton, IDOK, "Accept Cone", 176, 4, 60, 14, fw::kTabStop},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 176, 22, 60, 14, fw::kTabStop},
            {ControlKind::Static, kConeTip, "Tip", 4, 6, 168, 8},
            {ControlKind::Static, kConeSamples, "Samples", 4, 18, 168, 8},
            {ControlKind::Static, kConeVertex, "Apex", 4, 32, 232, 8},
            {ControlKind::Static, kConeAxis, "Axis", 4, 42, 232, 8},
            {ControlKind::Static, kConeAngle, "Included Angle", 4, 52, 232, 8},
            {ControlKind::Static, kConeMaxError, "Max Error", 4, 62, 114, 8},
            {ControlKind::Static, kConeRmsError, "RMS Error", 122, 62, 114, 8},
            {ControlKind::Static, kFitPrompt, "", 4, 74, 232, 8},
            {ControlKind::DefPushButton, kFitDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        };
        AddSoftwareButtons(c, kFitB1Short, kFitB1Long, kFitB2Short, kFitB2Long, 86);
        return Make(kConeDialog, "Cone", 240, 102, std::move(c));
    }();
    return dialog;
}

// Places the two circle boxes side by side, 4 to 118 and 122 to 236, with the same row heights in
// both. The default button needs its own id, 1044, because the shared default id 1042 is circle
// B's group box in this dialog.
const fw::DialogTemplate& CylinderDialogTemplate() {
    static const fw::DialogTemplate dialog = [] {
        std::vector<fw::ControlTemplate> c = {
            {ControlKind::PushButton, IDOK, "Accept Plane", 176, 4, 60, 14, fw::kTabStop},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 176, 22, 60, 14, fw::kTabStop},
            {ControlKind::Static, kCylinderTip, "Tip", 4, 20, 168, 8},
            {ControlKind::GroupBox, kCylinderCircleA, "Circle A", 4, 32, 114, 66},
            {ControlKind::Static, kCylinderSamplesA, "Samples", 10, 44, 104, 8},
            {ControlKind::Static, kCylinderCentreA, "Center", 10, 54, 104, 8},
            {ControlKind::Static, kCylinderRadiusA, "Radius", 10, 64, 104, 8},
            {ControlKind::Static, kCylinderMaxErrorA, "Max Err", 10, 74, 104, 8},
            {ControlKind::Static, kCylinderRmsErrorA, "RMS Err", 10, 84, 104, 8},
            {ControlKind::GroupBox, kCylinderCircleB, "Circle B", 122, 32, 114, 66},
            {ControlKind::Static, kCylinderSamplesB, "Samples", 128, 44, 104, 8},
            {ControlKind::Static, kCylinderCentreB, "Center", 128, 54, 104, 8},
            {ControlKind::Static, kCylinderRadiusB, "Radius", 128, 64, 104, 8},
            {ControlKind::Static, kCylinderMaxErrorB, "Max Err", 128, 74, 104, 8},
            {ControlKind::Static, kCylinderRmsErrorB, "RMS Err", 128, 84, 104, 8},
            {ControlKind::Static, kCylinderStatus, "", 4, 102, 232, 8},
            {ControlKind::Static, kCylinderStatic, "", 4, 112, 232, 8},
            {ControlKind::DefPushButton, kCylinderDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        };
        // The helper writes the shared name ids 1010 and 1011, which equal this dialog's own group
        // and point name ids. Changing either pair alone would break that match.
        AddNameEdits(c, 4);
        AddSoftwareButtons(c, kCylinderB1Short, kCylinderB1Long, kCylinderB2Short, kCylinderB2Long, 124);
        return Make(kCylinderDialog, "Cylinder Measurement", 240, 140, std::move(c));
    }();
    return dialog;
}

// Offers a single "Done" button with the id IDOK and no Cancel button in the template.
const fw::DialogTemplate& PipeProbeDialogTemplate() {
    static const fw::DialogTemplate dialog = [] {
        std::vector<fw::ControlTemplate> c = {
            {ControlKind::PushButton, IDOK, "Done", 176, 4, 56, 14, fw::kTabStop},
            {ControlKind::Static, kFitTip, "Tip", 4, 20, 168, 8},
            {ControlKind::Static, kFitPrompt, "", 4, 32, 228, 8},
            {ControlKind::DefPushButton, kFitDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        };
        // Passing the hidden style overrides the default argument, so these edits start out
        // invisible and without a tab stop.
        AddNameEdits(c, 4, fw::kHidden);
        AddSoftwareButtons(c, kFitB1Short, kFitB1Long, kFitB2Short, kFitB2Long, 44);
        return Make(kPipeProbeDialog, "Pipe Probe Measurement", 236, 60, std::move(c));
    }();
    return dialog;
}

}  // namespace res
