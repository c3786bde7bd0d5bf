/*
 * Holds the docked state in the button and redraws it through ShowState after a change.
 * DockWrapper only points at the button, passing it the dialog's clicks and dockability.
 */
#include "platform/kova/ui/DockingControls.h"

#include "platform/kova/ui/TevLanguageSupport.h"

void CDockingBtnCtrl::ForceDockBtnClick() {
    if (!m_dockable) return;
    m_docked = !m_docked;
    ShowState();
}

void CDockingBtnCtrl::SetDocked(bool docked) {
    // A request to dock while docking is not offered leaves the state undocked.
    m_docked = docked && m_dockable;
    ShowState();
}

void CDockingBtnCtrl::SetDockable(bool dockable) {
    m_dockable = dockable;
    if (!dockable) m_docked = false;
    if (m_hWnd) EnableWindow(dockable ? TRUE : FALSE);
    ShowState();
}

void CDockingBtnCtrl::ShowState() {
    if (!m_hWnd) return;
    SetState(m_docked);
    SetWindowText(TevLang.Translate(m_docked ? kUndockTip : kDockTip));
}

bool CDockingBtnCtrl::SubclassDlgItem(int id, CWnd* parent) {
    if (!PictureButton::SubclassDlgItem(id, parent)) return false;
    // SetDockable may have run before there was a window to disable, so the disabling is made up
    // for here.
    if (!m_dockable) EnableWindow(FALSE);
    ShowState();
    return true;
}

void DockWrapper::SetDockButton(CDockingBtnCtrl* button) {
    m_button = button;
    if (m_button) m_button->ShowState();
}

bool DockWrapper::CheckDockability(bool dockable) {
    if (m_button) m_button->SetDockable(dockable);
    return dockable;
}

bool DockWrapper::OnCommand(WPARAM wParam, LPARAM) {
    if (!m_button || !m_button->m_hWnd) return false;
    // Other notifications of the same button, such as BN_RCLICKED, stay with the dialog.
    if (HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) != m_button->GetDlgCtrlID()) return false;
    m_button->ForceDockBtnClick();
    return true;
}
