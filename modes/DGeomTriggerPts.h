#pragma once
// The geometry-trigger mode (MeasureMode 15). While recording is on, every
// poll tests the probe's path since the previous poll against the trigger
// shapes of the host link's GeomTriggerWrapper; each crossing goes to
// Korvane as a point, in a group named after the trigger, with a beep. The
// user sweeps the probe through the triggers instead of pressing a button
// for each point. Starting or stopping the recording begins a new path, so
// the probe's travel while recording was off never counts as a crossing.

#include "modes/DGenMeas.h"
#include "modes/NewColorStatic.h"
#include "platform/kova/ui/PictureButton.h"

class DGeomTriggerPts : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DGeomTrigger";
    static constexpr const char* kTitle = "Geometry Trigger Measurement";
    // The speaker tone where the arm has no beep pattern and the system
    // sound is not there.
    static constexpr int kToneHz = 700;
    static constexpr int kToneMs = 200;
    static constexpr int kHitPattern = 100;

    explicit DGeomTriggerPts(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void RefreshNames() override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    void ShowRecording(bool on) override;
    void DoDataExchange(CDataExchange* dx) override;

    CString DialogGroupName;
    CString DialogPointName;
    CString TipText;
    CString CountText;
    BYTE HavePrevious = 0;
    Vector PreviousPosition;
    // Trigger points sent in this run.
    int TriggerPointsSent = 0;

    const NewColorStatic& Indicator() const { return m_indicator; }

private:
    void OnDefaultButton();
    void StepGroup(int delta);
    void StepTarget(int sign);
    void SignalHit();

    NewColorStatic m_indicator;
    PictureButton m_groupInc{168};
    PictureButton m_targInc{167};
};
