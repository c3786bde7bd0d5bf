// The hole and pin, and plane modes with their inspections, run through
// their launchers on the headless backend against the stand-in Korvane: the
// probe is put on simulated shapes, the software arm buttons record, delete
// and accept, and the tests read what Korvane received, the texts shown,
// the stored plane and the spoken texts.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "modes/DCompareResults.h"
#include "modes/DHoleMeas.h"
#include "modes/DPlaneMeas.h"
#include "modes/FitModeTestSupport.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "res/PlaneFitDialogs.h"

namespace {

using namespace fittest;

// ============================================================================
// Hole and pin mode
// ============================================================================

TEST_F(PlaneFitModesTest, AHoleIsMeasuredOnItsPlaneAndAcceptSendsCentreAndCircleAndWaitsForTheNext) {
    UseRealArm();
    // Launch comes back while the mode is still open, which lets the test drive it from outside.
    // The launcher's return value can be read from result_ only once finished_ is true, after the
    // mode has ended.
    Launch([this] { return Arm().RunHoleMode(); });
    auto* mode = Dialog<DHoleMeas>(res::kHoleDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(Spoke("Measure at least three Points on Plane."));
    EXPECT_EQ(Text(res::kHoleDialog, IDOK), CString("Accept Plane"));
    EXPECT_EQ(Text(res::kHoleDialog, res::kPlaneGroupBox), CString("Plane"));
    EXPECT_FALSE(Enabled(res::kHoleDialog, IDOK));

    RecordAll(mode, kPlanePoints);
    EXPECT_EQ(Text(res::kHoleDialog, res::kHolePlaneSamples), CString("4 Samples"));
    // The sign places take a space or a minus because a fitted zero may print as -0.000 and the
    // normal may point either way. What is pinned is the size: a unit normal along z and a
    // distance of 97 mm, that is, ball centres at 100 mm less the 3 mm probe radius.
    EXPECT_TRUE(std::regex_match(Text(res::kHoleDialog, res::kPlaneEquation).str(),
                                 std::regex(R"(A = [ -]0\.000; B = [ -]0\.000; C = [ -]1\.000; D = [ -]+97\.000)")))
        << Text(res::kHoleDialog, res::kPlaneEquation).str();
    EXPECT_TRUE(Enabled(res::kHoleDialog, IDOK));
    Accept(mode);
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_EQ(Text(res::kHoleDialog, IDOK), CString("Accept Hole"));
    // Accepting the plane moves recording on to point array 1, which is still empty, so the button
    // stays disabled until the circle has a fit of its own.
    EXPECT_FALSE(Enabled(res::kHoleDialog, IDOK));
    EXPECT_TRUE(Spoke("Measure at least three Points in hole"));
    // Kept as the projection plane, not yet offered as defined.
    EXPECT_FALSE(S().ProjectionPlaneDefined);
    EXPECT_EQ(S().ProjectionPlane.PointCount, 4);
    EXPECT_EQ(S().ProjectionPlane.ArmPoints.GetSize(), 4);
    // The stored frame already lies on the surface, with the probe radius taken off: 0.1 - 0.003 =
    // 0.097 m.
    EXPECT_NEAR(S().ProjectionPlane.Frame.GetTranslation().z, 0.097, 1e-12);
    // Only the first 14 characters are compared, since the creation time follows them and differs
    // from run to run.
    EXPECT_EQ(Text(res::kHoleDialog, res::kPlaneGroupBox).Left(14), CString("Plane Created "));
    // No circle points yet: told, and nothing sent.
    Checkpoint();
    Accept(mode);
    EXPECT_TRUE(Spoke("Not enough points for circle."));
    // The refused accept must leave the mode in the circle stage, so that the operator can go on
    // recording on the same plane.
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());

    // The ball touches the wall of a hole from inside, so its centres run on a circle smaller than
    // the hole. Centres at 10 mm plus the 3 mm probe radius give the 13 mm shown below.
    RecordAll(mode, Ring(kHoleCentre, 0.01, 4));
    EXPECT_EQ(Text(res::kHoleDialog, res::kHoleCircleSamples), CString("4 Samples"));
    EXPECT_EQ(Text(res::kHoleDialog, res::kHoleCircleRadius), CString("Radius: 13.000000 mm"));
    EXPECT_TRUE(Enabled(res::kHoleDialog, IDOK));
    Accept(mode);

    // Each Checkpoint returns only what arrived since the one before, so the packets of this
    // accept are fetched once and both the point and the circle are picked out of the same list.
    const auto packets = Checkpoint();
    const Vector onSurface(0.05, 0.05, 0.097);
    const auto points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Field(points[0], "groupName"), "G");
    EXPECT_EQ(Field(points[0], "targetName"), "P1");
    // The arm works in metres and Korvane receives inches, hence the division by kInch. The centre
    // is sent at the surface height of 0.097 m, not at the 0.1 m of the ball centres.
    ExpectNear(ItemPosition(points[0], 0), onSurface / kInch, 1e-6, "centre on the plane, inches");
    const auto circles = OfClass(packets, kCirclePacket);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(Field(circles[0], "name"), "G_P1");
    EXPECT_NEAR(circles[0].fields.Find("radius")->AsDouble(), 0.013 / kInch, 1e-6);
    ExpectNear(FrameOrigin(circles[0]), onSurface / kInch, 1e-6, "circle frame");
    const auto notes = Strings(circles[0].fields.Find("notes"));
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes[0], "Hole/Circle created by " + Link().InstrumentShortName.str());
    EXPECT_EQ(notes[1].rfind("Plane Created ", 0), 0u);
    EXPECT_EQ(notes[2], "4 Samples for Plane   4 Samples for Circle");
    EXPECT_EQ(notes[3], "Plane: Max Error: 0.000000 mm   RMS Error: 0.000000 mm mm");
    EXPECT_EQ(notes[4].rfind("Circle: MaxErr: ", 0), 0u);
    EXPECT_EQ(notes[5], "Radius: 13.000000 mm");
    EXPECT_TRUE(Spoke("Hole accepted"));
    // The flag was still false after the plane's own accept; it turns true only once a hole has
    // been accepted on that plane.
    EXPECT_TRUE(S().ProjectionPlaneDefined);
    // The group name advances and the point name stays, so the next hole goes out as G1 / P1 and
    // cannot collide with G / P1.
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(S().PointName, CString("P1"));
    // The next hole on the same plane.
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_EQ(Text(res::kHoleDialog, res::kHoleCircleSamples), CString("0 Samples"));
    EXPECT_TRUE(Text(res::kHoleDialog, res::kHoleCircleRadius).IsEmpty());
    EXPECT_FALSE(Enabled(res::kHoleDialog, IDOK));
    // Only the circle's points are cleared by the accept. The plane's four stay, which lets the
    // next hole be recorded without measuring the plane again.
    EXPECT_EQ(Text(res::kHoleDialog, res::kHolePlaneSamples), CString("4 Samples"));

    CancelMode(mode);
    ASSERT_TRUE(finished_);
    // The hole launcher returns 1 even though the mode was ended by a cancel, whereas the plane
    // launcher returns 0 in the same case.
    EXPECT_EQ(result_, 1);
}

