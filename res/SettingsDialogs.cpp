/*
 * Describes the main settings window and six smaller ones as constant data: fit and scan options,
 * offset frame, stream points, voxels, scanner density and sound. Each function brings in the id
 * namespace of its own dialog, builds the template in a local static on the first call and returns
 * that same object from then on. The templates hold captions, positions, styles and ids but no
 * setting values, so filling the fields, reading them back and checking them is the work of the
 * code that runs the dialogs.
 */
#include "res/SettingsDialogs.h"

namespace res {

namespace {

using fw::ControlKind;
// For labels and group boxes that code does not address. The id repeats within a template, so it
// cannot be used to find a control; a label whose text or visibility has to change needs an id of
// its own.
constexpr int kNone = fw::kStaticId;
// Marks the controls that Tab stops at. In a radio group only the first button carries it, so that
// Tab enters the group once and the arrow keys move inside it, as is usual in dialogs. Tab follows
// the order of the list, not the positions on screen, so insert a new control where Tab should
// reach it.
constexpr unsigned kTab = fw::kTabStop;
// A hidden control is still part of the template and keeps its id and its place, so code can show
// it later. A field's label and unit have to be hidden and shown along with it.
constexpr unsigned kHide = fw::kHidden;

}  // namespace

// The id namespace is opened inside the function because every dialog here has its own kTemplate,
// and several share names such as kIncrement; opening them for the whole file would make those
// names ambiguous. For the same reason an id namespace should not gain a kNone, kTab or kHide,
// since the plain name could then not mean that member.
const fw::DialogTemplate& OptionsDialogTemplate() {
    using namespace options;
    // The columns span x 7 to 142, 148 to 318 and 324 to 414, which leaves a margin of 7 in a
    // width of 421. Buttons on the right start 17 apart, and the hidden ones keep their slots, so
    // Jog Joints at 58 is followed by a gap down to UDP Data Stream at 143 until they are shown.
    // The combo boxes are 80 or 100 high because that height includes the opened list; closed,
    // they fit their rows. The default button is a hidden, disabled one, so Enter in a field does
    // not press OK.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Settings",
        421,
        294,
        // Created topmost as well as made so by the dialog: not every window
        // manager applies a topmost state set after the window exists.
        fw::kDialogSystemMenu | fw::kDialogTopmost,
        {
            // Left column: buttons, units, material thickness, probe.
            {ControlKind::GroupBox, kFunctionGroup, "Button Functions", 7, 7, 135, 62},
            {ControlKind::Static, kFunction1Label, "One", 14, 20, 28, 8},
            {ControlKind::ComboBox, kFunction1, "", 44, 18, 92, 100, kTab},
            {ControlKind::Static, kFunction2Label, "Two", 14, 36, 28, 8},
            {ControlKind::ComboBox, kFunction2, "", 44, 34, 92, 100, kTab},
            {ControlKind::Static, kFunction3Label, "Three", 14, 52, 28, 8},
            {ControlKind::ComboBox, kFunction3, "", 44, 50, 92, 100, kTab},
            {ControlKind::GroupBox, kNone, "Units", 7, 73, 135, 31},
            {ControlKind::ComboBox, kUnits, "", 14, 85, 122, 80, kTab},
            {ControlKind::GroupBox, kNone, "Material Thickness", 7, 108, 135, 43},
            {ControlKind::CheckBox, kAddPatchShift, "Add Additional Patch Shift", 14, 120, 122, 10, kTab},
            {ControlKind::Static, kNone, "Offset:", 14, 135, 26, 8},
            {ControlKind::Edit, kPatchOffset, "", 42, 133, 60, 12, kTab | fw::kBorder},
            {ControlKind::Static, kPatchUnit, "in.", 106, 135, 30, 8},
            {ControlKind::GroupBox, kNone, "Probe", 7, 155, 135, 101},
            {ControlKind::Static, kDiameterLabel, "Diameter", 14, 169, 34, 8},
            {ControlKind::Edit, kDiameter, "", 50, 167, 52, 12, kTab | fw::kBorder},
            {ControlKind::Static, kDiameterUnit, "in.", 106, 169, 30, 8},
            {ControlKind::CheckBox, kAutoDetect, "Auto Detect Probe", 14, 185, 110, 10, kTab},
            {ControlKind::Static, kProbeNumberLabel, "Probe Number", 14, 201, 50, 8},
            {ControlKind::Edit, kProbeNumber, "", 66, 199, 36, 12, kTab | fw::kBorder},
            {ControlKind::PushButton, kApply, "Apply", 106, 198, 30, 14, kTab},
            {ControlKind::CheckBox, kUseShank, "Use Shank for Auto-Prox, Dia.", 14, 219, 122, 10, kTab},
            {ControlKind::Edit, kShankDiameter, "", 24, 233, 60, 12, kTab | fw::kBorder},
            {ControlKind::Static, kShankUnit, "in.", 88, 235, 30, 8},
            // Middle column: what goes to Korvane and its graphics.
            {ControlKind::GroupBox, kNone, "Data to Kova", 148, 7, 170, 149},
            {ControlKind::CheckBox, kSendIntermediate, "Send intermediate points with features", 155, 19, 158, 10,
             kTab},
            {ControlKind::CheckBox, kSendGeometries, "Send geometries", 155, 31, 158, 10, kTab},
            {ControlKind::CheckBox, kSendAllAsCloud, "Send All Points As Cloud Points", 155, 43, 158, 10, kTab},
            {ControlKind::CheckBox, kStripeClouds, "Send Scan Stripe Clouds (For Meshing)", 155, 55, 158, 10, kTab},
            {ControlKind::Static, kNone, "Query rate during measurements", 155, 71, 118, 8},
            {ControlKind::Edit, kMeasureRate, "", 274, 69, 26, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "/sec", 302, 71, 14, 8},
            {ControlKind::Static, kNone, "Query rate for updates", 155, 87, 118, 8},
            {ControlKind::Edit, kUpdateRate, "", 274, 85, 26, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "/sec", 302, 87, 14, 8},
            {ControlKind::Static, kNone, "Increment Point Names by", 155, 103, 118, 8},
            {ControlKind::Edit, kPointIncrement, "", 274, 101, 26, 12, kTab | fw::kBorder},
            {ControlKind::CheckBox, kIncrementGroup, "Increment Group After Measurements", 155, 117, 158, 10, kTab},
            {ControlKind::CheckBox, kSoftwareButtons, "Enable S/W Arm Buttons", 155, 129, 158, 10, kTab},
            {ControlKind::CheckBox, kAuxPort, "Auxiliary Port", 155, 141, 158, 10, kTab},
            {ControlKind::GroupBox, kNone, "Graphics in Kova", 148, 160, 170, 96},
            {ControlKind::CheckBox, kUpdateGraphics, "Update Kova Graphics When not measuring", 155, 172, 158, 10,
             kTab},
            {ControlKind::Static, kNone, "Joint update threshold", 155, 188, 90, 8},
            {ControlKind::Edit, kJointThreshold, "", 248, 186, 36, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "degrees", 287, 188, 28, 8},
            {ControlKind::CheckBox, kAutoCorrect, "Auto-Correct Graphic Model", 155, 204, 158, 10, kTab},
            {ControlKind::PushButton, kResetModel, "Reset Model", 155, 218, 60, 14, kTab},
            // Right column: the satellite dialogs and the arm's tools.
            {ControlKind::PushButton, kFitOptions, "Fit/Meas Options", 324, 7, 90, 14, kTab},
            {ControlKind::PushButton, kSoundOptions, "Sound Options", 324, 24, 90, 14, kTab},
            {ControlKind::PushButton, kVoxels, "Voxels", 324, 41, 90, 14, kTab},
            {ControlKind::PushButton, kJogJoints, "Sim: Jog Joints", 324, 58, 90, 14, kTab},
            {ControlKind::PushButton, kFrameDrive, "Frame Drive", 324, 75, 90, 14, kTab | kHide},
            {ControlKind::PushButton, kJointDrive, "Jt Drive", 324, 92, 90, 14, kTab | kHide},
            {ControlKind::PushButton, kArmSettings, "Arm Settings", 324, 109, 90, 14, kTab | kHide},
            {ControlKind::PushButton, kCalSet, "Cal/Set", 324, 126, 90, 14, kTab | kHide},
            {ControlKind::PushButton, kUdpStream, "UDP Data Stream", 324, 143, 90, 14, kTab},
            {ControlKind::PushButton, kChangeLanguage, "Change Language", 324, 160, 90, 14, kTab},
            {ControlKind::PushButton, kUserNotes, "View User Notes", 324, 177, 90, 14, kTab | kHide},
            {ControlKind::DefPushButton, kDefault, "Default", 324, 194, 90, 14, kTab | kHide | fw::kDisabled},
            {ControlKind::Static, kTargetStartLabel, "Targetname Starting Index", 324, 213, 58, 8, kHide},
            {ControlKind::Edit, kTargetStart, "", 384, 211, 30, 12, kTab | fw::kBorder | kHide},
            {ControlKind::Static, kSampleLabel, "Sample Interval Distance", 324, 228, 34, 8, kHide},
            {ControlKind::Edit, kSampleInterval, "", 360, 226, 30, 12, kTab | fw::kBorder | kHide},
            {ControlKind::Static, kSampleUnit, "in.", 392, 228, 22, 8, kHide},
            {ControlKind::Static, kHint, "Hold down delete last/cancel button when not measuring to calibrate ArmPad",
             7, 260, 311, 28, kHide},
            {ControlKind::PushButton, IDOK, "OK", 324, 256, 90, 14, kTab},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 324, 273, 90, 14, kTab},
        }};
    // The object is const and shared by every opening of the window, so changes such as another
    // unit text or a button made visible have to be applied to the window, not to the template.
    return dialog;
}

