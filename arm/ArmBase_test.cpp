// The arm abstraction against the stand-in Korvane running in a thread of
// this test: every packet is checked field by field as Korvane records it
// (lengths in inches), together with the point groups, names, outline,
// cloud branches and their lock, and the joint-offset samples. The parts
// that need the running main dialog are on the headless backend only.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "arm/ArmModelExtras.h"
#include "hostlink/HostedTestSupport.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/net/Net.h"
#include "res/MainDialog.h"
#include "res/RemotePanel.h"
#include "settings/Store.h"
#include "settings/Units.h"
#ifndef _WIN32
#include "platform/ui/headless/Harness.h"
#include "tools/remote/RemoteTestSupport.h"
#include "tools/remote/RemoteUIManager.h"
#include "tools/remote/UIMessage.h"
#endif

using kova::host::InProcessHost;
using linktest::JsonValue;

namespace {

// Metres per inch, so dividing a length in metres by it gives what Korvane should record: 0.254 /
// 0.0254 = 10.
constexpr double kInch = 0.0254;

// Reads a recorded three-number array. The pointer is dereferenced unchecked, so the field must
// exist; a shorter array makes at() throw, which fails the test instead of reading past the end.
Vector Vec(const JsonValue* v) {
    const auto& items = v->Items();
    return Vector(items.at(0).AsDouble(), items.at(1).AsDouble(), items.at(2).AsDouble());
}

// Compares per axis with an absolute tolerance of 1e-9, enough to absorb the rounding of the
// metre-to-inch conversion. what names the checked quantity in the failure text.
void ExpectNear(const Vector& a, const Vector& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

std::vector<std::string> Strings(const JsonValue* v) {
    std::vector<std::string> out;
    for (const JsonValue& s : v->Items()) out.push_back(s.AsString());
    return out;
}

// A driver with the capabilities of the drivers that answer true.
class CapableArm : public ArmBase {
public:
    bool rds = false;
    bool triggerScan = false;
    // StopScanner returns the incremented count, so its result is nonzero from the first call and
    // the field tells how often the scanner was stopped.
    int stops = 0;
    // The answer to ReadJoints(false). 0 is what a simulated arm says; a test sets 1 to make the
    // driver claim live joint angles, on which the live update after scanner measurements depends.
    int liveJoints = 0;
    std::vector<CString> statusTexts;
    // Runs synchronously inside ShowStatusText. The cloud sender shows its text in the middle of a
    // send, so a test can use this hook to look at the state at that moment, including who holds
    // CloudLock.
    std::function<void()> duringStatus;
    bool IsRdsArm() override { return rds; }
    bool IsTriggerScanArm() override { return triggerScan; }
    int StopScanner() override { return ++stops; }
    // Just the query is replaced. A step still goes to the base class, so Poll drives the real
    // joint simulation in these tests.
    int ReadJoints(bool step) override { return step ? ArmBase::ReadJoints(true) : liveJoints; }
    void ShowStatusText(CString text) override {
        statusTexts.push_back(text);
        if (duringStatus) duringStatus();
    }
};

class ArmTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        harness_ = std::make_unique<fw::headless::Harness>();
        harness_->System().SetHomeThread(std::this_thread::get_id());
#endif
        ASSERT_TRUE(fw::net::Startup().ok());
        // The folder is named after the running test, so the persistence files of one test are not
        // found by another.
        dir_ = linktest::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // theApp outlives the single test, so whatever an earlier one left is deleted before new
        // objects are made. This has to come before the first Link() or S(), which dereference the
        // host link created here.
        theApp.DeleteOwnedObjects();
        theApp.CreateOwnedObjects();
        // The polling test sets this flag to 1, and Poll returns 0 at once while it is set; the
        // global is therefore put back before each test.
        theApp.StopRequest = 0;
        Link().PersistenceFolder = dir_.string() + "/";
        Link().InstrumentShortName = "Multi-Gage";
        // The driver is owned by hand: theApp holds the pointer the program uses, arm_ is a second
        // pointer to the same object for the test, and TearDown deletes it unless the main dialog
        // has already done so.
        arm_ = new CapableArm;
        theApp.ArmDriver = arm_;
    }
    // The order matters: the driver goes first, then the link is disconnected while it still
    // exists, then the application objects are deleted, then the host. The network is shut down
    // after its users are gone, and the headless harness goes last.
    void TearDown() override {
        // The main dialog's shut-down deletes the driver itself.
        if (theApp.ArmDriver == arm_) delete arm_;
        // Cleared before the disconnect and the deletions below, so that nothing they run can
        // reach the deleted driver through theApp.
        theApp.ArmDriver = nullptr;
        if (theApp.HostLink) theApp.HostLink->DisconnectFromKova();
        theApp.DeleteOwnedObjects();
        host_.reset();
        fw::net::Shutdown();
#ifndef _WIN32
        harness_.reset();
#endif
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn a passed test into a failed one.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Log-on, channel and configuration against a fresh stand-in.
    void Connect(std::vector<std::string> args = {}) {
        ASSERT_NO_FATAL_FAILURE(hostedtest::LogOn(host_, dir_, Link(), std::move(args)));
    }

    // Waits until Korvane has recorded at least n entries of the kind and
    // class. Sends are complete when the program's call returns, so the wait
    // is for the stand-in's thread only and does not pump (a test may have
    // the program paused in a modal loop).
    std::vector<JsonValue> Received(const std::string& kind, const std::string& cls, size_t n = 1) {
        // Polls every 5 ms until n entries are there or 5 seconds have passed, and returns what
        // was found in either case. A timeout is not reported here, so callers have to check the
        // size before they index the result.
        std::vector<JsonValue> found;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((found = host_->Find("in", kind, cls)).size() < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return found;
    }
    // What has arrived after a settling pause (for "nothing was sent").
    std::vector<JsonValue> Settled(const std::string& kind, const std::string& cls) {
        // An absence cannot be waited for, so this sleeps a fixed 150 ms and then takes what is
        // there. Received with its early return would miss an unwanted packet that arrives a
        // little later.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return host_->Find("in", kind, cls);
    }

    KovaArm& Link() { return *theApp.HostLink; }
    Store& S() { return *theApp.HostLink->Store; }
    CapableArm& Arm() { return *arm_; }

    // Sets the position in both places the senders read it from: Position for points,
    // ProbeTransform for frames. The three different angles make a lost or transposed rotation
    // visible. Joints are not touched, so a live update needs a joint change as well.
    void PlaceProbe(const Vector& position) {
        Arm().Position = position;
        Arm().ProbeTransform.SetRotation(10, 20, 30);
        Arm().ProbeTransform.SetTranslation(position);
    }

#ifndef _WIN32
    std::unique_ptr<fw::headless::Harness> harness_;
#endif
    linktest::LogCapture log_;
    std::filesystem::path dir_;
    std::unique_ptr<InProcessHost> host_;
    CapableArm* arm_ = nullptr;
};

// ============================================================================
// Single points
// ============================================================================

TEST_F(ArmTest, SendPointFillsEveryFieldInInchesAndAdvancesThePointName) {
    Connect();
    S().CollectionName = "C1";
    S().GroupName = "G1";
    S().PointName = "P1";
    S().ProbeDiameter = 0.004;
    S().MeasurementNotes = {"note A"};
    Link().Units->LengthUnit = 2;  // mm: 25.4 display units per inch
    // The probe stands at (1, 2, -10) inches while the point sent below is (10, 0, 0.5) inches, so
    // a packet that mixed up the live frame and the given position would show.
    PlaceProbe(Vector(0.0254, 0.0508, -0.254));
    for (int i = 0; i < 6; ++i) Arm().Joints[i] = 10.0 * (i + 1);

    // The two calls use opposite flags: the first with radius and joint angles, the second without
    // either. Each flag is thus seen both on and off in one test.
    ASSERT_EQ(Arm().SendPoint(Vector(0.254, 0.0, 0.0127), false, true), 1);
    ASSERT_EQ(Arm().SendPoint(Vector(0.0, 0.0, 0.0), true, false), 1);
    const auto points = Received("Packet", "KovaIPMeasurement", 2);
    ASSERT_EQ(points.size(), 2u);
    // The probe diameter in inches, halved: 0.004 / 0.0254 * 0.5 is about 0.0787.
    const double r = 0.004 / kInch * 0.5;

    const JsonValue* f = points[0].Find("fields");
    EXPECT_EQ(f->Find("collectionName")->AsString(), "C1");
    EXPECT_EQ(f->Find("groupName")->AsString(), "G1");
    EXPECT_EQ(f->Find("targetName")->AsString(), "P1");
    EXPECT_NEAR(f->Find("radius1")->AsDouble(), r, 1e-12);
    EXPECT_NEAR(f->Find("radius2")->AsDouble(), r, 1e-12);
    EXPECT_EQ(f->Find("flag")->AsInt64(), 0);
    // Connected is 0 here, so the simulation note is put in front of the notes from the settings.
    EXPECT_EQ(Strings(f->Find("notes")), (std::vector<std::string>{"Simulation:", "note A"}));
    const auto& items = f->Find("dataItems")->Items();
    ASSERT_EQ(items.size(), 1u);
    ExpectNear(Vec(items[0].Find("position")), Vector(10, 0, 0.5), "position in inches");
    const auto& joints = items[0].Find("jointAngles")->Items();
    ASSERT_EQ(joints.size(), 6u);
    EXPECT_DOUBLE_EQ(joints[5].AsDouble(), 60.0);
    // A single point is recorded with probe kind 1 and its probing transform; the points of an
    // array carry a direction instead and are recorded with kind 2.
    EXPECT_EQ(items[0].Find("probeKind")->AsInt64(), 1);
    const JsonValue* probing = items[0].Find("probingTransform");
    ExpectNear(Vec(probing->Find("translation")), Vector(1, 2, -10), "probe frame translation in inches");
    Transform expected;
    expected.SetRotation(10, 20, 30);
    // An element off the diagonal is compared on purpose: in a transposed matrix, element (1,0)
    // would stand here and differ.
    EXPECT_NEAR(probing->Find("rotation")->Items()[1].AsDouble(), expected.GetElement(0, 1), 1e-12);

    const JsonValue* second = points[1].Find("fields");
    EXPECT_EQ(second->Find("targetName")->AsString(), "P2");
    // noRadius clears the first radius; the second keeps the probe radius.
    EXPECT_EQ(second->Find("radius1")->AsDouble(), 0.0);
    EXPECT_NEAR(second->Find("radius2")->AsDouble(), r, 1e-12);
    EXPECT_TRUE(second->Find("dataItems")->Items()[0].Find("jointAngles")->Items().empty());
    // Two sends at the default increment: P1 was used for the first, P2 for the second, and P3 is
    // left for the next point.
    EXPECT_EQ(S().PointName, CString("P3"));

    // Each point is repeated on the UDP stream.
    const auto blast3 = Received("Blast3d", "", 2);
    // Two are waited for but one is enough below, because UDP does not guarantee that a datagram
    // arrives.
    const auto blast6 = Received("Blast6d", "", 2);
    ASSERT_GE(blast3.size(), 1u);
    ASSERT_GE(blast6.size(), 1u);
    ExpectNear(Vec(blast3[0].Find("fields")->Find("position")), Vector(10, 0, 0.5), "blast position");
    // The factor follows the display unit chosen above: with millimetres, one inch is 25.4 display
    // units.
    EXPECT_DOUBLE_EQ(blast3[0].Find("fields")->Find("inchFactor")->AsDouble(), 25.4);
    EXPECT_DOUBLE_EQ(blast3[0].Find("fields")->Find("probeRadius")->AsDouble(), -1.0);
    EXPECT_DOUBLE_EQ(blast6[0].Find("fields")->Find("quality")->AsDouble(), 1.0);
    ExpectNear(Vec(blast6[0].Find("fields")->Find("probingTransform")->Find("translation")), Vector(1, 2, -10),
               "blast frame");
}

TEST_F(ArmTest, NamedAndSuffixedPointsCarryTheirGroupsAndOnlyTheSuffixedOneAdvancesTheName) {
    Connect();
    S().GroupName = "G";
    S().PointName = "P1";
    // A step of 5 instead of 1 tells an advance by the setting from a fixed one. The named point
    // leaves P1 alone, then the two suffixed ones take it to P6 and P11.
    S().PointNameIncrement = 5;
    Arm().Connected = 1;  // no simulation note
    ASSERT_EQ(Arm().SendPointNamed(Vector(0, 0, 0), "Grp", "T7", false, false), 1);
    EXPECT_EQ(S().PointName, CString("P1"));
    // An empty suffix must give the group name alone, without a trailing blank; the second
    // expected row checks for exactly "G".
    ASSERT_EQ(Arm().SendPointWithGroupSuffix(Vector(0, 0, 0), "", false, false), 1);
    EXPECT_EQ(S().PointName, CString("P6"));
    ASSERT_EQ(Arm().SendPointWithGroupSuffix(Vector(0, 0, 0), "Meas", false, false), 1);
    EXPECT_EQ(S().PointName, CString("P11"));

    const auto points = Received("Packet", "KovaIPMeasurement", 3);
    ASSERT_EQ(points.size(), 3u);
    struct Row {
        const char* group;
        const char* target;
        // Flag 1 goes with the target name that the caller gave, flag 0 with the two points named
        // from the settings.
        int flag;
    } rows[] = {{"Grp", "T7", 1}, {"G", "P1", 0}, {"G Meas", "P6", 0}};
    for (size_t i = 0; i < 3; ++i) {
        const JsonValue* f = points[i].Find("fields");
        EXPECT_EQ(f->Find("groupName")->AsString(), rows[i].group) << i;
        EXPECT_EQ(f->Find("targetName")->AsString(), rows[i].target) << i;
        EXPECT_EQ(f->Find("flag")->AsInt64(), rows[i].flag) << i;
        EXPECT_TRUE(f->Find("notes")->Items().empty()) << i;
    }
}

TEST_F(ArmTest, PointsSentAsCloudLeaveThePointNameAndReachKorvaneInStripeModeToo) {
    Connect();
    S().SendAllPointsAsCloud = 1;
    S().GroupName = "G";
    S().PointName = "P4";
    // The point leaves as a plain cloud under both settings. In stripe mode a point put into the
    // plain cloud would otherwise wait there, since a stripe send looks at the stripe clouds.
    for (bool stripes : {false, true}) {
        S().SendScanStripeClouds = stripes;
        EXPECT_EQ(Arm().SendPoint(Vector(0.0254, 0.0508, 0.0762), false, true), 1);
        EXPECT_EQ(S().PointName, CString("P4"));
    }
    const auto clouds = Received("Packet", "KovaIPCloud", 2);
    ASSERT_EQ(clouds.size(), 2u);
    for (const JsonValue& cloud : clouds) {
        const auto& blocks = cloud.Find("fields")->Find("blocks")->Items();
        ASSERT_EQ(blocks.size(), 1u);
        const JsonValue& p = blocks[0].Find("points")->Items().at(0);
        // The given point is converted on its way into the cloud, because clouds hold inches:
        // 0.0254 becomes 1 and 0.0762 becomes 3.
        EXPECT_NEAR(p.Find("x")->AsDouble(), 1.0, 1e-12);
        EXPECT_NEAR(p.Find("z")->AsDouble(), 3.0, 1e-12);
    }
    // Settled has already waited, so the search for UDP points on the next line needs no pause of
    // its own.
    EXPECT_TRUE(Settled("Packet", "KovaIPMeasurement").empty());
    EXPECT_TRUE(host_->Find("in", "Blast3d").empty());
}

TEST_F(ArmTest, APointArrayIsOneMeasurementWithDirectionsAndAnEmptyOneSendsNothing) {
    Connect();
    S().GroupName = "G";
    S().PointName = "P1";
    ArmPointArray none;
    // An empty group gives 0 and no packet. The check for a single measurement further down covers
    // this call too, since a packet from it would be counted there.
    EXPECT_EQ(Arm().SendPointArray(none, "F1", false), 0);

    ArmPointArray points;
    GenVec joints(6);
    joints[0] = 42;
    points.Add(ArmPoint(Vector(0.0254, 0, 0), Vector(0, 0, 1), joints));
    points.Add(ArmPoint(Vector(0.0508, 0, 0), Vector(0, 1, 0), joints));
    ASSERT_EQ(Arm().SendPointArray(points, "F1", true), 1);
    const auto sent = Received("Packet", "KovaIPMeasurement");
    ASSERT_EQ(sent.size(), 1u);
    const JsonValue* f = sent[0].Find("fields");
    EXPECT_EQ(f->Find("targetName")->AsString(), "F1");
    EXPECT_EQ(f->Find("flag")->AsInt64(), 1);
    EXPECT_EQ(f->Find("radius1")->AsDouble(), 0.0);
    const auto& items = f->Find("dataItems")->Items();
    ASSERT_EQ(items.size(), 2u);
    ExpectNear(Vec(items[1].Find("position")), Vector(2, 0, 0), "second point");
    EXPECT_EQ(items[1].Find("probeKind")->AsInt64(), 2);
    ExpectNear(Vec(items[1].Find("probingDirection")), Vector(0, 1, 0), "direction");
    EXPECT_DOUBLE_EQ(items[0].Find("jointAngles")->Items()[0].AsDouble(), 42.0);
    // The target name came from the caller, so the point name in the settings does not advance.
    EXPECT_EQ(S().PointName, CString("P1"));
    const auto blast = Received("Blast3d", "");
    // However many points the group has, just its first is repeated on the UDP stream, and without
    // a frame.
    ASSERT_EQ(blast.size(), 1u);
    ExpectNear(Vec(blast[0].Find("fields")->Find("position")), Vector(1, 0, 0), "first point blasted");
    EXPECT_TRUE(host_->Find("in", "Blast6d").empty());
}

// ============================================================================
// Live updates
// ============================================================================

TEST_F(ArmTest, ALiveUpdateGoesOnlyWhenAJointMovedStrictlyMoreThanTheThreshold) {
    // Each row moves one joint away from the last sent angles. A change of exactly 0.5 in either
    // direction is not enough, 0.5000001 is, and -0.6 shows that the size of the change counts and
    // not its sign.
    Connect();
    S().JointUpdateThreshold = 0.5;
    S().ProbeDiameter = 0.00254;
    PlaceProbe(Vector(0.1, 0.2, 0.3));
    struct Row {
        int joint;
        double change;
        bool sent;
    } rows[] = {{0, 0.5, false}, {2, -0.5, false}, {0, 0.5000001, true}, {5, -0.6, true}, {3, 0.25, false}};
    size_t expected = 0;
    for (const Row& row : rows) {
        // A copy, taken before the call, because a successful update overwrites LastSentJoints
        // with the current joints.
        const GenVec before = Arm().LastSentJoints;
        Arm().Joints[row.joint] = before[row.joint] + row.change;
        // noRadius is passed as the opposite of the expectation, so the updates that do go out
        // carry the probe radius checked below: 0.00254 / 0.0254 * 0.5 = 0.05.
        EXPECT_EQ(Arm().SendLiveUpdate(row.sent ? false : true) != 0, row.sent) << row.change;
        if (row.sent) ++expected;
        if (!row.sent) Arm().Joints = before;  // the next row moves from the last update
    }
    const auto updates = Received("Packet", "KovaIPUpdate", expected);
    ASSERT_EQ(updates.size(), expected);
    const JsonValue* f = updates[0].Find("fields");
    EXPECT_NEAR(f->Find("radius1")->AsDouble(), 0.05, 1e-12);
    EXPECT_NEAR(f->Find("radius2")->AsDouble(), 0.05, 1e-12);
    const JsonValue& item = f->Find("dataItems")->Items().at(0);
    ExpectNear(Vec(item.Find("position")), Vector(0.1, 0.2, 0.3) / kInch, "live position");
    EXPECT_EQ(item.Find("jointAngles")->Items().size(), 6u);

    // On the x axis (the start position) nothing goes, however far the joints moved.
    PlaceProbe(Vector(0.5, 0, 0));
    // Ten degrees is far past the 0.5 threshold, so the refusal below can come from the position
    // alone.
    Arm().Joints[1] += 10;
    EXPECT_EQ(Arm().SendLiveUpdate(false), 0);
    EXPECT_EQ(Settled("Packet", "KovaIPUpdate").size(), expected);
}

// ============================================================================
// Frames
// ============================================================================

TEST_F(ArmTest, FramesCarryKindNameInchesAndNotesAndTheOffsetFrameRunsThePlan) {
    Connect();
    S().CollectionName = "C";
    // One inch in metres, hence the expected radius of 0.5 inches.
    S().ProbeDiameter = 0.0254;
    PlaceProbe(Vector(0.254, 0, 0));
    ASSERT_EQ(Arm().SendFrame("F1", 0), 1);

    // The offset and the plan are switched on between the two sends, so the first frame is the
    // plain case and the second one alone may start a plan run.
    S().UseOffsetFrame = true;
    S().RunJxAfterFrame = true;
    S().JxFilePath = "C:\\plans\\a.jx";
    S().OffsetFrame.SetTranslation(0, 0, 0.0254);
    ASSERT_EQ(Arm().SendFrame("F2", 0), 1);

    const auto frames = Received("Packet", "KovaIPGeomFrame", 2);
    ASSERT_EQ(frames.size(), 2u);
    const JsonValue* plain = frames[0].Find("fields");
    EXPECT_EQ(plain->Find("name")->AsString(), "F1");
    EXPECT_EQ(plain->Find("collectionName")->AsString(), "C");
    EXPECT_EQ(plain->Find("kind")->AsInt64(), 0);
    EXPECT_EQ(plain->Find("mode")->AsInt64(), 1);
    EXPECT_DOUBLE_EQ(plain->Find("radius1")->AsDouble(), 0.5);
    EXPECT_DOUBLE_EQ(plain->Find("radius2")->AsDouble(), 0.5);
    EXPECT_EQ(Strings(plain->Find("notes")), (std::vector<std::string>{"Frame from Multi-Gage interface"}));
    ExpectNear(Vec(plain->Find("frame")->Find("translation")), Vector(10, 0, 0), "frame origin");

    const JsonValue* offset = frames[1].Find("fields");
    EXPECT_EQ(Strings(offset->Find("notes")), (std::vector<std::string>{"OFFSET Frame from Multi-Gage interface"}));
    // The offset is applied in the probe's own axes: one inch along its rotated z axis is added to
    // the origin at (10, 0, 0) inches. TransformDirection leaves the translation out, which would
    // be in metres here.
    const Vector shifted = Arm().ProbeTransform.TransformDirection(Vector(0, 0, 1)) + Vector(10, 0, 0);
    ExpectNear(Vec(offset->Find("frame")->Find("translation")), shifted, "offset frame origin");

    const auto runs = Received("Packet", "KovaPPRunJx");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Find("fields")->Find("filePath")->AsString(), "C:\\plans\\a.jx");
    EXPECT_EQ(runs[0].Find("fields")->Find("mode")->AsInt64(), 1);
}

TEST_F(ArmTest, TheCurrentFrameMeasurementSendsThePointFirstAndTheFrameInOneCall) {
    Connect();
    PlaceProbe(Vector(0.0254, 0, 0.0254));
    ASSERT_EQ(Arm().SendCurrentFrameMeasurement(), 1);
    const auto sent = Received("Packets", "");
    ASSERT_EQ(sent.size(), 1u);
    const auto& packets = sent[0].Find("packets")->Items();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].Find("class")->AsString(), "KovaIPMeasDataCMM");
    ExpectNear(Vec(packets[0].Find("fields")->Find("position")), Vector(1, 0, 1), "point");
    EXPECT_EQ(packets[1].Find("class")->AsString(), "KovaIPGeomFrame");
    EXPECT_EQ(packets[1].Find("fields")->Find("kind")->AsInt64(), 1);
    EXPECT_EQ(packets[1].Find("fields")->Find("name")->AsString(), "");
}

