// The main dialog on the headless backend against the stand-in Korvane: the
// arm-button functions for every press and mouse state, the dispatch of
// button masks, the deferred measure, the measure sequence's beep, the poll
// timers of an RDS arm with its scanner, the status line, the name fields,
// tool tips, the system menu's about box, the picture buttons and the
// remote panel's commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppTestSupport.h"
#include "geometry/GeomTriggerWrapper.h"
#include "platform/kova/protocol/KovaIPCloud.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/measure/GeometryTrigger.h"
#include "platform/ui/System.h"
#include "res/AboutDialog.h"
#include "res/FrameModeDialog.h"
#include "res/MainDialog.h"
#include "res/PatchDialog.h"
#include "res/PlaneFitDialogs.h"
#include "res/PointModeDialogs.h"
#include "res/SectionDialogs.h"
#include "res/SinglePtHoleDialog.h"
#include "res/SlotDialog.h"
#include "res/StandaloneModeDialogs.h"
#include "res/TriggerDialogs.h"
#include "res/RemotePanel.h"
#include "tools/remote/PanelTemplates.h"
#include "tools/remote/RemoteUIManager.h"

using namespace apptest;

namespace {

// Presses buttons, sends messages and advances the harness clock, then compares dialog, settings,
// arm counters and sent packets. The fixture mounts a scanner, so a launcher refuses with the stop
// sound, which is counted as proof that it ran, and no mode dialog is left open; tests that need
// the dialogs clear ScannerProbe. Packets can be compared only after Connect, and a Checkpoint
// beforehand discards what earlier steps sent. Calls into the dialog go through harness_->Run, and
// driver, link and settings are shared by dialog and test.
class MainDialogTest : public ProgramTest {};

// One arm-button function with one press, from the Slot mode (5).
struct ButtonCase {
    int function;
    int press;
    bool mouse;
    int mode;                        // the mode afterwards; -1: not checked (a launcher ran)
    // Compared as a whole list, so an empty one means that nothing may be spoken.
    std::vector<std::string> spoken;
    // Directions of the navigation packets: 2 for a short press and 1 for a long one.
    std::vector<int64_t> navigation;
    int launchers;                   // launchers called
    bool measured;                   // through MeasureInCurrentMode
    // Counts calls of ToggleMouseMode only; setting the arm's mouse field directly does not move
    // it.
    int mouseToggles;
    std::vector<bool> mouseButtons;  // system mouse events (a FARO arm)
};

TEST_F(MainDialogTest, EveryButtonFunctionForShortAndLongPressesWithAndWithoutMouseMode) {
    Connect();
    StartMainDialog();
    // Without a FARO arm no system mouse events are produced, and the last column could not be
    // checked.
    Arm().faro = true;
    // From mode 5, function 1's short press goes to 6 and functions 2 and 3 go to 4, of which only
    // 3 speaks. Function 4 goes forward on a short press and back on a long one. Function 5's long
    // press calls a launcher without passing through MeasureInCurrentMode, so measured is false.
    // Function 7's long press expects mode 0 and no measurement, because that one is only due a
    // quarter second later.
    const std::vector<ButtonCase> cases = {
        {0, kShortPress, false, 5, {}, {}, 0, false, 0, {}},
        {0, kLongPress, true, 5, {}, {}, 0, false, 0, {}},
        {1, kShortPress, false, 6, {"Line"}, {}, 0, false, 0, {}},
        {1, kShortPress, true, 5, {}, {}, 0, false, 0, {true}},
        {1, kLongPress, false, -1, {}, {}, 1, true, 0, {}},
        {1, kLongPress, true, 5, {}, {}, 0, false, 0, {}},
        {2, kShortPress, false, 4, {}, {}, 0, false, 0, {}},
        {2, kShortPress, true, 5, {}, {}, 0, false, 0, {}},
        {2, kLongPress, false, 5, {"Mouse Enabled"}, {}, 0, false, 1, {}},
        {2, kLongPress, true, 5, {"Mouse Disabled"}, {}, 0, false, 1, {}},
        {3, kShortPress, false, 4, {"Hole"}, {}, 0, false, 0, {}},
        {3, kShortPress, true, 5, {}, {}, 0, false, 0, {}},
        {3, kLongPress, false, -1, {}, {}, 1, false, 0, {}},
        {3, kLongPress, true, 5, {}, {}, 0, false, 0, {}},
        {4, kShortPress, false, 6, {"Line"}, {}, 0, false, 0, {}},
        {4, kShortPress, true, 5, {}, {}, 0, false, 0, {}},
        {4, kLongPress, false, 4, {"Hole"}, {}, 0, false, 0, {}},
        {4, kLongPress, true, 5, {}, {}, 0, false, 0, {}},
        {5, kShortPress, false, -1, {}, {}, 1, true, 0, {}},
        {5, kShortPress, true, 5, {}, {}, 0, false, 0, {true}},
        {5, kLongPress, false, -1, {}, {}, 1, false, 0, {}},
        {5, kLongPress, true, 5, {}, {}, 0, false, 0, {}},
        {6, kShortPress, false, 5, {}, {2}, 0, false, 0, {}},
        {6, kLongPress, true, 5, {}, {1}, 0, false, 0, {}},
        {7, kShortPress, true, 5, {}, {2}, 0, false, 0, {}},
        {7, kLongPress, false, 0, {}, {}, 0, false, 0, {}},
        {8, kShortPress, false, 5, {}, {}, 0, false, 0, {}},
        {8, kLongPress, true, 5, {}, {}, 0, false, 0, {}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "function " << c.function << (c.press == kShortPress ? " short" : " long")
                                          << (c.mouse ? " mouse" : ""));
        // Each case starts from the Slot mode again, since the previous one may have stepped the
        // mode or had a launcher switch it to Scanner. ShowMeasureMode brings the picture buttons
        // in line with the value set directly.
        harness_->Run([&] {
            Dialog().MeasureMode = 5;
            Dialog().ShowMeasureMode();
        });
        Arm().mouse = c.mouse ? 1 : 0;
        Arm().mouseToggles = 0;
        // The event is kButton2 whatever the function, because the function is passed in
        // explicitly. It is preset, together with the pending flag, so that the checks below can
        // see both being cleared.
        Arm().ButtonEvent = kButton2 + c.press;
        Arm().SoftwarePressPending = 1;
        Link().Speech.ClearRequests();
        // Beeps, mouse events and reports accumulate over the whole test, so each case compares
        // differences. The Checkpoint drops packets sent before the press.
        const size_t mouseBefore = harness_->System().MouseButtonEvents().size();
        const int launchersBefore = LauncherCalls();
        const int measuredBefore = Link().MeasurementReports;
        Checkpoint();

        harness_->Run([&] { Dialog().HandleArmButtonEvent(c.function, c.press); });

        const std::vector<Received> sent = Checkpoint();
        // A launcher that refuses because of the mounted scanner changes the mode itself, so a
        // case that runs one leaves the mode unchecked.
        if (c.mode >= 0) {
            EXPECT_EQ(Dialog().MeasureMode, c.mode);
        }
        std::vector<std::string> spoken;
        for (const CString& s : Spoken()) spoken.push_back(s.str());
        EXPECT_EQ(spoken, c.spoken);
        EXPECT_EQ(Ints(sent, "KovaIPInspectionNavigation", "direction"), c.navigation);
        EXPECT_EQ(LauncherCalls() - launchersBefore, c.launchers);
        EXPECT_EQ(Link().MeasurementReports - measuredBefore, c.measured ? 1 : 0);
        EXPECT_EQ(Arm().mouseToggles, c.mouseToggles);
        const auto& events = harness_->System().MouseButtonEvents();
        // Takes only the events added by this case: with three recorded before and four now, just
        // the last is compared.
        EXPECT_EQ(std::vector<bool>(events.begin() + static_cast<long>(mouseBefore), events.end()), c.mouseButtons);
        // Functions 1 to 7 take the event; every function ends the software press.
        if (c.function >= 1 && c.function <= 7) {
            EXPECT_EQ(Arm().ButtonEvent, 0);
        }
        EXPECT_EQ(Arm().SoftwarePressPending, 0);
        // Loose ends of the case: a pressed emulated mouse button, a
        // deferred measurement.
        harness_->Run([&] {
            // The empty event releases a button that function 1 or 5 pressed; this happens after
            // the comparison, so the release falls before the next case's baseline. Stopping the
            // deferred measure keeps function 7's pending measurement from being counted in a
            // later case.
            Arm().mouse = 1;
            Dialog().HandleArmButtonEvent(0, 0);
            Dialog().StopDeferredMeasure();
        });
    }
}

TEST_F(MainDialogTest, RecordAcceptWalksTheModesWithWrapAndAMaskPicksTheButtonsFunction) {
    StartMainDialog();
    // Three different functions, so the resulting mode shows whose function the mask picked: for
    // button 2 it is 1, a step forward on a short press.
    S().Button1Function = 0;
    S().Button2Function = 1;
    S().Button3Function = 4;
    harness_->Run([&] {
        // 17 is the last mode, so the step forward wraps to 0. Dialog, picture buttons, settings
        // and speech must then agree on the new mode.
        Dialog().MeasureMode = 17;
        Dialog().DispatchArmButtons(kButton2 + kShortPress);
    });
    EXPECT_EQ(Dialog().MeasureMode, 0);
    EXPECT_TRUE(harness_->Pressed({main_, res::kModeDiscrete}));
    EXPECT_FALSE(harness_->Pressed({main_, res::kModeSinglePtHole}));
    EXPECT_EQ(S().MeasureMode, 0);
    ASSERT_FALSE(Spoken().empty());
    EXPECT_EQ(Spoken().back(), CString("Discrete Points"));

    // Button 3 steps back on a long press (function 4), from 0 to 17.
    harness_->Run([&] { Dialog().DispatchArmButtons(kButton3 + kLongPress); });
    EXPECT_EQ(Dialog().MeasureMode, 17);

    // Two buttons at once mean nothing; neither does a press while stopping
    // or on a Drellan arm.
    harness_->Run([&] { Dialog().DispatchArmButtons(3 + kShortPress); });
    EXPECT_EQ(Dialog().MeasureMode, 17);
    theApp.StopRequest = 1;
    harness_->Run([&] { Dialog().DispatchArmButtons(kButton2 + kShortPress); });
    EXPECT_EQ(Dialog().MeasureMode, 17);
    theApp.StopRequest = 0;
    Arm().drellan = true;
    harness_->Run([&] { Dialog().DispatchArmButtons(kButton2 + kShortPress); });
    EXPECT_EQ(Dialog().MeasureMode, 17);
    Arm().drellan = false;
    // The same press works once the conditions are lifted, which shows that the refusals above
    // came from them and not from a dispatch that had stopped working. It wraps from 17 to 0
    // again.
    harness_->Run([&] { Dialog().DispatchArmButtons(kButton2 + kShortPress); });
    EXPECT_EQ(Dialog().MeasureMode, 0);
}

TEST_F(MainDialogTest, TheArmPollDispatchesAnEmulatedPressAndIgnoresItWhileStopping) {
    StartMainDialog();
    S().Button1Function = 4;
    harness_->Run([&] { Dialog().MeasureMode = 2; });
    // Set before the click, so the poll that would pick the press up already sees the stop.
    theApp.StopRequest = 1;
    EXPECT_TRUE(harness_->Click({main_, res::kEmulate1Short}));
    harness_->Advance(300);
    EXPECT_EQ(Dialog().MeasureMode, 2);
    theApp.StopRequest = 0;
    // Stopped, the poll left its timer off; the timers are started again as
    // a mode's end does.
    harness_->Run([&] { Dialog().StartPollTimers(S().UpdateQueryInterval); });
    harness_->Advance(300);
    EXPECT_EQ(Dialog().MeasureMode, 3);
    EXPECT_EQ(Arm().ButtonEvent, 0);
}

TEST_F(MainDialogTest, MouseModeOnAFaroArmPressesTheSystemButtonAndAnEmptyEventReleasesIt) {
    StartMainDialog();
    Arm().faro = true;
    Arm().mouse = 1;
    harness_->Run([&] { Dialog().HandleArmButtonEvent(5, kShortPress); });
    harness_->Run([&] { Dialog().DispatchArmButtons(0); });
    // The second empty event must add nothing, since the button is already up; the record stays at
    // one press and one release.
    harness_->Run([&] { Dialog().DispatchArmButtons(0); });
    EXPECT_EQ(harness_->System().MouseButtonEvents(), (std::vector<bool>{true, false}));
    // Not a FARO arm: no system mouse events at all.
    Arm().faro = false;
    // The arm is still in mouse mode here, so the missing event is due to the arm type alone. The
    // total stays at the two events recorded above.
    harness_->Run([&] { Dialog().HandleArmButtonEvent(1, kShortPress); });
    EXPECT_EQ(harness_->System().MouseButtonEvents().size(), 2u);
}

TEST_F(MainDialogTest, MouseToggleBeepsTheSimpleBeepAndFunctionTwosShortPressDoesNotSpeak) {
    StartMainDialog();
    harness_->Run([&] {
        // Function 2 steps back, and from 0 that wraps to 17, the same wrap as function 4's long
        // press but silent.
        Dialog().MeasureMode = 0;
        Dialog().HandleArmButtonEvent(2, kShortPress);
    });
    EXPECT_EQ(Dialog().MeasureMode, 17);
    EXPECT_TRUE(Spoken().empty());
    const int before = SimpleBeeps();
    harness_->Run([&] { Dialog().HandleArmButtonEvent(2, kLongPress); });
    EXPECT_EQ(SimpleBeeps() - before, 1);
}

TEST_F(MainDialogTest, IterateTogglesDiscreteAndStreamAndMeasuresAQuarterSecondLater) {
    StartMainDialog();
    // The pair 0 and 1 swaps; a mode outside it, here 9, goes to 0.
    const struct {
        int from, to;
    } cases[] = {{0, 1}, {1, 0}, {9, 0}};
    for (const auto& c : cases) {
        harness_->Run([&] {
            Dialog().MeasureMode = c.from;
            Dialog().HandleArmButtonEvent(7, kLongPress);
        });
        EXPECT_EQ(Dialog().MeasureMode, c.to);
        // The two advances bracket the delay: nothing after 200 ms, one report after 300 ms. The
        // launcher refuses because of the scanner, but the attempt still counts as a report.
        const int before = Link().MeasurementReports;
        harness_->Advance(200);
        EXPECT_EQ(Link().MeasurementReports, before) << "not yet";
        harness_->Advance(100);
        EXPECT_EQ(Link().MeasurementReports, before + 1);
        // Once: the timer is one-shot.
        harness_->Advance(2000);
        EXPECT_EQ(Link().MeasurementReports, before + 1);
    }
}

TEST_F(MainDialogTest, WithoutSpeechEveryMeasurementBeeps1200HzAfterHalfASecond) {
    Connect();
    StartMainDialog();
    for (bool speech : {false, true}) {
        Link().Speech.SpeechOn = speech;
        const size_t before = harness_->Beeps().size();
        const DWORD start = harness_->Tick();
        harness_->Run([&] {
            // Set in each round because the refused launcher of the round before has switched the
            // mode to Scanner.
            Dialog().MeasureMode = 7;
            Dialog().MeasureInCurrentMode();
        });
        // The refusal itself makes a message beep, so only the plain tones are kept; otherwise the
        // stop sound would be counted as the measurement's tone.
        std::vector<fw::headless::BeepRecord> tones;
        for (size_t i = before; i < harness_->Beeps().size(); ++i)
            if (!harness_->Beeps()[i].messageBeep) tones.push_back(harness_->Beeps()[i]);
        if (speech) {
            EXPECT_TRUE(tones.empty());
        } else {
            ASSERT_EQ(tones.size(), 1u);
            EXPECT_EQ(tones[0].frequency, 1200u);
            EXPECT_EQ(tones[0].duration, 100u);
            // The tick is taken before the call, so the difference is the wait that comes ahead of
            // the tone.
            EXPECT_GE(tones[0].tick - start, 500u);
        }
    }
    // The launcher failed (refused): Korvane is told 3, after the poll
    // timers stopped, and they run again afterwards.
    const std::vector<Received> sent = Checkpoint();
    EXPECT_EQ(Ints(sent, "KovaInstMeasurementDone", "result"), (std::vector<int64_t>{3, 3}));
}

TEST_F(MainDialogTest, AModeOutsideTheTableFailsAndTheTimersComeBack) {
    Connect();
    StartMainDialog();
    int result = -1;
    harness_->Run([&] {
        // The modes run from 0 to 17, so 18 is the first value beyond the table. The result starts
        // at -1 so that the expected 0 can only come from the call.
        Dialog().MeasureMode = 18;
        result = Dialog().MeasureInCurrentMode();
    });
    EXPECT_EQ(result, 0);
    // The host is told 3 here as well, the same value as for a launcher that refuses, so it is not
    // left waiting for an answer.
    EXPECT_EQ(Ints(Checkpoint(), "KovaInstMeasurementDone", "result"), (std::vector<int64_t>{3}));
    // The poll runs again: an emulated press is dispatched.
    S().Button1Function = 4;
    harness_->Run([&] { Dialog().MeasureMode = 2; });
    EXPECT_TRUE(harness_->Click({main_, res::kEmulate1Short}));
    harness_->Advance(300);
    EXPECT_EQ(Dialog().MeasureMode, 3);
}

TEST_F(MainDialogTest, AnRdsArmWithItsScannerKeepsThePollTimerThroughStopPollTimers) {
    StartMainDialog();
    S().Button1Function = 4;
    // Both conditions are needed: an RDS arm without its scanner and a scanner on another arm each
    // let StopPollTimers end the poll.
    const struct {
        bool rds;
        int scanner;
        bool polls;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const auto& c : cases) {
        Arm().rds = c.rds;
        Arm().ScannerProbe = static_cast<BYTE>(c.scanner);
        harness_->Run([&] {
            // Started and stopped in every case, so each begins with running timers whatever the
            // case before left behind. The click then comes after the stop, and only a surviving
            // poll can turn it into the step from 2 to 3.
            Dialog().StartPollTimers(S().UpdateQueryInterval);
            Dialog().StopPollTimers();
            Dialog().MeasureMode = 2;
        });
        EXPECT_TRUE(harness_->Click({main_, res::kEmulate1Short}));
        harness_->Advance(600);
        EXPECT_EQ(Dialog().MeasureMode, c.polls ? 3 : 2) << "rds " << c.rds << " scanner " << c.scanner;
        // In the cases where nothing polls, the press is still held by the arm and would be
        // dispatched in the next case.
        Arm().ClearButtonEvent();
    }
}

// The controls as the dialog opens them, by the arm it finds.
struct OpeningCase {
    const char* name;
    bool romer, drellan;
    // The arm and settings values the dialog finds: emulation depends on the first two, while
    // family 10 enables the scanner button without a Romer arm.
    int connected, useHardware, family;
    // The expected controls: the first is the visibility of the four emulation buttons, the next
    // three are whether a button is enabled, and the last is whether the arm's name is shown.
    bool emulation, scanner, calibration, frame, armName;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the bytes of the struct.
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class MainDialogOpening : public ProgramTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(MainDialogOpening, TheControlsFollowTheArmItFinds) {
    const OpeningCase& c = GetParam();
    // Arm, settings and link are filled in first because the controls are set while the dialog
    // opens; changes made later would not show in this check.
    Arm().romer = c.romer;
    Arm().drellan = c.drellan;
    Arm().Connected = c.connected;
    Arm().ArmName = "Arm 42";
    S().UseHardware = c.useHardware;
    S().MeasureMode = 6;
    Link().ArmFamily = c.family;
    // The start-up timer is not run out, so the controls are seen as opened, before start-up can
    // change the mode.
    StartMainDialog(false);
    for (int id : {res::kEmulate1Short, res::kEmulate1Long, res::kEmulate2Short, res::kEmulate2Long})
        EXPECT_EQ(harness_->Visible({main_, id}), c.emulation) << id;
    EXPECT_EQ(harness_->Enabled({main_, res::kModeScanner}), c.scanner);
    EXPECT_EQ(harness_->Enabled({main_, res::kCalibration}), c.calibration);
    EXPECT_EQ(harness_->Enabled({main_, res::kModeFrame}), c.frame);
    EXPECT_EQ(harness_->Text({main_, res::kArmName}), CString(c.armName ? "Arm 42" : ""));
    // The stored mode is shown, except on a Drellan arm, whose buttons are
    // all released.
    EXPECT_EQ(Dialog().MeasureMode, 6);
    // On a Drellan arm MeasureMode still holds 6 although no button shows it, so the picture
    // buttons alone do not tell the current mode.
    EXPECT_EQ(harness_->Pressed({main_, res::kModeLine}), !c.drellan);
    EXPECT_FALSE(harness_->Visible({main_, res::kPipeProbe}));
    EXPECT_FALSE(harness_->Enabled({main_, res::kPipeProbe}));
    EXPECT_FALSE(harness_->Visible({main_, res::kTrackArm}));
    EXPECT_FALSE(harness_->Visible({main_, res::kToolbarSwitch}));
}

// Emulation shows when the arm is not connected or the hardware is not used, while the name needs
// only the connection: NoHardware has both the emulation buttons and the name. Calibration and
// frame are disabled for the Drellan arm alone. The generator turns each name into part of the
// test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Arms, MainDialogOpening,
    ::testing::Values(
        //          name         romer  drellan conn hw fam  emul   scan   cal    frame  armName
        OpeningCase{"Simulated", false, false, 0, 1, 9, true, false, true, true, false},
        OpeningCase{"NoHardware", false, false, 1, 0, 9, true, false, true, true, true},
        OpeningCase{"Connected", false, false, 1, 1, 9, false, false, true, true, true},
        OpeningCase{"Romer", true, false, 1, 1, 9, false, true, true, true, true},
        OpeningCase{"Family10", false, false, 1, 1, 10, false, true, true, true, true},
        OpeningCase{"Drellan", false, true, 1, 1, 9, false, false, false, false, true}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

TEST_F(MainDialogTest, StartupMeasuresInTheStoredModeThenStartsAMountedScanner) {
    // Must be set before the dialog starts, since start-up reads them when its delay has passed.
    S().StartUpInMeasureMode = 1;
    S().StartUpMeasureMode = 7;
    StartMainDialog();
    // The circle's launcher ran (and refused: the scanner is mounted) and
    // Korvane was told; then the scanner was started in the Scanner mode.
    EXPECT_EQ(LauncherCalls(), 1);
    EXPECT_EQ(Link().MeasurementReports, 1);
    EXPECT_EQ(Arm().scannerStarts, 1);
    // Mode 7 was only the first step: the scanner start comes after it and decides the mode that
    // stays, both in the dialog and in the settings.
    EXPECT_EQ(Dialog().MeasureMode, 13);
    EXPECT_EQ(S().MeasureMode, 13);
    EXPECT_EQ(Arm().StartupComplete, 1);
}

TEST_F(MainDialogTest, StartupWithoutAScannerOrAStartModeOnlyFinishes) {
    // Undoes the fixture's mounted scanner, so start-up has nothing to start and the stored mode 4
    // is kept.
    Arm().ScannerProbe = 0;
    S().MeasureMode = 4;
    StartMainDialog();
    EXPECT_EQ(Link().MeasurementReports, 0);
    EXPECT_EQ(Arm().scannerStarts, 0);
    EXPECT_EQ(Dialog().MeasureMode, 4);
    EXPECT_EQ(Arm().StartupComplete, 1);
}

TEST_F(MainDialogTest, TheWindowPlaceIsRestoredWhenShownAndSavedAtShutDown) {
    // The place is stored as left, top, right, bottom, and has to be in the profile before the
    // dialog is shown.
    harness_->SetProfileString("windows", "Kova_Arms_mainDlg", "100,120,260,560");
    StartMainDialog();
    EXPECT_EQ(harness_->Rect(main_).left, 100);
    EXPECT_EQ(harness_->Rect(main_).top, 120);
    // kNoSize makes the call ignore the two zeros, so the window is only moved.
    harness_->Run([&] { Dialog().SetWindowPos(nullptr, 300, 200, 0, 0, fw::kNoSize | fw::kNoZOrder); });
    // Read before closing, because the window is gone by the time the saved string is compared.
    const RECT moved = harness_->Rect(main_);
    harness_->Run([&] { Dialog().PostMessage(WM_CLOSE); });
    harness_->Advance(3000);
    ASSERT_TRUE(mainTask_.Finished());
    // Shut-down has deleted the driver, so the fixture must not keep a pointer to it.
    arm_ = nullptr;
    EXPECT_EQ(harness_->ProfileString("windows", "Kova_Arms_mainDlg"),
              std::optional<CString>(CString::Formatted("%d,%d,%d,%d", static_cast<int>(moved.left),
                                                        static_cast<int>(moved.top), static_cast<int>(moved.right),
                                                        static_cast<int>(moved.bottom))));
}

TEST_F(MainDialogTest, LiveUpdatesGoAtTheUpdateIntervalOnlyWhenIdleGraphicsAreOnAndWithEachPollOnALiveUpdateArm) {
    Connect();
    StartMainDialog();
    Arm().Position = Vector(0.1, 0.2, 0.3);  // the simulated joints move with every poll
    S().UpdateQueryInterval = 0.5;
    S().JointUpdateThreshold = 0.05;  // each poll's step counts as a move
    // With idle graphics off nothing is sent, even on a live-update arm. With them on, the update
    // timer at 0.5 s ticks at 0.5 and 1.0 s within the 1.1 s, giving two packets.
    const struct {
        int idle;
        bool liveUpdateArm;
        size_t updates;  // in 1.1 s
    } cases[] = {{0, true, 0},
                 {1, false, 2},  // the update timer's two ticks
                 // Each of the four polls sends; the update timer's ticks at
                 // the same moments find the joints where the poll left them.
                 {1, true, 4}};
    for (const auto& c : cases) {
        S().UpdateGraphicsWhenIdle = c.idle;
        Arm().liveUpdate = c.liveUpdateArm;
        // Restarting the timers puts every case on the same footing, so the number of ticks within
        // 1.1 s does not depend on where the case before ended.
        harness_->Run([&] { Dialog().StartPollTimers(S().UpdateQueryInterval); });
        Checkpoint();
        harness_->Advance(1100);
        EXPECT_EQ(OfClass(Checkpoint(), "KovaIPUpdate").size(), c.updates)
            << "idle " << c.idle << " live-update arm " << c.liveUpdateArm;
    }
}

TEST_F(MainDialogTest, TheCloudTimerSendsTheCollectedCloudAndRearmsItselfButNotWhileStopping) {
    Connect();
    StartMainDialog();
    S().SendScanStripeClouds = false;
    S().CloudSendInterval = 0.5;
    harness_->Run([&] {
        // The point is collected before the timer starts, so the first tick has something to send.
        Arm().AddCloudPoint(KovaIPCloudBlockPt(0.1, 0.2, 0.3));
        Dialog().StartCloudSendTimer(S().CloudSendInterval);
    });
    Checkpoint();
    harness_->Advance(400);
    EXPECT_TRUE(OfClass(Checkpoint(), "KovaIPCloud").empty()) << "not yet";
    // Brings the time to 550 ms, just past the first tick at 500.
    harness_->Advance(150);
    EXPECT_EQ(OfClass(Checkpoint(), "KovaIPCloud").size(), 1u);
    // Re-armed: the next points go half a second later.
    harness_->Run([&] { Arm().AddCloudPoint(KovaIPCloudBlockPt(0.4, 0.5, 0.6)); });
    // The second tick is due at about 1000 ms and the clock now reaches 1100, so exactly one more
    // cloud goes out although nobody started the timer again.
    harness_->Advance(550);
    EXPECT_EQ(OfClass(Checkpoint(), "KovaIPCloud").size(), 1u);
    // Stopping: the tick does nothing.
    harness_->Run([&] { Arm().AddCloudPoint(KovaIPCloudBlockPt(0.7, 0.8, 0.9)); });
    theApp.StopRequest = 1;
    // Long enough for the tick due at about 1500 ms to fall within the stop.
    harness_->Advance(1100);
    theApp.StopRequest = 0;
    EXPECT_TRUE(OfClass(Checkpoint(), "KovaIPCloud").empty());
    harness_->Run([&] { Dialog().StopCloudSendTimer(); });
}

TEST_F(MainDialogTest, TheStatusLineShowsTwentyCharacters) {
    // One character over the limit, so the cut drops exactly the U.
    Link().InstrumentFullName = "ABCDEFGHIJKLMNOPQRSTU";  // 21
    StartMainDialog(false);
    EXPECT_EQ(harness_->Text({main_, res::kStatusLine}), CString("ABCDEFGHIJKLMNOPQRST"));
    harness_->Run([&] { Dialog().SetStatusText("short"); });
    EXPECT_EQ(harness_->Text({main_, res::kStatusLine}), CString("short"));
}

TEST_F(MainDialogTest, EmptyNamesBecomeMainAndOneAndEnterCommitsWithoutClosing) {
    StartMainDialog();
    EXPECT_TRUE(harness_->SetText({main_, res::kGroupName}, ""));
    EXPECT_TRUE(harness_->SetText({main_, res::kTargetName}, ""));
    EXPECT_TRUE(harness_->SetText({main_, res::kGeometryName}, "Bore"));
    EXPECT_TRUE(harness_->SetText({main_, res::kCollectionName}, "Part 7"));
    // Enter is typed in the target field only, yet all four fields are stored. Without special
    // handling Enter would press the default button and could end the dialog.
    EXPECT_TRUE(harness_->Type({main_, res::kTargetName}, "\n"));
    EXPECT_FALSE(mainTask_.Finished());
    EXPECT_TRUE(harness_->Visible(main_));
    EXPECT_EQ(S().GroupName, CString("Main"));
    EXPECT_EQ(S().PointName, CString("1"));
    EXPECT_EQ(S().GeometryName, CString("Bore"));
    EXPECT_EQ(S().CollectionName, CString("Part 7"));
}

TEST_F(MainDialogTest, TargetPlusStepsByTheIncrementAndItsRightClickStepsBack) {
    StartMainDialog();
    // P1 plus 5 gives P6, and the right click takes the same 5 off again.
    S().PointNameIncrement = 5;
    EXPECT_TRUE(harness_->Click({main_, res::kTargetPlus}));
    EXPECT_EQ(S().PointName, CString("P6"));
    EXPECT_EQ(harness_->Text({main_, res::kTargetName}), CString("P6"));
    EXPECT_TRUE(harness_->RightClick({main_, res::kTargetPlus}));
    EXPECT_EQ(harness_->Text({main_, res::kTargetName}), CString("P1"));

    // What the user typed counts, not the name stored before.
    S().PointNameIncrement = 1;
    // The stored name is still P1 at this point, so A9 can only come from the text in the field.
    // The number is counted down as a number, so 10 becomes 9 without a leading zero.
    EXPECT_TRUE(harness_->SetText({main_, res::kTargetName}, "A10"));
    EXPECT_TRUE(harness_->RightClick({main_, res::kTargetPlus}));
    EXPECT_EQ(harness_->Text({main_, res::kTargetName}), CString("A9"));
    // The group name follows the same rule as the target: the typed G4 is raised to G5 and lowered
    // again.
    EXPECT_TRUE(harness_->SetText({main_, res::kGroupName}, "G4"));
    EXPECT_TRUE(harness_->Click({main_, res::kGroupPlus}));
    EXPECT_EQ(harness_->Text({main_, res::kGroupName}), CString("G5"));
    EXPECT_TRUE(harness_->RightClick({main_, res::kGroupPlus}));
    EXPECT_EQ(S().GroupName, CString("G4"));
}

TEST_F(MainDialogTest, NameFieldsSetTheirFocusFlags) {
    StartMainDialog();
    for (int id : {res::kCollectionName, res::kGroupName, res::kTargetName, res::kGeometryName}) {
        EXPECT_TRUE(harness_->Focus({main_, id}));
        EXPECT_TRUE(Dialog().NameFieldHasFocus()) << id;
        // The help button serves as a control outside the name fields; moving there must clear the
        // flag again, or the dialog would go on believing that a name is being typed.
        EXPECT_TRUE(harness_->Focus({main_, res::kJxHelp}));
        EXPECT_FALSE(Dialog().NameFieldHasFocus()) << id;
    }
}

TEST_F(MainDialogTest, ButtonsGiveTheirTextAsToolTipCutTo79AndOtherControlsNone) {
    StartMainDialog(false);
    EXPECT_EQ(harness_->ToolTipText({main_, res::kModeDiscrete}), CString("Discrete Points"));
    EXPECT_EQ(harness_->ToolTipText({main_, res::kEditSettings}), CString("Edit Arm Settings"));
    EXPECT_EQ(harness_->ToolTipText({main_, res::kDefaultButton}), CString("Default"));
    // An absent value, not an empty string: a control that is not a button has no tip at all.
    EXPECT_FALSE(harness_->ToolTipText({main_, res::kTargetName}).has_value());
    EXPECT_FALSE(harness_->ToolTipText({main_, res::kStatusLine}).has_value());
    // The tip is built from the button's current text, so the changed caption shows up, cut from
    // 100 characters to 79.
    harness_->Run([&] { Dialog().GetDlgItem(res::kModePin)->SetWindowText(CString('x', 100)); });
    EXPECT_EQ(harness_->ToolTipText({main_, res::kModePin}), CString('x', 79));
}

TEST_F(MainDialogTest, TheSystemMenuCarriesTheAboutItemWhichOpensTheAboutBox) {
    // The about box puts _Arm after this name in both its title and its text, so it is set before
    // the box opens.
    Link().InstrumentShortName = "Multi-Gage";
    StartMainDialog(false);
    const auto items = harness_->System().SystemMenuItems(main_);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].first, CTarrowDlg::kAboutCommand);
    EXPECT_EQ(items[0].second, CString("&About this Interface..."));
    // Posted, so the modal about box is opened from the main dialog's own message loop, as it
    // would be from the menu.
    harness_->Run([&] { Dialog().PostMessage(WM_SYSCOMMAND, CTarrowDlg::kAboutCommand, 0); });
    HWND about = harness_->ActiveDialog();
    ASSERT_EQ(harness_->TemplateId(about), res::kAboutDialog);
    EXPECT_EQ(harness_->Text(about), CString("About Multi-Gage_Arm"));
    EXPECT_EQ(harness_->Text({about, res::kAboutText}), CString("Multi-Gage_Arm v. 2022.11.17"));
    EXPECT_TRUE(harness_->Click({about, IDOK}));
    EXPECT_EQ(harness_->ActiveDialog(), main_);
}

TEST_F(MainDialogTest, ClosingTwiceRunsTheShutDownOnceAndRestoresTheButtonFunctions) {
    StartMainDialog();
    // Function 7 is only borrowed while the host drives the interface. The saved 3 is the user's
    // choice, and shut-down must put it back so that the borrowed one is not kept.
    S().SavedButton1Function = 3;
    S().Button1Function = 7;  // host-driven
    // Both ways of closing are queued together, so the second is already waiting while the first
    // is being handled.
    harness_->Run([&] {
        Dialog().PostMessage(WM_CLOSE);
        Dialog().PostMessage(WM_COMMAND, IDOK);
    });
    harness_->Advance(3000);
    ASSERT_TRUE(mainTask_.Finished());
    EXPECT_EQ(theApp.ArmDriver, nullptr);
    arm_ = nullptr;
    EXPECT_EQ(theApp.StopRequest, 1);
    EXPECT_EQ(S().Button1Function, 3);
    // The window is gone but the dialog object still belongs to the fixture, so its state can be
    // read.
    EXPECT_TRUE(Dialog().ShutDownDone());
}

TEST_F(MainDialogTest, APictureButtonsLeftClickMeasuresItsModeAndItsRightClickOnlySelects) {
    StartMainDialog();
    const int before = LauncherCalls();
    EXPECT_TRUE(harness_->Click({main_, res::kModeCircle}));
    // The circle's launcher ran and, the scanner being mounted, refused the
    // touch mode and switched to Scanner.
    EXPECT_EQ(LauncherCalls() - before, 1);
    EXPECT_EQ(S().MeasureMode, 13);

    // The beep column differs by button: of these five, Slot and Cone select silently. The left
    // click above left the mode at 13, so each expected mode comes from its own right click.
    const struct {
        int id;
        int mode;
        bool beep;
    } rights[] = {{res::kModeDiscrete, 0, true}, {res::kModeSlot, 5, false}, {res::kModeSphere, 9, true},
                  {res::kModeCone, 16, false},   {res::kModeSinglePtHole, 17, true}};
    for (const auto& r : rights) {
        const int beeps = SimpleBeeps();
        const int launchers = LauncherCalls();
        EXPECT_TRUE(harness_->RightClick({main_, r.id}));
        EXPECT_EQ(Dialog().MeasureMode, r.mode) << r.id;
        EXPECT_TRUE(harness_->Pressed({main_, r.id}));
        EXPECT_EQ(SimpleBeeps() - beeps, r.beep ? 1 : 0) << r.id;
        // The count must not move, since a right click that also measured would call a launcher
        // and sound the stop beep.
        EXPECT_EQ(LauncherCalls(), launchers) << r.id;
    }
}

// Without a scanner the touch modes run: every mode button's left click
// opens its own mode's dialog; the button itself tells Korvane no result.
TEST_F(MainDialogTest, EveryModeButtonsLeftClickOpensItsModesDialog) {
    Connect();
    StartMainDialog();
    // Cleared after start-up, so the scanner start that belongs to start-up is over and the
    // launchers no longer refuse.
    Arm().ScannerProbe = 0;
    S().LineType = 1;
    KovaIPGeomPlane trigger;
    // Three points of the plane z = 0. The trigger mode is given a selected plane, and its engine
    // the matching scale, before its button is clicked.
    trigger.Points = {Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)};
    Link().GeomTriggers->AddSelectedPlane(trigger, Link().HostToMetres);
    Link().GeomTriggers->Engine().TriggerScale = Link().GetInstrumentScaleFactor() * Link().HostToMetres;
    // Pin and Hole open the same template, so only the caption tells them apart. Section and Batch
    // are left to the end because they do not open a measuring dialog directly.
    const struct {
        int button, mode, dialog;
        const char* caption;  // checked when not null
    } cases[] = {
        {res::kModeDiscrete, 0, res::kPointsDialog, nullptr},
        {res::kModeStream, 1, res::kStreamDialog, nullptr},
        {res::kModePatch, 2, res::kPatchDialog, nullptr},
        {res::kModePin, 3, res::kHoleDialog, "Pin Measurement"},
        {res::kModeHole, 4, res::kHoleDialog, "Hole Measurement"},
        {res::kModeSlot, 5, res::kSlotDialog, nullptr},
        {res::kModeLine, 6, res::kLineDialog, nullptr},
        {res::kModeCircle, 7, res::kCircleDialog, nullptr},
        {res::kModePlane, 8, res::kPlaneDialog, nullptr},
        {res::kModeSphere, 9, res::kSphereDialog, nullptr},
        {res::kModeFrame, 11, res::kFrameDialog, nullptr},
        {res::kModeAverage, 14, res::kAveragedDialog, nullptr},
        {res::kModeGeomTrigger, 15, res::kGeomTriggerDialog, nullptr},
        {res::kModeCone, 16, res::kConeDialog, nullptr},
        {res::kModeSinglePtHole, 17, res::kSinglePtHoleDialog, "Single Point Hole Measurement"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(harness_->Click({main_, c.button})) << c.mode;
        const HWND dialog = harness_->FindDialog(c.dialog);
        // Asserted because the caption check and the cancelling that follow need an open dialog.
        ASSERT_NE(dialog, nullptr) << c.mode;
        EXPECT_EQ(Dialog().MeasureMode, c.mode);
        if (c.caption) {
            EXPECT_EQ(harness_->Text({dialog}), CString(c.caption)) << c.mode;
        }
        // The mode runs modally over the main dialog, so it has to end before the next button can
        // be clicked.
        harness_->Run([] { CancelRunningMode(); });
        EXPECT_EQ(harness_->FindDialog(c.dialog), nullptr) << c.mode;
    }
    // The section mode opens its set-up dialog first; the batch asks
    // Korvane for the nominals.
    EXPECT_TRUE(harness_->Click({main_, res::kModeSection}));
    const HWND spec = harness_->FindDialog(res::kSectionSpecDialog);
    ASSERT_NE(spec, nullptr);
    EXPECT_TRUE(harness_->Click({spec, IDCANCEL}));
    EXPECT_TRUE(harness_->Click({main_, res::kModeBatch}));
    // The first Checkpoint since Connect, so it covers every click of this test: one request for
    // the batch, and no result from any of the mode buttons.
    const std::vector<Received> sent = Checkpoint();
    EXPECT_EQ(Ints(sent, "KovaIPMeasGroup", "mode"), (std::vector<int64_t>{1}));
    EXPECT_TRUE(OfClass(sent, "KovaInstMeasurementDone").empty());
}

TEST_F(MainDialogTest, PinHoleAndPlaneRightClicksAskKorvaneForANominal) {
    Connect();
    StartMainDialog();
    // Pin and Hole both ask for an object of kind 1, a circle; only the pick value, 0 or 1, tells
    // them apart. The plane asks for kind 2.
    const struct {
        int id;
        int pick;
        int64_t kind;
        const char* prompt;
    } cases[] = {{res::kModePin, 0, 1, "Pick Circle in Kova"},
                 {res::kModeHole, 1, 1, "Pick Circle in Kova"},
                 {res::kModePlane, 2, 2, "Pick Plane in Kova"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(harness_->RightClick({main_, c.id}));
        EXPECT_EQ(Arm().InspectionPick, c.pick);
        EXPECT_EQ(Ints(Checkpoint(), "KovaIPInspectObject", "kind"), (std::vector<int64_t>{c.kind}));
        EXPECT_EQ(Spoken().back(), CString(c.prompt));
    }
}

TEST_F(MainDialogTest, TheConeButtonsRightClickGivesTheConeFitTheProbeDiameterInInches) {
    StartMainDialog();
    // Stored in metres: 0.00635 divided by 0.0254 is 0.25, written with six decimals.
    S().ProbeDiameter = 0.00635;
    EXPECT_TRUE(harness_->RightClick({main_, res::kModeCone}));
    EXPECT_EQ(S().ConeFitSettings.ProbeDiameter.Text, CString("0.250000"));
}

TEST_F(MainDialogTest, CalibrationAndOptionsRunTheirDialogsAndTheOptionsComeBackInTheSettings) {
    StartMainDialog();
    int checks = 0;
    // Replaces the dialog with a counter. The comma expression counts the call and then returns
    // IDOK, as if the user had accepted.
    ToolDialogs::CalibrationCheck = [&] { return ++checks, IDOK; };
    Arm().romer = true;
    EXPECT_TRUE(harness_->Click({main_, res::kCalibration}));
    EXPECT_EQ(checks, 1);
    Arm().romer = false;
    // The same button takes another path on this arm: the driver's own calibration is started and
    // the check dialog is not used.
    Arm().rds = true;
    EXPECT_TRUE(harness_->Click({main_, res::kCalibration}));
    EXPECT_EQ(Arm().calibrations, 1);
    Arm().rds = false;

    Link().Units->LengthUnit = 2;  // mm
    // The settings hold metres and the dialog shows the chosen unit, so 0.006 appears as 6 mm, and
    // the 3 entered below comes back as 0.003.
    S().ProbeDiameter = 0.006;
    OptionsDialogValues shown;
    ToolDialogs::Options = [&](OptionsDialogValues& v) {
        // Copied before the changes, so it keeps what the dialog was given.
        shown = v;
        // A rate per second, stored as its inverse: 100 becomes an interval of 0.01 s.
        v.MeasurementRate = 100;
        v.ProbeDiameter = 3;
        v.Button1Function = 5;
        return IDOK;
    };
    EXPECT_TRUE(harness_->Click({main_, res::kEditSettings}));
    EXPECT_DOUBLE_EQ(shown.ProbeDiameter, 6.0);
    EXPECT_EQ(shown.LengthUnitName, CString("mm"));
    EXPECT_DOUBLE_EQ(S().MeasureQueryInterval, 0.01);
    EXPECT_DOUBLE_EQ(S().ProbeDiameter, 0.003);
    EXPECT_EQ(S().Button1Function, 5);
    // The saved function follows as well; otherwise shut-down would restore the old one over the
    // user's new choice.
    EXPECT_EQ(S().SavedButton1Function, 5);

    // While Korvane drives the interface its button functions stay.
    InterfaceActive = true;
    S().Button1Function = 7;
    // The dialog still returns 5 for button 1, so the 7 that stays shows that the value was passed
    // over.
    EXPECT_TRUE(harness_->Click({main_, res::kEditSettings}));
    EXPECT_EQ(S().Button1Function, 7);
    // Cancelled: nothing changes.
    ToolDialogs::Options = [](OptionsDialogValues& v) {
        v.MeasurementRate = 1;
        return IDCANCEL;
    };
    EXPECT_TRUE(harness_->Click({main_, res::kEditSettings}));
    // The rate of 1 would have made the interval 1 s, so the edited values were dropped with the
    // cancel.
    EXPECT_DOUBLE_EQ(S().MeasureQueryInterval, 0.01);
}

TEST_F(MainDialogTest, TheToggleButtonSwitchesTheArmButtonsAndItsIcon) {
    StartMainDialog();
    S().Button1Function = 3;
    EXPECT_TRUE(harness_->Click({main_, res::kToggleButtons}));
    EXPECT_FALSE(Arm().Buttons->IsEnabled());
    EXPECT_EQ(harness_->Icon({main_, res::kToggleButtons}), ToggleArmButtonsButton::kDisabledIcon);
    EXPECT_TRUE(harness_->Click({main_, res::kToggleButtons}));
    EXPECT_TRUE(Arm().Buttons->IsEnabled());
    // The button switches the arm buttons off and on as a whole; the function assigned to button 1
    // is not lost on the way.
    EXPECT_EQ(S().Button1Function, 3);
    EXPECT_EQ(harness_->Icon({main_, res::kToggleButtons}), ToggleArmButtonsButton::kEnabledIcon);
}

TEST_F(MainDialogTest, TheHelpButtonOpensItsTwoPages) {
    StartMainDialog();
    std::vector<std::pair<CString, CString>> pages;
    // Collects the calls in order, so the first entry belongs to the left click and the second to
    // the right click.
    ToolDialogs::Help = [&](const CString& title, const CString& page) {
        pages.emplace_back(title, page);
        return IDOK;
    };
    EXPECT_TRUE(harness_->Click({main_, res::kJxHelp}));
    EXPECT_TRUE(harness_->RightClick({main_, res::kJxHelp}));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].first, CString("Jx Commands"));
    EXPECT_EQ(pages[0].second, CString("Arms\\Arm Jx Commands.htm"));
    EXPECT_EQ(pages[1].second, CString("Arms\\Arms_Jx OpCheck_Command Strings.htm"));
}

