// The local least-squares fits: against the reference point sets, on exact
// shapes with noise of known effect, their refusals and their reports.

#include "geometry/FitBall.h"
#include "geometry/FitCircle.h"
#include "geometry/FitLine.h"
#include "geometry/FitPlane.h"
#include "platform/fit/FitReferenceData.h"
#include "platform/kova/math/Angles.h"
#include "platform/kova/math/Transform.h"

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
// and 1e-10 rad of its directions; a fit from its own start is allowed ten
// times that.
constexpr double kRelative = 1e-9;
constexpr double kRadians = 1e-9;
constexpr double kPi = 3.14159265358979323846;

// The angle between two directions taken as lines (up to sign), radians.
double LineAngle(const Vector& a, const Vector& b) {
    // AngleBetween gives 0 to 180 degrees. Folding at 90 makes a direction and its opposite agree:
    // 179 degrees becomes 1, which DTR turns into about 0.0175 rad.
    const double degrees = Vector::AngleBetween(a, b);
    return std::min(degrees, 180.0 - degrees) * DTR;
}

double Extent(const VectorArray& points) {
    int i = 0, j = 0;
    return points.Find2FarthestPoints(i, j) ? points[i].Distance(points[j]) : 0.0;
}

Vector At(const std::vector<double>& v, size_t first) { return Vector(v[first], v[first + 1], v[first + 2]); }

void Report(const char* name, const char* what, double value) { std::printf("[reference] %s %s %.3g\n", name, what, value); }

// ---------------------------------------------------------------- reference sets

TEST(FitsReference, Lines) {
    KOVA_REQUIRE_FIT_REFERENCE();
    for (const auto& [shape, name] : {std::pair{"Line2d", "lin2d1"}, {"Line2d", "lin2d2"}, {"Line3d", "lin3"}, {"Line3d", "lin7"}}) {
        VectorArray points;
        std::vector<double> ref;
        ASSERT_TRUE(ReadPoints(CasePath(shape, name, ".ds"), points)) << name;
        ASSERT_TRUE(ReadNumbers(CasePath(shape, name, ".fit"), ref, 6)) << name;
        FitLine fit;
        fit.Points = &points;
        ASSERT_TRUE(fit.Fit()) << name << ": " << fit.Error.GetString();
        const double size = Extent(points);
        const double angle = LineAngle(fit.Direction, At(ref, 3));
        // DistanceFromAxisToPoint takes two points on the axis, so the second is Begin moved along
        // Direction. The result is blind to a shift along the line; the distance from Begin to the
        // reference point catches that.
        const double offset = At(ref, 0).DistanceFromAxisToPoint(fit.Begin, fit.Begin + fit.Direction);
        // Begin is the line's point nearest the centroid, which is the reference point.
        const double point = fit.Begin.Distance(At(ref, 0)) / size;
        Report(name, "direction (rad)", angle);
        Report(name, "reference point off the line (rel)", offset / size);
        EXPECT_LT(angle, kRadians) << name;
        EXPECT_LT(offset, kRelative * size) << name;
        EXPECT_LT(point, kRelative) << name;
    }
}

// The reference point must match the frame's origin in all three coordinates, not just lie in the
// plane, so this holds FitPlane to putting Frame at the centroid.
TEST(FitsReference, Plane) {
    KOVA_REQUIRE_FIT_REFERENCE();
    VectorArray points;
    std::vector<double> ref;
    ASSERT_TRUE(ReadPoints(CasePath("Plane", "pla23", ".ds"), points));
    ASSERT_TRUE(ReadNumbers(CasePath("Plane", "pla23", ".fit"), ref, 6));
    FitPlane fit;
    fit.Points = &points;
    ASSERT_TRUE(fit.Fit()) << fit.Error.GetString();
    const double size = Extent(points);
    const double angle = LineAngle(fit.Normal, At(ref, 3));
    const double centroid = fit.Frame.GetTranslation().Distance(At(ref, 0));
    Report("pla23", "normal (rad)", angle);
    Report("pla23", "centroid (rel)", centroid / size);
    EXPECT_LT(angle, kRadians);
    EXPECT_LT(centroid, kRelative * size);
    // LineAngle accepts either sign of the normal; this dot product must be +1, so the frame's z
    // axis and Normal have to point to the same side.
    EXPECT_NEAR(fit.Frame.GetZAxis().Dot(fit.Normal), 1.0, 1e-15);
}

