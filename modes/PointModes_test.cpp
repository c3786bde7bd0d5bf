// The point modes and their launchers, run from the main dialog on the
// headless backend against the stand-in Korvane: what Korvane receives for
// each record, delete, accept and cancel, the names afterwards, the beeps
// and the spoken texts, and each launcher's result.
#include <gtest/gtest.h>

#include <cmath>

#include "modes/DAvgPointsMeas.h"
#include "modes/DKovaReq_SinglePtMeas.h"
#include "modes/DPointMeas.h"
#include "modes/DStreamPts.h"
#include "modes/ModeTestSupport.h"
#include "res/GenMeasDialog.h"
#include "res/MainDialog.h"
#include "res/PointModeDialogs.h"

namespace {

using modetest::ExpectNear;
using modetest::ItemCount;
using modetest::ItemPosition;
using modetest::JsonValue;
using modetest::kInch;
using modetest::kInitiated;
using modetest::kMeasurement;
using modetest::kRemove;
using modetest::ModeTest;
using modetest::Received;
using modetest::Strings;
using modetest::Vec;

// Korvane names a packet by its first point, so a stream batch holding P6 to P10 yields "P6" here.
// The field is read without a null check, so pass in measurement packets, which carry a target
// name.
std::string Target(const Received& p) { return p.fields.Find("targetName")->AsString(); }

// Base of the stream, average and point request fixtures as well. It leaves the arm simulated:
// whoever needs settable readings calls UseRealArm before launching, because some tests depend on
// the simulated probe and its software buttons.
class PointModesTest : public ModeTest {
protected:
    // The link to Korvane must be up before measuring starts, and both must be done before a mode
    // is launched. Fixtures that build on this one call it first and then change the arm and the
    // settings.
    void SetUp() override {
        ModeTest::SetUp();
        Connect();
        StartMeasuring();
    }

    // The handle belongs to one run of a mode. After a further Launch it has to be looked up
    // again, as the tests that open a mode twice do.
    HWND Mode(int templateId) const { return harness_->FindDialog(templateId); }
    // A software arm button as the mode's handler takes it (the buttons are
    // hidden in some modes on a real arm), any other control clicked.
    bool Press(HWND mode, int button) {
        // A handle that is null or belongs to some other window gives false, so a press on a mode
        // that did not open fails the caller's ASSERT_TRUE instead of crashing the run.
        auto* dialog = dynamic_cast<DGenMeas*>(CWnd::FromHandle(mode));
        if (!dialog) return false;
        // Calling the handler directly makes the press take effect before Press returns, so a
        // caller can look at the packets at once. A click on the same button is acted on at the
        // next poll, as the simulated probe's test shows.
        switch (button) {
        case res::kModeB1Short: harness_->Run([dialog] { dialog->OnB1Short(); }); return true;
        case res::kModeB1Long: harness_->Run([dialog] { dialog->OnB1Long(); }); return true;
        case res::kModeB2Short: harness_->Run([dialog] { dialog->OnB2Short(); }); return true;
        case res::kModeB2Long: harness_->Run([dialog] { dialog->OnB2Long(); }); return true;
        // Done, Cancel and other controls are real clicks. The result tells whether the harness
        // could click, not what the mode did with it.
        default: return harness_->Click({mode, button});
        }
    }
};

// ============================================================================
// Discrete points
// ============================================================================

TEST_F(PointModesTest, EachRecordSendsOnePointNamedFromTheSettingsAndDeleteWithdrawsWhatThisRunSent) {
    UseRealArm();
    // In metres: 1, 2 and -5 inches. Three different values, one of them negative, would show up
    // swapped axes or a lost sign in the packet.
    Arm().Position = Vector(0.0254, 0.0508, -0.127);
    Arm().ProbeTransform.SetTranslation(Arm().Position);
    Launch([this] { return Arm().RunPointMode(); });
    const HWND mode = Mode(res::kPointsDialog);
    ASSERT_NE(mode, nullptr);
    auto packets = Checkpoint();
    // Opening the mode announces it once, with the name the first point will get, before anything
    // is recorded.
    ASSERT_EQ(OfClass(packets, kInitiated).size(), 1u);
    EXPECT_EQ(OfClass(packets, kInitiated)[0].fields.Find("modeName")->AsString(), "Discrete");
    EXPECT_EQ(OfClass(packets, kInitiated)[0].fields.Find("targetName")->AsString(), "P1");
    EXPECT_EQ(theApp.CurrentModeDialog, CWnd::FromHandle(mode));

    // The tone count runs on from the start of the test, so the beeps of the two records are taken
    // as a difference.
    const int tones = Tones(900);
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    EXPECT_EQ(Tones(900) - tones, 2);
    // The arm is given pattern 100 for a recorded point. Deletes use other numbers, as the point
    // request test shows.
    EXPECT_EQ(Arm().patterns, (std::vector<int>{100, 100}));
    packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(Target(packets[0]), "P1");
    EXPECT_EQ(Target(packets[1]), "P2");
    EXPECT_EQ(packets[0].fields.Find("groupName")->AsString(), "G");
    EXPECT_EQ(Strings(packets[0].fields.Find("notes")), std::vector<std::string>{"Discrete Point Measurement"});
    ASSERT_EQ(ItemCount(packets[0]), 1u);
    ExpectNear(ItemPosition(packets[0], 0), Vector(1, 2, -5), "the reading in inches");
    // The setting holds the name of the next point, not of the last one sent: after P1 and P2 it
    // stands at P3.
    EXPECT_EQ(S().PointName, CString("P3"));
    EXPECT_EQ(harness_->Text({mode, res::kModeCount}), CString("2 Pts Measured"));

    // Delete-last (button 2's "Delete Last / Cancel") withdraws both, then
    // there is nothing left to withdraw.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(mode, res::kModeB2Short));
    // Three presses but two removals: the name goes from P3 to P2 to P1, and the third press
    // neither asks Korvane for anything, nor lowers the name further, nor closes the mode.
    EXPECT_EQ(Classes(Sent()), (std::vector<std::string>{kRemove, kRemove}));
    EXPECT_EQ(S().PointName, CString("P1"));
    EXPECT_FALSE(finished_);

    ASSERT_TRUE(Press(mode, IDOK));  // Done
    ASSERT_TRUE(finished_);
    // Done succeeds although both points have been withdrawn again. The result is 0 when the run
    // recorded nothing at all, which a later test covers.
    EXPECT_EQ(result_, 1);
    // A new group for the next measurement.
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(S().PointName, CString("P1"));
    // Leaving the mode must also drop the arm's own readings and the pointer to the running
    // dialog, or the next launch would start from this run's state.
    EXPECT_EQ(Arm().GetPointArrayCount(), 0);
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
    EXPECT_EQ(Arm().MeasurementActive, 0);
}

// A reading sent as cloud is no measurement of Korvane's: a delete passes
// over it to the last one this run did send as a measurement, and no
// further.
TEST_F(PointModesTest, ADeleteDoesNotCountReadingsThatWentToTheCloud) {
    UseRealArm();
    Launch([this] { return Arm().RunPointMode(); });
    const HWND mode = Mode(res::kPointsDialog);
    ASSERT_TRUE(Press(mode, res::kModeB1Short));  // a measurement, P1
    EXPECT_EQ(OfClass(Checkpoint(), kMeasurement).size(), 1u);
    // Changed while the mode is open: the setting is looked at for each record, so one run can
    // hold measurements and cloud readings side by side.
    S().SendAllPointsAsCloud = 1;
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    auto packets = Checkpoint();
    EXPECT_TRUE(OfClass(packets, kMeasurement).empty());
    EXPECT_EQ(OfClass(packets, "KovaIPCloud").size(), 2u);
    // Cloud readings use up no target name, so the name stays where P1 left it, while the dialog's
    // count includes them: one measurement and two cloud readings make 3.
    EXPECT_EQ(S().PointName, CString("P2"));
    EXPECT_EQ(harness_->Text({mode, res::kModeCount}), CString("3 Pts Measured"));

    // With P1 followed by two cloud readings, three presses give a single removal, that of P1, and
    // the name steps back once. Counting the cloud readings as sent would ask Korvane for three
    // removals and take away points from before this run.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(mode, res::kModeB2Short));
    EXPECT_EQ(Classes(Sent()), std::vector<std::string>{kRemove});
    EXPECT_EQ(S().PointName, CString("P1"));
    ASSERT_TRUE(Press(mode, IDOK));
}

// Stands beside PointModesTest rather than under it, because the scale has to be given when
// connecting and that fixture has already connected without it. Press is therefore not available,
// and the test runs the handlers itself.
class ScaledPointModesTest : public ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        Connect({"--scale", "2"});
        StartMeasuring();
    }
};

