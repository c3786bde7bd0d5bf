/*
 * Checks Transform against frames worked out by hand, against its own products and inverses, and
 * by round trips through angles, normals, three points and line parameters. The shared helpers
 * read frames through GetElement and the axis getters, so the matrix comparisons depend on those
 * getters, which the identity and axis cases check against literal values. Failed operations are
 * checked twice: for the false or the exception, and for a frame left as it was. The debug case
 * alone uses state outside its own body, the captured lines and the installed sink.
 */
#include "platform/kova/math/Transform.h"

#include "platform/kova/util/DebugOutput.h"
#include "platform/kova/util/InvalidArgument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A tolerance of 0 demands equal values, though a negative zero still matches 0. NaN fails at any
// tolerance. The checks are non-fatal, so one call can report all three components.
void ExpectNear(const Vector& actual, const Vector& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString().GetString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString().GetString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString().GetString();
}

// One tolerance serves both the unitless rotation elements and the translation, so large
// translations may need a wider one.
void ExpectSameFrame(const Transform& a, const Transform& b, double tolerance = 1e-12) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.GetElement(i, j), b.GetElement(i, j), tolerance) << i << "," << j;
    }
    ExpectNear(a.GetTranslation(), b.GetTranslation(), tolerance);
}

// A right-handed orthonormal rotation.
void ExpectRigid(const Transform& t) {
    const Vector x = t.GetXAxis(), y = t.GetYAxis(), z = t.GetZAxis();
    EXPECT_NEAR(x.Length(), 1, 1e-12);
    EXPECT_NEAR(y.Length(), 1, 1e-12);
    EXPECT_NEAR(z.Length(), 1, 1e-12);
    EXPECT_NEAR(x.Dot(y), 0, 1e-12);
    EXPECT_NEAR(y.Dot(z), 0, 1e-12);
    // This also settles what the dot products leave open: a mirrored frame would give -z here, and
    // z equal to the cross product is perpendicular to x as well.
    ExpectNear(x.Cross(y), z);
}

// The translation stays zero, so products of these frames remain pure rotations.
Transform Rotation(double rx, double ry, double rz) {
    Transform t;
    t.SetRotation(rx, ry, rz);
    return t;
}

TEST(Transform, DefaultIsIdentity) {
    const Transform t;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(t.GetElement(i, j), i == j ? 1.0 : 0.0);
    }
    ExpectNear(t.GetTranslation(), Vector(0, 0, 0), 0);
    ExpectNear(t * Vector(1, 2, 3), Vector(1, 2, 3), 0);
    EXPECT_THROW(t.GetElement(3, 0), kova::InvalidArgument);
    EXPECT_THROW(t.GetElement(0, -1), kova::InvalidArgument);
}

TEST(Transform, FixedXyzAnglesTurnAboutFixedAxesInOrder) {
    // Single turns: the right-hand rule about each axis.
    ExpectNear(Rotation(90, 0, 0).TransformDirection(Vector(0, 1, 0)), Vector(0, 0, 1), 0);
    // Zero tolerance needs an exact cosine of 90 degrees; std::cos of pi/2 in radians would leave
    // about 6e-17.
    ExpectNear(Rotation(0, 90, 0).TransformDirection(Vector(0, 0, 1)), Vector(1, 0, 0), 0);
    ExpectNear(Rotation(0, 0, 90).TransformDirection(Vector(1, 0, 0)), Vector(0, 1, 0), 0);
    // About X first, then the fixed Y, then the fixed Z: R = Rz Ry Rx.
    const Transform combined = Rotation(30, 40, 50);
    const Transform stepwise = Rotation(0, 0, 50) * Rotation(0, 40, 0) * Rotation(30, 0, 0);
    ExpectSameFrame(combined, stepwise);
    // x along X: Rx leaves it, Ry(90) takes it to -Z, Rz leaves -Z.
    ExpectNear(Rotation(90, 90, 90).TransformDirection(Vector(1, 0, 0)), Vector(0, 0, -1), 1e-15);
    // A probe frame of (180, 0, 0) points its z axis straight down, exactly.
    const Transform probe = Transform::FromAngles(Vector(180, 0, 0), Vector(1, 0, 0));
    const Vector down = probe.GetZAxis();
    EXPECT_EQ(down.x, 0);
    EXPECT_EQ(down.y, 0);
    EXPECT_EQ(down.z, -1);
    ExpectNear(probe.GetTranslation(), Vector(1, 0, 0), 0);
    ExpectRigid(Rotation(-17, 63, 141));
}

