/*
 * Moves a connection record between a private copy and the dialog's controls. OnInitDialog fills
 * the controls from m_config, the two change handlers decide which of them are shown, and OnOK
 * writes the choices back, so Cancel leaves the copy as it was passed in. A pack travels as the
 * item data of its list entry, and the handlers ask the Offers and Needs rules about that value
 * instead of the list position.
 */
#include "devices/DConfigureInstrument.h"

#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"

const DConfigureInstrument::ControlPack DConfigureInstrument::kControlPacks[8] = {
    {"CP0", 7},  {"CP1", 8},  {"CP2", 9},  {"CP3", 10}, {"CP Adapter for FP4", 11},
    {"CP-C", 12}, {"CP-W", 13}, {"CP-B", 14},
};

// The rules also answer for values the list does not hold (it has 7 to 14). CB_ERR, which is -1,
// fails every one of them, so without a selection no connection is offered and no address is
// needed.
bool DConfigureInstrument::OffersUsb(int32_t pack) { return pack >= 1 && pack <= 11 && pack != 6; }

bool DConfigureInstrument::OffersWifi(int32_t pack) {
    return (pack >= 2 && pack <= 5) || pack == 9 || pack == 10 || pack == 13;
}

bool DConfigureInstrument::OffersWiredEthernet(int32_t pack) {
    return pack == 5 || pack == 10 || pack == 12 || pack == 13 || pack == 14;
}

bool DConfigureInstrument::NeedsAddress(int32_t pack) { return pack >= 12 && pack <= 14; }

DConfigureInstrument::DConfigureInstrument(const Rds::Api::ConnectionConfig& config, CWnd* parent)
    : CDialog(Template(), parent), m_config(config) {
    // These handlers answer the user's changes; OnInitDialog does not call them, so the template's
    // visibility stands until the first one.
    MapNotification(IDC_CONTROL_PACK, CBN_SELCHANGE, [this] { OnSelchangeControlPack(); });
    for (int id : {IDC_USB, IDC_WIFI, IDC_WIRED_ETHERNET}) MapCommand(id, [this] { OnConnectionChanged(); });
}

BOOL DConfigureInstrument::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(128);
    m_controlPack.SubclassDlgItem(IDC_CONTROL_PACK, this);
    SetDlgItemText(IDC_TRACKER_ADDRESS, CString(fw::Utf16ToUtf8(m_config.trackerAddress)));
    // Any stored connection other than 1 or 2, such as 0 or 7, checks wired Ethernet, and OK then
    // stores 3 for it.
    const int radio = m_config.connection == kUsb    ? IDC_USB
                      : m_config.connection == kWifi ? IDC_WIFI
                                                     : IDC_WIRED_ETHERNET;
    CheckRadioButton(IDC_USB, IDC_WIRED_ETHERNET, radio);
    for (const ControlPack& pack : kControlPacks) {
        const int index = m_controlPack.AddString(pack.name);
        // The value is attached at the index AddString returned, so it stays with its name
        // whatever order the list uses.
        m_controlPack.SetItemData(index, static_cast<uintptr_t>(pack.value));
        // SetCurSel sends no CBN_SELCHANGE. A stored pack missing from the table leaves the list
        // without a selection.
        if (pack.value == m_config.controlPack) m_controlPack.SetCurSel(index);
    }
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

int32_t DConfigureInstrument::SelectedPack() const {
    const int index = m_controlPack.GetCurSel();
    if (index < 0) return CB_ERR;
    return static_cast<int32_t>(m_controlPack.GetItemData(index));
}

void DConfigureInstrument::ShowControl(int id, bool show) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void DConfigureInstrument::OnSelchangeControlPack() {
    const int32_t pack = SelectedPack();
    // A radio hidden here keeps its check: the user sees none checked until
    // a shown one is clicked.
    ShowControl(IDC_USB, OffersUsb(pack));
    ShowControl(IDC_WIFI, OffersWifi(pack));
    ShowControl(IDC_WIRED_ETHERNET, OffersWiredEthernet(pack));
    OnConnectionChanged();
}

void DConfigureInstrument::OnConnectionChanged() {
    // The test is for "not USB", so a record with no radio checked counts as a network connection,
    // as does a checked radio that is hidden.
    const bool show = NeedsAddress(SelectedPack()) && IsDlgButtonChecked(IDC_USB) != BST_CHECKED;
    ShowControl(IDC_TRACKER_ADDRESS, show);
    ShowControl(IDC_ADDRESS_LABEL, show);
    // Hiding the field puts the stored address back, because OnOK reads the text even while it is
    // hidden; an address typed for another pack must not get into the record.
    if (!show) SetDlgItemText(IDC_TRACKER_ADDRESS, CString(fw::Utf16ToUtf8(m_config.trackerAddress)));
}

void DConfigureInstrument::OnOK() {
    switch (GetCheckedRadioButton(IDC_USB, IDC_WIRED_ETHERNET)) {
    case IDC_USB: m_config.connection = kUsb; break;
    case IDC_WIFI: m_config.connection = kWifi; break;
    case IDC_WIRED_ETHERNET: m_config.connection = kWiredEthernet; break;
    default: break;  // none checked: the stored connection stays
    }
    m_config.controlPack = SelectedPack();
    m_config.deviceKind = kArmDeviceKind;
    m_config.trackerAddress = fw::Utf8ToUtf16(GetDlgItemText(IDC_TRACKER_ADDRESS).str());
    // Ends the dialog, so the record is completed first.
    CDialog::OnOK();
}

void DConfigureInstrument::OnDestroy() {
    // Saved while the window still exists. Both OK and Cancel pass through here, so the placement
    // is kept either way.
    PersistentWnd::SaveWndRect("windows", kPlacementKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}

void DConfigureInstrument::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlacementKey, this, PersistentWnd::kDialog);
}