// Each reading goes back to the arm's scale once: the earlier readings of
// the group are not divided again by the later presses.
TEST_F(ScaledPointModesTest, EachReadingIsBroughtBackToTheArmsScaleOnce) {
    // Checks the ground the test stands on: with a factor of 1 a repeated division would change
    // nothing and the test would pass for the wrong reason.
    ASSERT_DOUBLE_EQ(Link().GetInstrumentScaleFactor(), 2.0);
    UseRealArm();
    Launch([this] { return Arm().RunPointMode(); });
    auto* mode = dynamic_cast<DGenMeas*>(CWnd::FromHandle(harness_->FindDialog(res::kPointsDialog)));
    ASSERT_NE(mode, nullptr);
    for (const double x : {0.0254, 0.0508, 0.0762}) {
        Arm().Position = Vector(x, 0, 0);
        harness_->Run([mode] { mode->OnB1Short(); });
    }
    // Read while the mode is still open, since the readings are dropped when it closes.
    const ArmPointArray* group = Arm().GetCurrentPointArray();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetSize(), 3);
    // Recorded at the instrument's scale, each reading is back at the arm's.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(group->GetAt(i).x, 0.0254 * (i + 1), 1e-12) << i;
    const auto packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        ExpectNear(ItemPosition(packets[i], 0), Vector(1.0 * (i + 1), 0, 0), "a reading at the arm's scale, in inches");
    // A long press of button 2 cancels under the default button settings, which closes the mode so
    // that the launcher returns.
    harness_->Run([mode] { mode->OnB2Long(); });
    ASSERT_TRUE(finished_);
}

TEST_F(PointModesTest, WithAPointNameIncrementOfZeroEveryRecordIsStillSent) {
    UseRealArm();
    // With a step of 0 both records are named P1. A name seen before must not be taken for a point
    // already sent, and the count has to come from the readings rather than from the name.
    S().PointNameIncrement = 0;
    Launch([this] { return Arm().RunPointMode(); });
    const HWND mode = Mode(res::kPointsDialog);
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    const auto packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(Target(packets[0]), "P1");
    EXPECT_EQ(Target(packets[1]), "P1");
    EXPECT_EQ(harness_->Text({mode, res::kModeCount}), CString("2 Pts Measured"));
    ASSERT_TRUE(Press(mode, IDOK));
    EXPECT_EQ(result_, 1);
}

TEST_F(PointModesTest, AnAcceptPressEndsTheModeAndDoneWithoutAPointFailsWithTheNamesLeftAlone) {
    UseRealArm();
    Launch([this] { return Arm().RunPointMode(); });
    HWND mode = Mode(res::kPointsDialog);
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    ASSERT_TRUE(Press(mode, res::kModeB1Long));  // "Record / Accept" long
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    // The accept press takes the same way out as Done: the result is 1 and the group moves on from
    // G to G1.
    EXPECT_EQ(S().GroupName, CString("G1"));

    // A name other than P1 is needed here, because a mode that wrongly reset the name to P1 could
    // not be told from one that left it alone.
    S().PointName = "P4";
    Launch([this] { return Arm().RunPointMode(); });
    mode = Mode(res::kPointsDialog);
    ASSERT_TRUE(Press(mode, IDOK));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    // Still G1 and not G2: a run without a point must not use up a group name.
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(S().PointName, CString("P4"));
}

