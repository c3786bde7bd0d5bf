/*
 * Fits a cone to measured points by least squares on their distances square to the surface, less
 * each point's compensation radius. Fit centres the points, solves a linear model for many trial
 * axes, ranks the results by true cost and refines the best few with ConeSolver. The winner is
 * checked for degenerate shapes before the public results are set. Inside, a cone is an axis
 * point, a unit direction, a distance s and a half angle in radians; solver parameters and
 * published angles are in degrees. The getters and ReportGeom give geometry only while HasResult
 * holds.
 */
#include "platform/fit/ConeFit.h"

#include "platform/archive/CArchive.h"
#include "platform/fit/SymmetricEigen3.h"
#include "platform/kova/math/Angles.h"
#include "platform/kova/solve/IsoSystem.h"
#include "platform/kova/solve/SolverMath.h"

#include <algorithm>
#include <cmath>
#include <string>

// Keeps the input as given for storing and reporting; Fit takes its radii from the data set's
// CompensationRadius instead.
void ConeFit::SetProbeDiameterInput(const CString& text, const CString& defaultText, bool used, bool editable) {
    ProbeDiameter.Text = text;
    ProbeDiameter.DefaultText = defaultText;
    ProbeDiameter.Used = used;
    ProbeDiameter.Editable = editable;
}

// Stores the inputs only, not the fitted cone. Both branches must keep the same field order, and
// the version is read back as one byte, so it has to be stored as one. A new field needs a higher
// kVersion and a test of version when reading.
void ConeFit::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kVersion << Name << ProbeDiameter.Text << ProbeDiameter.DefaultText << ProbeDiameter.Used
           << ProbeDiameter.Editable;
        return;
    }
    BYTE version = 0;
    ar >> version;
    if (version > kVersion) {
        ar.Fail(CArchiveException::badSchema,
                "cone fit version " + std::to_string(version) + " is newer than " + std::to_string(kVersion));
    }
    ar >> Name >> ProbeDiameter.Text >> ProbeDiameter.DefaultText >> ProbeDiameter.Used >> ProbeDiameter.Editable;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// A direction and the two unit axes across it, as a frame that turns
// smoothly with its angles about a reference direction (the reference sits
// on the angles' equator, far from their poles).
struct AxisFrame {
    Transform reference;  // columns: reference, across, across
    Vector direction, across1, across2;

    explicit AxisFrame(const Vector& ref) {
        Transform around;
        if (!around.Set(Vector(), ref)) around.SetIdentity();
        // The axes are passed in cyclic order, which keeps the frame right-handed and puts the
        // reference direction on local X. That is theta 0 and phi 90 degrees, as far as possible
        // from the poles at phi 0 and 180, where theta loses its meaning.
        reference.SetAxes(around.GetZAxis(), around.GetXAxis(), around.GetYAxis());
    }
    void SetAngles(double theta, double phi) {
        const double st = kova::SinDegrees(theta), ct = kova::CosDegrees(theta);
        const double sp = kova::SinDegrees(phi), cp = kova::CosDegrees(phi);
        direction = reference.TransformDirection(Vector(sp * ct, sp * st, cp));
        across1 = reference.TransformDirection(Vector(cp * ct, cp * st, -sp));
        across2 = reference.TransformDirection(Vector(-st, ct, 0.0));
    }
};

struct ConeState {
    Vector point;      // axis point, centred coordinates
    Vector direction;  // unit
    double s = 0.0;    // distance from the axis point to the surface
    double alpha = 0.0;  // half angle, radians
};

// Splits the offset from the axis point into h along the axis and rho across it, then measures
// square to the slanted side. Positive is outside: with alpha 0, s 10 and rho 11 the result is 1,
// whatever h is. The side is treated as an endless straight line, so it does not stop at the
// vertex.
double SignedDistance(const ConeState& c, const Vector& p) {
    const Vector w = p - c.point;
    const double h = w.Dot(c.direction);
    const double rho = (w - c.direction * h).Length();
    return rho * std::cos(c.alpha) - c.s - h * std::sin(c.alpha);
}

