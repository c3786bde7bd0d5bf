// The trigger wrapper's unit conversions: positions and picked geometry in
// metres, the engine in inches, hits back in metres.
#include "geometry/GeomTriggerWrapper.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/kova/protocol/KovaIPGeom.h"

namespace {

constexpr double kInch = 0.0254;

// A plane trigger across z at height z (inches), bounded by the points.
void AddPlane(GeomTriggerWrapper& wrapper, double z, std::initializer_list<Vector> points = {}) {
    auto plane = std::make_unique<TriggerPlane>();
    plane->Frame.SetTranslation(0, 0, z);
    for (const Vector& p : points) plane->Points.Add(p);
    wrapper.Engine().Triggers.push_back(std::move(plane));
}

TEST(GeomTriggerWrapperCheck, HitsComeBackInMetresFromAnEngineInInches) {
    GeomTriggerWrapper wrapper;
    AddPlane(wrapper, 1.0);  // one inch up
    VectorNamedArray hits;
    ASSERT_TRUE(wrapper.Check(Vector(0.01, 0.02, 0.05), Vector(0.01, 0.02, 0.0), 0.0, hits));
    ASSERT_EQ(hits.GetSize(), 1);
    EXPECT_NEAR(hits.GetAt(0).x, 0.01, 1e-12);
    EXPECT_NEAR(hits.GetAt(0).y, 0.02, 1e-12);
    EXPECT_NEAR(hits.GetAt(0).z, kInch, 1e-12);
    EXPECT_EQ(hits.GetName(0), CString("TrigPlane1"));

    // The same path, well below the plane: no crossing, and hits emptied.
    EXPECT_FALSE(wrapper.Check(Vector(0, 0, 0.02), Vector(0, 0, -0.02), 0.0, hits));
    EXPECT_TRUE(hits.IsEmpty());
}

TEST(GeomTriggerWrapperCheck, TheToleranceIsInInches) {
    GeomTriggerWrapper wrapper;
    // A plane patch one inch square at z = 0; the path crosses 0.05 inch
    // beyond its edge.
    AddPlane(wrapper, 0.0, {Vector(0, 0, 0), Vector(1, 1, 0)});
    const Vector above(1.05 * kInch, 0.5 * kInch, 0.01);
    const Vector below(1.05 * kInch, 0.5 * kInch, -0.01);
    VectorNamedArray hits;
    EXPECT_FALSE(wrapper.Check(above, below, 0.01, hits));
    EXPECT_TRUE(wrapper.Check(above, below, 0.1, hits));
}

TEST(GeomTriggerWrapperCheck, APathThroughTwoTriggersReportsBothInPathOrder) {
    GeomTriggerWrapper wrapper;
    AddPlane(wrapper, 2.0);
    AddPlane(wrapper, 1.0);
    VectorNamedArray hits;
    ASSERT_TRUE(wrapper.Check(Vector(0, 0, 0), Vector(0, 0, 3 * kInch), 0.0, hits));
    ASSERT_EQ(hits.GetSize(), 2);
    EXPECT_EQ(hits.GetName(0), CString("TrigPlane2"));
    EXPECT_NEAR(hits.GetAt(0).z, kInch, 1e-12);
    EXPECT_EQ(hits.GetName(1), CString("TrigPlane1"));
    EXPECT_NEAR(hits.GetAt(1).z, 2 * kInch, 1e-12);
}

TEST(GeomTriggerWrapperPicks, PickedGeometryInMetresBecomesTriggersInInches) {
    GeomTriggerWrapper wrapper;
    KovaIPGeomPlane plane;
    plane.Frame.SetTranslation(0, 0, 2 * kInch);
    plane.Points = {Vector(kInch, 0, 2 * kInch), Vector(0, 3 * kInch, 2 * kInch)};
    wrapper.AddSelectedPlane(plane);
    KovaIPGeomCylinder cylinder;
    cylinder.Point1 = Vector(0, 0, 0);
    cylinder.Point2 = Vector(0, 0, 4 * kInch);
    cylinder.Radius = 0.5 * kInch;
    wrapper.AddSelectedCylinder(cylinder);
    KovaIPGeomSphere sphere;
    sphere.Centre = Vector(kInch, 2 * kInch, 3 * kInch);
    wrapper.AddSelectedSphere(sphere);

    const GeometryTrigger& engine = wrapper.Engine();
    ASSERT_EQ(engine.Triggers.size(), 2u);
    const auto* p = dynamic_cast<const TriggerPlane*>(engine.Triggers[0].get());
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->Frame.GetTranslation().z, 2.0, 1e-12);
    ASSERT_EQ(p->Points.GetSize(), 2);
    EXPECT_NEAR(p->Points[1].y, 3.0, 1e-12);
    const auto* c = dynamic_cast<const TriggerCylinder*>(engine.Triggers[1].get());
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->Radius, 0.5, 1e-12);
    EXPECT_NEAR(c->AxisEnd.z, 4.0, 1e-12);
    ASSERT_EQ(engine.SelectedSphereCentres.GetSize(), 1);
    EXPECT_NEAR(engine.SelectedSphereCentres[0].z, 3.0, 1e-12);

    // A cylinder of radius 0.5 inch around z: a path from 1 inch out to the
    // axis crosses it half an inch out.
    VectorNamedArray hits;
    ASSERT_TRUE(wrapper.Check(Vector(kInch, 0, kInch), Vector(0, 0, kInch), 0.0, hits));
    ASSERT_EQ(hits.GetSize(), 1);
    EXPECT_EQ(hits.GetName(0), CString("TrigCyl1"));
    EXPECT_NEAR(hits.GetAt(0).x, 0.5 * kInch, 1e-12);
}

}  // namespace
