#pragma once
// Data exchange between a dialog's members and its controls. UpdateData(TRUE)
// reads the controls into the members and validates them; UpdateData(FALSE)
// shows the members in the controls. A value that does not parse is reported
// to the user, the control gets the focus, and UpdateData returns FALSE with
// the members left as they were from that control on.

#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/ui/CWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    int m_idLastControl = 0;

    HWND PrepareCtrl(int id);
    // Reports a failed validation: the last control gets the focus and the
    // exchange ends with UpdateData returning FALSE.
    [[noreturn]] void Fail();
};

// Thrown by CDataExchange::Fail after the user has been told; caught by
// UpdateData.
class CUserException : public CException {
public:
    CUserException() : CException("validation failed") {}
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, unsigned int& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button of the group that starts at `id`;
// -1 when none is checked.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// A slider's position.
void DDX_Slider(CDataExchange* dx, int id, int& value);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
// Attaches `control` to the dialog's control `id` the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Range checks, run only when saving; out-of-range values are reported.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
