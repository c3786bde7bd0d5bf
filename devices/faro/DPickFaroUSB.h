#pragma once
// "Pick Faro Arm": the user chooses one of several USB arms by its serial number.

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

class DPickFaroUSB : public CDialog {
public:
    enum : int { IDD = 165, IDC_SERIAL_NUMBERS = 1122 };

    static const fw::DialogTemplate& Template();

    explicit DPickFaroUSB(const CStringArray& serialNumbers, CWnd* parent = nullptr);

    // The serial number picked with OK; empty otherwise.
    const CString& Chosen() const { return m_chosen; }

    BOOL OnInitDialog() override;
    void OnOK() override { OnOkButton(); }
    void OnOkButton();

private:
    CStringArray m_serialNumbers;
    CString m_chosen;
    CListBox m_list;
};
