// The two modes Korvane drives, on the headless backend against the
// stand-in Korvane: the auto-proximity run (targets hit by the simulated
// and by a real probe, the shank option, new targets while it runs, the
// stop, what record and delete presses do) and the guided batch (nominals
// one after the other, the threshold, delete, the end of the batch, the
// refusals and what Korvane is told at the end).
#include <gtest/gtest.h>

#include <cmath>

#include "modes/DAutoProxMeas.h"
#include "modes/DGuideMeas.h"
#include "modes/PathModeTestSupport.h"
#include "platform/kova/ui/AudibleError.h"
#include "res/HostDrivenModeDialogs.h"

namespace {

using namespace pathtest;

KovaIPAutoMeasProximity Request(std::vector<std::pair<const char*, Vector>> targets, double tolerance) {
    KovaIPAutoMeasProximity r;
    r.CollectionName = "C";
    r.GroupName = "AP";
    for (const auto& [name, point] : targets) {
        KovaIPAutoMeasProximityEntry e;
        e.Name = name;
        e.Point = point;
        r.Entries.push_back(e);
    }
    r.Tolerance1 = tolerance;
    r.Tolerance2 = 99;
    r.Tolerance3 = 4 * tolerance;
    return r;
}

class AutoProxTest : public PathModeTest {
protected:
    void SetUp() override {
        PathModeTest::SetUp();
        // A probe radius of 0.05 inch, so the distances below read plainly.
        S().ProbeDiameter = 0.1 * kInch;
        S().AutoProxAlarm = 0;
    }
    void Run(const KovaIPAutoMeasProximity& request) {
        Launch([this, request] { return Arm().RunAutoProxMode(request); });
    }
    void Stop() {
        KovaIPAutoMeasProximity stop;
        stop.Stop = true;
        int result = -1;
        harness_->Run([&] { result = Arm().RunAutoProxMode(stop); });
        EXPECT_EQ(result, 1);
    }
    int AlarmTones() const {
        int n = 0;
        for (const auto& b : harness_->Beeps())
            n += (!b.messageBeep && b.frequency >= AudibleError::kFarFrequency &&
                  b.frequency <= AudibleError::kGoodFrequency && b.frequency != 900)
                     ? 1
                     : 0;
        return n;
    }
};

TEST_F(AutoProxTest, TheSimulatedProbeHitsOneTargetEveryTenthPollUnderItsNameThenNoMore) {
    const auto request = Request({{"T1", Vector(10, 0, 0)}, {"T2", Vector(0, 10, 0)}, {"T3", Vector(0, 0, 10)}}, 0.01);
    Run(request);
    const HWND mode = Mode(res::kAutoProxDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(theApp.CurrentModeDialog, CWnd::FromHandle(mode));
    EXPECT_EQ(Arm().AutoProxDialog, CWnd::FromHandle(mode));
    EXPECT_EQ(harness_->Text({mode, res::kAutoProxDiameter}), CString("Tip Dia: 0.100000 in."));
    // Tolerances from inches: the first and the third.
    EXPECT_NEAR(S().GuidedGoodThreshold, 0.01 * kInch, 1e-15);
    EXPECT_NEAR(S().WorkingFieldThreshold, 0.04 * kInch, 1e-15);
    // Korvane is not told of a measurement starting in this mode.
    EXPECT_TRUE(OfClass(Sent(), kInitiated).empty());

    const int sounds = MessageBeeps(MB_ICONASTERISK);
    harness_->Advance(10 * 10 * 5);  // fifty polls
    const auto points = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(points.size(), 3u);
    const char* names[] = {"T1", "T2", "T3"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Str(points[i], "targetName"), names[i]);
        EXPECT_EQ(Str(points[i], "groupName"), "AP");
        ExpectNear(ItemPosition(points[i]), request.Entries[i].Point, 0.01, names[i]);
        EXPECT_GT(ItemPosition(points[i]).Distance(request.Entries[i].Point), 0.0);  // with its jitter
    }
    EXPECT_EQ(MessageBeeps(MB_ICONASTERISK) - sounds, 3);

    Stop();
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);  // ended by Korvane, not by the user's Done
    EXPECT_EQ(Arm().AutoProxDialog, nullptr);
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
    EXPECT_EQ(Arm().MeasurementActive, 0);
}