// A 3-D circle as the reference makes it: the least-squares plane, the points
// projected onto it, the circle of the projections.
TEST(FitsReference, CirclesAsPlaneThenCircle) {
    KOVA_REQUIRE_FIT_REFERENCE();
    for (const char* name : {"cir5", "cir7"}) {
        VectorArray points;
        std::vector<double> ref;
        ASSERT_TRUE(ReadPoints(CasePath("Circle3d", name, ".ds"), points)) << name;
        ASSERT_TRUE(ReadNumbers(CasePath("Circle3d", name, ".fit"), ref, 7)) << name;
        FitPlane plane;
        plane.Points = &points;
        ASSERT_TRUE(plane.Fit()) << plane.Error.GetString();
        // In the plane's own coordinates z is the distance from the plane, so setting it to 0 and
        // mapping back with Frame gives the foot of each point on the plane.
        const Transform toPlane = plane.Frame.Inverse();
        VectorArray projected;
        for (const Vector& p : points) {
            Vector local = toPlane * p;
            local.z = 0;
            projected.Add(plane.Frame * local);
        }
        FitCircle circle;
        // The circle fit counts distance off the plane as well as in it, so it gets the projected
        // points. The measured ones could lead it to another circle than the two-step reference.
        circle.Points = &projected;
        Vector stats;
        ASSERT_TRUE(circle.Fit(stats)) << name << ": " << circle.Error.GetString();
        const double diameter = ref[6];
        const double centre = circle.Centre.Distance(At(ref, 0)) / diameter;
        const double size = std::fabs(2 * circle.Radius - diameter) / diameter;
        const double planeAngle = LineAngle(plane.Normal, At(ref, 3));
        const double circleAngle = LineAngle(circle.Normal, At(ref, 3));
        Report(name, "centre (rel)", centre);
        Report(name, "diameter (rel)", size);
        Report(name, "plane normal (rad)", planeAngle);
        Report(name, "circle normal (rad)", circleAngle);
        EXPECT_LT(centre, kRelative) << name;
        EXPECT_LT(size, kRelative) << name;
        EXPECT_LT(planeAngle, kRadians) << name;
        EXPECT_LT(circleAngle, kRadians) << name;
    }
}

TEST(FitsReference, Sphere) {
    KOVA_REQUIRE_FIT_REFERENCE();
    VectorArray points;
    std::vector<double> ref;
    ASSERT_TRUE(ReadPoints(CasePath("Sphere", "sph20", ".ds"), points));
    ASSERT_TRUE(ReadNumbers(CasePath("Sphere", "sph20", ".fit"), ref, 4));
    FitBall fit;
    fit.Points = &points;
    int count = -1;
    ASSERT_TRUE(fit.Fit(count, 0.0, 0.0)) << fit.Error.GetString();
    EXPECT_EQ(count, 0);
    const double diameter = ref[3];
    const double centre = fit.Centre.Distance(At(ref, 0)) / diameter;
    const double size = std::fabs(2 * fit.Radius - diameter) / diameter;
    Report("sph20", "centre (rel)", centre);
    Report("sph20", "diameter (rel)", size);
    EXPECT_LT(centre, kRelative);
    EXPECT_LT(size, kRelative);
}

// ---------------------------------------------------------------- exact shapes with noise

// A frame tilted away from every coordinate axis, far from the origin.
Transform Tilted(double rx, double ry, double rz, const Vector& origin) {
    // The angles are in degrees: (0, 90, 0) turns the frame's z axis onto the coordinate x axis,
    // and three zeros leave it along z.
    return Transform::FromAngles(Vector(rx, ry, rz), origin);
}

