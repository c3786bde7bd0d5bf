// The single-point hole mode run through its launcher on the headless
// backend against the stand-in Korvane: a plane is measured, reused or
// picked, then the probe ball is put resting in holes of it and the tests
// read what Korvane received, the texts shown, the stored plane and the
// names.
#include <gtest/gtest.h>

#include <cmath>

#include "modes/DSinglePtHole.h"
#include "modes/FitModeTestSupport.h"
#include "res/SinglePtHoleDialog.h"

namespace {

using namespace fittest;

constexpr int kDialog = res::kSinglePtHoleDialog;
// The surface of kPlanePoints' plane (ball centres at 0.1, a 6 mm ball).
constexpr double kSurface = 0.097;
// Radius in metres of the 6 mm tip; with ball centres at 0.1 it puts the touched surface at 0.1 -
// 0.003 = 0.097.
constexpr double kBall = 0.003;

// The centre of a ball of the settings' probe resting in a hole of radius
// `radius` centred at (x, y) of the plane z = surface.
Vector BallInHole(double x, double y, double radius, double surface = kSurface) {
    // The ball rests on the rim, so its radius, the hole's radius and the height of its centre
    // form a right triangle. For a 2 mm hole the height is sqrt(9 - 4) = 2.236 mm, giving z =
    // 0.099236. A radius above kBall would make the root NaN, so callers stay below 0.003.
    return Vector(x, y, surface + std::sqrt(kBall * kBall - radius * radius));
}

// Runs the mode from a known state: no plane on offer and the real arm in use. The tests follow
// the mode's two phases through CurrentPointArray: 0 while plane points are collected, 1 while
// each point is tried as a hole.
class SinglePtHoleModeTest : public PlaneFitModesTest {
protected:
    void SetUp() override {
        PlaneFitModesTest::SetUp();
        S().SinglePtHolePlaneDefined = false;
        S().GeometryName = "";
        UseRealArm();
    }
    // Settings the mode looks at when it opens, such as a stored plane, must be in place before
    // this call. Callers check the result for null before using it.
    DSinglePtHole* Start() {
        Launch([this] { return Arm().RunSinglePtHoleMode(); });
        return Dialog<DSinglePtHole>(kDialog);
    }
    // The dialog is looked up on each call, so a target is never tied to the window of an earlier
    // run.
    fw::headless::Target Control(int id) const { return {harness_->FindDialog(kDialog), id}; }
};

TEST_F(SinglePtHoleModeTest, AMeasuredPlaneIsKeptAndEachPointInAHoleSendsItsCentreAndCircle) {
    DSinglePtHole* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(harness_->Text({harness_->FindDialog(kDialog)}), CString("Single Point Hole Measurement"));
    EXPECT_TRUE(Spoke("Measure at least three Points on Plane."));
    EXPECT_EQ(Text(kDialog, IDOK), CString("Accept Plane"));
    EXPECT_FALSE(Enabled(kDialog, IDOK));
    EXPECT_EQ(Text(kDialog, res::kSinglePtHoleUnits), CString("mm"));
    EXPECT_EQ(Text(kDialog, res::kPlaneTip), CString("Tip Dia: 6.000000 mm"));
    EXPECT_FALSE(Enabled(kDialog, res::kSinglePtHoleLockedRadius));

    RecordAll(mode, kPlanePoints);
    EXPECT_EQ(Text(kDialog, res::kSinglePtHolePlaneSamples), CString("4 Samples"));
    EXPECT_TRUE(Enabled(kDialog, IDOK));
    Accept(mode);
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_FALSE(Enabled(kDialog, IDOK));
    // Only the first 14 characters are compared, since the creation time follows them.
    EXPECT_EQ(Text(kDialog, res::kPlaneGroupBox).Left(14), CString("Plane Created "));
    // Stored with its points, but only a pick makes it the offered plane.
    EXPECT_FALSE(S().SinglePtHolePlaneDefined);
    EXPECT_EQ(S().SinglePtHolePlane.PointCount, 4);
    EXPECT_EQ(S().SinglePtHolePlane.ArmPoints.GetSize(), 4);
    // The stored frame lies on the touched surface, one ball radius below the recorded centres at
    // 0.1.
    EXPECT_NEAR(S().SinglePtHolePlane.Frame.GetTranslation().z, kSurface, 1e-12);
    // Takes the plane phase's packets out of the way, so that the counts of one below cover a
    // single hole.
    Checkpoint();

    // Radii are in metres, the shown text in millimetres: 0.002 reads "Radius2.000000". The
    // circle's name joins group and point name, and the group moves on after each hole while the
    // point stays P1.
    struct Hole {
        double x, y, radius;
        const char *name, *group, *radiusText;
    } holes[] = {{0.05, 0.05, 0.002, "G_P1", "G", "Radius2.000000"}, {0.02, 0.08, 0.001, "G1_P1", "G1", "Radius1.000000"}};
    for (const Hole& h : holes) {
        Record(mode, BallInHole(h.x, h.y, h.radius));
        const auto packets = Checkpoint();
        // The expected centre is the ball's centre dropped onto the plane: z is 0.097, not the
        // 0.099236 at which the ball was recorded. Packets carry inches, so x = 0.05 arrives as
        // about 1.9685.
        const Vector centre(h.x, h.y, kSurface);
        const auto points = OfClass(packets, kMeasurement);
        ASSERT_EQ(points.size(), 1u) << h.name;
        EXPECT_EQ(Field(points[0], "groupName"), h.group);
        EXPECT_EQ(Field(points[0], "targetName"), "P1");
        ExpectNear(ItemPosition(points[0], 0), centre / kInch, 1e-9, "centre on the plane, inches");
        const auto circles = OfClass(packets, kCirclePacket);
        ASSERT_EQ(circles.size(), 1u) << h.name;
        EXPECT_EQ(Field(circles[0], "name"), h.name);
        EXPECT_NEAR(circles[0].fields.Find("radius")->AsDouble(), h.radius / kInch, 1e-9);
        ExpectNear(FrameOrigin(circles[0]), centre / kInch, 1e-9, "circle frame");
        const auto notes = Strings(circles[0].fields.Find("notes"));
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0], "Single Pt. Hole created by " + Link().InstrumentShortName.str());
        EXPECT_EQ(notes[1], "Plane " + S().SinglePtHolePlane.CreationText.str());
        // Still two after the second hole: the notes are replaced for each hole, not piled up.
        EXPECT_EQ(S().MeasurementNotes.GetSize(), 2);
        EXPECT_EQ(Text(kDialog, res::kSinglePtHoleName), CString(h.name));
        EXPECT_EQ(Text(kDialog, res::kSinglePtHoleRadius), CString(h.radiusText));
        EXPECT_EQ(S().PointName, CString("P1"));
        // A point that made a hole is removed, so the next hole starts from an empty array.
        EXPECT_EQ(Arm().GetPointArray(1)->GetSize(), 0);
        EXPECT_EQ(Arm().CurrentPointArray, 1) << "the mode waits for the next hole";
    }
    EXPECT_EQ(S().GroupName, CString("G2"));

    CancelMode(mode);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);

    // The measured plane is not offered at the next start.
    mode = Start();
    ASSERT_NE(mode, nullptr);
    // The count spans both runs, so the second start has asked for a new plane again.
    EXPECT_EQ(SpokenCount("Measure at least three Points on Plane."), 2);
    EXPECT_FALSE(Spoke("Measure at least three Points on Plane, or accept Plane."));
    EXPECT_FALSE(Enabled(kDialog, IDOK));
    CancelMode(mode);
}

