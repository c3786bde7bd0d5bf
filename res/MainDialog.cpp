/*
 * Describes the main dialog as a fixed list of controls, together with a table that turns a
 * measuring mode's number into the id of its button. The name fields come first, then the mode
 * buttons in a grid of three columns, the arm tools, a row of small buttons and the two text lines
 * at the bottom. The table and the grid follow the same mode order, but neither is derived from
 * the other, so a new or moved mode has to be entered in both. The template is built once, on the
 * first call.
 */
#include "res/MainDialog.h"

namespace res {

// The position is the MeasureMode value, and the ids themselves are in no order: mode 3 (pin)
// gives 1008 while mode 7 (circle) gives 1006. Reordering the entries would tie modes to the wrong
// buttons without any compile error. The caller must keep the index within 0 to 17, as a plain
// array checks nothing.
const int kModeButtonIds[18] = {kModeDiscrete, kModeStream, kModePatch,  kModePin,        kModeHole,    kModeSlot,
                                kModeLine,     kModeCircle, kModePlane,  kModeSphere,     kModeSection, kModeFrame,
                                kModeBatch,    kModeScanner, kModeAverage, kModeGeomTrigger, kModeCone, kModeSinglePtHole};

namespace {

using fw::ControlKind;

// Mode buttons three to a row, 22 x 20 each, from y = 58.
constexpr short ModeX(int column) { return static_cast<short>(4 + column * 23); }
// Both steps are one unit more than the button size, leaving a gap of 1. Mode m belongs in column
// m % 3 and row m / 3: circle, mode 7, is in column 1 of row 2, at x = 27 and y = 100. Row 5 ends
// at 183, just above the tools at 186, so a seventh row would need everything below moved down.
constexpr short ModeY(int row) { return static_cast<short>(58 + row * 21); }

}  // namespace

// Only the four name fields are tab stops, so Tab cycles through the names and skips the buttons.
// The scanner button starts disabled, and the status line and arm name start empty.
const fw::DialogTemplate& MainDialogTemplate() {
    // The software buttons "1S" and "1L" and the toolbar switch occupy the same place from x = 30
    // at y = 204. They all start hidden, and showing the switch together with those two would make
    // them overlap. The default button is hidden too, which leaves the dialog without a visible
    // default.
    static const fw::DialogTemplate dialog{
        kMainDialog,
        "Tarrow",
        76,
        234,
        fw::kDialogTopmost | fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::ComboEdit, kCollectionName, "", 2, 2, 72, 60, fw::kTabStop},
            {ControlKind::ComboEdit, kGroupName, "", 2, 16, 58, 60, fw::kTabStop},
            {ControlKind::PictureButton, kGroupPlus, "G+", 62, 16, 12, 12, fw::kNoStyle, 168},
            {ControlKind::Edit, kTargetName, "", 2, 30, 58, 12, fw::kTabStop},
            {ControlKind::PictureButton, kTargetPlus, "T+", 62, 30, 12, 12, fw::kNoStyle, 167},
            {ControlKind::Edit, kGeometryName, "", 2, 44, 72, 12, fw::kTabStop},

            {ControlKind::PictureButton, kModeDiscrete, "Discrete Points", ModeX(0), ModeY(0), 22, 20, fw::kNoStyle, 134},
            {ControlKind::PictureButton, kModeStream, "Stream Points", ModeX(1), ModeY(0), 22, 20, fw::kNoStyle, 161},
            {ControlKind::PictureButton, kModePatch, "Patch (Projected Pt.)", ModeX(2), ModeY(0), 22, 20, fw::kNoStyle, 139},
            {ControlKind::PictureButton, kModePin, "Pin", ModeX(0), ModeY(1), 22, 20, fw::kNoStyle, 149},
            {ControlKind::PictureButton, kModeHole, "Hole", ModeX(1), ModeY(1), 22, 20, fw::kNoStyle, 133},
            {ControlKind::PictureButton, kModeSlot, "Slot", ModeX(2), ModeY(1), 22, 20, fw::kNoStyle, 129},
            {ControlKind::PictureButton, kModeLine, "Line", ModeX(0), ModeY(2), 22, 20, fw::kNoStyle, 138},
            {ControlKind::PictureButton, kModeCircle, "Circle", ModeX(1), ModeY(2), 22, 20, fw::kNoStyle, 136},
            {ControlKind::PictureButton, kModePlane, "Plane", ModeX(2), ModeY(2), 22, 20, fw::kNoStyle, 171},
            {ControlKind::PictureButton, kModeSphere, "Sphere", ModeX(0), ModeY(3), 22, 20, fw::kNoStyle, 135},
            {ControlKind::PictureButton, kModeSection, "Section Cross", ModeX(1), ModeY(3), 22, 20, fw::kNoStyle, 140},
            {ControlKind::PictureButton, kModeFrame, "Frame", ModeX(2), ModeY(3), 22, 20, fw::kNoStyle, 170},
            {ControlKind::PictureButton, kModeBatch, "Batch (Guided Points)", ModeX(0), ModeY(4), 22, 20, fw::kNoStyle, 153},
            {ControlKind::PictureButton, kModeScanner, "Scanner", ModeX(1), ModeY(4), 22, 20, fw::kDisabled, 143},
            {ControlKind::PictureButton, kModeAverage, "Average Discrete Points", ModeX(2), ModeY(4), 22, 20, fw::kNoStyle, 172},
            {ControlKind::PictureButton, kModeGeomTrigger, "Geom Trigger", ModeX(0), ModeY(5), 22, 20, fw::kNoStyle, 169},
            {ControlKind::PictureButton, kModeCone, "Cone", ModeX(1), ModeY(5), 22, 20, fw::kNoStyle, 279},
            {ControlKind::PictureButton, kModeSinglePtHole, "Single Pt. Hole", ModeX(2), ModeY(5), 22, 20, fw::kNoStyle, 133},

            {ControlKind::PictureButton, kPadCal, "Arm Pad Cal", 2, 186, 17, 16, fw::kNoStyle, 306},
            {ControlKind::PictureButton, kEditSettings, "Edit Arm Settings", 20, 186, 17, 16, fw::kNoStyle, 132},
            {ControlKind::PictureButton, kCalibration, "Arm Calibration", 38, 186, 17, 16, fw::kNoStyle, 150},
            {ControlKind::PictureButton, kToggleButtons, "Toggle Arm Buttons", 56, 186, 17, 16, fw::kNoStyle, 160},

            {ControlKind::PictureButton, kJxHelp, "L or R click for Jx Help", 2, 204, 12, 12, fw::kNoStyle, 235},
            {ControlKind::PictureButton, kDockButton, "Dock to Korvane", 16, 204, 12, 12, fw::kNoStyle, 0},
            {ControlKind::PushButton, kEmulate1Short, "1S", 30, 204, 10, 12, fw::kHidden},
            {ControlKind::PushButton, kEmulate1Long, "1L", 41, 204, 10, 12, fw::kHidden},
            {ControlKind::PushButton, kEmulate2Short, "2S", 52, 204, 10, 12, fw::kHidden},
            {ControlKind::PushButton, kEmulate2Long, "2L", 63, 204, 10, 12, fw::kHidden},
            {ControlKind::PictureButton, kToolbarSwitch, "Switch to Kova Toolbar", 30, 204, 12, 12, fw::kHidden, 174},

            {ControlKind::Static, kStatusLine, "", 2, 217, 72, 8, fw::kSunken},
            {ControlKind::Static, kArmName, "", 2, 226, 72, 8},

            {ControlKind::DefPushButton, kDefaultButton, "Default", 0, 0, 8, 8, fw::kHidden},
            {ControlKind::PushButton, kTrackerTest, "T", 0, 0, 8, 8, fw::kHidden},
            {ControlKind::PushButton, kStart, "'Start'", 0, 0, 8, 8, fw::kHidden},
            {ControlKind::PushButton, kPipeProbe, "PipePrb", 0, 0, 8, 8, fw::kNoStyle},
            {ControlKind::PushButton, kTrackArm, "TrackArm", 0, 0, 8, 8, fw::kHidden},
            {ControlKind::PushButton, kKeyboardEntry1, "Keyboard Entry", 0, 0, 8, 8, fw::kHidden},
            {ControlKind::PushButton, kKeyboardEntry2, "Keyboard Entry", 0, 0, 8, 8, fw::kHidden},
        }};
    return dialog;
}

}  // namespace res
