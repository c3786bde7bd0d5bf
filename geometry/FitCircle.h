#pragma once
// Least-squares circle in space (true 3-D distances from the circle).
//
// Derivation: minimise sum ((r - rho_i)^2 + h_i^2) over the centre, the
// radius r and the normal (angles theta, phi), where rho_i is point i's
// distance from the axis (the line through the centre along the normal) and
// h_i its distance along the axis from the centre, by the FitCircleMatrix
// solver; the points are taken relative to their mean while solving, and
// the normal's angles about the start normal (see LocalAngles; Theta and Phi
// hold its angles in the points' coordinates). Start: the circle through the
// three farthest points.
//
// For points in one plane (points projected onto a plane first, as the hole
// mode does) this is the plane's 2-D least-squares circle.
//
// Refusals (Fit returns false, Error says why, the result fields are left as
// they were): no point list, fewer than three points, coordinates that are
// not finite, or points that all lie on one line (no circle passes through
// them, and the fit would have no start radius).

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/kova/solve/IsoSystem.h"
#include "platform/kova/solve/OptimizationParameters.h"

struct Ray3 {
    Vector origin;
    Vector direction;
};

class FitCircle : public CObject {
    FW_DECLARE_DYNAMIC(FitCircle)
public:
    FitCircle() = default;
    ~FitCircle() override = default;

    // statistics: x = the largest distance of a point from the circle, y the
    // mean distance, z the RMS distance.
    virtual bool Fit(Vector& statistics);

    // For point i: entry 2i = radius - distance from the axis, entry 2i+1 =
    // distance along the axis (the axis through the centre along Normal).
    void EvaluateResiduals(GenVec& residuals) const;
    bool ComputeStartValues();
    // Circle through three points; false when they are colinear
    // (|u . w| > 0.999999 for the unit edges u, w). normal is not unit.
    static bool CircleFrom3Points(const Vector& p1, const Vector& p2, const Vector& p3, Vector& centre, Vector& normal,
                                  double& radius);
    // The closest points of two lines.
    static void IntersectRays(const Ray3& a, const Ray3& b, Vector& onA, Vector& onB);

    Vector Centre;
    Vector Normal;
    double Theta = 10.0;
    double Phi = 10.0;
    double Radius = 0.0;
    int FitRadius = 1;
    const VectorArray* Points = nullptr;
    const OptimizationParameters* Settings = nullptr;
    CStringArray Notes;
    CString Error;

private:
    friend class FitCircleMatrix;
    VectorArray m_centred;
    Vector m_mean;
    Vector m_centredCentre;
};

namespace kova::fits {
class LocalAngles;
}

class FitCircleMatrix : public IsoSystem {
public:
    FitCircleMatrix(FitCircle& fit, int fitRadius, const kova::fits::LocalAngles& angles);
    ~FitCircleMatrix() override = default;
    // Parameters: centre x, y, z, [radius], theta, phi.
    void ComputeResiduals(GenVec& residuals) override;

private:
    FitCircle& m_fit;
    int m_fitRadius;
    const kova::fits::LocalAngles& m_angles;
};
