// Korvane's requests to the host link, with the main dialog running on the
// headless backend and the stand-in's server recording what the program
// sends: every command string, configure-and-measure with its busy refusal
// and its waits, the units codes, activation and the host-driven button
// functions, the remote-control actions, report items, button legends,
// picks and their answers, and the geometry packets.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AppTestSupport.h"
#include "geometry/GeomTriggerWrapper.h"
#include "platform/measure/GeometryTrigger.h"
#include "hostlink/SocketGeometry.h"
#include "modes/DGenMeas.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/ui/TevProgress.h"
#include "platform/ui/System.h"
#include "res/FrameModeDialog.h"
#include "res/HostDrivenModeDialogs.h"
#include "res/MainDialog.h"
#include "res/PlaneFitDialogs.h"
#include "res/PointModeDialogs.h"
#include "res/StandaloneModeDialogs.h"

using namespace apptest;

namespace {

// Calls the link's request handlers directly inside harness_->Run, then compares the settings
// store S(), the arm behind Arm(), the main dialog and the packets returned by Checkpoint().
// Checkpoint() hands back only what was sent since the previous call, so where a test calls it
// decides which packets the next expectation counts. Tests that look at packets call Connect()
// first, or log on with a scripted host, and nearly all that touch modes or names call
// StartMainDialog(). Requests that block in a wait get their answer, cancel or lost connection
// from a message posted beforehand, which the wait itself pumps.
class HostRequestTest : public ProgramTest {};

struct CommandCase {
    const char* text;
    int result;
    // May be null for a command where only the returned number matters; the loop tests it before
    // calling.
    std::function<bool(const Store&)> check;
};

// The rows share one Store and run in order, so a refused command is proved harmless by finding
// the value an earlier accepted row left. Moving or removing an accepted row changes what the
// refused rows after it must expect.
TEST_F(HostRequestTest, EveryCommandStringAndItsResult) {
    StartMainDialog();
    // Metres per inch. The store keeps the spacing in metres, so the 0.5 in the command text must
    // arrive as 0.0127.
    const double inch = 0.0254;
    const std::vector<CommandCase> cases = {
        {"Send Measured Points", 1, [](const Store& s) { return s.SendIntermediatePoints == 1; }},
        {"Don't Send Measured Points", 1, [](const Store& s) { return s.SendIntermediatePoints == 0; }},
        {"  send measured points ", 1, [](const Store& s) { return s.SendIntermediatePoints == 1; }},
        {"Auto-Prox with Scanner", 1, [](const Store& s) { return s.AutoProxUseScanner && !s.AutoProxUseShank; }},
        {"Auto-Prox with Shank", 1, [](const Store& s) { return !s.AutoProxUseScanner && s.AutoProxUseShank; }},
        {"Auto-Prox with Probe", 1, [](const Store& s) { return !s.AutoProxUseScanner && !s.AutoProxUseShank; }},
        {"Set Geom Name Bore 7", 1, [](const Store& s) { return s.GeometryName == CString("Bore 7"); }},
        {"set geom name lower", 1, [](const Store& s) { return s.GeometryName == CString("lower"); }},
        {"Set Stream Points Spatial Increment Inches 0.5", 1,
         [inch](const Store& s) { return std::fabs(s.StreamSpatialIncrement - 0.5 * inch) < 1e-12 && s.StreamSpacingMode == 1; }},
        {"Set Stream Points Spatial Increment Inches 0", 0,
         [inch](const Store& s) { return std::fabs(s.StreamSpatialIncrement - 0.5 * inch) < 1e-12; }},
        {"Tracker Meas Control On", 1, [](const Store& s) { return s.StreamControlsTracker == 1; }},
        {"Tracker Meas Control Off", 1, [](const Store& s) { return s.StreamControlsTracker == 0; }},
        {"Stream Points Frequency 20 Increment 2", 1,
         [](const Store& s) {
             // An increment without a unit is taken as inches: 2 * 0.0254 = 0.0508 m. The
             // frequency becomes the query interval in seconds, 1 / 20 = 0.05.
             return std::fabs(s.StreamSpatialIncrement - 0.0508) < 1e-12 && std::fabs(s.MeasureQueryInterval - 0.05) < 1e-12;
         }},
        {"Stream Points Frequency 10 Increment 2mm", 1,
         [](const Store& s) {
             // With the mm suffix the 2 is 0.002 m, and 10 per second gives 0.1 s. These two
             // values are the baseline for the refused stream commands that follow, so both must
             // still be there after each of them.
             return std::fabs(s.StreamSpatialIncrement - 0.002) < 1e-12 && std::fabs(s.MeasureQueryInterval - 0.1) < 1e-12;
         }},
        {"Stream Points Frequency 1001 Increment 3", 0,
         [](const Store& s) { return std::fabs(s.MeasureQueryInterval - 0.1) < 1e-12; }},
        {"Stream Points Frequency 0 Increment 3", 0,
         [](const Store& s) { return std::fabs(s.StreamSpatialIncrement - 0.002) < 1e-12; }},
        // Spacings the stream mode cannot use change nothing.
        {"Stream Points Frequency 20 Increment 0", 0,
         [](const Store& s) { return std::fabs(s.MeasureQueryInterval - 0.1) < 1e-12; }},
        {"Stream Points Frequency 20 Increment -2", 0,
         [](const Store& s) { return std::fabs(s.StreamSpatialIncrement - 0.002) < 1e-12; }},
        {"Stream Points Frequency 20", 0,
         [](const Store& s) { return std::fabs(s.MeasureQueryInterval - 0.1) < 1e-12; }},
        {"Set Stream Points Spatial Increment Inches inf", 0,
         [](const Store& s) { return std::fabs(s.StreamSpatialIncrement - 0.002) < 1e-12; }},
        {"Calibrate Now", 0, nullptr},
        {"Set Geom Nam", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const CommandCase& c : cases) {
        // Starts at neither 0 nor 1, so a handler that did not run cannot pass for a refusal or a
        // success.
        int result = -1;
        harness_->Run([&] { result = Link().OnCommandString(c.text); });
        EXPECT_EQ(result, c.result) << c.text;
        if (c.check) EXPECT_TRUE(c.check(S())) << c.text;
    }
    // The geometry name is shown in the dialog as well.
    EXPECT_EQ(harness_->Text({main_, res::kGeometryName}), CString("lower"));
}

// The mouse commands are judged by the arm's own mouse flag and Calibrate by the arm's count of
// calibrations, so a command that returned 1 without reaching the arm would still fail here.
TEST_F(HostRequestTest, MouseModeCommandsAndCalibrateReachTheArmAndTheDialog) {
    StartMainDialog();
    int result = 0;
    harness_->Run([&] { result = Link().OnCommandString("Mouse Mode On"); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Arm().mouse, 1);
    harness_->Run([&] { result = Link().OnCommandString("Mouse Mode Off"); });
    EXPECT_EQ(Arm().mouse, 0);
    Arm().rds = true;
    harness_->Run([&] { result = Link().OnCommandString("Calibrate"); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Arm().calibrations, 1);
}

// A window of the test whose message makes a second request inside the
// first request's pumping wait.
class Injector : public CWnd {
public:
    // The action runs only when somebody pumps messages. A test posts WM_USER + 500 to this window
    // and then starts a blocking request, so the action happens in the middle of that request's
    // wait. The number here and the number in the PostMessage calls must stay the same.
    explicit Injector(std::function<void()> action) : action_(std::move(action)) {
        MapMessage(WM_USER + 500, [this](WPARAM, LPARAM) -> LRESULT {
            action_();
            return 0;
        });
    }

private:
    // The actions passed in capture locals of the test by reference, so the tests destroy the
    // window before those locals go out of scope.
    std::function<void()> action_;
};

// The outer request waits while the injected one arrives on the same thread, so the busy flag, not
// a lock, has to turn the second one away.
TEST_F(HostRequestTest, ASecondConfigureAndMeasureDuringTheFirstOnesWaitIsRefused) {
    Connect();
    StartMainDialog();
    KovaHostConfigureAndMeasure second;
    second.CollectionName = "C";
    second.GroupName = "G";
    second.TargetName = "T2";
    second.Profile = "Circle";
    // Captures second by reference, because the handler writes its refusal into the request's
    // ErrorText and the test reads it afterwards.
    Injector injector([&] { Link().OnConfigureAndMeasure(second); });
    KovaHostConfigureAndMeasure first;
    first.CollectionName = "C";
    first.GroupName = "G";
    first.TargetName = "T1";
    first.Profile = "Plane";
    // No measurement is asked for, so nothing ends this wait early. It pumps for its full two
    // seconds, which guarantees that the posted message is handled while the first request is
    // still in process.
    first.WaitForMeasurement = true;
    first.WaitSeconds = 2.0;
    harness_->Run([&] {
        ASSERT_TRUE(injector.CreateMessageWindow("injector"));
        // Posted, not sent: SendMessage would run the action at once, before the first request had
        // begun, and there would be nothing to refuse.
        injector.PostMessage(WM_USER + 500);
        Link().OnConfigureAndMeasure(first);
    });
    EXPECT_EQ(second.ErrorText, CString("A Previous Configure and Measure call is still in process."));
    // Result tells whether the configuration was accepted. It stays 1 although the wait ran out;
    // the expired wait is reported to Korvane separately as a 3.
    EXPECT_EQ(first.Result, 1);
    // Plane is mode 8. Had the refused Circle request been applied, this would read 7.
    EXPECT_EQ(Dialog().MeasureMode, 8) << "the second request changed nothing";
    EXPECT_EQ(S().PointName, CString("T1"));
    // The flag must be down again once the first request returns, otherwise each later
    // configure-and-measure would be refused.
    EXPECT_FALSE(ConfigureAndMeasureBusy);

    const std::vector<Received> sent = Checkpoint();
    std::vector<Received> reports;
    // Matches on the start of the title only, since the rest is the local time in parentheses and
    // differs from run to run.
    for (const Received& r : OfClass(sent, "KovaIPInstReportItem"))
        if (r.fields.Find("title")->AsString().rfind("Jx Configure and Measure Command Failed (", 0) == 0)
            reports.push_back(r);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].fields.Find("lines")->Text(),
              R"(["Jx Configure and Measure Command Failed","A Previous Configure and Measure call is still in process."])");
    // The refusal's 3, then the first one's wait running out: 3.
    EXPECT_EQ(Ints(sent, "KovaInstMeasurementDone", "result"), (std::vector<int64_t>{3, 3}));
    injector.DestroyWindow();
}

// Walks the combinations of measuring now and waiting, and pins which result codes Korvane gets in
// which order: 2 for done, 3 for a measurement that failed or a request that could not be carried
// out.
TEST_F(HostRequestTest, ConfigureAndMeasureReportsAndMeasures) {
    Connect();
    StartMainDialog();
    struct Case {
        const char* profile;
        bool now, wait;
        double seconds;
        int result;
        std::vector<int64_t> done;  // OnMeasurementDone reports
        // The mode expected in the dialog afterwards, or -1 where the row does not look at it.
        int mode;
    };
    const Case cases[] = {
        // Selected and reported done at once.
        {"Sphere", false, false, 0, 1, {2}, 9},
        // Measured now (the refused launcher reports 3) after the done.
        {"Line", true, false, 0, 1, {2, 3}, -1},
        // Measured within the wait: the measurement's own report ends it.
        {"Circle", true, true, 5, 1, {3}, -1},
        // An unknown profile fails with the mode lookup's text.
        {"Wobble", false, false, 0, 0, {3}, -1},
        // No profile: only the names.
        {"", false, false, 0, 1, {2}, -1},
    };
    // The rows run one after another on the same connection and dialog, so each depends on the
    // previous one having released the busy flag and on its packets having been taken by
    // Checkpoint().
    for (const Case& c : cases) {
        KovaHostConfigureAndMeasure request;
        request.CollectionName = "Col";
        request.GroupName = "Grp";
        request.TargetName = "Tgt";
        request.Profile = c.profile;
        request.MeasureNow = c.now;
        request.WaitForMeasurement = c.wait;
        request.WaitSeconds = c.seconds;
        const DWORD start = harness_->Tick();
        harness_->Run([&] { Link().OnConfigureAndMeasure(request); });
        EXPECT_EQ(request.Result, c.result) << c.profile;
        if (c.mode >= 0) EXPECT_EQ(Dialog().MeasureMode, c.mode) << c.profile;
        // Wobble can stand in the expected text because it is the one row whose result is 0.
        if (c.result == 0) EXPECT_EQ(request.ErrorText, CString("Could not find valid mode to match requested 'Wobble'."));
        // The Circle row allows five seconds. Staying under 4000 ms shows that the measurement's
        // report ended the wait and not its time limit.
        if (c.wait) EXPECT_LT(harness_->Tick() - start, 4000u) << "the wait ended with the measurement";
        // Order counts as well as content. The Line row expects 2 and then 3, while the waiting
        // Circle row expects a single 3, so a waiting request must not send the early done.
        EXPECT_EQ(Ints(Checkpoint(), "KovaInstMeasurementDone", "result"), c.done) << c.profile;
        EXPECT_EQ(S().CollectionName, CString("Col"));
        EXPECT_EQ(harness_->Text({main_, res::kTargetName}), CString("Tgt"));
        // Checked after the failing row too: an early return for an unknown profile has to clear
        // the flag like the normal path.
        EXPECT_FALSE(ConfigureAndMeasureBusy);
    }
}

// Korvane selects a profile by itself: the mode changes, and Korvane hears
// whether it did, with the mode lookup's text when it did not.
TEST_F(HostRequestTest, AProfileRequestSelectsTheModeAndAnswersKorvane) {
    KovaArm& link = Link();
    // The script makes the host send both profile packets once the interface reports ready. Circle
    // comes first, so that the refused Wobble has a selected mode it could wrongly disturb. The
    // macro is needed because a fatal failure inside LogOn returns only from LogOn; without it the
    // test would go on with a link that never logged on.
    ASSERT_NO_FATAL_FAILURE(hostedtest::LogOn(host_, dir_, link, {},
                                              "after KovaInstInterfaceReady packet KovaHostMeasurementProfile "
                                              "profile=Circle\n"
                                              "after KovaInstInterfaceReady packet KovaHostMeasurementProfile "
                                              "profile=Wobble\n",
                                              [&link] { return link.Configured || link.IsConfigured(); }));
    link.ArmFamily = 9;
    StartMainDialog();
    std::vector<JsonValue> answers;
    // The packets are handled only while messages are pumped. The condition stores the answers
    // each time it is polled, so the last poll leaves the complete list for the checks below.
    harness_->Run([&] {
        linktest::PumpUntil([&] {
            return (answers = host_->Find("in", "Packet", "KovaInstMeasurementProfileResult")).size() >= 2;
        });
    });
    // Fatal, because the next lines index both answers.
    ASSERT_EQ(answers.size(), 2u);
    // Compares the whole JSON text, so a renamed, reordered or additional field fails the test,
    // not only a wrong value.
    EXPECT_EQ(answers[0].Find("fields")->Text(), R"({"profile":"Circle","accepted":true,"errorText":""})");
    EXPECT_EQ(answers[1].Find("fields")->Text(),
              R"({"profile":"Wobble","accepted":false,)"
              R"("errorText":"Could not find valid mode to match requested 'Wobble'."})");
    // Mode 7 is Circle's, so the refused second request left the selection alone.
    EXPECT_EQ(Dialog().MeasureMode, 7);
}

TEST_F(HostRequestTest, AProfileThatStopsARunningModeLeavesTheArmButtonsWorking) {
    Connect();
    StartMainDialog();
    // Makes the link believe a mode is running, so that selecting a profile has to go through
    // stopping it first.
    Arm().MeasurementActive = 1;
    CString error;
    bool ok = false;
    harness_->Run([&] { ok = Link().SetMeasurementProfile("Circle", error); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Dialog().MeasureMode, 7);
    // A stop request left standing would outlive the mode it was meant for. The press simulated
    // below shows that the poll is still working after the stop.
    EXPECT_EQ(theApp.StopRequest, 0);
    // The poll still dispatches a press.
    Arm().MeasurementActive = 0;
    // With function 4 on button 1, a short press takes the mode from Circle's 7 to 8, which makes
    // the dispatched press visible.
    S().Button1Function = 4;
    harness_->Run([&] { Dialog().StartPollTimers(S().UpdateQueryInterval); });
    EXPECT_TRUE(harness_->Click({main_, res::kEmulate1Short}));
    // The click alone changes nothing yet; the time has to advance for the poll timer to fire and
    // dispatch the press.
    harness_->Advance(300);
    EXPECT_EQ(Dialog().MeasureMode, 8);
}

TEST_F(HostRequestTest, AWaitThatLosesKorvaneEndsAsAFailure) {
    Connect();
    StartMainDialog();
    KovaHostConfigureAndMeasure request;
    request.Profile = "Circle";
    request.WaitForMeasurement = true;
    // Much longer than the one second allowed below, so only noticing the lost connection can end
    // the wait in time.
    request.WaitSeconds = 30;
    // Clears the flag from inside the wait, the way a dropped channel would be seen by the waiting
    // loop.
    Injector injector([&] { Link().KovaConnected = false; });
    const DWORD start = harness_->Tick();
    harness_->Run([&] {
        ASSERT_TRUE(injector.CreateMessageWindow("injector"));
        injector.PostMessage(WM_USER + 500);
        Link().OnConfigureAndMeasure(request);
    });
    EXPECT_LT(harness_->Tick() - start, 1000u);
    // Unlike a wait that merely runs out, which keeps Result at 1, a lost connection turns the
    // request into a failure with its own text.
    EXPECT_EQ(request.Result, 0);
    EXPECT_EQ(request.ErrorText, CString("The connection to Korvane was lost while waiting for the measurement."));
    injector.DestroyWindow();
}

TEST_F(HostRequestTest, MeasureRequestsWhileAMeasurementRunsAreRefused) {
    Connect();
    StartMainDialog();
    Arm().MeasurementActive = 1;
    KovaHostMeasure measure;
    KovaHostMeasurePoint point;
    // The point and the group each get a real nominal, so their refusals can only come from the
    // running measurement and not from an empty request.
    point.Nominals.push_back(Vector(1, 2, 3));
    KovaIPMeasGroup group;
    group.AddPoint(KovaIPMeasGroupPt("G", "P1", Vector(1, 2, 3)));
    harness_->Run([&] {
        Link().OnMeasureRequest(measure);
        Link().OnMeasurePointRequest(point);
        Link().OnMeasurementGroup(group);
    });
    // One 3 for each of the three requests: a refused request still answers, so Korvane is not
    // left waiting for a result.
    EXPECT_EQ(Ints(Checkpoint(), "KovaInstMeasurementDone", "result"), (std::vector<int64_t>{3, 3, 3}));
    // A point request without a point is refused as well.
    Arm().MeasurementActive = 0;
    // Has no nominal. The running flag was cleared just before, so the emptiness itself is what
    // gets refused here.
    KovaHostMeasurePoint empty;
    harness_->Run([&] { Link().OnMeasurePointRequest(empty); });
    EXPECT_EQ(Ints(Checkpoint(), "KovaInstMeasurementDone", "result"), (std::vector<int64_t>{3}));
}

// Sends two point requests in a row and checks that the second replaces the guide list of the
// first instead of adding to it.
TEST_F(HostRequestTest, APointRequestGuidesToItsOwnNominalOnly) {
    StartMainDialog();
    KovaHostMeasurePoint request;
    request.CollectionName = "C";
    request.GroupName = "G";
    request.TargetName = "P1";
    request.Nominals.push_back(Vector(1, 2, 3));
    harness_->Run([&] { Link().OnMeasurePointRequest(request); });
    // A request that comes while a measurement is active is refused, so the flag left by the first
    // request has to be cleared before the second is sent.
    Arm().MeasurementActive = 0;
    request.TargetName = "P2";
    request.Nominals[0] = Vector(4, 5, 6);
    harness_->Run([&] { Link().OnMeasurePointRequest(request); });
    // Appending would give a count of 2 with P1 in front. The assertion is fatal because the next
    // lines read Points[0].
    ASSERT_EQ(Arm().MeasGroup.GetPointCount(), 1);
    EXPECT_EQ(Arm().MeasGroup.Points[0].TargetName, CString("P2"));
    EXPECT_DOUBLE_EQ(Arm().MeasGroup.Points[0].Nominal.x, 4.0);
    // The request as filled in here names no tolerance; the threshold then comes out as 1.5
    // inches, 0.0381 m.
    EXPECT_DOUBLE_EQ(S().GuidedGoodThreshold, 1.5 * 0.0254);
    EXPECT_EQ(S().CollectionName, CString("C"));
}

TEST_F(HostRequestTest, AMeasureRequestsPointGoesUnderItsNamesAndIsAnsweredDone) {
    Connect();
    StartMainDialog();
    KovaHostMeasure measure;
    measure.CollectionName = "C1";
    measure.GroupName = "G1";
    measure.TargetName = "P7";
    // Without a scanner probe the launcher opens the mode's dialog, which the test needs for
    // taking a reading and pressing Done.
    Arm().ScannerProbe = 0;
    Arm().Connected = 1;
    Arm().Position = Vector(0.0254, 0, 0);
    S().SoftwareArmButtons = true;
    harness_->Run([&] { Link().OnMeasureRequest(measure); });
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(harness_->Text({main_, res::kTargetName}), CString("P7"));
    // The point request's mode runs now: a reading, then Done; the point
    // goes to Korvane under the request's names, then the result.
    const HWND mode = harness_->FindDialog(res::kPointRequestDialog);
    // Gives null both when no dialog was found and when the window is of another class, so the
    // assertion below covers either case before the pointer is used.
    auto* dialog = dynamic_cast<DGenMeas*>(CWnd::FromHandle(mode));
    ASSERT_NE(dialog, nullptr);
    // Button 1 takes the reading and the OK click ends the mode. Clicking without a reading would
    // leave no point to send.
    harness_->Run([dialog] { dialog->OnB1Short(); });
    EXPECT_TRUE(harness_->Click({mode, IDOK}));
    const std::vector<Received> sent = Checkpoint();
    const std::vector<Received> points = OfClass(sent, "KovaIPMeasurement");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].fields.Find("groupName")->AsString() + "/" + points[0].fields.Find("targetName")->AsString(),
              "G1/P7");
    // A completed run answers 2, where a cancelled one answers 3.
    EXPECT_EQ(Ints(sent, "KovaInstMeasurementDone", "result"), (std::vector<int64_t>{2}));
    EXPECT_FALSE(harness_->Topmost(main_));
}

// With no scanner mounted the launchers run their dialogs: each request
// opens its own mode, and a run that is cancelled answers Korvane as that
// request's answer goes (a failed measurement, an unfinished batch, or
// nothing where the request has no answer of its own).
TEST_F(HostRequestTest, EachMeasuringRequestOpensItsModeAndAnswersForTheCancelledRun) {
    Connect();
    StartMainDialog();
    Arm().ScannerProbe = 0;
    // The circle, plane and proximity packets live outside the table because its lambdas capture
    // them by reference and run later, in the loop.
    KovaIPGeomCircle circle;
    circle.Name = "N1";
    KovaIPGeomPlane plane;
    plane.Name = "N2";
    KovaIPAutoMeasProximity prox;
    prox.CollectionName = "AC";
    prox.GroupName = "AG";
    prox.Entries.push_back({"T9", Vector(1, 2, 3), 0, 0.0});
    // One request with the dialog it must open and the answer expected after cancelling. An empty
    // results list is an assertion too: no packet of the answer class may have been sent.
    struct Case {
        const char* what;
        std::function<void()> request;
        int dialog;
        const char* caption;  // checked when not null
        const char* answer;   // the class of Korvane's answer
        std::vector<int64_t> results;
        std::function<void()> check = nullptr;  // the request's arguments, while its mode runs
    };
    const Case cases[] = {
        {"measure",
         [&] {
             KovaHostMeasure r;
             r.CollectionName = "MC";
             r.GroupName = "MG";
             r.TargetName = "MT";
             Link().OnMeasureRequest(r);
         },
         res::kPointRequestDialog, nullptr, "KovaInstMeasurementDone", {3},
         [&] { EXPECT_EQ(S().CollectionName + S().GroupName + S().PointName, CString("MCMGMT")); }},
        {"measure point",
         [&] {
             KovaHostMeasurePoint r;
             r.Nominals.push_back(Vector(1, 2, 3));
             Link().OnMeasurePointRequest(r);
         },
         res::kGuideDialog, nullptr, "KovaInstProcessCompleted", {3}},
        {"group",
         [&] {
             KovaIPMeasGroup g;
             g.GroupSuffix = "GS";
             g.TargetSuffix = "TS";
             // Tolerances arrive in inches and are stored in metres: 0.5 becomes 0.0127 and the
             // working field's 2.0 becomes 0.0508.
             g.Tolerance = 0.5;
             g.WorkingField = 2.0;
             g.AddPoint(KovaIPMeasGroupPt("G", "P1", Vector(1, 2, 3)));
             g.AddPoint(KovaIPMeasGroupPt("G", "P2", Vector(4, 5, 6)));
             Link().OnMeasurementGroup(g);
         },
         res::kGuideDialog, nullptr, "KovaInstProcessCompleted", {3},
         [&] {
             // The request before this one left a single guided point. A count of 2 shows that the
             // group replaced it, where appending would give 3.
             EXPECT_EQ(Arm().MeasGroup.GetPointCount(), 2);
             EXPECT_EQ(Arm().MeasGroup.GroupSuffix + Arm().MeasGroup.TargetSuffix, CString("GSTS"));
             EXPECT_DOUBLE_EQ(S().GuidedGoodThreshold, 0.5 * 0.0254);
             EXPECT_DOUBLE_EQ(S().WorkingFieldThreshold, 2.0 * 0.0254);
         }},
        {"show frame mode",
         [&] {
             KovaHostShowFrameMode r;
             r.Code = 1;
             Link().OnShowFrameModeRequest(r);
         },
         res::kFrameDialog, nullptr, "KovaInstMeasurementDone", {}},
        {"send frame",
         [&] {
             KovaHostSendFrame r;
             r.Code = 2;
             Link().OnSendFrameRequest(r);
         },
         res::kFrameDialog, nullptr, "KovaInstMeasurementDone", {}},
        {"auto-proximity", [&] { Link().OnAutoMeasProximity(prox); }, res::kAutoProxDialog, nullptr,
         "KovaInstMeasurementDone", {},
         [&] {
             EXPECT_EQ(S().CollectionName + S().GroupName + S().PointName, CString("ACAGT9"));
             EXPECT_EQ(Link().AutoProxCollectionName + Link().AutoProxGroupName, CString("ACAG"));
         }},
        {"pin pick",
         [&] {
             // Pin and hole inspection share one dialog, and the pick code chooses between them: 0
             // gives the pin, 1 the hole. Only the caption tells them apart, hence the caption in
             // these rows.
             Arm().InspectionPick = 0;
             Link().OnGeometryFromKova(circle);
         },
         res::kHoleDialog, "Pin Inspection: N1", "KovaInstMeasurementDone", {}},
        {"hole pick",
         [&] {
             Arm().InspectionPick = 1;
             Link().OnGeometryFromKova(circle);
         },
         res::kHoleDialog, "Hole Inspection: N1", "KovaInstMeasurementDone", {}},
        {"plane pick", [&] { Link().OnGeometryFromKova(plane); }, res::kPlaneDialog, "Plane Inspection: N2",
         "KovaInstMeasurementDone", {}},
        {"start",
         [&] {
             // The start request names no mode of its own; it runs the arm's current one. Mode 7
             // set here is why the circle dialog is expected.
             Arm().SetMeasureMode(7);
             KovaHostStartStop r;
             r.Code = 1;
             Link().OnStartStopMeasuring(r);
         },
         res::kCircleDialog, nullptr, "KovaInstMeasurementDone", {3}},
        {"configure and measure now",
         [&] {
             KovaHostConfigureAndMeasure r;
             r.Profile = "Sphere";
             // Two answers follow: 2 when the profile has been selected, then 3 when the run it
             // started is cancelled.
             r.MeasureNow = true;
             Link().OnConfigureAndMeasure(r);
         },
         res::kSphereDialog, nullptr, "KovaInstMeasurementDone", {2, 3}},
    };
    for (const Case& c : cases) {
        // Run comes back with the mode's dialog still open, so the dialog and the request's
        // arguments can be examined before the mode is cancelled.
        harness_->Run(c.request);
        const HWND dialog = harness_->FindDialog(c.dialog);
        ASSERT_NE(dialog, nullptr) << c.what;
        if (c.caption) {
            EXPECT_EQ(harness_->Text({dialog}), CString(c.caption)) << c.what;
        }
        if (c.check) c.check();
        harness_->Run([] { CancelRunningMode(); });
        EXPECT_EQ(harness_->FindDialog(c.dialog), nullptr) << c.what;
        EXPECT_EQ(Ints(Checkpoint(), c.answer, "result"), c.results) << c.what;
        // The next row depends on this: with the flag still set its request would be refused and
        // its dialog would never open.
        EXPECT_FALSE(Arm().MeasurementActive) << c.what;
    }
}

// The host's length codes are not the program's unit numbers: code 2 gives unit 3 and code 3 gives
// unit 2, while 5 and 9 fall to unit 0. In this table pressure and other units are 3 and 1 beside
// length codes 2, 3 and 4, and 5 and 0 beside the rest.
TEST_F(HostRequestTest, HostUnitCodes) {
    const struct {
        int length, other;
        int unit, pressure, otherUnit;
    } cases[] = {{1, 1, 1, 5, 0}, {2, 2, 3, 3, 1}, {3, 0, 2, 3, 1}, {4, 7, 4, 3, 1}, {5, 1, 0, 5, 0}, {9, 9, 0, 5, 0}};
    for (const auto& c : cases) {
        // Builds the packet in a lambda that is called on the spot, so each row starts from a
        // fresh KovaHostUnits with just the two codes filled in.
        Link().OnUnitsChanged([&] {
            KovaHostUnits u;
            u.LengthCode = c.length;
            u.OtherCode = c.other;
            return u;
        }());
        EXPECT_EQ(Link().Units->LengthUnit, c.unit) << c.length;
        EXPECT_EQ(Link().Units->PressureUnit, c.pressure) << c.other;
        EXPECT_EQ(Link().Units->OtherUnit, c.otherUnit) << c.other;
    }
}

TEST_F(HostRequestTest, ActivationHidesTheDialogSetsTheHostButtonsAndDeactivationRestoresThem) {
    Connect();
    StartMainDialog();
    Arm().ScannerProbe = 0;
    // Three different values, none equal to what activation puts on the same button, so a missed
    // or swapped restore shows up at the end.
    S().Button1Function = 3;
    S().Button2Function = 1;
    S().Button3Function = 6;
    // Something other than 0, so that the reset to mode 0 on activation can be seen.
    harness_->Run([&] { Dialog().MeasureMode = 5; });
    // The argument separates the two uses: false switches the interface on, and is harmless when
    // it is on already, while true toggles it.
    harness_->Run([&] { Link().ActivateInterface(false); });
    EXPECT_TRUE(InterfaceActive);
    EXPECT_FALSE(harness_->Visible(main_));
    // The set 7, 4, 7 is the one the family table further down lists for families 1, 9, 10 and 11.
    EXPECT_EQ(S().Button1Function, 7);
    EXPECT_EQ(S().Button2Function, 4);
    EXPECT_EQ(S().Button3Function, 7);
    EXPECT_EQ(Dialog().MeasureMode, 0);
    std::vector<Received> sent = Checkpoint();
    ASSERT_EQ(OfClass(sent, "KovaIRCAttributesArm").size(), 1u);
    const JsonValue legend = OfClass(sent, "KovaIRCAttributesArm")[0].fields;
    EXPECT_EQ(legend.Find("measureMode")->AsInt64(), 0);
    EXPECT_EQ(legend.Find("buttonFunctions")->AsString(), KovaArm::ButtonLegend(9).str());
    EXPECT_EQ(OfClass(sent, "KovaInstCGTargetNameChanged").size(), 1u);

    // The deferred measurement comes 250 ms later.
    const int before = Link().MeasurementReports;
    harness_->Advance(300);
    // The discrete mode runs now and is reported when it ends.
    harness_->Run([] { CancelRunningMode(); });
    EXPECT_EQ(Link().MeasurementReports, before + 1);

    // A second "on" while hidden changes nothing; the toggle switches off.
    harness_->Run([&] { Link().ActivateInterface(false); });
    // If the second activation saved again, it would store the host's 7 over the user's 3, and
    // switching off would then restore the wrong function.
    EXPECT_EQ(S().SavedButton1Function, 3);
    harness_->Run([&] { Link().ActivateInterface(true); });
    EXPECT_FALSE(InterfaceActive);
    EXPECT_TRUE(harness_->Visible(main_));
    EXPECT_EQ(S().Button1Function, 3);
    EXPECT_EQ(S().Button2Function, 1);
    EXPECT_EQ(S().Button3Function, 6);
}

// Leaves the arm's probe as the fixture sets it up, which is the scanner; the other activation
// test clears ScannerProbe to get the discrete mode.
TEST_F(HostRequestTest, ActivationWithTheScannerMountedSelectsTheScannerWithoutMeasuring) {
    Connect();
    StartMainDialog();
    harness_->Run([&] { Link().ActivateInterface(false); });
    EXPECT_EQ(Dialog().MeasureMode, 13);
    const int before = Link().MeasurementReports;
    // Four times the 250 ms delay of the deferred measurement, so one that had been armed would
    // have fired by now.
    harness_->Advance(1000);
    EXPECT_EQ(Link().MeasurementReports, before);
}

TEST_F(HostRequestTest, HostDrivenButtonFunctionsByFamily) {
    // Family 2 gets no host functions: its 1, 2, 5 are the values set at the top of the loop.
    // Family 8 likewise ends with the 5 its third button started with.
    const struct {
        int family;
        int b1, b2, b3;
    } cases[] = {{0, 4, 7, 8}, {1, 7, 4, 7}, {9, 7, 4, 7}, {10, 7, 4, 7}, {11, 7, 4, 7}, {7, 4, 7, 4}, {8, 7, 4, 5}, {2, 1, 2, 5}};
    for (const auto& c : cases) {
        S().Button1Function = 1;
        S().Button2Function = 2;
        S().Button3Function = 5;
        Link().ArmFamily = c.family;
        // Saves the three functions and puts the host's in their place in one step. Restore brings
        // the saved ones back, so the calls have to be paired for the next row to start clean.
        SaveButtonFunctions();
        EXPECT_EQ(S().Button1Function, c.b1) << c.family;
        EXPECT_EQ(S().Button2Function, c.b2) << c.family;
        EXPECT_EQ(S().Button3Function, c.b3) << c.family;
        RestoreButtonFunctions();
        EXPECT_EQ(S().Button1Function, 1);
        EXPECT_EQ(S().Button2Function, 2);
        EXPECT_EQ(S().Button3Function, 5);
    }
}

TEST_F(HostRequestTest, ButtonLegendsOnlyWhileActiveWithTheScannerFlagOfFamilyEight) {
    Connect();
    StartMainDialog();
    // Starts as true, so the false expected below must have come from the call.
    bool sent = true;
    harness_->Run([&] { sent = Link().SendButtonLegends(false); });
    EXPECT_FALSE(sent);
    EXPECT_TRUE(OfClass(Checkpoint(), "KovaIRCAttributesArm").empty());

    // Set directly instead of through ActivateInterface, which would send a legend of its own and
    // arm the deferred measurement.
    InterfaceActive = true;
    // A quarter of an inch in metres; the packet carries it in inches, 0.00635 / 0.0254 = 0.25.
    S().ProbeDiameter = 0.00635;
    // For family 8 the flag follows the instrument's name: 1 with the Sc at its end, 0 without.
    // Family 2 gets 1 whatever its name says, and its packet is still sent although its legend is
    // empty.
    const struct {
        int family;
        const char* name;
        int64_t scanner;
        bool emptyLegend;
    } cases[] = {{8, "Axxis 7-100 Sc", 1, false}, {8, "Axxis 6-100", 0, false}, {2, "Other", 1, true}};
    for (const auto& c : cases) {
        Link().ArmFamily = c.family;
        Link().InstrumentShortName = c.name;
        harness_->Run([&] { sent = Link().SendButtonLegends(true); });
        EXPECT_TRUE(sent);
        const std::vector<Received> attributes = OfClass(Checkpoint(), "KovaIRCAttributesArm");
        ASSERT_EQ(attributes.size(), 1u);
        // Sent with true, the packet carries -1 in place of a mode number.
        EXPECT_EQ(attributes[0].fields.Find("measureMode")->AsInt64(), -1);
        EXPECT_EQ(attributes[0].fields.Find("scannerFlag")->AsInt64(), c.scanner) << c.name;
        EXPECT_DOUBLE_EQ(attributes[0].fields.Find("probeDiameter")->AsDouble(), 0.25);
        EXPECT_EQ(attributes[0].fields.Find("buttonFunctions")->AsString().empty(), c.emptyLegend);
    }
}

TEST_F(HostRequestTest, RemoteActionsRunAndMeasureAQuarterSecondLater) {
    Connect();
    StartMainDialog();
    KovaIRCActionArm select;
    // Code 304 selects the mode given in Value, here Circle's 7.
    select.ActionCode = 304;
    select.Value = 7;
    harness_->Run([&] { Link().OnKovaIRCAction(select); });
    EXPECT_EQ(Dialog().MeasureMode, 7);
    std::vector<Received> sent = Checkpoint();
    // The busy notice goes up before the action and down after it. Without the closing 0 Korvane
    // would keep seeing the interface as busy.
    EXPECT_EQ(Ints(sent, "KovaInstInterfaceBusy", "busy"), (std::vector<int64_t>{1, 0}));
    const int before = Link().MeasurementReports;
    harness_->Advance(300);
    EXPECT_EQ(Link().MeasurementReports, before + 1);

    // Calibration; an unknown code measures too; the plain action form is not the arm's.
    Arm().rds = true;
    KovaIRCActionArm calibrate;
    calibrate.ActionCode = 301;
    harness_->Run([&] { Link().OnKovaIRCAction(calibrate); });
    EXPECT_EQ(Arm().calibrations, 1);
    KovaIRCActionArm unknown;
    unknown.ActionCode = 399;
    // No time passes between the calibration and this action, so the first one's timer is still
    // pending. That is why the two together add a single report.
    harness_->Run([&] { Link().OnKovaIRCAction(unknown); });
    harness_->Advance(300);
    // Both asked for the deferred measurement; the second re-armed the one timer.
    EXPECT_EQ(Link().MeasurementReports, before + 2);
    // The general action type instead of the arm's. It carries the same code 304 with mode 3, so
    // if it were handled by mistake both the mode and the report count would give it away.
    KovaIRCAction plain;
    plain.ActionCode = 304;
    plain.Value = 3;
    harness_->Run([&] { Link().OnKovaIRCAction(plain); });
    EXPECT_NE(Dialog().MeasureMode, 3);
    harness_->Advance(300);
    EXPECT_EQ(Link().MeasurementReports, before + 2);
}

TEST_F(HostRequestTest, NamesFromKorvaneWithAndWithoutTheMainDialog) {
    // Queued before the call, because without the main dialog the call opens this box and needs an
    // answer to return. The zero unused answers below prove that the box with this text really
    // came up.
    harness_->AnswerMessageBox(IDOK, "Cannot set Collection::Group::Target. Interface is not started!");
    Link().SetCollectionGroupTarget("C", "G", "T");
    EXPECT_EQ(harness_->UnusedAnswers(), 0u);
    StartMainDialog();
    harness_->Run([&] { Link().SetCollectionGroupTarget("C2", "G2", "T2"); });
    CString c, g, t;
    Link().GetCollectionGroupTarget(c, g, t);
    EXPECT_EQ(c + "/" + g + "/" + t, CString("C2/G2/T2"));
    EXPECT_EQ(harness_->Text({main_, res::kGroupName}), CString("G2"));
    double seconds = 0;
    // Returns 1 and hands the interval out through its argument, which starts at 0 so that an
    // untouched value can be noticed.
    EXPECT_EQ(Link().GetCloudSendInterval(seconds), 1);
    EXPECT_DOUBLE_EQ(seconds, S().CloudSendInterval);
}

TEST_F(HostRequestTest, AReportItemsTitleCarriesTheLocalTime) {
    Connect();
    harness_->Run([&] { Link().SendReportItem("Probe", "text", "line 1"); });
    const std::vector<Received> reports = OfClass(Checkpoint(), "KovaIPInstReportItem");
    ASSERT_EQ(reports.size(), 1u);
    const std::string title = reports[0].fields.Find("title")->AsString();
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // starts-with test.
    EXPECT_EQ(title.rfind("Probe (", 0), 0u) << title;
    EXPECT_EQ(title.back(), ')');
    // The prefix and the closing bracket make 8 characters, so more than 10 means there is real
    // text between the brackets. The time itself is not compared, as it changes with each run.
    EXPECT_GT(title.size(), 10u);
    EXPECT_EQ(reports[0].fields.Find("text")->AsString(), "text");
}

// An instrument picked in Korvane that is no tracker is refused and its id
// forgotten; a jump that Korvane refuses leaves the stored planes defined.
TEST_F(HostRequestTest, AnInstrumentThatIsNoTrackerIsRefusedAndARefusedJumpKeepsThePlanes) {
    KovaArm& link = Link();
    // The host accepts the selection, so the refusal has to come from the program looking at the
    // kind. The jump is the opposite case, where the host itself says no.
    ASSERT_NO_FATAL_FAILURE(hostedtest::LogOn(
        host_, dir_, link, {},
        "after KovaInstSelectInstrument packet KovaHostInstrumentSelected accepted=true instrumentId=7 kind=43\n"
        "after KovaInstJumpInstrument packet KovaHostJumpResult accepted=false\n",
        [&link] { return link.Configured || link.IsConfigured(); }));
    harness_->AnswerMessageBox(IDOK, "You MUST select a Faro Tracker.");
    bool ok = true;
    harness_->Run([&] { ok = link.SelectTrackerInKova(); });
    EXPECT_FALSE(ok);
    // The host sent id 7; keeping it would let later steps address an instrument that was turned
    // down.
    EXPECT_EQ(link.TrackerInstrumentId, 0);
    EXPECT_EQ(harness_->UnusedAnswers(), 0u);
    S().ProjectionPlaneDefined = true;
    harness_->Run([&] { link.JumpSelectedInstrument(Transform(), false); });
    EXPECT_TRUE(S().ProjectionPlaneDefined);
    // Shows that the jump request did go out, so the planes survived a refusal and not a call that
    // returned early.
    EXPECT_EQ(OfClass(Checkpoint(), "KovaInstJumpInstrument").size(), 1u);
}

// Covers the three ways a pick's wait can end: by the answer, by the user's cancel and by the
// connection going away. In each the answer or event is posted first and handled inside the wait.
TEST_F(HostRequestTest, APickWaitsForItsAnswerAndEndsOnCancelOrALostChannel) {
    Connect();
    StartMainDialog();
    KovaIPGeomSphere answer;
    answer.Centre = Vector(1, 2, 3);
    answer.Radius = 0.5;
    Injector arrives([&] { Link().OnGeometryFromKova(answer); });
    KovaIPGeomSphere picked;
    bool ok = false;
    harness_->Run([&] {
        ASSERT_TRUE(arrives.CreateMessageWindow("answer"));
        arrives.PostMessage(WM_USER + 500);
        ok = Link().SelectSphereInKova(picked);
    });
    EXPECT_TRUE(ok);
    // The waiting flag decides what an arriving geometry is for, so it must be cleared however the
    // wait ends.
    EXPECT_FALSE(Link().WaitingForSphere);
    // The host's inches are converted on the way to the caller: the radius 0.5 becomes 0.0127 m
    // and the centre's z of 3 becomes 0.0762 m.
    EXPECT_DOUBLE_EQ(picked.Radius, 0.5 * 0.0254);
    EXPECT_DOUBLE_EQ(picked.Centre.z, 3 * 0.0254);
    const std::vector<Received> requests = OfClass(Checkpoint(), "KovaIPRequestObject");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fields.Find("kind")->AsInt64(), 5);