TEST(Transform, AnglesRoundTripThroughTheMatrix) {
    // These triples lie inside the ranges GetRotation reports, so the angles themselves can be
    // compared. Two come close to gimbal lock, where the elements that carry rx and rz shrink with
    // cos(ry).
    const Vector canonical[] = {
        Vector(0, 0, 0),     Vector(180, 0, 0),     Vector(0, -90 + 1e-3, 180), Vector(10, 20, 30),
        Vector(-170, 80, -5), Vector(179.5, -45, 90), Vector(-90, 0, -90),       Vector(45, 89.9, -135),
    };
    for (const Vector& angles : canonical) {
        ExpectNear(Rotation(angles.x, angles.y, angles.z).GetRotation(), angles, 1e-9);
        double rx = 0, ry = 0, rz = 0;
        Rotation(angles.x, angles.y, angles.z).GetRotation(rx, ry, rz);
        ExpectNear(Vector(rx, ry, rz), angles, 1e-9);
    }
    // Outside the ranges, and at gimbal lock: an equivalent triple, the same matrix.
    const Vector others[] = {Vector(0, 120, 0), Vector(200, 0, -190), Vector(30, 90, 20), Vector(30, -90, 20),
                             Vector(0, -90, 180), Vector(720, 45, 0)};
    // Only the matrices can be compared here, because the angles change: (0, 120, 0) is the same
    // rotation as (180, 60, 180), and (200, 0, -190) the same as (-160, 0, 170).
    for (const Vector& angles : others) {
        const Transform t = Rotation(angles.x, angles.y, angles.z);
        const Vector back = t.GetRotation();
        // The strict lower bound gives a half turn a single form, 180 and not -180.
        EXPECT_GT(back.x, -180);
        EXPECT_LE(back.x, 180);
        EXPECT_GE(back.y, -90);
        EXPECT_LE(back.y, 90);
        ExpectSameFrame(Rotation(back.x, back.y, back.z), t, 1e-12);
    }
    // Gimbal lock reports rz = 0.
    EXPECT_EQ(Rotation(30, 90, 20).GetRotation().z, 0);
    // At ry = 90 the matrix holds only rx - rz, so 30 - 20 = 10 comes back in rx; at ry = -90 it
    // holds rx + rz, so the next line expects 50.
    ExpectNear(Rotation(30, 90, 20).GetRotation(), Vector(10, 90, 0), 1e-9);
    ExpectNear(Rotation(30, -90, 20).GetRotation(), Vector(50, -90, 0), 1e-9);

    std::mt19937 random(7);
    // The limits stay 0.1 degree inside the ranges. A rounding error therefore cannot wrap a turn
    // from 180 to -180, which would show as a difference of 360, nor reach gimbal lock.
    std::uniform_real_distribution<double> turn(-179.9, 179.9), tilt(-89.9, 89.9);
    for (int n = 0; n < 200; ++n) {
        const Vector angles(turn(random), tilt(random), turn(random));
        ExpectNear(Rotation(angles.x, angles.y, angles.z).GetRotation(), angles, 1e-8);
    }
}

