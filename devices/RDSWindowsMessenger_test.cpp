// The messenger on the headless backend with the service played in process:
// what each event writes into the driver, the scanner events into the
// clouds, the arm display page, the beeps, and the blocking requests with
// their answers and their time-outs on the virtual clock.
#include "devices/RDSWindowsMessenger.h"

#include <gtest/gtest.h>

#include <cmath>

#include "devices/DConfigureInstrument.h"
#include "devices/DExternalScannerMeas.h"
#include "devices/RdsArmTestSupport.h"
#include "devices/RdsWindowMessages.h"
#include "devices/rds/DisplayRecords.h"
#include "devices/rds/ParameterRecords.h"
#include "devices/rds/RequestRecords.h"
#include "devices/rds/ScanRecords.h"
#include "devices/rds/TestBytes.h"
#include "platform/kova/math/Angles.h"
#include "platform/ui/System.h"

using namespace rdsarm_test;
using namespace Rds::Api;

namespace {

using MessengerTest = DriverTest;

// The tolerance is absolute and only absorbs rounding from unit conversion and frame arithmetic.
// The checks are non-fatal, so one call reports every component that is off.
void ExpectVector(const Vector& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-12);
    EXPECT_NEAR(v.y, y, 1e-12);
    EXPECT_NEAR(v.z, z, 1e-12);
}

// --- positions ------------------------------------------------------------------------

TEST_F(MessengerTest, APositionBecomesMetresTheProbeFrameJointsInDegreesAndHeldButtons) {
    // The second argument lists the three buttons from index 0, while IsButtonHeld counts from 1,
    // so the 1 in the middle is button 2.
    ArmDataRecord r = PositionRecord(0, {0, 1, 0});
    // Record positions are in millimetres and the driver keeps metres, so 254 must arrive as
    // 0.254.
    r.SetPosition({254, -25.4, 1000});
    // The probe's axes: x along X, y along Z, z along -Y.
    r.SetAxis(0, {1, 0, 0});
    // This axis and the next come back negated in the driver's frame: (0, 0, 1) becomes y = (0, 0,
    // -1) and (0, -1, 0) becomes z = (0, 1, 0). Negating both keeps the frame right-handed, and
    // ProbeDirection equals the resulting z axis.
    r.SetAxis(1, {0, 0, 1});
    r.SetAxis(2, {0, -1, 0});
    // Joint angles travel in radians; DTR turns 10, 20 ... 70 degrees into them. All seven are
    // filled although a six-axis arm takes only the first six.
    for (int j = 0; j < 7; ++j) r.SetJointAngle(j, (10.0 * (j + 1)) * DTR);
    SendPosition(r);

    EXPECT_NEAR(arm_->Position.x, 0.254, 1e-12);
    EXPECT_NEAR(arm_->Position.y, -0.0254, 1e-12);
    EXPECT_NEAR(arm_->Position.z, 1.0, 1e-12);
    ExpectVector(arm_->ProbeDirection, 0, 1, 0);
    ExpectVector(arm_->ProbeTransform.GetXAxis(), 1, 0, 0);
    ExpectVector(arm_->ProbeTransform.GetYAxis(), 0, 0, -1);
    ExpectVector(arm_->ProbeTransform.GetZAxis(), 0, 1, 0);
    ExpectVector(arm_->ProbeTransform.GetTranslation(), 0.254, -0.0254, 1.0);
    // Six axes: J1 + 180, J2 + 90, J3, J4 + 90, -J5, J6.
    const double six[6] = {190, 110, 30, 130, -50, 60};
    // This must be fatal, because the loop below indexes the list up to the expected size.
    ASSERT_EQ(arm_->Joints.GetSize(), 6);
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(arm_->Joints[j], six[j], 1e-9) << j;
    EXPECT_FALSE(Messenger().IsButtonHeld(1));
    EXPECT_TRUE(Messenger().IsButtonHeld(2));
    EXPECT_FALSE(Messenger().IsButtonHeld(3));
}

// The first five joints follow the six-axis rules. The sixth is negated, 60 to -60, and the
// seventh turns 70 into 20, which fits 90 - J7.
TEST_F(MessengerTest, SevenAxisJointsTurnTheSixthAndSeventh) {
    arm_->ArmBase::Connect(7);  // the joints sized as a seven-axis connect sizes them
    ArmDataRecord r = PositionRecord();
    for (int j = 0; j < 7; ++j) r.SetJointAngle(j, (10.0 * (j + 1)) * DTR);
    SendPosition(r);
    const double seven[7] = {190, 110, 30, 130, -50, -60, 20};
    ASSERT_EQ(arm_->Joints.GetSize(), 7);
    for (int j = 0; j < 7; ++j) EXPECT_NEAR(arm_->Joints[j], seven[j], 1e-9) << j;
}

