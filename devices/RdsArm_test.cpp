// The RDS arm driver on the headless backend: the arm type per family, the
// connect with its success, failure and simulated-arm fallback against the
// RDS stand-in in process, the long and short presses on the virtual clock,
// the scanner switching, the requests behind the driver interface, the
// client key from the profile, the report items at the stand-in Korvane,
// and the RDS link closed by the destructor.
#include "devices/RdsArm.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "devices/DConfigureInstrument.h"
#include "devices/RdsArmTestSupport.h"
#include "devices/rds/Registration.h"
#include "devices/rds/RequestRecords.h"
#include "devices/rds/ReturnCodes.h"
#include "hostlink/ArmModels.h"
#include "modes/DGenMeas.h"
#include "platform/kova/math/Angles.h"
#include "platform/ui/System.h"

using namespace rdsarm_test;
using namespace Rds::Api;

namespace {

// --- the arm type ---------------------------------------------------------------------------

struct FamilyCase {
    // Passed through MakeDriver to LookUpArmModel, which must accept the code before the driver is
    // made.
    int typeCode;
    const char* shortName;
    const char* settingsFile;
    Vector sensorRotation;
};

// The base fixture's SetUp has already made a type-117 driver by the time a parameter is read, so
// the test makes its own driver over again.
class Families : public DriverTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(Families, NameTheSettingsFileAndTheSensorFrame) {
    const FamilyCase c = GetParam();
    // MakeDriver deletes the type-117 driver from SetUp before it looks up the new model, so two
    // drivers never share theApp.ArmDriver.
    MakeDriver(c.typeCode);
    EXPECT_EQ(program_.Link().InstrumentShortName, CString(c.shortName));
    EXPECT_EQ(program_.Link().SettingsKey, CString(c.settingsFile));
    // The expected frame is built from the family's three angles by Transform itself and compared
    // element by element. The test therefore pins the angles chosen per family, not the rotation
    // convention of Transform.
    Transform expected;
    expected.SetRotation(c.sensorRotation);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(arm_->SensorTransform.GetElement(r, col), expected.GetElement(r, col), 1e-12);
    // ScanWorks' own axes are expected to be the same rotation, 0, -90, 180, for each of the three
    // families, unlike SensorTransform. One element stands for the whole matrix here.
    Transform scanWorks;
    scanWorks.SetRotation(0, -90, 180);
    EXPECT_NEAR(arm_->ScanWorksSensorTransform.GetElement(0, 2), scanWorks.GetElement(0, 2), 1e-12);
    EXPECT_EQ(arm_->Connected, 0);
    EXPECT_FALSE(arm_->IsScanning());
    EXPECT_EQ(arm_->ScannerProbe, 0);
    EXPECT_TRUE(arm_->IsRdsArm());
    EXPECT_EQ(arm_->GetButtonCount(), 3);
}

// Absolute SI/SE is the one family with a turned sensor frame, -90 in the third angle; the other
// two expect no rotation.
INSTANTIATE_TEST_SUITE_P(RdsFamilies, Families,
                         ::testing::Values(FamilyCase{117, "Multi-Gage", "Kova_Multi-Gage_x64_ArmSettings.bin", {0, 0, 0}},
                                           FamilyCase{118, "Absolute SI/SE", "Kova_Absolute_SI_SE_x64_ArmSettings.bin",
                                                      {0, 0, -90}},
                                           FamilyCase{119, "Absolute", "Kova_Absolute_x64_ArmSettings.bin", {0, 0, 0}}));

// --- presses ------------------------------------------------------------------------------------

struct PressCase {
    // Counted from 1, like the button argument of GetButtonPress.
    int button;
    DWORD holdMs;
    int kind;
    // True where the computer is to sound 1200 Hz for 100 ms in addition to the arm's own beep,
    // which in these cases is a long press of button 1.
    bool computerBeep;
};

class Presses : public DriverTest, public ::testing::WithParamInterface<PressCase> {};

// The hold is measured on the virtual clock, so the limit can be tested to the millisecond.
TEST_P(Presses, HeldFifteenHundredMillisecondsOrLongerAreLong) {
    const PressCase c = GetParam();
    Connect();
    Buttons down;
    (c.button == 1 ? down.b1 : c.button == 2 ? down.b2 : down.b3) = 1;
    // The button has to be down before GetButtonPress is called, because a button that is not held
    // is answered with 0 at once instead of being waited for.
    SendButtons(down);
    // The release is scheduled in advance because GetButtonPress does not return while the button
    // is held. Its wait lets the timer and the service's event through, and that event ends the
    // press.
    scheduler_.At(c.holdMs, [&] { SendButtons({}); });
    int kind = 0;
    const DWORD start = harness_.Tick();
    EXPECT_EQ(arm_->GetButtonPress(c.button, &kind), 1);
    EXPECT_EQ(kind, c.kind);
    // With button 3 held for 2500 ms the call must last at least 2500 ms, although the press
    // already counts as long at 1500.
    EXPECT_GE(harness_.Tick() - start, c.holdMs);  // a long press waits for the release too
    const auto beeps = Requests(BeepId);
    // The arm's beep is a request to the service and marks long presses alone; a short press must
    // send none.
    if (c.kind == kLongPress) {
        ASSERT_EQ(beeps.size(), 1u);
        EXPECT_EQ(DecodeBeepRequest(beeps[0].payload).frequency, 3000);
        EXPECT_EQ(DecodeBeepRequest(beeps[0].payload).duration, 100);
    } else {
        EXPECT_TRUE(beeps.empty());
    }
    bool computer = false;
    // Beeps of the computer are recorded by the harness, apart from the requests to the service.
    // Any other tone is passed over, so the check is about the 1200 Hz one.
    for (const auto& b : harness_.Beeps()) computer = computer || (b.frequency == 1200 && b.duration == 100);
    EXPECT_EQ(computer, c.computerBeep);
}

// 1499, 1500 and 1501 ms surround LongPressMs: 1499 is still short, and 1500 itself is already
// long. Button 1 repeats the two values at the limit because of its additional computer beep.
INSTANTIATE_TEST_SUITE_P(Holds, Presses,
                         ::testing::Values(PressCase{2, 1499, kShortPress, false}, PressCase{2, 1500, kLongPress, false},
                                           PressCase{2, 1501, kLongPress, false}, PressCase{1, 1499, kShortPress, false},
                                           PressCase{1, 1500, kLongPress, true}, PressCase{3, 2500, kLongPress, false},
                                           PressCase{3, 40, kShortPress, false}));

TEST_F(DriverTest, AButtonNotHeldIsNoPressAndNeitherIsOneWhileNotConnected) {
    // A marker value: the last check finds 7 again if none of the calls without a press wrote to
    // kind.
    int kind = 7;
    EXPECT_EQ(arm_->GetButtonPress(2, &kind), 0);  // not connected: the simulated arm's answer
    // The service reports button 2 held before any status has said that the arm is connected, and
    // this must not count as a press.
    SendButtons({0, 1, 0});
    EXPECT_EQ(arm_->GetButtonPress(2, &kind), 0);
    Connect();
    EXPECT_EQ(arm_->GetButtonPress(1, &kind), 0);
    // Button 4 lies beyond the three buttons of the arm and is answered like a button that is not
    // held.
    EXPECT_EQ(arm_->GetButtonPress(4, &kind), 0);
    EXPECT_EQ(kind, 7);
}

TEST_F(DriverTest, OneButtonPerReadLowestFirstAndButtonTwoNotWhileScanning) {
    Connect();
    SendButtons({1, 1, 0});
    // Both buttons are released together. The read that waits for button 1 therefore also lets the
    // press of button 2 pass, and button 2 is not reported afterwards.
    scheduler_.At(100, [&] { SendButtons({}); });
    // The event is the button's bit plus the kind of press, and ReadButtons both returns it and
    // leaves it in ButtonEvent.
    EXPECT_EQ(arm_->ReadButtons(), kButton1 + kShortPress);
    EXPECT_EQ(arm_->ButtonEvent, kButton1 + kShortPress);

    // The flag is set directly, without a scanner run, since it is what makes ReadButtons pass
    // over button 2. With 2 and 3 held, the answer is then button 3, although 2 comes first in the
    // order.
    arm_->SetScanning(true);
    SendButtons({0, 1, 1});
    scheduler_.At(100, [&] { SendButtons({}); });
    EXPECT_EQ(arm_->ReadButtons(), kButton3 + kShortPress);
    // No release is scheduled this time: the read must return 0 without waiting for button 2, or
    // the test would not get past it.
    SendButtons({0, 1, 0});
    EXPECT_EQ(arm_->ReadButtons(), 0);
}

TEST_F(DriverTest, InMouseModeAShortPressIsTheButtonBitAloneALongOneAsUsual) {
    // The fourth argument of Status switches mouse mode on; the same status also connects the arm,
    // so Connect is not called.
    Send(1000, Status(1, u"Arm", 0, 1));
    ASSERT_EQ(arm_->IsMouseMode(), 1);
    SendButtons({0, 1, 0});
    scheduler_.At(200, [&] { SendButtons({}); });
    // GetButtonPress leaves the kind untouched for a short press in mouse mode, so nothing is
    // added to the button's bit. At 1600 ms the press is over the limit and 512 is added as usual.
    EXPECT_EQ(arm_->ReadButtons(), kButton2);
    SendButtons({0, 1, 0});
    scheduler_.At(1600, [&] { SendButtons({}); });
    EXPECT_EQ(arm_->ReadButtons(), kButton2 + kLongPress);
}

TEST_F(DriverTest, ALongPressWhoseServiceGoesAwayEndsWithoutTheRelease) {
    Connect();
    SendButtons({0, 1, 0});
    // The service window goes at 2000 ms, after the press has become long at 1500 but with no
    // release ever sent. The wait for the release has to notice the loss itself, or it would not
    // end.
    scheduler_.At(2000, [&] { service_.DestroyWindow(); });
    int kind = 0;
    const DWORD start = harness_.Tick();
    EXPECT_EQ(arm_->GetButtonPress(2, &kind), 1);
    EXPECT_EQ(kind, kLongPress);
    // The loss at 2000 ms must be noticed within another second. The press is still reported as
    // long, while the arm counts as not connected from then on.
    EXPECT_LT(harness_.Tick() - start, 3000u);
    EXPECT_EQ(arm_->Connected, 0);
}

TEST_F(DriverTest, PollReadsButtonsUnlessASoftwarePressWaitsAndShowsTheNamesOnTheDisplay) {
    // The last argument says that the arm has a display, which the pages counted below depend on.
    Send(1000, Status(1, u"Arm", 0, 0, 1));
    Settings().CollectionName = "C";
    Settings().GroupName = "Main";
    Settings().PointName = "P7";
    // With a software press waiting, Poll must not read the buttons: button 2 is held, and reading
    // it would overwrite the event that is still to be dispatched.
    arm_->SoftwarePressPending = 1;
    arm_->ButtonEvent = kButton1 + kLongPress;
    SendButtons({0, 1, 0});
    EXPECT_EQ(arm_->Poll(), 1);
    EXPECT_EQ(arm_->ButtonEvent, kButton1 + kLongPress);  // left for the dispatch
    // A page is sent for an event that is already there, not just for one this poll has read. The
    // next poll, with ButtonEvent at 0, sends none and the count stays at 1.
    ASSERT_EQ(Requests(Display::ShowPageId).size(), 1u);

    arm_->SoftwarePressPending = 0;
    // Button 2 is still held from the record sent above, so it is this switch that keeps the poll
    // from reporting it. ButtonEvent is cleared by hand to remove the software press.
    arm_->Buttons->Enabled = 0;
    arm_->ButtonEvent = 0;
    EXPECT_EQ(arm_->Poll(), 1);
    EXPECT_EQ(arm_->ButtonEvent, 0);
    EXPECT_EQ(Requests(Display::ShowPageId).size(), 1u);

    arm_->Buttons->Enabled = 1;
    // No new press is sent: button 2 has been down since the first record, and the release alone
    // is missing for the read to finish.
    scheduler_.At(100, [&] { SendButtons({}); });
    EXPECT_EQ(arm_->Poll(), 1);
    EXPECT_EQ(arm_->ButtonEvent, kButton2 + kShortPress);
    EXPECT_EQ(Requests(Display::ShowPageId).size(), 2u);
}

TEST_F(DriverTest, PollShowsTheNamesWithoutAPressWhileAModeRecordsContinuously) {
    Send(1000, Status(1, u"Arm", 0, 0, 1));
    const fw::DialogTemplate blank{1, "Mode", 10, 10, 0, {}};
    // The mode dialog is never run; Poll merely finds it through CurrentModeDialog and looks at
    // its two flags.
    DGenMeas mode(blank, nullptr);
    theApp.CurrentModeDialog = &mode;
    struct Case {
        int capable, recording;
        size_t pages;
    };
    // Requests pile up in the service over the three cases, so each case is judged by the
    // difference from the count before it.
    size_t before = 0;
    // Neither flag is enough alone: a mode that can record continuously but is not recording sends
    // no page, and neither does the reverse. Both together send one page per poll, though
    // ButtonEvent stays 0.
    for (const Case c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{1, 1, 1}}) {
        mode.ContinuousCapable = c.capable;
        mode.Recording = c.recording;
        arm_->ButtonEvent = 0;
        EXPECT_EQ(arm_->Poll(), 1);
        EXPECT_EQ(arm_->ButtonEvent, 0);
        EXPECT_EQ(Requests(Display::ShowPageId).size() - before, c.pages) << c.capable << c.recording;
        before = Requests(Display::ShowPageId).size();
    }
    // The mode lives on this test's stack, so the program must let go of it before it is
    // destroyed.
    theApp.CurrentModeDialog = nullptr;
}