    // Cancelled by the user in the progress window.
    Injector cancels([&] {
        HWND progress = harness_->FindDialog(TevProgress::kTemplateId);
        // Sent and not posted, so the cancel has been dealt with before the injected action
        // returns to the waiting loop.
        if (CWnd* w = CWnd::FromHandle(progress)) w->SendMessage(WM_COMMAND, IDCANCEL);
    });
    harness_->Run([&] {
        ASSERT_TRUE(cancels.CreateMessageWindow("cancel"));
        cancels.PostMessage(WM_USER + 500);
        KovaIPGeomPlane plane;
        ok = Link().SelectPlaneInKova(plane);
    });
    EXPECT_FALSE(ok);
    // A flag left up here would make the next plane from Korvane count as the answer to this
    // abandoned pick, where it should start a plane inspection.
    EXPECT_FALSE(Link().WaitingForPlane);

    // Korvane gone: no answer can come, the pick ends.
    Injector loses([&] { Link().KovaConnected = false; });
    harness_->Run([&] {
        ASSERT_TRUE(loses.CreateMessageWindow("lose"));
        loses.PostMessage(WM_USER + 500);
        KovaIPGeomLine line;
        ok = Link().SelectLineInKova(line);
    });
    EXPECT_FALSE(ok);
    arrives.DestroyWindow();
    cancels.DestroyWindow();
    loses.DestroyWindow();
}

