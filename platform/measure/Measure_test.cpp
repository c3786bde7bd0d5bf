// The measurement library's behaviour: trigger crossings and picked
// geometry, the scan-line filter, the voxelizer and the single-point hole.

#include "platform/archive/ArchiveTestBytes.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/util/InvalidArgument.h"
#include "platform/measure/GeometryTrigger.h"
#include "platform/measure/ScanLineFilter.h"
#include "platform/measure/SinglePointCircle.h"
#include "platform/measure/Voxelizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The distance must not exceed tol, so a tolerance of 0 demands that both vectors agree exactly. A
// NaN distance fails too, because a comparison with NaN is false.
void ExpectNear(const Vector& a, const Vector& b, double tol = 1e-12) {
    EXPECT_LE(a.Distance(b), tol) << a.ToString().GetString() << " vs " << b.ToString().GetString();
}

// A plane trigger z = 0 bounded by the square -1..1 (inches), and a
// cylinder of radius 1 about the x axis from x = 10 to x = 20.
void AddShapes(GeometryTrigger& engine) {
    auto plane = std::make_unique<TriggerPlane>();
    for (Vector p : {Vector(-1, -1, 0), Vector(1, -1, 0), Vector(1, 1, 0), Vector(-1, 1, 0)}) plane->Points.Add(p);
    auto cylinder = std::make_unique<TriggerCylinder>();
    cylinder->AxisStart.Set(10, 0, 0);
    cylinder->AxisEnd.Set(20, 0, 0);
    cylinder->Radius = 1.0;
    // The shapes go straight into the list with Number still 0 and no call here that numbers them.
    // The names expected below, such as TrigPlane1, therefore also require the engine to have
    // numbered its shapes by the time it names a hit.
    engine.Triggers.push_back(std::move(plane));
    engine.Triggers.push_back(std::move(cylinder));
}

TEST(GeometryTriggerCheck, CrossingsOfPlanesAndCylinders) {
    GeometryTrigger engine;
    AddShapes(engine);
    // Each case is one segment and the hits it must give, in order from its start. An end on the
    // surface counts as a crossing and a start on it does not, so consecutive segments that share
    // a point report it once. The run at z = 0.5 cuts the unit cylinder where y is plus or minus
    // sqrt(1 - 0.25), giving two hits, while the one at z = 1 only touches it and gives none.
    // Running inside it along the axis crosses nothing.
    struct Case {
        const char* name;
        Vector from, to;
        double tolerance;
        std::vector<std::pair<Vector, const char*>> hits;
    } cases[] = {
        {"down through the plane", {0.5, 0, 1}, {0.5, 0, -3}, 0, {{{0.5, 0, 0}, "TrigPlane1"}}},
        {"up through the plane", {0, 0.25, -1}, {0, 0.25, 1}, 0, {{{0, 0.25, 0}, "TrigPlane1"}}},
        {"ending on the plane", {0, 0, 1}, {0, 0, 0}, 0, {{{0, 0, 0}, "TrigPlane1"}}},
        {"starting on the plane", {0, 0, 0}, {0, 0, -1}, 0, {}},
        {"staying above", {0, 0, 1}, {0, 0, 2}, 0, {}},
        {"beside the plane's points", {1.2, 0, 1}, {1.2, 0, -1}, 0, {}},
        {"beside but within tolerance", {1.2, 0, 1}, {1.2, 0, -1}, 0.25, {{{1.2, 0, 0}, "TrigPlane1"}}},
        {"into the cylinder", {15, 0, 3}, {15, 0, 0}, 0, {{{15, 0, 1}, "TrigCyl1"}}},
        {"out of the cylinder", {15, 0, 0}, {15, 3, 0}, 0, {{{15, 1, 0}, "TrigCyl1"}}},
        {"right through it", {12, -2, 0.5}, {12, 2, 0.5}, 0,
         {{{12, -std::sqrt(0.75), 0.5}, "TrigCyl1"}, {{12, std::sqrt(0.75), 0.5}, "TrigCyl1"}}},
        {"grazing it", {12, -2, 1}, {12, 2, 1}, 0, {}},
        {"along its axis", {11, 0.5, 0}, {19, 0.5, 0}, 0, {}},
        {"past its end", {20.5, 0, 3}, {20.5, 0, 0}, 0, {}},
        {"past its end within tolerance", {20.5, 0, 3}, {20.5, 0, 0}, 1, {{{20.5, 0, 1}, "TrigCyl1"}}},
        {"not finite", {kNaN, 0, 1}, {0, 0, -1}, 0, {}},
    };
    for (const Case& c : cases) {
        VectorNamedArray hits;
        // The old entry must be gone after the call, also in the cases without a hit, where the
        // size is expected to be 0.
        hits.Add(Vector(9, 9, 9), "stale");
        // The return value has to agree with the list: true exactly when there is at least one
        // hit.
        EXPECT_EQ(engine.Check(c.from, c.to, c.tolerance, hits), !c.hits.empty()) << c.name;
        // A wrong count ends the test here, since the loop below would otherwise read past the end
        // of the hits.
        ASSERT_EQ(hits.GetSize(), static_cast<int>(c.hits.size())) << c.name;
        for (size_t i = 0; i < c.hits.size(); ++i) {
            ExpectNear(hits.GetAt(static_cast<int>(i)), c.hits[i].first, 1e-9);
            EXPECT_EQ(hits.GetName(static_cast<int>(i)), c.hits[i].second) << c.name;
        }
    }
}