// --- requests behind the driver interface -----------------------------------------------------

TEST_F(DriverTest, MouseCalibrationControlPanelAndBeepGoToTheService) {
    // Sent before the first status, this call must leave no request; the list below has a single
    // StartCalibrationId, from the call after connecting.
    arm_->StartArmCalibration();  // not connected: nothing
    // The status reports mouse mode as already on, and no later status changes it. The toggle
    // therefore asks for off: param1 is 1 in the first request and 0 in the second.
    Send(1000, Status(1, u"Arm", 0, 1));
    arm_->SetMouseMode(true);
    arm_->ToggleMouseMode();  // on now: off
    arm_->StartArmCalibration();
    arm_->ShowControlPanel();
    // The arm utility and the control panel are reached by the same request, which is why its id
    // stands twice in the list.
    arm_->ShowArmUtility();
    arm_->ArmBeep(900, 100);
    EXPECT_EQ(RequestIds(), (std::vector<int32_t>{SetMouseModeId, SetMouseModeId, StartCalibrationId,
                                                  ShowControlPanelId, ShowControlPanelId, BeepId}));
    const auto mouse = Requests(SetMouseModeId);
    EXPECT_EQ(mouse[0].header.param1, 1);
    EXPECT_EQ(mouse[1].header.param1, 0);
    EXPECT_EQ(Requests(ShowControlPanelId)[0].header.param1, -1);
    // ArmBeep takes no volume, so the 100 in the request is filled in by the driver.
    EXPECT_EQ(DecodeBeepRequest(Requests(BeepId)[0].payload).volume, 100);
}

