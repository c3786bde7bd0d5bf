#pragma once
// Least-squares sphere (orthogonal distances).
//
// Derivation: minimise sum (|p_i - c| - r)^2 over the centre c and, with the
// fit-radius flag, the radius r, by the BallFitMatrix solver; the points are
// taken relative to their mean while solving. Start: the sphere through the
// four farthest points, else the centroid and the first point's distance.
//
// Fit (count, nominalRadius, offset): count is set to 0 (no rejection rule);
// without the fit-radius flag the radius is held at nominalRadius + offset;
// the radius returned is the fitted one less offset (the sphere mode passes
// the probe radius, so ball centres give the probed sphere's radius). The
// coverage percentage is taken for the fitted sphere of the input points.
// RmsError is the RMS distance divided by UnitFactor (the display unit's
// length in the points' unit; 1 by default, so the points' unit).
//
// Refusals (Fit returns false, Error says why, results left as they were):
// no point list; with the fit-radius flag fewer than four points or points
// that lie in one plane (no sphere, or a sphere of any radius, fits them);
// without it fewer than three points or points on one line; coordinates that
// are not finite.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/fit/GeomCoverage.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/kova/solve/OptimizationParameters.h"
#include "platform/kova/solve/SystemSolver.h"

class FitBall : public CObject {
    FW_DECLARE_DYNAMIC(FitBall)
public:
    FitBall() = default;
    ~FitBall() override = default;

    virtual bool Fit(int& count, const double& nominalRadius, const double& offset);

    // |p_i - centre| - radius for every point.
    void EvaluateResiduals(GenVec& residuals) const;
    bool ComputeStartValues();
    static bool SphereFrom4Points(const Vector& a, const Vector& b, const Vector& c, const Vector& d, Vector& centre,
                                  double& radius);
    // The plane of points equidistant from p and q: n . x + k = 0 with unit n.
    static bool BisectorPlane(const Vector& p, const Vector& q, Vector& n, double& k);

    void SaveCurrent() {
        SavedCentre = Centre;
        SavedRadius = Radius;
    }
    void RestoreSaved() {
        Centre = SavedCentre;
        Radius = SavedRadius;
    }

    Vector Centre;
    double Radius = 0.0;
    double Tolerance = 0.0;
    double RmsError = 0.0;
    GeomCoverage Coverage;
    double CoveragePercent = 0.0;
    int FitRadius = 1;
    const OptimizationParameters* Settings = nullptr;
    const VectorArray* Points = nullptr;
    Vector SavedCentre;
    double SavedRadius = 0.0;
    CStringArray Notes;
    double UnitFactor = 1.0;
    CString Error;

private:
    friend class BallFitMatrix;
    VectorArray m_centred;
    Vector m_mean;
    Vector m_centredCentre;
};

class BallFitMatrix : public SystemSolver {
public:
    BallFitMatrix(FitBall& fit, int fitRadius);
    ~BallFitMatrix() override = default;
    // Parameters: centre x, y, z, [radius].
    void ComputeResiduals(GenVec& residuals) override;

private:
    FitBall& m_fit;
    int m_fitRadius;
};