TEST_F(PointModesTest, ACancelPressEndsTheModeSpeakingAndFails) {
    UseRealArm();
    Launch([this] { return Arm().RunPointMode(); });
    const HWND mode = Mode(res::kPointsDialog);
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    ASSERT_TRUE(Press(mode, res::kModeB2Long));  // "Delete Last / Cancel" long
    ASSERT_TRUE(finished_);
    // Cancel fails the run even though a point was recorded, which sets it apart from an accept.
    // The readings held by the arm are dropped as well.
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(Spoken().back(), CString("Measurement cancelled."));
    EXPECT_EQ(S().GroupName, CString("G"));  // no new group
    EXPECT_EQ(Arm().GetPointArrayCount(), 0);
}

TEST_F(PointModesTest, EnterWritesTheDialogsNamesAndTheNameButtonsStepBothWays) {
    UseRealArm();
    Launch([this] { return Arm().RunPointMode(); });
    const HWND mode = Mode(res::kPointsDialog);
    auto* dialog = dynamic_cast<DPointMeas*>(CWnd::FromHandle(mode));
    // A left click steps a name forwards and a right click backwards. The step reaches the
    // settings, the mode's own field and the main dialog together, so the three must be kept in
    // line when the handler changes.
    ASSERT_TRUE(harness_->Click({mode, res::kModeTargetPlus}));
    EXPECT_EQ(S().PointName, CString("P2"));
    EXPECT_EQ(dialog->DialogPointName, CString("P2"));
    EXPECT_EQ(mainDialog_->TargetName, CString("P2"));  // the main dialog shows it too
    ASSERT_TRUE(harness_->RightClick({mode, res::kModeTargetPlus}));
    EXPECT_EQ(S().PointName, CString("P1"));
    ASSERT_TRUE(harness_->Click({mode, res::kModeGroupPlus}));
    EXPECT_EQ(S().GroupName, CString("G1"));
    ASSERT_TRUE(harness_->RightClick({mode, res::kModeGroupPlus}));
    EXPECT_EQ(S().GroupName, CString("G"));

    // UpdateData(FALSE) copies the members into the edit controls, which stands in for typing.
    // Without it the controls would still show the old names when Enter is handled.
    harness_->Run([&] {
        dialog->DialogGroupName = "Wing";
        dialog->DialogPointName = "Q7";
        dialog->UpdateData(FALSE);
    });
    // In an ordinary dialog Enter presses the default button and would end the mode. Here it has
    // to store the names and leave the mode running.
    ASSERT_TRUE(harness_->Key(VK_RETURN));
    EXPECT_EQ(S().GroupName, CString("Wing"));
    EXPECT_EQ(S().PointName, CString("Q7"));
    EXPECT_FALSE(finished_);  // Enter does not close the mode
    ASSERT_TRUE(Press(mode, IDOK));
}

TEST_F(PointModesTest, TheSimulatedProbeJumpsInsideItsBoxAtEveryPollAndTheSoftwareButtonsShow) {
    // No UseRealArm before this launch: the moving probe and the visible software buttons both
    // belong to the simulated arm.
    Launch([this] { return Arm().RunPointMode(); });
    const HWND mode = Mode(res::kPointsDialog);
    for (int id : {res::kModeB1Short, res::kModeB1Long, res::kModeB2Short, res::kModeB2Long})
        EXPECT_TRUE(harness_->Visible({mode, id}));
    EXPECT_TRUE(harness_->Topmost(mode));
    Vector last = Arm().Position;
    for (int i = 0; i < 5; ++i) {
        // Ten milliseconds is one poll of the mode, so each round of the loop sees one new
        // position.
        harness_->Advance(10);
        const Vector p = Arm().Position;
        EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z >= -1 && p.z <= 0);
        // The jump counts as missing just when all three coordinates are unchanged; one of them
        // may repeat by chance.
        EXPECT_FALSE(p.x == last.x && p.y == last.y && p.z == last.z);
        last = p;
    }
    // The button waits for the next poll; a simulated point carries the
    // simulation note.
    Checkpoint();
    // A real click instead of Press, because the wait for the next poll is what is tested: nothing
    // is sent at first, and one poll later there is exactly one measurement.
    ASSERT_TRUE(harness_->Click({mode, res::kModeB1Short}));
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    harness_->Advance(10);
    const auto packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(Strings(packets[0].fields.Find("notes")),
              (std::vector<std::string>{"Simulation:", "Discrete Point Measurement"}));
    ASSERT_TRUE(Press(mode, IDOK));
}

// ============================================================================
// Launchers: refusals and the polling hand-over
// ============================================================================

TEST_F(PointModesTest, AMountedScannerRefusesTheTouchModesWithAStopSound) {
    Arm().ScannerProbe = 1;
    // The point request launcher is not in this list, while the batch launcher is, although it
    // opens no dialog.
    const std::function<int()> launchers[] = {
        [this] { return Arm().RunPointMode(); }, [this] { return Arm().RunStreamMode(); },
        [this] { return Arm().RunAverageMode(); }, [this] { return Arm().RunBatchMode(); }};
    for (const auto& launcher : launchers) {
        // A refusal leaves the main dialog at mode 13, so the mode is set back each time;
        // otherwise the later launchers would find 13 already there and prove nothing.
        harness_->Run([&] { mainDialog_->MeasureMode = 0; });
        const size_t beeps = harness_->Beeps().size();
        // Starts at -1 so that the 0 checked below must have come from the launcher.
        int result = -1;
        // Run is enough here, since a refused launcher returns at once. One that opens its mode
        // goes through Launch.
        harness_->Run([&] { result = launcher(); });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(mainDialog_->MeasureMode, 13);
        ASSERT_EQ(harness_->Beeps().size(), beeps + 1);
        EXPECT_TRUE(harness_->Beeps().back().messageBeep);
        EXPECT_EQ(harness_->Beeps().back().type, static_cast<UINT>(MB_ICONHAND));
        // Nothing at all may reach Korvane, not even the notice that a measurement was initiated,
        // so the refusal has to come before that packet.
        EXPECT_TRUE(Checkpoint().empty());
    }
}