TEST_F(PlaneFitModesTest, WithoutGeometriesAHoleStillSendsItsCentreUnderTheNamesTypedIntoTheDialog) {
    UseRealArm();
    // This setting holds back the circle packet only. The centre is a measured point and must
    // still be sent.
    S().SendGeometries = 0;
    Launch([this] { return Arm().RunHoleMode(); });
    auto* mode = Dialog<DHoleMeas>(res::kHoleDialog);
    ASSERT_NE(mode, nullptr);
    HWND window = harness_->FindDialog(res::kHoleDialog);
    // Enter in a name edit reaches the hidden default button.
    ASSERT_TRUE(harness_->SetText({window, res::kPlaneGroupEdit}, "K"));
    ASSERT_TRUE(harness_->SetText({window, res::kPlaneTargetEdit}, "T5"));
    ASSERT_TRUE(harness_->Type("\n"));
    EXPECT_EQ(S().GroupName, CString("K"));
    EXPECT_EQ(S().PointName, CString("T5"));

    RecordAll(mode, kPlanePoints);
    Accept(mode);
    const auto ring = Ring(kHoleCentre, 0.01, 4);
    RecordAll(mode, ring);
    // The frame below is derived from the current circle fit, so the test stops here if there is
    // none.
    ASSERT_EQ(mode->FitValid, 1);
    // The circle's frame: x towards the group's first point, in metres.
    Transform frame;
    // The frame has to be read before the accept, because accepting a hole clears the circle's
    // points for the next one.
    mode->BuildCircleFrame(frame);
    ExpectNear(frame.GetTranslation(), Vector(0.05, 0.05, 0.097), 1e-9, "frame origin");
    ExpectNear(frame.GetXAxis(), (ring[0] - kHoleCentre).Unit(), 1e-9, "x axis");
    // The size of the z component is compared without its sign, since the circle's normal may come
    // out pointing up or down.
    EXPECT_NEAR(std::fabs(frame.GetZAxis().z), 1.0, 1e-9);
    Checkpoint();
    Accept(mode);
    const auto packets = Checkpoint();
    EXPECT_TRUE(OfClass(packets, kCirclePacket).empty());
    const auto points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Field(points[0], "groupName"), "K");
    EXPECT_EQ(Field(points[0], "targetName"), "T5");
    CancelMode(mode);
}