// JointCount and the size of Joints are separate state and can disagree. Storing a position has to
// respect the list's own size and must not grow it to match the count.
TEST_F(MessengerTest, AJointCountAboveTheJointsHeldNeverWritesPastThem) {
    arm_->JointCount = 7;  // a count the joint list was never sized for
    ASSERT_EQ(arm_->Joints.GetSize(), 6);
    SendPosition(PositionRecord());
    EXPECT_EQ(arm_->Joints.GetSize(), 6);
}

// Start and end arrive as flags in separate position records. With auto-increment on, the end flag
// moves the group from G1 to G2 and leaves the point name at P1 for the new group.
TEST_F(MessengerTest, ScanFlagsSetAndClearScanningAndTheEndAdvancesTheGroup) {
    Settings().AutoIncrementCloudName = 1;
    Settings().GroupName = "G1";
    SendPosition(PositionRecord(ArmDataRecord::ScanStartedFlag));
    EXPECT_TRUE(arm_->IsScanning());
    SendPosition(PositionRecord(ArmDataRecord::ScanEndedFlag));
    EXPECT_FALSE(arm_->IsScanning());
    EXPECT_EQ(Settings().GroupName, CString("G2"));
    EXPECT_EQ(Settings().PointName, CString("P1"));
}

TEST_F(MessengerTest, EveryTwentiethPositionSendsALiveUpdateOnlyWithAScannerMountedAndNotAcquiring) {
    // A live update takes the joints as sent; they move on every event here.
    auto run = [&](int events, bool scannerProbe, uint32_t flags) {
        arm_->ScannerProbe = scannerProbe ? 1 : 0;
        // The index restarts at 1 in every run, so joint 0 is 0.1 rad on the first event of a run
        // whatever came before it.
        for (int i = 1; i <= events; ++i) {
            ArmDataRecord r = PositionRecord(flags);
            r.SetJointAngle(0, i * 0.1);
            SendPosition(r);
        }
    };
    run(19, true, 0);
    EXPECT_EQ(arm_->LastSentJoints[0], 0.0);
    run(1, true, 0);  // the 20th
    // The 20th event is the first of its own run, so joint 0 is 0.1 rad, about 5.73 degrees, plus
    // the 180 degree offset of the first joint.
    EXPECT_NEAR(arm_->LastSentJoints[0], 180 + 0.1 / DTR, 1e-9);
    const double sent = arm_->LastSentJoints[0];
    // Twenty events in a row reach a multiple of twenty from any starting count, so an unchanged
    // joint here is due to the missing scanner and not to the counter.
    run(20, false, 0);  // no scanner
    EXPECT_EQ(arm_->LastSentJoints[0], sent);
    run(20, true, ArmDataRecord::TriggeredPositionFlag | ArmDataRecord::ScanTriggerActiveFlag);  // acquiring
    EXPECT_EQ(arm_->LastSentJoints[0], sent);
}

// --- arm status -------------------------------------------------------------------------

TEST_F(MessengerTest, TheFirstConnectedStatusNamesTheArmAndConnectsIt) {
    // The arguments after the name are the configuration, the mouse mode and whether the arm has a
    // display. The state is 2 here and 1 in other tests; both count as connected, and 0 is
    // disconnected.
    Send(1000, Status(2, u"Absolute 7520", 0, 1, 1));
    EXPECT_EQ(arm_->Connected, 1);
    EXPECT_EQ(arm_->ArmName, CString("Absolute 7520"));
    EXPECT_EQ(arm_->IsMouseMode(), 1);
    EXPECT_TRUE(Messenger().HasArmDisplay());
}

// The same record is sent twice, so the different outcome comes purely from the messenger
// remembering that it has already seen a status.
TEST_F(MessengerTest, AFirstTrackerStatusMarksTheTrackerAndCopiesNothingElseTheNextDoes) {
    Send(1000, Status(1, u"Tracker", ArmStatusRecord::TrackerConfiguration, 1, 1));
    EXPECT_TRUE(Messenger().IsTrackerConfigured());
    EXPECT_EQ(arm_->Connected, 0);
    EXPECT_TRUE(arm_->ArmName.IsEmpty());
    EXPECT_EQ(arm_->IsMouseMode(), 0);
    EXPECT_FALSE(Messenger().HasArmDisplay());
    Send(1000, Status(1, u"Tracker", ArmStatusRecord::TrackerConfiguration, 1, 1));
    EXPECT_EQ(arm_->IsMouseMode(), 1);
    EXPECT_TRUE(Messenger().HasArmDisplay());
    EXPECT_EQ(arm_->Connected, 0);  // only a first status connects
}

