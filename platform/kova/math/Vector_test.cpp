/*
 * Checks vector arithmetic, indexed access, lengths, angles, axis distances and spherical
 * conversion against values worked out by hand. Most tests run a table of cases through one loop,
 * and several print the vector so that a failing row can be found. Tolerances carry meaning: 0
 * demands equal values, while small ones leave room for rounding in roots and trigonometry. Zero,
 * infinite and NaN inputs have expected results of their own.
 */
#include "platform/kova/math/Vector.h"

#include "platform/kova/math/Angles.h"
#include "platform/kova/util/InvalidArgument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Compares by component, so a failure shows which coordinate is off. With tolerance 0 the values
// must be equal, though -0.0 still matches 0.0.
void ExpectNear(const Vector& actual, const Vector& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector, ArithmeticDotAndCross) {
    const Vector a(1, 2, 3);
    const Vector b(-4, 5, 0.5);
    ExpectNear(a + b, Vector(-3, 7, 3.5), 0);
    ExpectNear(a - b, Vector(5, -3, 2.5), 0);
    ExpectNear(-a, Vector(-1, -2, -3), 0);
    ExpectNear(a * 2, Vector(2, 4, 6), 0);
    ExpectNear(2 * a, Vector(2, 4, 6), 0);
    // The sum is (-3, 9, 6), which divides by 3 without rounding.
    ExpectNear((a + b + Vector(0, 2, 2.5)) / 3, Vector(-1, 3, 2), 0);
    EXPECT_EQ(a.Dot(b), -4 + 10 + 1.5);
    // Right-handed: x cross y = z, and the cross product is perpendicular.
    ExpectNear(Vector(1, 0, 0).Cross(Vector(0, 1, 0)), Vector(0, 0, 1), 0);
    const Vector c = a.Cross(b);
    EXPECT_NEAR(c.Dot(a), 0, 1e-12);
    EXPECT_NEAR(c.Dot(b), 0, 1e-12);

    // Adding b and taking a away again leaves b, and 2 / 4 halves it. All steps are exact in
    // binary for these values, hence tolerance 0.
    Vector d = a;
    d += b;
    d -= a;
    d *= 2;
    d /= 4;
    ExpectNear(d, b * 0.5, 0);
}

TEST(Vector, ElementAccessByIndexIsChecked) {
    Vector v(1, 2, 3);
    v[1] = 7;
    EXPECT_EQ(v.y, 7);
    // The const reference selects the const form of the index operator, which needs its own range
    // check.
    const Vector& cv = v;
    EXPECT_EQ(cv[0], 1);
    EXPECT_EQ(cv[2], 3);
    EXPECT_THROW(v[3], kova::InvalidArgument);
    EXPECT_THROW(cv[-1], kova::InvalidArgument);
}

TEST(Vector, LengthAndDistanceAvoidOverflow) {
    EXPECT_EQ(Vector(3, 4, 12).Length(), 13);
    EXPECT_EQ(Vector(1, 1, 1).Distance(Vector(4, 5, 13)), 13);
    // Squares of these overflow or underflow a double; the length does not.
    EXPECT_NEAR(Vector(3e200, 4e200, 0).Length() / 5e200, 1.0, 1e-15);
    // Dividing by the expected length makes the tolerance relative. An absolute 1e-15 would accept
    // even a length of 0 here.
    EXPECT_NEAR(Vector(3e-200, 4e-200, 0).Length() / 5e-200, 1.0, 1e-15);
}

TEST(Vector, NormalizeRefusesZeroAndNonFiniteLengths) {
    Vector v(0, 3, 4);
    EXPECT_TRUE(v.Normalize());
    ExpectNear(v, Vector(0, 0.6, 0.8), 1e-15);
    // A tiny length still has a direction; a cutoff near zero instead of a test for zero itself
    // would fail here.
    ExpectNear(Vector(1e-300, 0, 0).Unit(), Vector(1, 0, 0), 0);

    const double inf = std::numeric_limits<double>::infinity();
    const Vector bad[] = {Vector(0, 0, 0), Vector(inf, 0, 0), Vector(std::nan(""), 1, 0)};
    for (const Vector& b : bad) {
        Vector copy = b;
        EXPECT_FALSE(copy.Normalize()) << b.ToString().GetString();
        // Unchanged: a zero stays zero rather than becoming NaN.
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(copy[i] == b[i] || (std::isnan(copy[i]) && std::isnan(b[i])));
        // Unit has no way to report failure, so the zero vector stands for a missing direction.
        const Vector unit = b.Unit();
        EXPECT_EQ(unit.x, 0);
        EXPECT_EQ(unit.y, 0);
        EXPECT_EQ(unit.z, 0);
    }
}

