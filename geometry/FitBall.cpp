/*
 * Fits a sphere to points by least squares, with the radius either free or held fixed. Fit checks
 * the points, shifts them to their mean, takes start values from four far-apart points and runs a
 * BallFitMatrix solver. The solver calls back through ComputeResiduals, which writes its trial
 * parameters into the FitBall and has it evaluate the distances. Coverage, RMS and the final
 * radius are worked out only after the solver succeeds.
 */
#include "geometry/FitBall.h"

#include "geometry/FitSupport.h"
#include "platform/kova/solve/SolverMath.h"

FW_IMPLEMENT_DYNAMIC(FitBall, CObject)

BallFitMatrix::BallFitMatrix(FitBall& fit, int fitRadius) : m_fit(fit), m_fitRadius(fitRadius) {
    Caption = "Computing Best-Fit Sphere...";
}

void BallFitMatrix::ComputeResiduals(GenVec& residuals) {
    // Parameters 0 to 2 are the centre relative to the mean of the points; adding m_mean gives
    // Centre in the caller's coordinates.
    m_fit.m_centredCentre = Vector(Parameters[0], Parameters[1], Parameters[2]);
    m_fit.Centre = m_fit.m_centredCentre + m_fit.m_mean;
    // With a fixed radius the solver is prepared for three parameters only, so there is no fourth
    // to read.
    if (m_fitRadius) m_fit.Radius = Parameters[3];
    m_fit.EvaluateResiduals(residuals);
}

void FitBall::EvaluateResiduals(GenVec& residuals) const {
    // Signed: a point 5 from the centre with Radius 4.5 gives 0.5, and a point inside the sphere
    // gives a negative value.
    for (int i = 0; i < m_centred.GetSize(); ++i) residuals[i] = m_centred[i].Distance(m_centredCentre) - Radius;
}

// Gives the plane of all positions equally far from p and q, as n.x + k = 0 with unit n. For p =
// (0,0,0) and q = (2,0,0), n is (1,0,0) and k is -1, the plane x = 1. Points closer than 1e-6 are
// refused, as they give no usable direction.
bool FitBall::BisectorPlane(const Vector& p, const Vector& q, Vector& n, double& k) {
    Vector d = q - p;
    if (d.Length() < 1e-6) return false;
    d = d.Unit();
    n = d;
    k = -(d.Dot((p + q) / 2.0));
    return true;
}

bool FitBall::SphereFrom4Points(const Vector& a, const Vector& b, const Vector& c, const Vector& d, Vector& centre,
                                double& radius) {
    Vector n[3];
    double k[3];
    if (!BisectorPlane(a, b, n[0], k[0]) || !BisectorPlane(b, c, n[1], k[1]) || !BisectorPlane(c, d, n[2], k[2])) {
        return false;
    }
    EquationSystem3x4 system;
    // Each row states n.x = -k. The centre lies on all three bisector planes and is thus equally
    // far from the four points, so the distance to a serves as the radius.
    for (int i = 0; i < 3; ++i) system.SetRow(i, n[i].x, n[i].y, n[i].z, -k[i]);
    Vector x;
    if (!system.Cramer(x)) return false;
    centre = x;
    radius = a.Distance(x);
    return true;
}

bool FitBall::ComputeStartValues() {
    int a = 0, b = 0, c = 0, d = 0;
    Vector centre;
    double radius = 0.0;
    if (m_centred.Find4FarthestPoints(a, b, c, d) &&
        SphereFrom4Points(m_centred[a], m_centred[b], m_centred[c], m_centred[d], centre, radius)) {
        m_centredCentre = centre;
        Radius = radius;
    } else {
        // Without a usable sphere through four points, the start is the mean and the first point's
        // distance from it. Fit has already ensured that there is a first point.
        m_centredCentre = m_centred.Average();
        Radius = m_centred[0].Distance(m_centredCentre);
    }
    Centre = m_centredCentre + m_mean;
    return true;
}

bool FitBall::Fit(int& count, const double& nominalRadius, const double& offset) {
    count = 0;
    Error.Empty();
    // One point per unknown: three for the centre and one more when the radius is fitted too.
    if (!Points || Points->GetSize() < (FitRadius ? 4 : 3)) {
        Error = FitRadius ? "A sphere needs at least four points." : "A sphere of given radius needs at least three points.";
        return false;
    }
    if (!kova::fits::AllFinite(*Points)) {
        Error = "A point of the sphere is not a finite position.";
        return false;
    }
    const kova::fits::PointSpread spread = kova::fits::MeasureSpread(*Points);
    // Three points always share a plane, so the stricter coplanar test applies only when the
    // radius is free; with a fixed radius it is enough that they are not on one line.
    if (FitRadius ? spread.Coplanar() : spread.Colinear()) {
        Error = FitRadius ? "The points lie in one plane; no single sphere fits them."
                          : "The points lie on one line; they fix no sphere.";
        return false;
    }
    const OptimizationParameters defaults;
    const OptimizationParameters& settings = Settings ? *Settings : defaults;
    m_mean = Points->Average();
    m_centred.RemoveAll();
    for (const Vector& p : *Points) m_centred.Add(p - m_mean);

    // 2-4. Start values; a fixed radius is the nominal one plus the offset.
    const Vector savedCentre = Centre;
    // ComputeStartValues and the solver overwrite Centre and Radius, so both failure exits below
    // put the saved values back.
    const double savedRadius = Radius;
    ComputeStartValues();
    // Must follow ComputeStartValues, which sets Radius from the points. With nominal 10 and
    // offset 2 the fit and the coverage use 12, and the last step brings Radius back to 10.
    if (!FitRadius) Radius = nominalRadius + offset;

    // 5. Solve.
    const int n = m_centred.GetSize();
    BallFitMatrix solver(*this, FitRadius);
    solver.Option = 0;
    if (!solver.Prepare(n, FitRadius ? 4 : 3)) {
        Centre = savedCentre;
        Radius = savedRadius;
        Error = "The sphere fit could not be set up.";
        return false;
    }
    solver.SetParameters(&settings, 0);
    for (int k = 0; k < 3; ++k) {
        solver.Parameters[k] = m_centredCentre[k];
        solver.Steps[k] = settings.LengthStep;
    }
    if (FitRadius) {
        solver.Parameters[3] = Radius;
        solver.Steps[3] = settings.LengthStep;
    }
    if (!solver.Solve()) {
        Centre = savedCentre;
        Radius = savedRadius;
        Error = "The sphere fit did not converge.";
        return false;
    }

    // 6. Coverage of the fitted sphere by the points.
    CoveragePercent = Coverage.GetSpherePercent(Centre, Radius, *Points);

    // 7. RMS in display units.
    Notes.RemoveAll();
    RmsError = SafeSqrt(solver.SumRhs(solver.Residuals, 0)) / UnitFactor;

    // 8. The radius less the offset.
    Radius -= offset;
    return true;
}