// Parameters: x, y (axis point across the direction), theta, phi (about
// the start axis), s, alpha (degrees).
class ConeSolver : public IsoSystem {
public:
    ConeSolver(const std::vector<Vector>& points, const std::vector<double>& compensation, const Vector& startAxis)
        : m_points(points), m_compensation(compensation), m_frame(startAxis) {
        Caption = "Computing Best-Fit Cone...";
    }
    ConeState State() const { return m_state; }
    void ComputeResiduals(GenVec& r) override {
        SetState(Parameters);
        for (size_t i = 0; i < m_points.size(); ++i) {
            // A ball centre lying outside the surface by exactly its own radius gives a residual
            // of zero.
            r[static_cast<int>(i)] = SignedDistance(m_state, m_points[i]) - m_compensation[i];
        }
    }
    void SetState(const GenVec& p) {
        // The angles come first, since the axes that place the point turn with them.
        m_frame.SetAngles(p[2], p[3]);
        m_state.direction = m_frame.direction;
        m_state.point = m_frame.across1 * p[0] + m_frame.across2 * p[1];
        m_state.s = p[4];
        m_state.alpha = p[5] * DTR;
    }
    // Parameters of a state whose axis is near the start axis.
    void Start(const ConeState& c) {
        const Vector local(m_frame.reference.GetXAxis().Dot(c.direction), m_frame.reference.GetYAxis().Dot(c.direction),
                           m_frame.reference.GetZAxis().Dot(c.direction));
        const Vector rtp = Vector::XYZtoRTP(local);
        m_frame.SetAngles(rtp.y, rtp.z);
        Parameters[0] = c.point.Dot(m_frame.across1);
        Parameters[1] = c.point.Dot(m_frame.across2);
        Parameters[2] = rtp.y;
        Parameters[3] = rtp.z;
        Parameters[4] = c.s;
        Parameters[5] = c.alpha * RTD;
    }

private:
    const std::vector<Vector>& m_points;
    const std::vector<double>& m_compensation;
    AxisFrame m_frame;
    ConeState m_state;
};

// The circle-per-height model across a given axis direction, solved
// linearly: u^2 + v^2 = 2 x0 u + 2 y0 v + A + B h + C h^2 with
// A = r0^2 - x0^2 - y0^2, B = 2 r0 t, C = t^2 (t = tan a). False when it
// gives no cone.
bool LinearStart(const std::vector<Vector>& points, const Vector& direction, ConeState& cone) {
    Transform around;
    // In this frame h runs along the trial axis, and the radius at height h is modelled as r0 + t
    // h. Squaring that gives the terms in h and h * h.
    if (!around.Set(Vector(), direction)) return false;
    const Vector ax = around.GetXAxis(), ay = around.GetYAxis(), az = around.GetZAxis();
    const int n = static_cast<int>(points.size());
    std::vector<double> a(static_cast<size_t>(n) * 5), b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double u = points[i].Dot(ax), v = points[i].Dot(ay), h = points[i].Dot(az);
        double* row = &a[static_cast<size_t>(i) * 5];
        row[0] = 2 * u;
        row[1] = 2 * v;
        row[2] = 1;
        row[3] = h;
        row[4] = h * h;
        b[i] = u * u + v * v;
    }
    std::vector<double> x;
    if (!kova::solve::SolveLeastSquares(a, b, n, 5, x)) return false;
    const double x0 = x[0], y0 = x[1];
    const double r0 = SafeSqrt(x[2] + x0 * x0 + y0 * y0);
    // Written as a negation so that NaN is refused along with zero, before r0 is used as a
    // divisor.
    if (!(r0 > 0.0)) return false;
    // The slope comes from B alone. C is solved as a free unknown to keep the system linear, and
    // its value is not used.
    const double t = x[3] / (2 * r0);
    cone.point = ax * x0 + ay * y0;
    cone.direction = az;
    cone.alpha = std::atan(t);
    cone.s = r0 * std::cos(cone.alpha);
    // A negative slope means the cone widens the other way. Turning the axis round makes the half
    // angle positive, while s stays the same because the cosine is even.
    if (cone.alpha < 0) {
        cone.direction = -cone.direction;
        cone.alpha = -cone.alpha;
    }
    return std::isfinite(cone.s) && std::isfinite(cone.alpha);
}