TEST_F(MessengerTest, ADisconnectedStatusWhileConnectedAsksWhetherToShutDown) {
    Connect();
    // The answer is set up before the event because the question is asked, and must be answered,
    // while the status callback is still running.
    harness_.AnswerMessageBox(IDNO, "Arm Disconnected! Shut down?");
    Send(1000, Status(0));
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_EQ(arm_->Connected, 1);  // the answer, not the status, decides
    EXPECT_TRUE(fw::ProcessPendingMessages());  // No: no quit

    // While an automatic connect is running a disconnected status is expected, so the question is
    // suppressed and the count of boxes stays at 1.
    Messenger().SetAutoConnectRunning(true);
    Send(1000, Status(0));
    EXPECT_EQ(harness_.MessageBoxes().size(), 1u);  // not while connecting
    Messenger().SetAutoConnectRunning(false);

    harness_.AnswerMessageBox(IDYES, "Arm Disconnected! Shut down?");
    Send(1000, Status(0));
    EXPECT_EQ(harness_.MessageBoxes().size(), 2u);
    // ProcessPendingMessages returns false once a quit has been requested. The Yes case comes last
    // because the messenger's waits also give up when the program is quitting.
    EXPECT_FALSE(fw::ProcessPendingMessages());  // Yes: the program quits
}

TEST_F(MessengerTest, TheServiceGoingAwayDisconnectsTheArm) {
    Connect();
    service_.DestroyWindow();
    // The loss is noticed by a periodic liveness check and not at the moment the window goes, so
    // the clock must pass one full period before the arm is seen as disconnected.
    harness_.Advance(WindowsMessagingWindow::LivenessPeriodMs + 10);
    EXPECT_EQ(arm_->Connected, 0);
}

// --- probes -------------------------------------------------------------------------------

struct ProbeCase {
    int32_t type;
    // Decides the kind for type 32: subtype 4 is a scanner and subtype 5 a touch probe. The other
    // cases leave it at 0.
    int32_t subtype;
    bool valid;
    // Not simply the opposite of valid: type 0 is neither a usable touch probe nor a scanner.
    bool scannerFlag;
};

class ProbeKinds : public DriverTest, public ::testing::WithParamInterface<ProbeCase> {};

// The diameter comes in millimetres and is stored in metres, 3.0 to 0.003, and it is stored for
// every kind tested, including scanners and type 0.
TEST_P(ProbeKinds, SetTheDiameterValidityAndScannerFlag) {
    const ProbeCase c = GetParam();
    Send(1001, Probe(c.type, 3.0, c.subtype, u"Mounted"));
    EXPECT_DOUBLE_EQ(Settings().ProbeDiameter, 0.003);
    EXPECT_EQ(Messenger().GetProbeType(), c.type);
    EXPECT_EQ(Messenger().GetProbeName(), CString("Mounted"));
    EXPECT_EQ(arm_->ProbeValid, c.valid);
    EXPECT_EQ(arm_->CheckProbe(), c.valid ? 1 : 0);
    EXPECT_EQ(arm_->ScannerProbe != 0, c.scannerFlag);
}

INSTANTIATE_TEST_SUITE_P(Types, ProbeKinds,
                         ::testing::Values(ProbeCase{2, 0, true, false}, ProbeCase{0, 0, false, false},
                                           ProbeCase{11, 0, false, true}, ProbeCase{12, 0, false, true},
                                           ProbeCase{14, 0, false, true}, ProbeCase{35, 0, false, true},
                                           ProbeCase{32, 4, false, true}, ProbeCase{32, 5, true, false}));

