#pragma once
// "Communication Settings": the port of a serial arm and, for arms whose
// line can change, its baud rate and framing. The layout int the caller
// points to chooses what is offered:
//   1  ports "Com1:" to "Com8:", "USB", "Wi-Fi";
//   2  ports "Com1:" to "Com9:", the baud rates and the framings;
//   3  ports "Com1:" to "Com9:" (also any other value, and no layout at all).
// The members are combo-box indexes; the caller reads them after OK.

#include "platform/ui/CDialog.h"
#include "platform/ui/DialogTemplate.h"

class DSerialPortSettings : public CDialog {
public:
    enum : int {
        IDD = 144,
        IDC_PORT = 1007,
        IDC_BAUD_RATE = 1070,
        IDC_BAUD_RATE_LABEL = 1071,
        IDC_FRAMING_LABEL = 1097,
        IDC_FRAMING = 1098,
    };
    enum Layout : int { kPortsUsbWifi = 1, kPortsAndLine = 2, kPortsOnly = 3 };
    static constexpr const char* kPlacementKey = "Kova_Arms_DSerialPortSettings";

    static const fw::DialogTemplate& Template();

    explicit DSerialPortSettings(int* layout, CWnd* parent = nullptr);

    int m_port = 0;
    int m_baudRate = 0;
    int m_framing = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroy() override;
    void OnShowWindow(BOOL show, UINT status) override;

private:
    int Layout() const;
    int* m_layout;
};