// ============================================================================
// Scanner clouds
// ============================================================================

class CloudTest : public ArmTest {
protected:
    // Connects and chooses names that show a rename clearly: at the end of a scan,
    // AdvanceGroupName turns Scan1 into Scan2 and sets P9 back to P1.
    void SetUp() override {
        ArmTest::SetUp();
        Connect();
        S().CollectionName = "C";
        S().GroupName = "Scan1";
        S().PointName = "P9";
        S().AutoIncrementCloudName = 1;
    }
    // The x values start again at 0 with each call and are in inches, as scanner points are.
    void AddPoints(int n) {
        for (int i = 0; i < n; ++i) Arm().AddCloudPoint(KovaIPCloudBlockPt(i, 0, 0));
    }
    // Sums over the blocks, because a cloud may hold its points in more than one.
    static size_t CloudPoints(const JsonValue& cloud) {
        size_t n = 0;
        for (const JsonValue& b : cloud.Find("fields")->Find("blocks")->Items()) n += b.Find("points")->Items().size();
        return n;
    }
};

TEST_F(CloudTest, StripeModeWaitsForMoreThanMinPointsThenSendsWithTheStoreNamesAndRenames) {
    S().SendScanStripeClouds = true;
    // Nothing at all: no send and no rename, even at the end of a scan.
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, true), 0);
    EXPECT_EQ(S().GroupName, CString("Scan1"));

    Arm().AddStripe();
    for (int i = 0; i < 5; ++i) Arm().AddStripePoint(KovaIPScanStripePoint{double(i), 1, 2});
    // The minimum has to be exceeded: five points do not pass a minimum of 5 and stay in the
    // cloud, while a minimum of 4 lets the same five go.
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(5, false), 0);
    EXPECT_EQ(Arm().StripeCloud->GetPointCount(), 5u);
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(4, true), 1);
    EXPECT_EQ(Arm().StripeCloud->GetPointCount(), 0u);
    EXPECT_EQ(S().GroupName, CString("Scan2"));
    EXPECT_EQ(S().PointName, CString("P1"));
    // The counter starts at 1 and rises with each cloud sent while Connected is 0.
    EXPECT_EQ(Arm().PointCounter, 2);

    const auto sent = Received("Packet", "KovaIPScanStripeCloud");
    ASSERT_EQ(sent.size(), 1u);
    // The packet has the group name from before the rename. If the name were advanced ahead of the
    // send, the finished scan would land in the next scan's group.
    EXPECT_EQ(sent[0].Find("fields")->Find("groupName")->AsString(), "Scan1");
    EXPECT_EQ(sent[0].Find("fields")->Find("collectionName")->AsString(), "C");
    EXPECT_EQ(sent[0].Find("fields")->Find("stripes")->Items().at(0).Find("points")->Items().size(), 5u);
}