TEST_F(AutoProxTest, ARecordPressSendsUnderTheNearestTargetInOrOutOfToleranceAndDeleteOnlyWithdraws) {
    UseRealArm();
    Run(Request({}, 0.05));
    ASSERT_NE(Mode(res::kAutoProxDialog), nullptr);
    // No target to name the point after: a record press sends nothing.
    PutProbe(Vector(1, 1, 1) * kInch);
    Press(res::kAutoProxDialog, kB1Short);
    EXPECT_TRUE(OfClass(Sent(), kMeasurement).empty());
    Stop();
    ASSERT_TRUE(finished_);

    Run(Request({{"T1", Vector(1, 1, 1)}, {"T2", Vector(3, 3, 3)}}, 0.05));
    ASSERT_NE(Mode(res::kAutoProxDialog), nullptr);
    // 0.2 inch from T1: 0.15 from the probe's surface, outside. Polls send
    // nothing; the record press sends the point as T1.
    PutProbe(Vector(1.2, 1, 1) * kInch);
    harness_->Advance(50);
    EXPECT_TRUE(OfClass(Sent(), kMeasurement).empty());
    Press(res::kAutoProxDialog, kB1Short);
    auto points = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Str(points[0], "targetName"), "T1");
    ExpectNear(ItemPosition(points[0]), Vector(1.2, 1, 1), 1e-9, "the probe centre, inches");

    // 0.08 inch from T1: hit at the next poll.
    PutProbe(Vector(1.08, 1, 1) * kInch);
    harness_->Advance(10);
    PutProbe(Vector(2, 2, 2) * kInch);
    points = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Str(points[0], "targetName"), "T1");

    // Delete withdraws the two points sent, then nothing; it sends none.
    for (int i = 0; i < 3; ++i) Press(res::kAutoProxDialog, kB2Short);
    const auto packets = Sent();
    EXPECT_EQ(OfClass(packets, kRemove).size(), 2u);
    EXPECT_TRUE(OfClass(packets, kMeasurement).empty());

    ASSERT_TRUE(harness_->Click({Mode(res::kAutoProxDialog), IDCANCEL}));  // "Stop"
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(Spoken().back(), CString("Measurement cancelled."));
}

TEST_F(AutoProxTest, WithTheShankOptionThePointSentIsOnTheShankAxisNotTheTip) {
    UseRealArm();
    S().AutoProxUseShank = true;
    S().ShankRadius = 0.05 * kInch;
    Arm().ProbeDirection = Vector(0, 0, -1);
    Run(Request({{"S1", Vector(1, 1, 0)}}, 0.02));
    EXPECT_EQ(harness_->Text({Mode(res::kAutoProxDialog), res::kAutoProxDiameter}), CString("Shank Dia: 0.100000 in."));
    // The tip two inches above the target; the shank's axis passes through it.
    PutProbe(Vector(1, 1, 2) * kInch);
    harness_->Advance(10);
    PutProbe(Vector(5, 5, 5) * kInch);
    const auto points = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Str(points[0], "targetName"), "S1");
    ExpectNear(ItemPosition(points[0]), Vector(1, 1, 0), 1e-9, "the shank's point");
    Stop();
}

TEST_F(AutoProxTest, ALaterRequestReplacesTheTargetsAndTolerancesOfTheRunningDialog) {
    UseRealArm();
    Run(Request({{"A", Vector(1, 0, 0)}}, 0.05));
    auto* dialog = dynamic_cast<DAutoProxMeas*>(CWnd::FromHandle(Mode(res::kAutoProxDialog)));
    ASSERT_NE(dialog, nullptr);
    int second = -1;
    harness_->Run([&] { second = Arm().RunAutoProxMode(Request({{"B", Vector(0, 2, 0)}}, 0.1)); });
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(finished_);
    EXPECT_EQ(harness_->FindDialog(res::kAutoProxDialog), Mode(res::kAutoProxDialog));
    ASSERT_EQ(dialog->ProximityChecker.Entries.size(), 1u);
    EXPECT_EQ(dialog->ProximityChecker.Entries[0].Name, CString("B"));
    EXPECT_NEAR(S().GuidedGoodThreshold, 0.1 * kInch, 1e-15);
    PutProbe(Vector(1, 0, 0) * kInch);  // the old target: nothing
    harness_->Advance(10);
    PutProbe(Vector(0, 2, 0) * kInch);
    harness_->Advance(10);
    PutProbe(Vector(9, 9, 9) * kInch);
    const auto points = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Str(points[0], "targetName"), "B");
    Stop();
    EXPECT_TRUE(finished_);
}