TEST_F(MessengerTest, AProbeChangeSwitchesTheModeOnlyOnceStartedUpConnectedAndForANewType) {
    Connect();
    // The event still updates what is known about the probe, but the measuring mode and the
    // scanner run are left alone until StartupComplete is set.
    Send(1001, Probe(12));  // before the start-up has finished
    EXPECT_EQ(Settings().MeasureMode, 0);
    EXPECT_FALSE(arm_->IsScanning());

    arm_->StartupComplete = 1;
    // This is the same type as the event before start-up, yet it must switch the mode. A change
    // ignored during start-up therefore may not be remembered as handled, or the scanner would
    // never get its mode.
    Send(1001, Probe(12));  // the scanner: scanner mode, its run started
    EXPECT_EQ(Settings().MeasureMode, kMeasureModeScanner);
    EXPECT_TRUE(arm_->IsScanning());
    EXPECT_TRUE(Requests(SwitchProbeId).empty());  // mounted already: no switch asked for

    // Set only now, so that the single increment checked below, Scan1 to Scan2, can come only from
    // the end of this run.
    Settings().AutoIncrementCloudName = 1;
    Settings().GroupName = "Scan1";
    Send(1001, Probe(2));  // a touch probe again: the run ends, discrete mode
    EXPECT_EQ(Settings().MeasureMode, kMeasureModeDiscrete);
    EXPECT_FALSE(arm_->IsScanning());
    EXPECT_EQ(arm_->ScannerProbe, 0);
    EXPECT_EQ(Settings().GroupName, CString("Scan2"));  // the ended run's group is closed

    // A probe change with no run going advances nothing.
    Send(1001, Probe(3));
    EXPECT_EQ(Settings().GroupName, CString("Scan2"));
}

// --- scanner events ----------------------------------------------------------------------------

Bytes ScanLine(int points, bool intensity, uint32_t intensityWord = 1) {
    // Builds the event bytes by hand: a 48-byte head starting with the point count, one extra word
    // in the intensity form, then 36 bytes a point, or 40 with the intensity byte and its padding.
    rds_test::Wire w;
    w.u32(static_cast<uint32_t>(points)).zeros(44);
    if (intensity) w.u32(intensityWord);
    for (int i = 0; i < points; ++i) {
        // Coordinates are in millimetres chosen to give whole inches: point i lies at x = i inches
        // and z = 10 inches.
        w.u32(0).u32(0).u32(0).f64(25.4 * i).f64(0).f64(254);
        // The intensity is 10 + i, so a point's grey value tells which index survived the
        // thinning.
        if (intensity) w.u8(static_cast<uint8_t>(10 + i)).zeros(3);
    }
    return w.bytes;
}

class ScannerEvents : public DriverTest {
protected:
    // The base set-up must come first because the settings and the arm are used right after it.
    // Thinning by 5 keeps indices 0, 5, 10 and so on, and with the angle filter off the point
    // counts depend on thinning alone.
    void SetUp() override {
        DriverTest::SetUp();
        Settings().ThinningFactor = 5;
        Settings().MinAngleFilter = false;
        arm_->SetScanning(true);
    }
    // Scan lines are accepted only after a position with these flags, and that position also
    // supplies the probe frame stored with the stripes. A later plain position closes the gate
    // again.
    void Trigger() {
        SendPosition(PositionRecord(ArmDataRecord::TriggeredPositionFlag | ArmDataRecord::ScanTriggerActiveFlag));
    }
    size_t StripePoints() { return arm_->StripeCloud->GetPointCount(); }
};

TEST_F(ScannerEvents, AScanLineOutsideStripeModeGoesToTheCloudThinnedAndInInches) {
    Settings().SendScanStripeClouds = false;
    Trigger();
    Send(1008, ScanLine(12, false));
    // Points 0, 5 and 10.
    ASSERT_EQ(arm_->Cloud->GetPointCount(), 3u);
    // The second kept point is index 5 of the line: x = 5 * 25.4 mm is 5 inches, and z = 254 mm is
    // 10 inches.
    const KovaIPCloudBlockPt second = arm_->Cloud->Blocks[0].Points[1];
    EXPECT_DOUBLE_EQ(second.x, 5.0);
    EXPECT_DOUBLE_EQ(second.z, 10.0);
}

// Each condition is taken away in turn: a run without the trigger, the trigger without a run, and
// a run whose trigger has ended. The cloud must still be empty after all three.
TEST_F(ScannerEvents, ScanLinesNeedTheTriggerAndARun) {
    Settings().SendScanStripeClouds = false;
    Send(1008, ScanLine(12, false));  // no triggered position yet
    Trigger();
    arm_->SetScanning(false);
    Send(1008, ScanLine(12, false));
    EXPECT_EQ(arm_->Cloud->GetPointCount(), 0u);
    SendPosition(PositionRecord());  // a plain position ends the trigger
    arm_->SetScanning(true);
    Send(1008, ScanLine(12, false));
    EXPECT_EQ(arm_->Cloud->GetPointCount(), 0u);
}