// Uses the same residuals as ComputeResiduals, so starts are ranked by true distances and not by
// the error of the linear model.
double Cost(const ConeState& c, const std::vector<Vector>& points, const std::vector<double>& compensation) {
    double sum = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const double d = SignedDistance(c, points[i]) - compensation[i];
        sum += d * d;
    }
    return sum;
}

}  // namespace

int ConeFit::Fit(int method, FitSummary* summary) {
    BeginFit();
    if (!CheckData(method, kMinimumPoints, "cone")) return 0;
    const VectorArray positions = DataSet.GetPositions();
    const Vector mean = positions.Average();
    std::vector<Vector> points;
    std::vector<double> compensation;
    for (int i = 0; i < DataSet.GetSize(); ++i) {
        // Centring keeps the coordinates small, which matters for the squared terms in
        // LinearStart. The mean is added back only when AxisPoint is set.
        points.push_back(DataSet.GetAt(i).Point - mean);
        compensation.push_back(DataSet.GetAt(i).CompensationRadius);
    }
    double scatter[3][3];
    kova::fit::Scatter(positions, mean, scatter);
    const kova::fit::Eigen3 e = kova::fit::SymmetricEigen3(scatter);
    // The smallest scatter is judged against the largest, so the test does not depend on the unit
    // of length. The negated form also catches NaN.
    if (!(e.values[2] > 1e-18 * e.values[0])) return Fail("The points lie in one plane; they fix no cone.");

    // Candidate axes: the principal axes and a spiral over the hemisphere.
    std::vector<Vector> candidates(e.vectors, e.vectors + 3);
    const int spread = 400;
    for (int i = 0; i < spread; ++i) {
        // z falls in equal steps from 0.99875 to 0.00125, which spreads the directions evenly by
        // area. Half a sphere is enough because LinearStart turns an axis round when the cone
        // opens the other way.
        const double z = 1.0 - (i + 0.5) / spread, rho = std::sqrt(1 - z * z), a = i * 2.399963229728653;
        candidates.emplace_back(rho * std::cos(a), rho * std::sin(a), z);
    }
    std::vector<std::pair<double, ConeState>> starts;
    for (const Vector& direction : candidates) {
        ConeState c;
        if (LinearStart(points, direction, c)) starts.emplace_back(Cost(c, points, compensation), c);
    }
    if (starts.empty()) return Fail("No cone start could be found for these points.");
    // The comparison looks at the cost only, as ConeState has no ordering of its own.
    std::sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    OptimizationParameters settings;
    bool found = false;
    double best = 0.0;
    ConeState result;
    // Several starts are refined because the one with the lowest starting cost need not lead to
    // the best final fit.
    const size_t tries = std::min<size_t>(starts.size(), 4);
    for (size_t k = 0; k < tries; ++k) {
        ConeSolver solver(points, compensation, starts[k].second.direction);
        solver.Option = ShowingProgress();
        if (!solver.Prepare(static_cast<int>(points.size()), 6)) break;
        solver.SetParameters(&settings, 0);
        solver.Start(starts[k].second);
        // Parameters 2, 3 and 5 are angles in degrees; 0, 1 and 4 are lengths.
        for (int j = 0; j < 6; ++j) solver.Steps[j] = j == 2 || j == 3 || j == 5 ? settings.AngleStep : settings.LengthStep;
        if (!solver.Solve()) continue;
        ConeState c = solver.State();
        // The solver may cross zero and end with a negative half angle. Flipping the angle and the
        // direction together leaves h * sin(alpha), and so every distance, unchanged.
        if (c.alpha < 0) {
            c.alpha = -c.alpha;
            c.direction = -c.direction;
        }
        const double cost = solver.GetBestObjective();
        if (!found || cost < best) {
            found = true;
            best = cost;
            result = c;
        }
    }
    if (!found) return Fail("The cone fit did not converge.");
    // These limits guard the divisions below: the tangent nears zero for a cylinder and the cosine
    // nears zero for a flat cone.
    if (result.alpha < 1e-7) return Fail("The points lie on a cylinder; the cone has no vertex.");
    if (result.alpha > 89.9 * DTR) return Fail("The points lie on a plane; the cone is flat.");
    if (!(result.s > 0.0)) return Fail("The fitted cone has its vertex among the points; no cone surface fits them.");

    const double r0 = result.s / std::cos(result.alpha);
    // The centred point lies square to the axis from the origin, so AxisPoint is the foot of the
    // perpendicular from the mean of the points.
    AxisPoint = result.point + mean;
    Axis = result.direction;
    // The radius shrinks by tan(alpha) per unit of length, so it reaches zero r0 / tan(alpha)
    // behind the axis point: with r0 10 and a half angle of 45 degrees, the vertex is 10 back.
    Vertex = AxisPoint - Axis * (r0 / std::tan(result.alpha));
    SurfaceDistance = result.s;
    HalfAngle = result.alpha * RTD;
    IncludedAngle = 2.0 * HalfAngle;
    double length = 0.0;
    // Measured along the axis from the vertex to the farthest point; points behind the vertex do
    // not count.
    for (const Vector& p : positions) length = std::max(length, (p - Vertex).Dot(Axis));
    Length = length;
    ResultFrame.Set(Vertex, Axis);
    std::vector<double> deviations;
    // result and points are both still centred here, so they must be used together and not mixed
    // with AxisPoint or positions.
    for (size_t i = 0; i < points.size(); ++i) deviations.push_back(SignedDistance(result, points[i]) - compensation[i]);
    return Succeed(std::move(deviations), summary);
}

