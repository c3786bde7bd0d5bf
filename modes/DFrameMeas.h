#pragma once
// The frame mode (MeasureMode 11): each record press takes the probe's full
// frame (position and orientation), shows it in Korvane's frame and units
// and sends it to Korvane under the frame-name field, which then advances.
// A frame Korvane asks for is answered on the next idle poll.

#include "modes/DGenMeas.h"

class DFrameMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DFrameMeas";

    explicit DFrameMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    // The display of the frame being recorded (nothing is sent here).
    void RecordFrame() override;
    // Ends the mode.
    void AcceptFeature() override;
    // The simulated probe, pointing straight down, jumps to a random place
    // 0.3 m below the arm's origin.
    int SimulatePoint(int groupIndex) override;
    void DoDataExchange(CDataExchange* dx) override;

    CString FrameName;
    CString CurrentFrameText;
    CString LastFrameText;
    CString CountText;
    CString TipText;
    int FramesRecorded = 0;  // record presses of this run

private:
    void ShowTexts();
};