TEST_F(SinglePtHoleModeTest, TheStoredPlaneIsReusedAndALockedRadiusNamesHolesByTheGeometryName) {
    PlaneObj stored;
    stored.Frame.SetTranslation(0, 0, kSurface);
    stored.CreationText = "Created 10:00:00 01/02/2023";
    stored.PointCount = 3;
    VectorArray corners;
    for (int i = 0; i < 3; ++i) corners.Add(kPlanePoints[i]);
    // Three points, to agree with PointCount and to meet the minimum of three that the mode asks
    // for.
    stored.ArmPoints.SetFromVectors(corners, Transform());
    S().SinglePtHolePlane = stored;
    S().SinglePtHolePlaneDefined = true;
    // With the group held, the point name advances instead: P1, P2, then P3 waiting, the reverse
    // of the previous test.
    S().IncrementGroupAfterMeasurement = 0;
    S().GeometryName = "HOLE1";

    DSinglePtHole* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(Spoke("Measure at least three Points on Plane, or accept Plane."));
    EXPECT_EQ(Text(kDialog, res::kPlaneGroupBox), CString("Plane Created 10:00:00 01/02/2023"));
    EXPECT_EQ(Text(kDialog, res::kSinglePtHolePlaneSamples), CString("3 Samples"));
    EXPECT_TRUE(Enabled(kDialog, IDOK));
    Accept(mode);
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 3) << "the stored plane's points";

    ASSERT_TRUE(harness_->Click(Control(res::kSinglePtHoleLockRadius)));
    EXPECT_TRUE(Enabled(kDialog, res::kSinglePtHoleLockedRadius));
    // The field takes millimetres, so 5 must arrive as 0.005 m, about 0.19685 inches.
    ASSERT_TRUE(harness_->SetText(Control(res::kSinglePtHoleLockedRadius), "5"));  // mm
    Checkpoint();
    const char* names[] = {"HOLE1", "HOLE2"};
    const char* targets[] = {"P1", "P2"};
    for (int i = 0; i < 2; ++i) {
        // The ball's centre is 1 mm above the surface, which by itself would mean a radius of
        // sqrt(9 - 1) = 2.828 mm. Receiving 5 mm shows that the locked value wins, even though it
        // exceeds the ball's own radius.
        Record(mode, Vector(0.03 + 0.01 * i, 0.04, kSurface + 0.001));
        const auto packets = Checkpoint();
        const auto points = OfClass(packets, kMeasurement);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(Field(points[0], "groupName"), "G");
        EXPECT_EQ(Field(points[0], "targetName"), targets[i]);
        const auto circles = OfClass(packets, kCirclePacket);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ(Field(circles[0], "name"), names[i]);
        EXPECT_NEAR(circles[0].fields.Find("radius")->AsDouble(), 0.005 / kInch, 1e-9);
        EXPECT_EQ(Strings(circles[0].fields.Find("notes")).at(1), "Plane Created 10:00:00 01/02/2023");
    }
    // Both names already stand at the next free number after two holes.
    EXPECT_EQ(S().GeometryName, CString("HOLE3"));
    EXPECT_EQ(S().PointName, CString("P3"));
    EXPECT_EQ(S().GroupName, CString("G"));

    ASSERT_TRUE(harness_->Click(Control(res::kSinglePtHoleLockRadius)));
    EXPECT_FALSE(Enabled(kDialog, res::kSinglePtHoleLockedRadius));
    CancelMode(mode);
}