TEST_F(HostRequestTest, APickThatKorvaneNeverAnswersEndsAtItsBound) {
    Connect();
    StartMainDialog();
    // Shortens the bound so the test can run into it after two seconds.
    Link().PickTimeoutSeconds = 2.0;
    bool ok = true;
    const DWORD start = harness_->Tick();
    harness_->Run([&] { ok = Link().SelectPlanesInKova(); });
    EXPECT_FALSE(ok);
    // At least the whole bound must have passed, which rules out a pick that gives up at once and
    // returns false for another reason.
    EXPECT_GE(harness_->Tick() - start, 2000u);
    EXPECT_FALSE(Link().WaitingForGeometries);
}

TEST_F(HostRequestTest, GeometriesFromKovaBecomeTriggersInMetresAndACircleRunsTheInspectionPicked) {
    StartMainDialog();
    // The list owns its geometries through unique_ptr, so the plane must be filled in before it is
    // moved into the list.
    KovaHostGeometries list;
    auto plane = std::make_unique<KovaIPGeomPlane>();
    plane->Frame.SetTranslation(10, 0, 0);
    plane->Points.push_back(Vector(0, 0, 1));
    list.Geometries.push_back(std::move(plane));
    list.Geometries.push_back(std::make_unique<KovaIPGeomLine>());
    // Raised by hand in place of an actual pick, so the handler takes the list as the awaited
    // answer.
    Link().WaitingForGeometries = true;
    int count = 0;
    harness_->Run([&] { count = Link().OnGeometriesFromKova(list); });
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(Link().WaitingForGeometries);
    // Both the frame and the points are converted: 10 inches give 0.254 m and the point's z of 1
    // gives 0.0254 m.
    EXPECT_DOUBLE_EQ(Link().HostPlane->Frame.GetTranslation().x, 0.254);
    EXPECT_DOUBLE_EQ(Link().HostPlane->Points[0].z, 0.0254);
    EXPECT_TRUE(Link().GeomTriggers->HasTriggersDefined());

    // An empty answer only ends the wait.
    Link().WaitingForGeometries = true;
    KovaHostGeometries none;
    harness_->Run([&] { count = Link().OnGeometriesFromKova(none); });
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(Link().WaitingForGeometries);

    // A circle after the hole button's pick runs the hole inspection; after
    // the plane button's (pick 2) nothing.
    KovaIPGeomCircle circle;
    // The inspections are counted by calls to the launcher, so the expected numbers build up: one
    // for the hole, none for pick 2, one more for the plane.
    const int before = LauncherCalls();
    Arm().InspectionPick = 1;
    harness_->Run([&] { Link().OnGeometryFromKova(circle); });
    EXPECT_EQ(LauncherCalls(), before + 1);
    Arm().InspectionPick = 2;
    harness_->Run([&] { Link().OnGeometryFromKova(circle); });
    EXPECT_EQ(LauncherCalls(), before + 1);
    // A plane nobody waits for starts the plane inspection.
    KovaIPGeomPlane nominal;
    harness_->Run([&] { Link().OnGeometryFromKova(nominal); });
    EXPECT_EQ(LauncherCalls(), before + 2);
}

