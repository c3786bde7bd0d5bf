/*
 * Moves text between a dialog control and a string, in the direction m_bSaveAndValidate gives.
 */
#include "platform/kova/ui/DataExchangeTev.h"

#include "platform/ui/DataExchange.h"

void DDX_TextTev(CDataExchange* dx, int id, CString& value) {
    dx->PrepareCtrl(id);
    CWnd* dialog = dx->m_pDlgWnd;
    if (dx->m_bSaveAndValidate) value = dialog->GetDlgItemText(id);
    else dialog->SetDlgItemText(id, value);
}