TEST_F(SinglePtHoleModeTest, PointsOutsideAHoleADeleteAndAnUnreadableLockedRadiusMakeNoHole) {
    // Holes are counted by their point packets in this test, not by circles.
    S().SendGeometries = 0;
    DSinglePtHole* mode = Start();
    ASSERT_NE(mode, nullptr);
    RecordAll(mode, {kPlanePoints[0], kPlanePoints[1]});
    // Two points are one too few, so the mode stays in the plane phase. It keeps them: the two
    // recorded next would not be enough alone for the second accept.
    Accept(mode);
    EXPECT_EQ(SpokenCount("Not enough Data."), 1);
    EXPECT_EQ(Arm().CurrentPointArray, 0);
    RecordAll(mode, {kPlanePoints[2], kPlanePoints[3]});
    Accept(mode);
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    Checkpoint();

    // The ball resting on the face, and above it: no hole, nothing said.
    const size_t spoken = Spoken().size();
    // At exactly one ball radius above the plane the hole radius comes to zero; at 10 mm the ball
    // does not reach the plane at all.
    Record(mode, Vector(0.05, 0.05, kSurface + kBall));
    Record(mode, Vector(0.05, 0.05, kSurface + 0.01));
    EXPECT_EQ(Arm().GetPointArray(1)->GetSize(), 2) << "the points stay until the next hole";
    EXPECT_TRUE(Text(kDialog, res::kSinglePtHoleName).IsEmpty());
    // Deleting them, with the probe now resting in a hole, makes none.
    Arm().Position = BallInHole(0.05, 0.05, 0.002);
    DeleteLast(mode);
    DeleteLast(mode);
    EXPECT_EQ(Arm().GetPointArray(1)->GetSize(), 0);
    // An accept has nothing to do while holes are measured.
    Accept(mode);
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    // The count was taken before the misses, so it covers them, the deletes and the accept
    // together.
    EXPECT_EQ(Spoken().size(), spoken);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());

    // A locked radius that is no number is not replaced by the last one.
    ASSERT_TRUE(harness_->Click(Control(res::kSinglePtHoleLockRadius)));
    ASSERT_TRUE(harness_->SetText(Control(res::kSinglePtHoleLockedRadius), "4"));
    // The ball sits as in a 2 mm hole, yet the locked 4 is what gets shown.
    Record(mode, BallInHole(0.05, 0.05, 0.002));
    ASSERT_EQ(OfClass(Checkpoint(), kMeasurement).size(), 1u);
    EXPECT_EQ(Text(kDialog, res::kSinglePtHoleRadius), CString("Radius4.000000"));
    ASSERT_TRUE(harness_->SetText(Control(res::kSinglePtHoleLockedRadius), "four"));
    // The answer has to be queued before the point is recorded, because the message box comes up
    // during the recording. No unused answer afterwards proves that it appeared.
    harness_->AnswerMessageBox(IDOK, "Please enter a number.");
    Record(mode, BallInHole(0.05, 0.05, 0.002));
    EXPECT_EQ(harness_->UnusedAnswers(), 0u);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    CancelMode(mode);
}

