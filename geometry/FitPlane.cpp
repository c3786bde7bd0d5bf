/*
 * Fits a plane to a point list and writes a text report of each point's deviation. Start values
 * come from point triples; with exactly three points they are already the answer, otherwise a
 * solver refines offset and normal angles, writing each trial into the fit object before the
 * residuals are taken. The solve works on points relative to their mean, while Frame is stored in
 * the points' own coordinates. Errors are kept in the points' unit and converted only for the
 * rejection test and the text.
 */
#include "geometry/FitPlane.h"

#include "geometry/FitSupport.h"
#include "platform/kova/solve/SolverMath.h"

#include <cmath>

FW_IMPLEMENT_DYNAMIC(FitPlane, CObject)

FitPlaneMatrix::FitPlaneMatrix(FitPlane& fit, const kova::fits::LocalAngles& angles) : m_fit(fit), m_angles(angles) {
    Caption = "Computing Best-Fit Plane...";
}

void FitPlaneMatrix::ComputeResiduals(GenVec& residuals) {
    m_fit.D = Parameters[0];
    // The unit length is what makes Normal . c + D a distance; its sign tells the side of the
    // plane.
    m_fit.Normal = m_angles.Direction(Parameters[1], Parameters[2]).Unit();
    kova::fits::GlobalAngles(m_fit.Normal, m_fit.Theta, m_fit.Phi);
    m_fit.EvaluateResiduals(residuals);
}

void FitPlane::EvaluateResiduals(GenVec& residuals) const {
    for (int i = 0; i < CentredPoints.GetSize(); ++i) residuals[i] = Normal.Dot(CentredPoints[i]) + D;
}

bool FitPlane::NormalFrom3Points(const Vector& p1, const Vector& p2, const Vector& p3, Vector& normal, Vector& point) {
    const Vector e1 = p2 - p1, e2 = p3 - p2;
    // On a refusal normal and point are left alone, and ComputeStartValues relies on that to keep
    // its earlier choice.
    if (Vector::AngleBetween(e1, e2) < 0.001) return false;
    const Vector n = e1.Cross(e2).Unit();
    if (n.Length() == 0.0) return false;  // a zero edge: two points coincide
    normal = n;
    point = (p1 + p2 + p3) / 3.0;
    return true;
}

bool FitPlane::ComputeStartValues(Vector& normal, Vector& point) const {
    Vector first;
    if (NormalFrom3Points(CentredPoints[0], CentredPoints[1], CentredPoints[2], first, point)) {
        normal = first;
    } else {
        first = normal = Vector(0, 0, 1);
        point = CentredPoints[0];
    }
    if (CentredPoints.GetSize() > 3) {
        int i = 0, j = 0, k = 0;
        Vector n, p;
        // The indices are found in Points but used in CentredPoints. That works because Fit fills
        // the second in the order of the first, and taking off the mean changes no distance
        // between points.
        if (Points->Find3FarthestPoints(i, j, k) && NormalFrom3Points(CentredPoints[i], CentredPoints[j], CentredPoints[k], n, p)) {
            normal = n;
            point = p;
        }
        // A triple's normal may face either way depending on its order, so the first three
        // recorded points decide the side.
        if (normal.Dot(first) < 0) normal = -normal;
    }
    return true;
}

bool FitPlane::Fit() {
    Error.Empty();
    if (!Points || Points->GetSize() < 3) {
        Error = "A plane needs at least three points.";
        return false;
    }
    if (!kova::fits::AllFinite(*Points)) {
        Error = "A point of the plane is not a finite position.";
        return false;
    }
    if (kova::fits::MeasureSpread(*Points).Colinear()) {
        Error = "The points lie on one line; they define no plane.";
        return false;
    }
    const OptimizationParameters defaults;
    const OptimizationParameters& settings = Settings ? *Settings : defaults;

    // 1-2. Centre the points; clear the errors.
    CentredPoints.RemoveAll();
    Mean = Points->Average();
    for (const Vector& p : *Points) CentredPoints.Add(p - Mean);
    // Cleared before the three-point return, so that route reports zero errors and not those of an
    // earlier fit.
    MaxError = 0.0;
    RmsError = 0.0;

    // 3. Start values.
    Vector normal, point;
    ComputeStartValues(normal, point);
    Normal = normal;
    // The start point is relative to the mean, which is added back for the frame.
    Frame.Set(point + Mean, normal);
    const int n = CentredPoints.GetSize();
    // Three points lie on their own plane, so there is nothing to minimise; Normal and Frame have
    // to be set before this return.
    if (n == 3) return true;

    // 5. Solve for d, theta, phi.
    kova::fits::GlobalAngles(normal, Theta, Phi);
    const Vector a = CentredPoints.Average();
    // Puts the start plane through the centroid. The centroid of centred points is zero but for
    // rounding, so D starts near zero.
    D = -a.Dot(normal);
    const kova::fits::LocalAngles angles(normal);
    double theta = 0.0, phi = 0.0;
    angles.Angles(normal, theta, phi);
    FitPlaneMatrix solver(*this, angles);
    solver.Option = 0;
    if (!solver.Prepare(n, 3)) {
        Error = "The plane fit could not be set up.";
        return false;
    }
    solver.SetParameters(&settings, 0);
    solver.Parameters[0] = D;
    solver.Parameters[1] = theta;
    solver.Parameters[2] = phi;
    solver.Steps[0] = settings.LengthStep;
    solver.Steps[1] = settings.AngleStep;
    solver.Steps[2] = settings.AngleStep;
    if (!solver.Solve()) {
        Error = "The plane fit did not converge.";
        return false;
    }
    // 6. The centroid dropped onto the plane.
    const Vector origin = a - Normal * (Normal.Dot(a) + D) + Mean;
    Frame.Set(origin, Normal);

    // 7. Per-point report lines.
    Notes.RemoveAll();
    RejectedCount = 0;
    MaxError = 0.0;
    // Held back because the summary goes first in Notes but needs totals known only after the
    // loop.
    CStringArray pointLines;
    for (int k = 0; k < n; ++k) {
        const double r = solver.Residuals[k];
        CString line;
        line.Format("%d  Dist from plane %f %s.", k, r * kInchFactor / UnitFactor, UnitName.GetString());
        // The residual is in inches and the limit in metres, hence the factor. With the default
        // limit of 0.000127 m (0.005 in), a residual of 0.006 in is 0.0001524 m and is flagged; at
        // a UnitFactor of 0.001 it prints as 0.1524.
        if (std::fabs(r) * kInchFactor > RejectionLimit) {
            // A flagged point is only counted and marked: it has taken part in the solve and still
            // enters MaxError and the RMS.
            ++RejectedCount;
            line += "   -----  Outside Rejection Limit!";
        }
        MaxError = std::max(MaxError, std::fabs(r));
        pointLines.Add(line);
    }
    // 8. RMS.
    RmsError = SafeSqrt(solver.SumRhs(0));
    // 9. Summary lines first, then the per-point lines.
    Notes.Add(CString::Formatted("  Maximum error   %f %s.  RMS %f %s.", MaxError * kInchFactor / UnitFactor,
                                 UnitName.GetString(), RmsError * kInchFactor / UnitFactor, UnitName.GetString()));
    Notes.Add(CString::Formatted("%d points outside rejection tolerance of %f %s.", RejectedCount,
                                 RejectionLimit / UnitFactor, UnitName.GetString()));
    Notes.Add(CString(std::string(41, '-').c_str()));
    for (const CString& line : pointLines) Notes.Add(line);
    return true;
}