// Each synthetic test builds its shape in local coordinates, where the answer is the origin, the z
// axis and size, then moves it through frame and compares the fit with the frame's origin and z
// axis.
struct Placement {
    const char* name;
    Transform frame;
    double size;  // the figure's size: radius or half-length
};

std::vector<Placement> Placements() {
    return {
        {"metres, oblique", Tilted(23, -41, 117, Vector(0.71, -0.23, -0.31)), 0.012},
        {"inches, far out", Tilted(-67, 12, -150, Vector(40.5, 88.25, -12.75)), 3.5},
        {"millimetres, along z", Tilted(0, 0, 0, Vector(-250, 640, 120)), 48.0},
        {"along x", Tilted(0, 90, 0, Vector(1.5, 0.25, -2)), 0.4},
        {"near the pole", Tilted(0.004, -0.003, 30, Vector(0.3, 0.3, 0.1)), 0.02},
    };
}

TEST(FitsSynthetic, PlaneWithBalancedNoiseIsTheExactPlane) {
    // A 4 x 4 grid whose heights +e, -e, -e, +e along each row and column
    // keep the mean and both slopes: the least-squares plane is z = 0.
    const double sign[4] = {1, -1, -1, 1};
    // The positions -1.5, -0.5, 0.5, 1.5 times the signs add up to -1.5 + 0.5 - 0.5 + 1.5 = 0, so
    // no tilt lowers the squared error.
    for (const Placement& p : Placements()) {
        VectorArray points;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const double e = 1e-3 * p.size * sign[i] * sign[j];
                points.Add(p.frame * Vector((i - 1.5) * p.size, (j - 1.5) * p.size * 0.7, e));
            }
        }
        FitPlane fit;
        fit.Points = &points;
        ASSERT_TRUE(fit.Fit()) << p.name;
        EXPECT_LT(LineAngle(fit.Normal, p.frame.GetZAxis()), kRadians) << p.name;
        EXPECT_LT(std::fabs((fit.Frame.GetTranslation() - p.frame.GetTranslation()).Dot(p.frame.GetZAxis())),
                  kRelative * p.size)
            << p.name;
        // Every point stands exactly e from the plane, so the RMS and the maximum are the same
        // number.
        EXPECT_NEAR(fit.RmsError, 1e-3 * p.size, 1e-9 * p.size) << p.name;
        EXPECT_NEAR(fit.MaxError, 1e-3 * p.size, 1e-9 * p.size) << p.name;
    }
}

TEST(FitsSynthetic, CircleWithSymmetricNoiseKeepsCentreAndRadius) {
    // 16 points round the circle, radial noise +-e alternating and axial
    // noise +-a in a pattern that repeats every quarter turn: by symmetry the
    // centre, normal and radius are the noise-free ones, and every point is
    // sqrt(e^2 + a^2) from the circle.
    for (const Placement& p : Placements()) {
        const double e = 2e-3 * p.size, a = 1e-3 * p.size;
        VectorArray points;
        for (int k = 0; k < 16; ++k) {
            const double angle = k * 2 * kPi / 16;
            const double r = p.size + (k % 2 ? e : -e);
            // The heights go +a, +a, -a, -a as k runs from 0 to 3 and then repeat. Four points are
            // a quarter turn, so the heights sum to 0 and tilt the circle about no axis in its
            // plane.
            const double z = (k % 4 < 2) ? a : -a;
            points.Add(p.frame * Vector(r * std::cos(angle), r * std::sin(angle), z));
        }
        FitCircle fit;
        fit.Points = &points;
        Vector stats;
        ASSERT_TRUE(fit.Fit(stats)) << p.name;
        EXPECT_LT(fit.Centre.Distance(p.frame.GetTranslation()), kRelative * p.size) << p.name;
        EXPECT_NEAR(fit.Radius, p.size, kRelative * p.size) << p.name;
        EXPECT_LT(LineAngle(fit.Normal, p.frame.GetZAxis()), kRadians) << p.name;
        // With e = 0.002 and a = 0.001 of the size, b is about 0.002236 of it. All points share
        // this distance, so the three stats agree and the test does not show which component holds
        // which figure.
        const double b = std::hypot(e, a);
        EXPECT_NEAR(stats.x, b, 1e-9 * p.size) << p.name;
        EXPECT_NEAR(stats.y, b, 1e-9 * p.size) << p.name;
        EXPECT_NEAR(stats.z, b, 1e-9 * p.size) << p.name;
        EXPECT_NEAR(fit.Normal.Length(), 1.0, 1e-15);
    }
}