TEST_F(PointModesTest, AFailedProbeCheckOfARomerArmStartsNoMode) {
    UseRealArm();
    Arm().romer = true;
    Arm().probeOk = false;
    const std::function<int()> launchers[] = {[this] { return Arm().RunPointMode(); },
                                              [this] { return Arm().RunStreamMode(); },
                                              [this] { return Arm().RunAverageMode(); },
                                              [this] { return Arm().RunKovaPointRequestMode(); }};
    for (const auto& launcher : launchers) {
        // The probe is to be checked exactly once per launch. The counter runs on over the four
        // launchers, hence the comparison with its value before each one.
        const int checks = Arm().probeChecks;
        int result = -1;
        harness_->Run([&] { result = launcher(); });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Arm().probeChecks, checks + 1);
        EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
        EXPECT_TRUE(OfClass(Checkpoint(), kInitiated).empty());
    }
    // A simulated arm is not asked.
    Arm().Connected = 0;
    // The probe check is still set to fail, yet the mode opens: without a connected arm the
    // launcher does not consult it.
    Launch([this] { return Arm().RunPointMode(); });
    EXPECT_NE(Mode(res::kPointsDialog), nullptr);
    ASSERT_TRUE(Press(Mode(res::kPointsDialog), IDOK));
}

TEST_F(PointModesTest, TheMainDialogStopsPollingWhileTheModeRunsAndPollsAgainAfterwards) {
    UseRealArm();
    harness_->Advance(1000);
    // A second of 250 ms polls makes about four. Asking for three leaves room for where the timer
    // stood when the second began.
    EXPECT_GE(Arm().polls, 3);  // the main dialog's 250 ms poll
    Launch([this] { return Arm().RunPointMode(); });
    const HWND mode = Mode(res::kPointsDialog);
    // The mode polls the arm too, so its own timer is stopped first. Any poll counted after that
    // could come only from the main dialog.
    harness_->Run([&] { dynamic_cast<DGenMeas*>(CWnd::FromHandle(mode))->StopPollTimer(); });
    const int polls = Arm().polls;
    harness_->Advance(1000);
    EXPECT_EQ(Arm().polls, polls);  // neither the main dialog nor the (stopped) mode polls
    ASSERT_TRUE(Press(mode, IDOK));
    const int after = Arm().polls;
    harness_->Advance(1000);
    EXPECT_GE(Arm().polls, after + 3);
}

TEST_F(PointModesTest, TheBatchModeAsksKorvaneForItsBatch) {
    int result = 0;
    // The batch launcher opens no dialog of its own: it sends one request with an empty point list
    // and returns 1 at once.
    harness_->Run([&] { result = Arm().RunBatchMode(); });
    EXPECT_EQ(result, 1);
    const auto packets = Checkpoint();
    ASSERT_EQ(Classes(packets), std::vector<std::string>{"KovaIPMeasGroup"});
    EXPECT_EQ(packets[0].fields.Find("mode")->AsInt64(), 1);
    EXPECT_TRUE(packets[0].fields.Find("points")->Items().empty());
}

TEST_F(PointModesTest, NextModeClosesTheRunningModeAndStepsTheMeasureMode) {
    struct Case {
        bool rds;
        int from;
        int to;
    };
    // Without the RDS flag the modes alternate between 0 and 1, and 5 falls back to 0. With it the
    // round is 0, 1, 13 and back to 0, while 5 stays at 5. The flag has to be set before the
    // press, since it chooses the round.
    const Case cases[] = {{false, 0, 1}, {false, 1, 0}, {false, 5, 0}, {true, 0, 1},
                          {true, 1, 13}, {true, 13, 0}, {true, 5, 5}};
    // With this value a long press of button 1 steps to the next mode, where the other tests here
    // get an accept from it.
    S().Button1Function = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Arm().rds = c.rds;
        // The discrete mode is launched in each case whatever this number is: the step starts from
        // the main dialog's measure mode, not from the dialog that happens to be open.
        harness_->Run([&] { mainDialog_->MeasureMode = c.from; });
        Launch([this] { return Arm().RunPointMode(); });
        const HWND mode = Mode(res::kPointsDialog);
        ASSERT_TRUE(Press(mode, res::kModeB1Long));
        harness_->Advance(10);
        EXPECT_TRUE(finished_);
        // Stepping on counts as leaving without a result, so the launcher returns 0, while the new
        // mode is written to both the main dialog and the settings.
        EXPECT_EQ(result_, 0);
        EXPECT_EQ(mainDialog_->MeasureMode, c.to);
        EXPECT_EQ(S().MeasureMode, c.to);
        // The main dialog measures in the new mode a quarter second later.
        Checkpoint();
        // Just past the quarter second after which the main dialog starts the new mode. Looking
        // earlier would find no mode dialog.
        harness_->Advance(300);
        // The scanner mode on the simulated arm opens the simulated scanner.
        const bool modeDialog = theApp.CurrentModeDialog != nullptr;
        // Each target in the table is one of these four numbers, so a mode dialog is expected in
        // each case. A new row with another target would expect none.
        EXPECT_EQ(modeDialog, c.to == 0 || c.to == 1 || c.to == 5 || c.to == 13);
        if (modeDialog) {
            // The simulated scanner is left out of the check of the initiated packet; for the
            // other modes the packet must name the mode that was stepped to.
            if (c.to != 13) {
                const auto initiated = OfClass(Checkpoint(), kInitiated);
                ASSERT_EQ(initiated.size(), 1u);
                EXPECT_EQ(initiated[0].fields.Find("modeName")->AsString(), ArmBase::MeasureModeName(c.to).str());
            }
            // The mode started by the main dialog must be closed before the next case launches its
            // own.
            harness_->Run([] { CancelRunningMode(); });
        }
        harness_->Advance(1000);
        // The packets were last cleared while the new mode was opening or open, so the one done
        // packet is that of the cancelled mode. A second would mean that the main dialog had
        // started and finished another.
        EXPECT_EQ(OfClass(Checkpoint(), "KovaInstMeasurementDone").size(), 1u);
    }
}

