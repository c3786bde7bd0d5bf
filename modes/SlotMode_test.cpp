// The slot mode run through its launcher on the headless backend against the
// stand-in Korvane: the probe is put on a plane and two end circles, the
// software arm buttons record, delete and accept, and the tests read what
// Korvane received, the texts shown, the stored plane and the spoken texts.
#include <gtest/gtest.h>

#include "modes/DSlotMeas.h"
#include "modes/FitModeTestSupport.h"
#include "res/SlotDialog.h"

namespace {

using namespace fittest;

// Adds only slot-specific shorthands to the plane-fit fixture: the two readers look controls up by
// dialog template id, so they work without the dialog pointer that Start returns. The control ids
// used below belong to that one template.
class SlotModeTest : public PlaneFitModesTest {
protected:
    // Launches the mode and returns its open dialog. The result can be null when the dialog did
    // not come up or has another type, so each test asserts it before using it.
    DSlotMeas* Start() {
        Launch([this] { return Arm().RunSlotMode(); });
        return Dialog<DSlotMeas>(res::kSlotDialog);
    }
    CString Shown(int id) const { return Text(res::kSlotDialog, id); }
    bool AcceptEnabled() const { return Enabled(res::kSlotDialog, IDOK); }
};

// Ball centres 2 mm from the axis of a 5 mm hole end (6 mm ball), the two
// ends 20 mm apart on the plane of kPlanePoints.
const Vector kEndA(0.04, 0.05, 0.1);
// Both centres are at z = 0.100. With the 6 mm ball the measured surface is 3 mm lower, which is
// where the expected z = 0.097 below comes from. The ends differ in x only: 0.06 - 0.04 = 0.02.
const Vector kEndB(0.06, 0.05, 0.1);

TEST_F(SlotModeTest, ASlotFromTwoEndCirclesIsSentAsCentreAndCirclesAndTheNextStartsAtCircleA) {
    UseRealArm();
    DSlotMeas* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(harness_->Text({harness_->FindDialog(res::kSlotDialog)}), CString("Slot Measurement"));
    EXPECT_TRUE(Spoke("Measure at least three Points on Plane."));
    EXPECT_EQ(Shown(IDOK), CString("Accept Plane"));
    EXPECT_FALSE(AcceptEnabled());

    RecordAll(mode, kPlanePoints);
    EXPECT_EQ(Shown(res::kSlotPlaneSamples), CString("4 Samples"));
    EXPECT_TRUE(AcceptEnabled());
    Accept(mode);
    // CurrentPointArray is the stage of the measurement as well as the group being filled: 0 holds
    // the plane, 1 circle A, 2 circle B. An accept that succeeds moves it on, so it is asserted
    // before the next points are recorded.
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_EQ(Shown(IDOK), CString("Accept Circle A"));
    EXPECT_TRUE(Spoke("Measure at least three Points on Circle A"));
    EXPECT_FALSE(S().ProjectionPlaneDefined) << "defined only with the accepted slot";
    // The plane is stored as soon as its stage is accepted, although the flag that marks it as
    // defined is still off at this point. Later code must not take a filled plane for a defined
    // one.
    EXPECT_EQ(S().ProjectionPlane.PointCount, 4);

    RecordAll(mode, Ring(kEndA, 0.002, 4));
    EXPECT_EQ(Shown(res::kSlotCircleASamples), CString("4 Samples"));
    // The ball centres run on a 2 mm circle inside the hole, so the hole radius is 2 mm plus the 3
    // mm ball radius, 5 mm.
    EXPECT_EQ(Shown(res::kSlotCircleARadius), CString("Radius: 5.000000 mm"));
    EXPECT_TRUE(AcceptEnabled());
    Accept(mode);
    ASSERT_EQ(Arm().CurrentPointArray, 2);
    EXPECT_EQ(Shown(IDOK), CString("Accept Slot"));
    EXPECT_TRUE(Spoke("Measure at least three Points on Circle B"));

    RecordAll(mode, Ring(kEndB, 0.002, 4));
    // Width is twice the end radius, 2 x 5 = 10 mm. Length is the distance of the centres plus one
    // radius at each end, 20 + 2 x 5 = 30 mm. The centre is midway between x = 40 and x = 60, put
    // down onto the plane at z = 97.
    const CString slot("Width=10.000 mm, Length=30.000 mm\nCenter: X=50.000, Y=50.000, Z=97.000 mm");
    EXPECT_EQ(Shown(res::kSlotStatus), slot);
    EXPECT_NEAR(mode->Width, 0.010, 1e-9);
    EXPECT_NEAR(mode->Length, 0.030, 1e-9);
    EXPECT_EQ(mode->FitValid, 1);
    // Drops what was received while measuring, so that the packets taken after the accept are
    // those the accept itself caused.
    Checkpoint();
    Accept(mode);

    const auto packets = Checkpoint();
    const Vector centre(0.05, 0.05, 0.097);
    const auto points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Field(points[0], "groupName"), "G");
    EXPECT_EQ(Field(points[0], "targetName"), "P1");
    // The geometry here is in metres and Korvane gets inches, so expected positions are divided by
    // kInch.
    ExpectNear(ItemPosition(points[0], 0), centre / kInch, 1e-6, "slot centre, inches");
    const auto circles = OfClass(packets, kCirclePacket);
    ASSERT_EQ(circles.size(), 2u);
    const Vector ends[2] = {Vector(0.04, 0.05, 0.097), Vector(0.06, 0.05, 0.097)};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Field(circles[i], "name"), i == 0 ? "G_P1_SlotA" : "G_P1_SlotB");
        EXPECT_NEAR(circles[i].fields.Find("radius")->AsDouble(), 0.005 / kInch, 1e-6);
        ExpectNear(FrameOrigin(circles[i]), ends[i] / kInch, 1e-6, "end circle");
    }
    // The notes are built once for the slot: circle B is checked below to carry the same nine
    // lines as circle A, and the settings keep nine as well.
    const auto notes = Strings(circles[0].fields.Find("notes"));
    ASSERT_EQ(notes.size(), 9u);
    EXPECT_EQ(notes[0], "Slot created by " + Link().InstrumentShortName.str());
    EXPECT_EQ(notes[1], slot.str());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // rest of the line holds the creation time, which differs from run to run.
    EXPECT_EQ(notes[2].rfind("Plane Created ", 0), 0u);
    EXPECT_EQ(notes[3], "4 Samples for Plane   -4 Samples for CircleA4 Samples for CircleB");
    EXPECT_EQ(notes[4], "Plane - Max Error: 0.000000 mm   RMS Error: 0.000000 mm mm");
    EXPECT_EQ(notes[5].rfind("CircleA - MaxErr: ", 0), 0u);
    EXPECT_EQ(notes[6], "Radius: 5.000000 mm");
    EXPECT_EQ(notes[7].rfind("CircleB - MaxErr: ", 0), 0u);
    EXPECT_EQ(notes[8], "Radius: 5.000000 mm");
    EXPECT_EQ(Strings(circles[1].fields.Find("notes")), notes);
    EXPECT_EQ(S().MeasurementNotes.size(), 9u);
    EXPECT_TRUE(Spoke("Slot accepted"));
    EXPECT_TRUE(S().ProjectionPlaneDefined);
    // The packets above still carry G and P1. The group advances only after the slot has gone out,
    // and the point name starts again at P1.
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(S().PointName, CString("P1"));

    // The next slot on the same plane.
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    // Only the two circle groups are emptied. The plane group keeps its four samples, as the text
    // checked further down shows, and the stage goes back to circle A instead of the plane.
    EXPECT_TRUE(Arm().GetPointArray(1)->IsEmpty());
    EXPECT_TRUE(Arm().GetPointArray(2)->IsEmpty());
    EXPECT_EQ(Shown(res::kSlotCircleASamples), CString("0 Samples"));
    EXPECT_EQ(Shown(res::kSlotCircleBSamples), CString("0 Samples"));
    EXPECT_TRUE(Shown(res::kSlotCircleARadius).IsEmpty());
    EXPECT_TRUE(Shown(res::kSlotStatus).IsEmpty());
    EXPECT_EQ(Shown(IDOK), CString("Accept Circle A"));
    EXPECT_FALSE(AcceptEnabled());
    EXPECT_EQ(Shown(res::kSlotPlaneSamples), CString("4 Samples"));

    CancelMode(mode);
    ASSERT_TRUE(finished_);
    // The run was ended by a cancel, yet it returns 1: one slot had already been accepted in it.
    EXPECT_EQ(result_, 1);
}