TEST_F(MainDialogTest, HideAndShowInterfaceAndTopmost) {
    StartMainDialog();
    harness_->Run([&] { Dialog().HideInterface(); });
    EXPECT_FALSE(harness_->Visible(main_));
    harness_->Run([&] { Dialog().ShowInterface(); });
    EXPECT_TRUE(harness_->Visible(main_));
    harness_->Run([&] { Dialog().SetNotTopmost(); });
    EXPECT_FALSE(harness_->Topmost(main_));
    harness_->Run([&] { Dialog().SetTopmost(); });
    EXPECT_TRUE(harness_->Topmost(main_));
}

TEST_F(MainDialogTest, MeasureNowMeasuresInTheCurrentMode) {
    StartMainDialog();
    const int before = Link().MeasurementReports;
    harness_->Run([&] {
        Dialog().MeasureMode = 3;
        // Posted, so the measurement starts from the dialog's message loop after this call has
        // returned. The refused launcher still counts as one report.
        Dialog().PostMessage(WM_MEASURE_NOW);
    });
    EXPECT_EQ(Link().MeasurementReports, before + 1);
}

TEST_F(MainDialogTest, RemoteCommandsAreIgnoredWhileOneRunsAndRepliesSetTheNames) {
    StartMainDialog();
    // A target step, then a second command inside the first one's handling.
    harness_->Run([&] {
        // The busy flag is still set when the call returns and is only cleared by the time Run has
        // finished, so the second command arrives inside the guarded span. P1 becomes P2; a second
        // step would have made P3.
        Dialog().SendMessage(WM_REMOTE_COMMAND, MAKEWPARAM(res::kRemoteTargetUp, 0));
        EXPECT_TRUE(Dialog().RemoteBusy());
        Dialog().SendMessage(WM_REMOTE_COMMAND, MAKEWPARAM(res::kRemoteTargetUp, 0));
    });
    EXPECT_FALSE(Dialog().RemoteBusy());
    EXPECT_EQ(S().PointName, CString("P2"));

    // A reply that no link of the dialog's posted (any program can post the
    // message) is neither read nor freed: here its lParam is no heap string.
    S().GroupName = "G1";
    CString foreign("G8");
    harness_->Run([&] {
        Dialog().SendMessage(WM_REMOTE_REPLY, MAKEWPARAM(remote::kGetText, res::kRemoteGroupText),
                             reinterpret_cast<LPARAM>(&foreign));
    });
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_EQ(foreign, CString("G8"));

    // With the panel link started for the dialog, its replies set the names.
    harness_->Run([&] {
        // Port 0 lets the system choose a free port, so the test does not depend on a fixed one.
        // Once the server runs for this dialog, the same kind of message that was ignored above is
        // accepted.
        ASSERT_TRUE(Dialog().Remote().StartServer(&Dialog(), 0, fw::net::Ipv4Address::Loopback()));
        // A reply carries its text as a heap string, and an accepted one passes it on to the
        // dialog, so the caller must not delete it.
        Dialog().SendMessage(WM_REMOTE_REPLY, MAKEWPARAM(remote::kGetText, res::kRemoteGroupText),
                             reinterpret_cast<LPARAM>(new CString("G9")));
        // No name field has the id 1234, so this text must not replace the G9 set just before.
        Dialog().SendMessage(WM_REMOTE_REPLY, MAKEWPARAM(remote::kGetText, 1234),
                             reinterpret_cast<LPARAM>(new CString("ignored")));
    });
    EXPECT_EQ(S().GroupName, CString("G9"));
    EXPECT_EQ(harness_->Text({main_, res::kGroupName}), CString("G9"));

    harness_->Run([&] { Dialog().SendMessage(WM_REMOTE_COMMAND, MAKEWPARAM(res::kRemoteResetTarget, 0)); });
    EXPECT_EQ(harness_->Text({main_, res::kTargetName}), CString("P1"));
    // The panel mirrors a template that the main dialog registered.
    EXPECT_NE(remote::FindPanelTemplate(CTarrowDlg::kRemotePanelTemplate), nullptr);
}

