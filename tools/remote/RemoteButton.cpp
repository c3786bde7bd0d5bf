/*
 * Creates a button by handing all its arguments, caption included, to the base's Describe.
 */
#include "tools/remote/RemoteButton.h"

bool CRemoteButton::Create(CRemoteUIManager* manager, const CString& text, uint32_t style, const RECT& rect, CWnd* parent,
                           int id) {
    return Describe(manager, text, style, rect, parent, id);
}