TEST(FitsSynthetic, LineWithBalancedNoiseIsTheExactLine) {
    // At t = -3, -1, 1, 3 along the line, offsets across it in the patterns
    // (1, -1, -1, 1) one way and (1, -3, 3, -1) the other: each adds to
    // nothing and has no moment along the line, so the line is the exact one.
    for (const Placement& p : Placements()) {
        const double t[4] = {-3, -1, 1, 3};
        // The moments are -3 + 1 - 1 + 3 = 0 for su and -3 + 3 + 3 - 3 = 0 for sv. Changing one
        // entry alone would shift or tilt the best line.
        const double su[4] = {1, -1, -1, 1}, sv[4] = {1, -3, 3, -1};
        VectorArray points;
        for (int k = 0; k < 4; ++k) {
            points.Add(p.frame * Vector(1e-3 * p.size * su[k], 0.5e-3 * p.size * sv[k], t[k] * p.size / 3));
        }
        FitLine fit;
        fit.Points = &points;
        ASSERT_TRUE(fit.Fit()) << p.name;
        EXPECT_LT(LineAngle(fit.Direction, p.frame.GetZAxis()), kRadians) << p.name;
        EXPECT_LT(p.frame.GetTranslation().DistanceFromAxisToPoint(fit.Begin, fit.Begin + fit.Direction),
                  kRelative * p.size)
            << p.name;
        // The ends are the extreme projections: the first and last points' feet.
        EXPECT_LT(fit.FirstEnd.Distance(p.frame * Vector(0, 0, -p.size)), kRelative * p.size) << p.name;
        // The outer points lie about 1.1e-3 of the size off the line, far more than the tolerance,
        // so an end that merely copied its point would not pass.
        EXPECT_LT(fit.SecondEnd.Distance(p.frame * Vector(0, 0, p.size)), kRelative * p.size) << p.name;
        EXPECT_GT(fit.Direction.Dot(p.frame.GetZAxis()), 0) << p.name;  // first point toward the last
    }
}

TEST(FitsSynthetic, SphereWithSymmetricNoiseKeepsCentreAndRadius) {
    // The 8 corners and 6 face centres of a cube, in antipodal pairs; the
    // corners sit e outside and the face centres e' inside with 8 e = 6 e',
    // so the mean distance, which is the least-squares radius, is the radius.
    for (const Placement& p : Placements()) {
        VectorArray points;
        // e2 is 4/3 of e, so 8 corners at +e and 6 face centres at -4/3 e cancel: 8 - 6 * 4/3 = 0.
        const double e = 1e-3 * p.size, e2 = 8 * e / 6;
        for (int k = 0; k < 8; ++k) {
            const Vector d = Vector(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1).Unit();
            points.Add(p.frame * (d * (p.size + e)));
        }
        for (int axis = 0; axis < 3; ++axis) {
            for (int s : {-1, 1}) {
                Vector d;
                d[axis] = s;
                points.Add(p.frame * (d * (p.size - e2)));
            }
        }
        FitBall fit;
        fit.Points = &points;
        int count = 5;
        ASSERT_TRUE(fit.Fit(count, 0.0, 0.0)) << p.name;
        EXPECT_LT(fit.Centre.Distance(p.frame.GetTranslation()), kRelative * p.size) << p.name;
        EXPECT_NEAR(fit.Radius, p.size, kRelative * p.size) << p.name;
        // The offsets are known, so the RMS is too: sqrt((8 + 6 * 16 / 9) / 14) e, about 1.155 e.
        const double rms = std::sqrt((8 * e * e + 6 * e2 * e2) / 14);
        EXPECT_NEAR(fit.RmsError, rms, 1e-9 * p.size) << p.name;
    }
}

