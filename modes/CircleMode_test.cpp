// The circle mode and its launchers on the headless backend against the
// stand-in Korvane: points on simulated circles, the probe side, the accept
// and what Korvane received.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "modes/DCircleMeas.h"
#include "modes/FitModeTestSupport.h"
#include "res/PlaneFitDialogs.h"

namespace {

using namespace fittest;

// ============================================================================
// Circle mode
// ============================================================================

TEST_F(PlaneFitModesTest, ACircleIsFittedAfterEveryPointAndAcceptSendsItWithItsCentreAndStartsOver) {
    UseRealArm();
    Launch([this] { return Arm().RunCircleMode(); });
    auto* mode = Dialog<DCircleMeas>(res::kCircleDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(Enabled(res::kCircleDialog, IDOK));
    EXPECT_EQ(harness_->Check({harness_->FindDialog(res::kCircleDialog), res::kCircleInside}), 1);
    // The result is dropped on purpose: a checkpoint hands back the packets since the one before,
    // so this clears the launch traffic out of later counts.
    Checkpoint();

    const Vector centre(0.1, 0.2, 0.3);
    const std::vector<Vector> ring = Ring(centre, 0.02, 4);
    RecordAll(mode, {ring[0], ring[1]});
    // Two points do not fix a circle, so the label stands without a value and OK stays disabled
    // until a third is in.
    EXPECT_EQ(Text(res::kCircleDialog, res::kCircleRadius), CString("Radius"));
    EXPECT_FALSE(Enabled(res::kCircleDialog, IDOK));
    RecordAll(mode, {ring[2], ring[3]});
    EXPECT_EQ(Text(res::kCircleDialog, res::kCircleSamples), CString("4 Samples"));
    // Inside: the ball centres lie a probe radius off the wall.
    EXPECT_EQ(Text(res::kCircleDialog, res::kCircleRadius), CString("Radius: 23.000000 mm"));
    EXPECT_EQ(Text(res::kCircleDialog, res::kCircleCentre), CString("Center: 100.000000, 200.000000, 300.000000 mm"));
    EXPECT_TRUE(Enabled(res::kCircleDialog, IDOK));
    EXPECT_EQ(mode->FitValid, 1);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty()) << "points are kept until the accept";

    Accept(mode);
    const auto packets = Checkpoint();
    const auto circles = OfClass(packets, kCirclePacket);
    // The target starts at P1 and four recorded points move the dialog's copy to P5, while the
    // stored point name is still P1, as the centre's targetName below shows.
    ASSERT_EQ(circles.size(), 1u);
    // The dialog's target copy advanced with each point.
    EXPECT_EQ(Field(circles[0], "name"), "G_P5");
    EXPECT_NEAR(circles[0].fields.Find("radius")->AsDouble(), 0.023 / kInch, 1e-6);
    ExpectNear(FrameOrigin(circles[0]), centre / kInch, 1e-6, "circle frame at the centre, inches");
    const auto notes = Strings(circles[0].fields.Find("notes"));
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0], "User: ann");
    EXPECT_EQ(notes[1], "Circle fit G_P5  4 samples");
    EXPECT_EQ(notes[2], "Radius: 23.000000 mm");
    EXPECT_EQ(notes[3], "Measured Inside Radius");
    // Checked by prefix because the error of an exact ring is rounding noise whose digits are not
    // worth pinning.
    EXPECT_EQ(notes[4].rfind("RMSErr: ", 0), 0u);
    const auto points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Field(points[0], "groupName"), "G");
    EXPECT_EQ(Field(points[0], "targetName"), "P1");
    ExpectNear(ItemPosition(points[0], 0), centre / kInch, 1e-6, "the centre, inches");
    // The centre point travels with the same five notes as the circle packet, so either one can be
    // read without the other.
    EXPECT_EQ(Strings(points[0].fields.Find("notes")), notes);
    EXPECT_EQ(S().MeasurementNotes.GetSize(), 5);
    // This accept advanced the group from G to G1 and left the point at P1. With
    // IncrementGroupAfterMeasurement at 0, as in the next test, the group stays and the point
    // moves on instead.
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(S().PointName, CString("P1"));
    // Ready for the next circle.
    EXPECT_EQ(Text(res::kCircleDialog, res::kCircleSamples), CString("0 Samples"));
    EXPECT_FALSE(Enabled(res::kCircleDialog, IDOK));
    EXPECT_EQ(mode->FitValid, 0);
    EXPECT_FALSE(finished_);

    // An accept leaves the mode open for another circle, so the test has to end it. The cancel
    // returns 0 even though a circle has already gone out.
    CancelMode(mode);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_TRUE(Spoke("Measurement cancelled."));
}

