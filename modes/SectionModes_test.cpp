// The cross-section and theoretical-point modes with their launchers, on
// the headless backend against the stand-in Korvane: the set-up
// dialog, crossings sent with the section level in the group name, the
// stream paused and resumed, the run ended or cancelled and what the
// launcher reports; the two edges and the corner they point to.
#include <gtest/gtest.h>

#include "modes/DPreSection.h"
#include "modes/DSectionMeas.h"
#include "modes/DTheoMeas.h"
#include "modes/PathModeTestSupport.h"
#include "res/SectionDialogs.h"

namespace {

using namespace pathtest;

const char* const kLine = "KovaIPGeomLine";

class SectionTest : public PathModeTest {
protected:
    void SetUp() override {
        PathModeTest::SetUp();
        UseRealArm();
        Link().Units->LengthUnit = 2;  // millimetres
    }
    // The set-up filled in and confirmed; the section (or
    // theoretical-point) dialog is then running.
    void Specify(int axisButton, const char* value) {
        const HWND spec = Mode(res::kSectionSpecDialog);
        ASSERT_NE(spec, nullptr);
        ASSERT_TRUE(harness_->Click({spec, axisButton}));
        ASSERT_TRUE(harness_->SetText({spec, res::kSectionSpecValue}, value));
        ASSERT_TRUE(harness_->Click({spec, IDOK}));
    }
    // One poll with the probe at p (metres).
    void SampleAt(const Vector& p) {
        PutProbe(p);
        harness_->Advance(10);
    }
    // "Record / Delete Last" long (button 2): nothing withdrawn, the name kept.
    void ExpectLongDeleteWithdrawsNothing() {
        Sent();
        const CString name = S().PointName;
        Press(res::kSectionDialog, kB2Long);
        EXPECT_TRUE(OfClass(Sent(), kRemove).empty());
        EXPECT_EQ(S().PointName, name);
    }
    // From 15 mm across the 10 mm spacing's planes at 20 and 30 mm: two
    // crossings.
    void CrossTwice() {
        SampleAt(Vector(0.025, 0.1, 0.2));
        SampleAt(Vector(0.035, 0.1, 0.2));
    }
};

TEST_F(SectionTest, CrossingsOfASpacingAreSentWithTheirLevelAndDoneCountsAsMeasured) {
    Launch([this] { return Arm().RunSectionMode(); });
    const HWND spec = Mode(res::kSectionSpecDialog);
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(harness_->Text({spec, res::kSectionSpecUnit}), CString("mm"));
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);  // the set-up is no mode
    Specify(res::kSectionSpecAxisX, "10");
    const HWND mode = Mode(res::kSectionDialog);
    ASSERT_NE(mode, nullptr);
    auto* section = dynamic_cast<DSectionMeas*>(CWnd::FromHandle(mode));
    EXPECT_EQ(theApp.CurrentModeDialog, section);
    EXPECT_EQ(section->SectionAxis, 0);
    EXPECT_NEAR(section->SectionValue, 0.01, 1e-15);
    EXPECT_EQ(Spoken().back(), CString("Cross Section Plane"));
    EXPECT_EQ(harness_->Text({mode, res::kSectionRecording}), CString("OFF"));
    EXPECT_EQ(OfClass(Sent(), kInitiated).size(), 1u);

    // Recording: every poll is a sample of the path.
    PutProbe(Vector(0.015, 0.1, 0.2));
    Press(res::kSectionDialog, kB1Short);
    EXPECT_EQ(harness_->Text({mode, res::kSectionRecording}), CString("ON"));
    SampleAt(Vector(0.025, 0.3, 0.2));  // crosses 20 mm halfway
    // The first crossing is shown only together with the second.
    EXPECT_EQ(harness_->Text({mode, res::kSectionCurrentX}), CString("X"));
    auto points = OfClass(Sent(), kMeasurement);
    EXPECT_EQ(points.size(), 1u);  // ... though it is sent at once
    SampleAt(Vector(0.045, 0.3, 0.2));  // two levels in one step: nothing
    SampleAt(Vector(0.035, 0.5, 0.2));  // crosses 40 mm halfway
    for (const Received& p : OfClass(Sent(), kMeasurement)) points.push_back(p);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(Str(points[0], "groupName"), "G  (20.000 mm)");
    EXPECT_EQ(Str(points[0], "targetName"), "P1");
    ExpectNear(ItemPosition(points[0]), Vector(0.02, 0.2, 0.2) / kInch, 1e-9, "first crossing, inches");
    EXPECT_EQ(Str(points[1], "groupName"), "G  (40.000 mm)");
    ExpectNear(ItemPosition(points[1]), Vector(0.04, 0.4, 0.2) / kInch, 1e-9, "second crossing");
    EXPECT_EQ(Strings(points[0].fields.Find("notes")),
              (std::vector<std::string>{"Cross Section Measurement", "X-Axis = 0.010000"}));
    EXPECT_EQ(harness_->Text({mode, res::kSectionCount}), CString("2 Points Sent"));
    EXPECT_EQ(harness_->Text({mode, res::kSectionCurrentX}), CString(" 40.00"));
    EXPECT_EQ(harness_->Text({mode, res::kSectionLastX}), CString(" 20.00"));
    EXPECT_EQ(S().PointName, CString("P3"));