// Two radio groups live in this window, stream type and line type. Each starts at a button with
// fw::kGroup, and the flag on kStartUpInMode closes the second. Without the flag on kEdgeLine the
// four radio buttons would form one group, and choosing a line type would clear the stream choice.
const fw::DialogTemplate& FitOptionsDialogTemplate() {
    using namespace fitoptions;
    // The unit labels that start as "in." have their own ids so that code can replace the text
    // when the length unit changes, while "Degrees" and "Seconds" stay fixed under kNone. The
    // start-up combo box at y 390 is 120 high and would end at 510 in a window 459 high, which is
    // fine because the height counts the opened list.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Fit/Scan Options",
        217,
        459,
        fw::kDialogSystemMenu,
        {
            {ControlKind::GroupBox, kNone, "Fit Options", 7, 7, 203, 44},
            {ControlKind::CheckBox, kLockCircle, "Lock Circle Radii to", 14, 19, 90, 10, kTab},
            {ControlKind::Edit, kCircleRadius, "", 106, 17, 60, 12, kTab | fw::kBorder},
            {ControlKind::Static, kCircleUnit, "in.", 170, 19, 34, 8},
            {ControlKind::CheckBox, kLockSphere, "Lock Sphere Radii to", 14, 35, 90, 10, kTab},
            {ControlKind::Edit, kSphereRadius, "", 106, 33, 60, 12, kTab | fw::kBorder},
            {ControlKind::Static, kSphereUnit, "in.", 170, 35, 34, 8},
            {ControlKind::GroupBox, kNone, "Stream Points", 7, 55, 203, 44},
            {ControlKind::RadioButton, kTemporal, "Temporal (matches meas query rate)", 14, 67, 190, 10,
             fw::kGroup | kTab},
            {ControlKind::RadioButton, kSpatial, "Spatial", 14, 82, 50, 10},
            {ControlKind::Static, kNone, "Increment", 66, 83, 36, 8},
            {ControlKind::Edit, kIncrement, "", 106, 81, 60, 12, kTab | fw::kBorder},
            {ControlKind::Static, kIncrementUnit, "in.", 170, 83, 34, 8},
            {ControlKind::GroupBox, kNone, "Guided (Batch) Measurement", 7, 103, 203, 44},
            {ControlKind::Static, kNone, "'Good' Threshold", 14, 117, 88, 8},
            {ControlKind::Edit, kGoodThreshold, "", 106, 115, 60, 12, kTab | fw::kBorder},
            {ControlKind::Static, kGoodUnit, "in.", 170, 117, 34, 8},
            {ControlKind::Static, kNone, "Working Field Threshold", 14, 133, 88, 8},
            {ControlKind::Edit, kWorkingField, "", 106, 131, 60, 12, kTab | fw::kBorder},
            {ControlKind::Static, kWorkingUnit, "in.", 170, 133, 34, 8},
            {ControlKind::GroupBox, kNone, "Averaged Discrete Points", 7, 151, 203, 28},
            {ControlKind::Static, kNone, "Acquire", 14, 165, 30, 8},
            {ControlKind::Edit, kSamples, "", 46, 163, 40, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "Samples Per Point", 90, 165, 80, 8},
            {ControlKind::GroupBox, kNone, "Line Scan (Optional Laser Line Scanner)", 7, 183, 203, 160},
            {ControlKind::Static, kNone, "Send Cloud Data to Kova Every", 14, 197, 104, 8},
            {ControlKind::Edit, kCloudInterval, "", 120, 195, 40, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "Seconds", 164, 197, 40, 8},
            {ControlKind::CheckBox, kAutoIncrementCloud, "Auto Increment Cloud Name", 14, 213, 190, 10, kTab},
            {ControlKind::CheckBox, kScannerAutoProx, "Use Scanner for Auto-Proximity Measurements", 14, 227, 190,
             10, kTab},
            {ControlKind::Static, kNone, "Note: You will need to reduce the arm's data rate.", 24, 239, 180, 8},
            {ControlKind::Static, kNone, "Thinning Factor", 14, 255, 56, 8},
            {ControlKind::Edit, kThinning, "", 72, 253, 30, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "1=all, 2=every other, 3=every third, etc.", 14, 269, 190, 8},
            {ControlKind::Static, kNone, "(Mfcr. settings are ALSO used)", 14, 279, 190, 8},
            {ControlKind::CheckBox, kMinAngleFilter, "Min Angle Filter", 14, 293, 70, 10, kTab},
            {ControlKind::Edit, kMinAngle, "", 86, 291, 40, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "Degrees", 130, 293, 40, 8},
            {ControlKind::Static, kNone, "Max Distance", 14, 309, 56, 8},
            {ControlKind::Edit, kMaxDistance, "", 86, 307, 40, 12, kTab | fw::kBorder},
            {ControlKind::Static, kMaxDistanceUnit, "in.", 130, 309, 34, 8},
            {ControlKind::PushButton, kScanner, "Scanner", 14, 323, 60, 14, kTab},
            {ControlKind::GroupBox, kNone, "Line Measurement", 7, 347, 203, 28},
            {ControlKind::RadioButton, kEdgeLine, "Edge Line (e.g. sheet metal)", 14, 359, 110, 10,
             fw::kGroup | kTab},
            {ControlKind::RadioButton, kProbeCenter, "Probe Center", 130, 359, 70, 10},
            {ControlKind::GroupBox, kNone, "Start Up", 7, 379, 203, 30},
            {ControlKind::CheckBox, kStartUpInMode, "StartUp in Meas Mode", 14, 392, 88, 10, fw::kGroup | kTab},
            {ControlKind::ComboBox, kStartUpMode, "", 106, 390, 98, 120, kTab},
            {ControlKind::GroupBox, kNone, "Geometry Trigger Measurement", 7, 413, 203, 24},
            {ControlKind::PushButton, kSetTriggers, "Set Triggers", 14, 421, 60, 13, kTab},
            {ControlKind::DefPushButton, IDOK, "OK", 106, 441, 50, 14, kTab},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 160, 441, 50, 14, kTab},
        }};
    return dialog;
}