TEST(Transform, PointsDirectionsAndComposition) {
    // The quarter turn about Z takes (1, 0, 0) to (0, 1, 0); adding the translation (1, 2, 3)
    // gives the (1, 3, 3) expected below.
    Transform a = Transform::FromAngles(Vector(0, 0, 90), Vector(1, 2, 3));
    // A point turns and moves; a direction only turns.
    ExpectNear(a.TransformPoint(Vector(1, 0, 0)), Vector(1, 3, 3), 1e-15);
    ExpectNear(a * Vector(1, 0, 0), Vector(1, 3, 3), 1e-15);
    ExpectNear(a.TransformDirection(Vector(1, 0, 0)), Vector(0, 1, 0), 1e-15);

    const Transform b = Transform::FromAngles(Vector(25, -60, 170), Vector(-0.5, 0.25, 4));
    const Vector p(0.3, -7, 2);
    // The right-hand factor acts first. With a translation in both frames, a swapped order or an
    // unrotated offset would show.
    ExpectNear((a * b) * p, a * (b * p));
    ExpectNear(a.Multiply(b).TransformPoint(p), a * (b * p));
    ExpectRigid(a * b);

    // The product of rotations alone has no translation.
    const Transform r = a.MultiplyRot(b);
    ExpectNear(r.GetTranslation(), Vector(0, 0, 0), 0);
    ExpectNear(r.TransformDirection(p), a.TransformDirection(b.TransformDirection(p)));

    // A change of length unit moves the origin, not the axes.
    Transform scaled = b;
    scaled.Scale(1 / 0.0254);
    // Multiplying by a rounded reciprocal and dividing can differ in the last digits, hence a
    // tolerance here and none for the axis.
    ExpectNear(scaled.GetTranslation(), b.GetTranslation() / 0.0254);
    ExpectNear(scaled.GetZAxis(), b.GetZAxis(), 0);
}

TEST(Transform, InverseUndoesTheFrame) {
    const Transform t = Transform::FromAngles(Vector(12, -34, 156), Vector(0.7, -0.1, 2.5));
    const Transform inverse = t.Inverse();
    ExpectSameFrame(t * inverse, Transform());
    ExpectSameFrame(inverse * t, Transform());
    const Vector p(1, -2, 3);
    ExpectNear(inverse * (t * p), p);
    Transform inPlace = t;
    EXPECT_TRUE(inPlace.Invert());
    // Zero tolerance requires Invert and Inverse to give identical numbers, not merely close ones.
    ExpectSameFrame(inPlace, inverse, 0);

    // Rotation values copied from a device need not be orthonormal.
    Transform raw;
    // The determinant is 2 * 0.5 + 0.1 * 0.06 = 1.006, so the matrix is invertible, but its
    // transpose is not its inverse. A shortcut valid only for orthonormal rotations would fail
    // here.
    const double m[3][3] = {{2, 0.1, 0}, {0, 1, 0.3}, {0.2, 0, 0.5}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) raw.SetElement(i, j, m[i][j]);
    }
    raw.SetTranslation(1, 2, 3);
    ExpectSameFrame(raw * raw.Inverse(), Transform());

    // A singular rotation is refused, not divided by zero.
    Transform flat;
    // The third axis is the sum of the first two, which leaves the bottom row all zero and the
    // determinant exactly 0.
    flat.SetAxes(Vector(1, 0, 0), Vector(0, 1, 0), Vector(1, 1, 0));
    flat.SetTranslation(4, 5, 6);
    const Transform before = flat;
    EXPECT_FALSE(flat.Invert());
    ExpectSameFrame(flat, before, 0);
    EXPECT_THROW(flat.Inverse(), kova::InvalidArgument);
    Transform zero;
    zero.SetAxes(Vector(), Vector(), Vector());
    EXPECT_FALSE(zero.Invert());
}

TEST(Transform, AxesAndElements) {
    Transform t;
    // A quarter turn about Z written as axes: x points along +Y and y along -X, which GetRotation
    // must read back as (0, 0, 90).
    t.SetAxes(Vector(0, 1, 0), Vector(-1, 0, 0), Vector(0, 0, 1));
    ExpectNear(t.GetXAxis(), Vector(0, 1, 0), 0);
    ExpectNear(t.GetYAxis(), Vector(-1, 0, 0), 0);
    EXPECT_EQ(t.GetElement(1, 0), 1);  // column 0 is the x axis
    EXPECT_EQ(t.GetElement(0, 1), -1);
    ExpectNear(t.GetRotation(), Vector(0, 0, 90), 1e-12);
    // A single element is stored without regard to the others; the frame is left-handed after
    // this.
    t.SetElement(2, 2, -1);
    EXPECT_EQ(t.GetZAxis().z, -1);
    EXPECT_THROW(t.SetElement(0, 3, 1), kova::InvalidArgument);
}

