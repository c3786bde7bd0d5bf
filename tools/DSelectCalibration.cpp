/*
 * Fills a list with the given names, tags each item with its index and hands the chosen index back
 * through ChosenIndex. A one-shot timer started at the end of initialisation applies the
 * preselection, and OK closes the dialog only when an item is selected.
 */
#include "tools/DSelectCalibration.h"

#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/System.h"
#include "res/ViewerDialogs.h"

using namespace res::selectcal;

DSelectCalibration::DSelectCalibration(CWnd* parent) : CDialog(res::SelectCalibrationDialogTemplate(), parent) {}

BOOL DSelectCalibration::OnInitDialog() {
    m_list.SubclassDlgItem(kList, this);
    CDialog::OnInitDialog();
    SetIcon(128);
    m_list.ResetContent();
    for (int i = 0; i < m_names.GetSize(); ++i) {
        const int item = m_list.AddString(m_names.GetAt(i));
        if (item >= 0) m_list.SetItemData(item, static_cast<uintptr_t>(i));
    }
    UpdateData(TRUE);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    SetTimer(kSelectTimer, kSelectTimerMs);
    return TRUE;
}

void DSelectCalibration::OnTimer(UINT_PTR id) {
    if (id == kSelectTimer) {
        KillTimer(kSelectTimer);
        // With five names, 1 to 4 are preselected; 0 and the default -1 leave the selection alone.
        if (ChosenIndex >= 1 && ChosenIndex <= m_list.GetCount() - 1) m_list.SetCurSel(ChosenIndex);
    }
    CDialog::OnTimer(id);
}

void DSelectCalibration::OnOK() {
    const int selected = m_list.GetCurSel();
    if (selected < 0) {
        MessageBox(TevLang("You must select a calibration."), CString(), MB_OK | MB_ICONSTOP);
        return;
    }
    ChosenIndex = static_cast<int>(m_list.GetItemData(selected));
    EndDialog(IDOK);
}