TEST_F(CloudTest, ThePlainBranchSendsEvenAnEmptyCloudAndCountsSendsWhileSimulated) {
    S().SendScanStripeClouds = false;
    // Unlike the stripe branch, a plain cloud without points is sent and counted as handled. Tests
    // that count sends against received packets build on this.
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, false), 1);
    AddPoints(3);
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, true), 1);
    EXPECT_EQ(Arm().PointCounter, 3);
    EXPECT_EQ(S().GroupName, CString("Scan2"));
    const auto sent = Received("Packet", "KovaIPCloud", 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(CloudPoints(sent[0]), 0u);
    EXPECT_EQ(CloudPoints(sent[1]), 3u);
    EXPECT_EQ(sent[1].Find("fields")->Find("groupName")->AsString(), "Scan1");
    ASSERT_EQ(Arm().statusTexts.size(), 2u);
    // The text names the group that the points go into, so it too is made before the rename at the
    // end of the scan.
    EXPECT_EQ(Arm().statusTexts[1], CString("Sending 3 pts. to Cloud Scan1"));
}

TEST_F(CloudTest, TheVoxelBranchWaitsForMoreThanItsThresholdAndSendsTheRemainderAtTheEnd) {
    S().SendScanStripeClouds = false;
    S().Voxelize = true;
    S().VoxelizeAbovePoints = 10;
    // The points have x from 0 to 9, so one voxel of 100 inches takes them together and the
    // thinned cloud has exactly one point.
    S().VoxelSize = 100.0;  // inches: every point in one voxel
    S().MinPointsPerVoxel = 1;
    AddPoints(10);
    // Ten points do not exceed the threshold of 10 and stay in the cloud; the eleventh lets them
    // go.
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, false), 0);
    EXPECT_EQ(Arm().Cloud->GetPointCount(), 10u);
    AddPoints(1);
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, false), 1);
    EXPECT_TRUE(Arm().Cloud->IsEmpty());
    AddPoints(4);
    // Four points are far below the threshold, but finish sends them anyway; otherwise the tail of
    // a scan would stay behind and mix with the next one.
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, true), 1);
    EXPECT_EQ(S().GroupName, CString("Scan2"));
    const auto sent = Received("Packet", "KovaIPCloud", 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(CloudPoints(sent[0]), 1u);  // thinned to one point per voxel
    EXPECT_EQ(CloudPoints(sent[1]), 1u);
    EXPECT_EQ(sent[1].Find("fields")->Find("groupName")->AsString(), "Scan1");
}

