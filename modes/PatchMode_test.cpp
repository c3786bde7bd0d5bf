// The patch mode and its launcher on the headless backend against the
// stand-in Korvane: the surface plane measured, reused or refused, points
// projected onto it and sent one by one, the plane sent only with the first
// of them while the projection plane is not yet defined, deletes withdrawn,
// and Done.
#include <gtest/gtest.h>

#include "modes/DPatchMeas.h"
#include "modes/FitModeTestSupport.h"
#include "res/PatchDialog.h"

namespace {

using namespace fittest;

const char* const kRemove = "KovaInstRemoveLastMeasurement";

class PatchModeTest : public PlaneFitModesTest {
protected:
    DPatchMeas* Start() {
        Launch([this] { return Arm().RunPatchMode(); });
        return Dialog<DPatchMeas>(res::kPatchDialog);
    }
    CString Shown(int id) const { return Text(res::kPatchDialog, id); }
    // The planes, points and withdrawals Korvane received since the last
    // checkpoint, in order (live updates and name notices left out).
    std::vector<Received> Sent() {
        std::vector<Received> out;
        for (Received& p : Checkpoint())
            if (p.cls == kPlanePacket || p.cls == kMeasurement || p.cls == kRemove) out.push_back(std::move(p));
        return out;
    }
};

TEST_F(PatchModeTest, AFreshPlaneGoesWithTheFirstProjectedPointOnlyAndEachPointIsSentOnTheSurface) {
    UseRealArm();
    S().IncrementGroupAfterMeasurement = 0;
    S().AddPatchShift = 0;
    DPatchMeas* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(harness_->Text({harness_->FindDialog(res::kPatchDialog)}), CString("Surf Point Measurement"));
    EXPECT_EQ(Shown(IDOK), CString("Accept Plane"));
    EXPECT_FALSE(Enabled(res::kPatchDialog, IDOK));
    EXPECT_TRUE(Spoke("Measure at least three Points on Plane."));

    RecordAll(mode, {kPlanePoints[0], kPlanePoints[1]});
    Accept(mode);
    EXPECT_TRUE(Spoke("Not enough app.kovaarm.Data."));
    EXPECT_EQ(Arm().CurrentPointArray, 0);
    RecordAll(mode, {kPlanePoints[2], kPlanePoints[3]});
    EXPECT_EQ(Shown(res::kPatchSamples), CString("4 Samples"));
    EXPECT_TRUE(Enabled(res::kPatchDialog, IDOK));
    Checkpoint();
    Accept(mode);
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_EQ(Shown(IDOK), CString("Done"));
    EXPECT_TRUE(Enabled(res::kPatchDialog, IDOK));
    EXPECT_TRUE(Spoke("Measure point to project onto surface"));
    EXPECT_FALSE(S().ProjectionPlaneDefined) << "set by the first projected point";
    EXPECT_EQ(S().ProjectionPlane.PointCount, 4);
    EXPECT_TRUE(Sent().empty()) << "nothing goes out at the plane's accept";

    // A ball centre 5 cm above the surface (z = 0.097) drops onto it.
    Record(mode, Vector(0.03, 0.04, 0.15));
    auto packets = Sent();
    ASSERT_EQ(Classes(packets), (std::vector<std::string>{kPlanePacket, kMeasurement}));
    EXPECT_EQ(Field(packets[0], "name"), "G_P1");
    ExpectNear(FrameOrigin(packets[0]), Vector(0.05, 0.05, 0.097) / kInch, 1e-9, "plane on the surface");
    EXPECT_EQ(packets[0].fields.Find("points")->Items().size(), 4u) << "the plane points' outline";
    const auto notes = Strings(packets[0].fields.Find("notes"));
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0], "User: ann");
    EXPECT_EQ(notes[1], "Patch Plane fit G_P1  4 samples") << "the notes name the plane they go with";
    EXPECT_EQ(notes[2].rfind("Plane Created ", 0), 0u);
    EXPECT_EQ(notes[3], "Max Error: 0.000000 mm, RMS Error: 0.000000 mm");
    EXPECT_EQ(Field(packets[1], "groupName"), "G");
    EXPECT_EQ(Field(packets[1], "targetName"), "P1");
    ExpectNear(ItemPosition(packets[1], 0), Vector(0.03, 0.04, 0.097) / kInch, 1e-9, "the surface point");
    EXPECT_EQ(Strings(packets[1].fields.Find("notes")), notes);
    EXPECT_TRUE(S().ProjectionPlaneDefined);
    EXPECT_EQ(S().PointName, CString("P2"));
    EXPECT_EQ(S().GroupName, CString("G"));
    EXPECT_EQ(Shown(res::kPatchProjected), CString("  30.000    40.000    97.000"));
    EXPECT_TRUE(Spoke("Patch Point Sent"));

    Record(mode, Vector(0.06, 0.02, 0.2));
    packets = Sent();
    ASSERT_EQ(Classes(packets), (std::vector<std::string>{kMeasurement})) << "the plane went once";
    EXPECT_EQ(Field(packets[0], "targetName"), "P2");
    ExpectNear(ItemPosition(packets[0], 0), Vector(0.06, 0.02, 0.097) / kInch, 1e-9, "second point");

    DeleteLast(mode);
    EXPECT_EQ(Classes(Sent()), (std::vector<std::string>{kRemove}));
    EXPECT_EQ(S().PointName, CString("P2"));

    ASSERT_TRUE(harness_->Click({harness_->FindDialog(res::kPatchDialog), IDOK}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_TRUE(Sent().empty()) << "Done sends nothing more";
    EXPECT_FALSE(Spoke("Measurement cancelled."));
}

// A stored plane accepted without new points is never sent, whatever the
// settings say; a delete is told apart from a record also when the point
// name does not advance.
TEST_F(PatchModeTest, AReusedPlaneIsNotSentAndADeleteWithAZeroIncrementOnlyWithdraws) {
    UseRealArm();
    S().PointNameIncrement = 0;
    S().IncrementGroupAfterMeasurement = 1;
    PlaneObj stored;
    stored.CreationText = "Created 10:00:00 01/02/2023";
    stored.PointCount = 9;
    stored.Frame.SetTranslation(0.0, 0.0, 0.05);
    S().ProjectionPlane = stored;
    S().ProjectionPlaneDefined = true;
    DPatchMeas* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(Spoke("Measure at least three Points on Plane, or accept Plane."));
    EXPECT_EQ(Shown(res::kPatchGroupBox), CString("Plane Created 10:00:00 01/02/2023"));
    EXPECT_EQ(Shown(res::kPatchSamples), CString("9 Samples"));
    EXPECT_TRUE(Enabled(res::kPatchDialog, IDOK));
    Accept(mode);
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    Checkpoint();

    Record(mode, Vector(0.01, 0.02, 0.3));
    auto packets = Sent();
    ASSERT_EQ(Classes(packets), (std::vector<std::string>{kMeasurement}));
    ExpectNear(ItemPosition(packets[0], 0), Vector(0.01, 0.02, 0.05) / kInch, 1e-9, "on the stored plane");
    EXPECT_EQ(Strings(packets[0].fields.Find("notes")).at(2), "Plane Created 10:00:00 01/02/2023");
    // A new group after every point.
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(S().PointName, CString("P1"));

    DeleteLast(mode);
    EXPECT_EQ(Classes(Sent()), (std::vector<std::string>{kRemove})) << "nothing sent again";
    EXPECT_TRUE(Arm().GetPointArray(1)->IsEmpty());
    EXPECT_EQ(S().PointName, CString("P1"));
    CancelMode(mode);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_TRUE(Spoke("Measurement cancelled."));
}

// A stored plane whose frame cannot be inverted (a damaged settings file)
// takes no point: nothing is sent, the reading leaves the group, and a
// delete then has nothing of its own to withdraw.
TEST_F(PatchModeTest, APlaneThatCannotTakeThePointSendsNothingAndKeepsDeletesInStep) {
    UseRealArm();
    PlaneObj damaged;
    damaged.CreationText = "Created 10:00:00 01/02/2023";
    damaged.Frame.SetAxes(Vector(0, 0, 0), Vector(0, 0, 0), Vector(0, 0, 0));
    S().ProjectionPlane = damaged;
    S().ProjectionPlaneDefined = true;
    DPatchMeas* mode = Start();
    ASSERT_NE(mode, nullptr);
    Accept(mode);
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    Checkpoint();
    Record(mode, Vector(0.01, 0.02, 0.3));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Arm().GetPointArray(1)->IsEmpty());
    EXPECT_EQ(S().PointName, CString("P1"));
    EXPECT_FALSE(Spoke("Patch Point Sent"));
    DeleteLast(mode);
    EXPECT_TRUE(Sent().empty()) << "no measurement of this run to withdraw";
    CancelMode(mode);
}

