// The geometry objects' fits, result texts, picked planes and projections,
// on simulated probe-ball centres of known shapes.

#include "geometry/CircleObj.h"
#include "geometry/PlaneObj.h"
#include "platform/kova/protocol/KovaIPGeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

constexpr double kPi = 3.14159265358979323846;

void ExpectNear(const Vector& a, const Vector& b, double tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// In a right-handed frame x cross y gives z; in a mirrored one it gives minus z, a distance of 2,
// far beyond the 1e-9 limit.
bool RightHanded(const Transform& f) {
    return f.GetXAxis().Cross(f.GetYAxis()).Distance(f.GetZAxis()) < 1e-9;
}

// Millimetres, three decimals, the probe coming down along -z.
GeometryContext MillimetreContext() {
    // The 6 mm ball makes the probe radius 3 mm, the offset behind the expected radii and surface
    // heights below.
    GeometryContext c;
    c.UnitFactor = 0.001;
    c.UnitName = "mm";
    c.DisplayPrecision = 3;
    c.ApproachDirection = Vector(0, 0, -1);
    c.ProbeDiameter = 0.006;
    return c;
}

// Ball centres on a circle about centre in the plane spanned by u and v,
// over 200 degrees.
VectorArray CirclePoints(const Vector& centre, const Vector& u, const Vector& v, double radius, int count) {
    VectorArray points;
    for (int i = 0; i < count; ++i) {
        // The first point is at 10 degrees and the last at 210; with count 5 the steps are 50
        // degrees. count must be at least 2, since count - 1 is the divisor.
        const double a = (10.0 + 200.0 * i / (count - 1)) * kPi / 180.0;
        points.Add(centre + u * (radius * std::cos(a)) + v * (radius * std::sin(a)));
    }
    return points;
}

// Four corners of a 0.1 m square and one point inside it. With clockwise set, the corner order 0,
// 1, 2, 3 becomes 0, 3, 2, 1: the same points, but the opposite turning sense, which flips the
// sign of the fitted normal.
ArmPointArray PlanePoints(double z, bool clockwise) {
    const double xy[][2] = {{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0.1}, {0.05, 0.04}};
    ArmPointArray points;
    for (int i = 0; i < 5; ++i) {
        const int k = clockwise && i < 4 ? (4 - i) % 4 : i;
        points.Add(ArmPoint(Vector(xy[k][0], xy[k][1], z), Vector(0, 0, -1), GenVec(6)));
    }
    return points;
}

// ============================================================================
// Circles
// ============================================================================

TEST(CircleObj, FitsTheCircleWithItsNormalAgainstTheProbeAndItsFrameTowardsTheFirstPoint) {
    GeometryContext context = MillimetreContext();
    const Vector centre(0.1, 0.2, 0.3);
    // A circle in the plane x = 0.1; the probe approaches along +x.
    context.ApproachDirection = Vector(1, 0, 0);
    // u cross v is +x here, the same way as the approach, so the expected -x normal shows that the
    // approach decides the sign and not the point order.
    const VectorArray points = CirclePoints(centre, Vector(0, 1, 0), Vector(0, 0, 1), 0.02, 7);
    CircleObj circle;
    ASSERT_TRUE(circle.Fit(points, CircleObj::kFace, context));
    ExpectNear(circle.Point, centre, 1e-7, "centre");
    EXPECT_NEAR(circle.Size, 0.02, 1e-7);
    ExpectNear(circle.Direction, Vector(-1, 0, 0), 1e-7, "normal against the approach");
    ExpectNear(circle.Frame.GetZAxis(), circle.Direction, 1e-12, "frame z");
    ExpectNear(circle.Frame.GetTranslation(), centre, 1e-7, "frame origin");
    ExpectNear(circle.Frame.GetXAxis(), (points[0] - centre).Unit(), 1e-6, "x towards the first point");
    EXPECT_TRUE(RightHanded(circle.Frame));
    EXPECT_LT(circle.MaxError, 1e-7);
    EXPECT_LT(circle.RmsError, 1e-7);
    EXPECT_EQ(circle.CentreText, CString("Center: 100.000000, 200.000000, 300.000000 mm"));
    EXPECT_EQ(circle.NormalText.Left(10), CString("Normal: -1"));
    EXPECT_EQ(circle.RadiusText, CString("Radius: 20.000000 mm"));
    EXPECT_EQ(circle.MaxErrorText.Left(8), CString("MaxErr: "));
    EXPECT_EQ(circle.RmsText.Right(3), CString(" mm"));

    // The centre text follows Korvane's working frame (kept in inches).
    context.WorkingFrame.SetTranslation(10, 0, 0);
    ASSERT_TRUE(circle.Fit(points, CircleObj::kFace, context));
    // 10 inches are 254 mm, so x goes from 100 to 354 mm while y and z stay.
    EXPECT_EQ(circle.CentreText, CString("Center: 354.000000, 200.000000, 300.000000 mm"));
}

TEST(CircleObj, TheProbeSideCompensatesTheRadiusAndTheLockReplacesIt) {
    const VectorArray points = CirclePoints(Vector(0, 0, -0.3), Vector(1, 0, 0), Vector(0, 1, 0), 0.01, 5);
    struct Case {
        int side;
        bool lock;
        double radius;
        const char* text;
    };
    // The ball centres lie on a 10 mm circle. Inside a bore they run 3 mm short of the wall,
    // giving 13; around a shaft they run 3 mm outside it, giving 7. Side 7 gives the same result
    // as kFace, without compensation. The locked radius is taken as it stands: 25 mm, not 28, even
    // with kInside.
    const Case cases[] = {
        {CircleObj::kInside, false, 0.013, "Radius: 13.000000 mm"},
        {CircleObj::kOutside, false, 0.007, "Radius: 7.000000 mm"},
        {CircleObj::kFace, false, 0.010, "Radius: 10.000000 mm"},
        {7, false, 0.010, "Radius: 10.000000 mm"},
        {CircleObj::kInside, true, 0.025, "Radius[locked]: 25.000000 mm"},
    };
    for (const Case& c : cases) {
        GeometryContext context = MillimetreContext();
        context.LockCircleRadius = c.lock;
        // Set in the unlocked cases too, which shows that the value is ignored while the lock is
        // off.
        context.CircleRadius = 0.025;
        CircleObj circle;
        ASSERT_TRUE(circle.Fit(points, c.side, context)) << c.side;
        EXPECT_NEAR(circle.Size, c.radius, 1e-9) << c.side;
        EXPECT_EQ(circle.RadiusText, CString(c.text)) << c.side;
        ExpectNear(circle.Direction, Vector(0, 0, 1), 1e-9, "against the probe coming down");
    }
}

TEST(CircleObj, TooFewOrColinearPointsLeaveTheCircleAsItWas) {
    CircleObj circle;
    circle.Size = 5.0;
    circle.RadiusText = "before";
    VectorArray two;
    two.Add(Vector(0, 0, 0));
    two.Add(Vector(1, 0, 0));
    EXPECT_FALSE(circle.Fit(two, CircleObj::kFace, MillimetreContext()));
    // Four points are enough for a circle by number, so this refusal comes from their lying on one
    // line, which fixes no plane.
    VectorArray line = two;
    line.Add(Vector(2, 0, 0));
    line.Add(Vector(3, 0, 0));
    EXPECT_FALSE(circle.Fit(line, CircleObj::kFace, MillimetreContext()));
    EXPECT_EQ(circle.Size, 5.0);
    EXPECT_EQ(circle.RadiusText, CString("before"));
    // The test never assigns MaxError: a circle with no accepted fit holds -1000000, whereas a
    // refused plane fit sets its errors to 0.
    EXPECT_EQ(circle.MaxError, -1000000.0);
}

// ============================================================================
// Planes
// ============================================================================

TEST(PlaneObj, AFittedPlaneLiesOnTheSurfaceWithItsDirectionAgainstTheProbeWhicheverSignTheFitGave) {
    // Ball centres at z = 0.1 with a 6 mm ball coming down: the surface is
    // at 0.097.
    for (const bool clockwise : {false, true}) {
        PlaneObj plane;
        plane.Name = "kept";
        // Differs from the five points passed in, so that a fit writing its own count would show.
        plane.PointCount = 9;
        ASSERT_TRUE(plane.FitFromArmPoints(PlanePoints(0.1, clockwise), MillimetreContext()));
        EXPECT_NEAR(plane.Frame.GetTranslation().z, 0.097, 1e-12) << clockwise;
        ExpectNear(plane.Direction, Vector(0, 0, 1), 1e-12, "against the approach");
        ExpectNear(plane.Frame.GetZAxis(), Vector(0, 0, 1), 1e-12, "frame z");
        EXPECT_TRUE(RightHanded(plane.Frame)) << clockwise;
        // The stored normal and the equation keep the fit's sign.
        const double sign = clockwise ? -1.0 : 1.0;
        ExpectNear(plane.StoredNormal, Vector(0, 0, sign), 1e-12, "stored normal");
        // D is minus the normal times a point on the plane: -0.097 for the +z normal, +0.097 for
        // the -z one. Both describe the same surface; only Direction and Frame are turned against
        // the probe.
        EXPECT_NEAR(plane.D, sign * -0.097, 1e-12);
        // Zero components may print with a blank or a minus, since their sign depends on rounding;
        // D is in the display unit, 97 mm.
        const char* equation = clockwise ? R"(A = [ -]0\.000; B = [ -]0\.000; C = -1\.000; D =   97\.000)"
                                         : R"(A = [ -]0\.000; B = [ -]0\.000; C =  1\.000; D =  -97\.000)";
        EXPECT_TRUE(std::regex_match(plane.EquationText.str(), std::regex(equation))) << plane.EquationText.str();
        EXPECT_EQ(plane.PatchShift, 0.0);
        // Heights count positive towards the probe, so a ball centre at z = 0.1 is 3 mm above the
        // surface for both point orders, although the stored normal differs.
        EXPECT_NEAR(plane.HeightAbovePlane(Vector(0.3, 0.3, 0.1)), 0.003, 1e-12);
        EXPECT_EQ(plane.MaxErrorText, CString("Max Error: 0.000000 mm"));
        EXPECT_EQ(plane.RmsText, CString("RMS Error: 0.000000 mm"));
        EXPECT_EQ(plane.Name, CString("kept"));
        EXPECT_EQ(plane.PointCount, 9);
        EXPECT_EQ(plane.ArmPoints.GetSize(), 0);
    }
}

TEST(PlaneObj, PatchShiftsMoveThePlaneAlongOrAgainstTheApproach) {
    struct Case {
        double shift;
        double surfaceZ;
    };
    // Probe radius 3 mm: +2 mm goes 5 mm down from the centres; -5 mm
    // leaves -2 mm, 2 mm up against the approach.
    for (const Case& c : {Case{0.002, 0.095}, Case{-0.005, 0.102}}) {
        GeometryContext context = MillimetreContext();
        context.AddPatchShift = true;
        context.PatchShiftOffset = c.shift;
        PlaneObj plane;
        ASSERT_TRUE(plane.FitFromArmPoints(PlanePoints(0.1, false), context));
        EXPECT_NEAR(plane.Frame.GetTranslation().z, c.surfaceZ, 1e-12) << c.shift;
        // The setting is stored as given, without the probe radius that also moves the plane.
        EXPECT_EQ(plane.PatchShift, c.shift);
        EXPECT_NEAR(plane.D, -c.surfaceZ, 1e-12);
    }
}

TEST(PlaneObj, EquationIsInKorvanesWorkingFrameAndErrorsInMetres) {
    GeometryContext context = MillimetreContext();
    // A working frame turned 90 degrees about x and lifted 10 inches.
    context.WorkingFrame = Transform::FromAngles(Vector(90, 0, 0), Vector(0, 0, 10));
    ArmPointArray points = PlanePoints(0.1, false);
    points[4].z += 0.0001;  // one point 0.1 mm off the plane
    PlaneObj plane;
    ASSERT_TRUE(plane.FitFromArmPoints(points, context));
    double a = 0, b = 0, c = 0, d = 0;
    plane.GetPlaneEquation(context, a, b, c, d);
    // Rx(90) takes +z to -y; the origin (x, y, 0.097) goes to (x, -0.097, 0.254 + y).
    // The off point tilts the plane by less than 1e-3.
    EXPECT_NEAR(a, 0.0, 1e-3);
    // A tilt below 1e-3 lowers the cosine by at most 5e-7, so b can be held to 1e-6 while a and c
    // cannot.
    EXPECT_NEAR(b, -1.0, 1e-6);
    EXPECT_NEAR(c, 0.0, 1e-3);
    // The normal is -y and the plane lies at y = -0.097, so d = -(-1 * -0.097) = -0.097. The 10
    // inch lift runs along z, inside the plane, and does not show in d.
    EXPECT_NEAR(d, -0.097, 1e-4);
    // A best fit over five points gives way by roughly a fifth of the 0.1 mm, which leaves about
    // 0.08 mm at the moved point; the limits bracket that.
    EXPECT_GT(plane.MaxError, 0.00005);
    EXPECT_LT(plane.MaxError, 0.0001);
    EXPECT_GT(plane.RmsError, 0.0);
    EXPECT_EQ(plane.MaxErrorText, CString::Formatted("Max Error: %f mm", plane.MaxError / 0.001));
}

TEST(PlaneObj, CreationTextsOfFittedAndPickedPlanes) {
    GeometryContext context = MillimetreContext();
    context.CreatedWord = "Erstellt ";
    context.FromHostWords = " von Kova ";
    // context.Time is left at 0, so the texts carry the clock's time and only their shape can be
    // checked.
    const std::regex time(R"(\d\d:\d\d:\d\d \d\d/\d\d/\d{4})");
    PlaneObj fitted;
    ASSERT_TRUE(fitted.FitFromArmPoints(PlanePoints(0.1, false), context));
    std::smatch m;
    // m holds iterators into the string it matched, so the text needs a named variable that lives
    // as long as m is read.
    const std::string created = fitted.CreationText.str();
    ASSERT_TRUE(std::regex_match(created, m, std::regex("Erstellt (.*)"))) << created;
    EXPECT_TRUE(std::regex_match(m[1].str(), time)) << created;

    KovaIPGeomPlane host;
    host.Name = "PLN4";
    host.Frame = Transform::FromAngles(Vector(0, 90, 0), Vector(0.5, 0, 0));  // z along +x
    host.Points = {Vector(0, 0, 0), Vector(0.1, 0.2, 0)};
    PlaneObj picked;
    picked.MaxErrorText = "old";
    picked.RmsText = "old";
    picked.MaxError = 3;
    picked.PatchShift = 0.4;
    picked.SetFromHostPlane(host, context);
    const std::string text = picked.CreationText.str();
    ASSERT_TRUE(std::regex_match(text, m, std::regex("PLN4 von Kova (.*)"))) << text;
    EXPECT_TRUE(std::regex_match(m[1].str(), time)) << text;
    ExpectNear(picked.StoredNormal, Vector(1, 0, 0), 1e-12, "normal = frame z");
    // The frame's z is +x and its origin is at x = 0.5, so D = -(1 * 0.5) = -0.5, printed as -500
    // mm.
    EXPECT_NEAR(picked.D, -0.5, 1e-12);
    EXPECT_EQ(picked.PatchShift, 0.0);
    EXPECT_EQ(picked.PointCount, 2);
    ASSERT_EQ(picked.ArmPoints.GetSize(), 2);
    // Picked points are given in the plane's own frame and stored after its transform: (0.1, 0.2,
    // 0) becomes (0.5, 0.2, -0.1).
    ExpectNear(picked.ArmPoints[1].GetPosition(), host.Frame.TransformPoint(Vector(0.1, 0.2, 0)), 1e-12, "point");
    EXPECT_EQ(picked.MaxError, 0.0);
    EXPECT_TRUE(picked.MaxErrorText.IsEmpty());
    EXPECT_TRUE(picked.RmsText.IsEmpty());
    EXPECT_TRUE(std::regex_match(picked.EquationText.str(),
                                 std::regex(R"(A =  1\.000; B = [ -]0\.000; C = [ -]0\.000; D = -500\.000)")))
        << picked.EquationText.str();
}

TEST(PlaneObj, TooFewOrColinearPointsRefuseTheFitAndClearOnlyTheErrors) {
    PlaneObj plane;
    plane.MaxError = 1;
    plane.RmsError = 1;
    plane.EquationText = "before";
    ArmPointArray points;
    points.Add(ArmPoint(Vector(0, 0, 0), Vector(0, 0, -1), GenVec(6)));
    points.Add(ArmPoint(Vector(1, 0, 0), Vector(0, 0, -1), GenVec(6)));
    EXPECT_FALSE(plane.FitFromArmPoints(points, MillimetreContext()));
    // The errors are reset although the fit is refused, so residuals of an earlier fit do not
    // linger.
    EXPECT_EQ(plane.MaxError, 0.0);
    EXPECT_EQ(plane.RmsError, 0.0);
    points.Add(ArmPoint(Vector(2, 0, 0), Vector(0, 0, -1), GenVec(6)));
    points.Add(ArmPoint(Vector(3, 0, 0), Vector(0, 0, -1), GenVec(6)));
    EXPECT_FALSE(plane.FitFromArmPoints(points, MillimetreContext()));
    EXPECT_EQ(plane.EquationText, CString("before"));
    ExpectNear(plane.StoredNormal, Vector(0, 0, 1), 0, "unchanged");
}

TEST(PlaneObj, HandsItselfToAPlanePacket) {
    PlaneObj plane;
    plane.Frame = Transform::FromAngles(Vector(10, 20, 30), Vector(1, 2, 3));
    plane.CreationText = "Created 10:00:00 01/02/2023";
    plane.Notes = {"n1", "n2"};
    plane.ArmPoints.Add(ArmPoint(Vector(4, 5, 6), Vector(0, 0, 1), GenVec(6)));
    KovaIPGeomPlane packet;
    packet.Notes = {"first"};
    plane.FillHostPlane(packet);
    EXPECT_EQ(packet.Frame.ToString(), plane.Frame.ToString());
    ASSERT_EQ(packet.Points.size(), 1u);
    ExpectNear(packet.Points[0], Vector(4, 5, 6), 0, "position");
    // The packet's name is the creation text, not plane.Name.
    EXPECT_EQ(packet.Name, plane.CreationText);
    EXPECT_EQ(packet.Notes, (CStringArray{"first", "n1", "n2"}));
}

TEST(PlaneObj, ProjectsAlongItsFrameAndRefusesAFrameThatCannotBeInverted) {
    PlaneObj plane;
    plane.Frame = Transform::FromAngles(Vector(30, -40, 50), Vector(0.1, 0.2, 0.3));
    const Vector z = plane.Frame.GetZAxis();
    const Vector onPlane = plane.Frame.TransformPoint(Vector(0.05, -0.02, 0));
    const Vector above = onPlane + z * 0.004;
    Vector out;
    ASSERT_TRUE(plane.ProjectPoint(above, out));
    ExpectNear(out, onPlane, 1e-12, "projection");
    EXPECT_NEAR(plane.HeightAbovePlane(above), 0.004, 1e-12);
    EXPECT_NEAR(plane.HeightAbovePlane(onPlane - z * 0.002), -0.002, 1e-12);
    VectorArray list;
    list.Add(above);
    list.Add(onPlane - z);
    // Input and output are the same list, so results must not overwrite points still to be read.
    ASSERT_TRUE(plane.ProjectPoints(list, list));  // in place
    ASSERT_EQ(list.GetSize(), 2);
    ExpectNear(list[0], onPlane, 1e-12, "first");
    ExpectNear(list[1], onPlane, 1e-12, "second");

    // A stored plane read from a damaged settings file.
    PlaneObj damaged;
    // A rotation part of zeros has determinant 0 and so no inverse.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) damaged.Frame.SetElement(r, c, 0.0);
    out = Vector(7, 7, 7);
    EXPECT_FALSE(damaged.ProjectPoint(above, out));
    ExpectNear(out, Vector(7, 7, 7), 0, "left alone");
    EXPECT_FALSE(damaged.ProjectPoints(list, list));
    // Unlike the single projection, which leaves its output alone, the list version empties it on
    // refusal; here that is the input list as well.
    EXPECT_TRUE(list.IsEmpty());
    // There is no success flag here, so NaN marks the failure. Less-than and greater-than tests on
    // it are false, so a caller has to ask isnan.
    EXPECT_TRUE(std::isnan(damaged.HeightAbovePlane(above)));
}

}  // namespace
