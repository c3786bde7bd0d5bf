// Where a probe path crosses the section planes, and the corner two edges
// point to.

#include <gtest/gtest.h>

#include "modes/SectionGeometry.h"

namespace {

using modes::FindAxisCrossing;
using modes::FindSectionCrossing;

struct CrossingCase {
    const char* name;
    double from, to;  // along the axis, metres
    double value;     // plane or spacing, metres
    bool crosses;
    double at;        // where, along the axis
    const char* level;  // the level text (millimetres); "-" when left alone
};

TEST(SectionCrossing, PlanesAndSpacings) {
    const CrossingCase cases[] = {
        {"the plane through 0", -0.01, 0.03, 0.0, true, 0.0, "-"},
        {"both on one side of 0", 0.01, 0.03, 0.0, false, 0, "-"},
        {"one level of a spacing", 0.015, 0.025, 0.01, true, 0.02, " (20.000 mm)"},
        {"the same level backwards", 0.025, 0.015, 0.01, true, 0.02, " (20.000 mm)"},
        {"two levels in one step", 0.015, 0.035, 0.01, false, 0, "-"},
        {"within one level", 0.011, 0.019, 0.01, false, 0, "-"},
        {"across 0 with a spacing", -0.005, 0.005, 0.01, true, 0.0, " (0.000 mm)"},
        {"the first level", 0.005, 0.015, 0.01, true, 0.01, " (10.000 mm)"},
        {"a negative level", -0.015, -0.025, 0.01, true, -0.02, " (-20.000 mm)"},
        {"the first negative level", -0.005, -0.015, 0.01, true, -0.01, " (-10.000 mm)"},
        // A tiny spacing far out: the level count is far beyond any integer.
        {"levels beyond an int", 1.0, 1.0 + 3e-12, 1e-12, false, 0, "-"},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int axis = 0; axis < 3; ++axis) {
            Vector prev(0.3, -0.2, 0.7), cur(0.5, 0.1, 0.6);
            prev[axis] = c.from;
            cur[axis] = c.to;
            Vector point(9, 9, 9);
            CString text = "-";
            ASSERT_EQ(FindSectionCrossing(prev, cur, c.value, axis, 0.001, "mm", point, text), c.crosses);
            EXPECT_EQ(text, CString(c.level));
            if (!c.crosses) {
                EXPECT_EQ(point.x, 9.0);
                continue;
            }
            EXPECT_NEAR(point[axis], c.at, 1e-12);
            // The other coordinates are interpolated along the segment.
            const double t = (c.at - c.from) / (c.to - c.from);
            const Vector expected = prev + (cur - prev) * t;
            EXPECT_NEAR((point - expected).Length(), 0.0, 1e-12);
        }
    }
}

TEST(SectionCrossing, AStepTooShortToMeasureGivesItsStartAndOtherAxesNothing) {
    Vector point;
    CString text;
    ASSERT_TRUE(FindSectionCrossing(Vector(-2e-6, 1, 2), Vector(3e-6, 4, 5), 0.0, 0, 0.001, "mm", point, text));
    EXPECT_EQ(point.y, 1.0);
    EXPECT_EQ(point.z, 2.0);
    EXPECT_FALSE(FindSectionCrossing(Vector(-1, 0, 0), Vector(1, 0, 0), 0.0, 3, 0.001, "mm", point, text));
    EXPECT_FALSE(FindSectionCrossing(Vector(-1, 0, 0), Vector(1, 0, 0), 0.0, -1, 0.001, "mm", point, text));
}

TEST(AxisCrossing, OnePlaneOnly) {
    Vector p;
    // Both ends on one side: nothing; the plane between them: interpolated.
    EXPECT_FALSE(FindAxisCrossing(Vector(0, 0, 0.1), Vector(1, 1, 0.2), 0.05, 2, p));
    ASSERT_TRUE(FindAxisCrossing(Vector(0, 0, 0.1), Vector(1, 2, 0.0), 0.05, 2, p));
    EXPECT_NEAR((p - Vector(0.5, 1, 0.05)).Length(), 0, 1e-12);
    // Unlike the section planes, a spacing does not repeat: 0.25 is no plane.
    EXPECT_FALSE(FindAxisCrossing(Vector(0.2, 0, 0), Vector(0.3, 0, 0), 0.05, 0, p));
    // An end on the plane counts; distances adding up to no more than 1e-5
    // give the first end itself.
    ASSERT_TRUE(FindAxisCrossing(Vector(0.05, 1, 1), Vector(0.06, 2, 2), 0.05, 0, p));
    EXPECT_EQ(p.y, 1.0);
    ASSERT_TRUE(FindAxisCrossing(Vector(7, 0.050004, 1), Vector(8, 0.049999, 2), 0.05, 1, p));
    EXPECT_EQ(p.x, 7.0);
    EXPECT_FALSE(FindAxisCrossing(Vector(-1, 0, 0), Vector(1, 0, 0), 0.0, 5, p));
}