TEST_F(DriverTest, StartingTheScannerNeedsTheScannerOnTheArm) {
    // Not connected: the simulated scanner's dialog runs until it is done.
    bool simulated = false;
    // StartScanner stays inside the simulated scanner's dialog until that ends. The timer runs
    // within the dialog's message loop, notes that a mode is up and closes it.
    scheduler_.At(100, [&] {
        simulated = theApp.CurrentModeDialog != nullptr;
        if (simulated) theApp.CurrentModeDialog->EndDialog(IDOK);
    });
    // The simulated scanner counts as a successful start, yet Scanning stays false because the arm
    // itself acquires nothing.
    EXPECT_EQ(arm_->StartScanner(), 1);
    EXPECT_TRUE(simulated);
    EXPECT_FALSE(arm_->IsScanning());
    Connect();
    // The service's answer to the probe switch carries its result in param2: 5 is a failure, 0
    // success. It is scheduled because StartScanner sends the request and then waits for the
    // answer.
    scheduler_.At(100, [&] { Send(SwitchProbeId, {}, 0, 5); });
    harness_.AnswerMessageBox(IDOK, "Arm Scanner switch is OFF.");
    EXPECT_EQ(arm_->StartScanner(), 0);
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_EQ(harness_.MessageBoxes()[0].caption, CString("Scanner"));
    EXPECT_TRUE(harness_.MessageBoxes()[0].type & MB_TOPMOST);
    EXPECT_FALSE(arm_->IsScanning());

    // The same answer with result 0 lets the start go through and sets Scanning.
    scheduler_.At(100, [&] { Send(SwitchProbeId, {}, 0, 0); });
    EXPECT_EQ(arm_->StartScanner(), 1);
    EXPECT_TRUE(arm_->IsScanning());
    // A run in progress is reported as started without asking the service again, so the count of
    // switch requests stays at two: the failed one and the successful one.
    EXPECT_EQ(arm_->StartScanner(), 1);  // already running
    EXPECT_EQ(Requests(SwitchProbeId).size(), 2u);
}