TEST_F(ScannerEvents, InStripeModeEachLineIsOneStripeWithTheProbeFrameInInches) {
    Trigger();
    Send(1008, ScanLine(12, false));
    Send(1008, ScanLine(6, false));
    EXPECT_EQ(arm_->StripeCloud->Stripes.size(), 2u);
    EXPECT_EQ(StripePoints(), 5u);  // 3 + 2
    // The frame comes from the position sent by Trigger, not from the scan line, so a stripe is
    // only placed correctly if the position arrives first. It is converted to inches like the
    // points.
    const Transform frame = arm_->StripeCloud->Stripes.back().Frame;
    EXPECT_NEAR(frame.GetTranslation().x, 100 / 25.4, 1e-9);  // 100 mm
}

TEST_F(ScannerEvents, IntensitiesGoToTheE57StripesAsGreyAndAZeroWordIsAPlainLine) {
    Trigger();
    Send(1011, ScanLine(6, true));
    ASSERT_EQ(arm_->StripeCloudE57->Stripes.size(), 1u);
    const auto& points = arm_->StripeCloudE57->Stripes[0].Points;
    ASSERT_EQ(points.size(), 2u);
    // Thinning six points leaves indices 0 and 5, so the second kept point has intensity 10 + 5 =
    // 15, copied to all three colour channels.
    EXPECT_EQ(points[1].r, 15);
    EXPECT_EQ(points[1].g, 15);
    EXPECT_EQ(points[1].b, 15);
    // The event and its 40-byte points are unchanged; only the intensity word is 0. The line must
    // still be read with the wider point size but go to the plain stripe cloud instead of the E57
    // one.
    Send(1011, ScanLine(6, true, 0));
    EXPECT_EQ(arm_->StripeCloud->Stripes.size(), 1u);
    EXPECT_EQ(StripePoints(), 2u);
}

TEST_F(ScannerEvents, TheMinimumAngleFilterDropsASpikeOfTheLine) {
    Settings().MinAngleFilter = true;
    // Thinning by 5 would keep only the first of the five points and leave the filter nothing to
    // judge, so every point is kept here.
    Settings().ThinningFactor = 1;
    Settings().MaxDistance = 1.0;  // metres: no gaps
    Settings().MinAngleDegrees = 30;
    rds_test::Wire w;
    w.u32(5).zeros(44);
    // With points 2.54 mm apart, the angle at the 200 mm spike is about 1.5 degrees, well under
    // the limit of 30. The angles at its neighbours are about 91 degrees, so they stay and four
    // points remain.
    const double z[5] = {0, 0, 200, 0, 0};  // the middle point jumps out and back
    for (int i = 0; i < 5; ++i) w.u32(0).u32(0).u32(0).f64(2.54 * i).f64(0).f64(z[i]);
    Trigger();
    Send(1008, w.bytes);
    EXPECT_EQ(StripePoints(), 4u);
}

// Trigger is not called here: grid events need only the running scan, unlike scan lines.
TEST_F(ScannerEvents, AGridIsReadRowByRowWithinThePointsThatCame) {
    auto grid = [](uint16_t rows, uint16_t columns, int count) {
        std::vector<std::array<float, 3>> points;
        // Point 5 gets the z of 10000 that marks an empty cell in stripe mode; the others have z =
        // 1. The x value equals the index.
        for (int i = 0; i < count; ++i) points.push_back({float(i), 0, i == 5 ? 10000.0f : 1.0f});
        ScanPointsHeader h;
        h.SetRowCount(rows);
        h.SetColumnCount(columns);
        return EncodeScanPoints(h, points);
    };
    Settings().ThinningFactor = 5;
    // Two rows of ten columns; row i starts at index i x (the first count),
    // so row 1 reads 2..11. Thinned to 0 and 5 in row 0 (5 is an empty
    // cell) and 5 and 10 in row 1 (5 again empty).
    Send(1010, grid(2, 10, 20));
    EXPECT_EQ(arm_->StripeCloud->Stripes.size(), 2u);
    EXPECT_EQ(StripePoints(), 2u);
    // Counts that promise far more than came: only what came is read.
    Send(1010, grid(0xFFFF, 0xFFFF, 10));
    // With 65535 columns, row 0 already uses up the ten points that came and row 1 would start far
    // beyond them, so this grid can add at most one stripe to the two before.
    EXPECT_LE(arm_->StripeCloud->Stripes.size(), 3u);
    Settings().SendScanStripeClouds = false;
    Send(1010, grid(2, 10, 20));
    // Outside stripe mode the grid is read as one run of 20 points instead of overlapping rows, so
    // every fifth index is taken once.
    EXPECT_EQ(arm_->Cloud->GetPointCount(), 4u);  // 0, 5, 10, 15: no z test here
}

// --- display and beeps ---------------------------------------------------------------------------

struct DisplayCase {
    const char* lines[3];
    // The expected position of each text on the page, in order; its length is also the number of
    // texts expected.
    std::vector<int> positions;
};