TEST_F(SinglePtHoleModeTest, APlanePickedInKorvaneIsDefinedAtOnceAndHolesAreMadeInIt) {
    DSinglePtHole* mode = Start();
    ASSERT_NE(mode, nullptr);
    // The pick's answer as Korvane sends it (inches): the plane z = 0.254 m.
    KovaIPGeomPlane answer;
    answer.Name = "PLN2";
    // 10 inches times 0.0254 is the 0.254 m used for the holes below.
    answer.Frame.SetTranslation(0, 0, 10);
    answer.Points = {Vector(1, 0, 0), Vector(0, 1, 0), Vector(1, 1, 0)};
    const auto pick = [&] { PickAnswered([mode] { mode->OnSelectPlane(); }, answer); };
    pick();
    // Unlike a measured plane, a picked one is offered at later starts, and it opens the hole
    // phase without an accept.
    EXPECT_TRUE(S().SinglePtHolePlaneDefined);
    EXPECT_EQ(S().SinglePtHolePlane.PointCount, 3);
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_FALSE(Enabled(kDialog, IDOK));
    // The first 21 characters end just before the part that varies.
    EXPECT_EQ(Text(kDialog, res::kPlaneGroupBox).Left(21), CString("Plane PLN2 from Kova "));
    Checkpoint();

    // For 1.5 mm the centre stands sqrt(9 - 2.25) = 2.598 mm above the picked plane, at z =
    // 0.256598.
    Record(mode, BallInHole(0.1, 0.2, 0.0015, 0.254));
    auto circles = OfClass(Checkpoint(), kCirclePacket);
    ASSERT_EQ(circles.size(), 1u);
    ExpectNear(FrameOrigin(circles[0]), Vector(0.1, 0.2, 0.254) / kInch, 1e-9, "in the picked plane");
    EXPECT_NEAR(circles[0].fields.Find("radius")->AsDouble(), 0.0015 / kInch, 1e-9);
    // rfind with position 0 can match only at the start, so a result of 0 means the note begins
    // with this text.
    EXPECT_EQ(Strings(circles[0].fields.Find("notes")).at(1).rfind("Plane PLN2 from Kova ", 0), 0u);

    // Picked again while holes are measured: the mode stays on the holes.
    pick();
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    // The same spot again gives one more circle, so the second pick left the hole phase working.
    Record(mode, BallInHole(0.1, 0.2, 0.0015, 0.254));
    EXPECT_EQ(OfClass(Checkpoint(), kCirclePacket).size(), 1u);
    CancelMode(mode);
}

}  // namespace