TEST_F(DriverTest, StoppingTheScannerSwitchesToTheTouchProbeOnlyWithTheScannerMounted) {
    Connect();
    // With ScannerProbe at 0 there is nothing to switch away from: the result is 0 and no request
    // goes out.
    EXPECT_EQ(arm_->StopScanner(), 0);
    EXPECT_TRUE(Requests(SwitchProbeId).empty());
    arm_->ScannerProbe = 1;
    arm_->SetScanning(true);
    // StopScanner waits for this answer. Its result 0 lets the stop return 1 and clear both
    // Scanning and ScannerProbe.
    scheduler_.At(100, [&] { Send(SwitchProbeId, {}, 0, 0); });
    EXPECT_EQ(arm_->StopScanner(), 1);
    EXPECT_FALSE(arm_->IsScanning());
    EXPECT_EQ(arm_->ScannerProbe, 0);
    ASSERT_EQ(Requests(SwitchProbeId).size(), 1u);
    // A param1 of 1 asks for the touch probe.
    EXPECT_EQ(Requests(SwitchProbeId)[0].header.param1, 1);
}

TEST_F(DriverTest, StatusTextsGoToTheScannerLogOnlyWhileConnected) {
    ASSERT_TRUE(Messenger().CreateMessageWindow());
    // Queued texts are announced by a message posted to this window, so the mailbox must know it
    // before the first text is shown.
    arm_->GetMailbox().SetWindow(Messenger().m_hWnd);
    arm_->ShowStatusText("not connected");
    // A text shown while the arm is not connected is dropped, not kept for later: after
    // connecting, the queue holds one text, not two.
    EXPECT_EQ(arm_->GetMailbox().QueuedTexts(), 0u);
    Connect();
    arm_->ShowStatusText("Scan Start");
    EXPECT_EQ(arm_->GetMailbox().QueuedTexts(), 1u);
    harness_.RunUntilIdle();
    // Handling the posted message takes the text out of the queue even without a log to write it
    // to, so texts do not pile up and appear in a log opened later.
    EXPECT_EQ(arm_->GetMailbox().QueuedTexts(), 0u);  // taken, though no log is open
}

