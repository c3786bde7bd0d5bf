/*
 * Assembles the slot dialog's template from a fixed plane block, two circle blocks made by one
 * helper, and a tail of status line and hidden buttons. The list is filled inside a lambda that
 * runs once, on the first call, and is then moved into a static template that callers share by
 * reference. Rows are placed by absolute y, so the blocks depend on each other's heights.
 */
#include "res/SlotDialog.h"

namespace res {

namespace {

using fw::ControlKind;

// Carries the ids of one circle block to the helper. It is filled by position and the ids are
// plain ints, so two swapped values still compile and put a caption on the wrong control. Both
// sets must be listed in full because the ids of circles A and B follow no common offset: samples
// are 1033 and 1041, centres 1034 and 1038.
struct CircleBlock {
    int box;
    const char* caption;
    int samples, centre, radius, maxError, rmsError;
};

// One end circle's group box: samples and radius on the first line, the
// centre on the second, the errors on the third.
void AddCircleBlock(std::vector<fw::ControlTemplate>& c, short y, const CircleBlock& b) {
    // Adding to a short yields an int, and brace initialization rejects that narrowing, hence the
    // cast. For y = 104 the three text rows land at 116, 126 and 136.
    auto at = [y](int dy) { return static_cast<short>(y + dy); };
    c.push_back({ControlKind::GroupBox, b.box, b.caption, 4, y, 196, 46});
    c.push_back({ControlKind::Static, b.samples, "Samples", 10, at(12), 60, 8});
    c.push_back({ControlKind::Static, b.radius, "Radius", 74, at(12), 120, 8});
    c.push_back({ControlKind::Static, b.centre, "Center", 10, at(22), 184, 8});
    c.push_back({ControlKind::Static, b.maxError, "Max Err", 10, at(32), 90, 8});
    c.push_back({ControlKind::Static, b.rmsError, "RMS Err", 104, at(32), 90, 8});
}

}  // namespace

const fw::DialogTemplate& SlotDialogTemplate() {
    static const fw::DialogTemplate dialog = [] {
        std::vector<fw::ControlTemplate> c = {
            {ControlKind::PushButton, IDOK, "Accept Plane", 144, 4, 56, 14},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 144, 20, 56, 14},
            {ControlKind::Edit, kSlotGroupEdit, "", 4, 4, 64, 12},
            {ControlKind::Edit, kSlotTargetEdit, "", 72, 4, 64, 12},
            {ControlKind::GroupBox, kSlotPlaneBox, "Plane", 4, 36, 196, 52},
            {ControlKind::Static, kSlotPlaneEquation, "Plane", 10, 48, 186, 8},
            {ControlKind::Static, kSlotPlaneSamples, "Samples", 10, 60, 60, 8},
            {ControlKind::Static, kSlotPlaneMaxError, "Max Err", 74, 60, 120, 8},
            {ControlKind::Static, kSlotPlaneRmsError, "RMS Err", 74, 72, 120, 8},
            {ControlKind::PushButton, kSlotSelect, "Select", 10, 70, 40, 12},
            {ControlKind::Static, kSlotTip, "Tip", 4, 92, 96, 8},
            {ControlKind::Static, kSlotPatchShift, "Patch Shift", 104, 92, 96, 8},
        };
        // Circle A's box is 46 high and ends at 150, which leaves a gap of 2 before circle B at
        // 152; that one ends at 198, above the status line at 202.
        AddCircleBlock(c, 104,
                       {kSlotCircleABox, "Circle A", kSlotCircleASamples, kSlotCircleACentre, kSlotCircleARadius,
                        kSlotCircleAMaxError, kSlotCircleARmsError});
        AddCircleBlock(c, 152,
                       {kSlotCircleBBox, "Circle B", kSlotCircleBSamples, kSlotCircleBCentre, kSlotCircleBRadius,
                        kSlotCircleBMaxError, kSlotCircleBRmsError});
        // The slot's text has two lines.
        c.push_back({ControlKind::Static, kSlotStatus, "", 4, 202, 196, 18});
        // The accept button is a plain push button, so the default role belongs to this hidden one
        // and not to accepting the plane.
        c.push_back({ControlKind::DefPushButton, kSlotNamesDefault, "Default", 0, 0, 8, 8, fw::kHidden});
        c.push_back({ControlKind::PushButton, kSlotB1Short, "B1 Short", 4, 224, 40, 12, fw::kHidden});
        c.push_back({ControlKind::PushButton, kSlotB1Long, "B1 Long", 46, 224, 40, 12, fw::kHidden});
        c.push_back({ControlKind::PushButton, kSlotB2Short, "B2 Short", 88, 224, 40, 12, fw::kHidden});
        c.push_back({ControlKind::PushButton, kSlotB2Long, "B2 Long", 130, 224, 40, 12, fw::kHidden});
        return fw::DialogTemplate{kSlotDialog, "Slot Measurement", 204, 240,
                                  fw::kDialogSystemMenu | fw::kDialogMinimizeBox, std::move(c)};
    }();
    return dialog;
}

}  // namespace res
