#pragma once
// "Faro Probe Calibrations": shows the FARO arm's serial number, calibration
// date and version, and runs the arm's probe calibration through
// FaroArm.dll. Without the library the dialog says so and goes on with the
// stand-in entry, which opens nothing.

#include "platform/ui/CDialog.h"
#include "platform/ui/DialogTemplate.h"

class DCalFaro : public CDialog {
public:
    enum : int {
        IDD = 140,
        IDC_SERIAL_NUMBER = 1022,
        IDC_CALIBRATION_DATE = 1023,
        IDC_VERSION = 1024,
        IDC_RUN_PROBE_CAL = 1049,
    };
    static constexpr const char* kPlacementKey = "Kova_Arms_DCalFaro";
    // How long the dialog keeps asking the arm to open.
    static constexpr unsigned kOpenTimeoutMs = 1000;
    static constexpr unsigned kOpenRetryMs = 10;

    static const fw::DialogTemplate& Template();

    explicit DCalFaro(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnDestroy() override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnRunProbeCal();
};