    // Delete-last pauses; the path goes on from where it paused.
    Press(res::kSectionDialog, kB2Short);
    EXPECT_EQ(harness_->Text({mode, res::kSectionRecording}), CString("OFF"));
    SampleAt(Vector(0.055, 0.5, 0.2));
    EXPECT_TRUE(OfClass(Sent(), kMeasurement).empty());
    Press(res::kSectionDialog, kB1Short);  // resumes at 55 mm: 35 -> 55 crossed two levels
    SampleAt(Vector(0.065, 0.5, 0.2));     // 55 -> 65 crosses 60 mm
    points = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Str(points[0], "groupName"), "G  (60.000 mm)");

    ASSERT_TRUE(harness_->Click({mode, IDOK}));  // Done
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(Spoken().back(), CString("Section Measurement ended"));
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(S().PointName, CString("P1"));
    EXPECT_EQ(Mode(res::kSectionSpecDialog), nullptr);
    EXPECT_EQ(Arm().GetPointArrayCount(), 0);
}

TEST_F(SectionTest, ThePlaneThroughTheOriginAndTheSimulatedProbeOnIt) {
    Arm().Connected = 0;
    Launch([this] { return Arm().RunSectionMode(); });
    Specify(res::kSectionSpecAxisZ, "0");
    const HWND mode = Mode(res::kSectionDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(harness_->Visible({mode, res::kSectionB1Short}));
    harness_->Advance(20);
    EXPECT_EQ(Arm().Position.z, 0.0);  // the simulated probe sits on the plane
    ASSERT_TRUE(harness_->Click({mode, res::kSectionB1Short}));
    harness_->Advance(40);
    const auto points = OfClass(Sent(), kMeasurement);
    ASSERT_GE(points.size(), 2u);
    for (const Received& p : points) {
        EXPECT_EQ(Str(p, "groupName"), "G");  // no level text for the one plane
        EXPECT_EQ(ItemPosition(p).z, 0.0);
    }
    ASSERT_TRUE(harness_->Click({mode, IDOK}));
    EXPECT_EQ(result_, 1);
}

// A real arm's positions come as events, not at every poll: polls without
// a new reading after a crossing send nothing more.
TEST_F(SectionTest, PollsWithoutANewReadingAfterACrossingSendNothing) {
    Launch([this] { return Arm().RunSectionMode(); });
    Specify(res::kSectionSpecAxisX, "0");
    PutProbe(Vector(-0.01, 0.1, 0.2));
    Press(res::kSectionDialog, kB1Short);
    SampleAt(Vector(0.03, 0.1, 0.2));
    harness_->Advance(50);
    auto points = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    ExpectNear(ItemPosition(points[0]), Vector(0, 0.1, 0.2) / kInch, 1e-9, "the crossing at t = 0.25");
    SampleAt(Vector(0.03, 0.1, 0.2));  // the same reading again: same side
    SampleAt(Vector(-0.01, 0.1, 0.2));
    harness_->Advance(50);
    points = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    ExpectNear(ItemPosition(points[0]), Vector(0, 0.1, 0.2) / kInch, 1e-9, "the way back");
    ASSERT_TRUE(harness_->Click({Mode(res::kSectionDialog), IDOK}));
}

TEST_F(SectionTest, ACancelledSectionRunIsAFailureAndTheNamesStay) {
    Launch([this] { return Arm().RunSectionMode(); });
    Specify(res::kSectionSpecAxisY, "5");
    PutProbe(Vector(0, 0.004, 0));
    Press(res::kSectionDialog, kB1Short);
    SampleAt(Vector(0, 0.006, 0));
    EXPECT_EQ(OfClass(Sent(), kMeasurement).size(), 1u);
    Press(res::kSectionDialog, kB2Long);  // "Delete Last / Cancel" long
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(Spoken().back(), CString("Measurement cancelled."));
    EXPECT_EQ(S().GroupName, CString("G"));
    EXPECT_EQ(Mode(res::kSectionSpecDialog), nullptr);
    EXPECT_EQ(Arm().GetPointArrayCount(), 0);

    // Cancelling the set-up itself runs no section.
    Launch([this] { return Arm().RunSectionMode(); });
    ASSERT_TRUE(harness_->Click({Mode(res::kSectionSpecDialog), IDCANCEL}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(Mode(res::kSectionDialog), nullptr);
}

// The long "Record / Delete Last" withdraws only the crossings this run sent
// as measurements: not what an earlier run sent, nor a crossing that went
// into the cloud.
TEST_F(SectionTest, RecordDeleteLongWithdrawsOnlyTheCrossingsThisRunSentAsMeasurements) {
    S().Button2Function = 4;
    Launch([this] { return Arm().RunSectionMode(); });
    Specify(res::kSectionSpecAxisX, "10");
    PutProbe(Vector(0.015, 0.1, 0.2));
    Press(res::kSectionDialog, kB2Short);  // recording on
    CrossTwice();
    EXPECT_EQ(OfClass(Sent(), kMeasurement).size(), 2u);
    ASSERT_TRUE(harness_->Click({Mode(res::kSectionDialog), IDOK}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(S().PointName, CString("P1"));

    Launch([this] { return Arm().RunSectionMode(); });
    Specify(res::kSectionSpecAxisX, "10");
    ExpectLongDeleteWithdrawsNothing();  // the earlier run's crossings stay
    S().SendAllPointsAsCloud = 1;
    PutProbe(Vector(0.015, 0.1, 0.2));
    Press(res::kSectionDialog, kB2Short);
    CrossTwice();
    auto packets = Sent();
    EXPECT_TRUE(OfClass(packets, kMeasurement).empty());
    EXPECT_FALSE(OfClass(packets, "KovaIPCloud").empty());
    ExpectLongDeleteWithdrawsNothing();

    S().SendAllPointsAsCloud = 0;
    SampleAt(Vector(0.015, 0.1, 0.2));  // back over two levels in one step: nothing
    CrossTwice();
    EXPECT_EQ(OfClass(Sent(), kMeasurement).size(), 2u);
    EXPECT_EQ(S().PointName, CString("P3"));
    for (const char* name : {"P2", "P1"}) {
        Press(res::kSectionDialog, kB2Long);
        EXPECT_EQ(Classes(Sent()), std::vector<std::string>{kRemove});
        EXPECT_EQ(S().PointName, CString(name));
    }
    ExpectLongDeleteWithdrawsNothing();
    ASSERT_TRUE(harness_->Click({Mode(res::kSectionDialog), IDOK}));
}

// ============================================================================
// Theoretical point
// ============================================================================

class TheoTest : public SectionTest {
protected:
    void RecordAt(const Vector& p) {
        PutProbe(p);
        Press(res::kTheoDialog, kB1Short);
    }
    int Group(int index) {
        const ArmPointArray* g = Arm().GetPointArray(index);
        return g ? g->GetSize() : -1;
    }
};

TEST_F(TheoTest, TwoEdgesAcrossThePlaneGiveTheCornerAndBothLines) {
    S().GeometryName = "TP1";
    S().ProbeDiameter = 0.004;
    const double r = 0.002;
    Launch([this] { return Arm().RunTheoPointMode(); });
    Specify(res::kSectionSpecAxisY, "0");
    const HWND mode = Mode(res::kTheoDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(harness_->Enabled({mode, IDOK}));
    EXPECT_EQ(Spoken().back(), CString("Scan First Line"));

    // The first edge, along x towards the corner at the origin: the probe
    // goes back and forth across y = 0.
    RecordAt(Vector(0.03, -0.01, 0));
    RecordAt(Vector(0.03, 0.01, 0));   // crossing at x = 30 mm
    EXPECT_TRUE(harness_->Enabled({mode, IDOK}));
    Press(res::kTheoDialog, kB1Long);  // one point is no line: nothing
    EXPECT_EQ(Spoken().back(), CString("Scan First Line"));
    RecordAt(Vector(0.02, 0.01, 0));   // same side: nothing
    RecordAt(Vector(0.02, -0.01, 0));  // crossing at x = 20 mm
    auto points = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(ItemPosition(points[0]), Vector(0.03, 0, 0) / kInch, 1e-9, "first crossing");
    EXPECT_EQ(harness_->Text({mode, res::kTheoFirstLine}), CString("2 Points Recorded"));
    Press(res::kTheoDialog, kB1Long);
    EXPECT_EQ(Spoken().back(), CString("Scan Second Line"));

    // The second edge, along z. Moving over from the first edge crossed the
    // plane once more; delete takes back that crossing only, whatever the
    // presses in between, and a second delete has nothing to take.
    RecordAt(Vector(0, 0.01, 0.04));  // crossing midway from (0.02, -0.01, 0)
    EXPECT_EQ(harness_->Text({mode, IDOK}), CString("Done"));
    EXPECT_EQ(Group(1), 1);
    RecordAt(Vector(0, 0.01, 0.05));  // same side
    Press(res::kTheoDialog, kB2Short);
    Press(res::kTheoDialog, kB2Short);
    EXPECT_EQ(Group(1), 0);
    EXPECT_EQ(Group(0), 2);
    EXPECT_EQ(Arm().patterns.back(), 102);
    auto packets = Sent();
    EXPECT_EQ(OfClass(packets, kRemove).size(), 1u);
    EXPECT_EQ(OfClass(packets, kMeasurement).size(), 1u);
    RecordAt(Vector(0, 0.01, 0.03));   // same side
    RecordAt(Vector(0, -0.01, 0.03));  // crossing at z = 30 mm
    RecordAt(Vector(0, -0.01, 0.02));
    RecordAt(Vector(0, 0.01, 0.02));   // crossing at z = 20 mm
    EXPECT_EQ(harness_->Text({mode, res::kTheoSecondLine}), CString("2 Points Recorded"));
    Sent();

    Press(res::kTheoDialog, kB1Long);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(Spoken().back(), CString("Theoretical Point Measurement ended"));
    packets = Sent();
    points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 1u);
    // The corner with both edges moved by the probe radius, sent as is.
    ExpectNear(ItemPosition(points[0]), Vector(r, 0, r) / kInch, 1e-9, "the theoretical point");
    EXPECT_EQ(points[0].fields.Find("radius1")->AsDouble(), 0.0);
    EXPECT_EQ(Strings(points[0].fields.Find("notes")), (std::vector<std::string>{"Theoretical Point", "Y-Axis = 0.000000"}));
    const auto lines = OfClass(packets, kLine);
    ASSERT_EQ(lines.size(), 2u);
    // Every accept took a name, the one that failed included: TP1, TP2,
    // then TP3 for the corner.
    EXPECT_EQ(Str(lines[0], "name"), "TP3_LineA");
    EXPECT_EQ(Str(lines[1], "name"), "TP3_LineB");
    const std::string shortName = Link().InstrumentShortName.str();
    EXPECT_EQ(Strings(lines[0].fields.Find("notes")),
              std::vector<std::string>{"Line From " + shortName + " Theoretical Point"});
    EXPECT_EQ(Strings(lines[1].fields.Find("notes")),
              std::vector<std::string>{"Line From" + shortName + " Theoretical Point"});
    ExpectNear(Vec(lines[0].fields.Find("point1")), Vector(0.03, 0, r) / kInch, 1e-9, "line A moved by r");
    ExpectNear(Vec(lines[1].fields.Find("point2")), Vector(r, 0, 0.02) / kInch, 1e-9, "line B moved by r");
    // ... and the finished run moves it on once more.
    EXPECT_EQ(S().GeometryName, CString("TP5"));
    EXPECT_EQ(S().GroupName, CString("G1"));
}

TEST_F(TheoTest, ParallelEdgesAcceptNothingAndTheAcceptStaysUsable) {
    Launch([this] { return Arm().RunTheoPointMode(); });
    Specify(res::kSectionSpecAxisY, "0");
    for (double x : {0.03, 0.02}) {
        RecordAt(Vector(x, -0.01, 0));
        RecordAt(Vector(x, 0.01, 0));
    }
    Press(res::kTheoDialog, kB1Long);
    for (double x : {0.03, 0.02}) {
        RecordAt(Vector(x, -0.01, 0.01));
        RecordAt(Vector(x, 0.01, 0.01));
    }
    Sent();
    Press(res::kTheoDialog, kB1Long);
    EXPECT_FALSE(finished_);
    EXPECT_TRUE(OfClass(Sent(), kMeasurement).empty());
    auto* theo = dynamic_cast<DTheoMeas*>(CWnd::FromHandle(Mode(res::kTheoDialog)));
    ASSERT_NE(theo, nullptr);
    EXPECT_EQ(theo->AcceptGuard, 0);
    ASSERT_TRUE(harness_->Click({Mode(res::kTheoDialog), IDCANCEL}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
}

}  // namespace
