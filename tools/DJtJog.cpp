/*
 * Jogs joint angles straight in the arm object's Joints vector. OnSpin and OnApply read the
 * fields, write through WriteJoint and then ask the arm for a live update; WriteJoint is the one
 * place here that changes the arm's angles, and JointOpen decides which joints it may touch.
 */
#include "tools/DJtJog.h"

#include "arm/ArmBase.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"

using namespace res;

namespace {
constexpr int kSmallIcon = 128;
constexpr int kJointCount = 7;
}  // namespace

DJtJog::DJtJog(ArmBase& arm, CWnd* parent) : SpinButtonDialog(JointJogDialogTemplate(), parent), m_arm(arm) {
    for (int spin : kJointSpins) MapSpin(spin);
    MapCommand(kJogApply, [this] { OnApply(); });
}

void DJtJog::DoDataExchange(CDataExchange* dx) {
    for (int j = 0; j < kJointCount; ++j) DDX_Text(dx, kJointEdits[j], Joints[j]);
    DDX_Text(dx, kJointIncrement, Increment);
}

// On a six-joint arm index 6, the seventh joint, is closed, and an index outside 0 to 6 is closed
// as well, so callers need no range check of their own.
bool DJtJog::JointOpen(int j) const {
    if (j < 0 || j >= kJointCount) return false;
    if (j < 3) return true;
    if (j < 6) return !m_arm.IsDrellanArm();
    return m_arm.JointCount == 7;
}

BOOL DJtJog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Each opening starts from 3.0, whatever the caller put in Increment.
    Increment = 3.0;
    for (int j = 0; j < kJointCount; ++j) {
        const bool open = JointOpen(j);
        if (j >= 3) {
            if (CWnd* edit = GetDlgItem(kJointEdits[j])) edit->EnableWindow(open);
            EnableSpin(kJointSpins[j], open);
        }
        // The arm's vector may be shorter than the joints the dialog has.
        if (open && j < m_arm.Joints.GetSize()) Joints[j] = m_arm.Joints[j];
    }
    UpdateData(FALSE);
    SetIcon(kSmallIcon);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

void DJtJog::WriteJoint(int j) {
    if (JointOpen(j) && j < m_arm.Joints.GetSize()) m_arm.Joints[j] = Joints[j];
}

void DJtJog::OnSpin(int spinId, int delta) {
    if (!UpdateData(TRUE)) return;
    for (int j = 0; j < kJointCount; ++j) {
        if (kJointSpins[j] != spinId) continue;
        if (!JointOpen(j)) return;
        Joints[j] -= delta * Increment;
        // The angle goes into the arm before the live update, which would otherwise go out with
        // the old one. Typed changes to other joints wait for Apply or for their own spin.
        WriteJoint(j);
        UpdateData(FALSE);
        m_arm.SendLiveUpdate(false);
        return;
    }
}

void DJtJog::OnApply() {
    if (!UpdateData(TRUE)) return;
    for (int j = 0; j < kJointCount; ++j) WriteJoint(j);
    UpdateData(FALSE);
    m_arm.SendLiveUpdate(false);
}

void DJtJog::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (!show || m_placed) return;
    // Placed on the first show alone, so that hiding and showing the dialog again does not move it
    // back.
    m_placed = true;
    PersistentWnd::RestoreWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
}

void DJtJog::OnDestroy() {
    PersistentWnd::SaveWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}
