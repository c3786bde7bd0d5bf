#include "platform/kova/ui/PictureButton.h"

namespace {

// The control whose own notification is on its way to the dialog right now:
// while it is, the reflected notification is the dialog's, not a new click.
// Kept outside the object, so that a handler that deletes the button (a
// dialog that closes on the command) leaves nothing of it to touch.
thread_local HWND t_forwarding = nullptr;
thread_local UINT t_forwardingCode = 0;

}  // namespace

void PictureButton::HandleRButton() { SendRightClick(); }
void PictureButton::HandleLButton() { SendClick(); }

void PictureButton::SendClick() { Forward(BN_CLICKED); }
void PictureButton::SendRightClick() { Forward(BN_RCLICKED); }

void PictureButton::Forward(UINT code) {
    HWND self = m_hWnd;
    CWnd* parent = GetParent();
    if (!self || !parent) return;
    const int id = GetDlgCtrlID();
    HWND savedWindow = t_forwarding;
    UINT savedCode = t_forwardingCode;
    t_forwarding = self;
    t_forwardingCode = code;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), code), reinterpret_cast<LPARAM>(self));
    t_forwarding = savedWindow;
    t_forwardingCode = savedCode;
}

bool PictureButton::OnReflectedCommand(UINT code) {
    if (code != BN_CLICKED && code != BN_RCLICKED) return false;
    if (t_forwarding == m_hWnd && t_forwardingCode == code) return false;
    if (code == BN_CLICKED) HandleLButton();
    else HandleRButton();
    return true;
}

void PictureButton::SetIconId(int iconId) {
    m_iconId = iconId;
    if (m_hWnd && m_iconId != 0) SetIcon(m_iconId);
}

bool PictureButton::SubclassDlgItem(int id, CWnd* parent) {
    if (!CWnd::SubclassDlgItem(id, parent)) return false;
    if (m_iconId != 0) SetIcon(m_iconId);
    return true;
}
