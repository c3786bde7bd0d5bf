#pragma once
// The stream points mode (MeasureMode 1). While recording is on every poll
// yields a sample: in spatial mode one is kept only when the probe has moved
// the configured spacing since the last kept one, in temporal mode every
// one. Kept samples collect in the current point group and go to Korvane in
// batches, each batch one measurement with one data item per point: when
// the group reaches a multiple of 5, or once SendIntervalMs have passed.

#include <cstdint>

#include "modes/DGenMeas.h"
#include "modes/NewColorStatic.h"
#include "platform/kova/ui/PictureButton.h"

class DStreamPts : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DStreamPts";
    static constexpr int kBatchSize = 5;

    explicit DStreamPts(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void StopContinuous() override;
    void RefreshNames() override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    void ShowRecording(bool on) override;
    // Samples still waiting for their batch go to Korvane before the mode
    // ends, however it is closed with OK (the button, an accept press).
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The six coordinate texts of the hidden "Current:" and "Last:" statics.
    void ShowCoordinates(const Vector& current, const Vector& last);

    CString DialogGroupName;
    CString DialogPointName;
    CString TipText;
    CString CountText;
    Vector LastKeptPosition;
    int FirstSample = 1;
    uint32_t LastSendTick = 0;
    uint32_t SendIntervalMs = 500;

    const NewColorStatic& Indicator() const { return m_indicator; }

private:
    // The current group as one batch under DialogPointName; the point name
    // then advances by perPoint for each of its points.
    void SendBatch(int perPoint);
    void OnDefaultButton();

    NewColorStatic m_indicator;
    PictureButton m_groupInc{168};
    PictureButton m_targInc{167};
};