using ScaledPatchModeTest = AtScaleTwo<PatchModeTest>;

// Readings are kept at the arm's scale (twice the probe's here): the line
// shows the point there, where Korvane's working frame puts it and in the
// current unit, while the point sent is divided by the scale factor.
TEST_F(ScaledPatchModeTest, TheShownPointIsInTheWorkingFrameAndTheSentOneAtKorvanesScale) {
    ASSERT_EQ(Link().GetInstrumentScaleFactor(), 2.0);
    UseRealArm();
    S().SendGeometries = 0;
    Link().WorkingFrame.SetTranslation(Vector(1.0, 0.0, 0.0));  // inches
    DPatchMeas* mode = Start();
    ASSERT_NE(mode, nullptr);
    RecordAll(mode, kPlanePoints);
    Accept(mode);
    Checkpoint();
    Record(mode, Vector(0.03, 0.04, 0.15));
    const auto packets = Sent();
    ASSERT_EQ(Classes(packets), (std::vector<std::string>{kMeasurement})) << "no geometries asked for";
    // Kept as (0.06, 0.08, 0.3) on the plane z = 0.2 of ball centres.
    EXPECT_EQ(Shown(res::kPatchProjected), CString("  85.400    80.000   197.000"));
    ExpectNear(ItemPosition(packets[0], 0), Vector(0.03, 0.04, 0.0985) / kInch, 1e-9, "divided by the scale");
    ExpectNear(mode->ProjectedPoint, Vector(0.03, 0.04, 0.0985), 1e-12, "kept as sent");
    EXPECT_TRUE(S().ProjectionPlaneDefined);
    CancelMode(mode);
}

TEST_F(PatchModeTest, TheSimulatedArmMeasuresThePlaneAndProjectsPointsOntoIt) {
    S().SoftwareArmButtons = false;
    DPatchMeas* mode = Start();
    ASSERT_NE(mode, nullptr);
    HWND window = harness_->FindDialog(res::kPatchDialog);
    ASSERT_TRUE(harness_->Visible({window, res::kPatchB1Short}));
    auto press = [&](int button) {
        ASSERT_TRUE(harness_->Click({window, button}));
        harness_->Advance(30);  // the next poll tick takes it
    };
    for (int i = 0; i < 3; ++i) press(res::kPatchB1Short);
    press(res::kPatchB1Long);
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    Checkpoint();
    press(res::kPatchB1Short);
    const auto points = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    // The simulated plane z = -0.3 of ball centres, its surface 3 mm below.
    const Vector p = ItemPosition(points[0], 0) * kInch;
    EXPECT_NEAR(p.z, -0.303, 1e-9);
    EXPECT_GE(p.x, 0.0);
    EXPECT_LE(p.x, 1.0);
    press(res::kPatchB2Long);
    EXPECT_TRUE(finished_);
}

}  // namespace