// ---------------------------------------------------------------- refusals

VectorArray Points(std::initializer_list<Vector> list) {
    VectorArray a;
    for (const Vector& v : list) a.Add(v);
    return a;
}

// Each point set runs through all four fits. A refusal has to return false, set Error and leave
// the preset results alone; success has to leave Error empty.
TEST(FitsPreconditions, DegenerateSetsAreRefusedWithAReason) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const VectorArray none, one = Points({{1, 2, 3}}), two = Points({{0, 0, 0}, {1, 1, 1}});
    const VectorArray three = Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The last point is only 1e-14 off in z, so an exact test for zero area would let the set
    // through; the refusal has to come from a tolerance.
    const VectorArray colinear = Points({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3 + 1e-14}});
    // Flat only to within 1e-13. A plane and a circle can be fitted, but for a sphere a centre on
    // either side of the plane would serve equally well.
    const VectorArray coplanar = Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1e-13}, {3, 2, 0}});
    const VectorArray coincident = Points({{5, 5, 5}, {5, 5, 5}, {5, 5, 5}});
    // The NaN sits in the fourth point, after three that define a plane, so a check of the first
    // three alone would miss it.
    const VectorArray notFinite = Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {nan, 0, 1}});
    struct Case {
        const char* name;
        const VectorArray* points;
        bool plane, circle, line, sphere;  // accepted?
    } cases[] = {
        {"no points", &none, false, false, false, false},
        {"one point", &one, false, false, false, false},
        {"two points", &two, false, false, true, false},
        {"three points", &three, true, true, true, false},
        {"colinear", &colinear, false, false, true, false},
        {"coplanar", &coplanar, true, true, true, false},
        {"coincident", &coincident, false, false, false, false},
        {"not finite", &notFinite, false, false, false, false},
        {"no list", nullptr, false, false, false, false},
    };
    for (const Case& c : cases) {
        FitPlane plane;
        plane.Points = c.points;
        plane.Normal = Vector(7, 7, 7);
        EXPECT_EQ(plane.Fit(), c.plane) << c.name;
        EXPECT_EQ(plane.Error.IsEmpty(), c.plane) << c.name;
        if (!c.plane) {
            EXPECT_EQ(plane.Normal.x, 7) << c.name;
        }

        FitCircle circle;
        circle.Points = c.points;
        circle.Radius = 7;
        Vector stats(1, 2, 3);
        EXPECT_EQ(circle.Fit(stats), c.circle) << c.name;
        EXPECT_EQ(circle.Error.IsEmpty(), c.circle) << c.name;
        if (!c.circle) {
            EXPECT_EQ(circle.Radius, 7) << c.name;
            EXPECT_EQ(stats.x, 1) << c.name;
        }

        FitLine line;
        line.Points = c.points;
        EXPECT_EQ(line.Fit(), c.line) << c.name;
        EXPECT_EQ(line.Error.IsEmpty(), c.line) << c.name;

        FitBall ball;
        ball.Points = c.points;
        ball.Radius = 7;
        // Unlike Radius, count is not preserved on a refusal: it starts at 3 and must be 0
        // afterwards.
        int count = 3;
        EXPECT_EQ(ball.Fit(count, 0.0, 0.0), c.sphere) << c.name;
        EXPECT_EQ(ball.Error.IsEmpty(), c.sphere) << c.name;
        if (!c.sphere) {
            EXPECT_EQ(ball.Radius, 7) << c.name;
        }
        EXPECT_EQ(count, 0) << c.name;
        for (double v : {line.Direction.x, circle.Centre.x, ball.Centre.x, plane.Frame.GetTranslation().x})
            EXPECT_FALSE(std::isnan(v)) << c.name;
    }
}