// Points on one line fit no circle: neither an earlier circle A nor an
// earlier slot may be taken for theirs.
TEST_F(SlotModeTest, TooFewPointsAndPointsOnALineAreRefusedAtEveryStage) {
    UseRealArm();
    PlaneObj stored;
    stored.CreationText = "Created 10:00:00 01/02/2023";
    stored.Frame.SetTranslation(0, 0, 0.097);
    stored.PointCount = 3;
    stored.PatchShift = 0.0;
    S().ProjectionPlane = stored;
    S().ProjectionPlaneDefined = true;
    S().AddPatchShift = 1;
    // The current settings ask for a 1 mm shift while the stored plane carries none. The dialog
    // must describe the plane it offers, hence "No Patch Shift" below.
    S().PatchShiftOffset = 0.001;
    DSlotMeas* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(Spoke("Measure at least three Points on Plane, or accept Plane."));
    EXPECT_EQ(Shown(res::kSlotPatchShift), CString("No Patch Shift"));
    EXPECT_EQ(Shown(res::kSlotPlaneBox), CString("Plane Created 10:00:00 01/02/2023"));
    Accept(mode);  // the stored plane
    ASSERT_EQ(Arm().CurrentPointArray, 1);

    const std::vector<Vector> onALine = {Vector(0.04, 0.05, 0.1), Vector(0.041, 0.05, 0.1), Vector(0.042, 0.05, 0.1)};
    RecordAll(mode, {onALine[0], onALine[1]});
    Accept(mode);
    // The wording is matched exactly and counted, because the same sentence is expected again at
    // later stages. The count tells a new refusal from an old one.
    EXPECT_EQ(SpokenCount("Not enough app.kovaarm.Data."), 1);
    // The two refused points are still in the group. With the ring it holds six, which is why six
    // deletes are needed to empty it.
    RecordAll(mode, Ring(kEndA, 0.002, 4));
    EXPECT_TRUE(AcceptEnabled());
    for (int i = 0; i < 6; ++i) DeleteLast(mode);
    RecordAll(mode, onALine);
    // The ring had given a valid circle A before it was deleted. Three points on a line pass the
    // count but fit no circle, so the button must go off and the earlier radius must disappear.
    EXPECT_FALSE(AcceptEnabled());
    EXPECT_TRUE(Shown(res::kSlotCircleARadius).IsEmpty());
    Accept(mode);
    EXPECT_EQ(SpokenCount("Not enough app.kovaarm.Data."), 2);
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    for (int i = 0; i < 3; ++i) DeleteLast(mode);
    RecordAll(mode, Ring(kEndA, 0.002, 3));
    Accept(mode);
    ASSERT_EQ(Arm().CurrentPointArray, 2);

    RecordAll(mode, Ring(kEndB, 0.002, 3));
    ASSERT_EQ(mode->FitValid, 1);
    for (int i = 0; i < 3; ++i) DeleteLast(mode);
    // A delete has to withdraw the computed slot at once. Otherwise the next accept could send the
    // one fitted before the deletes.
    EXPECT_EQ(mode->FitValid, 0);
    Accept(mode);
    EXPECT_EQ(SpokenCount("Not enough app.kovaarm.Data."), 3);
    RecordAll(mode, {Vector(0.06, 0.05, 0.1), Vector(0.061, 0.05, 0.1), Vector(0.062, 0.05, 0.1)});
    EXPECT_FALSE(AcceptEnabled());
    Checkpoint();
    Accept(mode);
    // Circle B was empty at the third spoken refusal. Now it has three points, enough by count,
    // but no slot comes out of them, so the spoken count stays at 3.
    EXPECT_EQ(SpokenCount("Not enough app.kovaarm.Data."), 3) << "a slot not computed is refused silently";
    EXPECT_FALSE(Spoke("Slot accepted"));
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    EXPECT_EQ(Arm().CurrentPointArray, 2);
    CancelMode(mode);
    ASSERT_TRUE(finished_);
}