TEST(GeometryTriggerCheck, UnboundedPlaneAndTiltedFrames) {
    GeometryTrigger engine;
    auto plane = std::make_unique<TriggerPlane>();  // no points: unbounded
    // The quarter turn about x lays the frame's z axis along the y axis, so the shift of 5 in y is
    // what places the plane.
    plane->Frame = Transform::FromAngles(Vector(90, 0, 0), Vector(0, 5, 0));  // the plane y = 5
    engine.Triggers.push_back(std::move(plane));
    VectorNamedArray hits;
    // The crossing lies more than 100 from the frame's origin with a tolerance of 0, so a hit is
    // possible only if a plane without points has no edge.
    ASSERT_TRUE(engine.Check(Vector(100, 0, -40), Vector(100, 10, -40), 0, hits));
    ExpectNear(hits.GetAt(0), Vector(100, 5, -40));

    // Two shapes on one segment come in the order along it: the cylinder
    // (about the y axis, radius 1, later in the list) is entered first.
    auto cylinder = std::make_unique<TriggerCylinder>();
    // AxisStart keeps its default, which makes the axis run from the origin to y = 10.
    cylinder->AxisEnd.Set(0, 10, 0);
    cylinder->Radius = 1.0;
    engine.Triggers.push_back(std::move(cylinder));
    // At fraction t the segment is at y = 8 - 4t, z = 3 - 4t. It enters the cylinder at z = 1 (t =
    // 0.5, y = 6), meets the plane at y = 5 (t = 0.75, z = 0) and reaches the far side at z = -1
    // (t = 1, y = 4). The plane comes first in the list but second in the hits, so the order must
    // follow t.
    ASSERT_TRUE(engine.Check(Vector(0, 8, 3), Vector(0, 4, -1), 0, hits));
    ASSERT_EQ(hits.GetSize(), 3);
    ExpectNear(hits.GetAt(0), Vector(0, 6, 1));
    EXPECT_EQ(hits.GetName(0), "TrigCyl1");
    ExpectNear(hits.GetAt(1), Vector(0, 5, 0));
    EXPECT_EQ(hits.GetName(1), "TrigPlane1");
    ExpectNear(hits.GetAt(2), Vector(0, 4, -1));  // leaving the cylinder at the end
    EXPECT_EQ(hits.GetName(2), "TrigCyl1");
}

