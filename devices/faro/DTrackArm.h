#pragma once
// "TrackArm Control": the user picks the tracker in Korvane, couples the
// TrackArm (the arm driver lets the arm go meanwhile), locates the arm in
// the tracker's frame so Korvane places the instrument there, and starts
// active machine control. Closing the dialog uncouples the TrackArm and
// connects the arm driver again; the dialog stays open while that fails.

#include <memory>

#include "devices/faro/TrackArmInterface.h"
#include "platform/ui/CDialog.h"

class DTrackArm : public CDialog {
public:
    // The pause after a successful uncoupling before the dialog closes.
    static constexpr unsigned kCloseDelayMs = 250;

    explicit DTrackArm(CWnd* parent = nullptr);
    ~DTrackArm() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnClose() override;
    // Enter and Cancel take the close's way, so the dialog never ends with
    // the TrackArm still coupled.
    void OnOK() override;
    void OnCancel() override;

    void OnSelectTracker();
    void OnConnectTrackArm();
    void OnLocateArm();
    void OnActiveMachineControl();

    bool ConnectTrackArm();
    bool DisconnectTrackArm();

    TrackArmInterface& Interface() { return *m_trackArm; }

    int NewArm = 0;  // 0 "Move Existing Arm", 1 "Make New Arm"

private:
    void Enable(int id, bool enable);

    std::unique_ptr<TrackArmInterface> m_trackArm;
};

// Runs the TrackArm dialog modally over the main dialog.
int RunTrackArmDialog();
// Puts the dialog behind the main dialog's TrackArm entry point.
void InstallTrackArmDialog();
