#pragma once
// The circle mode (MeasureMode 7): a circle in space fitted after every
// change of the points of one stage (no reference plane), the probe touching
// it from the inside, the outside or on its face as the radio group says.
// Accept sends the circle as a feature, its centre as a point and
// optionally the raw points, and starts over for the next circle; Cancel
// ends the mode.

#include "geometry/CircleObj.h"
#include "modes/DGenMeas.h"

class DCircleMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DCircleMeas";

    explicit DCircleMeas(CWnd* parent = nullptr);
    ~DCircleMeas() override;

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    void RefreshNames() override;
    int SimulatePoint(int groupIndex) override;
    void DoDataExchange(CDataExchange* dx) override;
    // IDOK accepts; the mode stays open.
    void OnOK() override;
    // Hidden default button (Enter): the edited names into the settings.
    void OnNamesEdited();

    CircleObj Circle;
    int ProbeSide = -1;  // the radio group: 0 inside, 1 outside, 2 face
    CString GroupText;
    CString TargetText;
    CString TipText;
};