TEST_F(CloudTest, AFailedSendIsKeptAndGoesFirstWithTheNextSend) {
    S().SendScanStripeClouds = false;
    Link().DisconnectFromKova();
    AddPoints(3);
    // The result is 0 because nothing reached Korvane, yet the scan is over: the cloud moves to
    // the unsent list and the group name advances all the same.
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, true), 0);
    EXPECT_EQ(Arm().GetUnsentCloudCount(), 1u);
    EXPECT_EQ(Arm().PointCounter, 1);  // a failed send is no send
    EXPECT_EQ(S().GroupName, CString("Scan2"));

    // Both steps are needed before the next send, the connection and then the instrument channel.
    ASSERT_EQ(Link().ConnectToKova(), 1);
    ASSERT_EQ(Link().ActivateInstQuickSock(), 1);
    AddPoints(2);
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, false), 1);
    EXPECT_EQ(Arm().GetUnsentCloudCount(), 0u);
    const auto sent = Received("Packet", "KovaIPCloud", 2);
    ASSERT_EQ(sent.size(), 2u);
    // The kept cloud still carries the group it was scanned into.
    EXPECT_EQ(CloudPoints(sent[0]), 3u);
    EXPECT_EQ(sent[0].Find("fields")->Find("groupName")->AsString(), "Scan1");
    // The kept cloud went out ahead of the new one as a packet of its own. Merging them would have
    // put the first scan's three points under Scan2.
    EXPECT_EQ(CloudPoints(sent[1]), 2u);
    EXPECT_EQ(sent[1].Find("fields")->Find("groupName")->AsString(), "Scan2");
}

TEST_F(CloudTest, KeptCloudsAreBoundedAndEmptyOnesAreNotKept) {
    S().SendScanStripeClouds = false;
    Link().DisconnectFromKova();
    Arm().CheckAndSendScannerCloud(0, false);  // an empty cloud
    EXPECT_EQ(Arm().GetUnsentCloudCount(), 0u);
    // Three hundred clouds of one point are far below the point limit, so what stops the list at
    // 256 is a limit on the number of clouds. Both limits apply, and the oldest go first.
    for (int i = 0; i < 300; ++i) {
        AddPoints(1);
        Arm().CheckAndSendScannerCloud(0, false);
    }
    EXPECT_EQ(Arm().GetUnsentCloudCount(), 256u);
    // 400000 - 10 = 399990 points. Together with ten of the one-point clouds that makes exactly
    // 400000, which still fits, so ten old clouds and the big one remain: 11.
    AddPoints(static_cast<int>(ArmBase::kMaxUnsentCloudPoints) - 10);
    Arm().CheckAndSendScannerCloud(0, false);
    // The big one displaced the oldest small ones until the points fit.
    EXPECT_EQ(Arm().GetUnsentCloudCount(), 11u);
}

TEST_F(CloudTest, TheLockIsHeldForTheWholeSendAndAProducerOnAnotherThreadWaitsForIt) {
    S().SendScanStripeClouds = false;
    bool heldDuringSend = false;
    Arm().duringStatus = [&] {
        // The status text is shown in the middle of the send.
        std::thread other([&] {
            // Tried from a second thread, because a lock that its owner may enter again would let
            // the sending thread in. TryLock does not wait, so joining this thread in the middle
            // of the send cannot deadlock.
            heldDuringSend = !Arm().CloudLock->TryLock();
            // If the lock was free, this thread now owns it and has to give it back, or the rest
            // of the test would hang.
            if (!heldDuringSend) Arm().CloudLock->Unlock();
        });
        other.join();
    };
    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, false), 1);
    EXPECT_TRUE(heldDuringSend);
    Arm().duringStatus = nullptr;

    std::atomic<bool> added{false};
    Arm().CloudLock->Lock();
    std::thread producer([&] {
        Arm().AddCloudPoint(KovaIPCloudBlockPt(1, 2, 3));
        added = true;
    });
    // Gives the producer time to start and reach the lock, so that the check below sees it
    // waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(added.load());
    // Must come before the join: the producer cannot finish while this thread holds the lock.
    Arm().CloudLock->Unlock();
    producer.join();
    EXPECT_TRUE(added.load());
}