TEST_F(PlaneFitModesTest, APinOnTheReusedPlaneIsSmallerThanTheHoleByTheProbeDiameter) {
    UseRealArm();
    double radius[2] = {0, 0};
    // The order of the passes matters: the hole in pass 0 leaves the defined stored plane which
    // the pin in pass 1 then accepts without any plane readings.
    for (int pin = 0; pin < 2; ++pin) {
        Launch([this, pin] { return pin ? Arm().RunPinMode() : Arm().RunHoleMode(); });
        auto* mode = Dialog<DHoleMeas>(res::kHoleDialog);
        ASSERT_NE(mode, nullptr);
        if (pin) {
            // The plane of the hole is offered and accepted without points.
            EXPECT_TRUE(Spoke("Measure at least three Points on Plane, or accept Plane."));
            EXPECT_TRUE(Enabled(res::kHoleDialog, IDOK));
            EXPECT_EQ(Text(res::kHoleDialog, res::kHoleCircleBox), CString("Pin"));
        } else {
            RecordAll(mode, kPlanePoints);
        }
        Accept(mode);
        ASSERT_EQ(Arm().CurrentPointArray, 1);
        // In the pin pass nothing was recorded for the plane, so these four points can only have
        // been put into array 0 from the stored plane by the accept.
        ASSERT_EQ(Arm().GetPointArray(0)->GetSize(), 4) << "the stored plane's points";
        EXPECT_EQ(Text(res::kHoleDialog, IDOK), CString(pin ? "Accept Pin" : "Accept Hole"));
        RecordAll(mode, Ring(kHoleCentre, 0.01, 5));
        Checkpoint();
        Accept(mode);
        const auto circles = OfClass(Checkpoint(), kCirclePacket);
        ASSERT_EQ(circles.size(), 1u);
        // The packet's radius is in inches and is turned back into metres, so that the two passes
        // can be compared with the probe's size.
        radius[pin] = circles[0].fields.Find("radius")->AsDouble() * kInch;
        EXPECT_EQ(Strings(circles[0].fields.Find("notes")).at(0),
                  (pin ? "Pin/Circle created by " : "Hole/Circle created by ") + Link().InstrumentShortName.str());
        CancelMode(mode);
        ASSERT_TRUE(finished_);
    }
    // Both passes use ball centres on a 10 mm circle. The hole adds the probe radius and the pin
    // subtracts it: 13 mm - 7 mm = 6 mm, one full probe diameter.
    EXPECT_NEAR(radius[0] - radius[1], 0.006, 1e-9);
    EXPECT_NEAR(radius[1], 0.007, 1e-9);
}

