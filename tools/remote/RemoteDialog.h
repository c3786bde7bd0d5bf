#pragma once
// CRemoteDialog: the panel device's window in the client role, a dialog on
// a given template whose manager makes the host's controls on it. What the
// user does there goes back to the host as commands (CRemoteUIManager::
// SendRemoteCommand):
// - the release of an arrow key (VK_LEFT..VK_DOWN) or of the keys 0xC3 and
//   0xC4: the key code and the key message's lParam; the key goes no
//   further;
// - a click on a control with an id from 1000 to 1999: the command's
//   wParam (BN_CLICKED in the high word, the control id in the low word),
//   which is what the host dispatches on, and lParam 0 (the control's
//   window handle means nothing on the host). Other notifications of those
//   controls (an edit's change, a field taking the focus) stay on the
//   panel.

#include "platform/ui/CDialog.h"

class CRemoteUIManager;

class CRemoteDialog : public CDialog {
public:
    static constexpr int kFirstRemoteControlId = 1000;
    static constexpr int kLastRemoteControlId = 1999;

    CRemoteDialog(const fw::DialogTemplate& dialog, CRemoteUIManager* manager, CWnd* parent = nullptr)
        : CDialog(dialog, parent), m_manager(manager) {}

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CRemoteUIManager* Manager() const { return m_manager; }

private:
    CRemoteUIManager* m_manager;
};