TEST_F(CloudTest, EveryPointAProducerThreadAddsWhileTheUserInterfaceSendsReachesKorvaneOnce) {
    S().SendScanStripeClouds = false;
    // The x value of each point is its running number, which lets the check at the end find lost,
    // repeated or reordered points.
    constexpr int kPoints = 20000;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (int i = 0; i < kPoints; ++i) Arm().AddCloudPoint(KovaIPCloudBlockPt(i, 0, 0));
        done = true;
    });
    int sends = 0;
    while (!done.load()) {
        // A plain send returns 1 even for an empty cloud, so the sum equals the number of packets
        // that Korvane must record.
        sends += Arm().CheckAndSendScannerCloud(0, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    producer.join();
    // Takes the points added after the last pass of the loop. It follows the join, so no more can
    // come.
    sends += Arm().CheckAndSendScannerCloud(0, false);
    size_t total = 0;
    const std::vector<JsonValue> sent = Received("Packet", "KovaIPCloud", static_cast<size_t>(sends));
    ASSERT_EQ(static_cast<int>(sent.size()), sends);
    // Starts below the first x value, 0. Strictly rising values rule out repeats and a wrong
    // order; together with a total of 20000 they show that nothing was lost either.
    double last = -1;
    for (const JsonValue& cloud : sent) {
        for (const JsonValue& b : cloud.Find("fields")->Find("blocks")->Items()) {
            for (const JsonValue& p : b.Find("points")->Items()) {
                EXPECT_GT(p.Find("x")->AsDouble(), last);  // in order, none twice
                last = p.Find("x")->AsDouble();
                ++total;
            }
        }
    }
    EXPECT_EQ(total, static_cast<size_t>(kPoints));
}

TEST_F(CloudTest, ScannerPointsAtAutoProximityTargetsBecomeMeasurementsAtThoseTargets) {
    S().AutoProxUseScanner = true;
    // Together with AutoProxUseScanner this sends the points to the target check instead of into a
    // cloud packet.
    Arm().ScanToCloud = false;
    Arm().liveJoints = 1;
    KovaIPAutoMeasProximity request;
    request.GroupName = "AP";
    request.Tolerance1 = 0.1;
    request.Tolerance3 = 0.5;
    request.Entries.push_back({"T1", Vector(1, 2, 3), 0, 0.0});
    request.Entries.push_back({"T2", Vector(10, 0, 0), 0, 0.0});
    Arm().SetAutoProximity(request);
    // 0.05 inches from T1, within the tolerance of 0.1. The next point is more than 5 inches from
    // both targets and gives no measurement; the third is 0.01 from T2.
    Arm().AddCloudPoint(KovaIPCloudBlockPt(1, 2, 3.05));
    Arm().AddCloudPoint(KovaIPCloudBlockPt(5, 5, 5));
    Arm().AddCloudPoint(KovaIPCloudBlockPt(10, 0, 0.01));
    PlaceProbe(Vector(0.1, 0.2, 0.3));
    // A joint change away from the last sent angles, and a probe off the x axis, are both needed
    // for the live update expected at the end.
    Arm().Joints[0] = 33;

    EXPECT_EQ(Arm().CheckAndSendScannerCloud(0, true), 1);
    EXPECT_TRUE(Arm().Cloud->IsEmpty());
    EXPECT_EQ(S().GroupName, CString("Scan2"));
    // The request comes in inches and the settings hold metres: Tolerance3 of 0.5 becomes 0.0127
    // and Tolerance1 of 0.1 becomes 0.00254.
    EXPECT_NEAR(S().WorkingFieldThreshold, 0.5 * kInch, 1e-12);
    EXPECT_NEAR(S().GuidedGoodThreshold, 0.1 * kInch, 1e-12);
    const auto sent = Received("Packets", "");
    ASSERT_EQ(sent.size(), 1u);
    const auto& packets = sent[0].Find("packets")->Items();
    ASSERT_EQ(packets.size(), 2u);
    const JsonValue* first = packets[0].Find("fields");
    EXPECT_EQ(first->Find("groupName")->AsString(), "AP");
    EXPECT_EQ(first->Find("collectionName")->AsString(), "C");
    EXPECT_EQ(first->Find("targetName")->AsString(), "T1");
    EXPECT_EQ(first->Find("radius1")->AsDouble(), 0.0);
    EXPECT_EQ(first->Find("radius2")->AsDouble(), 0.0);
    const JsonValue& item = first->Find("dataItems")->Items().at(0);
    // The measurement has the scanned position, not the target's, and no conversion takes place
    // because scanner points are already in inches.
    ExpectNear(Vec(item.Find("position")), Vector(1, 2, 3.05), "point as received");
    EXPECT_DOUBLE_EQ(item.Find("jointAngles")->Items().at(0).AsDouble(), 33.0);
    EXPECT_EQ(packets[1].Find("fields")->Find("targetName")->AsString(), "T2");
    // With live joints the position follows, without a probe radius.
    const auto updates = Received("Packet", "KovaIPUpdate");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].Find("fields")->Find("radius2")->AsDouble(), 0.0);
}

TEST_F(CloudTest, ResetStripeCloudSendsOneStripeAtTheProbeFrameInInches) {
    S().SendScanStripeClouds = true;
    Arm().AddStripe();
    // This older stripe must not appear in what is sent: the reset starts a fresh cloud, whose one
    // stripe has a frame but no points.
    Arm().AddStripePoint(KovaIPScanStripePoint{1, 1, 1});
    PlaceProbe(Vector(0.0254, 0.0254, 0));
    Arm().ResetStripeCloud();
    const auto sent = Received("Packet", "KovaIPScanStripeCloud");
    ASSERT_EQ(sent.size(), 1u);
    const auto& stripes = sent[0].Find("fields")->Find("stripes")->Items();
    ASSERT_EQ(stripes.size(), 1u);
    EXPECT_TRUE(stripes[0].Find("points")->Items().empty());
    ExpectNear(Vec(stripes[0].Find("frame")->Find("translation")), Vector(1, 1, 0), "stripe frame");
    EXPECT_EQ(sent[0].Find("fields")->Find("groupName")->AsString(), "Scan1");
}

TEST_F(CloudTest, AZeroThinningFactorKeepsEveryPoint) {
    for (int factor : {-3, 0}) {
        S().ThinningFactor = factor;
        EXPECT_EQ(Arm().GetThinningFactor(), 1) << factor;
    }
    S().ThinningFactor = 5;
    EXPECT_EQ(Arm().GetThinningFactor(), 5);
}

// ============================================================================
// Model-correction samples
// ============================================================================

JointOffsetCalItem SampleAt(double x) {
    // The joint angles are the same for every sample, so the position along x is all that tells
    // samples apart.
    JointOffsetCalItem item;
    item.Position = Vector(x, 0, 0);
    item.JointAngles = GenVec(6);
    return item;
}

TEST(ModelInfoTest, CloseSamplesAreIgnoredAndASampleAtExactlyTheSpacingIsTaken) {
    ModelInfo info(30);
    // With an empty set, 0.2 is refused and 0.25 taken, as if the distance were measured from the
    // origin. The result is false in both cases, since it tells whether the set should be sent and
    // not whether the sample was kept.
    EXPECT_FALSE(info.AddSample(SampleAt(0.2)));
    EXPECT_EQ(info.GetSampleCount(), 0);
    EXPECT_FALSE(info.AddSample(SampleAt(0.25)));
    EXPECT_EQ(info.GetSampleCount(), 1);
    // 0.45 lies just 0.2 from the sample held at 0.25, below the spacing, so it is ignored.
    EXPECT_FALSE(info.AddSample(SampleAt(0.45)));
    EXPECT_EQ(info.GetSampleCount(), 1);
    EXPECT_EQ(info.GetSample(1), nullptr);
    EXPECT_EQ(info.GetSample(-1), nullptr);
}

TEST(ModelInfoTest, AFullSetIsSentOnlyWhenANewSampleWidensItAndTheSpacingDoublesUpToTwelve) {
    ModelInfo info(30);
    // Filling the set does not count as an improvement: the thirtieth sample still gives false,
    // and the spacing stays at 0.25.
    for (int i = 1; i <= 30; ++i) EXPECT_FALSE(info.AddSample(SampleAt(i))) << i;
    EXPECT_EQ(info.GetSampleCount(), 30);
    EXPECT_DOUBLE_EQ(info.Spacing, 0.25);
    // Inside the spread: dropped again by the farthest-point choice.
    EXPECT_FALSE(info.AddSample(SampleAt(1.3)));
    // Each improvement doubles the spacing, starting from 0.25. After 8 the next value would be
    // 16, which is cut to 12 and stays there.
    const double spacings[] = {0.5, 1, 2, 4, 8, 12, 12};
    // x doubles on each turn, 100, 200, 400 and so on, so each new sample lies far outside the
    // earlier ones and widens the set.
    double x = 100;
    for (double spacing : spacings) {
        EXPECT_TRUE(info.AddSample(SampleAt(x))) << x;
        EXPECT_DOUBLE_EQ(info.Spacing, spacing);
        EXPECT_EQ(info.GetSampleCount(), 30);
        x *= 2;
    }
    info.Reset();
    EXPECT_EQ(info.GetSampleCount(), 0);
    EXPECT_DOUBLE_EQ(info.Spacing, 0.25);
}