TEST_F(AutoProxTest, TheDistanceToneSoundsNearATargetAndStaysSilentWithoutTargets) {
    UseRealArm();
    S().AutoProxAlarm = 1;
    PutProbe(Vector(1, 0, 0) * kInch);
    // A working field (2 inches) wide enough for the checker's "no distance"
    // of -1 inch to sound, were it taken as a distance.
    Run(Request({}, 0.5));
    harness_->Advance(1000);
    EXPECT_EQ(AlarmTones(), 0);
    Stop();
    ASSERT_TRUE(finished_);

    // A target 0.1 inch off (within the working field of 0.2): tones.
    Run(Request({{"T", Vector(1.15, 0, 0)}}, 0.05));
    harness_->Advance(1000);
    EXPECT_GT(AlarmTones(), 0);
    Stop();
    ASSERT_TRUE(finished_);
    const int after = AlarmTones();
    harness_->Advance(1000);
    EXPECT_EQ(AlarmTones(), after);  // stopped with the run
}

TEST_F(AutoProxTest, AFailedProbeCheckTellsTheUserAndKorvane) {
    UseRealArm();
    Arm().romer = true;
    Arm().probeOk = false;
    harness_->AnswerMessageBox(IDOK, "Could not validate probe!");
    Run(Request({{"T", Vector(1, 0, 0)}}, 0.05));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(Completions(Sent()), std::vector<int>{3});
    EXPECT_EQ(Mode(res::kAutoProxDialog), nullptr);
}

// ============================================================================
// Guided batch
// ============================================================================

class GuideTest : public PathModeTest {
protected:
    void SetUp() override {
        PathModeTest::SetUp();
        UseRealArm();
        S().GuidedGoodThreshold = 0.05 * kInch;
        KovaIPMeasGroup& batch = Arm().MeasGroup;
        batch.ClearPoints();
        batch.GroupSuffix = "-a";
        batch.TargetSuffix = "-b";
        batch.AddPoint(KovaIPMeasGroupPt("N", "T1", Vector(1, 0, 0)));
        batch.AddPoint(KovaIPMeasGroupPt("N", "T2", Vector(0, 2, 0)));
        PutProbe(Vector(5, 5, 5) * kInch);
    }
    void Run() { Launch([this] { return Arm().RunGuideMode(); }); }
    void RecordAt(const Vector& inches) {
        PutProbe(inches * kInch);
        Press(res::kGuideDialog, kB1Short);
    }
};

