/*
 * Builds four dialog templates and hands each out by reference. The frame drive, joint drive and
 * joint simulation are put together by Make functions that append controls to a vector, sharing
 * AddSpinField, and AddJointFields for the two with joints, so their value rows look alike. The
 * joint set manager has no such rows and is written as one list. Each public function keeps its
 * template in a local static: the first call builds it, and later calls return the same object.
 */
#include "res/JointDialogs.h"

namespace res {

// Index 0 is joint 1. The ids can't be computed from one another: joint 1 has edit 1051 and spin
// 1052, but joint 2 has edit 1053 and spin 1055. AddJointFields reads both tables with one index,
// so they must keep the same joint order. The extern declarations in the header give these const
// arrays external linkage; without them they would be local to this file.
const int kJointEdits[7] = {kJoint1, kJoint2, kJoint3, kJoint4, kJoint5, kJoint6, kJoint7};
const int kJointSpins[7] = {kJoint1Spin, kJoint2Spin, kJoint3Spin, kJoint4Spin,
                            kJoint5Spin, kJoint6Spin, kJoint7Spin};

namespace {

using fw::ControlKind;
constexpr unsigned kTab = fw::kTabStop;
// Edits take this style; push buttons and combo boxes that Tab should reach take kTab, without the
// border.
constexpr unsigned kField = fw::kTabStop | fw::kBorder;

// A labelled value with its spin to the right: label, edit (50 wide), "+"
// and "-".
void AddSpinField(std::vector<fw::ControlTemplate>& controls, const char* label, int edit, int spin, short x, short y,
                  unsigned style = fw::kNoStyle) {
    // The label sits 2 units lower to centre its 8 units of height in the 12 of the edit. With x =
    // 14 the edit spans 46 to 96, "+" 98 to 110 and "-" 111 to 123.
    controls.push_back({ControlKind::Static, fw::kStaticId, label, x, static_cast<short>(y + 2), 30, 8});
    // The caller's style goes to the edit and both buttons but not to the label, so a disabled row
    // still shows its name normally. Only the edit is a tab stop, which keeps Tab moving from
    // value to value.
    controls.push_back({ControlKind::Edit, edit, "", static_cast<short>(x + 32), y, 50, 12, kField | style});
    controls.push_back({ControlKind::PushButton, spin, "+", static_cast<short>(x + 84), y, 12, 12, style});
    // The "-" id follows from the spin id: joint 2 has "+" 1055 and "-" 3055. The offset is larger
    // than the gaps between the ids used here, so the two ranges don't meet.
    controls.push_back(
        {ControlKind::PushButton, spin + kSpinDownOffset, "-", static_cast<short>(x + 97), y, 12, 12, style});
}

// The seven joints in a column from y, joints from `firstDisabled` on
// disabled.
void AddJointFields(std::vector<fw::ControlTemplate>& controls, short x, short y, int firstDisabled) {
    static const char* const kLabels[7] = {"Joint 1", "Joint 2", "Joint 3", "Joint 4", "Joint 5", "Joint 6", "Joint 7"};
    // Rows are 16 apart, so 12-high fields leave a gap of 4; starting at y = 7, joint 7 sits at
    // 103 and ends at 115. firstDisabled counts from 0: 3 disables joints 4 to 7, and 7 disables
    // none.
    for (int j = 0; j < 7; ++j) {
        AddSpinField(controls, kLabels[j], kJointEdits[j], kJointSpins[j], x, static_cast<short>(y + 16 * j),
                     j >= firstDisabled ? fw::kDisabled : fw::kNoStyle);
    }
}

// Ids here are unique only within the dialog: 1051 is the Z spin here but the joint 1 edit in the
// joint dialogs. Code that handles a control id must know which dialog it came from.
fw::DialogTemplate MakeFrameDrive() {
    std::vector<fw::ControlTemplate> c;
    c.push_back({ControlKind::GroupBox, fw::kStaticId, "Position (Inches)", 7, 7, 179, 62});
    AddSpinField(c, "X", kFrameX, kFrameXSpin, 14, 20);
    AddSpinField(c, "Y", kFrameY, kFrameYSpin, 14, 36);
    AddSpinField(c, "Z", kFrameZ, kFrameZSpin, 14, 52);
    c.push_back({ControlKind::GroupBox, fw::kStaticId, "Orientation XYZ Fixed (degrees)", 7, 74, 179, 62});
    AddSpinField(c, "RX", kFrameRX, kFrameRXSpin, 14, 87);
    AddSpinField(c, "RY", kFrameRY, kFrameRYSpin, 14, 103);
    AddSpinField(c, "RZ", kFrameRZ, kFrameRZSpin, 14, 119);
    c.push_back({ControlKind::Static, fw::kStaticId, "Lin. Inc.", 14, 146, 40, 8});
    c.push_back({ControlKind::Edit, kFrameLinearIncrement, "", 56, 144, 50, 12, kField});
    c.push_back({ControlKind::Static, fw::kStaticId, "inches", 110, 146, 40, 8});
    c.push_back({ControlKind::Static, fw::kStaticId, "Ang. Inc.", 14, 162, 40, 8});
    c.push_back({ControlKind::Edit, kFrameAngularIncrement, "", 56, 160, 50, 12, kField});
    c.push_back({ControlKind::Static, fw::kStaticId, "degrees", 110, 162, 40, 8});
    c.push_back({ControlKind::GroupBox, fw::kStaticId, "Move Control", 7, 178, 179, 32});
    c.push_back({ControlKind::Static, kDriveSpeedLabel, "Speed", 14, 192, 30, 8});
    // The height of 60 reaches y = 250, past the button row at 218. As in Win32 templates, it has
    // to be read as including the dropped list, not as the size of the closed box.
    c.push_back({ControlKind::ComboBox, kDriveSpeed, "", 46, 190, 60, 60, kTab});
    c.push_back({ControlKind::PushButton, kDriveRead, "Read", 7, 218, 42, 14, kTab});
    c.push_back({ControlKind::PushButton, kDriveWrite, "Write", 52, 218, 42, 14, kTab});
    c.push_back({ControlKind::PushButton, kFrameReset, "Reset", 97, 218, 42, 14, kTab});
    c.push_back({ControlKind::PushButton, kFrameApply, "Apply", 142, 218, 44, 14, kTab});
    c.push_back({ControlKind::PushButton, kFrameSendToKova, "Send To Kova", 7, 238, 87, 14, kTab});
    c.push_back({ControlKind::PictureButton, kFrameIcon, "", 97, 238, 20, 14, fw::kNoStyle, 128});
    c.push_back({ControlKind::PushButton, IDOK, "OK", 142, 262, 44, 14, kTab});
    // OK is a plain push button, so this hidden one is the dialog's only default button. Making OK
    // the default would let Enter in an edit press OK.
    c.push_back({ControlKind::DefPushButton, kFrameDefault, "def", 0, 0, 8, 8, fw::kHidden});
    // The font is set in a separate step after construction, which is why this template needs a
    // named variable; the other Make functions return theirs directly. The vector is moved in, so
    // c must not be used afterwards.
    fw::DialogTemplate d{kFrameDriveDialog, "Frame Drive", 193, 284, fw::kDialogSystemMenu, std::move(c)};
    d.font = "MS Shell Dlg";
    return d;
}

fw::DialogTemplate MakeJointDrive() {
    std::vector<fw::ControlTemplate> c;
    // The last argument, 7, leaves all seven joints enabled. Their column ends at x = 116, clear
    // of the buttons that start at 128.
    AddJointFields(c, 7, 7, 7);
    c.push_back({ControlKind::Static, fw::kStaticId, "Increment", 7, 123, 36, 8});
    c.push_back({ControlKind::Edit, kJointIncrement, "", 39, 121, 50, 12, kField});
    c.push_back({ControlKind::Static, fw::kStaticId, "degrees", 93, 123, 30, 8});
    c.push_back({ControlKind::Static, kDriveSpeedLabel, "Speed", 7, 141, 30, 8});
    c.push_back({ControlKind::ComboBox, kDriveSpeed, "", 39, 139, 60, 60, kTab});
    c.push_back({ControlKind::PushButton, kDriveRead, "Read", 128, 7, 50, 14, kTab});
    c.push_back({ControlKind::PushButton, kDriveWrite, "Write", 128, 25, 50, 14, kTab});
    c.push_back({ControlKind::PushButton, kDriveApply, "Apply", 128, 43, 50, 14, kTab});
    c.push_back({ControlKind::PushButton, kDriveSaveAs, "Save As", 128, 61, 50, 14, kTab});
    c.push_back({ControlKind::PushButton, kDriveJointSets, "Joint Sets", 128, 79, 50, 14, kTab});
    c.push_back({ControlKind::PushButton, kDriveReset, "Reset", 128, 97, 50, 14, kTab});
    c.push_back({ControlKind::PictureButton, kDriveIcon, "", 128, 115, 20, 14, fw::kNoStyle, 128});
    c.push_back({ControlKind::PushButton, IDOK, "OK", 128, 158, 50, 14, kTab});
    c.push_back({ControlKind::DefPushButton, kDriveDefault, "default", 0, 0, 8, 8, fw::kHidden});
    return fw::DialogTemplate{kJointDriveDialog, "Joint Drive", 186, 180, fw::kDialogSystemMenu, std::move(c)};
}

// Uses the same joint and increment ids as the joint drive, so code that reads those fields can
// serve both dialogs.
fw::DialogTemplate MakeJog() {
    std::vector<fw::ControlTemplate> c;
    // Joints 4 to 7 open up for the arms that have them.
    AddJointFields(c, 7, 7, 3);
    c.push_back({ControlKind::Static, fw::kStaticId, "Increment", 7, 123, 36, 8});
    c.push_back({ControlKind::Edit, kJointIncrement, "", 39, 121, 50, 12, kField});
    // This id, 1031, is the speed combo box in the joint drive, so it can't be handled by code
    // common to both dialogs without telling them apart.
    c.push_back({ControlKind::PushButton, kJogApply, "Apply", 128, 7, 50, 14, kTab});
    // OK itself is the default here, so no hidden default button is added.
    c.push_back({ControlKind::DefPushButton, IDOK, "OK", 128, 25, 50, 14, kTab});
    return fw::DialogTemplate{kJointJogDialog, "Joint Simulation", 186, 142, fw::kDialogSystemMenu, std::move(c)};
}

}  // namespace

const fw::DialogTemplate& FrameDriveDialogTemplate() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The object is const and shared by every caller.
    static const fw::DialogTemplate dialog = MakeFrameDrive();
    return dialog;
}

