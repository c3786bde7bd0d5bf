#pragma once
// The collection and group name fields of the main dialog: combo boxes with
// an edit field (ControlKind::ComboEdit) whose window text is the name. The
// program reads and sets that text; the drop-down list offers the names used
// in this session, most recent first, so that the user can go back to an
// earlier collection or group with one pick.

#include "platform/ui/Controls.h"

class KovaNamePicker : public CComboBox {
public:
    static constexpr int kMaxRecentNames = 10;

    // Sets the field's text and puts the name at the top of the list.
    void SetWindowText(const CString& name);
    using CWnd::GetWindowText;

    // Puts a name at the top of the recent list (a name already listed, in
    // any case or with other blanks around it, moves up instead of being
    // listed twice; empty names are not listed). The field's text is not
    // changed.
    void RememberName(const CString& name);
};

class CollectionNamePicker : public KovaNamePicker {};

class GroupNamePicker : public KovaNamePicker {};
