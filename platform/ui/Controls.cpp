/*
 * Forwards each control call to the window system behind fw::System(), passing the object's
 * m_hWnd, so contents, checks and positions live in the window and not in these objects. Calls on
 * an object without a window are harmless: setters do nothing and getters answer a neutral value
 * (0, false, empty text, -1 or LB_ERR). The list searches, the bounded copy of selected indices
 * and the one-ended slider ranges are built here from those forwarded calls.
 */
#include "platform/ui/Controls.h"

#include <algorithm>

int CButton::GetCheck() const { return m_hWnd ? fw::System().GetCheck(m_hWnd) : 0; }
void CButton::SetCheck(int state) {
    if (m_hWnd) fw::System().SetCheck(m_hWnd, state);
}
void CButton::SetState(bool pressed) {
    if (m_hWnd) fw::System().SetPressed(m_hWnd, pressed);
}
bool CButton::GetState() const { return m_hWnd && fw::System().IsPressed(m_hWnd); }

// Without a window the && stops before the system is called, so the answer is the same false as
// for a refused bitmap.
bool CStatic::SetBitmap(const CBitmap* bitmap) { return m_hWnd && fw::System().SetStaticBitmap(m_hWnd, bitmap); }

bool CStatic::SetColors(uint32_t text, uint32_t background) {
    return m_hWnd && fw::System().SetControlColors(m_hWnd, text, background);
}

int CListItems::AddString(const CString& text) { return m_hWnd ? fw::System().AddItem(m_hWnd, text) : -1; }
int CListItems::InsertString(int index, const CString& text) {
    return m_hWnd ? fw::System().InsertItem(m_hWnd, index, text) : -1;
}
int CListItems::DeleteString(int index) { return m_hWnd ? fw::System().DeleteItem(m_hWnd, index) : -1; }
void CListItems::ResetContent() {
    if (m_hWnd) fw::System().ResetItems(m_hWnd);
}
int CListItems::GetCount() const { return m_hWnd ? fw::System().GetItemCount(m_hWnd) : 0; }
int CListBox::SetTopIndex(int index) { return m_hWnd ? fw::System().SetTopIndex(m_hWnd, index) : LB_ERR; }
int CListBox::GetTopIndex() const { return m_hWnd ? fw::System().GetTopIndex(m_hWnd) : LB_ERR; }
void CListBox::SetHorizontalExtent(int pixels) {
    if (m_hWnd) fw::System().SetHorizontalExtent(m_hWnd, pixels);
}
int CListBox::GetHorizontalExtent() const { return m_hWnd ? fw::System().GetHorizontalExtent(m_hWnd) : 0; }
int CListBox::GetSelCount() const { return m_hWnd ? fw::System().GetSelectedCount(m_hWnd) : LB_ERR; }
std::vector<int> CListBox::GetSelItems() const {
    return m_hWnd ? fw::System().GetSelectedItems(m_hWnd) : std::vector<int>();
}
// Asks GetSelCount first, because the vector overload gives an empty list without a window and so
// can't report the error. The count is held between 0 and the number selected: with three
// selected, maxItems 2 copies two, and maxItems -1 copies none and leaves `indices` untouched.
int CListBox::GetSelItems(int maxItems, int* indices) const {
    if (GetSelCount() < 0) return LB_ERR;
    const std::vector<int> selected = GetSelItems();
    const int count = std::min(std::max(maxItems, 0), static_cast<int>(selected.size()));
    std::copy(selected.begin(), selected.begin() + count, indices);
    return count;
}
int CListBox::GetSel(int index) const { return m_hWnd ? fw::System().IsItemSelected(m_hWnd, index) : LB_ERR; }
int CListBox::SetSel(int index, bool select) {
    return m_hWnd ? fw::System().SetItemSelected(m_hWnd, index, select) : LB_ERR;
}
int CListItems::GetCurSel() const { return m_hWnd ? fw::System().GetCurSel(m_hWnd) : -1; }
int CListItems::SetCurSel(int index) { return m_hWnd ? fw::System().SetCurSel(m_hWnd, index) : -1; }
void CListItems::GetText(int index, CString& text) const { text = GetItemText(index); }
CString CListItems::GetItemText(int index) const {
    return m_hWnd ? fw::System().GetItemText(m_hWnd, index) : CString();
}