TEST_F(DriverTest, TheDestructorHandsTheDisplayBackAndUnregisters) {
    Send(1000, Status(1, u"Arm", 0, 0, 1));
    DeleteDriver();
    // The received messages belong to the fixture's service and outlive the driver, so they can
    // still be read here. The display request comes before the unregistration, and the list fixes
    // that order.
    EXPECT_EQ(RequestIds(), (std::vector<int32_t>{Display::Request2061Id, UnregisterRequestId}));
}

// --- the client key --------------------------------------------------------------------------

TEST_F(DriverTest, TheClientKeyComesFromTheProfile) {
    // The profile entry spells these eight bytes as sixteen hexadecimal digits, two per byte: "01"
    // becomes 0x01 and "ef" becomes 0xEF.
    const ClientKey key = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    auto registrationUnder = [&](const ClientKey& k) {
        service_.received.clear();
        // The driver is made without the announcement because MakeDriver empties the received list
        // at its end, and the registration would be lost with it. Emptying it there also removes
        // what the previous driver sent on its way out.
        MakeDriver(117, false);
        service_.Announce();
        EXPECT_EQ(RequestIds(), std::vector<int32_t>{RegisterRequestId});
        const RegistrationRecord record = DecodeRegistrationRecord(ParseOutgoingMessage(service_.received[0]).payload);
        const auto block = DecryptTimeBlock(record.timeBlock, k);
        const auto expected = MakeTimeBlock(CurrentLocalTime());
        // Day, month and hour as now (the minute may just have turned), then zeros.
        return block[0] == expected[0] && block[1] == expected[1] && block[2] == expected[2] && block[4] == 0 &&
               block[5] == 0 && block[6] == 0 && block[7] == 0;
    };
    // The entry has to be written before the lambda makes a new driver, since a driver made
    // earlier has already registered.
    harness_.SetProfileString(RDSWindowsMessenger::ProfileSection, RDSWindowsMessenger::ClientKeyEntry,
                              "0123456789abcdef");
    EXPECT_TRUE(registrationUnder(key));
    EXPECT_FALSE(registrationUnder(ClientKey{}));  // and not under the all-zero key
    harness_.SetProfileString(RDSWindowsMessenger::ProfileSection, RDSWindowsMessenger::ClientKeyEntry, "not a key");
    EXPECT_TRUE(registrationUnder(ClientKey{}));
    harness_.SetProfileString(RDSWindowsMessenger::ProfileSection, RDSWindowsMessenger::ClientKeyEntry, "");
    EXPECT_TRUE(registrationUnder(ClientKey{}));
}

