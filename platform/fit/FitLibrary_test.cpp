// The fitting library: line and cone fits against the reference point sets
// and exact shapes, their refusals, summaries, reports and cardinal points,
// and the sphere coverage.

#include "platform/fit/ConeFit.h"
#include "platform/fit/FitReferenceData.h"
#include "platform/fit/GeomCoverage.h"
#include "platform/fit/LineFit.h"
#include "platform/archive/CArchive.h"
#include "platform/kova/math/Angles.h"
#include "platform/kova/util/InvalidArgument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using kova::fits::testing::CasePath;
using kova::fits::testing::ReadNumbers;
using kova::fits::testing::ReadPoints;

// Refits that start at a reference stay within 1e-10 of the figure's size
// and 1e-10 rad; a fit from its own start is allowed ten times that.
constexpr double kRelative = 1e-9;
constexpr double kRadians = 1e-9;
constexpr double kPi = 3.14159265358979323846;

Vector At(const std::vector<double>& v, size_t first) { return Vector(v[first], v[first + 1], v[first + 2]); }
// The direction counts here: AngleBetween gives degrees, and an axis pointing the narrowing way
// comes out near pi rather than 0, so it fails the kRadians limit.
double Radians(const Vector& a, const Vector& b) { return Vector::AngleBetween(a, b) * DTR; }
// A line has no preferred sense, so the angle is folded at 90 degrees: 179.9 and 0.1 degrees both
// count as 0.1 before the change to radians.
double LineRadians(const Vector& a, const Vector& b) {
    const double d = Vector::AngleBetween(a, b);
    return std::min(d, 180.0 - d) * DTR;
}
void Report(const char* name, const char* what, double value) { std::printf("[reference] %s %s %.3g\n", name, what, value); }

template <class Fit>
void Load(Fit& fit, const VectorArray& points, double radius = 0.0) {
    // Clearing first lets one fit object be loaded again with another set. The names run P1, P2
    // and so on, which the report test relies on.
    fit.DataSet.Clear();
    for (int i = 0; i < points.GetSize(); ++i) fit.AddData(CString::Formatted("P%d", i + 1), points[i], radius, radius);
}

TEST(FitLibraryReference, LineFitLines) {
    // The skip has to stand in the test body itself, because GTEST_SKIP returns from the function
    // that contains it.
    KOVA_REQUIRE_FIT_REFERENCE();
    for (const auto& [shape, name] : {std::pair{"Line2d", "lin2d1"}, {"Line2d", "lin2d2"}, {"Line3d", "lin3"}, {"Line3d", "lin7"}}) {
        VectorArray points;
        std::vector<double> ref;
        ASSERT_TRUE(ReadPoints(CasePath(shape, name, ".ds"), points));
        ASSERT_TRUE(ReadNumbers(CasePath(shape, name, ".fit"), ref, 6));
        LineFit fit;
        // The reference knows nothing of this radius, so the direction and point must come out the
        // same although the compensation is not zero.
        Load(fit, points, 0.001);
        ASSERT_NE(fit.Fit(GeomFit::kLeastSquares, nullptr), 0) << fit.GetLastError().GetString();
        int i = 0, j = 0;
        points.Find2FarthestPoints(i, j);
        // The widest spread between two points gives the figure's size, which turns the relative
        // limit into a length in the data's unit.
        const double size = points[i].Distance(points[j]);
        const double angle = LineRadians(fit.Direction, At(ref, 3));
        Report(name, "LineFit direction (rad)", angle);
        EXPECT_LT(angle, kRadians) << name;
        EXPECT_LT(fit.Point.Distance(At(ref, 0)), kRelative * size) << name;  // the centroid
    }
}