TEST(Vector, AngleBetweenInDegrees) {
    struct Case {
        Vector a, b;
        double degrees;
    };
    // Puts the second vector 0.0005 degrees off the x axis. The cosine of that angle is about 1 -
    // 3.8e-11, so rounding near 1 would shift an arc cosine by around 1e-11 radians, more than the
    // 1e-12 degrees allowed below.
    const double tiny = std::tan(kova::ToRadians(0.0005));  // half the plane fit's colinearity limit
    const Case cases[] = {
        {Vector(1, 0, 0), Vector(0, 1, 0), 90},
        {Vector(1, 0, 0), Vector(5, 0, 0), 0},
        {Vector(1, 0, 0), Vector(-2, 0, 0), 180},
        {Vector(1, 1, 0), Vector(1, 0, 0), 45},
        {Vector(1, 0, 0), Vector(-1, std::sqrt(3.0), 0), 120},
        {Vector(1, 0, 0), Vector(1, tiny, 0), 0.0005},
        {Vector(0, 0, 0), Vector(1, 0, 0), 0},
        {Vector(0, 0, 0), Vector(0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector::AngleBetween(c.a, c.b), c.degrees, 1e-12) << c.a.ToString().GetString();
        // Swapping the arguments must give the same angle, as it carries no sign.
        EXPECT_NEAR(Vector::AngleBetween(c.b, c.a), c.degrees, 1e-12);
    }
}

TEST(Vector, DistancesFromAndAlongAnAxis) {
    struct Case {
        Vector p, start, end;
        double from, along;
    };
    // The end point gives just the direction, not a scale: along an axis 10 long, the point (3, 4,
    // 0) lies at 3, not 0.3. When start and end coincide, the distance from the axis becomes the
    // distance from the start.
    const Case cases[] = {
        {Vector(3, 4, 0), Vector(0, 0, 0), Vector(10, 0, 0), 4, 3},
        {Vector(-2, 0, 5), Vector(0, 0, 0), Vector(1, 0, 0), 5, -2},   // behind the start: negative
        {Vector(1, 1, 1), Vector(1, 1, 0), Vector(1, 1, 7), 0, 1},     // on the axis
        {Vector(2, 2, 0), Vector(0, 0, 0), Vector(1, 1, 0), 0, std::sqrt(8.0)},
        {Vector(3, 4, 0), Vector(0, 0, 0), Vector(0, 0, 0), 5, 0},     // no direction
        {Vector(1e6 + 3, 4, 0), Vector(1e6, 0, 0), Vector(1e6 + 1, 0, 0), 4, 3},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.p.DistanceFromAxisToPoint(c.start, c.end), c.from, 1e-9) << c.p.ToString().GetString();
        EXPECT_NEAR(c.p.DistanceAlongAxisToPoint(c.start, c.end), c.along, 1e-9) << c.p.ToString().GetString();
    }
}

// The rtp vectors hold the radius in x, the azimuth in y and the angle from +z in z, both in
// degrees. For (2, 45, 45), z is 2 * cos 45 = 1.414 and x is 2 * sin 45 * cos 45 = 1.
TEST(Vector, SphericalCoordinates) {
    struct Case {
        Vector rtp, xyz;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {Vector(1, 0, 90), Vector(1, 0, 0)},
        {Vector(1, 90, 90), Vector(0, 1, 0)},
        {Vector(2, 0, 0), Vector(0, 0, 2)},
        {Vector(1, 0, 180), Vector(0, 0, -1)},
        {Vector(1, 180, 90), Vector(-1, 0, 0)},
        {Vector(1, -90, 90), Vector(0, -1, 0)},
        {Vector(2, 45, 45), Vector(1, 1, 2 * h)},
    };
    for (const Case& c : cases) {
        ExpectNear(Vector::RTPtoXYZ(c.rtp), c.xyz, 1e-15);
        ExpectNear(Vector::XYZtoRTP(c.xyz), c.rtp, 1e-12);
    }
    ExpectNear(Vector::RTPtoXYZ(0.2, 30, 60), Vector::RTPtoXYZ(Vector(0.2, 30, 60)), 0);
    // Multiples of 90 degrees are exact.
    const Vector exact = Vector::RTPtoXYZ(1, 90, 90);
    EXPECT_EQ(exact.x, 0);
    EXPECT_EQ(exact.y, 1);
    EXPECT_EQ(exact.z, 0);
    // On the z axis the azimuth is 0; the zero vector has no angles.
    ExpectNear(Vector::XYZtoRTP(Vector(0, 0, -3)), Vector(3, 0, 180), 0);
    ExpectNear(Vector::XYZtoRTP(Vector(0, 0, 0)), Vector(0, 0, 0), 0);
    // The far end of the azimuth is +180, also for a -0.0 component.
    EXPECT_EQ(Vector::XYZtoRTP(Vector(-1, -0.0, 0)).y, 180);

    // Round trip over the whole sphere.
    for (double theta = -175; theta <= 180; theta += 35) {
        // The polar angle runs from 5 to 155 and leaves out the poles, where all azimuths give the
        // same point and theta could not be recovered.
        for (double phi = 5; phi < 180; phi += 25) {
            const Vector rtp(1.5, theta, phi);
            ExpectNear(Vector::XYZtoRTP(Vector::RTPtoXYZ(rtp)), rtp, 1e-12);
        }
    }
}

}  // namespace