// --- connect against the stand-in ----------------------------------------------------------------

TEST_F(StandInTest, ConnectsWhenTheArmReportsItselfAndReadsTheVersion) {
    Serve();
    RdsArm& arm = MakeDriver();
    EXPECT_TRUE(arm.Connect(6));
    EXPECT_EQ(arm.Connected, 1);
    EXPECT_EQ(arm.ArmName, CString("Stand-in Arm"));
    EXPECT_EQ(arm.GetMessenger().GetRdsVersionText(), CString("6.6.0.1"));
    // The title leads to the messenger's own window, so other programs' lookups by title reach
    // this driver.
    EXPECT_EQ(::FindWindow(RDSWindowsMessenger::WindowTitle), arm.GetMessenger().m_hWnd);
    EXPECT_TRUE(harness_.MessageBoxes().empty());
    EXPECT_TRUE(Logged("recv id=2015"));
    // StepIndex gives the place of the step in the program's log, so any value from 0 up means
    // that the step was recorded; the full log is printed if it was not.
    EXPECT_GE(program_.StepIndex("rds arm connected name=\"Stand-in Arm\" version=\"6.6.0.1\""), 0)
        << program_.AllSteps();
}

TEST_F(StandInTest, WithoutHardwareNothingOfRdsIsTouched) {
    Serve();
    // Set before the driver is made. Connect then succeeds with the simulated arm, without a
    // messenger window and without a request reaching the service.
    program_.Link().Store->UseHardware = 0;
    RdsArm& arm = MakeDriver();
    EXPECT_TRUE(arm.Connect(7));
    // The seven axes asked for do not size the simulated arm's joints; there are six.
    EXPECT_EQ(arm.Joints.GetSize(), 6);
    EXPECT_EQ(::FindWindow(RDSWindowsMessenger::WindowTitle), nullptr);
    EXPECT_FALSE(Logged("recv id=2015"));
}

struct VersionWarning {
    const char* version;
    bool warned;
};

class VersionWarnings : public StandInTest, public ::testing::WithParamInterface<VersionWarning> {};

