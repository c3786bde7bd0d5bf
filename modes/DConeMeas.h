#pragma once
// The cone mode (MeasureMode 16): the user probes twelve or more points on a
// conical surface; from the twelfth point on, every change of the points
// refits the cone with the fitting library's cone fit kept in the settings
// (its profile persists with them). The dialog shows the vertex, the axis,
// the included angle and the fit's errors; Accept sends the cone, its vertex
// and a point on its axis to Korvane with the fit's report lines as notes,
// and starts over for the next cone; the dialog stays open until it is
// cancelled.
//
// The fit works in Korvane's unit (inches): the points go in converted, and
// everything that comes out is converted back to metres before it is shown
// in the current length unit or sent.

#include <memory>

#include "modes/DGenMeas.h"

struct FitSummary;

class DConeMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DConeMeas";
    static constexpr int kMinimumPoints = 12;

    explicit DConeMeas(CWnd* parent = nullptr);
    ~DConeMeas() override;

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void RefreshNames() override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    // The Accept button: the cone is accepted; the dialog stays open.
    void OnOK() override;
    void OnDestroy() override;
    void DoDataExchange(CDataExchange* dx) override;

    CString TipText;
    CString SamplesText;
    CString VertexText;
    CString AxisText;
    CString AngleText;
    CString MaxErrText;
    CString RmsErrText;
    // The names the fit's points go under (no controls of their own).
    CString DialogGroupName;
    CString DialogPointName;

    // The last cone fit succeeded.
    bool FitDone() const { return m_fitDone != 0; }
    // The simulated arm's seed point is in the current fit's data.
    bool SeedAdded() const { return m_seedAdded != 0; }

private:
    void ShowLabels();
    void SetPrompt(const CString& text);
    // The vertex as shown: Korvane's working frame, the current unit.
    CString VertexLine(const Vector& vertex) const;
    CString AxisLine(const Vector& axis) const;

    std::unique_ptr<FitSummary> m_summary;
    BYTE m_fitDone = 0;
    BYTE m_seedAdded = 0;
};