// OK is the only closing button in the template; there is no IDCANCEL control to look up. The
// translation units have ids because they follow the length unit, whereas the rotation labels
// always read degrees. "Fixed XYZ" means turns about axes that stay in place, X first, then Y,
// then Z, so angles from a moving-axis convention cannot be entered unchanged.
const fw::DialogTemplate& OffsetFrameDialogTemplate() {
    using namespace offsetframe;
    // OK keeps the place of the rightmost button in the smaller dialogs: the width less a margin
    // of 7 and a button of 50, here 220 - 57 = 163.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Offset Frame Settings",
        220,
        196,
        fw::kDialogSystemMenu,
        {
            {ControlKind::CheckBox, kAutoIncrementName, "Auto-Increment Frame Name", 7, 7, 150, 10, kTab},
            {ControlKind::CheckBox, kUseOffset, "Use Offset Frame", 7, 21, 150, 10, kTab},
            {ControlKind::Static, kNone, "If checked, all Frame measurements will be offset by the below transform.",
             17, 33, 196, 16},
            {ControlKind::GroupBox, kNone, "Translation", 7, 52, 100, 64},
            {ControlKind::Static, kNone, "X", 14, 66, 8, 8},
            {ControlKind::Edit, kX, "", 24, 64, 48, 12, kTab | fw::kBorder},
            {ControlKind::Static, kXUnit, "in.", 75, 66, 28, 8},
            {ControlKind::Static, kNone, "Y", 14, 82, 8, 8},
            {ControlKind::Edit, kY, "", 24, 80, 48, 12, kTab | fw::kBorder},
            {ControlKind::Static, kYUnit, "in.", 75, 82, 28, 8},
            {ControlKind::Static, kNone, "Z", 14, 98, 8, 8},
            {ControlKind::Edit, kZ, "", 24, 96, 48, 12, kTab | fw::kBorder},
            {ControlKind::Static, kZUnit, "in.", 75, 98, 28, 8},
            {ControlKind::GroupBox, kNone, "Rotation (Fixed XYZ)", 113, 52, 100, 64},
            {ControlKind::Static, kNone, "Rx", 120, 66, 12, 8},
            {ControlKind::Edit, kRx, "", 134, 64, 40, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "degrees", 177, 66, 32, 8},
            {ControlKind::Static, kNone, "Ry", 120, 82, 12, 8},
            {ControlKind::Edit, kRy, "", 134, 80, 40, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "degrees", 177, 82, 32, 8},
            {ControlKind::Static, kNone, "Rz", 120, 98, 12, 8},
            {ControlKind::Edit, kRz, "", 134, 96, 40, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "degrees", 177, 98, 32, 8},
            {ControlKind::CheckBox, kRunJx, "Run Jx After Sending Frame", 7, 122, 150, 10, kTab},
            {ControlKind::Edit, kJxPath, "", 7, 136, 180, 12, kTab | fw::kBorder},
            {ControlKind::PushButton, kSelectJx, ". . .", 190, 135, 23, 14, kTab},
            {ControlKind::DefPushButton, IDOK, "OK", 163, 175, 50, 14, kTab},
        }};
    return dialog;
}