TEST_F(ArmTest, ModelSamplesFromTheLiveStateReachKorvaneOnceTheSetImproves) {
    Connect();
    S().AutoCorrectModel = 1;
    Arm().ArmName = "Arm X";
    // A set of three is full after the samples at 1, 2 and 3 inches, so the one at 50 is the first
    // that can improve it and cause a packet.
    Arm().ModelCorrection = std::make_unique<ModelInfo>(3);
    for (double x : {1.0, 2.0, 3.0, 50.0}) {
        PlaceProbe(Vector(x * kInch, 0, 0));
        Arm().AddModelCorrectionSample();
    }
    // At 500 inches the sample would widen the set further; an invalid probe keeps it out, which
    // is why one packet remains the total.
    Arm().ProbeValid = false;
    PlaceProbe(Vector(500 * kInch, 0, 0));
    Arm().AddModelCorrectionSample();
    const auto sent = Received("Packet", "KovaIPJointOffsetData");
    ASSERT_EQ(Settled("Packet", "KovaIPJointOffsetData").size(), 1u);
    const JsonValue* f = sent[0].Find("fields");
    EXPECT_EQ(f->Find("name")->AsString(), "Arm X");
    const auto& items = f->Find("items")->Items();
    ASSERT_EQ(items.size(), 3u);
    ExpectNear(Vec(items[2].Find("position")), Vector(50, 0, 0), "newest sample in inches");
    EXPECT_TRUE(items[2].Find("hasProbeTransform")->AsBool());
}

// ============================================================================
// Point groups, names, modes, outline (no Korvane needed)
// ============================================================================

TEST_F(ArmTest, PointsAreScaledByTheInstrumentFactorAndGroupIndicesOutsideTheListNeverRaise) {
    Connect({"--scale", "2"});
    ASSERT_EQ(Link().GetInstrumentScaleFactor(), 2.0);
    Arm().AppendPointArray();
    EXPECT_EQ(Arm().AddPoint(Vector(1, 2, 3), Vector(0, 0, 1), Arm().Joints), 0);
    // The stored position is multiplied by the scale factor, while the direction stays as it was
    // because it is not a length.
    const ArmPoint& p = Arm().PointArrays[0]->GetAt(0);
    ExpectNear(p.GetPosition(), Vector(2, 4, 6), "scaled position");
    ExpectNear(p.Direction, Vector(0, 0, 1), "direction unscaled");

    // The group after an accepted feature, not yet appended: the point is kept there.
    Arm().CurrentPointArray = 1;
    EXPECT_EQ(Arm().AddCurrentPoint(), 0);
    EXPECT_EQ(Arm().GetPointArrayCount(), 2);
    for (int index : {-1, 7}) {
        Arm().CurrentPointArray = index;
        EXPECT_EQ(Arm().AddCurrentPoint(), -1) << index;
        EXPECT_EQ(Arm().RemoveLastPoint(), -1) << index;
        // This call gives no result; the group count checked after the loop shows that it removed
        // nothing.
        Arm().RemoveCurrentPointArray();
        EXPECT_EQ(Arm().GetAverageProbeDirection().Length(), 0.0);
        Vector average;
        double spread = 0;
        EXPECT_FALSE(Arm().GetAveragePoint(index, average, spread)) << index;
    }
    EXPECT_EQ(Arm().GetPointArrayCount(), 2);
}

TEST_F(ArmTest, AveragesSpreadsRemovalAndDeletionOfGroups) {
    Arm().AppendPointArray();
    Vector average(9, 9, 9);
    double spread = 7;
    EXPECT_FALSE(Arm().GetAveragePoint(0, average, spread));
    // The two directions have length 2. Their sum (0, 2, 2) has to be normalised, which gives (0,
    // 1, 1) divided by the square root of 2.
    Arm().AddPoint(Vector(1, 1, 1), Vector(0, 0, 2), Arm().Joints);
    ASSERT_TRUE(Arm().GetAveragePoint(0, average, spread));
    ExpectNear(average, Vector(1, 1, 1), "one point");
    EXPECT_EQ(spread, 0.0);
    Arm().AddPoint(Vector(3, 1, 1), Vector(0, 2, 0), Arm().Joints);
    ASSERT_TRUE(Arm().GetAveragePoint(0, average, spread));
    ExpectNear(average, Vector(2, 1, 1), "mean");
    // The x values 1 and 3 differ from their mean 2 by 1 each: (1 + 1) / (2 - 1) = 2, and its root
    // is the spread. Dividing by the number of points would give 1 instead.
    EXPECT_NEAR(spread, std::sqrt(2.0), 1e-12);  // sample deviation of x: sqrt(2)
    ExpectNear(Arm().GetAverageProbeDirection(), Vector(0, 1, 1).Unit(), "mean direction");

    EXPECT_EQ(Arm().RemoveLastPoint(), 0);
    Arm().AppendPointArray();
    Arm().CurrentPointArray = 1;
    Arm().RemoveCurrentPointArray();  // empty: stays
    EXPECT_EQ(Arm().GetPointArrayCount(), 2);
    Arm().CurrentPointArray = 0;
    // Group 0 still holds one of its two points, so it is removed, unlike the empty group before
    // it.
    Arm().RemoveCurrentPointArray();
    EXPECT_EQ(Arm().GetPointArrayCount(), 1);
    Arm().CurrentPointArray = 3;
    Arm().DeletePointArrays();
    EXPECT_EQ(Arm().GetPointArrayCount(), 0);
    EXPECT_EQ(Arm().CurrentPointArray, 0);
}

TEST_F(ArmTest, IncrementNameFollowsTheNameRule) {
    struct Row {
        const char* name;
        int delta;
        const char* result;
    } rows[] = {{"P1", 1, "P2"}, {"P9", 1, "P10"}, {"Main", 1, "Main1"}, {"P1", -1, "P"},
                {"A-3", 1, "A-3"}, {"", 0, ""},     {"P6", -5, "P1"},    {"P2", -3, "P2"}};
    for (const Row& row : rows) {
        // A copy, because IncrementName rewrites its argument. In the rows, P6 - 5 gives P1, a sum
        // of 0 drops the number (P1 - 1 gives P), and 2 - 3 is below 0, so P2 stays.
        CString name = row.name;
        Arm().IncrementName(name, row.delta);
        EXPECT_EQ(name, CString(row.result)) << row.name << " " << row.delta;
    }
    S().AutoIncrementCloudName = 0;
    S().GroupName = "G4";
    Arm().AdvanceGroupName();
    EXPECT_EQ(S().GroupName, CString("G4"));
    S().AutoIncrementCloudName = 1;
    Arm().AdvanceGroupName();
    EXPECT_EQ(S().GroupName, CString("G5"));
    EXPECT_EQ(S().PointName, CString("P1"));
    S().GroupName = "";
    S().PointName = "";
    // The first call has to fill both names and reports true; the second finds them set, changes
    // nothing and reports false.
    EXPECT_TRUE(Arm().EnsureDefaultNames());
    EXPECT_EQ(S().GroupName, CString("Main"));
    EXPECT_EQ(S().PointName, CString("1"));
    EXPECT_FALSE(Arm().EnsureDefaultNames());
}

TEST_F(ArmTest, PollAndTheJointSimulation) {
    theApp.StopRequest = 1;
    EXPECT_EQ(Arm().Poll(), 0);
    theApp.StopRequest = 0;
    // Asking does not advance the simulation, so the first joint angle is still 0 afterwards.
    EXPECT_EQ(Arm().ReadJoints(false), 0);
    EXPECT_DOUBLE_EQ(Arm().Joints[0], 0.0);
    struct Row {
        int code;
        double j[6];
    } rows[] = {{14, {90.1, -90.1, 0.1, 270.1, 0.1, 0.1}},    {35, {-89.9, -89.9, 0.1, -89.9, -0.1, -0.1}},
                {5, {-89.9, -89.9, -89.9, 0.1, 0.1, 90.1}},   {38, {0.1, 0.1, 15.1, 7, 7, 7}},
                {50, {0.1, 90.1, 0.1, 90.1, -0.1, 0.1}},      {86, {179.9, 89.9, -0.1, 89.9, 0.1, 0.1}},
                {93, {90.1, 90.1, 0.1, 90.1, -0.1, -0.1}},    {117, {90.1, 90.1, 180.1, 90.1, -0.1, -0.1}}};
    for (const Row& row : rows) {
        Link().InstrumentTypeCode = static_cast<WORD>(row.code);
        // The sweep starts again for each instrument type, so every row shows the first step: 0.1
        // degrees added to or taken from that type's base angle, such as 90.1 or -89.9.
        Arm().SimJointAngle = 0;
        // The 7 marks joints that the simulation leaves alone. Code 38 moves the first three
        // joints, and its row expects the other three still at 7.
        for (int i = 0; i < 6; ++i) Arm().Joints[i] = 7;
        EXPECT_EQ(Arm().Poll(), 1);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(Arm().Joints[i], row.j[i], 1e-9) << row.code << " J" << i + 1;
    }
}

