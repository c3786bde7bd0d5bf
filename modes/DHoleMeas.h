#pragma once
// The hole and pin mode (MeasureMode 4 "Hole" and 3 "Pin") and the hole and
// pin inspections Korvane starts with a nominal circle. Stage 0 settles the
// reference plane (the settings' projection plane; see DPlaneFirstMeas);
// in stage 1 the points around the hole wall or pin are projected onto the
// plane and a circle is fitted, the probe compensated towards the inside
// (hole) or the outside (pin). Accept sends the centre as a point and the
// circle as a feature and stays on the plane for the next one; an
// inspection instead compares the circle with the nominal, shows the
// report and ends.

#include "geometry/CircleObj.h"
#include "modes/DPlaneFirstMeas.h"
#include "platform/kova/math/VectorArray.h"

class DHoleMeas : public DPlaneFirstMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DHoleMeas";

    explicit DHoleMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    void ShowResults() override;
    void ShowModeCaptions() override;

    // Stage 1: the circle fitted to point group 1 projected onto the plane.
    int FitCirclePoints(int nameIncrement);
    // The comparison with the nominal circle, shown modally; the dialog
    // then ends.
    void ShowInspectionReport();
    // The report's text for the current comparison frame and radius.
    CString BuildInspectionReport() const;
    // A frame on the circle: z its direction, x towards the first point of
    // the current group, origin its centre.
    void BuildCircleFrame(Transform& frame) const;

    // Inspection inputs (metres).
    CString NominalName;
    double NominalRadius = 0.0;
    Transform NominalFrame;

    CircleObj Circle;
    VectorArray ProjectedPoints;
    CString CircleSamplesText;
    Transform ComparisonFrame;
    double ActualRadius = 0.0;
    int Inspection = 0;
    int Pin = 0;
    int ProbeSide = CircleObj::kInside;
};
