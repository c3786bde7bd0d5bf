#pragma once
// The controls the program uses, as thin objects over a control of a dialog
// (attached with DDX_Control or SubclassDlgItem).

#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/CWnd.h"

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int state);
    // Shows the button pressed or released without clicking it.
    void SetState(bool pressed);
    bool GetState() const;
    void SetIcon(int iconId) { CWnd::SetIcon(iconId); }
};

class CStatic : public CWnd {
public:
    // Shows a copy of the bitmap (null: none); false when it cannot.
    bool SetBitmap(const CBitmap* bitmap);
    // Draws the text and the background in these colours (0x00BBGGRR);
    // false when it cannot.
    bool SetColors(uint32_t text, uint32_t background);
};

class CEdit : public CWnd {};

// List boxes and combo boxes share one set of item operations.
class CListItems : public CWnd {
public:
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetText(int index, CString& text) const;
    CString GetItemText(int index) const;
    int FindStringExact(int startAfter, const CString& text) const;
    int SelectString(int startAfter, const CString& text);
    int SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
};

class CListBox : public CListItems {
public:
    // Scrolls so that the item is the top line, as far as the scroll range
    // goes; LB_ERR for an index outside the list.
    int SetTopIndex(int index);
    int GetTopIndex() const;
    // The width in pixels the list scrolls across horizontally.
    void SetHorizontalExtent(int pixels);
    int GetHorizontalExtent() const;

    // Lists with the multiple-selection style (fw::kMultiSelect). There
    // GetCurSel names the item with the focus, selected or not.
    int GetSelCount() const;  // LB_ERR for a single-selection list
    // Fills up to `maxItems` indices of the selected items in list order;
    // returns how many it filled, or LB_ERR for a single-selection list.
    int GetSelItems(int maxItems, int* indices) const;
    std::vector<int> GetSelItems() const;
    int GetSel(int index) const;  // positive when selected, 0 when not, LB_ERR outside the list
    int SetSel(int index, bool select = true);  // index -1: every item
};

class CComboBox : public CListItems {
public:
    void GetLBText(int index, CString& text) const { GetText(index, text); }
};

// A slider keeps its position inside its range: positions set outside it
// are held to its nearest end.
class CSliderCtrl : public CWnd {
public:
    void SetRange(int low, int high, BOOL redraw = FALSE);
    void SetRangeMin(int low, BOOL redraw = FALSE);
    void SetRangeMax(int high, BOOL redraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int pos);
    int GetPos() const;
};

class CProgressCtrl : public CWnd {
public:
    void SetRange(int low, int high);
    int SetPos(int pos);
    int GetPos() const;
};
