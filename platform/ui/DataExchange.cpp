/*
 * Moves values between a dialog's members and its controls, in the direction given by
 * m_bSaveAndValidate. The DDX functions find their control through PrepareCtrl, which also records
 * its id; when a text won't parse or a DDV check refuses a value, FailWith shows a message and
 * Fail focuses the recorded control and throws. A DDV check records no id itself, so it must
 * directly follow the DDX call for the same control. The exception ends the exchange at that
 * point, so later members are not touched.
 */
#include "platform/ui/DataExchange.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>

#include "platform/ui/CDialog.h"
#include "platform/ui/System.h"

// The id is recorded before the lookup, so it names the control in hand. A missing control raises
// CInvalidOperationException, which is distinct from the CUserException of a failed validation.
HWND CDataExchange::PrepareCtrl(int id) {
    m_idLastControl = id;
    HWND control = m_pDlgWnd->GetDlgItemHandle(id);
    if (!control) throw CInvalidOperationException(CString::Formatted("dialog has no control %d", id).str());
    return control;
}

void CDataExchange::Fail() {
    // An id of 0 means no control has been prepared yet, so there is nothing to focus. The throw
    // happens in either case.
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        if (HWND control = m_pDlgWnd->GetDlgItemHandle(m_idLastControl)) fw::System().SetFocus(control);
    }
    throw CUserException();
}

namespace {

CString ControlText(CDataExchange* dx, int id) { return fw::System().GetWindowText(dx->PrepareCtrl(id)); }

void SetControlText(CDataExchange* dx, int id, const CString& text) {
    fw::System().SetWindowText(dx->PrepareCtrl(id), text);
}

// Accepts a whole decimal number with blanks around it: " 12 " gives 12, while "12x", "0x10" and
// blank text are refused. `value` is written only on success.
bool ParseLong(const CString& text, long long* value) {
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty()) return false;
    // strtoll sets errno on overflow but doesn't clear it, so an older ERANGE would make a good
    // number look bad.
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(trimmed.GetString(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    *value = parsed;
    return true;
}

// Follows the same rules as ParseLong, with strtod reading the number, so exponents are accepted
// ("1e3" is 1000) and an overflow such as "1e999" is refused. The decimal point is that of the
// current C locale.
bool ParseDouble(const CString& text, double* value) {
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty()) return false;
    errno = 0;
    char* end = nullptr;
    double parsed = std::strtod(trimmed.GetString(), &end);
    if (errno == ERANGE || *end != '\0') return false;
    *value = parsed;
    return true;
}

// The message box comes first and the focus moves after it is dismissed. `message` may point into
// a temporary string of the caller, which lives until this call ends.
[[noreturn]] void FailWith(CDataExchange* dx, const char* message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    dx->Fail();
}

template <typename T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, long long minimum, long long maximum) {
    // Parsing in long long lets the limits be tested before narrowing: for an unsigned int, -1 and
    // 4294967296 are refused instead of wrapping. FailWith doesn't return, so `value` changes only
    // for an accepted number.
    if (dx->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseLong(ControlText(dx, id), &parsed) || parsed < minimum || parsed > maximum)
            FailWith(dx, "Please enter an integer.");
        value = static_cast<T>(parsed);
    } else {
        SetControlText(dx, id, CString::Formatted("%lld", static_cast<long long>(value)));
    }
}