// Compares whole texts without regard to case. With four items and startAfter 1 the visits are 2,
// 3, 0, 1, so the item at startAfter is tried last.
int CListItems::FindStringExact(int startAfter, const CString& text) const {
    const int count = GetCount();
    if (count <= 0) return -1;
    // Searches the whole list, starting after `startAfter` and wrapping round.
    int start = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int n = 0; n < count; ++n) {
        // For the last index start equals count, and the remainder brings it back to item 0.
        int i = (start + n) % count;
        if (GetItemText(i).CompareNoCase(text.GetString()) == 0) return i;
    }
    return -1;
}

// Selects the first item that begins with the text, ignoring case, in the same wrapping order as
// FindStringExact. An empty text matches the first item visited. An empty list skips the loop, so
// the remainder by count is never taken with zero.
int CListItems::SelectString(int startAfter, const CString& text) {
    const int count = GetCount();
    int start = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    CString prefix(text);
    prefix.MakeLower();
    for (int n = 0; n < count; ++n) {
        int i = (start + n) % count;
        CString item = GetItemText(i);
        item.MakeLower();
        // An item shorter than the prefix yields its whole text here and so compares unequal.
        if (item.Left(prefix.GetLength()) == prefix) return SetCurSel(i);
    }
    return -1;
}

// Turns the system's yes or no into the list box convention of 0 for success and -1 for failure.
int CListItems::SetItemData(int index, uintptr_t data) {
    return m_hWnd && fw::System().SetItemData(m_hWnd, index, data) ? 0 : -1;
}
// A 0 can also be data that was stored as 0, so it doesn't prove that the item or the window is
// absent.
uintptr_t CListItems::GetItemData(int index) const { return m_hWnd ? fw::System().GetItemData(m_hWnd, index) : 0; }

// The redraw argument is accepted for callers but has no effect.
void CSliderCtrl::SetRange(int low, int high, BOOL) {
    if (m_hWnd) fw::System().SetSliderRange(m_hWnd, low, high);
}
// The system takes both ends at once, so the other end is read back and passed on unchanged.
void CSliderCtrl::SetRangeMin(int low, BOOL redraw) { SetRange(low, GetRangeMax(), redraw); }
void CSliderCtrl::SetRangeMax(int high, BOOL redraw) { SetRange(GetRangeMin(), high, redraw); }
int CSliderCtrl::GetRangeMin() const {
    int low = 0, high = 0;
    if (m_hWnd) fw::System().GetSliderRange(m_hWnd, &low, &high);
    return low;
}
int CSliderCtrl::GetRangeMax() const {
    int low = 0, high = 0;
    if (m_hWnd) fw::System().GetSliderRange(m_hWnd, &low, &high);
    return high;
}
void CSliderCtrl::SetPos(int pos) {
    if (m_hWnd) fw::System().SetSliderPos(m_hWnd, pos);
}
int CSliderCtrl::GetPos() const { return m_hWnd ? fw::System().GetSliderPos(m_hWnd) : 0; }

void CProgressCtrl::SetRange(int low, int high) {
    if (m_hWnd) fw::System().SetProgressRange(m_hWnd, low, high);
}
// The old position has to be read before the new one is written, as it is the result.
int CProgressCtrl::SetPos(int pos) {
    int previous = GetPos();
    if (m_hWnd) fw::System().SetProgressPos(m_hWnd, pos);
    return previous;
}
int CProgressCtrl::GetPos() const { return m_hWnd ? fw::System().GetProgressPos(m_hWnd) : 0; }
