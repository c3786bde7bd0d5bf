#pragma once
// The line mode (MeasureMode 6 with the two-point line type): the user probes
// two or more points along a line. Two points are the line's ends; three or
// more are fitted by the fitting library's line fit, whose end points are
// the extreme projections of the points. The dialog shows both ends, their
// difference and the length, and Accept sends the line to Korvane and starts
// over for the next one; the dialog stays open until it is cancelled.
//
// Coordinates and lengths of this dialog are always shown in inches in
// Korvane's working frame, whatever length unit is selected.

#include "modes/DGenMeas.h"

class DLineMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DLineMeas";

    explicit DLineMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void RefreshNames() override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    // The Accept button: the line is accepted; the dialog stays open.
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The line of point group 0 and its texts; 1 when there is a line.
    int FitLinePoints();
    void ShowResults();
    // Enter in a name edit: the edited names go into the settings.
    void OnNamesEdited();

    // The line's ends, arm coordinates (metres, at the instrument scale).
    Vector P1;
    Vector P2;
    CString TipText;
    CString P1Text;
    CString P2Text;
    CString DeltaText;
    CString LengthText;
    CString DialogGroupName;
    CString DialogPointName;

private:
    // A position as shown here: Korvane's working frame, inches.
    static Vector InHostFrameInches(const Vector& metres);
    static CString PointText(const char* label, const Vector& shown);
};
