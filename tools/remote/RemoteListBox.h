#pragma once
// CRemoteListBox: a list box on the remote panel (see CRemoteWnd), made
// empty.

#include "tools/remote/RemoteWnd.h"

class CRemoteListBox : public CRemoteWnd {
public:
    CRemoteListBox() : CRemoteWnd(remote::kRemoteListBox) {}

    // Fills the description and sends it; false without a manager or a
    // parent, else as CRemoteUIManager::SendCreateControl.
    bool Create(CRemoteUIManager* manager, uint32_t style, const RECT& rect, CWnd* parent, int id);
};
