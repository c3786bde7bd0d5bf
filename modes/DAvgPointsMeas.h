#pragma once
// The averaged points mode (MeasureMode 14). Recording gathers N readings
// (the settings' SamplesPerPoint) at the poll rate; once N are gathered the
// average and the spread are shown, and an accept press sends the average
// to Korvane as one point and starts the next. A delete press rejects a
// finished average. The dialog stays open for further points until Cancel.

#include "modes/DGenMeas.h"
#include "modes/NewColorStatic.h"
#include "platform/ui/Controls.h"

class DAvgPointsMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DAvgPointsMeas";

    explicit DAvgPointsMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    void ShowRecording(bool on) override;
    void DoDataExchange(CDataExchange* dx) override;

    void ResetSamples();
    void ShowSampleCount();
    void ShowAverage();

    CString AverageText[3];
    CString TipText;
    Vector Average;
    unsigned int SentPoints = 0;
    int SampleCount = 0;

    const NewColorStatic& Indicator() const { return m_indicator; }

private:
    int SamplesWanted() const;
    // Average and spread of the gathered readings, shown.
    void ComputeAndShowAverage();

    NewColorStatic m_indicator;
    CProgressCtrl m_bar;
};
