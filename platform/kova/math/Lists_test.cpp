// GenVec, VectorArray, VectorNamedArray, Ray and Vector2D.

#include "platform/kova/math/GenVec.h"
#include "platform/kova/math/Ray.h"
#include "platform/kova/math/Vector2D.h"
#include "platform/kova/math/VectorArray.h"

#include "platform/kova/util/DebugOutput.h"
#include "platform/kova/util/InvalidArgument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void ExpectNear(const Vector& actual, const Vector& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString().GetString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString().GetString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString().GetString();
}

VectorArray Points(std::initializer_list<Vector> points) {
    VectorArray array;
    for (const Vector& p : points) array.Add(p);
    return array;
}

TEST(GenVec, SizeAndCheckedElements) {
    GenVec joints(6);
    EXPECT_EQ(joints.GetSize(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(joints[i], 0);
    joints[0] = 10;
    joints.SetAt(5, -20);
    EXPECT_EQ(joints.GetAt(5), -20);
    EXPECT_THROW(joints[6], kova::InvalidArgument);
    EXPECT_THROW(joints.GetAt(-1), kova::InvalidArgument);
    EXPECT_THROW(GenVec(-1), kova::InvalidArgument);
    EXPECT_TRUE(GenVec().IsEmpty());

    // Resizing keeps the leading joints and zeroes new ones.
    joints.SetSize(7);
    EXPECT_EQ(joints[0], 10);
    EXPECT_EQ(joints[5], -20);
    EXPECT_EQ(joints[6], 0);
    joints.SetSize(2);
    EXPECT_EQ(joints.GetSize(), 2);
    EXPECT_EQ(joints[0], 10);
    EXPECT_THROW(joints.SetSize(-3), kova::InvalidArgument);
    EXPECT_EQ(joints.GetSize(), 2);
}

TEST(GenVec, AssignFromKeepsOwnSize) {
    GenVec six(6);
    GenVec seven(7);
    for (int i = 0; i < 7; ++i) seven[i] = i + 1;
    six.AssignFrom(seven);
    EXPECT_EQ(six.GetSize(), 6);
    EXPECT_EQ(six[5], 6);

    GenVec target(4);
    target[3] = 99;
    GenVec two(2);
    two[0] = 5;
    two[1] = 6;
    target.AssignFrom(two);
    EXPECT_EQ(target.GetSize(), 4);
    EXPECT_EQ(target[0], 5);
    EXPECT_EQ(target[1], 6);
    EXPECT_EQ(target[3], 99);
    target.AssignFrom(GenVec());
    EXPECT_EQ(target[0], 5);
}

std::vector<CString> g_lines;
void Capture(const CString& line) { g_lines.push_back(line); }

TEST(GenVec, DebugWritesTheValues) {
    GenVec v(3);
    v[0] = 1.5;
    v[2] = -90;
    g_lines.clear();
    const kova::DebugSink previous = kova::SetDebugSink(&Capture);
    v.Debug();
    GenVec().Debug("joints");
    kova::SetDebugSink(previous);
    ASSERT_EQ(g_lines.size(), 2u);
    EXPECT_EQ(g_lines[0], "[1.5, 0, -90]");
    EXPECT_EQ(g_lines[1], "joints: []");
}

TEST(VectorArray, ElementsAndAverage) {
    VectorArray a;
    EXPECT_TRUE(a.IsEmpty());
    ExpectNear(a.Average(), Vector(0, 0, 0), 0);
    EXPECT_EQ(a.Add(Vector(1, 2, 3)), 0);
    EXPECT_EQ(a.Add(Vector(3, 2, 1)), 1);
    EXPECT_EQ(a.Add(Vector(2, 5, 2)), 2);
    EXPECT_EQ(a.GetSize(), 3);
    ExpectNear(a.Average(), Vector(2, 3, 2));
    a.SetAt(1, Vector(0, 0, 0));
    ExpectNear(a[1], Vector(0, 0, 0), 0);
    a.RemoveAt(0);
    ExpectNear(a.GetAt(0), Vector(0, 0, 0), 0);
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_THROW(a.GetAt(2), kova::InvalidArgument);
    EXPECT_THROW(a.RemoveAt(-1), kova::InvalidArgument);

    // Copies are independent.
    VectorArray b = a;
    b[0].x = 42;
    EXPECT_EQ(a[0].x, 0);
    int count = 0;
    for (const Vector& p : b) count += p.x == 42;
    EXPECT_EQ(count, 1);
    b.RemoveAll();
    EXPECT_TRUE(b.IsEmpty());
}

TEST(VectorArray, FarthestPairTriangleAndTetrahedron) {
    // A unit cube's corners plus a point inside.
    const VectorArray cube = Points({Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0.5, 0.5, 0.5),
                                     Vector(1, 1, 0), Vector(0, 0, 1), Vector(1, 1, 1)});
    int i = -1, j = -1, k = -1, l = -1;
    ASSERT_TRUE(cube.Find2FarthestPoints(i, j));
    EXPECT_EQ(i, 0);  // the first of the equal space diagonals
    EXPECT_EQ(j, 6);
    ASSERT_TRUE(cube.Find3FarthestPoints(i, j, k));
    EXPECT_EQ(k, 1);  // the corners off the diagonal are all equally far; the first one
    ASSERT_TRUE(cube.Find4FarthestPoints(i, j, k, l));
    EXPECT_EQ(l, 2);  // farthest from the plane through 0, 6 and 1
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 6);
    EXPECT_EQ(k, 1);

    // Degenerate sets fail and leave the outputs alone.
    i = j = k = l = -7;
    EXPECT_FALSE(Points({Vector(1, 1, 1)}).Find2FarthestPoints(i, j));
    EXPECT_FALSE(Points({Vector(1, 1, 1), Vector(1, 1, 1)}).Find2FarthestPoints(i, j));
    EXPECT_FALSE(Points({Vector(0, 0, 0), Vector(1, 1, 1), Vector(3, 3, 3)}).Find3FarthestPoints(i, j, k));
    EXPECT_FALSE(Points({Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)}).Find4FarthestPoints(i, j, k, l));
    EXPECT_FALSE(
        Points({Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0), Vector(1, 1, 0)}).Find4FarthestPoints(i, j, k, l));
    EXPECT_EQ(i, -7);
    EXPECT_EQ(j, -7);
    EXPECT_EQ(k, -7);
    EXPECT_EQ(l, -7);
}