class DisplayLines : public DriverTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayLines, StartAtTwentyAndStepPastTheLinesGiven) {
    const DisplayCase c = GetParam();
    Messenger().ShowArmDisplayText(c.lines[0], c.lines[1], c.lines[2]);
    // Nothing is sent until a status has reported a display, so the same call is made again after
    // the status below.
    EXPECT_TRUE(Requests(Display::ShowPageId).empty());  // no display yet
    Send(1000, Status(1, u"Arm", 0, 0, 1));
    Messenger().ShowArmDisplayText(c.lines[0], c.lines[1], c.lines[2]);
    const auto pages = Requests(Display::ShowPageId);
    ASSERT_EQ(pages.size(), 1u);
    const Display::DisplayPage page = Display::ParseDisplayPage(pages[0].payload);
    ASSERT_EQ(page.texts.size(), c.positions.size());
    for (size_t i = 0; i < page.texts.size(); ++i) {
        // The second byte of triple1 carries the line position; the remaining bytes are the same
        // for every line.
        EXPECT_EQ(page.texts[i].triple1.bytes, (std::array<uint8_t, 3>{10, static_cast<uint8_t>(c.positions[i]), 0}));
        EXPECT_EQ(page.texts[i].triple2.bytes, (std::array<uint8_t, 3>{128, 10, 0}));
        EXPECT_EQ(page.texts[i].quad.bytes, (std::array<uint8_t, 4>{255, 255, 255, 0}));
        EXPECT_EQ(page.texts[i].byte2, 1);
    }
    EXPECT_EQ(page.texts.back().text, fw::Utf8ToUtf16(c.lines[2]));
}

// An empty first or second line is left out and the next one moves up, so "Coll", "", "P1" uses 20
// and 30 with no gap. The third line is always sent, even when empty, which is why three empty
// lines still give one text.
INSTANTIATE_TEST_SUITE_P(Pages, DisplayLines,
                         ::testing::Values(DisplayCase{{"", "", ""}, {20}}, DisplayCase{{"", "", "P1"}, {20}},
                                           DisplayCase{{"", "Main", "P1"}, {20, 30}},
                                           DisplayCase{{"Coll", "Main", "P1"}, {20, 30, 40}},
                                           DisplayCase{{"Coll", "", "P1"}, {20, 30}}));

TEST_F(MessengerTest, BeepPatternsAndTheVolumeScale) {
    Settings().ArmBeepVolume = 20;
    Messenger().PlayBeepPattern(104);
    Messenger().PlayBeepPattern(105);
    Messenger().PlayBeepPattern(100);
    const auto beeps = Requests(BeepId);
    ASSERT_EQ(beeps.size(), 3u);
    const BeepRequest first = DecodeBeepRequest(beeps[0].payload);
    EXPECT_EQ(first.frequency, 3000);
    EXPECT_EQ(first.duration, 250);
    // The volume is scaled on its way out: a setting of 20 is sent as 50.
    EXPECT_EQ(first.volume, 50);
    EXPECT_EQ(DecodeBeepRequest(beeps[1].payload).frequency, 2500);
    EXPECT_EQ(DecodeBeepRequest(beeps[2].payload).frequency, 1400);
    EXPECT_EQ(DecodeBeepRequest(beeps[2].payload).duration, 120);
}

// --- blocking requests -----------------------------------------------------------------------------

TEST_F(MessengerTest, ConnectArmIsTrueOnlyForASuccessfulReply) {
    ConnectionConfig config;
    config.deviceKind = 3;
    config.controlPack = 5;
    config.connection = 2;
    config.trackerAddress = u"10.0.0.7";
    for (int32_t rc : {0, 8}) {
        // The reply has to be scheduled before the call, because ConnectArm blocks and the event
        // can only be delivered by the message pumping inside its wait.
        scheduler_.At(300, [&, rc] { Send(ConnectId, {}, 0, rc); });
        const DWORD start = harness_.Tick();
        EXPECT_EQ(Messenger().ConnectArm(config), rc == 0) << rc;
        EXPECT_LT(harness_.Tick() - start, 400u) << "the reply ends the wait";
        // A successful reply does not mark the arm as connected; that is left to the arm status
        // event.
        EXPECT_EQ(arm_->Connected, 0);
    }
    // The last attempt failed with code 8, so this also shows that the requested configuration is
    // kept whatever the reply says.
    EXPECT_EQ(Messenger().GetConnection(), config);
    const auto sent = Requests(ConnectId);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(ParseConnectionConfig(sent[0].payload), config);
}