TEST(FitsPreconditions, FixedRadiusSphereNeedsOnlyThreePointsOffALine) {
    // Three points of a sphere of radius 2 about the origin, and the radius
    // held: the fit finds the centre on the near side of their plane.
    const double r = 2.0, h = 1.2, c = std::sqrt(r * r - h * h);
    // Three points stand 120 degrees apart on a circle of radius c = sqrt(4 - 1.44) = 1.6, and the
    // fourth is the pole (0, 0, 2). For the three alone (0, 0, 2.4) would be as good a centre as
    // the origin; the pole, only 0.4 from it, decides for the origin.
    const VectorArray points = Points({{c, 0, h}, {-c / 2, c * std::sqrt(3.0) / 2, h}, {-c / 2, -c * std::sqrt(3.0) / 2, h}, {0, 0, r}});
    FitBall fit;
    fit.FitRadius = 0;
    fit.Points = &points;
    int count = 0;
    ASSERT_TRUE(fit.Fit(count, 1.5, 0.5)) << fit.Error.GetString();
    EXPECT_NEAR(fit.Radius, 1.5, 1e-15);  // nominal + offset held, less the offset
    EXPECT_LT(fit.Centre.Length(), 1e-9);
    const VectorArray colinear = Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    fit.Points = &colinear;
    // Turning the centre about the line changes no distance, so points on one line leave it
    // undetermined even with the radius held.
    EXPECT_FALSE(fit.Fit(count, 1.0, 0.0));
}

// ---------------------------------------------------------------- behaviour of each fit

TEST(FitPlaneBehaviour, ThreePointsGiveThePlaneWithoutReport) {
    const VectorArray points = Points({{1, 0, 2}, {0, 1, 2}, {0, 0, 2}});
    FitPlane fit;
    fit.Points = &points;
    fit.Notes.Add("old");
    ASSERT_TRUE(fit.Fit());
    EXPECT_EQ(fit.MaxError, 0.0);
    EXPECT_EQ(fit.RmsError, 0.0);
    EXPECT_EQ(fit.D, 0.0);
    EXPECT_EQ(fit.Notes.GetSize(), 1);  // untouched: no report for three points
    EXPECT_LT(LineAngle(fit.Frame.GetZAxis(), Vector(0, 0, 1)), 1e-15);
    EXPECT_NEAR(fit.Frame.GetTranslation().Distance(Vector(1.0 / 3, 1.0 / 3, 2)), 0.0, 1e-15);
}

TEST(FitPlaneBehaviour, FirstThreeColinearStillFitsFromTheFarthestPoints) {
    // The first three points share y = 0 and z = 1 and cannot define a plane, so the start must
    // come from other points. The heights vary by 0.001 without being balanced, hence the loose
    // 1e-3 rad below.
    const VectorArray points = Points({{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 3, 1.001}, {5, 4, 0.999}, {-1, 2, 1}});
    FitPlane fit;
    fit.Points = &points;
    ASSERT_TRUE(fit.Fit());
    EXPECT_LT(LineAngle(fit.Normal, Vector(0, 0, 1)), 1e-3);
    EXPECT_GT(fit.Normal.z, 0);  // the (0, 0, 1) start fixes the side
}

