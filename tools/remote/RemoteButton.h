#pragma once
// CRemoteButton: a button on the remote panel (see CRemoteWnd): a push
// button, check box, radio button or group box, as its style says.

#include "tools/remote/RemoteWnd.h"

class CRemoteButton : public CRemoteWnd {
public:
    CRemoteButton() : CRemoteWnd(remote::kRemoteButton) {}

    // Fills the description and sends it; false without a manager or a
    // parent, else as CRemoteUIManager::SendCreateControl.
    bool Create(CRemoteUIManager* manager, const CString& text, uint32_t style, const RECT& rect, CWnd* parent, int id);
};
