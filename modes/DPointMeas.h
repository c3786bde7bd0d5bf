#pragma once
// The discrete points mode (MeasureMode 0): each record press takes one
// probe reading and sends it to Korvane at once as one measurement under the
// settings' collection, group and point names, and the point name advances.
// Delete-last withdraws the last point sent in this run; Done or an accept
// press ends the mode.

#include "modes/DGenMeas.h"
#include "platform/kova/ui/PictureButton.h"

class DPointMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DPointMeas";

    explicit DPointMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void RefreshNames() override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    void DoDataExchange(CDataExchange* dx) override;

    // Enter: the dialog's name copies go into the settings.
    void OnDefaultButton();

    CString TipText;
    CString CountText;
    CString DialogGroupName;
    CString DialogPointName;

private:
    // G+ and T+; their right clicks step the names back.
    void StepGroup(int delta);
    void StepTarget(int sign);

    PictureButton m_groupInc{168};
    PictureButton m_targInc{167};
};