TEST_F(MessengerTest, ConnectArmGivesUpAfterSeventeenSeconds) {
    // The arm starts out connected, so the empty name and cleared flag at the end show that a
    // failed attempt leaves no trace of the earlier connection.
    Send(1000, Status(1));
    const DWORD start = harness_.Tick();
    EXPECT_FALSE(Messenger().ConnectArm(ConnectionConfig{}));
    const DWORD waited = harness_.Tick() - start;
    EXPECT_GE(waited, RDSWindowsMessenger::ConnectTimeoutMs);
    // The 50 ms leave room for the polling step that runs past the limit.
    EXPECT_LT(waited, RDSWindowsMessenger::ConnectTimeoutMs + 50);
    EXPECT_TRUE(arm_->ArmName.IsEmpty());
    EXPECT_EQ(arm_->Connected, 0);
}

TEST_F(MessengerTest, AutoConnectWaitsForTheConfigurationEventOrTwelveSeconds) {
    ConnectionConfig config;
    config.deviceKind = 4;
    // The wait is ended by the configuration event itself, and its device kind 4 is what marks the
    // tracker.
    scheduler_.At(500, [&] { Send(ConnectionConfigEventId, SerializeConnectionConfig(config)); });
    DWORD start = harness_.Tick();
    EXPECT_TRUE(Messenger().AutoConnectAndWait());
    EXPECT_LT(harness_.Tick() - start, 600u);
    EXPECT_TRUE(Messenger().IsTrackerConfigured());
    EXPECT_EQ(Requests(AutoConnectId).size(), 1u);

    start = harness_.Tick();
    // No event is scheduled this time. The call would return true at once if the flag set by the
    // first event were not cleared before each wait.
    EXPECT_FALSE(Messenger().AutoConnectAndWait());
    EXPECT_GE(harness_.Tick() - start, RDSWindowsMessenger::AutoConnectTimeoutMs);
}

Bytes VersionReply(const std::u16string& text) {
    // The reply carries the parameter id the messenger asks for, RdsVersionParameter, followed by
    // the encoded text.
    ParameterReplyHead head;
    head.SetParameterId(2015);
    return EncodeParameterReply(head, EncodeParameterText(text));
}

struct VersionCase {
    const char16_t* text;
    int major;
};

class VersionTexts : public DriverTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTexts, GiveTheMajorVersion) {
    scheduler_.At(100, [&] { Send(GetParameterId, VersionReply(GetParam().text)); });
    EXPECT_EQ(Messenger().QueryRdsVersion(), GetParam().major);
}

// Only the first character is read, so "12.0.3" gives 1 and "v6" gives 0, while an empty text
// counts as no answer.
INSTANTIATE_TEST_SUITE_P(Texts, VersionTexts,
                         ::testing::Values(VersionCase{u"6.6.0.1", 6}, VersionCase{u"5.1", 5}, VersionCase{u"12.0.3", 1},
                                           VersionCase{u"1", 1}, VersionCase{u"v6", 0}, VersionCase{u"", -1}));

TEST_F(MessengerTest, AVersionQueryWithoutAnAnswerOrWithAnErrorIsMinusOne) {
    DWORD start = harness_.Tick();
    EXPECT_EQ(Messenger().QueryRdsVersion(), -1);
    EXPECT_GE(harness_.Tick() - start, RDSWindowsMessenger::VersionTimeoutMs);
    // The text is fine but the reply carries error code 5. Such a reply does not end the wait, so
    // the query still runs for its full ten seconds.
    scheduler_.At(100, [&] { Send(GetParameterId, VersionReply(u"6.6"), 0, 5); });
    start = harness_.Tick();
    EXPECT_EQ(Messenger().QueryRdsVersion(), -1);
    EXPECT_GE(harness_.Tick() - start, RDSWindowsMessenger::VersionTimeoutMs);
    // A text without its end is no version.
    rds_test::Wire w;
    w.u16('6').u16('.').u16('6');
    ParameterReplyHead head;
    head.SetParameterId(2015);
    scheduler_.At(100, [&] { Send(GetParameterId, EncodeParameterReply(head, w.bytes)); });
    EXPECT_EQ(Messenger().QueryRdsVersion(), -1);
}

