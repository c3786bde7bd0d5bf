#pragma once
// Least-squares plane (orthogonal distances) through points in space.
//
// Derivation: minimise sum (n . c_i + d)^2 over the unit normal n (spherical
// angles theta, phi) and d, with c_i the points less their mean, by the
// FitPlaneMatrix solver; start from the normal of the three farthest points.
// The solver moves the angles measured about the start normal (see
// LocalAngles); Theta and Phi always hold the normal's angles in the points'
// coordinates.
//
// Units: the plane object hands points in inches (the report's rejection
// test and display conversion assume so), so d and both errors are inches.
// The report's unit factor and name and the rejection limit are set by the
// caller from the current length unit and the settings (metres per unit,
// metres); the defaults are inches and the default limit.
//
// Refusals (Fit returns false, Error says why, the frame and normal are left
// as they were): no point list, fewer than three points, coordinates that are
// not finite, or points that all lie on one line (see FitSupport.h).

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/kova/solve/IsoSystem.h"
#include "platform/kova/solve/OptimizationParameters.h"

class FitPlane : public CObject {
    FW_DECLARE_DYNAMIC(FitPlane)
public:
    static constexpr double kInchFactor = 0.0254;

    FitPlane() = default;
    ~FitPlane() override = default;

    virtual bool Fit();

    // Normal . c + D for every centred point (the residual operation sets
    // Normal, Theta and Phi from the solver's angles first).
    void EvaluateResiduals(GenVec& residuals) const;
    // The start: the normal of the first three centred points (or (0, 0, 1)
    // when they are colinear), replaced by that of the three farthest points
    // when there are more than three, turned to the first normal's side.
    bool ComputeStartValues(Vector& normal, Vector& point) const;
    // False when p1, p2, p3 are colinear (their edges within 0.001 degree).
    static bool NormalFrom3Points(const Vector& p1, const Vector& p2, const Vector& p3, Vector& normal, Vector& point);

    double Theta = 10.0;
    double Phi = 10.0;
    Vector Normal;
    double D = 0.0;
    double MaxError = 0.0;
    double RmsError = 0.0;
    int RejectedCount = 0;
    Transform Frame;
    CStringArray Notes;
    const VectorArray* Points = nullptr;
    const OptimizationParameters* Settings = nullptr;
    VectorArray CentredPoints;
    Vector Mean;

    // Report settings: rejection limit in metres, display unit (metres per
    // unit) and its name.
    double RejectionLimit = 0.000127;
    double UnitFactor = kInchFactor;
    CString UnitName = "in.";

    CString Error;
};

namespace kova::fits {
class LocalAngles;
}

class FitPlaneMatrix : public IsoSystem {
public:
    FitPlaneMatrix(FitPlane& fit, const kova::fits::LocalAngles& angles);
    ~FitPlaneMatrix() override = default;
    // Parameters: d, theta, phi (about the start normal).
    void ComputeResiduals(GenVec& residuals) override;

private:
    FitPlane& m_fit;
    const kova::fits::LocalAngles& m_angles;
};