const fw::DialogTemplate& JointDriveDialogTemplate() {
    static const fw::DialogTemplate dialog = MakeJointDrive();
    return dialog;
}

// The list box allows several selected entries, which "Selected" relies on to mean more than one
// set. The list and the OK button both end at y = 123, so a change in height has to move both.
const fw::DialogTemplate& ManageJointSetsDialogTemplate() {
    static const fw::DialogTemplate dialog{
        kManageJointSetsDialog,
        "Manage Joint Sets",
        180,
        130,
        fw::kDialogSystemMenu,
        {
            {ControlKind::ListBox, kJointSetList, "", 7, 7, 110, 116, kTab | fw::kBorder | fw::kVScroll | fw::kMultiSelect},
            {ControlKind::GroupBox, fw::kStaticId, "Move To", 123, 7, 50, 50},
            {ControlKind::PushButton, kMoveToAll, "All", 129, 19, 38, 14, kTab},
            {ControlKind::PushButton, kMoveToSelected, "Selected", 129, 37, 38, 14, kTab},
            {ControlKind::PushButton, kJointSetDelete, "Delete", 123, 64, 50, 14, kTab},
            {ControlKind::PushButton, kJointSetClearAll, "Clear All", 123, 82, 50, 14, kTab},
            {ControlKind::DefPushButton, IDOK, "OK", 123, 109, 50, 14, kTab},
        }};
    return dialog;
}

const fw::DialogTemplate& JointJogDialogTemplate() {
    static const fw::DialogTemplate dialog = MakeJog();
    return dialog;
}

}  // namespace res