// ============================================================================
// Stream points
// ============================================================================

class StreamTest : public PointModesTest {
protected:
    // The real arm is chosen after the base set-up and before Open launches the mode. The path
    // gives each sample a known place, so the tests can tell from the coordinates whether a poll
    // was missed or counted twice.
    void SetUp() override {
        PointModesTest::SetUp();
        UseRealArm();
        // One sample position per poll, 0.01 m apart along x.
        for (int i = 0; i < 100; ++i) Arm().path.push_back(Vector(0.01 * i, 0.2, 0.3));
    }
    // Opened, and one poll later: the probe stands on the path.
    HWND Open() {
        Launch([this] { return Arm().RunStreamMode(); });
        // A record press takes its first sample from where the probe stands. Without this poll
        // that sample would lie off the path and the spacing to the later ones would be wrong.
        harness_->Advance(10);
        return Mode(res::kStreamDialog);
    }
    // The handle must be that of an open stream dialog, as the result of the cast is used without
    // a check.
    DStreamPts& Dialog(HWND mode) { return *dynamic_cast<DStreamPts*>(CWnd::FromHandle(mode)); }
    // "Record / Delete Last" (button 2) long: nothing withdrawn, the name kept.
    void ExpectLongDeleteWithdrawsNothing(HWND mode) {
        // Clears what was sent before, so that a removal found below can come only from this
        // press. It needs Button2Function set to 4 to test a delete: under the default a long
        // press of button 2 cancels the mode.
        Checkpoint();
        const CString name = S().PointName;
        ASSERT_TRUE(Press(mode, res::kModeB2Long));
        EXPECT_TRUE(OfClass(Checkpoint(), kRemove).empty());
        EXPECT_EQ(S().PointName, name);
    }
};

TEST_F(StreamTest, TemporalStreamsGoInBatchesOfFiveNamedFromTheirFirstPoint) {
    const HWND mode = Open();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(harness_->Text(mode), CString("TEMPORAL Stream Points Measurement"));
    EXPECT_EQ(harness_->Text({mode, res::kModeRecording}), CString("OFF"));
    EXPECT_EQ(Dialog(mode).Indicator().GetBkColor(), NewColorStatic::kRed);
    EXPECT_EQ(harness_->State({mode, res::kModeRecording}).backColor, NewColorStatic::kRed);
    Checkpoint();
    ASSERT_TRUE(Press(mode, res::kModeB1Short));  // the first sample at once
    EXPECT_EQ(harness_->Text({mode, res::kModeRecording}), CString("ON"));
    EXPECT_EQ(harness_->State({mode, res::kModeRecording}).backColor, NewColorStatic::kGreen);
    EXPECT_EQ(harness_->State({mode, res::kModeRecording}).textColor, NewColorStatic::kBlack);
    // The press takes sample 1 and nine polls take samples 2 to 10, which fills two batches of
    // five. The names follow the sample numbers: P1, then P6, and P11 is next.
    harness_->Advance(10 * 9);  // nine more
    auto batches = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(Target(batches[0]), "P1");
    EXPECT_EQ(Target(batches[1]), "P6");
    EXPECT_EQ(ItemCount(batches[0]), 5u);
    EXPECT_EQ(ItemCount(batches[1]), 5u);
    EXPECT_EQ(batches[0].fields.Find("flag")->AsInt64(), 1);
    EXPECT_EQ(Strings(batches[0].fields.Find("notes")), std::vector<std::string>{"TEMPORAL Stream Points Measurement"});
    // Consecutive samples of the probe's path, in inches.
    const double x0 = ItemPosition(batches[0], 0).x;
    // Item i of the second batch is sample 5 + i counted from the first, so it lies (5 + i) * 0.01
    // m further on: 0.05 m or about 1.9685 inches for i = 0. A sample lost or repeated between the
    // batches would shift this.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(ItemPosition(batches[1], i).x - x0, (5.0 + i) * 0.01 / kInch, 1e-9);
    EXPECT_EQ(S().PointName, CString("P11"));
    EXPECT_EQ(harness_->Text({mode, res::kModeCount}), CString("10 Pts Measured"));
    // Both batches were full, so the pause has no samples left to send and the following 100 ms
    // must stay silent.
    ASSERT_TRUE(Press(mode, res::kModeB2Short));  // pause
    harness_->Advance(100);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    ASSERT_TRUE(Press(mode, IDOK));
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(S().GroupName, CString("G1"));
}

TEST_F(StreamTest, ASpatialStreamKeepsOnlySamplesTheSpacingApartAndSendsAStillProbesPointAfterHalfASecond) {
    // Spatial mode keeps a sample by distance instead of by poll. The increment is in metres while
    // the title shows inches: 0.025 / 0.0254 = 0.984252.
    S().StreamSpacingMode = 1;
    S().StreamSpatialIncrement = 0.025;
    // A probe standing still: one sample, sent once half a second has passed.
    Arm().path = {Vector(0.1, 0.2, 0.3)};
    const HWND mode = Open();
    // The first 38 characters end with the last digit of the spacing; whatever the title shows
    // after it is not compared.
    EXPECT_EQ(harness_->Text(mode).Left(38), CString("SPATIAL Stream Points Meas. - 0.984252"));
    Checkpoint();
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    // Forty polls at one spot keep a single sample, and 400 ms is short of the half second, so
    // nothing goes out yet.
    harness_->Advance(400);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    // The first sample that travelled the spacing comes after the interval
    // and takes the one kept before with it.
    Arm().path = {Vector(0.13, 0.2, 0.3)};
    // The step from 0.1 to 0.13 m is 0.03 m, more than the 0.025 m spacing, so a second sample is
    // kept. At 600 ms the half second is over and both go in one batch, although it is short of
    // five.
    harness_->Advance(200);
    auto batches = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(ItemCount(batches[0]), 2u);
    // Standing still again adds nothing and sends nothing.
    harness_->Advance(1000);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    EXPECT_EQ(harness_->Text({mode, res::kModeCount}), CString("2 Pts Measured"));
    ASSERT_TRUE(Press(mode, IDOK));
}

