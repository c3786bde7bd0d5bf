/*
 * Edits seven joint angles held in Joints, which the fields mirror. OnRead fills them from the
 * library; OnWrite and OnSaveAs go through ReadJoints, so a field that does not read stops them
 * before the library is called. Spinning and Apply change the members alone and do not move the
 * arm.
 */
#include "tools/DJointDrive.h"

#include "platform/kova/math/GenVec.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "tools/ArticulatedArmWrapper.h"
#include "tools/DManageJtSets.h"

using namespace res;

namespace {
constexpr int kSmallIcon = 128;
// Must match the size of Joints, the entries in kJointEdits and kJointSpins, and the seven
// placeholders in FormatJointFields.
constexpr int kJointCount = 7;
}  // namespace

DJointDrive::DJointDrive(ArticulatedArmWrapper& library, CWnd* parent)
    : SpinButtonDialog(JointDriveDialogTemplate(), parent), m_library(library) {
    for (int spin : kJointSpins) MapSpin(spin);
    MapCommand(kDriveRead, [this] { OnRead(); });
    MapCommand(kDriveWrite, [this] { OnWrite(); });
    MapCommand(kDriveSaveAs, [this] { OnSaveAs(); });
    MapCommand(kDriveApply, [this] { OnApply(); });
    MapCommand(kDriveJointSets, [this] { RunManageJointSetsDialog(m_library); });
    // Does the same as Apply and leaves the dialog open.
    MapCommand(kDriveDefault, [this] { OnApply(); });
}

void DJointDrive::DoDataExchange(CDataExchange* dx) {
    for (int j = 0; j < kJointCount; ++j) DDX_Text(dx, kJointEdits[j], Joints[j]);
    DDX_Text(dx, kJointIncrement, Increment);
}

BOOL DJointDrive::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(kSmallIcon);
    OnRead();
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

void DJointDrive::OnSpin(int spinId, int delta) {
    if (!UpdateData(TRUE)) return;
    for (int j = 0; j < kJointCount; ++j) {
        if (kJointSpins[j] != spinId) continue;
        // The delta is subtracted: a joint at 40 with an increment of 5 goes to 45 on a delta of
        // -1.
        Joints[j] -= delta * Increment;
        UpdateData(FALSE);
        return;
    }
}

void DJointDrive::OnRead() {
    GenVec joints(kJointCount);
    if (!m_library.GetJoints(joints)) return;
    // A driver may answer with fewer joints; those it leaves out keep
    // their values.
    for (int j = 0; j < kJointCount && j < joints.GetSize(); ++j) Joints[j] = joints[j];
    UpdateData(FALSE);
}

bool DJointDrive::ReadJoints(GenVec& joints) {
    if (!UpdateData(TRUE)) return false;
    // Whatever size the caller's vector had, it leaves here with seven elements.
    joints = GenVec(kJointCount);
    for (int j = 0; j < kJointCount; ++j) joints[j] = Joints[j];
    return true;
}

void DJointDrive::OnWrite() {
    GenVec joints;
    if (!ReadJoints(joints)) return;
    if (!m_library.DriveToJoints(joints)) {
        MessageBox(TevLang("Could not drive to joint set."), CString(), MB_OK | MB_ICONSTOP);
    }
}

void DJointDrive::OnSaveAs() {
    GenVec joints;
    if (ReadJoints(joints)) m_library.SaveJointSetAs(joints);
}

void DJointDrive::OnApply() { UpdateData(TRUE); }

// The %f format writes six decimals, so 12.5 comes out as 12.500000.
CString DJointDrive::FormatJointFields() {
    UpdateData(TRUE);
    return CString::Formatted("%f, %f, %f, %f, %f, %f, %f\n", Joints[0], Joints[1], Joints[2], Joints[3], Joints[4],
                              Joints[5], Joints[6]);
}

int RunJointDriveDialog(ArticulatedArmWrapper& library) {
    DJointDrive dialog(library);
    return dialog.DoModal();
}
