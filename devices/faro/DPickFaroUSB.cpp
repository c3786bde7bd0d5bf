#include "devices/faro/DPickFaroUSB.h"

#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/System.h"

DPickFaroUSB::DPickFaroUSB(const CStringArray& serialNumbers, CWnd* parent)
    : CDialog(Template(), parent), m_serialNumbers(serialNumbers) {}

BOOL DPickFaroUSB::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    m_list.SubclassDlgItem(IDC_SERIAL_NUMBERS, this);
    for (const CString& serial : m_serialNumbers) m_list.AddString(serial);
    return TRUE;
}

void DPickFaroUSB::OnOkButton() {
    const int selected = m_list.GetCurSel();
    if (selected < 0 || selected >= m_serialNumbers.GetSize()) {
        AfxMessageBox(TevLang("Select an Arm"), MB_OK | MB_ICONERROR);
        return;
    }
    m_chosen = m_serialNumbers.GetAt(selected);
    EndDialog(IDOK);
}