// Cones: the axis as a line with its widening direction, the apex angle, and
// the reference's line 7 (distance from its axis point to the surface)
// recomputed at that same axis point.
TEST(FitLibraryReference, ConeFitCones) {
    KOVA_REQUIRE_FIT_REFERENCE();
    for (const char* name : {"con13", "con22"}) {
        VectorArray points;
        std::vector<double> ref;
        ASSERT_TRUE(ReadPoints(CasePath("Cone", name, ".ds"), points));
        // The eight numbers are used as the axis point (0 to 2), the axis direction (3 to 5), the
        // distance from that point to the surface (6) and the full apex angle in degrees (7).
        ASSERT_TRUE(ReadNumbers(CasePath("Cone", name, ".fit"), ref, 8));
        ConeFit fit;
        Load(fit, points);
        FitSummary summary;
        ASSERT_NE(fit.Fit(GeomFit::kLeastSquares, &summary), 0) << fit.GetLastError().GetString();
        const Vector refPoint = At(ref, 0), refAxis = At(ref, 3);
        const double size = ref[6];
        const double axisAngle = Radians(fit.Axis, refAxis);
        // The two axis points may sit at different places along the same axis, so only the
        // reference point's distance from the fitted axis line is compared, not the distance
        // between the points.
        const double offAxis = refPoint.DistanceFromAxisToPoint(fit.AxisPoint, fit.AxisPoint + fit.Axis) / size;
        const double apex = std::fabs(fit.IncludedAngle - ref[7]) * DTR;
        const double h = (refPoint - fit.AxisPoint).Dot(fit.Axis);
        const double alpha = fit.HalfAngle * DTR;
        // SurfaceDistance / cos(alpha) is the radius at the fit's axis point, h * tan(alpha) is
        // what it gains on the way to the reference point, and the last cosine turns the radius
        // back into a distance square to the surface. With alpha 30 degrees, SurfaceDistance 0.866
        // and h 2, the radius is 1 + 1.155 = 2.155 and the result 1.866, the same as 0.866 + 2 *
        // sin(30).
        const double atRefPoint = (fit.SurfaceDistance / std::cos(alpha) + h * std::tan(alpha)) * std::cos(alpha);
        const double surface = std::fabs(atRefPoint - ref[6]) / size;
        Report(name, "axis (rad)", axisAngle);
        Report(name, "reference axis point off the axis (rel)", offAxis);
        Report(name, "apex angle (rad)", apex);
        Report(name, "line 7 at the reference point (rel)", surface);
        EXPECT_LT(axisAngle, kRadians) << name;
        EXPECT_LT(offAxis, kRelative) << name;
        EXPECT_LT(apex, kRadians) << name;
        EXPECT_LT(surface, kRelative) << name;
        EXPECT_EQ(summary.PointCount, points.GetSize());
    }
}

// ---------------------------------------------------------------- exact cones

struct ConeCase {
    const char* name;
    Transform frame;  // origin at the vertex, z along the widening axis
    double halfAngle;  // degrees
    // Heights are measured along the axis from the vertex, in whatever unit the case uses, so to
    // also serves as the size that scales the limits.
    double from, to;   // heights covered
    double arc;        // degrees of the circumference covered
};

// Other tests take entry 0 for a plain, fully round cone with a 15 degree half angle, so a new
// first entry would change what they check.
std::vector<ConeCase> Cones() {
    return {
        {"pin, metres", Transform::FromAngles(Vector(20, -35, 60), Vector(0.7, 0.1, -0.3)), 15, 0.02, 0.05, 360},
        {"narrow, inches", Transform::FromAngles(Vector(-80, 10, 5), Vector(30, -12, 4)), 1.5, 40, 46, 360},
        {"wide, half round", Transform::FromAngles(Vector(0, 0, 0), Vector(-250, 640, 120)), 53, 10, 30, 180},
        {"along x, quarter", Transform::FromAngles(Vector(0, 90, 0), Vector(1, 2, 3)), 30, 1, 2, 120},
    };
}

// Gives 32 points, four rings of eight, each moved outside along the surface normal. Zero leaves
// them on the cone; a ball radius gives the centres of balls touching it.
VectorArray ConePoints(const ConeCase& c, double outside) {
    VectorArray points;
    const double t = std::tan(c.halfAngle * DTR), ca = std::cos(c.halfAngle * DTR), sa = std::sin(c.halfAngle * DTR);
    for (int ring = 0; ring < 4; ++ring) {
        // The rings include both ends of the range: from 0.02 to 0.05 they lie at 0.02, 0.03, 0.04
        // and 0.05.
        const double h = c.from + (c.to - c.from) * ring / 3.0;
        for (int k = 0; k < 8; ++k) {
            // Odd rings are turned by half a step, so over 360 degrees even rings start at 0 and
            // odd ones at 22.5. Since k stops at 7, a full circle does not repeat its first point.
            const double a = (c.arc * (k + 0.5 * (ring % 2)) / 8.0) * DTR;
            // On the surface, then out along its normal (ca, -sa in rho, h).
            const double rho = h * t + outside * ca, z = h - outside * sa;
            points.Add(c.frame * Vector(rho * std::cos(a), rho * std::sin(a), z));
        }
    }
    return points;
}

