#include "devices/faro/DSerialPortSettings.h"

#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

DSerialPortSettings::DSerialPortSettings(int* layout, CWnd* parent) : CDialog(Template(), parent), m_layout(layout) {}

int DSerialPortSettings::Layout() const {
    if (!m_layout) return kPortsOnly;
    return (*m_layout == kPortsUsbWifi || *m_layout == kPortsAndLine) ? *m_layout : kPortsOnly;
}

void DSerialPortSettings::DoDataExchange(CDataExchange* dx) {
    DDX_CBIndex(dx, IDC_PORT, m_port);
    // The line's controls hold nothing in the other layouts: their members
    // keep what the caller gave them.
    if (Layout() == kPortsAndLine) {
        DDX_CBIndex(dx, IDC_BAUD_RATE, m_baudRate);
        DDX_CBIndex(dx, IDC_FRAMING, m_framing);
    }
}

BOOL DSerialPortSettings::OnInitDialog() {
    CDialog::OnInitDialog();
    CComboBox port, baud, framing;
    port.SubclassDlgItem(IDC_PORT, this);
    const int layout = Layout();
    const int ports = layout == kPortsUsbWifi ? 8 : 9;
    for (int i = 1; i <= ports; ++i) port.AddString(CString::Formatted("Com%d:", i));
    if (layout == kPortsUsbWifi) {
        port.AddString("USB");
        port.AddString("Wi-Fi");
    }
    port.SetCurSel(m_port);
    if (layout == kPortsAndLine) {
        baud.SubclassDlgItem(IDC_BAUD_RATE, this);
        framing.SubclassDlgItem(IDC_FRAMING, this);
        for (const char* rate : {"19200", "38400", "57600", "115200"}) baud.AddString(rate);
        for (const char* line : {"even,7,1", "none,8,1"}) framing.AddString(line);
        baud.SetCurSel(m_baudRate);
        framing.SetCurSel(m_framing);
        for (int id : {IDC_BAUD_RATE, IDC_BAUD_RATE_LABEL, IDC_FRAMING, IDC_FRAMING_LABEL})
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_SHOW);
        baud.Detach();
        framing.Detach();
    }
    port.Detach();
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

void DSerialPortSettings::OnDestroy() {
    PersistentWnd::SaveWndRect("windows", kPlacementKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}

void DSerialPortSettings::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlacementKey, this, PersistentWnd::kDialog);
}