TEST_F(ArmTest, SetMeasureModeRefusesUnknownModesAndStopsTheScannerForAnyButTheScanner) {
    Arm().rds = true;
    // 18 is the number of modes and so the first value past the end; -1 is the first below the
    // range.
    EXPECT_FALSE(Arm().SetMeasureMode(18));
    EXPECT_FALSE(Arm().SetMeasureMode(-1));
    EXPECT_TRUE(Arm().SetMeasureMode(13));
    // Neither the two refused modes nor the scanner mode itself stopped the scanner; the circle
    // mode below is the first to do so.
    EXPECT_EQ(Arm().stops, 0);
    EXPECT_TRUE(Arm().SetMeasureMode(7));
    EXPECT_EQ(Arm().stops, 1);
    EXPECT_EQ(S().MeasureMode, 7);  // no main dialog: the mode it will start in

    CString message;
    // The blanks around the name and the letter case do not matter for the match.
    EXPECT_TRUE(Arm().SetMeasureModeByName(" geom trigger ", message));
    EXPECT_EQ(S().MeasureMode, 15);
    EXPECT_FALSE(Arm().SetMeasureModeByName("Helix", message));
    EXPECT_EQ(message, CString("Could not find valid mode to match requested 'Helix'."));
    EXPECT_EQ(S().MeasureMode, 15);
    EXPECT_EQ(ArmBase::MeasureModeName(17), CString("Single Pt. Hole"));
    EXPECT_EQ(ArmBase::MeasureModeName(18), CString());
}

const fw::DialogTemplate kProxTemplate{700, "Prox", 60, 40, fw::kDialogSystemMenu, {}};

// An auto-proximity dialog as the arm sees it: a dialog with a checker.
class ProxDialog : public CDialog, public AutoProxCheckerOwner {
public:
    // The arm holds the running dialog as a CDialog pointer, so the checker interface has to be
    // part of the same object. The window is not created here; a test that needs one does that
    // itself.
    ProxDialog() : CDialog(kProxTemplate) {}
    KovaIPAutoMeasProximity& GetProximityChecker() override { return checker; }
    KovaIPAutoMeasProximity checker;
};

TEST_F(ArmTest, TheAutoProximityRequestGoesToTheScannerCheckerOrToTheRunningDialog) {
    ProxDialog dialog;
    dialog.checker.Entries.push_back({"old", Vector(), 0, 0.0});
    KovaIPAutoMeasProximity request;
    request.Entries.push_back({"new", Vector(1, 1, 1), 0, 0.0});

    Arm().AutoProxDialog = &dialog;
    Arm().SetAutoProximity(request);
    // One entry, not two: the request replaces the dialog's targets and is not added to them.
    ASSERT_EQ(dialog.checker.GetElementCount(), 1);
    EXPECT_EQ(dialog.checker.Entries[0].Name, CString("new"));
    EXPECT_EQ(Arm().AutoProximity.GetElementCount(), 0);

    // With the scanner setting on, the request goes to the arm's own checker although a dialog is
    // still registered, and the dialog keeps its earlier targets.
    S().AutoProxUseScanner = true;
    request.Entries[0].Name = "scan";
    Arm().SetAutoProximity(request);
    EXPECT_EQ(Arm().AutoProximity.Entries.at(0).Name, CString("scan"));
    EXPECT_EQ(dialog.checker.Entries[0].Name, CString("new"));
    // The dialog is a local object that dies before TearDown runs, so the driver must not keep its
    // address.
    Arm().AutoProxDialog = nullptr;
}

// The outline of OutlinePoints.
std::vector<int> Outline(ArmBase& arm, const std::vector<Vector2D>& points, CWordArray indices = {}) {
    // Loads the points and returns the corner indices. The list is taken by value, so a test can
    // start with old content and see whether it is replaced or, for three points, left alone.
    arm.OutlinePoints.clear();
    for (const Vector2D& p : points) arm.OutlinePoints.push_back(std::make_unique<Vector2D>(p));
    EXPECT_EQ(arm.ComputeOutline(indices), 1);
    return std::vector<int>(indices.begin(), indices.end());
}

TEST_F(ArmTest, TheOutlineWalksTheConvexCornersFromTheFarthestPoint) {
    // The farthest point from the origin is (1, 1), index 2. From there the walk goes clockwise
    // over (1, 0), (0, 0) and (0, 1); the centre is not a corner.
    const std::vector<Vector2D> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}};
    struct Row {
        const char* what;
        std::vector<Vector2D> points;
        CWordArray given;
        std::vector<int> corners;
    } rows[] = {
        {"square and centre", square, {}, {2, 1, 0, 3}},
        {"a list that held old corners", square, {9, 40, 2}, {2, 1, 0, 3}},
        {"three points stay as given", {{0, 0}, {1, 0}, {0, 1}}, {7}, {7}},
        {"a triangle with a point inside", {{0, 0}, {4, 0}, {0, 4}, {1, 1}}, {}, {1, 0, 2}},
        {"ties keep the first farthest point", {{-2, 0}, {2, 0}, {0, 1}, {0, -1}}, {}, {0, 2, 1, 3}},
    };
    for (const Row& row : rows) EXPECT_EQ(Outline(Arm(), row.points, row.given), row.corners) << row.what;

    // More points than 16-bit indices can name: no outline, and no wrong one.
    Arm().OutlinePoints.clear();
    // The loop includes the limit, so it makes 65536 points, one more than allowed. The list
    // starts with two entries to show that a refusal empties it.
    for (int i = 0; i <= ArmBase::kMaxOutlinePoints; ++i) Arm().OutlinePoints.push_back(std::make_unique<Vector2D>(i, 0));
    CWordArray indices{1, 2};
    EXPECT_EQ(Arm().ComputeOutline(indices), 0);
    EXPECT_TRUE(indices.IsEmpty());
}

TEST_F(ArmTest, ProjectingTheFirstGroupKeepsThreePointsAndReducesMoreToTheirOutline) {
    Arm().ProjectPointsToFrame(Transform());  // no group: nothing, no fault
    EXPECT_TRUE(Arm().OutlinePoints.empty());
    Arm().AppendPointArray();
    Transform frame;
    // Seen from this frame, the three points below are at (0, 0), (1, 0) and (0, 1); their height
    // of 2 above its plane is dropped.
    frame.SetTranslation(10, 0, 5);
    for (const Vector& p : {Vector(10, 0, 7), Vector(11, 0, 7), Vector(10, 1, 7)}) Arm().AddPoint(p, Vector(), Arm().Joints);
    Arm().ProjectPointsToFrame(frame);
    ASSERT_EQ(Arm().OutlinePoints.size(), 3u);
    EXPECT_DOUBLE_EQ(Arm().OutlinePoints[1]->x, 1.0);
    Arm().AddPoint(Vector(11, 1, 7), Vector(), Arm().Joints);
    Arm().AddPoint(Vector(10.5, 0.5, 7), Vector(), Arm().Joints);
    // Projecting again replaces the earlier points. Of the five now present, the centre falls out
    // and four corners remain, starting with (1, 1), the one farthest from the frame's origin.
    Arm().ProjectPointsToFrame(frame);
    ASSERT_EQ(Arm().OutlinePoints.size(), 4u);
    EXPECT_DOUBLE_EQ(Arm().OutlinePoints[0]->x, 1.0);
    EXPECT_DOUBLE_EQ(Arm().OutlinePoints[0]->y, 1.0);
    Arm().ClearPoints();
    EXPECT_TRUE(Arm().OutlinePoints.empty());
    EXPECT_EQ(Arm().GetPointArrayCount(), 1);
}

// ============================================================================
// With the main dialog (headless backend)
// ============================================================================
#ifndef _WIN32

