#include "tools/remote/RemoteWnd.h"

#include "tools/remote/RemoteUIManager.h"

bool CRemoteWnd::Describe(CRemoteUIManager* manager, const CString& text, uint32_t style, const RECT& rect,
                          CWnd* parent, int id) {
    if (!manager || !parent) return false;
    Manager = manager;
    Parent = parent;
    Text = text;
    Style = style;
    Rect = rect;
    ControlId = id;
    return manager->SendCreateControl(*this);
}