TEST_F(MessengerTest, AProbeSwitchWaitsForItsReplyThenTwoSeconds) {
    scheduler_.At(300, [&] { Send(SwitchProbeId, {}, 0, 0); });
    DWORD start = harness_.Tick();
    EXPECT_TRUE(Messenger().SwitchToScanner());
    const DWORD took = harness_.Tick() - start;
    // The reply comes after 300 ms and a further two seconds are waited before the call returns,
    // so it takes at least 2300 ms.
    EXPECT_GE(took, 2300u);
    EXPECT_LT(took, 2500u);
    ASSERT_EQ(Requests(SwitchProbeId).size(), 1u);
    // The first parameter of the request is the target: 2 for the scanner, 1 for the touch probe.
    EXPECT_EQ(Requests(SwitchProbeId)[0].header.param1, 2);

    scheduler_.At(300, [&] { Send(SwitchProbeId, {}, 0, 5); });
    EXPECT_FALSE(Messenger().SwitchToProbe());
    EXPECT_EQ(Requests(SwitchProbeId)[1].header.param1, 1);

    // Never answered: bounded.
    start = harness_.Tick();
    EXPECT_FALSE(Messenger().SwitchToProbe());
    // The margin over the timeout covers the extra two seconds and some polling steps.
    EXPECT_LT(harness_.Tick() - start, RDSWindowsMessenger::SwitchProbeTimeoutMs + 2500);
}

// The inner call runs from the message pumping of the outer wait. It starts as true, so a false
// proves that it ran and was refused. The outer call still succeeds at 200 ms, so its flag was not
// disturbed, and only one request was sent.
TEST_F(MessengerTest, ARequestIsNotEnteredAgainFromInsideItsOwnWait) {
    bool inner = true;
    scheduler_.At(100, [&] { inner = Messenger().AutoConnectAndWait(); });
    scheduler_.At(200, [&] { Send(ConnectionConfigEventId, SerializeConnectionConfig(ConnectionConfig{})); });
    EXPECT_TRUE(Messenger().AutoConnectAndWait());
    EXPECT_FALSE(inner);
    EXPECT_EQ(Requests(AutoConnectId).size(), 1u);
}

TEST_F(MessengerTest, RequestsWhileNotRegisteredAreNotWaitedFor) {
    Messenger().StopRdsClient();
    const DWORD start = harness_.Tick();
    EXPECT_FALSE(Messenger().ConnectArm(ConnectionConfig{}));
    EXPECT_EQ(Messenger().QueryRdsVersion(), -1);
    // Less than one 10 ms polling step for both calls together: without a registration the failure
    // value is returned without entering the wait.
    EXPECT_LT(harness_.Tick() - start, 10u);
}

// --- the window's messages -----------------------------------------------------------------------

TEST_F(MessengerTest, TheWindowRunsTheDriversHandlersForTheListenersMessages) {
    ASSERT_TRUE(Messenger().CreateMessageWindow());
    ASSERT_EQ(::FindWindow(RDSWindowsMessenger::WindowTitle), Messenger().m_hWnd);
    // Status texts and the close request are posted to this window, so the mailbox must know its
    // handle before the first of them is sent.
    arm_->GetMailbox().SetWindow(Messenger().m_hWnd);
    Connect();
    ASSERT_TRUE(arm_->DialogTracker.Popup(std::make_unique<DExternalScannerMeas>(*arm_)));
    // A plain pointer to a dialog that the tracker owns; it may not be used once the dialog is
    // closed at the end of the test.
    auto* log = dynamic_cast<DExternalScannerMeas*>(arm_->DialogTracker.GetDialog());
    // The bound is inclusive, so this shows one line more than MaxScannerLogLines. The log is
    // cleared only when a further line arrives, which is why all of them are still counted below.
    for (int i = 0; i <= RdsArm::MaxScannerLogLines; ++i) arm_->ShowStatusText(CString::Formatted("line %d", i));
    // The texts are posted, not written directly, so the log changes only once the message loop
    // has run.
    harness_.RunUntilIdle();
    EXPECT_EQ(log->LineCount(), RdsArm::MaxScannerLogLines + 1);
    const fw::headless::Target list{log->m_hWnd, DExternalScannerMeas::IDC_LOG};
    // Each new line is scrolled to the top, so the newest lines are in view.
    EXPECT_GT(harness_.TopIndex(list), RdsArm::MaxScannerLogLines - 20);
    EXPECT_EQ(harness_.Selection(list), -1);
    arm_->ShowStatusText("Scan Start");
    harness_.RunUntilIdle();
    // Past 100 lines the log starts again.
    EXPECT_EQ(harness_.Items(list), std::vector<CString>{"Scan Start"});
    EXPECT_EQ(harness_.TopIndex(list), 0);

    arm_->PostCloseScannerDialog();
    // Closing is posted as well, so the dialog stays up until these messages are handled.
    harness_.RunUntilIdle();
    EXPECT_FALSE(arm_->DialogTracker.IsPopped());
}

}  // namespace