// Offers the same choice between temporal and spatial streaming as the fit options window, with
// the same captions but ids from its own namespace. A change to the wording or the choices there
// has to be repeated here. The query rate the first caption refers to is entered in the main
// settings window.
const fw::DialogTemplate& StreamPtsDialogTemplate() {
    using namespace streampts;
    // Besides the main settings window this is the only template here created topmost. The
    // fw::kGroup on kControlTracker ends the radio group, so the check box stands apart from the
    // streaming choice.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Stream Points Settings",
        180,
        90,
        fw::kDialogSystemMenu | fw::kDialogTopmost,
        {
            {ControlKind::RadioButton, kTemporal, "Temporal (matches meas query rate)", 7, 7, 166, 10,
             fw::kGroup | kTab},
            {ControlKind::RadioButton, kSpatial, "Spatial", 7, 22, 40, 10},
            {ControlKind::Static, kNone, "Increment", 50, 23, 36, 8},
            {ControlKind::Edit, kIncrement, "", 88, 21, 50, 12, kTab | fw::kBorder},
            {ControlKind::Static, kIncrementUnit, "in.", 142, 23, 30, 8},
            {ControlKind::CheckBox, kControlTracker, "Control Tracker Meas with Stream ON/OFF", 7, 41, 166, 10,
             fw::kGroup | kTab},
            {ControlKind::DefPushButton, IDOK, "OK", 69, 70, 50, 14, kTab},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 123, 70, 50, 14, kTab},
        }};
    return dialog;
}