using ScaledSlotModeTest = AtScaleTwo<SlotModeTest>;

// The plane stays for the next slot: its raw points go out at the arm's
// scale every time, under the measured group name, which is restored.
TEST_F(ScaledSlotModeTest, TheRawPointsOfEverySlotOnOnePlaneGoUnderTheMeasGroupAtTheArmsScale) {
    ASSERT_EQ(Link().GetInstrumentScaleFactor(), 2.0);
    UseRealArm();
    S().SendIntermediatePoints = 1;
    // With the group left alone the point name advances instead, so the two slots are G_P1 and
    // G_P2, and P3 is waiting at the end.
    S().IncrementGroupAfterMeasurement = 0;
    DSlotMeas* mode = Start();
    ASSERT_NE(mode, nullptr);
    RecordAll(mode, kPlanePoints);
    Accept(mode);
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        const std::string point = slot == 0 ? "P1" : "P2";
        const std::vector<Vector> a = Ring(kEndA, 0.002, 3), b = Ring(kEndB, 0.002, 3);
        RecordAll(mode, a);
        Accept(mode);
        RecordAll(mode, b);
        Checkpoint();
        Accept(mode);
        const auto points = OfClass(Checkpoint(), kMeasurement);
        // One packet holds the slot centre, and three more hold the raw points of plane, circle A
        // and circle B, in that order. The loop below relies on it with points[g + 1].
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(Field(points[0], "groupName"), "G");
        EXPECT_EQ(Field(points[0], "targetName"), point);
        // At scale 2 the ball centres are kept at z = 0.200. The 3 mm ball radius is taken off
        // unscaled, giving 0.197, and halving for the arm's scale gives 0.0985 instead of 0.097.
        ExpectNear(ItemPosition(points[0], 0), Vector(0.05, 0.05, 0.0985) / kInch, 1e-6, "centre");
        const char* targets[3] = {"PlanePoint", "CircleAPoint", "CircleBPoint"};
        // The plane points are expected with the second slot too, though they were recorded once,
        // before the loop.
        const std::vector<Vector>* raw[3] = {&kPlanePoints, &a, &b};
        for (size_t g = 0; g < 3; ++g) {
            const Received& group = points[g + 1];
            EXPECT_EQ(Field(group, "groupName"), "G_" + point + "-Meas");
            EXPECT_EQ(Field(group, "targetName"), targets[g]);
            ASSERT_EQ(ItemCount(group), raw[g]->size());
            for (size_t i = 0; i < raw[g]->size(); ++i)
                ExpectNear(ItemPosition(group, i), (*raw[g])[i] / kInch, 1e-9, targets[g]);
        }
        EXPECT_EQ(S().GroupName, CString("G"));
    }
    EXPECT_EQ(S().PointName, CString("P3"));
    CancelMode(mode);
}