TEST_F(GuideTest, NominalsAreMeasuredInTurnWithinTheThresholdAndTheBatchEndsByItself) {
    Run();
    const HWND mode = Mode(res::kGuideDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_NEAR(S().MeasureQueryInterval, 0.1, 1e-15);
    EXPECT_EQ(Spoken().back(), CString("Measure Nominal Point, group, N-a, target, T1-b"));
    EXPECT_EQ(harness_->Text({mode, res::kGuideNominalName}), CString("N-a::T1-b"));
    EXPECT_TRUE(harness_->Topmost(mode));
    auto packets = Sent();
    EXPECT_EQ(OfClass(packets, kInitiated).size(), 1u);
    auto views = OfClass(packets, kServoView);
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(Str(views.back(), "name"), "N-a::T1-b");
    ExpectNear(Vec(views.back().fields.Find("nominal")), Vector(1, 0, 0), 1e-12, "the nominal as received");
    EXPECT_NEAR(views.back().fields.Find("goodThreshold")->AsDouble(), 0.05, 1e-12);

    // Polls follow the probe: the deviation from the nominal is shown.
    PutProbe(Vector(1.5, 0, 0) * kInch);
    harness_->Advance(100);
    EXPECT_EQ(harness_->Text({mode, res::kGuideDelta}), CString("   0.500    0.000    0.000"));
    EXPECT_EQ(harness_->Text({mode, res::kGuideMagnitude}), CString("Mag.=    0.500"));

    // Too far: nothing, and the base's record pattern only.
    RecordAt(Vector(1.06, 0, 0));
    EXPECT_TRUE(OfClass(Sent(), kMeasurement).empty());
    EXPECT_EQ(Arm().patterns, std::vector<int>{100});

    RecordAt(Vector(1.03, 0, 0));
    packets = Sent();
    auto points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Str(points[0], "groupName"), "N-a");
    EXPECT_EQ(Str(points[0], "targetName"), "T1-b");
    EXPECT_EQ(Strings(points[0].fields.Find("notes"))[0], "Guided Point Measurement");
    EXPECT_EQ(Str(OfClass(packets, kServoView).back(), "name"), "N-a::T2-b");
    EXPECT_EQ(harness_->Text({mode, res::kGuideNominalName}), CString("N-a::T2-b"));

    // Delete: back to the first nominal, the point withdrawn; at the first
    // nominal a delete does nothing.
    Press(res::kGuideDialog, kB2Short);
    Press(res::kGuideDialog, kB2Short);
    EXPECT_EQ(OfClass(Sent(), kRemove).size(), 1u);
    EXPECT_EQ(harness_->Text({mode, res::kGuideNominalName}), CString("N-a::T1-b"));
    EXPECT_EQ(Arm().patterns.back(), 101);

    // "Accept Pt" does nothing in this mode.
    ASSERT_TRUE(harness_->Click({mode, IDOK}));
    EXPECT_FALSE(finished_);

    RecordAt(Vector(1, 0, 0.01));
    RecordAt(Vector(0, 2.02, 0));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(Spoken().back(), CString("Guided Measurement Done"));
    packets = Sent();
    points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(Str(points[1], "targetName"), "T2-b");
    EXPECT_EQ(OfClass(packets, kServoView).back().fields.Find("mode")->AsInt64(), 1);
    EXPECT_EQ(Completions(packets), std::vector<int>{2});
    EXPECT_EQ(Arm().MeasGroup.GroupSuffix, CString("-a1"));
    EXPECT_NEAR(S().MeasureQueryInterval, 0.01, 1e-15);
    EXPECT_EQ(Arm().GuideDialog, nullptr);
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
}

TEST_F(GuideTest, AClosedBatchIsReportedUnfinished) {
    Run();
    RecordAt(Vector(1, 0, 0));
    ASSERT_TRUE(harness_->Click({Mode(res::kGuideDialog), IDCANCEL}));  // "Close"
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(Completions(Sent()), std::vector<int>{3});
    EXPECT_NEAR(S().MeasureQueryInterval, 0.01, 1e-15);
}

// Korvane drives the interface: a batch closed early starts no mode, and
// the main dialog polls the arm again.
TEST_F(GuideTest, ABatchClosedWhileKorvaneDrivesTheInterfaceGivesTheArmPollBack) {
    InterfaceActive = true;
    Link().SavedModeName = "Discrete";
    Run();
    ASSERT_NE(Mode(res::kGuideDialog), nullptr);
    ASSERT_TRUE(harness_->Click({Mode(res::kGuideDialog), IDCANCEL}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(Link().GetCurrentMeasureMode(), kMeasureModeDiscrete);
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
    const int polls = Arm().polls;
    harness_->Advance(1000);
    EXPECT_GE(Arm().polls - polls, 3);
}

TEST_F(GuideTest, ABusyGuideAndAnEmptyBatchAreRefused) {
    GuideModeBusy = true;
    Run();
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_TRUE(Completions(Sent()).empty());
    GuideModeBusy = false;

    Arm().MeasGroup.ClearPoints();
    harness_->AnswerMessageBox(IDOK, "No points in batch!");
    Run();
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(Completions(Sent()), std::vector<int>{3});
    EXPECT_FALSE(GuideModeBusy);
}

}  // namespace