TEST(GeometryTriggerPicks, PickedGeometryBecomesTriggersInInches) {
    GeometryTrigger engine;
    KovaIPGeomPlane plane;
    // Picked geometry is in metres and the second argument of the AddSelected calls is the length
    // of one engine unit in metres. Lengths are divided by it: 0.0508 / 0.0254 = 2 inches here,
    // and the cylinder's radius becomes 0.0127 / 0.0254 = 0.5.
    plane.Frame.SetTranslation(0.0254, 0.0508, 0);
    plane.Points = {Vector(0.0254, 0, 0), Vector(0, 0.254, 0)};
    KovaIPGeomCylinder cylinder;
    cylinder.Point1.Set(0, 0, 0);
    cylinder.Point2.Set(0, 0, 0.254);
    cylinder.Radius = 0.0127;
    KovaIPGeomSphere sphere;
    sphere.Centre.Set(0.254, 0, 0);

    // Both flags start out true so that the call has to clear the plane flag itself for the check
    // below to pass.
    bool planes = true, cylinders = true;
    EXPECT_FALSE(engine.SetTriggers(planes, cylinders));  // nothing picked
    EXPECT_FALSE(planes);
    engine.AddSelectedPlane(plane, 0.0254);
    // Picking the same plane again adds a second trigger; equal shapes are not merged.
    engine.AddSelectedPlane(plane, 0.0254);
    engine.AddSelectedCylinder(cylinder, 0.0254);
    engine.AddSelectedSphere(sphere, 0.0254);
    // Two planes and one cylinder make three. The sphere adds no trigger; only its centre is kept,
    // in SelectedSphereCentres.
    ASSERT_EQ(engine.Triggers.size(), 3u);
    // A cast to a reference throws when the shape is of another kind, so a wrong order in the list
    // fails the test here.
    const auto& p = dynamic_cast<const TriggerPlane&>(*engine.Triggers[0]);
    ExpectNear(p.Frame.GetTranslation(), Vector(1, 2, 0));
    ExpectNear(p.Points[1], Vector(0, 10, 0));
    const auto& c = dynamic_cast<const TriggerCylinder&>(*engine.Triggers[2]);
    ExpectNear(c.AxisEnd, Vector(0, 0, 10));
    EXPECT_NEAR(c.Radius, 0.5, 1e-15);
    ExpectNear(engine.SelectedSphereCentres[0], Vector(10, 0, 0));
    // Numbers count within a kind, so the third shape in the list is cylinder 1, not 3.
    EXPECT_EQ(engine.Triggers[0]->GetDescription(), "TrigPlane1");
    EXPECT_EQ(engine.Triggers[1]->GetDescription(), "TrigPlane2");
    EXPECT_EQ(engine.Triggers[2]->GetDescription(), "TrigCyl1");

    // The picks made since the last call are reported once: this call returns true with a flag for
    // each kind, and the next one returns false although the triggers are still in the list.
    ASSERT_TRUE(engine.SetTriggers(planes, cylinders));
    EXPECT_TRUE(planes);
    EXPECT_TRUE(cylinders);
    EXPECT_FALSE(engine.SetTriggers(planes, cylinders));  // reported once

    // The stored form carries no numbers; reading numbers the shapes again.
    GeometryTrigger back;
    CArchive in = CArchive::ForLoading(fw::testing::Stored(engine));
    // Loading has to rebuild the shapes as their own types and then number them, because a freshly
    // read shape starts with Number 0.
    back.Serialize(in);
    EXPECT_EQ(back.Triggers[1]->GetDescription(), "TrigPlane2");

    bool called = false;
    // With a dialog installed its answer decides the result, even though the picks were already
    // reported above. The two flags get different values so that swapping them would show.
    engine.DefinitionDialog = [&](GeometryTrigger&, bool& pl, bool& cy) {
        called = true;
        pl = false;
        cy = true;
        return true;
    };
    ASSERT_TRUE(engine.SetTriggers(planes, cylinders));
    EXPECT_TRUE(called);
    EXPECT_FALSE(planes);
    EXPECT_TRUE(cylinders);
}

// ---------------------------------------------------------------- scan-line filter