TEST_F(PlaneFitModesTest, CircleSideRadioTooFewPointsAndTheIntermediatePointsWithoutTheGeometry) {
    UseRealArm();
    // The settings are put in place before the launch. With the geometry off and the intermediate
    // points on, an accept should give two measurement packets, the centre and the raw points, and
    // no circle packet.
    S().SendGeometries = 0;
    S().SendIntermediatePoints = 1;
    S().IncrementGroupAfterMeasurement = 0;
    Launch([this] { return Arm().RunCircleMode(); });
    auto* mode = Dialog<DCircleMeas>(res::kCircleDialog);
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(harness_->Click({harness_->FindDialog(res::kCircleDialog), res::kCircleOutside}));
    const Vector centre(-0.2, 0.1, 0.0);
    const std::vector<Vector> ring = Ring(centre, 0.02, 3);
    RecordAll(mode, ring);
    // Outside measurement takes the probe radius off: the ball centres lie on a 20 mm ring and the
    // probe adds 3 mm, so 20 - 3 = 17 mm.
    EXPECT_EQ(Text(res::kCircleDialog, res::kCircleRadius), CString("Radius: 17.000000 mm"));

    // Down to two points: no valid fit, and an accept sends nothing.
    DeleteLast(mode);
    // Deleting a point has to refit or withdraw the result at once; a leftover FitValid of 1 would
    // let the accept send the circle of three points that are no longer all there.
    EXPECT_EQ(mode->FitValid, 0);
    Checkpoint();
    Accept(mode);
    EXPECT_TRUE(Spoke("Not enough app.kovaarm.Data."));
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());

    // The refused accept kept the two remaining points, so one more reading is enough to make the
    // circle valid again.
    Record(mode, ring[2]);
    Accept(mode);
    const auto packets = Checkpoint();
    EXPECT_TRUE(OfClass(packets, kCirclePacket).empty());
    const auto points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(ItemPosition(points[0], 0), centre / kInch, 1e-6, "the centre still goes");
    // The raw points get a group of their own, built from the group G and the point name P1 that
    // the centre was sent under.
    EXPECT_EQ(Field(points[1], "groupName"), "G_P1-Meas");
    EXPECT_EQ(Field(points[1], "targetName"), "P1");
    // Three items, although four readings were taken in all: the deleted one must not come back
    // among the raw points.
    ASSERT_EQ(ItemCount(points[1]), 3u);
    ExpectNear(ItemPosition(points[1], 2), ring[2] / kInch, 1e-9, "raw point");
    EXPECT_EQ(Strings(points[0].fields.Find("notes")).at(3), "Measured Outside Radius");
    // Only the single point's send advanced the point name.
    EXPECT_EQ(S().GroupName, CString("G"));
    EXPECT_EQ(S().PointName, CString("P2"));
    CancelMode(mode);
}

TEST_F(PlaneFitModesTest, ColinearCirclePointsGiveNoFit) {
    UseRealArm();
    Launch([this] { return Arm().RunCircleMode(); });
    auto* mode = Dialog<DCircleMeas>(res::kCircleDialog);
    ASSERT_NE(mode, nullptr);
    // Three points are enough by count, so this reaches the fit itself: no circle of finite radius
    // passes through three distinct points on a line. The accept then answers just as it does for
    // too few points.
    RecordAll(mode, {Vector(0, 0, 0), Vector(0.01, 0, 0), Vector(0.02, 0, 0)});
    EXPECT_EQ(mode->FitValid, 0);
    EXPECT_FALSE(Enabled(res::kCircleDialog, IDOK));
    Checkpoint();
    Accept(mode);
    EXPECT_TRUE(OfClass(Checkpoint(), kCirclePacket).empty());
    EXPECT_TRUE(Spoke("Not enough app.kovaarm.Data."));
    CancelMode(mode);
}

