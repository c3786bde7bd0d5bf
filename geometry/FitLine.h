#pragma once
// Least-squares line in space (orthogonal distances).
//
// Derivation: minimise sum of squared distances of the centred points from
// the line, parametrised by its direction (theta, phi) and its point nearest
// the origin (x, y across the direction), by the FitLineMatrix solver; start
// from the two farthest points. The solver's angles are measured about the
// start direction (see LocalAngles); Theta and Phi hold the direction's angles
// in the points' coordinates. Each distance enters as its two components
// across the line, which keeps the Jacobian of full rank (a distance alone
// has no derivative direction at 0 and gives three points only three rows
// for four parameters); the sum of squares is the same.
//
// The direction runs from the first recorded point toward the last; the two
// ends are the extreme projections of the points onto the line.
//
// Refusals (Fit returns false, Error says why): no point list, fewer than
// two points, coordinates that are not finite, or all points in one place
// (no direction).

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/kova/solve/IsoSystem.h"
#include "platform/kova/solve/OptimizationParameters.h"

class FitLine : public CObject {
    FW_DECLARE_DYNAMIC(FitLine)
public:
    FitLine() = default;
    ~FitLine() override = default;

    virtual bool Fit();

    // Two entries per centred point: the components, across the line, of
    // its offset from Begin; their length is DistanceFromAxisToPoint.
    void EvaluateResiduals(GenVec& residuals) const;

    Vector Begin;
    Vector Direction;
    double Theta = 10.0;
    double Phi = 10.0;
    Vector FirstEnd;
    Vector SecondEnd;
    const VectorArray* Points = nullptr;
    const OptimizationParameters* Settings = nullptr;
    CStringArray Notes;
    VectorArray CentredPoints;
    Vector Mean;
    double AxisLength = 1.0;
    CString Error;

private:
    friend class FitLineMatrix;
    Vector m_across1, m_across2;  // unit, across Direction
};

namespace kova::fits {
class LocalAngles;
}

class FitLineMatrix : public IsoSystem {
public:
    FitLineMatrix(FitLine& fit, const kova::fits::LocalAngles& angles);
    ~FitLineMatrix() override = default;
    // Parameters: x, y, theta, phi (about the start direction).
    void ComputeResiduals(GenVec& residuals) override;

private:
    FitLine& m_fit;
    const kova::fits::LocalAngles& m_angles;
};