TEST(ScanLineFilter, SpikesAndStraysGoRunsStay) {
    const double d = 0.01;  // point spacing
    // The spike of height 0.2 between neighbours 0.01 to either side has an angle of 2 * atan(0.01
    // / 0.2), about 5.7 degrees, below the limit of 10. The bump of 0.025 has 2 * atan(0.01 /
    // 0.025), about 43.6 degrees, and stays; its steps of about 0.027 are still within 0.03, so it
    // has both neighbours. The spike case raises the gap limit to 0.5, as its steps of 0.2 would
    // otherwise be gaps and the point would be dropped for standing alone.
    struct Case {
        const char* name;
        std::vector<Vector> line;
        double minAngle, maxDistance;
        std::vector<int> kept;  // original indices
    } cases[] = {
        {"straight run", {{0, 0, 0}, {d, 0, 0}, {2 * d, 0, 0}, {3 * d, 0, 0}}, 10, 0.03, {0, 1, 2, 3}},
        {"a spike out and back", {{0, 0, 0}, {d, 0, 0}, {2 * d, 0, 0.2}, {3 * d, 0, 0}, {4 * d, 0, 0}}, 10, 0.5,
         {0, 1, 3, 4}},
        {"a bump is no spike", {{0, 0, 0}, {d, 0, 0}, {2 * d, 0, 0.025}, {3 * d, 0, 0}, {4 * d, 0, 0}}, 10, 0.03,
         {0, 1, 2, 3, 4}},
        {"a corner is no spike", {{0, 0, 0}, {d, 0, 0}, {d, d, 0}, {d, 2 * d, 0}}, 10, 0.03, {0, 1, 2, 3}},
        {"a stray beyond a gap", {{0, 0, 0}, {d, 0, 0}, {2 * d, 0, 0}, {0.5, 0, 0}}, 10, 0.03, {0, 1, 2}},
        {"two stretches keep their ends", {{0, 0, 0}, {d, 0, 0}, {0.3, 0, 0}, {0.3 + d, 0, 0}}, 10, 0.03, {0, 1, 2, 3}},
        {"no gap limit", {{0, 0, 0}, {0.5, 0, 0}}, 10, 0, {0, 1}},
        {"no angle limit keeps the spike", {{0, 0, 0}, {d, 0, 0}, {2 * d, 0, 0.025}, {3 * d, 0, 0}}, 0, 0.03,
         {0, 1, 2, 3}},
        {"not finite", {{0, 0, 0}, {d, 0, 0}, {kNaN, 0, 0}, {3 * d, 0, 0}, {4 * d, 0, 0}}, 10, 0.03, {0, 1, 3, 4}},
        {"one point alone", {{1, 1, 1}}, 10, 0.03, {}},
    };
    ScanLineFilter filter;
    for (const Case& c : cases) {
        VectorArray points, plain;
        std::vector<int> tags;
        for (size_t i = 0; i < c.line.size(); ++i) {
            points.Add(c.line[i]);
            // Tags start at 100 so that a tag cannot be mistaken for a position in the thinned
            // line.
            tags.push_back(100 + static_cast<int>(i));
        }
        // The copy is taken before the first call because the filter thins its argument in place;
        // both overloads must then give the same result.
        plain = points;
        EXPECT_EQ(filter.MinAngleFilter(points, tags, c.minAngle, c.maxDistance), static_cast<int>(c.kept.size())) << c.name;
        ASSERT_EQ(tags.size(), c.kept.size()) << c.name;
        EXPECT_EQ(filter.MinAngleFilter(plain, c.minAngle, c.maxDistance), static_cast<int>(c.kept.size())) << c.name;
        for (size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(tags[i], 100 + c.kept[i]) << c.name;
            // Tolerance 0, since kept points are copied and never recomputed.
            ExpectNear(points[static_cast<int>(i)], c.line[static_cast<size_t>(c.kept[i])], 0);
            ExpectNear(plain[static_cast<int>(i)], c.line[static_cast<size_t>(c.kept[i])], 0);
        }
    }
    VectorArray points;
    points.Add(Vector());
    // Two tags for one point. That single point would be dropped as standing alone if the filter
    // ran, so a size still at 1 shows that the exception came before any change.
    std::vector<int> wrong(2);
    EXPECT_THROW(filter.MinAngleFilter(points, wrong, 10, 0.03), kova::InvalidArgument);
    EXPECT_EQ(points.GetSize(), 1);
}

// ---------------------------------------------------------------- voxelizer