TEST(FitLibraryCone, ExactConesGiveVertexAxisAndAngle) {
    for (const ConeCase& c : Cones()) {
        for (double probe : {0.0, 0.1}) {
            const double r = probe * (c.to - c.from);  // ball centres this far outside
            ConeFit fit;
            // The same r moves the points out and is given as their compensation, so the fit must
            // return the original cone and not the larger one through the ball centres.
            Load(fit, ConePoints(c, r), r);
            ASSERT_NE(fit.Fit(1, nullptr), 0) << c.name << ": " << fit.GetLastError().GetString();
            const double size = c.to;
            EXPECT_LT(fit.Vertex.Distance(c.frame.GetTranslation()), kRelative * size) << c.name << " " << r;
            EXPECT_LT(Radians(fit.Axis, c.frame.GetZAxis()), kRadians) << c.name;
            EXPECT_NEAR(fit.IncludedAngle, 2 * c.halfAngle, 1e-7) << c.name;
            // Moving a point out along the normal also lowers its foot on the axis by r sin a. For
            // the first cone with r = 0.003 the length is 0.05 - 0.003 * 0.2588 = 0.04922, not
            // 0.05.
            EXPECT_NEAR(fit.Length, c.to - r * std::sin(c.halfAngle * DTR), kRelative * size) << c.name;
            FitSummary s;
            ASSERT_EQ(fit.Stats(s), 1);
            EXPECT_LT(s.MaxError, kRelative * size) << c.name;
            Transform frame;
            double angle = 0;
            ASSERT_TRUE(fit.GetGeometry(frame, angle));
            EXPECT_LT(frame.GetTranslation().Distance(fit.Vertex), 1e-12 * size);
            EXPECT_LT(Radians(frame.GetZAxis(), fit.Axis), 1e-12);
        }
    }
}

TEST(FitLibraryCone, CallerScaledFrameAndOwnCardinalPoints) {
    const ConeCase c = Cones()[0];
    ConeFit fit;
    Load(fit, ConePoints(c, 0));
    ASSERT_NE(fit.Fit(1, nullptr), 0);
    // Only the public frame is scaled. Vertex keeps the data's unit, which is why the next checks
    // expect GetGeometry to follow the scaling and GetCardinalPts to ignore it.
    fit.ResultFrame.Scale(0.0254);  // as a caller converting units does
    Transform frame;
    double angle = 0;
    ASSERT_TRUE(fit.GetGeometry(frame, angle));
    EXPECT_LT(frame.GetTranslation().Distance(fit.Vertex * 0.0254), 1e-12);
    VectorNamedArray cardinal;
    // The entry already in the list shows that the call replaces the contents: appending would
    // give three points instead of two.
    cardinal.Add(Vector(9, 9, 9), "old");
    ASSERT_TRUE(fit.GetCardinalPts(true, cardinal));
    ASSERT_EQ(cardinal.GetSize(), 2);
    EXPECT_EQ(cardinal.GetName(0), "Vertex");
    EXPECT_EQ(cardinal.GetName(1), "Pt. On Axis");
    EXPECT_LT(cardinal.GetAt(0).Distance(fit.Vertex), 1e-15);  // unscaled
    EXPECT_LT(cardinal.GetAt(1).DistanceFromAxisToPoint(fit.Vertex, fit.Vertex + fit.Axis), 1e-9);
    ASSERT_TRUE(fit.GetCardinalPts(false, cardinal));
    EXPECT_EQ(cardinal.GetSize(), 1);
}

TEST(FitLibraryCone, RefusalsSayWhy) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ConeCase c = Cones()[0];
    VectorArray cylinder, flat, five, notFinite = ConePoints(c, 0);
    // k / 8 is an integer division and yields 0, 1 and 2, while the angle goes round three times.
    // The cylinder gets rings of radius 1 at heights 0, 0.5 and 1; the flat set gets radii 1, 2
    // and 3 at height 0.
    for (int k = 0; k < 24; ++k) {
        const double a = k * 2 * kPi / 8;
        cylinder.Add(Vector(std::cos(a), std::sin(a), (k / 8) * 0.5));
        flat.Add(Vector(std::cos(a) * (1 + k / 8), std::sin(a) * (1 + k / 8), 0));
    }
    // All five come from the first ring and so also lie in one plane; expecting the words about
    // the count means that the count must be refused before the shape is looked at.
    for (int k = 0; k < 5; ++k) five.Add(ConePoints(c, 0)[k]);
    notFinite[3].y = nan;
    struct Case {
        const char* name;
        const VectorArray* points;
        int method;
        const char* words;
    } cases[] = {
        {"cylinder", &cylinder, 1, "cylinder"},
        {"plane", &flat, 1, "plane"},
        {"five points", &five, 1, "at least 6"},
        {"not finite", &notFinite, 1, "finite"},
        {"other method", &cylinder, 2, "method 2"},
    };
    for (const Case& k : cases) {
        ConeFit fit;
        // A good fit comes first, so that the checks after the refusal can tell a dropped result
        // from one that never existed.
        Load(fit, ConePoints(c, 0));
        ASSERT_NE(fit.Fit(1, nullptr), 0);
        Load(fit, *k.points);
        FitSummary s;
        // The 77 is a marker: a refused fit must leave the caller's summary as it was.
        s.PointCount = 77;
        EXPECT_EQ(fit.Fit(k.method, &s), 0) << k.name;
        EXPECT_EQ(s.PointCount, 77) << k.name;
        EXPECT_NE(std::string(fit.GetLastError().GetString()).find(k.words), std::string::npos)
            << k.name << ": " << fit.GetLastError().GetString();
        EXPECT_EQ(fit.Stats(s), 0) << k.name;  // the earlier result is gone
        VectorNamedArray cardinal;
        EXPECT_FALSE(fit.GetCardinalPts(true, cardinal)) << k.name;
    }
}