TEST_F(SlotModeTest, TheSimulatedArmMeasuresASlotWithTheSoftwareButtons) {
    // No real arm is used here, and the software buttons must be visible on the simulated one even
    // with this setting off.
    S().SoftwareArmButtons = false;
    DSlotMeas* mode = Start();
    ASSERT_NE(mode, nullptr);
    HWND window = harness_->FindDialog(res::kSlotDialog);
    EXPECT_TRUE(harness_->Visible({window, res::kSlotB1Short}));
    // A click only leaves the press pending, so time is advanced after each one. A failed ASSERT
    // inside the lambda ends the lambda and not the test, so the stage checks after the presses
    // are needed as well.
    auto press = [&](int button, int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(harness_->Click({window, button}));
            harness_->Advance(30);  // the next poll tick takes it
        }
    };
    press(res::kSlotB1Short, 4);
    press(res::kSlotB1Long, 1);
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    press(res::kSlotB1Short, 5);
    press(res::kSlotB1Long, 1);
    ASSERT_EQ(Arm().CurrentPointArray, 2);
    press(res::kSlotB1Short, 5);
    ASSERT_EQ(mode->FitValid, 1);
    // Simulated: two 20 mm half circles of ball centres 0.2 m apart, 3 mm
    // above the surface.
    EXPECT_NEAR(mode->Width, 0.046, 1e-6);
    // The radius of an end is 20 + 3 = 23 mm, so the width is 46 mm and the length 200 + 46 = 246
    // mm.
    EXPECT_NEAR(mode->Length, 0.246, 1e-6);
    // The ball centres are at z = -0.300 and the surface is 3 mm below them, at -0.303.
    ExpectNear(mode->ResultPoint, Vector(0.7, 0.0, -0.303), 1e-6, "slot centre");
    Checkpoint();
    press(res::kSlotB1Long, 1);
    EXPECT_EQ(OfClass(Checkpoint(), kCirclePacket).size(), 2u);
    // Button 2's long press ends the run, after the accepted slot had left the dialog open for
    // another one.
    press(res::kSlotB2Long, 1);
    EXPECT_TRUE(finished_);
}

}  // namespace