template <typename T>
void ExchangeFloating(CDataExchange* dx, int id, T& value, int digits) {
    if (dx->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseDouble(ControlText(dx, id), &parsed)) FailWith(dx, "Please enter a number.");
        value = static_cast<T>(parsed);
    } else {
        // The digit count is what the type holds reliably. A float 0.1 widened to double is about
        // 0.100000001, and six digits show it as 0.1.
        SetControlText(dx, id, CString::Formatted("%.*g", digits, static_cast<double>(value)));
    }
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    if (dx->m_bSaveAndValidate) value = ControlText(dx, id);
    else SetControlText(dx, id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeInteger(dx, id, value, INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* dx, int id, unsigned int& value) { ExchangeInteger(dx, id, value, 0, UINT_MAX); }
void DDX_Text(CDataExchange* dx, int id, long& value) { ExchangeInteger(dx, id, value, LONG_MIN, LONG_MAX); }
void DDX_Text(CDataExchange* dx, int id, double& value) { ExchangeFloating(dx, id, value, DBL_DIG); }
void DDX_Text(CDataExchange* dx, int id, float& value) { ExchangeFloating(dx, id, value, FLT_DIG); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = fw::System().GetCheck(control);
    else fw::System().SetCheck(control, value);
}

// Works out the group from the template's order and exchanges the position in it, not a control
// id: if the group is buttons 10, 11 and 12 and 11 is checked, the value is 1.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
    // The handle isn't needed here; the call makes sure that the control exists and records its id
    // for Fail.
    dx->PrepareCtrl(id);
    auto* dialog = dynamic_cast<CDialog*>(dx->m_pDlgWnd);
    if (!dialog) throw CInvalidOperationException("radio groups need a dialog template");
    // The group: the radio button `id` and the radio buttons that follow it
    // in the template up to the next control that starts a group.
    std::vector<int> group;
    const auto& controls = dialog->Template().controls;
    bool inGroup = false;
    for (const fw::ControlTemplate& c : controls) {
        if (!inGroup) {
            // The first button is taken by id alone and skips the test below, as its own group
            // flag would otherwise end the group at once.
            if (c.id == id) {
                inGroup = true;
                group.push_back(c.id);
            }
            continue;
        }
        if (c.kind != fw::ControlKind::RadioButton || (c.style & fw::kGroup)) break;
        group.push_back(c.id);
    }
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (dialog->IsDlgButtonChecked(group[i]) == BST_CHECKED) value = static_cast<int>(i);
    } else {
        // Each button is set explicitly, so a value of -1 or one past the group leaves them all
        // unchecked.
        for (size_t i = 0; i < group.size(); ++i)
            dialog->CheckDlgButton(group[i], static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) index = fw::System().GetCurSel(control);
    else fw::System().SetCurSel(control, index);
}

// The current selection is read and set through the same system calls for both kinds of list, so
// the combo box version serves here too.
void DDX_LBIndex(CDataExchange* dx, int id, int& index) { DDX_CBIndex(dx, id, index); }

void DDX_Slider(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = fw::System().GetSliderPos(control);
    else fw::System().SetSliderPos(control, value);
}

namespace {

void ExchangeListString(CDataExchange* dx, int id, CString& value) {
    HWND control = dx->PrepareCtrl(id);
    fw::WindowSystem& system = fw::System();
    if (dx->m_bSaveAndValidate) {
        int selected = system.GetCurSel(control);
        // With nothing selected the window text is taken, which for a combo box with an edit field
        // is what the user typed.
        value = selected >= 0 ? system.GetItemText(control, selected) : system.GetWindowText(control);
        return;
    }
    const int count = system.GetItemCount(control);
    // The first equal item wins when the list holds duplicates.
    for (int i = 0; i < count; ++i) {
        if (system.GetItemText(control, i) == value) {
            system.SetCurSel(control, i);
            return;
        }
    }
    // The selection is cleared before the text is set, because clearing a combo box selection also
    // empties its edit field.
    system.SetCurSel(control, -1);
    system.SetWindowText(control, value);
}

}  // namespace

void DDX_CBString(CDataExchange* dx, int id, CString& value) { ExchangeListString(dx, id, value); }
void DDX_LBString(CDataExchange* dx, int id, CString& value) { ExchangeListString(dx, id, value); }

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // The exchange runs many times in both directions, so an object that already holds a window is
    // left alone.
    if (control.m_hWnd) return;
    dx->PrepareCtrl(id);
    control.SubclassDlgItem(id, dx->m_pDlgWnd);
}

// The limits themselves are allowed. The value was stored by the DDX call before this check, so a
// refused number is already in the member.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum) {
    if (!dx->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
    FailWith(dx, CString::Formatted("Please enter an integer between %d and %d.", minimum, maximum).GetString());
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum) {
    // A NaN fails both comparisons and is therefore reported as out of range.
    if (!dx->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
    FailWith(dx, CString::Formatted("Please enter a number between %g and %g.", minimum, maximum).GetString());
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
    if (!dx->m_bSaveAndValidate || value.GetLength() <= count) return;
    FailWith(dx, CString::Formatted("Please enter no more than %d characters.", count).GetString());
}
