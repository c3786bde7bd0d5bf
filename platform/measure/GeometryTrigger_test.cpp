// The trigger engine's stored form: shapes as records, damaged input refused
// with the triggers in force kept.

#include "platform/archive/ArchiveTestBytes.h"
#include "platform/measure/GeometryTrigger.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using fw::testing::Stored;

// One shape of each kind, so that both record types pass through the archive.
void AddShapes(GeometryTrigger& engine) {
    auto plane = std::make_unique<TriggerPlane>();
    plane->Frame.SetTranslation(1, 2, 3);
    plane->Points.Add(Vector(1, 0, 0));
    auto cylinder = std::make_unique<TriggerCylinder>();
    cylinder->AxisStart.Set(0, 0, 0);
    cylinder->AxisEnd.Set(0, 0, 5);
    cylinder->Radius = 0.75;
    engine.Triggers.push_back(std::move(plane));
    engine.Triggers.push_back(std::move(cylinder));
}

TEST(GeometryTrigger, StoredFormHoldsFrameScaleUnitsAndShapeRecords) {
    GeometryTrigger engine;
    // Scale, factor and unit name all differ from the defaults, so a field that is not restored
    // shows up when the loaded engine is stored again.
    engine.TriggerScale = 0.0254 * 1.0001;
    engine.UnitFactor = 1 / 25.4;
    engine.UnitName = "mm";
    AddShapes(engine);
    engine.PlaneRequest = 1;

    ByteBuilder expected;
    expected.U8(1).Raw(Stored(engine.WorkingFrame)).F64(engine.TriggerScale).F64(engine.UnitFactor).Str("mm");
    expected.Count(2).NewClass("TriggerPlane").Raw(Stored(*engine.Triggers[0]));
    // The cylinder record is spelled out value by value: axis start, axis end, radius. The plane's
    // record above is taken from its own stored form instead.
    expected.NewClass("TriggerCylinder").F64(0).F64(0).F64(0).F64(0).F64(0).F64(5).F64(0.75);
    EXPECT_EQ(Stored(engine), expected.Get());

    CArchive in = CArchive::ForLoading(expected.Get());
    GeometryTrigger back;
    back.Serialize(in);
    ASSERT_EQ(back.Triggers.size(), 2u);
    EXPECT_EQ(dynamic_cast<TriggerCylinder&>(*back.Triggers[1]).Radius, 0.75);
    EXPECT_EQ(back.PlaneRequest, 0);  // a request is not stored
    // Storing the loaded engine again covers the fields that are not compared one by one.
    EXPECT_EQ(Stored(back), expected.Get());
}

TEST(GeometryTrigger, DamagedFormsRaiseAndKeepTheTriggers) {
    GeometryTrigger source;
    AddShapes(source);
    const Bytes good = Stored(source);

    GeometryTrigger target;
    AddShapes(target);
    // All refusals run against the same target, so its two triggers must outlast every failed load
    // before.
    auto expectRefused = [&](Bytes bytes) {
        CArchive in = CArchive::ForLoading(std::move(bytes));
        EXPECT_THROW(target.Serialize(in), CArchiveException);
        EXPECT_EQ(target.Triggers.size(), 2u);
    };
    // Cuts the form at every length from empty to one byte short; each cut must raise.
    for (size_t n = 0; n < good.size(); ++n) expectRefused(Bytes(good.begin(), good.begin() + n));
    Bytes newer = good;
    // The first byte is the version, and 2 is above kVersion.
    newer[0] = 2;
    expectRefused(newer);
    // A registered class that is not a shape.
    ByteBuilder notAShape;
    notAShape.U8(1).Raw(Stored(source.WorkingFrame)).F64(1).F64(1).Str("in.").Count(1).NewClass("GeometryObj");
    expectRefused(notAShape.Get());
}

}  // namespace
