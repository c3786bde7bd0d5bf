#pragma once
// The controls the program uses, as thin objects over a control of a dialog
// (attached with DDX_Control or SubclassDlgItem).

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

class CListBox : public CListItems {};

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
