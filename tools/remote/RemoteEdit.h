#pragma once
// CRemoteEdit: an edit field on the remote panel (see CRemoteWnd), made
// empty.

#include "tools/remote/RemoteWnd.h"

class CRemoteEdit : public CRemoteWnd {
public:
    CRemoteEdit() : CRemoteWnd(remote::kRemoteEdit) {}

    // Fills the description and sends it; false without a manager or a
    // parent, else as CRemoteUIManager::SendCreateControl.
    bool Create(CRemoteUIManager* manager, uint32_t style, const RECT& rect, CWnd* parent, int id);
};
