#pragma once
// The sphere mode (MeasureMode 9): the user probes four or more points on a
// sphere; after every change of the points the local sphere fit runs (the
// probe ball's radius taken off), and the dialog shows the centre, the
// radius, how much of the sphere the points cover and the RMS error. With
// the settings' locked radius the shown and sent radius is that radius while
// the centre still comes from the free fit. Accept sends the sphere, its
// centre as a point and, if asked, the raw points, and starts over for the
// next sphere; the dialog stays open until it is cancelled.

#include "modes/DGenMeas.h"

class DSphereMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DSphereMeas";
    static constexpr int kMinimumPoints = 4;

    explicit DSphereMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void RefreshNames() override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    // The Accept button: the sphere is accepted; the dialog stays open.
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Enter in a name edit: the edited names go into the settings.
    void OnNamesEdited();

    CString DialogGroupName;
    CString DialogPointName;
    CString TipText;
    CString CentreText;
    CString RadiusText;
    CString SamplesText;

private:
    void ShowLabels();
    void SetPrompt(const CString& text);
};