// The same ball centres give the wall a probe radius beyond them (inside),
// before them (outside) or at them (face); the note says which.
TEST_F(PlaneFitModesTest, TheProbeSideCompensatesTheRadiusOfTheSamePoints) {
    UseRealArm();
    Launch([this] { return Arm().RunCircleMode(); });
    auto* mode = Dialog<DCircleMeas>(res::kCircleDialog);
    ASSERT_NE(mode, nullptr);
    HWND window = harness_->FindDialog(res::kCircleDialog);
    // All three rows use a 20 mm ring and a 3 mm probe radius: 20 + 3 = 23 inside, 20 - 3 = 17
    // outside, and 20 unchanged on the face.
    const struct {
        int radio;
        double radius;
        const char* note;
    } sides[] = {
        {res::kCircleInside, 0.023, "Measured Inside Radius"},
        {res::kCircleOutside, 0.017, "Measured Outside Radius"},
        {res::kCircleFace, 0.020, "Measured on Face Radius"},
    };
    // One dialog serves all three sides. The accept at the end of each round empties the point
    // set, so the next side starts from its own five points.
    for (const auto& side : sides) {
        ASSERT_TRUE(harness_->Click({window, side.radio}));
        RecordAll(mode, Ring(Vector(0.3, -0.1, 0.2), 0.02, 5));
        EXPECT_NEAR(mode->ResultSize, side.radius, 1e-9) << side.note;
        Checkpoint();
        Accept(mode);
        const auto circles = OfClass(Checkpoint(), kCirclePacket);
        ASSERT_EQ(circles.size(), 1u) << side.note;
        EXPECT_NEAR(circles[0].fields.Find("radius")->AsDouble(), side.radius / kInch, 1e-6) << side.note;
        EXPECT_EQ(Strings(circles[0].fields.Find("notes")).at(3), side.note);
    }
    CancelMode(mode);
}

// A reading the fit cannot use withdraws the circle of the earlier points:
// an accept must not send a circle that is not this group's.
TEST_F(PlaneFitModesTest, AnUnfittableReadingAfterAGoodFitLeavesNothingToAccept) {
    UseRealArm();
    Launch([this] { return Arm().RunCircleMode(); });
    auto* mode = Dialog<DCircleMeas>(res::kCircleDialog);
    ASSERT_NE(mode, nullptr);
    RecordAll(mode, Ring(Vector(0.1, 0.1, 0.1), 0.02, 3));
    ASSERT_EQ(mode->FitValid, 1);
    // Ordinary comparisons with NaN are false, so a check written as "too large" would let this
    // reading through. The three good points before it must not keep the fit valid.
    Record(mode, Vector(std::nan(""), 0.0, 0.0));
    EXPECT_EQ(mode->FitValid, 0);
    EXPECT_FALSE(Enabled(res::kCircleDialog, IDOK));
    Checkpoint();
    Accept(mode);
    EXPECT_TRUE(Spoke("Not enough app.kovaarm.Data."));
    const auto packets = Checkpoint();
    EXPECT_TRUE(OfClass(packets, kCirclePacket).empty());
    EXPECT_TRUE(OfClass(packets, kMeasurement).empty());
    CancelMode(mode);
}

