#include "tools/remote/RemoteDialog.h"

#include "tools/remote/RemoteUIManager.h"

namespace {
bool IsPanelKey(WPARAM key) { return (key >= VK_LEFT && key <= VK_DOWN) || key == 0xC3 || key == 0xC4; }
}  // namespace

BOOL CRemoteDialog::PreTranslateMessage(MSG* msg) {
    if (msg && msg->message == WM_KEYUP && IsPanelKey(msg->wParam)) {
        if (m_manager) m_manager->SendRemoteCommand(msg->wParam, msg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

BOOL CRemoteDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id >= kFirstRemoteControlId && id <= kLastRemoteControlId) {
        // Only clicks are the user's commands; the host dispatches on the
        // control id alone, so a field's change or focus notice must not
        // reach it as if its control had been pressed.
        if (m_manager && HIWORD(wParam) == BN_CLICKED) m_manager->SendRemoteCommand(wParam, 0);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
