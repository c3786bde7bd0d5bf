#pragma once
// The offset (edge) line mode: the edge line of a flat face, measured
// without touching the edge. Stage 0 settles the face's plane (kept as the
// settings' offset-line plane; see DPlaneFirstMeas). In stage 1 the probe
// rests on the face and is dragged slowly over the edge while recording is
// on; every poll tick tests whether the ball has dropped over the edge. The
// first drop gives edge point P1, a second recording P2. Accept drops both
// ball centres onto the plane, moves each towards the face by the
// horizontal distance its drop implies and sends the line to Korvane; the
// dialog stays for the next edge.
//
// The mode needs a connected arm: on the simulated arm its display is not
// set up and no points are simulated. Edge points are shown in inches in
// Korvane's working frame, whatever unit is selected.

#include "modes/DPlaneFirstMeas.h"
#include "modes/NewColorStatic.h"
#include "platform/kova/math/Vector.h"

class DOffsetLine : public DPlaneFirstMeas {
public:
    // The drop that counts as the ball going over the edge, in inches.
    static constexpr double kMinimumDropInches = 0.0125;

    explicit DOffsetLine(CWnd* parent = nullptr);
    ~DOffsetLine() override;

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    void ShowRecording(bool on) override;
    void ShowModeCaptions() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Stage 1, one poll tick while recording (or a delete): the live ball
    // centre is tested for the edge drop; P1, then P2, when it has dropped.
    int RecordEdgePoint(int nameIncrement);
    // Whether the ball centre c (probe direction d) has dropped over the
    // edge of the working plane; the drop is kept for the point found next.
    bool CheckEdgeDrop(const Vector& c, const Vector& d);
    // The horizontal distance from the ball centre to the edge when the ball
    // resting on the edge is lowered by drop; false when there is none.
    bool EdgeOffsetFromDrop(double drop, double& offset) const;
    // The unit direction in the plane, across the edge e0-e1, towards the
    // side of the plane's origin (the same for either order of the points);
    // false when the edge or the side is undefined (the points coincide, or
    // the origin lies on the edge).
    bool GetOffsetDirection(const Vector& e0, const Vector& e1, Vector& direction) const;

    const NewColorStatic& Indicator() const { return m_indicator; }

    // Ball centres (at the instrument scale) where the edge drop was found.
    Vector P1;
    Vector P2;
    Vector P1Display;  // P1 in Korvane's working frame, inches
    BYTE P1Found = 0;
    BYTE P2Found = 0;
    double Drop1 = 0.0;
    double Drop2 = 0.0;
    CString P1Text;
    CString P2Text;
    CString DeltaText;

private:
    // Both edge points forgotten, their statics back to the labels.
    void ResetEdgePoints();
    void StopRecording();
    // A position as this dialog shows it: Korvane's working frame, inches.
    static Vector InHostFrameInches(const Vector& metres);
    static CString PointText(const char* label, const Vector& shown);
    static double InchFactor();

    NewColorStatic m_indicator;
};