TEST_F(PlaneFitModesTest, ThePlaneStageShowsLabelsForFewPointsTheStoredPlaneWhenAllAreDeletedAndRefusesAFailedFit) {
    UseRealArm();
    PlaneObj stored;
    stored.CreationText = "Created 10:00:00 01/02/2023";
    stored.EquationText = "A = 0; B = 0; C = 1; D = 0";
    // The stored plane has a count but no arm points, so the "7 Samples" shown below must come
    // from this field and not from the size of a point list.
    stored.PointCount = 7;
    S().ProjectionPlane = stored;
    S().ProjectionPlaneDefined = true;
    Launch([this] { return Arm().RunHoleMode(); });
    auto* mode = Dialog<DHoleMeas>(res::kHoleDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(Text(res::kHoleDialog, res::kPlaneGroupBox), CString("Plane Created 10:00:00 01/02/2023"));
    EXPECT_EQ(Text(res::kHoleDialog, res::kHolePlaneSamples), CString("7 Samples"));
    EXPECT_TRUE(Enabled(res::kHoleDialog, IDOK));

    // With points of its own the stage stops offering the stored plane. Two points do not make a
    // plane, so the readouts fall back to their bare labels and the button is disabled.
    RecordAll(mode, {kPlanePoints[0], kPlanePoints[1]});
    EXPECT_EQ(Text(res::kHoleDialog, res::kPlaneGroupBox), CString("Plane"));
    EXPECT_EQ(Text(res::kHoleDialog, res::kPlaneEquation), CString("ABCD"));
    EXPECT_EQ(Text(res::kHoleDialog, res::kHolePlaneMaxError), CString("Max Err"));
    EXPECT_EQ(Text(res::kHoleDialog, res::kHolePlaneRmsError), CString("RMS Err"));
    EXPECT_FALSE(Enabled(res::kHoleDialog, IDOK));
    // The arm button still reaches the accept handler while the dialog's button is disabled, so
    // the handler has to refuse by itself: it speaks the message and stays on array 0.
    Accept(mode);
    EXPECT_EQ(SpokenCount("Not enough app.kovaarm.Data."), 1);
    EXPECT_EQ(Arm().CurrentPointArray, 0);

    // Two deletes undo the two records. Only when the group is empty again does the stored plane
    // come back, with its texts and an enabled button.
    DeleteLast(mode);
    DeleteLast(mode);
    EXPECT_EQ(Text(res::kHoleDialog, res::kPlaneGroupBox), CString("Plane Created 10:00:00 01/02/2023"));
    EXPECT_EQ(Text(res::kHoleDialog, res::kPlaneEquation), CString("A = 0; B = 0; C = 1; D = 0"));
    EXPECT_TRUE(Enabled(res::kHoleDialog, IDOK));

    // Points on one line have no plane: the stored plane must not be taken
    // for theirs.
    RecordAll(mode, {Vector(0, 0, 0.1), Vector(0.1, 0, 0.1), Vector(0.2, 0, 0.1)});
    EXPECT_FALSE(Enabled(res::kHoleDialog, IDOK));
    EXPECT_EQ(Text(res::kHoleDialog, res::kPlaneEquation), CString("ABCD"));
    Accept(mode);
    // The count is cumulative over the test: one refusal for the two points earlier and one for
    // the three points on a line.
    EXPECT_EQ(SpokenCount("Not enough app.kovaarm.Data."), 2);
    EXPECT_EQ(Arm().CurrentPointArray, 0);
    // The failed fit must not overwrite the stored plane; a count of 3 here would mean that it
    // had.
    EXPECT_EQ(S().ProjectionPlane.PointCount, 7);
    CancelMode(mode);
}

TEST_F(PlaneFitModesTest, APlanePickedInKorvaneBecomesTheDefinedStoredPlane) {
    UseRealArm();
    Launch([this] { return Arm().RunHoleMode(); });
    auto* mode = Dialog<DHoleMeas>(res::kHoleDialog);
    ASSERT_NE(mode, nullptr);
    // The pick's answer as Korvane sends it (inches).
    KovaIPGeomPlane answer;
    answer.Name = "PLN2";
    answer.Frame.SetTranslation(0, 0, 10);
    answer.Points = {Vector(1, 0, 0), Vector(0, 1, 0), Vector(1, 1, 0)};
    PickAnswered([mode] { mode->OnSelectPlane(); }, answer);
    // A picked plane is defined at once, unlike a measured one, which in this mode has to wait for
    // the first accepted hole.
    EXPECT_TRUE(S().ProjectionPlaneDefined);
    // The answer's plane is z = 10 inches, that is 0.254 m. Written as z + D = 0 this gives D =
    // -0.254, so both the unit change and the sign are tested.
    EXPECT_NEAR(S().ProjectionPlane.D, -0.254, 1e-12);
    EXPECT_EQ(S().ProjectionPlane.PointCount, 3);
    EXPECT_EQ(Text(res::kHoleDialog, res::kPlaneGroupBox).Left(21), CString("Plane PLN2 from Kova "));
    EXPECT_TRUE(Enabled(res::kHoleDialog, IDOK));
    EXPECT_EQ(OfClass(Checkpoint(), "KovaIPRequestObject").size(), 1u);
    Accept(mode);
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    // The answer's three points take the place of recorded ones in array 0, so the circle stage
    // starts just as it does after a measured plane.
    EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 3);
    CancelMode(mode);
}