TEST_F(HostRequestTest, GeometryPacketsGoOutInInchesWithTheRealSendResult) {
    // Made before the connection exists and used again after it, so the sender must look at the
    // link's state on each send and not remember it from construction.
    SocketGeometry geometry(&Link());
    CStringArray notes;
    notes.Add("first");
    notes.Add("second");
    // Not connected: the channel refuses and the caller hears of it.
    EXPECT_EQ(geometry.SendSphere(Vector(0.0254, 0, 0), 0.0254, "S1", notes), 0);

    Connect();
    EXPECT_NE(geometry.SendSphere(Vector(0.0254, 0, 0), 0.0254, "S1", notes), 0);
    Transform frame;
    // One and two inches in metres. The same frame is reused for the circle, the plane and the
    // cone, so a sender that converted it in place would shrink or grow it for the next call.
    frame.SetTranslation(0.0254, 0.0508, 0);
    EXPECT_NE(geometry.SendCircle(frame, 0.0127, "C1", CStringArray()), 0);
    EXPECT_DOUBLE_EQ(frame.GetTranslation().y, 0.0508) << "the caller's frame stays in metres";
    EXPECT_NE(geometry.SendPlane(frame, VectorArray(), "PL", CStringArray()), 0);
    // The angle goes out unchanged while the length is converted: 30 stays 30 and 0.254 m becomes
    // 10 inches.
    EXPECT_NE(geometry.SendCone(frame, 30.0, 0.254, "K", CStringArray()), 0);
    EXPECT_NE(geometry.SendLine(Vector(0.0254, 0, 0), Vector(0, 0.0254, 0), 1, "L", CStringArray()), 0);
    EXPECT_NE(geometry.SendCylinder(Vector(0, 0, 0), Vector(0, 0, 0.254), 0.0254, "Y", CStringArray()), 0);
    const std::vector<Received> sent = Checkpoint();
    // at(0) throws when the packet was never sent, which fails the test cleanly where [0] on an
    // empty vector would be undefined.
    const JsonValue sphere = OfClass(sent, "KovaIPGeomSphere").at(0).fields;
    EXPECT_DOUBLE_EQ(sphere.Find("radius")->AsDouble(), 1.0);
    EXPECT_EQ(sphere.Find("centre")->Text(), "[1,0,0]");
    EXPECT_EQ(sphere.Find("notes")->Text(), R"(["first","second"])");
    EXPECT_DOUBLE_EQ(OfClass(sent, "KovaIPGeomCircle").at(0).fields.Find("radius")->AsDouble(), 0.5);
    const JsonValue plane = OfClass(sent, "KovaIPGeomPlane").at(0).fields;
    EXPECT_EQ(plane.Find("points")->Text(), "[]");
    EXPECT_EQ(plane.Find("notes")->Text(), "[]");
    const JsonValue cone = OfClass(sent, "KovaIPGeomCone").at(0).fields;
    EXPECT_DOUBLE_EQ(cone.Find("angle")->AsDouble(), 30.0);
    EXPECT_DOUBLE_EQ(cone.Find("length")->AsDouble(), 10.0);
    EXPECT_DOUBLE_EQ(OfClass(sent, "KovaIPGeomCylinder").at(0).fields.Find("radius")->AsDouble(), 1.0);
    // The second vector travels as a point in its own right, converted like the first: 0.0254 on y
    // becomes 1.
    EXPECT_EQ(OfClass(sent, "KovaIPGeomLine").at(0).fields.Find("point2")->Text(), "[0,1,0]");
}

