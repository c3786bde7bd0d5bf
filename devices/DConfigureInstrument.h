#pragma once
// The dialog in which the user tells the RDS service how the arm is attached:
// its control pack, and USB, Wi-Fi or wired Ethernet, with the network
// address for the network cases. It edits a copy of a connection record; the
// caller reads the edited record after OK.

#include "devices/rds/ConnectionConfig.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

class DConfigureInstrument : public CDialog {
public:
    enum : int {
        IDD = 316,
        IDC_TRACKER_ADDRESS = 1242,
        IDC_CONTROL_PACK = 1243,
        IDC_USB = 1244,
        IDC_WIFI = 1245,
        IDC_WIRED_ETHERNET = 1246,
        IDC_ADDRESS_LABEL = 1247,
        IDC_CONTROL_PACK_LABEL = 1248,
    };
    // Connection kinds of the record.
    enum : int32_t { kUsb = 1, kWifi = 2, kWiredEthernet = 3 };
    // The device kind every record edited here is sent with.
    static constexpr int32_t kArmDeviceKind = 3;
    static constexpr const char* kPlacementKey = "Kova_Arms_DConfigureInstrument";

    struct ControlPack {
        const char* name;
        int32_t value;
    };
    // The packs in list order, with their record values.
    static const ControlPack kControlPacks[8];
    // Which connections a pack value offers, and whether its network
    // connections need an address typed in.
    static bool OffersUsb(int32_t pack);
    static bool OffersWifi(int32_t pack);
    static bool OffersWiredEthernet(int32_t pack);
    static bool NeedsAddress(int32_t pack);

    static const fw::DialogTemplate& Template();

    DConfigureInstrument(const Rds::Api::ConnectionConfig& config, CWnd* parent = nullptr);

    const Rds::Api::ConnectionConfig& Config() const { return m_config; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    void OnShowWindow(BOOL show, UINT status) override;

    void OnSelchangeControlPack();
    void OnConnectionChanged();

private:
    int32_t SelectedPack() const;
    void ShowControl(int id, bool show);

    Rds::Api::ConnectionConfig m_config;
    CComboBox m_controlPack;
};