// Only the voxel size is a length and has a unit label with an id; the other two fields are point
// counts. kAbovePoints is the field captioned "#Cloud Pts per Voxelization".
const fw::DialogTemplate& VoxelDialogTemplate() {
    using namespace voxel;
    // Defaults is an ordinary button with its own id, set on a line above OK and Cancel. Pressing
    // it does not close the window by itself, and Enter goes to OK.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Voxelization",
        186,
        110,
        fw::kDialogSystemMenu,
        {
            {ControlKind::CheckBox, kEnable, "Enable Voxelization", 7, 7, 100, 10, kTab},
            {ControlKind::Static, kNone, "Voxel Size", 7, 25, 80, 8},
            {ControlKind::Edit, kSize, "", 90, 23, 50, 12, kTab | fw::kBorder},
            {ControlKind::Static, kSizeUnit, "in.", 144, 25, 30, 8},
            {ControlKind::Static, kNone, "Min Pts per Voxel", 7, 41, 80, 8},
            {ControlKind::Edit, kMinPoints, "", 90, 39, 50, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "#Cloud Pts per Voxelization", 7, 57, 82, 8},
            {ControlKind::Edit, kAbovePoints, "", 90, 55, 50, 12, kTab | fw::kBorder},
            {ControlKind::PushButton, kDefaults, "Defaults", 7, 75, 50, 14, kTab},
            {ControlKind::DefPushButton, IDOK, "OK", 75, 90, 50, 14, kTab},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 129, 90, 50, 14, kTab},
        }};
    return dialog;
}