TEST(Transform, FrameFromOriginAndNormal) {
    const Vector origin(0.1, 0.2, 0.3);
    // The list covers both poles, where the azimuth is undefined, lengths other than 1, a normal
    // just short of theta = 180, and one whose x component would underflow to 0 if squared.
    const Vector normals[] = {Vector(0, 0, 1), Vector(0, 0, -2), Vector(1, 0, 0),     Vector(0, -1, 0),
                              Vector(1, 2, 3), Vector(-1, 1e-9, 0.5), Vector(1e-300, 0, 1)};
    for (const Vector& n : normals) {
        Transform t;
        ASSERT_TRUE(t.Set(origin, n)) << n.ToString().GetString();
        ExpectNear(t.GetZAxis(), n.Unit(), 1e-15);
        ExpectNear(t.GetTranslation(), origin, 0);
        ExpectRigid(t);
        // The axes are those of Rz(theta) Ry(phi) for the normal's angles.
        const Vector rtp = Vector::XYZtoRTP(n);
        // XYZtoRTP returns (r, theta, phi), so phi in rtp.z becomes the Y turn and theta in rtp.y
        // the Z turn. For (1, 0, 0) that is theta 0 and phi 90, and Ry(90) takes +Z to +X.
        ExpectSameFrame(Transform::FromAngles(Vector(0, rtp.z, rtp.y), origin), t, 1e-12);
    }
    Transform up;
    up.Set(Vector(), Vector(0, 0, 5));
    ExpectSameFrame(up, Transform(), 0);

    // Starting from a frame other than the identity makes a reset on failure visible.
    Transform unchanged = Transform::FromAngles(Vector(1, 2, 3), Vector(4, 5, 6));
    const Transform before = unchanged;
    EXPECT_FALSE(unchanged.Set(origin, Vector(0, 0, 0)));
    ExpectSameFrame(unchanged, before, 0);
}

TEST(Transform, FrameFromThreePoints) {
    Transform t;
    ASSERT_TRUE(t.Set(Vector(1, 1, 0), Vector(3, 1, 0), Vector(1, 5, 0)));
    ExpectNear(t.GetTranslation(), Vector(1, 1, 0), 0);
    ExpectNear(t.GetXAxis(), Vector(1, 0, 0));
    ExpectNear(t.GetYAxis(), Vector(0, 1, 0));
    ExpectNear(t.GetZAxis(), Vector(0, 0, 1));
    // p3 on the other side flips y and z; the x axis stays towards p2.
    ASSERT_TRUE(t.Set(Vector(1, 1, 0), Vector(3, 1, 0), Vector(2, -5, 0)));
    // Here p2 - p1 is (2, 0, 0) and p3 - p1 is (1, -6, 0); their cross product (0, 0, -12) points
    // down.
    ExpectNear(t.GetZAxis(), Vector(0, 0, -1));
    ExpectRigid(t);
    // In the frame the three points lie in z = 0, p3 on the +y side.
    const Vector p1(0.2, -1, 3), p2(1, 0.5, 2), p3(-0.4, 2, 2.2);
    ASSERT_TRUE(t.Set(p1, p2, p3));
    // The inverse takes outer coordinates into the frame, where p1 is the origin and p2 must lie
    // on the x axis.
    const Transform back = t.Inverse();
    EXPECT_NEAR((back * p2).z, 0, 1e-12);
    EXPECT_NEAR((back * p2).y, 0, 1e-12);
    EXPECT_NEAR((back * p3).z, 0, 1e-12);
    EXPECT_GT((back * p3).y, 0);

    const Transform before = t;
    EXPECT_FALSE(t.Set(Vector(0, 0, 0), Vector(1, 1, 1), Vector(3, 3, 3)));  // colinear
    EXPECT_FALSE(t.Set(Vector(0, 0, 0), Vector(0, 0, 0), Vector(3, 1, 3)));  // p2 on p1
    ExpectSameFrame(t, before, 0);
}