TEST_F(StreamTest, DeleteLastStopsAndFlushesTheStreamAndPressedAgainDoesNothing) {
    const HWND mode = Open();
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    // One sample at the press and six from the polls make seven. The batch P1 to P5 has gone, and
    // samples 6 and 7 are waiting.
    harness_->Advance(10 * 6);  // seven samples: one batch of five, two pending
    Checkpoint();
    // Under the default button setting this stops the recording and sends the rest instead of
    // removing anything: two items named from P6, which leaves P8 as the next name.
    ASSERT_TRUE(Press(mode, res::kModeB2Short));
    auto packets = Sent();
    ASSERT_EQ(Classes(packets), std::vector<std::string>{kMeasurement});
    EXPECT_EQ(ItemCount(packets[0]), 2u);
    EXPECT_EQ(Target(packets[0]), "P6");
    EXPECT_EQ(S().PointName, CString("P8"));
    EXPECT_EQ(harness_->Text({mode, res::kModeRecording}), CString("OFF"));
    // With the recording already off the press must not fall back to deleting, so no removal is
    // sent and the name stays at P8. The short wait also shows that sampling has not resumed.
    ASSERT_TRUE(Press(mode, res::kModeB2Short));
    harness_->Advance(50);
    const auto after = Checkpoint();
    EXPECT_TRUE(OfClass(after, kMeasurement).empty());
    EXPECT_TRUE(OfClass(after, kRemove).empty());
    EXPECT_EQ(S().PointName, CString("P8"));
    ASSERT_TRUE(Press(mode, IDOK));
}

TEST_F(StreamTest, AcceptingSendsTheSamplesStillWaitingForTheirBatch) {
    const HWND mode = Open();
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    harness_->Advance(10 * 2);  // three samples, none sent yet
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    // Three samples do not fill a batch and would be lost if the accept closed the mode without
    // sending them first.
    ASSERT_TRUE(Press(mode, res::kModeB1Long));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    auto packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(ItemCount(packets[0]), 3u);
    EXPECT_EQ(Target(packets[0]), "P1");

    // And the OK button too.
    const HWND again = Open();
    // The second run holds two samples, one from the press and one from the poll, so the packet's
    // size also shows that nothing of the first run's three is carried over.
    ASSERT_TRUE(Press(again, res::kModeB1Short));
    harness_->Advance(10);
    ASSERT_TRUE(Press(again, IDOK));
    packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(ItemCount(packets[0]), 2u);
}

TEST_F(StreamTest, RecordDeleteLongWithdrawsOnlyTheBatchesThisRunSentAndStepsTheNameBackOneIncrement) {
    // With 4 a short press of button 2 starts and stops the recording and a long one deletes, so
    // the whole test runs on that one button.
    S().Button2Function = 4;
    HWND mode = Open();
    ASSERT_TRUE(Press(mode, res::kModeB2Short));  // "Record / Delete Last" short: start
    // The press and four polls make exactly five samples. The batch is sent when full and the stop
    // adds no second one, which leaves a single measurement to withdraw.
    harness_->Advance(10 * 4);
    ASSERT_TRUE(Press(mode, res::kModeB2Short));  // and stop
    EXPECT_EQ(S().PointName, CString("P6"));
    Checkpoint();
    ASSERT_TRUE(Press(mode, res::kModeB2Long));
    EXPECT_EQ(Classes(Sent()), std::vector<std::string>{kRemove});
    // The removal takes the whole batch of five, but the name goes back by one increment, from P6
    // to P5, not to the batch's first name P1.
    EXPECT_EQ(S().PointName, CString("P5"));
    // The one batch is withdrawn: what Korvane holds before it is not this
    // run's to take.
    ExpectLongDeleteWithdrawsNothing(mode);
    EXPECT_EQ(S().PointName, CString("P5"));
    ASSERT_TRUE(Press(mode, IDOK));

    // A run that sent nothing withdraws nothing of an earlier run's.
    mode = Open();
    // What may be withdrawn is counted per run. A count carried over from the run before would
    // remove data that this run did not send.
    ExpectLongDeleteWithdrawsNothing(mode);
    ASSERT_TRUE(Press(mode, IDOK));
}

TEST_F(StreamTest, ABatchSentAsCloudIsNotWithdrawn) {
    S().Button2Function = 4;
    S().SendAllPointsAsCloud = 1;
    const HWND mode = Open();
    ASSERT_TRUE(Press(mode, res::kModeB2Short));
    // Five samples again, a full batch, but sent as cloud. It must not enter the count of batches
    // that a delete may withdraw.
    harness_->Advance(10 * 4);
    ASSERT_TRUE(Press(mode, res::kModeB2Short));
    auto packets = Checkpoint();
    EXPECT_TRUE(OfClass(packets, kMeasurement).empty());
    EXPECT_FALSE(OfClass(packets, "KovaIPCloud").empty());
    ExpectLongDeleteWithdrawsNothing(mode);
    ASSERT_TRUE(Press(mode, IDOK));
}