TEST(TheoreticalPoint, BothEdgesMoveByTheRadiusTowardEachOther) {
    // An L corner at the origin in the xy plane, each edge swept towards it.
    Vector a1(0.02, 0, 0), a2(0.01, 0, 0), b1(0, 0.02, 0), b2(0, 0.01, 0);
    const double r = 0.003;
    Vector p(9, 9, 9);
    ASSERT_TRUE(modes::ComputeTheoreticalPoint(a1, a2, b1, b2, r, p));
    EXPECT_NEAR((p - Vector(r, r, 0)).Length(), 0, 1e-12);
    EXPECT_NEAR((a1 - Vector(0.02, r, 0)).Length(), 0, 1e-12);
    EXPECT_NEAR((a2 - Vector(0.01, r, 0)).Length(), 0, 1e-12);
    EXPECT_NEAR((b1 - Vector(r, 0.02, 0)).Length(), 0, 1e-12);
    EXPECT_NEAR((b2 - Vector(r, 0.01, 0)).Length(), 0, 1e-12);
    // The order in which an edge was swept does not change the corner.
    Vector c1(0.01, 0, 0), c2(0.03, 0, 0), d1(0, 0.01, 0), d2(0, 0.04, 0);
    ASSERT_TRUE(modes::ComputeTheoreticalPoint(c1, c2, d1, d2, r, p));
    EXPECT_NEAR((p - Vector(r, r, 0)).Length(), 0, 1e-12);
    // Without a radius the corner is where the lines meet, at any angle.
    Vector e1(1, 1, 5), e2(2, 2, 5), f1(4, 0, 5), f2(3, 0.5, 5);
    ASSERT_TRUE(modes::ComputeTheoreticalPoint(e1, e2, f1, f2, 0.0, p));
    EXPECT_NEAR((p - Vector(4.0 / 3, 4.0 / 3, 5)).Length(), 0, 1e-12);
}

TEST(TheoreticalPoint, ParallelEdgesGiveNoCornerAndStayWhereTheyWere) {
    Vector a1(0, 0, 0), a2(1, 0, 0), b1(0, 1, 0), b2(1, 1, 0);
    Vector p(9, 9, 9);
    EXPECT_FALSE(modes::ComputeTheoreticalPoint(a1, a2, b1, b2, 0.003, p));
    EXPECT_EQ(p.x, 9.0);
    EXPECT_EQ(a1.y, 0.0);
    EXPECT_EQ(b2.y, 1.0);
}

TEST(WorkingFrame, PositionsGoThereAndBackInMetres) {
    // Korvane's working frame in inches: turned about Z and moved 10 inches.
    const Transform frame = Transform::FromAngles(Vector(0, 0, 90), Vector(10, 0, 0));
    const double inchesPerMetre = 1.0 / 0.0254;
    const Vector there = modes::ToWorkingFrame(frame, inchesPerMetre, Vector(1, 0, 0));
    EXPECT_NEAR((there - Vector(0.254, 1, 0)).Length(), 0, 1e-12);
    Vector back;
    ASSERT_TRUE(modes::FromWorkingFrame(frame, inchesPerMetre, there, back));
    EXPECT_NEAR((back - Vector(1, 0, 0)).Length(), 0, 1e-12);
    // A frame without an inverse (a damaged one from the host) maps nothing back.
    Transform flat;
    flat.SetAxes(Vector(1, 0, 0), Vector(1, 0, 0), Vector(0, 0, 1));
    back = Vector(5, 5, 5);
    EXPECT_FALSE(modes::FromWorkingFrame(flat, inchesPerMetre, there, back));
    EXPECT_EQ(back.x, 5.0);
}

}  // namespace