TEST(Transform, LineParametersRoundTrip) {
    struct Case {
        Vector begin, direction;
    };
    const Case cases[] = {
        {Vector(1, 2, 3), Vector(0, 0, 1)},   {Vector(1, 2, 3), Vector(0, 0, -4)},
        {Vector(-5, 0.5, 2), Vector(1, 1, 0)}, {Vector(0, 0, 0), Vector(0.3, -0.2, 0.9)},
        {Vector(7, 7, 7), Vector(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        double theta = 0, phi = 0, x = 0, y = 0;
        // For the first case the direction is +Z, so the frame is the identity: theta = phi = 0, x
        // = 1, y = 2, and the way back gives begin (1, 2, 0), not the original (1, 2, 3).
        ASSERT_TRUE(Transform::ConvertBeginNormalToThetaPhiXY(c.begin, c.direction, theta, phi, x, y));
        Vector begin, direction;
        Transform::ConvertThetaPhiXYToBeginNormal(theta, phi, x, y, begin, direction);
        ExpectNear(direction, c.direction.Unit());
        // The same line, given by its point nearest the origin.
        EXPECT_NEAR(begin.DistanceFromAxisToPoint(c.begin, c.begin + c.direction), 0, 1e-12);
        // Lying on the line and being perpendicular to its direction together identify the point
        // nearest the origin.
        EXPECT_NEAR(begin.Dot(direction), 0, 1e-12);
        // Moving the point along the line does not change the parameters.
        double theta2 = 0, phi2 = 0, x2 = 0, y2 = 0;
        Transform::ConvertBeginNormalToThetaPhiXY(c.begin + c.direction * 3.5, c.direction, theta2, phi2, x2, y2);
        EXPECT_NEAR(x2, x, 1e-12);
        EXPECT_NEAR(y2, y, 1e-12);
    }
    // Smooth across the pole: nearby angles give nearby lines.
    Vector b1, d1, b2, d2;
    // Theta stays at 30 while phi changes sign. Folding the negative phi into a positive one would
    // turn theta by 180 degrees, and x and y would then describe a distant line.
    Transform::ConvertThetaPhiXYToBeginNormal(30, 1e-6, 1, 2, b1, d1);
    Transform::ConvertThetaPhiXYToBeginNormal(30, -1e-6, 1, 2, b2, d2);
    EXPECT_LT(b1.Distance(b2), 1e-6);

    // Distinct nonzero values show whether a refused call wrote to its outputs.
    double theta = 5, phi = 6, x = 7, y = 8;
    EXPECT_FALSE(Transform::ConvertBeginNormalToThetaPhiXY(Vector(1, 1, 1), Vector(), theta, phi, x, y));
    EXPECT_EQ(theta, 5);
    EXPECT_EQ(y, 8);
}

// Capture is a plain function with no state of its own, so the lines collect here; the test clears
// them before installing it.
std::vector<CString> g_lines;
void Capture(const CString& line) { g_lines.push_back(line); }

TEST(Transform, DebugWritesOneLineToTheDebugOutput) {
    g_lines.clear();
    const kova::DebugSink previous = kova::SetDebugSink(&Capture);
    Transform::FromAngles(Vector(0, 0, 90), Vector(1, 2, 3)).Debug("tracker");
    // The old sink goes back before the ASSERT below, which returns from the test on failure and
    // would otherwise leave Capture installed for later tests.
    kova::SetDebugSink(previous);
    ASSERT_EQ(g_lines.size(), 1u);
    // The exact text also requires zeros without a sign: an element computed as -sin(0) is a
    // negative zero, which %g would print as -0.
    EXPECT_EQ(g_lines[0], "tracker: R [[0, -1, 0], [1, 0, 0], [0, 0, 1]] t (1, 2, 3)");
}

}  // namespace
