#pragma once
// The plane mode (MeasureMode 8) and the plane inspection Korvane starts
// with a nominal plane. One stage: the points on the surface are fitted
// after every change (see DPlaneFirstMeas; the plane is kept as the
// settings' projection plane); Accept sends the plane with its notes and
// optionally its raw points and stays open for the next plane, or, in an
// inspection, compares the points with the nominal plane, shows the report
// and ends.

#include "modes/DPlaneFirstMeas.h"

class DPlaneMeas : public DPlaneFirstMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DPlaneMeas";

    explicit DPlaneMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    void RefreshNames() override;
    int SimulatePoint(int groupIndex) override;
    void OnPlaneFitted() override;
    void OnStoredPlaneLoaded() override;

    void ShowInspectionReport();
    // The report's text for the current comparison frame and point group 0.
    CString BuildInspectionReport() const;

    CString NominalName;
    Transform NominalFrame;     // z = the nominal normal, origin on the plane (metres)
    Transform ComparisonFrame;
    int Inspection = 0;
    BYTE StoredPlaneReused = 0; // Accept went on with the stored plane and no new points
};
