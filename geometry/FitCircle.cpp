/*
 * Fits a circle in space by handing the solver a three-point start and letting it refine centre,
 * normal and, if wanted, radius. The fit object and the solver share state: each evaluation writes
 * the trial parameters into the object's fields and then asks the object for its residuals. Fit
 * must therefore centre the points and compute start values before it loads the parameters and
 * solves. The statistics come from the residuals the solver ends with.
 */
#include "geometry/FitCircle.h"

#include "geometry/FitSupport.h"
#include "platform/kova/solve/SolverMath.h"

#include <algorithm>
#include <cmath>

FW_IMPLEMENT_DYNAMIC(FitCircle, CObject)

FitCircleMatrix::FitCircleMatrix(FitCircle& fit, int fitRadius, const kova::fits::LocalAngles& angles)
    : m_fit(fit), m_fitRadius(fitRadius), m_angles(angles) {
    Caption = "Computing Best-Fit Circle...";
    // The pair per point is a contract: EvaluateResiduals writes entries 2i and 2i+1, and Fit
    // prepares 2 * n rows to hold them.
    ResidualsPerPoint = 2;
}

void FitCircleMatrix::ComputeResiduals(GenVec& residuals) {
    int k = 0;
    m_fit.m_centredCentre = Vector(Parameters[0], Parameters[1], Parameters[2]);
    k = 3;
    // The radius has a slot only when it is fitted, so theta and phi sit in slots 4 and 5 with it
    // and in 3 and 4 without it. Fit fills Parameters and Steps in the same order, and the two
    // must change together.
    if (m_fitRadius) m_fit.Radius = Parameters[k++];
    m_fit.Normal = m_angles.Direction(Parameters[k], Parameters[k + 1]);
    kova::fits::GlobalAngles(m_fit.Normal, m_fit.Theta, m_fit.Phi);
    m_fit.Centre = m_fit.m_centredCentre + m_fit.m_mean;
    m_fit.EvaluateResiduals(residuals);
}

void FitCircle::EvaluateResiduals(GenVec& residuals) const {
    const Vector end = m_centredCentre + Normal;
    for (int i = 0; i < m_centred.GetSize(); ++i) {
        residuals[2 * i] = Radius - m_centred[i].DistanceFromAxisToPoint(m_centredCentre, end);
        residuals[2 * i + 1] = m_centred[i].DistanceAlongAxisToPoint(m_centredCentre, end);
    }
}

// Each result is where one line crosses the plane that holds the other line and the common
// perpendicular m. Up to sign both denominators equal |m|^2, so they vanish for parallel
// directions; half the distance between the origins then stands in as the parameter instead of a
// division by zero.
void FitCircle::IntersectRays(const Ray3& a, const Ray3& b, Vector& onA, Vector& onB) {
    const Vector m = a.direction.Cross(b.direction);
    const Vector vA = a.direction.Cross(m), vB = b.direction.Cross(m);
    const double halfGap = a.origin.Distance(b.origin) / 2.0;
    const double denA = vB.Dot(a.direction), denB = vA.Dot(b.direction);
    const double tA = denA == 0.0 ? halfGap : vB.Dot(b.origin - a.origin) / denA;
    const double tB = denB == 0.0 ? halfGap : vA.Dot(a.origin - b.origin) / denB;
    onA = a.origin + a.direction * tA;
    onB = b.origin + b.direction * tB;
}

bool FitCircle::CircleFrom3Points(const Vector& p1, const Vector& p2, const Vector& p3, Vector& centre, Vector& normal,
                                  double& radius) {
    const Vector u = (p2 - p1).Unit(), w = (p3 - p2).Unit();
    // Refuses coincident neighbours, and edges within about 0.08 degree of one line, whether they
    // run on or fold back. The outputs are untouched here, so a caller's earlier values survive.
    if (u.Length() == 0.0 || w.Length() == 0.0 || std::fabs(u.Dot(w)) > 0.999999) return false;
    // Each ray starts at an edge's midpoint and runs along the perpendicular from the third point
    // to that edge, so it is the edge's bisector within the plane. For (0,0,0), (2,0,0), (2,2,0)
    // the rays start at (1,0,0) and (2,1,0) with directions (0,-2,0) and (2,0,0); they meet at
    // (1,1,0), the radius is sqrt(2) and the normal (0,0,4).
    const Ray3 a{(p1 + p2) / 2.0, (p1 + u * (p3 - p1).Dot(u)) - p3};
    const Ray3 b{(p2 + p3) / 2.0, (p2 + w * (p1 - p2).Dot(w)) - p1};
    Vector onA, onB;
    IntersectRays(a, b, onA, onB);
    centre = (onA + onB) / 2.0;
    normal = a.direction.Cross(b.direction);
    radius = centre.Distance(p1);
    return true;
}