TEST_F(StreamTest, TheTrackerFollowsTheRecordingWhenTheSettingsSaySo) {
    S().StreamControlsTracker = 1;
    const HWND mode = Open();
    auto tracks = OfClass(Checkpoint(), "KovaIPTrackArm");
    // Opening the mode already tells the tracker that nothing is being recorded. After that the
    // start and the stop send one packet each, true and then false.
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_FALSE(tracks[0].fields.Find("recording")->AsBool());
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    ASSERT_TRUE(Press(mode, res::kModeB2Short));
    tracks = OfClass(Checkpoint(), "KovaIPTrackArm");
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_TRUE(tracks[0].fields.Find("recording")->AsBool());
    EXPECT_FALSE(tracks[1].fields.Find("recording")->AsBool());
    // Button2Function is untouched here, so the long press cancels the mode where the tests above
    // delete with it.
    ASSERT_TRUE(Press(mode, res::kModeB2Long));  // cancel
    EXPECT_EQ(result_, 0);
}

// ============================================================================
// Averaged points
// ============================================================================

class AverageTest : public PointModesTest {
protected:
    void SetUp() override {
        PointModesTest::SetUp();
        UseRealArm();
        // Four readings take the two-entry path twice round: 0.099, 0.101, 0.099, 0.101, with the
        // mean 0.1. An even number is needed, as three readings would average to about 0.0997.
        S().SamplesPerPoint = 4;
        // Alternating readings: average (0.1, 0.2, 0.3), spread along x.
        Arm().path = {Vector(0.099, 0.2, 0.3), Vector(0.101, 0.2, 0.3)};
    }
    // Opened, and one poll later: the probe stands on the path.
    HWND Open() {
        Launch([this] { return Arm().RunAverageMode(); });
        // The record press takes its first reading from where the probe stands, so the probe has
        // to be on the path by then or the average would include a stray position.
        harness_->Advance(10);
        return Mode(res::kAveragedDialog);
    }
};

TEST_F(AverageTest, NReadingsAreAveragedShownAndSentByTheAccept) {
    const HWND mode = Open();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(Press(mode, res::kModeB1Short));  // the first reading at once
    EXPECT_EQ(harness_->Text({mode, res::kModeSampleCount}), CString("1"));
    harness_->Advance(10 * 3);
    EXPECT_EQ(harness_->Text({mode, res::kModeSampleCount}), CString("4"));
    EXPECT_EQ(harness_->ProgressPos({mode, res::kModeSampleBar}), 4);
    // Having all four readings is not yet the result: the averages are filled in by the following
    // poll, and until then the label keeps its initial text.
    EXPECT_EQ(harness_->Text({mode, res::kModeAverageX}), CString("X"));  // not yet
    harness_->Advance(10);  // the poll after the fourth shows the result
    EXPECT_EQ(harness_->Text({mode, res::kModeAverageX}), CString(" 3.937"));
    EXPECT_EQ(harness_->Text({mode, res::kModeAverageY}), CString(" 7.874"));
    EXPECT_EQ(harness_->Text({mode, res::kModeRecording}), CString("OFF"));
    EXPECT_EQ(harness_->State({mode, res::kModeRecording}).backColor, NewColorStatic::kRed);
    // Spread: the sample standard deviation of 0.099/0.101 (x only), inches.
    const double sd = std::sqrt(4 * 0.001 * 0.001 / 3) / kInch;
    // Each of the four readings lies 0.001 m from the mean, so dividing by n - 1 = 3 gives
    // 0.0011547 m or about 0.0455 inches. Dividing by 4 would give 0.0394 and fail the text.
    EXPECT_EQ(harness_->Text({mode, res::kModeSpread}), CString::Formatted("RMS Err = %3.6f", sd));
    harness_->Advance(100);
    EXPECT_EQ(harness_->Text({mode, res::kModeSampleCount}), CString("4"));  // no further readings
    // A further record press shows the same result again and takes no reading.
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    // Ten more polls would add readings if the press had begun a new round. A finished average
    // stays until it is accepted or deleted.
    harness_->Advance(100);
    EXPECT_EQ(harness_->Text({mode, res::kModeSampleCount}), CString("4"));
    EXPECT_EQ(harness_->Text({mode, res::kModeAverageX}), CString(" 3.937"));
    EXPECT_EQ(harness_->Text({mode, res::kModeSpread}), CString::Formatted("RMS Err = %3.6f", sd));
    EXPECT_EQ(harness_->Text({mode, res::kModeRecording}), CString("OFF"));
    Checkpoint();
    // The average goes to Korvane with this accept and not when it is shown. The accept then
    // clears the readings and steps the name, but keeps the mode open, unlike an accept in the
    // discrete mode.
    ASSERT_TRUE(Press(mode, res::kModeB1Long));
    auto packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(Strings(packets[0].fields.Find("notes")),
              (std::vector<std::string>{"Averaged Point Measurement", "4 samples"}));
    ExpectNear(ItemPosition(packets[0], 0), Vector(0.1, 0.2, 0.3) * (1 / kInch), "the average in inches");
    EXPECT_EQ(Target(packets[0]), "P1");
    EXPECT_EQ(S().PointName, CString("P2"));
    EXPECT_EQ(harness_->Text({mode, res::kModeCount}), CString("1 Pts Sent"));
    EXPECT_EQ(harness_->Text({mode, res::kModeSampleCount}), CString("0"));
    EXPECT_FALSE(finished_);  // ready for the next point
    ASSERT_TRUE(Press(mode, IDCANCEL));
    // Cancel gives 0 even though a point has already been sent in this run.
    EXPECT_EQ(result_, 0);
}