// The template marks none of the three densities as chosen, so the code that opens the window has
// to check one if a choice should show at the start.
const fw::DialogTemplate& VoxelPresetDialogTemplate() {
    using namespace voxelpreset;
    // The fw::kGroup on OK ends the radio group. Without it the arrow keys would run on from Low
    // into the buttons.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Scanner Speed/Density",
        140,
        80,
        fw::kDialogSystemMenu,
        {
            {ControlKind::RadioButton, kHigh, "High", 14, 10, 60, 10, fw::kGroup | kTab},
            {ControlKind::RadioButton, kMedium, "Medium", 14, 24, 60, 10},
            {ControlKind::RadioButton, kLow, "Low", 14, 38, 60, 10},
            {ControlKind::DefPushButton, IDOK, "OK", 29, 58, 50, 14, fw::kGroup | kTab},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 83, 58, 50, 14, kTab},
        }};
    return dialog;
}

// Two buttons share the caption "Test" and differ only by id: kTestSpeech belongs to the speech
// server fields, kTestBeep to the arm's volume. Handlers have to go by the id, not the text.
const fw::DialogTemplate& SpeechDialogTemplate() {
    using namespace speech;
    // The range 1-40 is only caption text. The volume edit has no limit in its template entry, and
    // neither has the port, so the code that reads them has to deal with empty, non-numeric and
    // out-of-range input.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Sound Properties",
        200,
        174,
        fw::kDialogSystemMenu,
        {
            {ControlKind::GroupBox, kNone, "Speech Prompting", 7, 7, 186, 66},
            {ControlKind::CheckBox, kEnabled, "Speech Enabled", 14, 19, 80, 10, kTab},
            {ControlKind::Static, kNone, "Server Computer:", 14, 35, 60, 8},
            {ControlKind::Edit, kServer, "", 76, 33, 110, 12, kTab | fw::kBorder},
            {ControlKind::Static, kNone, "Speech Port:", 14, 51, 60, 8},
            {ControlKind::Edit, kPort, "", 76, 49, 40, 12, kTab | fw::kBorder},
            {ControlKind::PushButton, kTestSpeech, "Test", 146, 49, 40, 14, kTab},
            {ControlKind::GroupBox, kNone, "Arm Sounds", 7, 77, 186, 48},
            {ControlKind::Static, kNone, "Volume (1-40):", 14, 91, 52, 8},
            {ControlKind::Edit, kVolume, "", 68, 89, 30, 12, kTab | fw::kBorder},
            {ControlKind::PushButton, kTestBeep, "Test", 102, 88, 40, 14, kTab},
            {ControlKind::CheckBox, kSectionsTriggers, "Use for Plane Sections, Triggers", 14, 107, 104, 10, kTab},
            {ControlKind::PushButton, kToggleBeep, "Toggle Arm Beep", 122, 105, 64, 14, kTab},
            {ControlKind::GroupBox, kNone, "Auto-Proximity Screaming Weasel", 7, 129, 186, 24},
            {ControlKind::CheckBox, kAutoProxAlarm, "On", 14, 140, 40, 10, kTab},
            {ControlKind::DefPushButton, IDOK, "OK", 89, 156, 50, 14, kTab},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 143, 156, 50, 14, kTab},
        }};
    return dialog;
}

}  // namespace res