TEST_P(VersionWarnings, AreShownForVersionsOneToFiveAndDoNotChangeTheResult) {
    rds_standin::ServiceOptions options;
    options.rdsVersion = GetParam().version;
    Serve("", options);
    RdsArm& arm = MakeDriver();
    EXPECT_TRUE(arm.Connect(6));
    if (GetParam().warned) {
        ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
        EXPECT_EQ(harness_.MessageBoxes()[0].text,
                  CString::Formatted("RDS version %s is installed.\n\nRDS requires v6 or greater for the v6 sdk "
                                     "version\nthis interface is now built with to run properly.",
                                     GetParam().version));
        EXPECT_EQ(harness_.MessageBoxes()[0].caption, CString("RDS Configuration"));
    } else {
        EXPECT_TRUE(harness_.MessageBoxes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionWarnings,
                         ::testing::Values(VersionWarning{"5.4.1", true}, VersionWarning{"1.0", true},
                                           VersionWarning{"6.0", false}, VersionWarning{"10.2", true},
                                           VersionWarning{"beta", false}));

class FailedConnect : public StandInTest, public ::testing::WithParamInterface<int> {};

TEST_P(FailedConnect, AsksForTheSimulatedArmAndNoEndsTheProgram) {
    const int answer = GetParam();
    rds_standin::ServiceOptions options;
    // The service itself is running, but the arm behind it does not report itself connected.
    // Connect thus waits its full ConnectWaitMs before asking.
    options.armConnected = false;
    Serve("", options);
    RdsArm& arm = MakeDriver();
    harness_.AnswerMessageBox(answer, "ROMER Connection failed.Check arm power and connection");
    const DWORD start = harness_.Tick();
    // Yes takes the simulated arm and lets the program go on, while No makes Connect return false.
    // Connected stays 0 either way.
    EXPECT_EQ(arm.Connect(6), answer == IDYES);
    EXPECT_GE(harness_.Tick() - start, RdsArm::ConnectWaitMs);
    EXPECT_EQ(arm.Connected, 0);
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    // The mask leaves just the button set, so icon or topmost flags do not affect the comparison.
    EXPECT_EQ(harness_.MessageBoxes()[0].type & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_NE(harness_.MessageBoxes()[0].text.Find("Otherwise, run in Simulation mode?"), -1);
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedConnect, ::testing::Values(IDYES, IDNO),
                         [](const auto& info) { return info.param == IDYES ? "Yes" : "No"; });

TEST_F(StandInTest, NoServiceAtAllAsksTheSameQuestion) {
    // Serve is not called, so there is no service window to find; the outcome is the same question
    // as with a service whose arm stays away.
    RdsArm& arm = MakeDriver();
    harness_.AnswerMessageBox(IDYES, "ROMER Connection failed.");
    EXPECT_TRUE(arm.Connect(6));
    EXPECT_EQ(arm.Connected, 0);
    EXPECT_EQ(harness_.MessageBoxes().size(), 1u);
}

TEST_F(StandInTest, ATrackerSetUpOpensTheConnectionPanelAndEnds) {
    // The script sends a status of configuration kind 21 at once, which Connect takes for a
    // tracker. It shows the message and returns false without offering the simulated arm.
    Serve("at 0 status kind=21\n");
    RdsArm& arm = MakeDriver();
    harness_.AnswerMessageBox(IDOK, "RDS was configured for the tracker.");
    const DWORD start = harness_.Tick();
    EXPECT_FALSE(arm.Connect(6));
    EXPECT_LT(harness_.Tick() - start, RdsArm::ConnectWaitMs);  // the wait ends at the tracker's status
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_EQ(harness_.MessageBoxes()[0].caption, CString("RDS Connection"));
    EXPECT_TRUE(Logged("recv id=2005 p1=1 "));
}

// The log-on dialog asked to configure the instrument: the service's
// connection record is edited in DConfigureInstrument and connected.
class ConfigureInstrument : public StandInTest {
protected:
    // Gives Connect's result as 1 or 0, or -1 when the dialog did not appear or Connect did not
    // finish in time.
    int RunConnect(RdsArm& arm, bool ok) {
        // Set before Connect, which looks at it to open the configuration dialog.
        program_.Link().ConfigureInstrumentRequest = true;
        harness_.Advance(1000);  // the stand-in's next announcement registers the client
        EXPECT_TRUE(arm.GetMessenger().IsRegistered());
        // Connect is run as a task because it stays in the dialog; the test keeps control,
        // advances the clock and clicks the button.
        auto task = harness_.Start([&] { return arm.Connect(6) ? 1 : 0; });
        HWND dialog = nullptr;
        // Up to 100 steps of 100 ms, ten virtual seconds, for the dialog to appear. The wait after
        // the click is twice that, twenty seconds, and so has room for the 5000 ms of
        // ConnectWaitMs.
        for (int i = 0; i < 100 && !(dialog = harness_.FindDialog(DConfigureInstrument::IDD)); ++i) harness_.Advance(100);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return -1;
        EXPECT_TRUE(harness_.Click({dialog, ok ? IDOK : IDCANCEL}));
        for (int i = 0; i < 200 && !task.Finished(); ++i) harness_.Advance(100);
        return task.Finished() ? task.Result() : -1;
    }
};

TEST_F(ConfigureInstrument, OkConnectsWithTheEditedRecordAndRegistersAgain) {
    Serve();
    RdsArm& arm = MakeDriver();
    EXPECT_EQ(RunConnect(arm, true), 1);
    EXPECT_EQ(arm.Connected, 1);
    EXPECT_EQ(arm.ArmName, CString("Stand-in Arm"));
    EXPECT_EQ(arm.GetMessenger().GetRdsVersionText(), CString("6.6.0.1"));  // asked after the new registration
    EXPECT_TRUE(Logged("recv id=2222"));
    EXPECT_TRUE(Logged("recv id=2207"));
    // One registration from the announcement before Connect, and a second after the edited record
    // was connected.
    EXPECT_EQ(CountLogged("note registered client="), 2);
    EXPECT_EQ(arm.GetMessenger().GetConnection().deviceKind, DConfigureInstrument::kArmDeviceKind);
}

TEST_F(ConfigureInstrument, AConnectReplyWithAnErrorCodeIsNoConnection) {
    rds_standin::ServiceOptions options;
    options.armConnected = false;
    // Reply code 8 refuses the connection, and with armConnected off no status can make up for it,
    // so Connect ends in the usual question, answered No here.
    Serve("at 0 reply 2207 rc=8\n", options);
    RdsArm& arm = MakeDriver();
    harness_.AnswerMessageBox(IDNO, "ROMER Connection failed.");
    EXPECT_EQ(RunConnect(arm, true), 0);
    EXPECT_EQ(arm.Connected, 0);
    EXPECT_EQ(arm.GetMessenger().GetConnectReplyCode(), 8);
    EXPECT_GE(program_.StepIndex("rds connect refused code=8"), 0) << program_.AllSteps();
}

TEST_F(ConfigureInstrument, CancelEndsTheProgram) {
    Serve();
    RdsArm& arm = MakeDriver();
    EXPECT_EQ(RunConnect(arm, false), 0);
    // Cancel returns before any connect request is sent and does not ask about the simulated arm.
    EXPECT_FALSE(Logged("recv id=2207"));
    EXPECT_GE(program_.StepIndex("rds configuration cancelled"), 0) << program_.AllSteps();
}

// --- report items at the stand-in Korvane ------------------------------------------------------

class ReportItems : public StandInTest {
protected:
    void SetUp() override {
        harness_.System().SetHomeThread(std::this_thread::get_id());
        ASSERT_TRUE(fw::net::Startup().ok());
    }
    // The driver and the service window go first, while the network is still up, because the
    // driver's connection to the host may still be in use.
    void TearDown() override {
        StandInTest::TearDown();
        fw::net::Shutdown();
    }
    // The title is matched by its beginning, so text after it does not matter. The lines must
    // match exactly as JSON text, an array holding the one given line.
    static bool HasItem(const std::vector<tarrowtest::JsonValue>& lines, const std::string& title,
                        const std::string& lineText) {
        for (const auto& l : lines) {
            const auto* cls = l.Find("class");
            if (!cls || cls->AsString() != "KovaIPInstReportItem") continue;
            const auto* fields = l.Find("fields");
            if (fields->Find("title")->AsString().rfind(title, 0) == 0 &&
                fields->Find("lines")->Text() == "[\"" + lineText + "\"]")
                return true;
        }
        return false;
    }
};

TEST_F(ReportItems, TheRdsVersionOnceAndAFailedProbeSwitchReachKorvane) {
    tarrowtest::StandIn host("rds-report", {});
    // The service answers the probe switch with code 5, which makes SwitchToProbe fail and report
    // the text of that code to Korvane.
    Serve("at 0 reply 2019 rc=5\n");
    program_.CommandLineInstrument(host.Port());
    ASSERT_EQ(program_.Link().ConnectLoop(), 1) << program_.AllSteps();
    // ConnectLoop has made and connected the driver itself, as the running program does, so
    // MakeDriver is not used and the driver is taken from the application.
    RdsArm& arm = *dynamic_cast<RdsArm*>(theApp.ArmDriver);
    ASSERT_EQ(arm.Connected, 1);
    arm.ReportArmInfo();
    // The second call must add nothing: the version is reported once per connection, and the count
    // below is 1.
    arm.ReportArmInfo();
    EXPECT_FALSE(arm.SwitchToProbe());
    // The failed switch is reported after both ReportArmInfo calls, so once its item has arrived,
    // a second version item would have arrived too and the count can be trusted.
    ASSERT_TRUE(tarrowtest::WaitForRecord(host, [](const auto& lines) {
        return HasItem(lines, "Auto Probe Switch Failed", Rds::Api::ReturnCodeText(5));
    }));
    int versions = 0;
    for (const auto& l : host.Lines()) {
        const auto* fields = l.Find("fields");
        if (fields && fields->Find("title") &&
            fields->Find("title")->AsString().rfind("Installed End-User RDS Version", 0) == 0) {
            ++versions;
            EXPECT_EQ(fields->Find("lines")->Text(), "[\"6.6.0.1\"]");
        }
    }
    EXPECT_EQ(versions, 1);
    // The link is closed while the host still exists; the host is local to this test and is gone
    // before TearDown runs.
    program_.Link().DisconnectFromKova();
}

}  // namespace