TEST_F(AverageTest, AnEarlyAcceptIsIgnoredAndAnAcceptBeforeTheResultIsShownSendsTheTrueAverage) {
    const HWND mode = Open();
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    Checkpoint();
    // With one reading of four an accept sends nothing and must not disturb the gathering either:
    // the three polls that follow still complete the same point.
    ASSERT_TRUE(Press(mode, res::kModeB1Long));  // one reading of four
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    harness_->Advance(10 * 3);  // the fourth reading; the result not shown yet
    // The result is normally worked out at the next poll, so this accept comes before it. It has
    // to work out the average itself, or it would send a value that was not yet computed.
    ASSERT_TRUE(Press(mode, res::kModeB1Long));
    auto packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 1u);
    ExpectNear(ItemPosition(packets[0], 0), Vector(0.1, 0.2, 0.3) * (1 / kInch), "the average of the four readings");
    // The accept must also end the gathering. Otherwise these ten polls would start filling the
    // next point without a record press.
    harness_->Advance(100);
    EXPECT_EQ(harness_->Text({mode, res::kModeSampleCount}), CString("0"));  // not gathering again
    ASSERT_TRUE(Press(mode, IDCANCEL));
}

TEST_F(AverageTest, ADeleteRejectsAFinishedAverage) {
    const HWND mode = Open();
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    harness_->Advance(10 * 4);
    EXPECT_EQ(harness_->Text({mode, res::kModeAverageX}), CString(" 3.937"));
    // Nothing has been sent for this average, so the delete is a matter of the dialog alone:
    // readings, coordinates and spread are cleared. The coordinate becomes empty and does not
    // return to its first text, "X".
    ASSERT_TRUE(Press(mode, res::kModeB2Short));
    EXPECT_EQ(harness_->Text({mode, res::kModeSampleCount}), CString("0"));
    EXPECT_EQ(harness_->Text({mode, res::kModeAverageX}), CString(""));
    EXPECT_EQ(harness_->Text({mode, res::kModeSpread}), CString("RMS Error: "));
    Checkpoint();
    // The accept after a delete must find no result, or the rejected average would still reach
    // Korvane.
    ASSERT_TRUE(Press(mode, res::kModeB1Long));  // nothing left to send
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    ASSERT_TRUE(Press(mode, IDCANCEL));
}

// ============================================================================
// Korvane's point request
// ============================================================================

class PointRequestTest : public PointModesTest {
protected:
    void SetUp() override {
        PointModesTest::SetUp();
        UseRealArm();
    }
    HWND Open() {
        // No poll is needed after this launch, unlike in the stream and average fixtures: the
        // readings are placed by setting the arm's position directly.
        Launch([this] { return Arm().RunKovaPointRequestMode(); });
        return Mode(res::kPointRequestDialog);
    }
    // Readings at 1, 2 and 3 inches along x.
    void ThreeReadings(HWND mode) {
        for (int i = 1; i <= 3; ++i) {
            // The three readings differ, so the packet's x alone tells which of them was sent.
            Arm().Position = Vector(i * kInch, 0, 0);
            ASSERT_TRUE(Press(mode, res::kModeB1Short));
        }
    }
};

TEST_F(PointRequestTest, DoneSendsTheFirstReadingAndAnAcceptTheLast) {
    HWND mode = Open();
    ASSERT_NE(mode, nullptr);
    const int tones = Tones(900);
    ThreeReadings(mode);
    EXPECT_EQ(Tones(900) - tones, 3);
    EXPECT_EQ(harness_->Text({mode, res::kModeCurrentX}), CString("  3.00"));
    Checkpoint();
    // However many readings were taken, a request is answered with one measurement. Done picks the
    // reading at 1 inch, while the accept press in the second half picks the one at 3 inches.
    ASSERT_TRUE(Press(mode, IDOK));
    EXPECT_EQ(result_, IDOK);
    auto packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 1u);
    ExpectNear(ItemPosition(packets[0], 0), Vector(1, 0, 0), "the first reading");

    mode = Open();
    ThreeReadings(mode);
    ASSERT_TRUE(Press(mode, res::kModeB1Long));
    EXPECT_EQ(result_, IDOK);
    packets = OfClass(Checkpoint(), kMeasurement);
    ASSERT_EQ(packets.size(), 1u);
    ExpectNear(ItemPosition(packets[0], 0), Vector(3, 0, 0), "the last reading");
}

TEST_F(PointRequestTest, NoReadingOrACancelSendsNothingAndFails) {
    HWND mode = Open();
    // Done without a reading has nothing to answer with, so it fails like a cancel.
    ASSERT_TRUE(Press(mode, IDOK));
    EXPECT_EQ(result_, 0);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());

    mode = Open();
    ThreeReadings(mode);
    ASSERT_TRUE(Press(mode, res::kModeB2Long));  // "Delete Last / Cancel" long
    EXPECT_EQ(result_, 0);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
    // Checked because Done sends the first reading it finds: one left over from the cancelled
    // request would be sent as the answer to the next.
    EXPECT_EQ(Arm().GetPointArrayCount(), 0);

    // The next request starts with no reading left over.
    mode = Open();
    ASSERT_TRUE(Press(mode, IDOK));
    EXPECT_EQ(result_, 0);
    EXPECT_TRUE(OfClass(Checkpoint(), kMeasurement).empty());
}

TEST_F(PointRequestTest, DeletingTheOnlyReadingClearsTheCoordinates) {
    const HWND mode = Open();
    Arm().Position = Vector(kInch, 0, 0);
    ASSERT_TRUE(Press(mode, res::kModeB1Short));
    EXPECT_EQ(harness_->Text({mode, res::kModeCurrentX}), CString("  1.00"));
    ASSERT_TRUE(Press(mode, res::kModeB2Short));
    // Pattern 101 signals a delete that removed a reading, and 102 one that found none. The shown
    // coordinates must go with the last reading, so the user does not take them for one still
    // held.
    EXPECT_EQ(Arm().patterns.back(), 101);
    EXPECT_EQ(harness_->Text({mode, res::kModeCurrentX}), CString(""));
    ASSERT_TRUE(Press(mode, res::kModeB2Short));
    EXPECT_EQ(Arm().patterns.back(), 102);  // nothing left
    ASSERT_TRUE(Press(mode, IDOK));
    // Once its only reading is deleted the request fails on Done, while the discrete mode still
    // succeeds after its points are withdrawn.
    EXPECT_EQ(result_, 0);
}

}  // namespace