// Needs m_centred and m_mean filled, with at least three points. If neither triple gives a circle,
// the start is the z direction, a default centre and the Radius already set.
bool FitCircle::ComputeStartValues() {
    Vector centre, first;
    double radius = Radius;
    if (!CircleFrom3Points(m_centred[0], m_centred[1], m_centred[2], centre, first, radius)) {
        first = Vector(0, 0, 1);
        centre = Vector();
    }
    Vector normal = first;
    int i = 0, j = 0, k = 0;
    Vector c, n;
    double r = 0.0;
    if (m_centred.Find3FarthestPoints(i, j, k) && CircleFrom3Points(m_centred[i], m_centred[j], m_centred[k], c, n, r)) {
        centre = c;
        // The farthest triple gives the steadier circle, but its point order is arbitrary, so the
        // normal is turned to the side given by the first three recorded points.
        normal = n.Dot(first) < 0 ? -n : n;
        radius = r;
    }
    m_centredCentre = centre;
    Centre = centre + m_mean;
    // With the radius held, the caller's value must survive, so the start circle's radius is
    // dropped.
    if (FitRadius) Radius = radius;
    Normal = normal.Unit();
    const Vector rtp = Vector::XYZtoRTP(normal);
    Theta = rtp.y;
    Phi = rtp.z;
    return true;
}

bool FitCircle::Fit(Vector& statistics) {
    Error.Empty();
    if (!Points || Points->GetSize() < 3) {
        Error = "A circle needs at least three points.";
        return false;
    }
    if (!kova::fits::AllFinite(*Points)) {
        Error = "A point of the circle is not a finite position.";
        return false;
    }
    if (kova::fits::MeasureSpread(*Points).Colinear()) {
        Error = "The points lie on one line; no circle passes through them.";
        return false;
    }
    const OptimizationParameters defaults;
    const OptimizationParameters& settings = Settings ? *Settings : defaults;
    m_mean = Points->Average();
    m_centred.RemoveAll();
    for (const Vector& p : *Points) m_centred.Add(p - m_mean);

    // 1. Start values.
    ComputeStartValues();

    // 2. Solve.
    const int n = m_centred.GetSize();
    const int count = FitRadius ? 6 : 5;
    // The solver keeps a reference to this object, so it has to outlive the solve.
    const kova::fits::LocalAngles angles(Normal);
    double theta = 0.0, phi = 0.0;
    angles.Angles(Normal, theta, phi);
    FitCircleMatrix solver(*this, FitRadius, angles);
    solver.Option = 0;
    if (!solver.Prepare(2 * n, count)) {
        Error = "The circle fit could not be set up.";
        return false;
    }
    solver.SetParameters(&settings, 0);
    int k = 0;
    for (int c = 0; c < 3; ++c) {
        solver.Parameters[k] = m_centredCentre[c];
        solver.Steps[k++] = settings.LengthStep;
    }
    if (FitRadius) {
        solver.Parameters[k] = Radius;
        solver.Steps[k++] = settings.LengthStep;
    }
    solver.Parameters[k] = theta;
    solver.Steps[k++] = settings.AngleStep;
    solver.Parameters[k] = phi;
    solver.Steps[k] = settings.AngleStep;
    if (!solver.Solve()) {
        Error = "The circle fit did not converge.";
        return false;
    }

    // 3. Statistics over the points' distances from the circle.
    Notes.RemoveAll();
    double maximum = -1000000.0, sum = 0.0;
    for (int j = 0; j < n; ++j) {
        // The pair combines into the point's true distance from the circle: with radius 10, a
        // point 7 from the axis and 4 along it gives 3 and 4, hence 5.
        const double b = std::hypot(solver.Residuals[2 * j], solver.Residuals[2 * j + 1]);
        maximum = std::max(maximum, b);
        sum += b;
    }
    statistics.Set(maximum, sum / n, SafeSqrt(solver.SumRhs(0)));
    return true;
}