bool ConeFit::GetGeometry(Transform& frame, double& includedAngle) const {
    if (!HasResult()) return false;
    frame = ResultFrame;
    includedAngle = IncludedAngle;
    return true;
}

bool ConeFit::GetCardinalPts(bool withAxisPoint, VectorNamedArray& points) const {
    // Without a result the caller's list is left as it was; it is emptied only when new points
    // replace it.
    if (!HasResult()) return false;
    points.RemoveAll();
    points.Add(Vertex, "Vertex");
    if (withAxisPoint) points.Add(AxisPoint, "Pt. On Axis");
    return true;
}

void ConeFit::ReportGeom(CStringArray& lines) const {
    if (!HasResult()) {
        lines.Add("No cone fitted.");
        return;
    }
    const char* u = UnitName.GetString();
    lines.Add("Vertex: " + FormatPoint(Vertex) + (UnitName.IsEmpty() ? "" : " " + UnitName));
    lines.Add("Axis: " + FormatDirection(Axis));
    lines.Add(CString::Formatted("Included angle: %f deg.", IncludedAngle));
    lines.Add("Point on axis: " + FormatPoint(AxisPoint) + (UnitName.IsEmpty() ? "" : " " + UnitName));
    // SurfaceDistance is measured square to the surface, so dividing by the cosine gives the
    // radius across the axis at AxisPoint.
    lines.Add(CString::Formatted("Radius there: %f %s", SurfaceDistance / std::cos(HalfAngle * DTR), u));
    lines.Add(CString::Formatted("Length from the vertex: %f %s", Length, u));
}

void ConeFit::ReportInputParams(CStringArray& lines) const {
    lines.Add("Method: least squares (orthogonal distances)");
    lines.Add(CString::Formatted("Points: %d", DataSet.GetSize()));
    // Reports the entered text only; DefaultText does not stand in for it when it is empty.
    lines.Add("Probe diameter: " + (ProbeDiameter.Text.IsEmpty() ? CString("none") : ProbeDiameter.Text) +
              (ProbeDiameter.Used ? " (used)" : " (not used)"));
    lines.Add("Compensation: ball centres taken outside the surface by their radius");
}
