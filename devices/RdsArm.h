#pragma once
// The arm driver of the Romer arms that the RDS service serves (Multi-Gage,
// Absolute SI/SE, Absolute). Positions, joint angles, button states, probe
// changes and scanner lines are not polled: the service sends them as
// events and the messenger writes them into this driver as they arrive.
// The driver turns the arm abstraction's operations into RDS requests, starts
// and stops the arm's own line scanner through RDS and the ScanWorks
// scanner link, and runs as the simulated arm (ArmBase) whenever the arm is
// not connected.
//
// Threads: the user-interface thread, except ShowStatusText,
// PostCloseScannerDialog and StopScanWorks, which the ScanWorks listener
// also calls. Status texts reach the scanner log through the messenger
// window's mailbox (queued under its lock, one posted message each).

#include <atomic>
#include <memory>

#include "arm/ArmBase.h"
#include "devices/ScanWorksLink.h"
#include "devices/ScanWorksMailbox.h"
#include "platform/base/Types.h"
#include "platform/kova/math/Transform.h"

class RDSWindowsMessenger;

class RdsArm : public ArmBase {
public:
    // A press held this long is a long press.
    static constexpr DWORD LongPressMs = 1500;
    // How long Connect waits for the arm to report itself connected.
    static constexpr DWORD ConnectWaitMs = 5000;
    static constexpr int ScannerLogList = 1107;
    static constexpr int MaxScannerLogLines = 100;

    RdsArm();
    ~RdsArm() override;

    // --- driver interface ---------------------------------------------------
    // True to go on (connected, or the user took the simulated arm), false
    // to end the program.
    bool Connect(int axisCount) override;
    int Disconnect() override;
    // Always has data (1).
    int Poll() override;
    int ReadPosition() override;
    int ReadJoints(bool step) override;
    // At most one button per call, in the order 1, 2, 3; the new ButtonEvent.
    int ReadButtons() override;
    // A press held LongPressMs or longer: *kind 512; a shorter one 256 (left
    // as it is in mouse mode, where the press is the arm's mouse click).
    int GetButtonPress(int button, int* kind) override;
    bool IsRdsArm() override { return true; }
    void ReportArmInfo() override;
    int ShowControlPanel() override;
    int StartScanner() override;
    int StopScanner() override;
    void ShowStatusText(CString text) override;
    bool SwitchToProbe() override;
    bool SwitchToScanner() override;
    int GetButtonCount() override { return 3; }
    int CheckProbe() override { return ProbeValid ? 1 : 0; }
    int ArmBeep(int frequency, int milliseconds) override;
    void PlayBeepPattern(int pattern) override;
    int IsMouseMode() override;
    void SetMouseMode(bool on) override;
    void ToggleMouseMode() override;
    void StartArmCalibration() override;
    void ShowArmUtility() override;

    // The ScanWorks run (the link in ScanWorksLink).
    virtual bool StartScanWorks();
    // Either thread.
    virtual bool StopScanWorks();

    // --- for the messenger window and the ScanWorks link -----------------------
    // WM_RDS_STATUS_TEXT: the next status text into the open scanner log.
    void AppendScannerLogLine();
    // Either thread: the scanner log is asked to close.
    void PostCloseScannerDialog();
    // WM_RDS_RESTORE_POLL_TIMER: the normal poll after a scanner run.
    bool RestoreNormalPollTimer();
    // A triggered position of probe type 10 as one measured point.
    void SendTriggeredPoint();
    // The end of the arm's own scanner run when a touch probe replaced the
    // scanner: the cloud timer off, the rest of the cloud sent, the poll
    // timers back. False when no run was going.
    bool EndScannerRun();

    RDSWindowsMessenger& GetMessenger() { return *Messenger; }
    ScanWorksMailbox& GetMailbox() { return Mailbox; }
    ScanWorksLink& GetScanWorksLink();
    bool IsScanning() const { return Scanning.load(); }
    void SetScanning(bool scanning) { Scanning.store(scanning); }

    // --- state, in this order ------------------------------------------------
    // A scan is acquiring (the arm's own run or a ScanWorks run).
    std::atomic<bool> Scanning{false};
    // ScanWorks' own axes, applied to its points after SensorTransform.
    Transform ScanWorksSensorTransform;

private:
    class ScanWorksHooks;

    // The cloud timer off, then the poll timers back (a start that failed).
    void RestoreAfterFailedStart();

    RDSWindowsMessenger* Messenger = nullptr;  // owned
    ScanWorksMailbox Mailbox;
    // A StopScanWorks is sending the stop commands (either thread).
    std::atomic<bool> StoppingScanWorks{false};
    std::unique_ptr<ScanWorksHooks> Hooks;
    std::unique_ptr<ScanWorksLink> ScanWorks;
};