TEST(FitLibraryCone, StoredFormIsUnchangedByAFit) {
    ConeFit fit;
    fit.Name = "Cone Fit Settings";
    fit.SetProbeDiameterInput("0.236220", "0.236220", true, false);
    CArchive before = CArchive::ForStoring();
    fit.Serialize(before);
    // The fit runs between the two stores, so any result or data point that reached the archive
    // would make the bytes differ.
    Load(fit, ConePoints(Cones()[0], 0));
    ASSERT_NE(fit.Fit(1, nullptr), 0);
    CArchive after = CArchive::ForStoring();
    fit.Serialize(after);
    EXPECT_EQ(before.GetBytes(), after.GetBytes());
}

TEST(FitLibraryReports, LinesOfTheStatisticsPointsAndParameters) {
    ConeFit fit;
    fit.UnitName = "in.";
    fit.SetProbeDiameterInput("0.236220", "0.236220", true, false);
    const VectorArray points = ConePoints(Cones()[0], 0);
    Load(fit, points);
    CStringArray lines;
    fit.ReportStats(lines);
    ASSERT_EQ(lines.GetSize(), 1);  // no result yet
    ASSERT_NE(fit.Fit(1, nullptr), 0);
    // Emptying the list before each report makes the sizes and indexes below refer to that report
    // alone.
    lines.RemoveAll();
    fit.ReportStats(lines);
    ASSERT_EQ(lines.GetSize(), 4);
    EXPECT_EQ(lines[0], CString::Formatted("Points used: %d", points.GetSize()));
    lines.RemoveAll();
    // With 32 points and a limit of 5, the report has five point lines and a closing line that
    // counts the other 27.
    fit.ReportPointResults(lines, 5);
    ASSERT_EQ(lines.GetSize(), 6);
    EXPECT_EQ(std::string(lines[0].GetString()).rfind("1 P1: ", 0), 0u);
    EXPECT_EQ(lines[5], CString::Formatted("... %d more points", points.GetSize() - 5));
    lines.RemoveAll();
    fit.ReportPtsUsed(lines, 100);
    EXPECT_EQ(lines.GetSize(), points.GetSize());
    lines.RemoveAll();
    fit.ReportInputParams(lines);
    EXPECT_EQ(lines[2], "Probe diameter: 0.236220 (used)");
    lines.RemoveAll();
    fit.WorkingFrame.SetTranslation(1, 2, 3);
    fit.ReportWorkingFrameAndUnits(lines);
    EXPECT_EQ(lines[0], "Working frame origin: 1.000000 2.000000 3.000000");
    EXPECT_EQ(lines.GetAt(lines.GetSize() - 1), "Units: in.");
    lines.RemoveAll();
    fit.ReportGeom(lines);
    // The working frame was only given a translation, so its effect on the vertex is a plain
    // addition.
    const Vector v = fit.Vertex + Vector(1, 2, 3);  // reported in the working frame
    EXPECT_EQ(lines[0], CString::Formatted("Vertex: %f %f %f in.", v.x, v.y, v.z));
}

// ---------------------------------------------------------------- line fit