TEST(Voxelizer, OneMeasuredPointPerFullCube) {
    KovaIPCloud cloud;
    cloud.CollectionName = "Scans";
    cloud.GroupName = "G1";
    // Cube (0,0,0) of edge 1: three points whose mean is (0.5, 0.5, 0.5);
    // cube (-1,0,0): two points; cube (3,3,3): one stray.
    cloud.AddPoint({0.1, 0.1, 0.1});
    // -0.5 belongs to cube -1, as indices round down; rounding towards zero would put it into cube
    // 0 with the others. This point and (-0.25, 0.75, 0.5) lie equally far from their mean
    // (-0.375, 0.625, 0.5), which makes the tie resolved below.
    cloud.AddPoint({-0.5, 0.5, 0.5});
    cloud.AddPoint({0.55, 0.5, 0.45});
    cloud.AddPoint({3.5, 3.5, 3.5});
    cloud.AddPoint({0.85, 0.9, 0.95});
    cloud.AddPoint({-0.25, 0.75, 0.5});
    // A point that is not finite falls into no cube, but it still counts in the plain copy made
    // for a bad voxel size.
    cloud.AddPoint({kNaN, 0, 0});
    Voxelizer voxelizer;
    // A minimum of 0 acts as 1, so even the stray in cube (3,3,3) gives a point. A minimum of 4
    // leaves nothing, yet the call still succeeds with an empty cloud.
    struct Case {
        int minimum;
        std::vector<KovaIPCloudBlockPt> expected;
    } cases[] = {
        {3, {{0.55, 0.5, 0.45}}},
        {2, {{0.55, 0.5, 0.45}, {-0.5, 0.5, 0.5}}},  // order of first reach; ties to the first
        {0, {{0.55, 0.5, 0.45}, {-0.5, 0.5, 0.5}, {3.5, 3.5, 3.5}}},
        {4, {}},
    };
    for (const Case& c : cases) {
        KovaIPCloud out;
        // This point must not survive, because the output is replaced and not appended to.
        out.AddPoint({7, 7, 7});
        ASSERT_TRUE(voxelizer.VoxelizeCloudBlock(cloud, 1.0, c.minimum, out)) << c.minimum;
        EXPECT_EQ(out.CollectionName, "Scans");
        EXPECT_EQ(out.GroupName, "G1");
        ASSERT_EQ(out.GetPointCount(), c.expected.size()) << c.minimum;
        size_t i = 0;
        for (const auto& block : out.Blocks) {
            for (const auto& p : block.Points) {
                // Compared exactly: the result is one of the input points, not a computed mean.
                EXPECT_EQ(p.x, c.expected[i].x) << c.minimum << " #" << i;
                EXPECT_EQ(p.y, c.expected[i].y) << c.minimum << " #" << i;
                ++i;
            }
        }
    }
    // 1e-300 is positive and finite, but 0.1 / 1e-300 is 1e299, far beyond the range of a cube
    // index, so it is refused like the others.
    for (double bad : {0.0, -1.0, kNaN, 1e-300}) {
        KovaIPCloud out;
        EXPECT_FALSE(voxelizer.VoxelizeCloudBlock(cloud, bad, 1, out)) << bad;
        // All seven input points come back, the one with NaN included.
        EXPECT_EQ(out.GetPointCount(), cloud.GetPointCount()) << bad;
    }
}

// ---------------------------------------------------------------- single-point hole

TEST(SinglePointCircle, HoleFromTheBallResting) {
    // The plane z = 2, tilted about x by 30 degrees; a ball of radius 5 in a
    // hole of radius 3 has its centre 4 above the plane on the hole's axis.
    KovaIPGeomPlane plane;
    plane.Frame = Transform::FromAngles(Vector(30, 0, 0), Vector(1, 0, 2));
    // The hole's centre lies in the plane but away from the frame's origin, so returning the
    // plane's own frame unchanged would fail.
    const Vector centre = plane.Frame * Vector(0.5, -0.25, 0);
    const Vector n = plane.Frame.GetZAxis();
    SinglePointCircle hole;
    Transform frame;
    double radius = -1;
    EXPECT_FALSE(hole.MakeCircleFromPoint(centre + n * 4, 5, 0, false, frame, radius));  // no plane yet
    hole.SetPlane(plane);
    // The height is measured along the normal, negative below the plane. With a ball of 5 at
    // height 4 the radius is sqrt(25 - 16) = 3 on either side. At height 5 the ball only touches
    // the face, so no circle is made, and a locked radius does not lift that limit.
    struct Case {
        const char* name;
        double height, probe, locked;
        bool lock, made;
        double radius;
    } cases[] = {
        {"above", 4, 5, 0, false, true, 3},
        {"below (frame the other way)", -4, 5, 0, false, true, 3},
        {"locked radius", 4, 5, 2.5, true, true, 2.5},
        {"resting on the face", 5, 5, 0, false, false, 0},
        {"above the face", 6, 5, 2.5, true, false, 0},
        {"locked without a radius", 4, 5, 0, true, false, 0},
        {"no probe radius", 0, 0, 0, false, false, 0},
        {"probe radius not finite", 4, kNaN, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        // Reset for each case: a refused call has to leave the -1 standing, and a successful one
        // has to overwrite both this and the translation set below.
        radius = -1;
        frame.SetTranslation(9, 9, 9);
        EXPECT_EQ(hole.MakeCircleFromPoint(centre + n * c.height, c.probe, c.locked, c.lock, frame, radius), c.made)
            << c.name;
        if (!c.made) {
            EXPECT_EQ(radius, -1) << c.name;
            continue;
        }
        EXPECT_NEAR(radius, c.radius, 1e-12) << c.name;
        ExpectNear(frame.GetTranslation(), centre, 1e-12);
        // The z axis is the plane's normal for a ball on either side; at height -4 it does not
        // turn round.
        ExpectNear(frame.GetZAxis(), n, 1e-15);
    }
}

}  // namespace
