#pragma once
// The simulated scanner: without an arm the interface can still produce
// scanner data. "Start" generates random laser lines at the chosen rate and
// feeds them into the arm's scanner clouds as a real scanner would, while
// the main dialog's cloud-send timer sends them to Korvane; "Stop" ends the
// stream. No mode poll timer runs here.
//
// The line loop runs inside the Start handler and pumps the messages, so
// Stop, Done and closing are handled from within it; every way the dialog
// ends (a cancel from outside included) stops the loop.

#include <memory>

#include "modes/DGenMeas.h"
#include "platform/kova/util/CriticalSectionWrapper.h"

class DSimScannerMeas : public DGenMeas {
public:
    // Guards of the line parameters: a line has no fewer than 0 and no more
    // than this many positions, and at least one line is made per second.
    static constexpr int kMaxPointsPerLine = 100000;

    explicit DSimScannerMeas(CWnd* parent = nullptr);
    ~DSimScannerMeas() override;

    // Replaces the base's opening: icon, translation and the fields; no
    // point group and no poll timer.
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnClose() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnStartScan();
    void StopSimulation();
    void OnDoneButton();
    // The line loop; returns when the simulation is stopped.
    void RunScanSimulation();

    std::unique_ptr<CriticalSectionWrapper> Lock;
    BYTE Running = 0;
    BYTE StopFlag = 0;
    int PointsPerLine = 512;
    int VaryBy = 32;
    int LinesPerSecond = 100;
    int LinesMade = 0;  // in this dialog's runs

    // Where the next line lies, kept for the whole program run (metres):
    // each line moves 0.1 m on in x; a new band starts 3 m on in y.
    static double X0;
    static double Y0;

private:
    void MakeLine(bool stripes);
};

// The simulated arm's scanner start: the dialog, run modally as the
// running mode. 1.
int RunSimulatedScanner();