// Follows the whole round trip of one right click: the definition dialog asks for a plane, the
// program fetches it from Korvane, the dialog opens again, and the accepted trigger is sent back.
TEST_F(HostRequestTest, GeomTriggerRightClickPicksPlanesInKorvaneAndSendsTheTriggersInInches) {
    Connect();
    StartMainDialog();
    GeometryTrigger& engine = Link().GeomTriggers->Engine();
    // Korvane's working frame, in inches as it came, is the engine's frame.
    Link().WorkingFrame.SetTranslation(1, 2, 3);
    Vector engineOrigin;
    int runs = 0;
    // Replaces the engine's dialog with a function. Its return value tells whether the user
    // accepted, and PlaneRequest set together with false means that a pick in Korvane should come
    // first and the dialog should be shown again.
    engine.DefinitionDialog = [&](GeometryTrigger& e, bool& planes, bool&) {
        engineOrigin = e.WorkingFrame.GetTranslation();
        // First the user asks to pick a plane in Korvane; then the picked
        // plane is the trigger to keep.
        if (++runs == 1) {
            e.PlaneRequest = 1;
            return false;
        }
        // Marks the planes as the triggers to keep, which leads to the plane packet checked at the
        // end.
        planes = true;
        return true;
    };
    Injector answers([&] {
        KovaHostGeometries list;
        auto plane = std::make_unique<KovaIPGeomPlane>();
        plane->Frame.SetTranslation(10, 0, 0);
        plane->Points.push_back(Vector(0, 4, 0));
        list.Geometries.push_back(std::move(plane));
        Link().OnGeometriesFromKova(list);
    });
    harness_->Run([&] {
        ASSERT_TRUE(answers.CreateMessageWindow("answers"));
        // Waits in the queue through the first dialog run and is handled once the pick starts
        // pumping, so the plane arrives as that pick's answer.
        answers.PostMessage(WM_USER + 500);
        CWnd* button = Dialog().GetDlgItem(res::kModeGeomTrigger);
        // Sent, so it returns only when the handler has finished both dialog runs and the pick
        // between them. The results can be checked right after Run.
        Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(res::kModeGeomTrigger, BN_RCLICKED),
                             reinterpret_cast<LPARAM>(button->m_hWnd));
    });
    EXPECT_EQ(runs, 2);
    EXPECT_NEAR((engineOrigin - Vector(1, 2, 3)).Length(), 0.0, 1e-12);
    EXPECT_EQ(Dialog().MeasureMode, 15);
    // A request still standing would send the program back to Korvane for another pick the next
    // time it is looked at.
    EXPECT_FALSE(Link().GeomTriggers->HasPlaneRequest());
    const std::vector<Received> sent = Checkpoint();
    EXPECT_EQ(Ints(sent, "KovaIPRequestMultipleObjects", "kind"), (std::vector<int64_t>{1}));
    const std::vector<Received> planes = OfClass(sent, "KovaIPGeomPlane");
    ASSERT_EQ(planes.size(), 1u);
    const JsonValue translation = *planes[0].fields.Find("frame")->Find("translation");
    // The plane came in at 10 inches, was held as 0.254 m and is converted back for sending; the
    // small tolerance allows for rounding in the two conversions.
    EXPECT_NEAR(translation.Items()[0].AsDouble(), 10.0, 1e-9);
    EXPECT_NEAR(planes[0].fields.Find("points")->Items()[0].Items()[1].AsDouble(), 4.0, 1e-9);
    answers.DestroyWindow();
}

}  // namespace
