#pragma once
// The log-on dialog: the user picks the running Korvane and the arm
// instrument in it before the interface connects. The host link runs it
// from its connection loop whenever the command line names no instrument;
// OK connects to the pick, Cancel ends the program. It opens where it was
// last closed.

#include <cstdint>

#include "hostlink/BrowseTreeCtrl.h"
#include "platform/ui/CDialog.h"

class DLogon2 : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DLogon2";
    static constexpr const char* kInvalidPick =
        "Please Select a valid Kova to connect to.\nYou will need to have Kova running and the proper instrument "
        "added to the model.";

    explicit DLogon2(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    void OnShowWindow(BOOL show, UINT status) override;

    // The caller fills these before the dialog runs and reads them after OK.
    CString HostComputerName;
    uint16_t HostPort = 52100;  // where the host is asked for its instruments
    CString InstrumentName;
    int InstrumentId = 0;
    CString UserName;
    int ShowAll = 0;
    int ConnectToArm = 1;
    int ConfigureInstrument = 0;

    KovaBrowseTreeCtrl Tree;

private:
    void OnShowAllClicked();
};