TEST_F(MainDialogTest, MinimisedTheDialogPaintsItsIconCentred) {
    StartMainDialog(false);
    harness_->Run([&] {
        Dialog().ShowWindow(SW_MINIMIZE);
        Dialog().SendMessage(WM_PAINT);
    });
    const auto& paints = harness_->System().IconPaints();
    ASSERT_EQ(paints.size(), 1u);
    const RECT r = harness_->Rect(main_);
    EXPECT_EQ(paints[0].icon, CTarrowDlg::kDialogIcon);
    // Half of what remains beside the 32-pixel icon, with odd remainders rounded up: a width of
    // 160 gives 64, and 161 gives 65.
    EXPECT_EQ(paints[0].x, (r.right - r.left - 32 + 1) / 2);
    EXPECT_EQ(paints[0].y, (r.bottom - r.top - 32 + 1) / 2);
}

TEST_F(MainDialogTest, TheDockButtonToggledOnceByTheWrapperAndTheToolbarSwitchUndocksUntilShown) {
    Connect();
    StartMainDialog();
    // Button and wrapper must change the state only once between them. If both toggled it, the
    // first click would already end undocked.
    EXPECT_TRUE(harness_->Click({main_, res::kDockButton}));
    EXPECT_TRUE(Link().GetDockWrapper()->IsDocked());
    EXPECT_TRUE(harness_->Click({main_, res::kDockButton}));
    EXPECT_FALSE(Link().GetDockWrapper()->IsDocked());

    EXPECT_TRUE(harness_->Click({main_, res::kDockButton}));
    // The switch is hidden when the dialog opens and appears with docking, so it has to be visible
    // before it can be clicked.
    ASSERT_TRUE(harness_->Visible({main_, res::kToolbarSwitch}));
    EXPECT_TRUE(harness_->Click({main_, res::kToolbarSwitch}));
    EXPECT_FALSE(Link().GetDockWrapper()->IsDocked());
    // This covers the three dock clicks too, so the single activation packet comes from the switch
    // alone.
    EXPECT_EQ(OfClass(Checkpoint(), "KovaInstToolbarActivation").size(), 1u);
    // The undocking by the switch is temporary: hiding and showing the interface docks it again
    // without another click on the dock button.
    harness_->Run([&] {
        Dialog().HideInterface();
        Dialog().ShowInterface();
    });
    EXPECT_TRUE(Link().GetDockWrapper()->IsDocked());
}

}  // namespace
