// Geometry triggers on the headless backend against the stand-in Korvane:
// the scale guard, the definition (what reaches Korvane, in which unit), the
// definition dialog, and the geometry-trigger mode sweeping the probe
// through the triggers.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/DGeomTriggerDefinition.h"
#include "geometry/GeomTriggerWrapper.h"
#include "modes/DGeomTriggerPts.h"
#include "modes/ModeTestSupport.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "res/TriggerDialogs.h"

namespace {

using modetest::JsonValue;
using modetest::kInch;
using modetest::kMeasurement;
using modetest::kRemove;
using modetest::ModeTest;
using modetest::Received;
using modetest::Vec;

// Shared fixture for the definition tests and the base of the mode tests. Shapes and engine values
// are in inches and the simulated arm is in metres, so tests multiply by kInch whenever they cross
// from one to the other.
class TriggerTest : public ModeTest {
protected:
    void SetUp() override { ModeTest::SetUp(); }

    // Kept apart from SetUp() so that a test can pass its own instrument scale before the
    // connection is made, as in Start({"--scale", "1.0001"}).
    void Start(std::vector<std::string> args = {}) {
        Connect(std::move(args));
        StartMeasuring();
    }

    // Both accessors go through the link, so a test calls Start() before using them or AddPlane().
    GeomTriggerWrapper& Triggers() { return *Link().GeomTriggers; }
    GeometryTrigger& Engine() { return Triggers().Engine(); }

    // A plane trigger across z at height z (inches), unbounded.
    void AddPlane(double z) {
        // Bypasses the dialog and leaves TriggerScale alone; a test that depends on the scale
        // guard sets that value itself.
        auto plane = std::make_unique<TriggerPlane>();
        plane->Frame.SetTranslation(0, 0, z);
        Engine().Triggers.push_back(std::move(plane));
        // Names follow list order, so Renumber() has to come after the push: the first plane added
        // becomes TrigPlane1, the second TrigPlane2.
        Engine().Renumber();
    }

