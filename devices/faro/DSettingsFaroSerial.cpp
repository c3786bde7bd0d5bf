#include "devices/faro/DSettingsFaroSerial.h"

#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"

DSettingsFaroSerial::DSettingsFaroSerial(CWnd* parent) : CDialog(Template(), parent) {
    MapCommand(IDC_MOUSE_MODE, [this] { OnMouseModeCheck(); });
}

void DSettingsFaroSerial::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_MOUSE_SPEED, m_speed);
    DDX_Control(dx, IDC_BACK_BUTTON_CENTERS, m_backButton);
    DDX_Check(dx, IDC_MOUSE_MODE, m_mouseModeOn);
    DDX_Slider(dx, IDC_MOUSE_SPEED, m_mouseSpeed);
    DDX_Check(dx, IDC_BACK_BUTTON_CENTERS, m_backButtonCenters);
}

BOOL DSettingsFaroSerial::OnInitDialog() {
    // The range first: the members are shown on a slider that knows it.
    m_speed.SubclassDlgItem(IDC_MOUSE_SPEED, this);
    m_speed.SetRange(kSlowest, kFastest);
    CDialog::OnInitDialog();
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    OnMouseModeCheck();
    return TRUE;
}

void DSettingsFaroSerial::OnMouseModeCheck() {
    UpdateData(TRUE);
    const BOOL on = m_mouseModeOn != 0;
    m_speed.EnableWindow(on);
    m_backButton.EnableWindow(on);
}