// Without a geometry name the feature is named after the dialog's group and
// target, whose target copy moves on with every point, so successive
// circles differ; a geometry name is used and advanced.
TEST_F(PlaneFitModesTest, SuccessiveCirclesAreNamedApart) {
    UseRealArm();
    // The group is held at G so that the names have to differ by their target part; an advancing
    // group would tell the circles apart by itself.
    S().IncrementGroupAfterMeasurement = 0;
    Launch([this] { return Arm().RunCircleMode(); });
    auto* mode = Dialog<DCircleMeas>(res::kCircleDialog);
    ASSERT_NE(mode, nullptr);
    std::vector<std::string> names;
    for (int circle = 0; circle < 3; ++circle) {
        // Set while the mode is already open, so the name has to be picked up at the accept and
        // not just at the launch.
        if (circle == 2) S().GeometryName = "CIR1";
        RecordAll(mode, Ring(Vector(0.1 * circle, 0, 0), 0.02, 3));
        Checkpoint();
        Accept(mode);
        const auto packets = Checkpoint();
        const auto circles = OfClass(packets, kCirclePacket);
        ASSERT_EQ(circles.size(), 1u) << circle;
        names.push_back(Field(circles[0], "name"));
        EXPECT_EQ(Field(OfClass(packets, kMeasurement).at(0), "targetName"), "P" + std::to_string(circle + 1));
    }
    // Three points a circle move the dialog's target from P1 to P4 and on to P7; it is not reset
    // between circles. The stored point name moves once per accept, which is why the centres are
    // P1, P2 and P3.
    EXPECT_EQ(names, (std::vector<std::string>{"G_P4", "G_P7", "CIR1"}));
    EXPECT_EQ(S().GeometryName, CString("CIR2"));
    EXPECT_EQ(S().GroupName, CString("G"));
    CancelMode(mode);
}

TEST_F(PlaneFitModesTest, TheSimulatedArmMeasuresACircleWithTheSoftwareButtons) {
    S().SoftwareArmButtons = false;
    // Side 2 is the face, which adds no probe radius, so the result below can be compared directly
    // with the simulated 0.2 m.
    S().CircleProbeSide = 2;
    Launch([this] { return Arm().RunCircleMode(); });
    auto* mode = Dialog<DCircleMeas>(res::kCircleDialog);
    ASSERT_NE(mode, nullptr);
    HWND window = harness_->FindDialog(res::kCircleDialog);
    ASSERT_TRUE(harness_->Visible({window, res::kCircleB1Short}));
    EXPECT_EQ(harness_->Check({window, res::kCircleFace}), 1) << "the stored probe side";
    auto press = [&](int button) {
        ASSERT_TRUE(harness_->Click({window, button}));
        harness_->Advance(30);  // the next poll tick takes it
    };
    for (int i = 0; i < 4; ++i) press(res::kCircleB1Short);
    ASSERT_EQ(mode->FitValid, 1);
    // Simulated: a 0.2 m circle about (0.7, 0.7, 0) in the plane y = 0.7.
    EXPECT_NEAR(mode->ResultSize, 0.2, 1e-9);
    ExpectNear(mode->ResultPoint, Vector(0.7, 0.7, 0.0), 1e-9, "simulated centre");
    Checkpoint();
    // A long press of button 1 acts as the accept and a long press of button 2 ends the mode, so
    // the whole run needs neither OK nor Cancel.
    press(res::kCircleB1Long);
    EXPECT_EQ(OfClass(Checkpoint(), kCirclePacket).size(), 1u);
    press(res::kCircleB2Long);
    EXPECT_TRUE(finished_);
}

TEST_F(PlaneFitModesTest, TheNamedCircleLauncherHidesTheNamesAsksForTheInsideAndReportsNothingWhenCancelled) {
    UseRealArm();
    // The stored side is set to the face so that the inside radio found checked below can come
    // from the launcher alone.
    S().CircleProbeSide = 2;
    // Values no measurement could give: a count still at -1 after the cancel shows that the
    // launcher did not write to it. The launch captures these variables by reference, so they must
    // outlive the mode.
    int count = -1;
    double radius = -1, rms = -1, maximum = -1;
    Launch([&] { return Arm().RunCircleModeNamed("Bore 3", count, radius, rms, maximum); });
    HWND circle = harness_->FindDialog(res::kCircleDialog);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(harness_->Text({circle}), CString("Bore 3"));
    EXPECT_FALSE(harness_->Visible({circle, res::kCircleGroupEdit}));
    EXPECT_EQ(harness_->Check({circle, res::kCircleInside}), 1) << "the launcher asks for the inside";
    CancelMode(Dialog<DCircleMeas>(res::kCircleDialog));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(count, -1);
}

}  // namespace