    // Gives nullptr if the window is gone or is not a measuring dialog; Press() checks for that.
    DGenMeas* ModeDialog(HWND mode) { return dynamic_cast<DGenMeas*>(CWnd::FromHandle(mode)); }
    void Press(HWND mode, void (DGenMeas::*button)()) {
        // A failed ASSERT leaves this helper but not the calling test, which carries on with its
        // later checks.
        DGenMeas* dialog = ModeDialog(mode);
        ASSERT_NE(dialog, nullptr);
        // The handler is called directly through the member pointer, which stands for an arm
        // button press rather than a click on a dialog control.
        harness_->Run([dialog, button] { (dialog->*button)(); });
    }
    // The probe at p (metres) for the next poll of the mode.
    void ProbeAt(const Vector& p) {
        // Position and transform are set together so that both describe the same place. The step
        // of 20 ms matches the mode's query interval of 0.02 s, giving it one poll at p.
        Arm().Position = p;
        Arm().ProbeTransform.SetTranslation(p);
        harness_->Advance(20);
    }
};

// ============================================================================
// The scale guard and the definition
// ============================================================================

TEST_F(TriggerTest, TriggersMadeAtTheInstrumentsScaleAreKeptSilently) {
    Start();
    // An empty list passes whatever TriggerScale holds, since no trigger could be out of date.
    harness_->Run([&] { EXPECT_TRUE(Triggers().CheckScaleUnchanged()); });  // none at all
    AddPlane(0);
    // TriggerScale holds the instrument scale times the metres in an inch, so 1.0 * kInch matches
    // an arm connected without a --scale argument.
    Engine().TriggerScale = 1.0 * kInch;
    harness_->Run([&] { EXPECT_TRUE(Triggers().CheckScaleUnchanged()); });
    EXPECT_TRUE(harness_->MessageBoxes().empty());
    EXPECT_TRUE(Triggers().HasTriggersDefined());
}

TEST_F(TriggerTest, ChangedInstrumentScaleDeletesEveryTriggerAndTheModeDoesNotStart) {
    // A difference of one part in ten thousand already counts as a changed scale.
    Start({"--scale", "1.0001"});
    AddPlane(0);
    AddPlane(1);
    Engine().TriggerScale = 1.0 * kInch;  // made at 1.0
    // The answer is queued before the launch because the box comes up inside the launched call.
    harness_->AnswerMessageBox(IDOK, "ALL TRIGGERS WILL BE DELETED");
    Launch([this] { return Arm().RunGeomTriggerMode(); });
    // The mode has already returned by itself, with no dialog left waiting for the user.
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    ASSERT_EQ(harness_->MessageBoxes().size(), 1u);
    const auto& box = harness_->MessageBoxes()[0];
    EXPECT_EQ(box.caption, CString("Inst Scale Changed"));
    // The box has no owner window, so the topmost flag is what keeps it in front of other windows.
    EXPECT_EQ(box.owner, nullptr);
    // The mask picks out the icon bits, because type also carries the button and topmost flags.
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
    EXPECT_NE(box.type & MB_TOPMOST, 0u);
    EXPECT_FALSE(Triggers().HasTriggersDefined());
    EXPECT_EQ(harness_->FindDialog(res::kGeomTriggerDialog), nullptr);
    EXPECT_TRUE(OfClass(Checkpoint(), "KovaInstMeasurementInitiated").empty());
}

TEST_F(TriggerTest, OpeningTheDefinitionAfterAScaleChangeDeletesTheOldTriggersFirst) {
    Start({"--scale", "1.0001"});
    AddPlane(0);
    Engine().TriggerScale = 1.0 * kInch;  // made at 1.0
    harness_->AnswerMessageBox(IDOK, "ALL TRIGGERS WILL BE DELETED");
    // Starts at a value the emptied list cannot give, so the check for 0 also fails if the dialog
    // callback is not called.
    size_t seen = 99;
    // Stands in for the real dialog; returning false reports that nothing was made.
    Engine().DefinitionDialog = [&](GeometryTrigger& e, bool&, bool&) {
        seen = e.Triggers.size();
        return false;
    };
    harness_->Run([&] { Triggers().DefineTriggers(); });
    EXPECT_EQ(seen, 0u) << "the dialog opens on the emptied list";
    ASSERT_EQ(harness_->MessageBoxes().size(), 1u);
    EXPECT_EQ(harness_->MessageBoxes()[0].caption, CString("Inst Scale Changed"));
    // The scale is renewed although the dialog returned false, so a later guard check compares
    // against 1.0001 and not the old 1.0.
    EXPECT_DOUBLE_EQ(Engine().TriggerScale, 1.0001 * kInch) << "new triggers belong to the present scale";
}

TEST_F(TriggerTest, WithoutTriggersTheModeExplainsHowToAddThem) {
    Start();
    harness_->AnswerMessageBox(IDOK, "There are no Triggers defined.\nAdd triggers by right-clicking");
    Launch([this] { return Arm().RunGeomTriggerMode(); });
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    // No answer left over proves that the box with this text was really shown.
    EXPECT_EQ(harness_->UnusedAnswers(), 0u);
    EXPECT_TRUE(OfClass(Checkpoint(), "KovaInstMeasurementInitiated").empty());
}

// The engine's shapes are inches; the geometry sender converts metres to
// inches, so the shapes must reach Korvane as the inches they are, not
// 39.37 times larger.
TEST_F(TriggerTest, DefinedShapesReachKorvaneInInchesWithTheEngineSetUpInTheWorkingFrameAndUnit) {
    // A scale far from 1 would show up in the results if it were applied to the shapes: the plane
    // at z = 2 would arrive at 3.
    Start({"--scale", "1.5"});
    Link().WorkingFrame.SetTranslation(10, 20, 30);  // Korvane's, in inches
    Link().Units->LengthUnit = 2;                      // mm
    bool checked = false;
    Engine().DefinitionDialog = [&](GeometryTrigger& e, bool& planes, bool& cylinders) {
        // The frame reaches the engine with its numbers unchanged, since both sides hold it in
        // inches.
        EXPECT_EQ(e.WorkingFrame.GetTranslation().x, 10.0);
        EXPECT_EQ(e.WorkingFrame.GetTranslation().z, 30.0);
        EXPECT_DOUBLE_EQ(e.TriggerScale, 1.5 * kInch);
        // The factor turns the engine's inches into the display unit: 1 inch is 25.4 mm.
        EXPECT_NEAR(e.UnitFactor, 25.4, 1e-12);
        EXPECT_EQ(e.UnitName, CString("mm"));
        checked = true;
        auto plane = std::make_unique<TriggerPlane>();
        plane->Frame.SetTranslation(0, 0, 2);
        plane->Points.Add(Vector(1, 2, 2));
        e.Triggers.push_back(std::move(plane));
        auto cylinder = std::make_unique<TriggerCylinder>();
        cylinder->AxisStart = Vector(0, 0, 0);
        cylinder->AxisEnd = Vector(0, 0, 4);
        cylinder->Radius = 0.5;
        e.Triggers.push_back(std::move(cylinder));
        // The two flags report which kinds were made, and together with the true result they
        // decide what is sent.
        planes = cylinders = true;
        return true;
    };
    harness_->Run([&] { Triggers().DefineTriggers(); });
    EXPECT_TRUE(checked);
    const auto sent = Checkpoint();
    const auto planes = OfClass(sent, "KovaIPGeomPlane");
    // The count is asserted, not just expected, because the lines below index the first element.
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(planes[0].fields.Find("name")->AsString(), "TrigPlane1");
    // Had the 2 inches been passed to the sender as if they were metres, 2 / 0.0254 would arrive,
    // about 78.74.
    EXPECT_NEAR(Vec(planes[0].fields.Find("frame")->Find("translation")).z, 2.0, 1e-9);
    EXPECT_NEAR(Vec(&planes[0].fields.Find("points")->Items().at(0)).y, 2.0, 1e-9);
    EXPECT_EQ(planes[0].fields.Find("notes")->Text(), "[]");
    const auto cylinders = OfClass(sent, "KovaIPGeomCylinder");
    ASSERT_EQ(cylinders.size(), 1u);
    EXPECT_EQ(cylinders[0].fields.Find("name")->AsString(), "TrigCyl1");
    EXPECT_NEAR(cylinders[0].fields.Find("radius")->AsDouble(), 0.5, 1e-9) << "the radius, not the diameter";
    EXPECT_NEAR(Vec(cylinders[0].fields.Find("point2")).z, 4.0, 1e-9);
}

TEST_F(TriggerTest, ADefinitionThatMadeNothingSendsNothing) {
    Start();
    AddPlane(0);
    // A plane is already in the list, so this shows that a false result holds back existing
    // triggers too.
    Engine().DefinitionDialog = [](GeometryTrigger&, bool&, bool&) { return false; };
    harness_->Run([&] { Triggers().DefineTriggers(); });
    // Made planes only: the cylinders are not sent.
    Engine().DefinitionDialog = [](GeometryTrigger& e, bool& planes, bool&) {
        auto cylinder = std::make_unique<TriggerCylinder>();
        cylinder->AxisEnd = Vector(0, 0, 1);
        cylinder->Radius = 1;
        e.Triggers.push_back(std::move(cylinder));
        // The cylinders flag stays untouched although a cylinder was added, so the flag and not
        // the list's content selects the kinds to send.
        planes = true;
        return true;
    };
    harness_->Run([&] { Triggers().DefineTriggers(); });
    const auto sent = Checkpoint();
    // The checkpoint covers both runs. The single plane is the one from AddPlane(), sent by the
    // second run; a send from the first would make it two.
    EXPECT_EQ(OfClass(sent, "KovaIPGeomPlane").size(), 1u);
    EXPECT_TRUE(OfClass(sent, "KovaIPGeomCylinder").empty());
}

// ============================================================================
// The definition dialog
// ============================================================================

TEST_F(TriggerTest, APickButtonAsksForGeometryAndThePicksComeBackToKorvaneInTheirOwnInches) {
    Start();
    // No DefinitionDialog callback is set here, so the real dialog opens and stays up after Run()
    // returns.
    harness_->Run([&] { Triggers().DefineTriggers(); });
    HWND dialog = harness_->FindDialog(res::kTriggerDefinitionDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(harness_->Items({dialog, res::kDefinitionList}).empty());
    ASSERT_TRUE(harness_->Click({dialog, res::kDefinitionPickPlanes}));
    // Picking takes the dialog off the screen and leaves a pending request behind; the definition
    // has to be opened again to see the result.
    EXPECT_NE(harness_->ActiveDialog(), dialog);
    EXPECT_TRUE(Triggers().HasPlaneRequest());
    EXPECT_TRUE(OfClass(Checkpoint(), "KovaIPGeomPlane").empty());

    // Korvane's answer, as the host link hands it on: in metres.
    Triggers().ClearPlaneRequest();
    KovaIPGeomPlane picked;
    // Three inches go in as 0.0762 m and must come back out as 3.0 below, so the conversions on
    // the way in and out have to cancel.
    picked.Frame.SetTranslation(3 * kInch, 0, 1 * kInch);
    picked.Points = {Vector(4 * kInch, 1 * kInch, 1 * kInch)};
    harness_->Run([&] { Triggers().AddSelectedPlane(picked); });

    // The picked plane was handed over while no dialog was open, so it has to be kept until this
    // second opening.
    harness_->Run([&] { Triggers().DefineTriggers(); });
    dialog = harness_->FindDialog(res::kTriggerDefinitionDialog);
    ASSERT_NE(dialog, nullptr);
    const auto items = harness_->Items({dialog, res::kDefinitionList});
    ASSERT_EQ(items.size(), 1u);
    // TrigPlane1 is ten characters long; whatever the row shows after the name is left unchecked.
    EXPECT_EQ(items[0].Left(10), CString("TrigPlane1"));
    ASSERT_TRUE(harness_->Click({dialog, IDOK}));
    const auto planes = OfClass(Checkpoint(), "KovaIPGeomPlane");
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_NEAR(Vec(planes[0].fields.Find("frame")->Find("translation")).x, 3.0, 1e-9);
    EXPECT_NEAR(Vec(&planes[0].fields.Find("points")->Items().at(0)).x, 4.0, 1e-9);
}

TEST_F(TriggerTest, ThreePickedSpheresMakeAPlaneAndTriggersCanBeDeletedOrCleared) {
    Start();
    // This plane takes index 0, which puts the one made from the spheres at index 1.
    AddPlane(5);
    // The centres are (0,0,0), (1,0,0) and (0,1,0) in inches. They lie in z = 0, so the plane
    // through them has its normal along z.
    for (const Vector& c : {Vector(0, 0, 0), Vector(kInch, 0, 0), Vector(0, kInch, 0)}) {
        KovaIPGeomSphere sphere;
        sphere.Centre = c;
        Triggers().AddSelectedSphere(sphere);
    }
    harness_->Run([&] { Triggers().DefineTriggers(); });
    const HWND dialog = harness_->FindDialog(res::kTriggerDefinitionDialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(harness_->Enabled({dialog, res::kDefinitionPlaneFromSpheres}));
    ASSERT_TRUE(harness_->Click({dialog, res::kDefinitionPlaneFromSpheres}));
    ASSERT_EQ(Engine().Triggers.size(), 2u);
    // Points into an element the list owns, so it may be dereferenced only while that trigger is
    // still in the list.
    const auto* made = dynamic_cast<const TriggerPlane*>(Engine().Triggers[1].get());
    ASSERT_NE(made, nullptr);
    // The absolute value accepts a normal pointing either way along z, as both describe the same
    // plane.
    EXPECT_NEAR(std::abs(made->Frame.GetZAxis().z), 1.0, 1e-12);
    EXPECT_EQ(made->Points.GetSize(), 3);
    // With the plane made, the button goes off again until there are spheres to build another
    // from.
    EXPECT_FALSE(harness_->Enabled({dialog, res::kDefinitionPlaneFromSpheres}));

    // Delete without a selection does nothing; with one, that trigger goes.
    ASSERT_TRUE(harness_->Click({dialog, res::kDefinitionDelete}));
    EXPECT_EQ(Engine().Triggers.size(), 2u);
    ASSERT_TRUE(harness_->Select({dialog, res::kDefinitionList}, 0));
    ASSERT_TRUE(harness_->Click({dialog, res::kDefinitionDelete}));
    ASSERT_EQ(Engine().Triggers.size(), 1u);
    // Comparing addresses proves that the selected trigger at index 0 went and the new plane moved
    // up unchanged.
    EXPECT_EQ(Engine().Triggers[0].get(), made);
    ASSERT_TRUE(harness_->Click({dialog, IDOK}));
    // The plane made from the spheres went to Korvane.
    EXPECT_EQ(OfClass(Checkpoint(), "KovaIPGeomPlane").size(), 1u);

    harness_->Run([&] { Triggers().DefineTriggers(); });
    const HWND again = harness_->FindDialog(res::kTriggerDefinitionDialog);
    ASSERT_TRUE(harness_->Click({again, res::kDefinitionClearAll}));
    // Clearing acts on the engine at once, so the Cancel that follows does not bring the triggers
    // back.
    EXPECT_FALSE(Triggers().HasTriggersDefined());
    ASSERT_TRUE(harness_->Click({again, IDCANCEL}));
    EXPECT_TRUE(OfClass(Checkpoint(), "KovaIPGeomPlane").empty());
}

// ============================================================================
// The mode
// ============================================================================

class TriggerModeTest : public TriggerTest {
protected:
    void SetUp() override {
        TriggerTest::SetUp();
        Start();
        Arm().Connected = 1;
        S().SoftwareArmButtons = true;
        // Starts the probe at 2 inches, above the plane at 1 inch that most of these tests use.
        Arm().Position = Vector(0, 0, 2 * kInch);
        // Matches the scale Start() connects with; otherwise the guard would delete the triggers
        // and the mode would not open.
        Engine().TriggerScale = kInch;
    }
    HWND Run() {
        Launch([this] { return Arm().RunGeomTriggerMode(); });
        const HWND mode = harness_->FindDialog(res::kGeomTriggerDialog);
        // EXPECT is needed here, since the ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_NE(mode, nullptr);
        // Drops the packets sent while the mode starts, so that a test counts just its own.
        Checkpoint();
        return mode;
    }
    // Uses up the packets: a second call sees just what was sent after the first.
    std::vector<Received> Points() { return OfClass(Checkpoint(), kMeasurement); }
    static Vector Position(const Received& p) {
        return Vec(p.fields.Find("dataItems")->Items().at(0).Find("position"));
    }
    // "Record / Delete Last" long (button 2): nothing withdrawn, the name kept.
    void ExpectLongDeleteWithdrawsNothing(HWND mode) {
        Checkpoint();
        const CString name = S().PointName;
        Press(mode, &DGenMeas::OnB2Long);
        EXPECT_TRUE(OfClass(Checkpoint(), kRemove).empty());
        EXPECT_EQ(S().PointName, name);
    }
    // Down through the plane at 1 inch and back up: two trigger hits.
    void SweepTwice() {
        // Brings the probe to the upper side without a crossing. The sweep also ends here, so it
        // can be repeated and gives two hits each time.
        ProbeAt(Vector(0, 0, 1.5 * kInch));
        ProbeAt(Vector(0, 0, 0.5 * kInch));
        ProbeAt(Vector(0, 0, 1.5 * kInch));
    }
};

TEST_F(TriggerModeTest, ACrossingWhileRecordingSendsThePointOfTheTriggerWithABeep) {
    AddPlane(1.0);
    const HWND mode = Run();
    EXPECT_EQ(S().MeasureQueryInterval, 0.02);
    EXPECT_EQ(harness_->Text({mode, res::kTriggerRecording}), CString("OFF"));
    Press(mode, &DGenMeas::OnB1Short);  // "Record / Accept": recording on
    EXPECT_EQ(harness_->Text({mode, res::kTriggerRecording}), CString("ON"));
    Checkpoint();
    // Forgets any patterns from starting the mode and the recording, leaving the check below to
    // the hit alone.
    Arm().patterns.clear();
    const size_t beeps = harness_->Beeps().size();
    ProbeAt(Vector(0.01, 0, 1.5 * kInch));  // no crossing: a live update instead
    auto sent = Checkpoint();
    EXPECT_TRUE(OfClass(sent, kMeasurement).empty());
    EXPECT_FALSE(OfClass(sent, "KovaIPUpdate").empty());

    ProbeAt(Vector(0.01, 0, 0.5 * kInch));  // through the plane at 1 inch
    const auto points = Points();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].fields.Find("groupName")->AsString(), "G TrigPlane1");
    EXPECT_EQ(points[0].fields.Find("targetName")->AsString(), "P1");
    // The point sent is where the path from 1.5 to 0.5 meets the plane, not the polled position: z
    // is 1.0 and x is 0.01 / 0.0254, about 0.394 inches.
    EXPECT_NEAR(Position(points[0]).x, 0.01 / kInch, 1e-9);
    EXPECT_NEAR(Position(points[0]).z, 1.0, 1e-9);
    EXPECT_EQ(S().PointName, CString("P2"));
    EXPECT_EQ(harness_->Text({mode, res::kTriggerCount}), CString("1 Pts Measured"));
    ASSERT_GT(harness_->Beeps().size(), beeps);
    EXPECT_TRUE(harness_->Beeps().back().messageBeep);
    EXPECT_EQ(harness_->Beeps().back().type, static_cast<UINT>(MB_ICONASTERISK));
    EXPECT_TRUE(Arm().patterns.empty()) << "no arm pattern on an arm without one";

    ASSERT_TRUE(harness_->Click({mode, IDOK}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    // Accepting moves the group on from G to G1 and starts the point names again at P1.
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(S().PointName, CString("P1"));
    EXPECT_EQ(S().MeasureQueryInterval, 0.01);
}

TEST_F(TriggerModeTest, WithoutTheSystemSoundAHitSoundsTheSpeakerTone) {
    AddPlane(1.0);
    const HWND mode = Run();
    Press(mode, &DGenMeas::OnB1Short);
    harness_->System().SetMessageBeepFails(true);
    ProbeAt(Vector(0, 0, 1.5 * kInch));
    // Counted after the first poll, so the one extra tone belongs to the crossing.
    const int tones = Tones(DGeomTriggerPts::kToneHz);
    ProbeAt(Vector(0, 0, 0.5 * kInch));
    EXPECT_EQ(Points().size(), 1u);
    EXPECT_EQ(Tones(DGeomTriggerPts::kToneHz), tones + 1);
    EXPECT_EQ(harness_->Beeps().back().duration, static_cast<DWORD>(DGeomTriggerPts::kToneMs));
    harness_->System().SetMessageBeepFails(false);
    ASSERT_TRUE(harness_->Click({mode, IDOK}));
}

TEST_F(TriggerModeTest, ASegmentThroughTwoTriggersSendsBothInPathOrderAndARomerArmBeepsItsPattern) {
    Arm().romer = true;
    S().SoundForSectionsAndTriggers = 1;
    // Added in the opposite order to the path, so sending in list order would fail the checks
    // below.
    AddPlane(-1.0);  // TrigPlane1
    AddPlane(1.0);   // TrigPlane2
    const HWND mode = Run();
    Press(mode, &DGenMeas::OnB1Short);
    Arm().patterns.clear();
    ProbeAt(Vector(0, 0, 1.5 * kInch));
    // One poll goes from 1.5 to -1.5, meeting z = 1 before z = -1. TrigPlane2 therefore gets P1
    // and TrigPlane1 gets P2.
    ProbeAt(Vector(0, 0, -1.5 * kInch));
    const auto points = Points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].fields.Find("groupName")->AsString(), "G TrigPlane2");
    EXPECT_EQ(points[0].fields.Find("targetName")->AsString(), "P1");
    EXPECT_EQ(points[1].fields.Find("groupName")->AsString(), "G TrigPlane1");
    EXPECT_EQ(points[1].fields.Find("targetName")->AsString(), "P2");
    // Two hits in the same poll give a single pattern, while the count still rises by two.
    EXPECT_EQ(Arm().patterns, std::vector<int>{DGeomTriggerPts::kHitPattern});
    EXPECT_EQ(harness_->Text({mode, res::kTriggerCount}), CString("2 Pts Measured"));
    ASSERT_TRUE(harness_->Click({mode, IDOK}));
}

TEST_F(TriggerModeTest, PausingAndRestartingDoesNotJoinTheOldAndNewPositions) {
    AddPlane(1.0);
    const HWND mode = Run();
    Press(mode, &DGenMeas::OnB1Short);
    ProbeAt(Vector(0, 0, 2 * kInch));
    Press(mode, &DGenMeas::OnB2Short);  // "Delete Last / Cancel" short: pause
    EXPECT_EQ(harness_->Text({mode, res::kTriggerRecording}), CString("OFF"));
    ProbeAt(Vector(0, 0, 0));  // crossed while paused
    // The new path begins at this position. Joined to the last recorded one at 2 inches, it would
    // cut the plane at 1 and send a false point.
    Arm().Position = Vector(0, 0, 0);
    Press(mode, &DGenMeas::OnB1Short);  // a new path starts here
    ProbeAt(Vector(0, 0, 0.5 * kInch));
    // Covers both the crossing made while paused and the restart; from 0 to 0.5 the new path stays
    // below the plane.
    EXPECT_TRUE(Points().empty());
    ProbeAt(Vector(0, 0, 1.5 * kInch));  // a real crossing of the new path
    EXPECT_EQ(Points().size(), 1u);
    Press(mode, &DGenMeas::OnB2Long);  // cancel
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(S().MeasureQueryInterval, 0.01) << "the interval comes back after a cancel too";
    // Unlike accepting, cancelling does not move the group name on.
    EXPECT_EQ(S().GroupName, CString("G"));
}

// The long "Record / Delete Last" withdraws only the trigger points this run
// sent as measurements: not what an earlier run sent, nor a hit that went
// into the cloud.
TEST_F(TriggerModeTest, RecordDeleteLongWithdrawsOnlyThePointsThisRunSentAsMeasurements) {
    // With this setting button 2 becomes "Record / Delete Last": a short press switches recording
    // and a long one withdraws a point instead of cancelling the mode.
    S().Button2Function = 4;
    AddPlane(1.0);
    HWND mode = Run();
    Press(mode, &DGenMeas::OnB2Short);  // recording on
    SweepTwice();
    EXPECT_EQ(Points().size(), 2u);
    ASSERT_TRUE(harness_->Click({mode, IDOK}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(S().PointName, CString("P1"));

    // The names start again at P1, so the earlier run's points cannot be told from this run's by
    // point name alone.
    mode = Run();
    ExpectLongDeleteWithdrawsNothing(mode);  // the earlier run's points stay
    S().SendAllPointsAsCloud = 1;
    Press(mode, &DGenMeas::OnB2Short);
    SweepTwice();
    auto packets = Checkpoint();
    EXPECT_TRUE(OfClass(packets, kMeasurement).empty());
    EXPECT_FALSE(OfClass(packets, "KovaIPCloud").empty());
    ExpectLongDeleteWithdrawsNothing(mode);

    // Switched during the run, so the same run now holds two hits sent in the cloud and two sent
    // as measurements.
    S().SendAllPointsAsCloud = 0;
    SweepTwice();
    EXPECT_EQ(Points().size(), 2u);
    // Two measured hits lead from P1 to P3, so the two cloud hits before them did not use up any
    // names.
    EXPECT_EQ(S().PointName, CString("P3"));
    // Points are withdrawn newest first, with one packet per press, and the freed name becomes the
    // next one: P3 goes back to P2, then to P1.
    for (const char* name : {"P2", "P1"}) {
        Press(mode, &DGenMeas::OnB2Long);
        EXPECT_EQ(Classes(Sent()), std::vector<std::string>{kRemove});
        EXPECT_EQ(S().PointName, CString(name));
    }
    // Both measurements are gone and the cloud hits remain, so a third press finds nothing to
    // withdraw.
    ExpectLongDeleteWithdrawsNothing(mode);
    ASSERT_TRUE(harness_->Click({mode, IDOK}));
}

TEST_F(TriggerModeTest, AnAcceptPressEndsTheModeWithTheNamesAsItsFeature) {
    AddPlane(1.0);
    S().UserName = "Ann";
    // Built directly instead of through RunGeomTriggerMode(), so that FeatureName and Notes can be
    // read after the dialog has closed.
    auto& dialog = Make<DGeomTriggerPts>(nullptr);
    harness_->Run([&] {
        result_ = dialog.DoModal();
        finished_ = true;
    });
    // DoModal() is still running at this point; result_ and finished_ are set once the accept
    // press ends it.
    ASSERT_NE(dialog.m_hWnd, nullptr);
    EXPECT_EQ(S().MeasurementNotes, (CStringArray{"Geometry Trigger Measurement"}));
    EXPECT_EQ(harness_->Text(dialog.m_hWnd), CString("Geometry Trigger Measurement"));
    Press(dialog.m_hWnd, &DGenMeas::OnB1Long);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, IDOK);
    // The group and point names joined by an underscore, as they stood at the accept: G and P1.
    EXPECT_EQ(dialog.FeatureName, CString("G_P1"));
    EXPECT_EQ(dialog.Notes, (CStringArray{"User: Ann"}));
}

}  // namespace
