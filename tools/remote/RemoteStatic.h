#pragma once
// CRemoteStatic: a static text on the remote panel (see CRemoteWnd), which
// can also show a bitmap (CRemoteUIManager::SendBitmap).

#include "tools/remote/RemoteWnd.h"

class CRemoteStatic : public CRemoteWnd {
public:
    CRemoteStatic() : CRemoteWnd(remote::kRemoteStatic) {}

    // Fills the description and sends it; false without a manager or a
    // parent, else as CRemoteUIManager::SendCreateControl.
    bool Create(CRemoteUIManager* manager, const CString& text, uint32_t style, const RECT& rect, CWnd* parent, int id);
};