TEST_F(PlaneFitModesTest, AHoleInspectionReportsAgainstTheNominalAndEnds) {
    UseRealArm();
    KovaIPGeomCircle nominal;  // as Korvane sends it, in inches
    nominal.Name = "H7";
    nominal.Radius = 0.5;
    // The nominal centre is written in metres and divided by kInch, which places it exactly on the
    // measured centre once the mode has converted it back.
    nominal.Frame.SetTranslation(Vector(0.05, 0.05, 0.097) / kInch);
    Launch([this, nominal] { return Arm().RunHoleInspectionMode(nominal); });
    auto* mode = Dialog<DHoleMeas>(res::kHoleDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(harness_->Text({harness_->FindDialog(res::kHoleDialog)}), CString("Hole Inspection: H7"));
    EXPECT_TRUE(OfClass(Checkpoint(), "KovaInstMeasurementInitiated").empty());
    RecordAll(mode, kPlanePoints);
    Accept(mode);
    RecordAll(mode, Ring(kHoleCentre, 0.01, 4));
    Accept(mode);
    // The accept opens the report while the inspection is still running. It ends, and its launcher
    // returns, only when the report itself is closed.
    HWND report = harness_->FindDialog(res::kCompareResultsDialog);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(Spoke("Comparison Results"));
    const std::string text = harness_->Text({report, res::kCompareReport}).str();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // report begins with the title.
    EXPECT_EQ(text.rfind("Hole Inspection   -  H7\n", 0), 0u) << text;
    EXPECT_NE(text.find("Nominal Center   =   50.000   50.000   97.000 mm\n"), std::string::npos) << text;
    // The nominal radius of 0.5 inch is a diameter of 25.4 mm. The measured radius of 10 + 3 = 13
    // mm is a diameter of 26 mm, and actual less nominal leaves 0.6 mm.
    EXPECT_NE(text.find("Nominal Diameter  =   25.400 mm\nActual Diameter   =   26.000 mm\n"
                        "Delta Diameter    =    0.600 mm\n\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Normal Direction Deviation   = 0.0000  degrees"), std::string::npos) << text;
    EXPECT_TRUE(OfClass(Checkpoint(), kCirclePacket).empty()) << "an inspection sends no circle";
    ASSERT_TRUE(harness_->Click({report, IDOK}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    // Closing the report with OK is what sends the query; ending it with the arm's cancel sends
    // none.
    EXPECT_EQ(OfClass(Checkpoint(), kFitQuery).size(), 1u);
    EXPECT_EQ(harness_->FindDialog(res::kHoleDialog), nullptr);
}

TEST_F(PlaneFitModesTest, APinInspectionComparesThePinWithTheProbeOutside) {
    UseRealArm();
    KovaIPGeomCircle nominal;  // inches
    nominal.Name = "P2";
    nominal.Radius = 0.25;
    // The nominal centre is shifted by 1 mm in y, so that the report's delta shows its direction:
    // actual less nominal is 50 - 51 = -1 mm.
    nominal.Frame.SetTranslation(Vector(0.05, 0.051, 0.097) / kInch);
    Launch([this, nominal] { return Arm().RunPinInspectionMode(nominal); });
    auto* mode = Dialog<DHoleMeas>(res::kHoleDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(harness_->Text({harness_->FindDialog(res::kHoleDialog)}), CString("Pin Inspection: P2"));
    RecordAll(mode, kPlanePoints);
    Accept(mode);
    EXPECT_EQ(Text(res::kHoleDialog, IDOK), CString("Accept Pin"));
    EXPECT_TRUE(Spoke("Measure at least three Points on Pin"));
    RecordAll(mode, Ring(kHoleCentre, 0.01, 4));
    Accept(mode);
    EXPECT_TRUE(Spoke("Pin accepted"));
    HWND report = harness_->FindDialog(res::kCompareResultsDialog);
    ASSERT_NE(report, nullptr);
    const std::string text = harness_->Text({report, res::kCompareReport}).str();
    EXPECT_EQ(text.rfind("Pin Inspection   -  P2\n", 0), 0u) << text;
    EXPECT_NE(text.find("Actual Center   =   50.000   50.000   97.000 mm\n"
                        "Delta Center    =    0.000   -1.000    0.000 mm\n\n"),
              std::string::npos)
        << text;
    // The 0.25 inch radius is a diameter of 12.7 mm. The ball centres at 10 mm less the 3 mm probe
    // radius give 7 mm, a diameter of 14 mm, and so a delta of 1.3 mm.
    EXPECT_NE(text.find("Nominal Diameter  =   12.700 mm\nActual Diameter   =   14.000 mm\n"
                        "Delta Diameter    =    1.300 mm\n\n"),
              std::string::npos)
        << text;
    ASSERT_TRUE(harness_->Click({report, IDOK}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
}

using ScaledPlaneFitModesTest = AtScaleTwo<PlaneFitModesTest>;

// The plane stays for the next hole: its raw points go out at the arm's
// scale every time, not divided again by the instrument scale factor.
TEST_F(ScaledPlaneFitModesTest, TheRawPlanePointsOfEveryHoleOnOnePlaneAreSentAtTheArmsScale) {
    // The test means nothing at a scale of 1, where points divided once, twice or not at all would
    // look the same.
    ASSERT_EQ(Link().GetInstrumentScaleFactor(), 2.0);
    UseRealArm();
    S().SendIntermediatePoints = 1;
    Launch([this] { return Arm().RunHoleMode(); });
    auto* mode = Dialog<DHoleMeas>(res::kHoleDialog);
    ASSERT_NE(mode, nullptr);
    RecordAll(mode, kPlanePoints);
    Accept(mode);
    for (int hole = 0; hole < 2; ++hole) {
        // The second centre is moved by 10 mm in x, so that a result left over from the first hole
        // would not pass for it.
        const Vector centre = kHoleCentre + Vector(0.01 * hole, 0, 0);
        RecordAll(mode, Ring(centre, 0.01, 3));
        Checkpoint();
        Accept(mode);
        const auto points = OfClass(Checkpoint(), kMeasurement);
        // One packet each for the centre, the raw plane points and the raw circle points, in that
        // order; the checks below rely on it.
        ASSERT_EQ(points.size(), 3u) << hole;
        // The 3 mm probe radius is taken off at the arm's scale and then halved with everything
        // else: (0.2 - 0.003) / 2 = 0.0985 m, which is 1.5 mm below the ball centres at 0.1 m.
        ExpectNear(ItemPosition(points[0], 0), (centre - Vector(0, 0, 0.0015)) / kInch, 1e-6, "centre");
        EXPECT_EQ(Field(points[1], "targetName"), "PlanePoint");
        EXPECT_EQ(Field(points[2], "targetName"), "CirclePoint");
        ASSERT_EQ(ItemCount(points[1]), 4u);
        // The second pass is the one that matters: if sending had scaled the kept points in place,
        // the plane's points would come out at half their size for the second hole.
        for (size_t i = 0; i < 4; ++i) ExpectNear(ItemPosition(points[1], i), kPlanePoints[i] / kInch, 1e-9, "plane");
    }
    CancelMode(mode);
}

TEST_F(PlaneFitModesTest, TheSimulatedArmMeasuresAPlaneAndAHoleWithTheSoftwareButtons) {
    // UseRealArm is not called in this test, so the readings come from the simulation and not from
    // positions set by the test.
    S().SoftwareArmButtons = false;
    Launch([this] { return Arm().RunHoleMode(); });
    auto* mode = Dialog<DHoleMeas>(res::kHoleDialog);
    ASSERT_NE(mode, nullptr);
    HWND window = harness_->FindDialog(res::kHoleDialog);
    EXPECT_TRUE(harness_->Visible({window, res::kHoleB1Short}));
    auto press = [&](int button) {
        // A failed ASSERT inside a lambda leaves only the lambda; the test itself carries on with
        // its next statement.
        ASSERT_TRUE(harness_->Click({window, button}));
        harness_->Advance(30);  // the next poll tick takes it
    };
    for (int i = 0; i < 4; ++i) press(res::kHoleB1Short);
    EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 4);
    EXPECT_TRUE(Enabled(res::kHoleDialog, IDOK));
    // The long press of button 1 accepts the stage, while the short press records a point. The
    // long press of button 2 at the end closes the mode.
    press(res::kHoleB1Long);
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    for (int i = 0; i < 6; ++i) press(res::kHoleB1Short);
    ASSERT_EQ(mode->FitValid, 1);
    // Simulated: a 20 mm circle of ball centres 3 mm above the surface.
    EXPECT_NEAR(mode->ResultSize, 0.023, 1e-6);
    // The simulated ball centres lie at z = -0.3 m, and the probe radius below them gives -0.303
    // m.
    EXPECT_NEAR(mode->ResultPoint.z, -0.303, 1e-9);
    Checkpoint();
    press(res::kHoleB1Long);
    EXPECT_EQ(OfClass(Checkpoint(), kCirclePacket).size(), 1u);
    press(res::kHoleB2Long);
    EXPECT_TRUE(finished_);
}

// ============================================================================
// Plane mode
// ============================================================================

TEST_F(PlaneFitModesTest, APlaneIsSentWithItsOutlineAndAcceptedAgainFromTheStoredPlaneUnderTheNextName) {
    UseRealArm();
    S().GeometryName = "PL1";
    S().IncrementGroupAfterMeasurement = 0;
    Launch([this] { return Arm().RunPlaneMode(); });
    auto* mode = Dialog<DPlaneMeas>(res::kPlaneDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(harness_->Text({harness_->FindDialog(res::kPlaneDialog)}), CString("Plane Measurement"));
    // The fifth reading lies in the middle of the four corners and on the same plane. It raises
    // the sample count to 5 without changing the fit or the outline.
    RecordAll(mode, {kPlanePoints[0], kPlanePoints[1], kPlanePoints[2], kPlanePoints[3], Vector(0.05, 0.05, 0.1)});
    EXPECT_EQ(Text(res::kPlaneDialog, res::kPlaneSamples), CString("5 Samples"));
    EXPECT_EQ(Text(res::kPlaneDialog, res::kPlaneMaxError), CString("Max Error: 0.000000 mm"));
    EXPECT_EQ(mode->FitValid, 1);
    Checkpoint();
    Accept(mode);

    auto planes = OfClass(Checkpoint(), kPlanePacket);
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(Field(planes[0], "name"), "PL1");
    ExpectNear(FrameOrigin(planes[0]), Vector(0.05, 0.05, 0.097) / kInch, 1e-9, "on the surface");
    // The outline: the four corners in the plane's frame (the middle point
    // is inside).
    EXPECT_EQ(planes[0].fields.Find("points")->Items().size(), 4u);
    const auto notes = Strings(planes[0].fields.Find("notes"));
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0], "User: ann");
    EXPECT_EQ(notes[1], "Plane fit PL1  5 samples");
    EXPECT_EQ(notes[2].rfind("Created ", 0), 0u);
    EXPECT_EQ(notes[3], "Max Error = 0.000000, RMS Error = 0.000000 mm");
    EXPECT_TRUE(S().ProjectionPlaneDefined);
    EXPECT_EQ(S().ProjectionPlane.PointCount, 5);
    // Accepting a plane advances the geometry name only. Without raw points sent and with the
    // group increment off, the point and group names stay as they were.
    EXPECT_EQ(S().GeometryName, CString("PL2"));
    EXPECT_EQ(S().PointName, CString("P1"));
    EXPECT_EQ(S().GroupName, CString("G"));
    // The readings are dropped after the accept, so what the dialog goes on offering is the stored
    // plane with its own count of 5.
    EXPECT_TRUE(Arm().GetPointArray(0)->IsEmpty());
    EXPECT_EQ(Text(res::kPlaneDialog, res::kPlaneGroupBox).Left(14), CString("Plane Created "));
    EXPECT_TRUE(Enabled(res::kPlaneDialog, IDOK));

    // With no new readings this accept sends the stored plane again. The name in the notes must
    // follow the new name, PL2, and not keep the one it was measured under.
    Accept(mode);
    planes = OfClass(Checkpoint(), kPlanePacket);
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(Field(planes[0], "name"), "PL2");
    EXPECT_EQ(Strings(planes[0].fields.Find("notes")).at(1), "Plane fit PL2  5 samples");
    ExpectNear(FrameOrigin(planes[0]), Vector(0.05, 0.05, 0.097) / kInch, 1e-9, "the stored plane");
    CancelMode(mode);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
}

TEST_F(PlaneFitModesTest, APlanesRawPointsFollowItUnderTheMeasGroupAndAdvanceThePointName) {
    UseRealArm();
    S().SendIntermediatePoints = 1;
    S().IncrementGroupAfterMeasurement = 0;
    // A step of 2 shows that the setting is applied, not a fixed 1: P1 becomes P3.
    S().PointNameIncrement = 2;
    Launch([this] { return Arm().RunPlaneMode(); });
    auto* mode = Dialog<DPlaneMeas>(res::kPlaneDialog);
    ASSERT_NE(mode, nullptr);
    RecordAll(mode, kPlanePoints);
    Checkpoint();
    Accept(mode);
    const auto packets = Checkpoint();
    ASSERT_EQ(OfClass(packets, kPlanePacket).size(), 1u);
    const auto points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    // The raw points get a group name built from the current group and point names. It is used for
    // this packet only, and the group setting remains G.
    EXPECT_EQ(Field(points[0], "groupName"), "G_P1-Meas");
    EXPECT_EQ(Field(points[0], "targetName"), "P1");
    ASSERT_EQ(ItemCount(points[0]), 4u);
    // The raw points go out as recorded, at the ball centres, without the probe radius that is
    // taken off the fitted plane.
    for (size_t i = 0; i < 4; ++i) ExpectNear(ItemPosition(points[0], i), kPlanePoints[i] / kInch, 1e-9, "raw point");
    EXPECT_EQ(S().GroupName, CString("G"));
    EXPECT_EQ(S().PointName, CString("P3"));
    CancelMode(mode);
}

TEST_F(PlaneFitModesTest, APlaneInspectionReportsDeviationsWithTheSampleRmsAndAReversedNominal) {
    UseRealArm();
    // With no probe radius to take off, the measured plane runs through the readings themselves
    // and the deviations below can be worked out from their z values alone.
    S().ProbeDiameter = 0.0;
    KovaIPGeomPlane nominal;
    nominal.Name = "DATUM A";
    // Turning by 180 degrees about x points the normal to -z. The origin at 1 and 2 inches is what
    // the report prints as 25.400 and 50.800 mm.
    nominal.Frame = Transform::FromAngles(Vector(180, 0, 0), Vector(1, 2, 0));  // normal -z, inches
    Launch([this, nominal] { return Arm().RunPlaneInspectionMode(nominal); });
    auto* mode = Dialog<DPlaneMeas>(res::kPlaneDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(harness_->Text({harness_->FindDialog(res::kPlaneDialog)}), CString("Plane Inspection: DATUM A"));
    RecordAll(mode, {Vector(0, 0, 0.001), Vector(0.1, 0, -0.001), Vector(0, 0.1, 0)});
    Accept(mode);
    HWND report = harness_->FindDialog(res::kCompareResultsDialog);
    ASSERT_NE(report, nullptr);
    const std::string text = harness_->Text({report, res::kCompareReport}).str();
    EXPECT_EQ(text.rfind("Plane Inspection   -  DATUM A\nReference Location   =   25.400   50.800    0.000\n", 0), 0u)
        << text;
    // The deviations from the nominal z = 0 are 1, -1 and 0 mm, so their mean is 0. The sample RMS
    // divides by n - 1: sqrt((1 + 1 + 0) / 2) = 1 mm, where dividing by n would give 0.816.
    EXPECT_NE(text.find("Max Deviation   =    1.000 mm\nMean Deviation  =    0.000 mm\n"
                        "RMS Deviation   =    1.000 mm\n\nNominal ijk = "),
              std::string::npos)
        << text;
    // Measured normal about +z, nominal -z: the deviation is the tilt only.
    const double tilt = Vector::AngleBetween(Vector(0.02, 0.01, 1).Unit(), Vector(0, 0, 1));
    // The three readings lie on z = 0.001 - 0.02x - 0.01y, whose normal is (0.02, 0.01, 1). That
    // is a tilt of about 1.28 degrees; without allowing for the reversed nominal the report would
    // show nearly 180.
    EXPECT_NE(text.find(CString::Formatted("Normal Direction Deviation = %6.4f  degrees\n", tilt).str()),
              std::string::npos)
        << text;
    ASSERT_TRUE(harness_->Click({report, IDOK}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(OfClass(Checkpoint(), kFitQuery).size(), 1u);
    EXPECT_TRUE(OfClass(Checkpoint(), kPlanePacket).empty());
}

TEST_F(PlaneFitModesTest, AnInspectionOnTheReusedPlaneReportsNoDeviation) {
    UseRealArm();
    PlaneObj stored;
    stored.Frame.SetTranslation(0, 0, 0.2);
    // These points are deliberately far off the stored plane at z = 0.2. If the report worked out
    // deviations from them, it would show hundreds of millimetres instead of zero.
    stored.ArmPoints.Add(ArmPoint(Vector(0, 0, 0.5), Vector(0, 0, -1), GenVec(6)));
    stored.ArmPoints.Add(ArmPoint(Vector(1, 0, 0.9), Vector(0, 0, -1), GenVec(6)));
    S().ProjectionPlane = stored;
    S().ProjectionPlaneDefined = true;
    KovaIPGeomPlane nominal;
    nominal.Name = "B";
    Launch([this, nominal] { return Arm().RunPlaneInspectionMode(nominal); });
    auto* mode = Dialog<DPlaneMeas>(res::kPlaneDialog);
    ASSERT_NE(mode, nullptr);
    Accept(mode);
    HWND report = harness_->FindDialog(res::kCompareResultsDialog);
    ASSERT_NE(report, nullptr);
    // The accept without readings marks the plane as reused, and the report then gives zeros for
    // the deviations while still printing the stored plane's normal.
    EXPECT_EQ(mode->StoredPlaneReused, 1);
    const std::string text = harness_->Text({report, res::kCompareReport}).str();
    EXPECT_NE(text.find("Max Deviation   =    0.000 mm\nMean Deviation  =    0.000 mm\nRMS Deviation   =    0.000 mm"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Actual  ijk =   0.0000   0.0000   1.0000\n"), std::string::npos) << text;
    // The arm's cancel on the report still ends the inspection, without
    // the query.
    CancelMode(dynamic_cast<DGenMeas*>(CWnd::FromHandle(report)));
    ASSERT_TRUE(finished_);
    EXPECT_TRUE(OfClass(Checkpoint(), kFitQuery).empty());
}

TEST_F(PlaneFitModesTest, TheNamedPlaneLauncherDisablesTheNamesAndReportsNothingWhenCancelled) {
    UseRealArm();
    int count = -1;
    double rms = -1, maximum = -1;
    // The lambda captures the three locals by reference, so they must outlive the launcher, which
    // does not return until the mode is cancelled below.
    Launch([&] { return Arm().RunPlaneModeNamed("Face 1", count, rms, maximum); });
    HWND plane = harness_->FindDialog(res::kPlaneDialog);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(harness_->Text({plane}), CString("Face 1"));
    EXPECT_FALSE(harness_->Enabled({plane, res::kPlaneGroupEdit}));
    EXPECT_FALSE(harness_->Enabled({plane, res::kPlaneTargetEdit}));
    CancelMode(Dialog<DPlaneMeas>(res::kPlaneDialog));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
}

}  // namespace