TEST_F(ArmTest, TheDialogTrackerKnowsWhetherItsModelessDialogIsStillUp) {
    ModelessDialogTracker& tracker = Arm().DialogTracker;
    EXPECT_FALSE(tracker.IsPopped());
    ASSERT_TRUE(tracker.Popup(std::make_unique<ProxDialog>()));
    ASSERT_TRUE(tracker.IsPopped());
    EXPECT_TRUE(harness_->Visible(tracker.GetDialog()->m_hWnd));
    // Destroys the window without telling the tracker, which still has to notice that nothing is
    // up and accept another dialog afterwards.
    tracker.GetDialog()->DestroyWindow();  // the user closed it
    EXPECT_FALSE(tracker.IsPopped());
    ASSERT_TRUE(tracker.Popup(std::make_unique<ProxDialog>()));
    // The handle is kept because Close also lets go of the dialog object, and GetDialog is null
    // after that.
    const HWND window = tracker.GetDialog()->m_hWnd;
    tracker.Close();
    EXPECT_EQ(tracker.GetDialog(), nullptr);
    EXPECT_FALSE(harness_->System().IsWindow(window));
}

class WithMainDialog : public ArmTest {
protected:
    void StartMainDialog() {
        // The dialog runs its modal loop inside a harness task. Start comes back while that loop
        // is still running, so the window must exist by the check below, and later steps enter the
        // program through Run.
        task_ = harness_->Start([this] {
            theApp.m_pMainWnd = &dialog_;
            const int result = dialog_.DoModal();
            theApp.m_pMainWnd = nullptr;
            return result;
        });
        ASSERT_NE(dialog_.m_hWnd, nullptr);
    }
    void TearDown() override {
        // Ends the modal loops first; the base TearDown deletes the objects that the dialog still
        // uses while it runs.
        harness_->Shutdown();
        ArmTest::TearDown();
    }
    // Declared before the task, so it is destroyed after it: the task's function uses this dialog.
    CTarrowDlg dialog_;
    fw::headless::Harness::Task task_;
};

TEST_F(WithMainDialog, IncrementNameShowsTheNewNamesAndTellsKorvaneOnlyWhenTheNameChanged) {
    Connect();
    S().PointName = "P1";
    StartMainDialog();
    // The name passed is the settings' own field, so the step changes the settings and the refresh
    // that follows shows P2 in the dialog and reports it to Korvane.
    harness_->Run([&] { Arm().IncrementName(S().PointName, 1); });
    EXPECT_EQ(dialog_.TargetName, CString("P2"));
    EXPECT_EQ(harness_->Text({dialog_.m_hWnd, res::kTargetName}), CString("P2"));
    ASSERT_EQ(Received("Packet", "KovaInstCGTargetNameChanged").size(), 1u);
    harness_->Run([&] {
        // "A-3" is a name the rule leaves unchanged, so no refresh follows and the number of
        // packets stays at one.
        CString name = "A-3";
        Arm().IncrementName(name, 1);
    });
    EXPECT_EQ(Settled("Packet", "KovaInstCGTargetNameChanged").size(), 1u);
}

TEST_F(WithMainDialog, ModesAreShownOnTheMainDialogAndNamedFromIt) {
    StartMainDialog();
    harness_->Run([&] { EXPECT_TRUE(Arm().SetMeasureModeByName("Circle")); });
    // The mode has to change in the dialog and in the settings alike; the refused name below must
    // leave the dialog on the circle.
    EXPECT_EQ(dialog_.MeasureMode, 7);
    EXPECT_EQ(S().MeasureMode, 7);
    EXPECT_TRUE(harness_->Pressed({dialog_.m_hWnd, res::kModeButtonIds[7]}));
    EXPECT_EQ(Arm().GetMeasureModeName(), CString("Circle"));
    harness_->Run([&] { EXPECT_FALSE(Arm().SetMeasureModeByName("Helix")); });
    EXPECT_EQ(dialog_.MeasureMode, 7);
}

TEST_F(WithMainDialog, FinishingAGuidedRunCancelsItsDialogAndEndsKorvanesServoView) {
    Connect();
    S().MeasureQueryInterval = 0.1;
    StartMainDialog();
    static const fw::DialogTemplate kGuide{701, "Guide", 60, 40, fw::kDialogSystemMenu, {}};
    CDialog guide(kGuide);
    int result = 0;
    // Run comes back while the guide's modal loop is still waiting, so result stays 0 until the
    // run is finished. guide and result are captured by reference and have to live until then.
    harness_->Run([&] {
        Arm().GuideDialog = &guide;
        result = guide.DoModal();
    });
    ASSERT_EQ(harness_->ActiveDialog(), guide.m_hWnd);
    harness_->Run([&] { Arm().FinishHostRequest(); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Arm().GuideDialog, nullptr);
    EXPECT_EQ(S().MeasureQueryInterval, 0.01);
    const auto views = Received("Packet", "KovaIPServoView");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].Find("fields")->Find("mode")->AsInt64(), 1);
}

TEST_F(WithMainDialog, RefreshedNamesReachAConnectedRemotePanel) {
    Connect();
    StartMainDialog();
    bool listening = false;
    // Port 0 lets the system choose a free one, so the test asks the server for its listening port
    // before it connects.
    harness_->Run([&] { listening = dialog_.Remote().StartServer(&dialog_, 0, fw::net::Ipv4Address::Loopback()); });
    ASSERT_TRUE(listening);
    remotetest::RawPeer panel;
    ASSERT_TRUE(panel.Connect(dialog_.Remote().SocketManager()->ListeningPort()));
    // One deadline for both waiting loops, so together they take about 5 seconds at most.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The socket is polled by the program's loop; its bytes take real time.
    const auto pump = [&] {
        harness_->RunUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    // The panel is built and shown the names of the moment on arrival.
    while (panel.batches.empty() && std::chrono::steady_clock::now() < end) {
        pump();
        panel.Read();
    }
    ASSERT_TRUE(dialog_.Remote().IsConnected());
    ASSERT_FALSE(panel.batches.empty());
    // The panel is also told names when it arrives. Reading from this batch onwards makes sure
    // that the names found come from the refresh.
    const size_t onArrival = panel.batches.size();

    harness_->Run([&] {
        S().GroupName = "G7";
        S().PointName = "P9";
        Arm().RefreshTargetNames();
    });
    // The texts the panel was told, by control.
    std::map<int, std::string> shown;
    // Looking up a control that has not been told anything gives an empty text, which matches
    // neither name, so the wait goes on until both have arrived.
    const auto told = [&] { return shown[res::kRemoteGroupText] == "G7" && shown[res::kRemoteTargetText] == "P9"; };
    while (std::chrono::steady_clock::now() < end && !told()) {
        pump();
        panel.Read();
        for (size_t i = onArrival; i < panel.batches.size(); ++i)
            for (const auto& message : panel.batches[i])
                if (const auto* ui = dynamic_cast<const CUIMessage*>(message.get());
                    ui && ui->Command == remote::kSetText)
                    shown[ui->ControlId] = ui->Text.c_str();
    }
    EXPECT_EQ(shown[res::kRemoteGroupText], "G7");
    EXPECT_EQ(shown[res::kRemoteTargetText], "P9");
    EXPECT_EQ(Received("Packet", "KovaInstCGTargetNameChanged").size(), 1u);
}

TEST_F(WithMainDialog, TheModelTimerWindowTicksEvery750MsAndTheJointSetCallsNeedALibrary) {
    Connect();
    StartMainDialog();
    struct Counting : MainTimerWnd {
        int ticks = 0;
        // Counts the model timer's ticks and then passes each event on, so the base class still
        // does its own work.
        void OnTimer(UINT_PTR id) override {
            if (id == kTimerId) ++ticks;
            MainTimerWnd::OnTimer(id);
        }
    } window;
    bool created = false;
    harness_->Run([&] { created = window.Create(&dialog_); });
    ASSERT_TRUE(created);
    EXPECT_NE(dialog_.GetDlgItem(MainTimerWnd::kControlId), nullptr);
    // Simulated time: ticks fall at 750 and 1500 ms, and the third would come at 2250, so 1600 ms
    // gives two.
    harness_->Advance(1600);
    EXPECT_EQ(window.ticks, 2);
    // The window object is local, so its window is destroyed on the program's side before the
    // object goes.
    harness_->Run([&] { window.DestroyWindow(); });

    // No joint-set library is held: both calls fail instead of following it.
    Transform frame;
    EXPECT_FALSE(GetJointSetArmFrame(frame));
    EXPECT_FALSE(DriveJointSetArmToFrame(frame));
}

#endif

}  // namespace