TEST(VectorArray, GetFarthestPointsKeepsTheWidestSpread) {
    // Points along a line at 0, 1, 2, ..., 10 and a cluster near 5.
    VectorArray line;
    for (int x = 0; x <= 10; ++x) line.Add(Vector(x, 0, 0));
    line.Add(Vector(5.1, 0, 0));
    std::vector<int> indices;
    ASSERT_TRUE(line.GetFarthestPoints(3, indices));
    EXPECT_EQ(indices, (std::vector<int>{0, 5, 10}));  // both ends, then the middle
    ASSERT_TRUE(line.GetFarthestPoints(5, indices));
    // Then the first of the widest gaps, and so on; the point beside 5 never wins.
    EXPECT_EQ(indices, (std::vector<int>{0, 2, 5, 7, 10}));

    // A new far point survives, a near one does not.
    VectorArray samples;
    for (int n = 0; n < 4; ++n) samples.Add(Vector::RTPtoXYZ(1, n * 90, 90));
    samples.Add(Vector(0, 0, 3));
    ASSERT_TRUE(samples.GetFarthestPoints(4, indices));
    EXPECT_EQ(indices.back(), 4);
    samples.SetAt(4, Vector(0.05, 0, 0));
    ASSERT_TRUE(samples.GetFarthestPoints(4, indices));
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3}));

    ASSERT_TRUE(samples.GetFarthestPoints(5, indices));
    EXPECT_EQ(indices.size(), 5u);
    ASSERT_TRUE(samples.GetFarthestPoints(1, indices));
    EXPECT_EQ(indices, (std::vector<int>{0}));
    // Coincident points: still count distinct indices.
    ASSERT_TRUE(Points({Vector(), Vector(), Vector()}).GetFarthestPoints(2, indices));
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));

    indices = {9};
    EXPECT_FALSE(samples.GetFarthestPoints(6, indices));
    EXPECT_FALSE(samples.GetFarthestPoints(0, indices));
    EXPECT_FALSE(VectorArray().GetFarthestPoints(1, indices));
    EXPECT_EQ(indices, (std::vector<int>{9}));
}