TEST(FitPlaneBehaviour, ReportLinesAndTheRejectionLimit) {
    // Heights in inches; the report shows millimetres.
    const VectorArray points = Points({{0, 0, 0.002}, {4, 0, -0.002}, {4, 3, 0.002}, {0, 3, -0.002}, {2, 1.5, 0}});
    FitPlane fit;
    fit.Points = &points;
    // UnitFactor is the length of one display unit in metres, so an inch shows as 0.0254 / 0.001 =
    // 25.4 mm.
    fit.UnitFactor = 0.001;
    fit.UnitName = "mm";
    // The limit is in metres, not in the inches of the points: 2.54e-5 m is half the corners'
    // error, so the four corners exceed it.
    fit.RejectionLimit = 0.0254 * 0.001;  // 0.001 inch
    ASSERT_TRUE(fit.Fit());
    // Three heading notes (errors, rejection count, rule) come before one note per point, so point
    // i is at Notes[3 + i].
    ASSERT_EQ(fit.Notes.GetSize(), 3 + 5);
    EXPECT_NEAR(fit.MaxError, 0.002, 1e-12);
    // Points outside the limit are marked and counted but stay in the figures: MaxError is still
    // 0.002.
    EXPECT_EQ(fit.RejectedCount, 4);
    EXPECT_EQ(fit.Notes[0], CString::Formatted("  Maximum error   %f mm.  RMS %f mm.", fit.MaxError * 25.4,
                                               fit.RmsError * 25.4));
    EXPECT_EQ(fit.Notes[1], "4 points outside rejection tolerance of 0.025400 mm.");
    EXPECT_EQ(fit.Notes[2], CString(std::string(41, '-').c_str()));
    EXPECT_EQ(std::string(fit.Notes[7].GetString()).rfind("4  Dist from plane ", 0), 0u);
    EXPECT_EQ(std::string(fit.Notes[7].GetString()).find("Outside"), std::string::npos);  // the centre point
    EXPECT_TRUE(fit.Notes[3].GetLength() > 0);
    EXPECT_NE(std::string(fit.Notes[3].GetString()).find("   -----  Outside Rejection Limit!"), std::string::npos);
    EXPECT_EQ(std::string(fit.Notes[3].GetString()).rfind("0  Dist from plane ", 0), 0u);

    // A point exactly at the limit is kept.
    FitPlane atLimit;
    atLimit.Points = &points;
    // The largest error, converted from inches to metres with the class's own factor. Equality
    // counts as inside, so nothing is rejected.
    atLimit.RejectionLimit = fit.MaxError * FitPlane::kInchFactor;
    ASSERT_TRUE(atLimit.Fit());
    EXPECT_EQ(atLimit.RejectedCount, 0);
    // One representable step lower is enough to put the largest error outside. At least 1 is asked
    // for, not 4, since the corner errors may differ in their last bits.
    atLimit.RejectionLimit = std::nextafter(atLimit.RejectionLimit, 0.0);
    ASSERT_TRUE(atLimit.Fit());
    EXPECT_GE(atLimit.RejectedCount, 1);
}

TEST(FitLineBehaviour, TwoPointsAndDirectionAndShortLines) {
    // The direction runs from the first recorded point to the last, here from x = 3 to x = 1, so
    // its x is -1 and is not flipped to a positive sign.
    const VectorArray two = Points({{3, 1, 0}, {1, 1, 0}});
    FitLine fit;
    fit.Points = &two;
    ASSERT_TRUE(fit.Fit());
    ASSERT_EQ(fit.Notes.GetSize(), 1);
    EXPECT_EQ(fit.Notes[0], "Line Created Using 2 Points.");
    EXPECT_EQ(fit.FirstEnd.x, 3);
    EXPECT_EQ(fit.SecondEnd.x, 1);
    EXPECT_EQ(fit.Direction.x, -1);

    // The same points recorded in either order give opposite directions.
    const VectorArray forward = Points({{0, 0, 0}, {0.1, 0.001, 0}, {0.2, -0.001, 0}, {0.3, 0, 0}});
    const VectorArray backward = Points({{0.3, 0, 0}, {0.2, -0.001, 0}, {0.1, 0.001, 0}, {0, 0, 0}});
    FitLine a, b;
    a.Points = &forward;
    b.Points = &backward;
    ASSERT_TRUE(a.Fit());
    ASSERT_TRUE(b.Fit());
    EXPECT_GT(a.Direction.x, 0);
    EXPECT_LT(b.Direction.x, 0);
    EXPECT_LT(a.Direction.Cross(b.Direction).Length(), 1e-12);
    EXPECT_EQ(a.AxisLength, 1.0);  // 0.3 apart: raised to 1
    // The inner offsets of 0.001 tilt the line by about 0.002 rad, so the foot of the first point
    // lies near x = 0.15 * 0.002^2 = 6e-7, not at 0 itself.
    EXPECT_NEAR(a.FirstEnd.x, 0.0, 1e-5);
    EXPECT_NEAR(a.SecondEnd.x, 0.3, 1e-5);
    EXPECT_NEAR(b.FirstEnd.x, 0.3, 1e-5);
}

