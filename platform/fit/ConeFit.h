#pragma once
// The fitting library's cone fit, and its stored settings (the part that
// the settings store keeps from one run to the next).
//
// Derivation: minimise sum (d_i - c_i)^2, with d_i the signed orthogonal
// distance of point i from the cone surface (positive outside) and c_i its
// compensation radius, over the axis (direction and a point, as for a line),
// the half angle a and the distance s from that axis point to the surface.
// In the axis frame a point at height h along the axis and distance rho from
// it is d = rho cos a - s - h sin a from the surface, so the parameters stay
// well conditioned for cones from nearly cylindrical to nearly flat (a vertex
// parameter would run off to infinity for narrow cones). The points are
// centred first; the axis point is the one nearest their mean.
//
// Start: for each of a set of candidate axis directions (the principal axes
// of the points and a spread of directions over a hemisphere) the best
// circle-per-height model (x - x0)^2 + (y - y0)^2 = (r0 + t h)^2 is solved
// linearly across the axis; the few candidates with the smallest orthogonal
// residuals are refined by the solver and the best result kept.
//
// Compensation: the ball centres are taken to lie their compensation radius
// outside the surface (away from the axis, as on a conical pin or shaft), the
// rule the sphere mode follows for balls; a compensation radius of 0 fits the
// points themselves.
//
// Result (in the data's unit, see GeomFit): the vertex, the unit axis
// pointing the way the cone widens, the included angle (twice the half
// angle, degrees), the axis point nearest the centroid and the distance from
// it to the surface (r cos a at that point), and the length: the distance
// along the axis from the vertex to the farthest point's foot. ResultFrame
// has its origin at the vertex and its z axis along the axis; callers may
// rescale it (GetGeometry returns it as it then is), while GetCardinalPts
// always gives the fit's own points.
//
// Refusals: a method other than least squares, fewer than 6 points,
// positions that are not finite, points in one plane, and fits that end as
// a cylinder (half angle below 1e-7 rad: no vertex) or as a plane (above
// 89.9 degrees).
//
// Profile input: a value handed to the fit as text: the text in force, the
// text the input goes back to, whether the fit uses the value and whether
// the user may edit it in the fit's own settings. The cone mode sets the
// probe diameter as used and not editable; it is reported with the input
// parameters (the compensation itself comes with each data point).
//
// Archive form (no class record): a version byte (1 when written), the name,
// then the probe-diameter input: its text and default text (strings), the
// used and editable flags (one byte each). A version above 1 raises
// CArchiveException. Nothing of a fit or its data is stored.

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/fit/GeomFit.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/VectorArray.h"

struct FitInput {
    CString Text;
    CString DefaultText;
    bool Used = false;
    bool Editable = true;
};

class ConeFit : public GeomFit {
public:
    static constexpr BYTE kVersion = 1;
    static constexpr int kMinimumPoints = 6;

    ConeFit() = default;
    ConeFit(const ConeFit&) = default;
    ConeFit(ConeFit&&) noexcept = default;
    ConeFit& operator=(const ConeFit&) = default;
    ConeFit& operator=(ConeFit&&) noexcept = default;
    ~ConeFit() override = default;

    void Serialize(CArchive& ar) override;

    void SetProbeDiameterInput(const CString& text, const CString& defaultText, bool used, bool editable);

    int Fit(int method, FitSummary* summary) override;

    // The cone frame (ResultFrame as it is now) and the included angle in
    // degrees; false when there is no fit result.
    bool GetGeometry(Transform& frame, double& includedAngle) const;
    // The vertex ("Vertex") and, with withAxisPoint, the axis point nearest
    // the centroid ("Pt. On Axis"), replacing the list; false when there is
    // no fit result.
    bool GetCardinalPts(bool withAxisPoint, VectorNamedArray& points) const;
    void ReportGeom(CStringArray& lines) const;
    void ReportInputParams(CStringArray& lines) const;

    CString Name;
    FitInput ProbeDiameter;

    Transform ResultFrame;
    double Length = 0.0;

    // The fit's own results, in the data's unit.
    Vector Vertex;
    Vector Axis;
    Vector AxisPoint;
    double SurfaceDistance = 0.0;
    double HalfAngle = 0.0;  // degrees
    double IncludedAngle = 0.0;
};