TEST(FitLibraryLine, EndsSummaryAndRefusals) {
    VectorArray points;
    // Along -y with offsets +-0.01 in x, in a pattern without moment along
    // the line: distances 0.01 each from x = 0.
    const double offset[4] = {0.01, -0.01, -0.01, 0.01};
    // The offsets sum to zero, and so do their products with y: 0.01 * 3 - 0.01 * 2 - 0.01 * 1 +
    // 0.01 * 0 = 0. The best line therefore neither shifts nor tilts away from x = 0.
    for (int k = 0; k < 4; ++k) points.Add(Vector(offset[k], 3.0 - k, 1.0));
    LineFit fit;
    Load(fit, points, 0.003);
    fit.ShowProgress(1);
    ASSERT_EQ(fit.Fit(1), 1);
    EXPECT_NEAR(fit.Direction.y, -1.0, 1e-12);  // first toward last
    EXPECT_NEAR(fit.FirstEnd.y, 3.0, 1e-12);
    EXPECT_NEAR(fit.SecondEnd.y, 0.0, 1e-12);
    FitSummary s;
    ASSERT_EQ(fit.Stats(s), 1);
    EXPECT_NEAR(s.MaxError, 0.01, 1e-12);
    // Four equal distances make the RMS equal to the maximum only when the sum is divided by the
    // point count; dividing by 2 degrees of freedom would give 0.0141.
    EXPECT_NEAR(s.RmsError, 0.01, 1e-12);
    EXPECT_EQ(s.PointCount, 4);

    LineFit two;
    two.AddData("a", Vector(1, 1, 1), 0, 0);
    two.AddData("b", Vector(1, 1, 4), 0, 0);
    ASSERT_EQ(two.Fit(1), 1);
    EXPECT_NEAR(two.SecondEnd.z, 4.0, 1e-15);
    EXPECT_NEAR(two.FirstEnd.z, 1.0, 1e-15);

    LineFit one, same;
    one.AddData("a", Vector(1, 1, 1), 0, 0);
    EXPECT_EQ(one.Fit(1), 0);
    EXPECT_NE(std::string(one.GetLastError().GetString()).find("at least 2"), std::string::npos);
    // Three equal points pass the count check but define no direction, so the fit must refuse them
    // for their shape.
    for (int k = 0; k < 3; ++k) same.AddData("s", Vector(2, 2, 2), 0, 0);
    EXPECT_EQ(same.Fit(1), 0);
    EXPECT_EQ(same.Stats(s), 0);
    // The refused points stay in the set at indexes 0 to 2, so 3 is the first index out of range.
    EXPECT_THROW(same.DataSet.GetAt(3), kova::InvalidArgument);
}

// ---------------------------------------------------------------- coverage

TEST(GeomCoverage, ShareOfTheSurfaceHeld) {
    GeomCoverage coverage;
    const Vector centre(1, -2, 0.5);
    const double r = 0.02;
    VectorArray all, cap, outside, inside, deep;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        // Equal steps in z cut a sphere into bands of equal area, so with the steady turn in a the
        // points spread evenly. The half step keeps z off the poles: it runs from 1 - 1/n down to
        // -1 + 1/n.
        const double z = 1 - (2.0 * i + 1) / n, rho = std::sqrt(1 - z * z), a = i * 2.399963229728653;
        const Vector d(rho * std::cos(a), rho * std::sin(a), z);
        all.Add(centre + d * r);
        // A cap's area grows with its height: from z = 0.5 to 1 it is 0.5 of the full 2, hence a
        // quarter.
        if (z > 0.5) cap.Add(centre + d * r);  // a quarter of the surface
        outside.Add(centre + d * (1.11 * r));
        inside.Add(centre + d * (0.99 * r));
        deep.Add(centre + d * (0.95 * r));
    }
    struct Case {
        const char* name;
        const VectorArray* points;
        // The bounds are inclusive, so equal values demand an exact percentage, while 23 to 29
        // leaves the quarter cap room for triangles cut by its edge.
        double radius, low, high;
    } cases[] = {
        {"whole surface", &all, r, 100, 100},
        {"a quarter", &cap, r, 23, 29},
        {"beyond a tenth outside", &outside, r, 0, 0},
        {"a hundredth inside", &inside, r, 100, 100},
        {"a twentieth inside", &deep, r, 0, 0},
        {"no radius", &all, 0.0, 0, 0},
        {"negative radius", &all, -r, 0, 0},
    };
    for (const Case& c : cases) {
        const double p = coverage.GetSpherePercent(centre, c.radius, *c.points);
        EXPECT_GE(p, c.low) << c.name;
        EXPECT_LE(p, c.high) << c.name;
    }
    // With no points the share must be exactly zero.
    EXPECT_EQ(coverage.GetSpherePercent(centre, r, VectorArray()), 0.0);
    VectorArray one;
    one.Add(centre + Vector(0, 0, r));
    EXPECT_NEAR(coverage.GetSpherePercent(centre, r, one), 100.0 / 720 * 6, 100.0 / 720 * 6);  // one vertex's triangles at most
}

}  // namespace