TEST(VectorNamedArray, PointsWithNamesAndScale) {
    VectorNamedArray hits;
    EXPECT_TRUE(hits.IsEmpty());
    EXPECT_EQ(hits.Add(Vector(1, 2, 3), "Plane 1"), 0);
    EXPECT_EQ(hits.Add(Vector(-4, 0, 0.5), "Cyl A"), 1);
    hits.Scale(0.0254);
    ExpectNear(hits.GetAt(0), Vector(0.0254, 0.0508, 0.0762));
    ExpectNear(hits.GetAt(1), Vector(-0.1016, 0, 0.0127));
    EXPECT_EQ(hits.GetName(1), "Cyl A");
    hits.SetAt(0, Vector(9, 9, 9), "Plane 2");
    EXPECT_EQ(hits.GetName(0), "Plane 2");
    hits.RemoveAt(0);
    EXPECT_EQ(hits.GetSize(), 1);
    EXPECT_EQ(hits.GetName(0), "Cyl A");
    EXPECT_THROW(hits.GetName(1), kova::InvalidArgument);
    EXPECT_THROW(hits.GetAt(-1), kova::InvalidArgument);
    hits.RemoveAll();
    EXPECT_EQ(hits.GetCount(), 0);
}

TEST(Ray, MeetingPointOfTwoLines) {
    struct Case {
        Ray a, b;
        Vector meeting;
        double gap;
    };
    const Case cases[] = {
        // Crossing lines meet where they cross, also beyond both origins.
        {Ray(Vector(0, 0, 0), Vector(1, 0, 0)), Ray(Vector(5, -3, 0), Vector(0, 2, 0)), Vector(5, 0, 0), 0},
        {Ray(Vector(-2, -2, 1), Vector(1, 1, 0)), Ray(Vector(4, 0, 1), Vector(-1, 1, 0)), Vector(2, 2, 1), 0},
        // Skew lines: the middle of the shortest segment between them.
        {Ray(Vector(0, 0, 0), Vector(1, 0, 0)), Ray(Vector(3, 0, 2), Vector(0, 1, 0)), Vector(3, 0, 1), 2},
    };
    for (const Case& c : cases) {
        Vector meeting;
        double gap = -1;
        ASSERT_TRUE(c.a.RayCompare(c.b, meeting, &gap));
        ExpectNear(meeting, c.meeting);
        EXPECT_NEAR(gap, c.gap, 1e-12);
        ASSERT_TRUE(c.b.RayCompare(c.a, meeting));
        ExpectNear(meeting, c.meeting);
    }
    const Vector untouched(7, 7, 7);
    Vector meeting = untouched;
    double gap = -1;
    EXPECT_FALSE(Ray(Vector(0, 0, 0), Vector(1, 1, 0)).RayCompare(Ray(Vector(0, 1, 0), Vector(-2, -2, 0)), meeting, &gap));
    EXPECT_FALSE(Ray(Vector(0, 0, 0), Vector(0, 0, 0)).RayCompare(Ray(Vector(0, 1, 0), Vector(1, 0, 0)), meeting));
    EXPECT_FALSE(Ray().RayCompare(Ray(), meeting));
    ExpectNear(meeting, untouched, 0);
    EXPECT_EQ(gap, -1);

    const Ray r(Vector(1, 2, 3), Vector(0, 0, 2));
    ExpectNear(r.PointAt(-1.5), Vector(1, 2, 0), 0);
}

TEST(Vector2D, PlaneArithmetic) {
    const Vector2D a(1, 2), b(4, 6);
    const Vector2D d = b - a;
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
    EXPECT_EQ(d.Length(), 5);
    EXPECT_EQ(a.Distance(b), 5);
    EXPECT_EQ((a + b).x, 5);
    EXPECT_EQ((a * 3).y, 6);
    // The normal used to walk an outline is perpendicular.
    const Vector2D normal(-d.y, d.x);
    EXPECT_EQ(normal.Dot(d), 0);
}

}  // namespace
