/*
 * Keeps a combo box's list as a bounded list of recent names, newest first.
 */
#include "platform/kova/ui/NamePickers.h"

#include "platform/kova/util/StringHelper.h"

void KovaNamePicker::SetWindowText(const CString& name) {
    RememberName(name);
    CWnd::SetWindowText(name);
}

void KovaNamePicker::RememberName(const CString& name) {
    if (!m_hWnd) return;
    // The trimmed copy only tests for emptiness; the name is listed as given.
    CString trimmed(name);
    trimmed.Trim();
    if (trimmed.IsEmpty()) return;
    // Backwards, because a deletion shifts the later entries.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (StringHelper::NameCompare(GetItemText(i), name)) DeleteString(i);
    InsertString(0, name);
    while (GetCount() > kMaxRecentNames) DeleteString(GetCount() - 1);
}
