/*
 * Creates an edit field through the base's Describe with an empty text.
 */
#include "tools/remote/RemoteEdit.h"

bool CRemoteEdit::Create(CRemoteUIManager* manager, uint32_t style, const RECT& rect, CWnd* parent, int id) {
    return Describe(manager, CString(), style, rect, parent, id);
}
