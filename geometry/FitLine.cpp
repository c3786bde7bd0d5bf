/*
 * Fits a line in space, directly for two points and by an iterative solve for more. The solve
 * starts from the farthest pair and works on centred points with angles local to the start
 * direction; each evaluation turns the trial line back into the points' orientation and stores it
 * in the fit object, whose residual method reads it there. Only after the solve is Begin moved off
 * the mean, and the ends are then found from the original points.
 */
#include "geometry/FitLine.h"

#include "geometry/FitSupport.h"
#include "platform/kova/math/Angles.h"
#include "platform/kova/math/Transform.h"

#include <algorithm>
#include <limits>

FW_IMPLEMENT_DYNAMIC(FitLine, CObject)

FitLineMatrix::FitLineMatrix(FitLine& fit, const kova::fits::LocalAngles& angles) : m_fit(fit), m_angles(angles) {
    Caption = "Computing Best-Fit Line...";
    ResidualsPerPoint = 2;
}

void FitLineMatrix::ComputeResiduals(GenVec& residuals) {
    const double theta = Parameters[2], phi = Parameters[3];
    Vector begin, direction;
    Transform::ConvertThetaPhiXYToBeginNormal(theta, phi, Parameters[0], Parameters[1], begin, direction);
    // Only a rotation is applied, so Begin stays relative to the mean, as CentredPoints are.
    m_fit.Begin = m_angles.ToPoints(begin);
    m_fit.Direction = m_angles.ToPoints(direction);
    kova::fits::GlobalAngles(m_fit.Direction, m_fit.Theta, m_fit.Phi);
    // The frame across the line that ConvertThetaPhiXYToBeginNormal uses,
    // smooth in the angles.
    const double st = kova::SinDegrees(theta), ct = kova::CosDegrees(theta);
    const double sp = kova::SinDegrees(phi), cp = kova::CosDegrees(phi);
    // These two vectors and the direction are mutually perpendicular. At theta 0, phi 90 the local
    // direction is (1,0,0) and the vectors are (0,0,-1) and (0,1,0). They must be set before
    // EvaluateResiduals, which reads them from the fit object.
    m_fit.m_across1 = m_angles.ToPoints(Vector(cp * ct, cp * st, -sp));
    m_fit.m_across2 = m_angles.ToPoints(Vector(-st, ct, 0.0));
    m_fit.EvaluateResiduals(residuals);
}

void FitLine::EvaluateResiduals(GenVec& residuals) const {
    for (int i = 0; i < CentredPoints.GetSize(); ++i) {
        // Any shift along the line drops out of both dot products, so it does not matter where on
        // the line Begin lies.
        const Vector offset = CentredPoints[i] - Begin;
        residuals[2 * i] = offset.Dot(m_across1);
        residuals[2 * i + 1] = offset.Dot(m_across2);
    }
}

bool FitLine::Fit() {
    Error.Empty();
    if (!Points || Points->GetSize() < 2) {
        Error = "A line needs at least two points.";
        return false;
    }
    if (!kova::fits::AllFinite(*Points)) {
        Error = "A point of the line is not a finite position.";
        return false;
    }
    // This also covers two coincident points, so the shortcut below has a nonzero difference to
    // normalise.
    if (kova::fits::MeasureSpread(*Points).Coincident()) {
        Error = "All points lie in one place; they give no direction.";
        return false;
    }
    const VectorArray& p = *Points;
    const int n = p.GetSize();
    // 1. Two points make the line without a solve.
    if (n == 2) {
        FirstEnd = Begin = p[0];
        SecondEnd = p[1];
        Direction = (p[1] - p[0]).Unit();
        Notes.Add("Line Created Using 2 Points.");
        return true;
    }
    const OptimizationParameters defaults;
    const OptimizationParameters& settings = Settings ? *Settings : defaults;

    // 2. Centre.
    CentredPoints.RemoveAll();
    Mean = p.Average();
    for (const Vector& v : p) CentredPoints.Add(v - Mean);

    // 3-4. Start from the farthest pair, pointing from the first point toward the last.
    int i = 0, j = 0;
    CentredPoints.Find2FarthestPoints(i, j);
    Begin = CentredPoints[i];
    Direction = CentredPoints[j] - CentredPoints[i];
    // The length must be read before Direction is made unit. The floor of 1 keeps the second axis
    // point used for the projections well away from Begin: a pair 0.2 apart gives 1, a pair 30
    // apart gives 30.
    AxisLength = std::max(Direction.Length(), 1.0);
    Direction = Direction.Unit();
    const Vector firstToLast = (CentredPoints[n - 1] - CentredPoints[0]).Unit();
    // The farthest pair comes in no promised order, so the sign is settled from the recorded order
    // before the solver's reference direction is built on it.
    if (Direction.Dot(firstToLast) < 0) Direction = -Direction;

    // 5. Solve for x, y, theta, phi.
    double x = 0.0, y = 0.0, theta = 0.0, phi = 0.0;
    kova::fits::GlobalAngles(Direction, Theta, Phi);
    const kova::fits::LocalAngles angles(Direction);
    // The solver's parameters live in the local frame, so both begin and direction are converted
    // to it first; passing them unrotated would start the solve from a different line.
    Transform::ConvertBeginNormalToThetaPhiXY(angles.ToLocal(Begin), angles.ToLocal(Direction), theta, phi, x, y);
    FitLineMatrix solver(*this, angles);
    solver.Option = 0;
    if (!solver.Prepare(2 * n, 4)) {
        Error = "The line fit could not be set up.";
        return false;
    }
    solver.SetParameters(&settings, 0);
    solver.Parameters[0] = x;
    solver.Parameters[1] = y;
    solver.Parameters[2] = theta;
    solver.Parameters[3] = phi;
    solver.Steps[0] = solver.Steps[1] = settings.LengthStep;
    solver.Steps[2] = solver.Steps[3] = settings.AngleStep;
    if (!solver.Solve()) {
        Error = "The line fit did not converge.";
        return false;
    }
    // The solve turns the direction only a little, but the promise of the
    // direction is kept whatever it did.
    if (Direction.Dot(firstToLast) < 0) Direction = -Direction;

    // 6. Back to the points' coordinates; the ends are the extreme projections.
    Begin += Mean;
    const Vector axisEnd = Begin + Direction * AxisLength;
    // Starting from the infinities makes the first point set both ends, which is why the two tests
    // below are independent. Projections of -2, 5 and 1 leave FirstEnd at -2 and SecondEnd at 5,
    // so the ends run along Direction.
    double smallest = std::numeric_limits<double>::infinity(), largest = -smallest;
    for (const Vector& v : p) {
        const double t = v.DistanceAlongAxisToPoint(Begin, axisEnd);
        if (t < smallest) {
            smallest = t;
            FirstEnd = Begin + Direction * t;
        }
        if (t > largest) {
            largest = t;
            SecondEnd = Begin + Direction * t;
        }
    }
    return true;
}