TEST(FitBallBehaviour, FourPointsStartAtTheirSphere) {
    const Vector c(0.5, -0.25, 2);
    const double r = 0.75;
    const VectorArray four = Points({c + Vector(r, 0, 0), c + Vector(0, r, 0), c + Vector(0, 0, r), c + Vector(-r, 0, 0)});
    Vector centre;
    double radius = 0;
    ASSERT_TRUE(FitBall::SphereFrom4Points(four[0], four[1], four[2], four[3], centre, radius));
    EXPECT_LT(centre.Distance(c), 1e-14);
    EXPECT_NEAR(radius, r, 1e-14);
    // Two points 5e-7 apart are distinct but too close to define a sphere, so the call must refuse
    // them rather than return a poorly determined centre.
    EXPECT_FALSE(FitBall::SphereFrom4Points(four[0], four[0] + Vector(5e-7, 0, 0), four[2], four[3], centre, radius));

    FitBall fit;
    fit.Points = &four;
    int count = 1;
    ASSERT_TRUE(fit.Fit(count, 0.0, 0.125));
    EXPECT_LT(fit.Centre.Distance(c), 1e-12);
    EXPECT_NEAR(fit.Radius, r - 0.125, 1e-12);  // the offset is taken off
    EXPECT_NEAR(fit.RmsError, 0.0, 1e-12);
}

TEST(FitBallBehaviour, CoverageAndRmsInDisplayUnits) {
    // Points over the whole sphere cover it; over one hemisphere about half.
    VectorArray all, half;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        // Equal steps in z cut a sphere into bands of equal area, and a constant turn per step
        // spreads the points round them, so the density is even.
        const double z = 1 - (2.0 * i + 1) / n, rho = std::sqrt(1 - z * z), a = i * 2.399963229728653;
        // The radius alternates between 0.05 - 1e-5 and 0.05 + 1e-5, so the best radius is 0.05
        // and each residual is 1e-5.
        const Vector p = Vector(rho * std::cos(a), rho * std::sin(a), z) * (0.05 + (i % 2 ? 1e-5 : -1e-5));
        all.Add(p);
        if (p.z > 0) half.Add(p);
    }
    FitBall fit;
    fit.Points = &all;
    // The points are in metres here, and RmsError itself is converted: 1e-5 / 0.001 = 0.01.
    // FitPlane differs, as its RmsError stays in the points' units and only the notes are
    // converted.
    fit.UnitFactor = 0.001;  // millimetres from metres
    int count = 0;
    ASSERT_TRUE(fit.Fit(count, 0.0, 0.0));
    EXPECT_EQ(fit.CoveragePercent, 100.0);
    EXPECT_NEAR(fit.RmsError, 0.01, 1e-4);  // 1e-5 m in mm
    // The same object is used again, so coverage left over from the whole sphere would show as a
    // figure near 100.
    fit.Points = &half;
    ASSERT_TRUE(fit.Fit(count, 0.0, 0.0));
    EXPECT_GT(fit.CoveragePercent, 45.0);
    EXPECT_LT(fit.CoveragePercent, 60.0);
}

TEST(FitCircleBehaviour, ThreePointsGiveTheirCircle) {
    const VectorArray points = Points({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    FitCircle fit;
    fit.Points = &points;
    Vector stats;
    ASSERT_TRUE(fit.Fit(stats));
    EXPECT_LT(fit.Centre.Length(), 1e-12);
    EXPECT_NEAR(fit.Radius, 1.0, 1e-12);
    EXPECT_LT(stats.x, 1e-12);
    Vector centre, normal;
    double radius = 0;
    // Three points on a line have no circle, which the function reports by returning false.
    EXPECT_FALSE(FitCircle::CircleFrom3Points({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, centre, normal, radius));
}

}  // namespace
