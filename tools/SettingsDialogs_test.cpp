// The settings dialogs as the user meets them: the options dialog run on the
// settings, the dialogs it opens, and the arm's stream and offset-frame
// settings. Each writes back on OK and not on Cancel, the few controls that
// write at once do so, controls the template hides stay hidden, values that
// would break the program are refused with the data exchange's messages,
// and the windows come back where they were left. The same cases run on the
// headless harness and, under Wine, on real windows.
#include "tools/SettingsDialogsTestSupport.h"  // first: <windows.h> before the framework

#include <gtest/gtest.h>

#include <cmath>

#include "app/TarrowDlg.h"
#include "app/ToolDialogs.h"
#include "geometry/GeomTriggerWrapper.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/measure/GeometryTrigger.h"
#include "platform/ui/FileDialog.h"
#include "res/SettingsDialogs.h"
#include "tools/ArticulatedArmWrapper.h"
#include "tools/DOptions.h"
#include "tools/DStreamPtsSettings.h"
#include "tools/SettingsDialogsInstall.h"

namespace {

using namespace dialogtest;
namespace opt = res::options;
namespace fit = res::fitoptions;
namespace vox = res::voxel;
namespace spk = res::speech;
namespace ofs = res::offsetframe;
namespace str = res::streampts;

// Metres in one inch. The store keeps these lengths in metres, so a diameter typed as 0.5 inch is
// stored as 0.0127.
constexpr double kInch = 0.0254;

// The options dialog as the main dialog's options button runs it: the
// button copies the settings in and out, the dialog is the one installed
// behind the button's entry point.
class OptionsTest : public ProgramTest {
protected:
    // The base teardown comes first and destroys the dialog driver; then the entry points are
    // reset, because Open leaves a callable in ToolDialogs::Options that captures this fixture.
    void TearDown() override {
        ProgramTest::TearDown();
        ToolDialogs::Reset();
    }
    // Runs the real options button with a wrapper around the installed dialog. The wrapper keeps
    // the dialog's result in result_, and the started function returns it, so D().Finish() reports
    // IDOK or IDCANCEL. Installing again at the start keeps wrappers from nesting when a test
    // calls Open twice.
    HWND Open() {
        InstallSettingsDialogs();
        // Copied before the entry point is replaced; a wrapper that called ToolDialogs::Options
        // itself would call itself without end.
        auto installed = ToolDialogs::Options;
        ToolDialogs::Options = [installed, this](OptionsDialogValues& values) { return result_ = installed(values); };
        // Neither IDOK nor IDCANCEL, so a run in which the button does not reach the dialog cannot
        // pass for a closed one.
        result_ = -1;
        D().Start([this] {
            CTarrowDlg main;
            main.RunOptionsDialog();
            return result_;
        });
        HWND d = D().WaitDialog("Settings");
        // A fatal assertion cannot be used in a function that returns a value, so callers repeat
        // the check with ASSERT_TRUE before they use the handle.
        EXPECT_TRUE(d);
        return d;
    }
    // Written by the wrapper in Open when the dialog ends; -1 until then.
    int result_ = -1;
};

TEST_F(OptionsTest, OkWritesEveryEditedValueBackInTheUnitShownAndRatesAsPeriods) {
    U().LengthUnit = 2;  // millimetres
    // Starts with the scanner as the auto-proximity source, so that ticking the shank below has
    // something to switch off.
    S().AutoProxUseScanner = true;
    HWND d = Open();
    ASSERT_TRUE(d);
    // The rates are the inverse of the stored periods: 1 / 0.01 s shows 100, and 1 / 0.03125 s
    // shows 32.
    EXPECT_DOUBLE_EQ(Number(D().Text(d, opt::kMeasureRate)), 100.0);
    EXPECT_DOUBLE_EQ(Number(D().Text(d, opt::kUpdateRate)), 32.0);
    EXPECT_NEAR(Number(D().Text(d, opt::kDiameter)), 6.0, 1e-9);
    EXPECT_EQ(D().Text(d, opt::kPatchUnit), "mm");
    EXPECT_EQ(D().Text(d, opt::kShankUnit), "mm");
    EXPECT_EQ(D().Items(d, opt::kUnits).at(2), "millimeters");
    EXPECT_EQ(D().Items(d, opt::kFunction1).at(5), " Accept / Cancel");
    EXPECT_TRUE(D().Topmost(d));
    D().Screenshot(d, "options");

    // The position in the list is the function number that gets stored, so selecting entry 4 must
    // give Button1Function 4.
    D().Select(d, opt::kFunction1, 4);
    D().Select(d, opt::kFunction2, 5);
    D().SetText(d, opt::kMeasureRate, "50");
    D().SetText(d, opt::kUpdateRate, "20");
    D().SetText(d, opt::kPatchOffset, "2.5");
    D().SetText(d, opt::kDiameter, "3");
    D().SetText(d, opt::kShankDiameter, "4");
    D().SetText(d, opt::kJointThreshold, "1.5");
    D().SetText(d, opt::kPointIncrement, "2");
    // Clicks toggle. The group increment starts ticked and must end at 0, while the other five
    // start clear and must end set.
    for (int id : {opt::kSendIntermediate, opt::kAddPatchShift, opt::kIncrementGroup, opt::kSoftwareButtons,
                   opt::kUseShank, opt::kSendAllAsCloud})
        D().Click(d, id);
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);

    // The typed rates come back as periods: 1 / 50 = 0.02 s and 1 / 20 = 0.05 s. The lengths come
    // back from millimetres to metres, 2.5 to 0.0025.
    EXPECT_DOUBLE_EQ(S().MeasureQueryInterval, 0.02);
    EXPECT_DOUBLE_EQ(S().UpdateQueryInterval, 0.05);
    EXPECT_DOUBLE_EQ(S().PatchShiftOffset, 0.0025);
    EXPECT_DOUBLE_EQ(S().ProbeDiameter, 0.003);
    // The dialog shows a diameter but the store holds a radius: 4 mm typed is halved to 2 mm,
    // stored as 0.002.
    EXPECT_DOUBLE_EQ(S().ShankRadius, 0.002);
    EXPECT_DOUBLE_EQ(S().JointUpdateThreshold, 1.5);
    EXPECT_EQ(S().PointNameIncrement, 2);
    EXPECT_EQ(S().IncrementGroupAfterMeasurement, 0);
    EXPECT_EQ(S().Button1Function, 4);
    EXPECT_EQ(S().Button2Function, 5);
    EXPECT_EQ(S().Button3Function, 1);  // a two-button arm keeps its third function
    EXPECT_EQ(S().SavedButton1Function, 4);
    EXPECT_EQ(S().SavedButton2Function, 5);
    EXPECT_EQ(S().SendIntermediatePoints, 1);
    EXPECT_EQ(S().AddPatchShift, 1);
    EXPECT_EQ(S().SendAllPointsAsCloud, 1);
    EXPECT_TRUE(S().SoftwareArmButtons);
    EXPECT_TRUE(S().AutoProxUseShank);
    EXPECT_FALSE(S().AutoProxUseScanner);  // the two auto-proximity sources are never on together
    EXPECT_EQ(U().LengthUnit, 2);
    EXPECT_EQ(Arm().calls.back(), "AutoDetect on");
}

TEST_F(OptionsTest, CancelStoresNothingButTheUnitChosenIsInForceAtOnce) {
    // A copy and not a reference, because S() returns the live object that the dialog works on.
    const Store before = S();
    HWND d = Open();
    ASSERT_TRUE(d);
    D().SetText(d, opt::kMeasureRate, "50");
    D().SetText(d, opt::kPointIncrement, "5");
    D().Click(d, opt::kSendGeometries);
    D().Select(d, opt::kFunction1, 0);
    D().Select(d, opt::kUnits, 3);
    // Checked while the dialog is still open, which shows that the selection itself changes the
    // unit and not the closing.
    EXPECT_EQ(U().LengthUnit, 3);
    D().Click(d, IDCANCEL);
    ASSERT_EQ(D().Finish(), IDCANCEL);
    // Cancel does not put the earlier unit back, unlike the edits compared with the copy below.
    EXPECT_EQ(U().LengthUnit, 3);
    EXPECT_DOUBLE_EQ(S().MeasureQueryInterval, before.MeasureQueryInterval);
    EXPECT_EQ(S().PointNameIncrement, before.PointNameIncrement);
    EXPECT_EQ(S().SendGeometries, before.SendGeometries);
    EXPECT_EQ(S().Button1Function, before.Button1Function);
}

TEST_F(OptionsTest, SwitchingUnitsShowsTheStoredLengthsInTheNewUnitAndDropsWhatWasTyped) {
    // Has to be set before Open, since the dialog takes its values from the settings when it
    // starts. 0.01 m is the 10 mm expected after the switch.
    S().PatchShiftOffset = 0.01;
    HWND d = Open();
    ASSERT_TRUE(d);
    // Typed in the unit in force before the switch. The switch fills the field from the store
    // again, so this 5 is neither converted nor kept.
    D().SetText(d, opt::kPatchOffset, "5");
    D().Select(d, opt::kUnits, 2);
    EXPECT_NEAR(Number(D().Text(d, opt::kPatchOffset)), 10.0, 1e-9);
    // Twice the stored shank radius: 0.003 m gives a diameter of 6 mm.
    EXPECT_NEAR(Number(D().Text(d, opt::kShankDiameter)), 6.0, 1e-9);
    EXPECT_NEAR(Number(D().Text(d, opt::kDiameter)), 6.0, 1e-9);
    EXPECT_EQ(D().Text(d, opt::kPatchUnit), "mm");
    EXPECT_EQ(D().Text(d, opt::kDiameterUnit), "mm");
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);
    // OK writes back the 10 mm on display as 0.01 m, so a change of unit followed by OK leaves the
    // stored length as it was.
    EXPECT_DOUBLE_EQ(S().PatchShiftOffset, 0.01);
}

TEST_F(OptionsTest, HiddenControlsStayHiddenAndEachArmFamilySeesItsOwn) {
    // Hidden for the four arms below. The two drive buttons belong here because these cases set no
    // joint set library; with a library and a connected arm they do appear, as a later test shows.
    const std::vector<int> alwaysHidden = {opt::kTargetStart, opt::kTargetStartLabel, opt::kSampleInterval,
                                           opt::kSampleLabel, opt::kSampleUnit, opt::kFrameDrive,
                                           opt::kJointDrive, opt::kUserNotes, opt::kDefault};
    // The arm function changes a new TestArm, whose family flags are all false and which has two
    // buttons, so a case names just what differs from that.
    struct Case {
        const char* name;
        std::function<void(TestArm&)> arm;
        std::vector<int> hidden;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"simulated",
         [](TestArm&) {},
         {opt::kArmSettings, opt::kCalSet, opt::kAuxPort, opt::kAutoDetect, opt::kProbeNumber,
          opt::kProbeNumberLabel, opt::kFunction3, opt::kFunction3Label},
         {opt::kJogJoints, opt::kDiameter, opt::kDiameterLabel, opt::kApply, opt::kFunction1, opt::kHint}},
        {"connected three-button Romer arm",
         [](TestArm& a) {
             // This arm is connected too, yet the drive buttons stay hidden, since a connection
             // without a library is not enough.
             a.romer = a.rds = true;
             a.buttons = 3;
             a.Connected = 1;
         },
         {opt::kDiameter, opt::kDiameterLabel, opt::kDiameterUnit, opt::kJogJoints, opt::kAuxPort, opt::kCalSet},
         {opt::kAutoDetect, opt::kProbeNumber, opt::kProbeNumberLabel, opt::kArmSettings, opt::kFunction3}},
        {"colour-button arm with two buttons",
         [](TestArm& a) { a.colour = true; },
         {opt::kApply, opt::kFunction1, opt::kFunction1Label, opt::kArmSettings},
         {opt::kCalSet, opt::kFunction2, opt::kFunction3}},
        {"sensor arm",
         [](TestArm& a) { a.sensor = true; },
         {opt::kJogJoints, opt::kArmSettings},
         {opt::kAuxPort}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new arm and new settings. The first pass takes down what the framework
        // set up before the body, and the framework's own teardown then matches the last SetUp.
        TearDown();
        SetUp();
        c.arm(Arm());
        HWND d = Open();
        ASSERT_TRUE(d);
        // The control's id is added to the message because one failing line stands for a whole
        // list of controls; the trace above names the arm.
        for (int id : alwaysHidden) EXPECT_FALSE(D().Visible(d, id)) << id;
        for (int id : c.hidden) EXPECT_FALSE(D().Visible(d, id)) << id;
        for (int id : c.shown) EXPECT_TRUE(D().Visible(d, id)) << id;
        EXPECT_FALSE(D().Enabled(d, opt::kDefault));
        D().Click(d, IDCANCEL);
        // The dialog must have ended before the next pass deletes the arm and the settings it was
        // opened on.
        EXPECT_EQ(D().Finish(), IDCANCEL);
    }
}

TEST_F(OptionsTest, TheSimulatedArmsJointsAreJoggedFromTheDialog) {
    HWND d = Open();
    ASSERT_TRUE(d);
    // ClickOpening is the call used where a button starts a nested dialog; WaitDialog then fetches
    // that dialog's window by its caption.
    D().ClickOpening(d, opt::kJogJoints);
    HWND jog = D().WaitDialog("Joint Simulation");
    ASSERT_TRUE(jog);
    D().Click(jog, IDOK);
    // Waits until the options dialog is in front again, so the next click does not meet the nested
    // dialog while it is closing.
    ASSERT_TRUE(D().WaitDialog("Settings"));
    EXPECT_TRUE(D().Open(d));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(OptionsTest, WithAJointSetLibraryAConnectedArmIsDrivenFromTheDialog) {
    ArticulatedArmWrapper library;
    // The application keeps a bare pointer to a local object, so it has to be cleared before that
    // object goes out of scope.
    theApp.JointSetLibrary = &library;
    // Clears the pointer on each way out of the test, a failed ASSERT included. It is declared
    // after the library and is therefore destroyed before it.
    struct Detached {
        ~Detached() { theApp.JointSetLibrary = nullptr; }
    } detached;
    // The drive buttons need both the library set above and a connected arm; the last part of the
    // test takes the connection away alone.
    Arm().Connected = 1;
    HWND d = Open();
    ASSERT_TRUE(d);
    const struct {
        int button;
        const char* caption;
    } tools[] = {{opt::kFrameDrive, "Frame Drive"}, {opt::kJointDrive, "Joint Drive"}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.caption);
        ASSERT_TRUE(D().Visible(d, tool.button));
        D().ClickOpening(d, tool.button);
        HWND drive = D().WaitDialog(tool.caption);
        ASSERT_TRUE(drive);
        // Leaves the drive dialog by its close box, so no joint is moved by the test's own clicks.
        D().CloseBox(drive);
        ASSERT_TRUE(D().WaitDialog("Settings"));
    }
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);

    // Without a connected arm there is nothing to drive.
    Arm().Connected = 0;
    // The dialog is opened anew with the same library still attached, so the connection is the one
    // difference from the first run.
    d = Open();
    ASSERT_TRUE(d);
    EXPECT_FALSE(D().Visible(d, opt::kFrameDrive));
    EXPECT_FALSE(D().Visible(d, opt::kJointDrive));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(OptionsTest, ColourButtonArmsNameTheirButtonsAndShowTheDiameterReadOnly) {
    Arm().colour = true;
    // The third label exists on screen just for arms with three buttons, and this test reads all
    // three names.
    Arm().buttons = 3;
    HWND d = Open();
    ASSERT_TRUE(d);
    EXPECT_EQ(D().Text(d, opt::kFunction1Label), "Blue");
    EXPECT_EQ(D().Text(d, opt::kFunction2Label), "Yellow");
    EXPECT_EQ(D().Text(d, opt::kFunction3Label), "Green");
    EXPECT_TRUE(D().Visible(d, opt::kDiameter));
    // Shown but greyed out: the user can read the diameter on this arm but cannot type one.
    EXPECT_FALSE(D().Enabled(d, opt::kDiameter));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(OptionsTest, OnTriggerScanArmsTheDiametersFollowTheArmAndTypedValuesStay) {
    Arm().triggerScan = true;
    HWND d = Open();
    ASSERT_TRUE(d);
    EXPECT_FALSE(D().Visible(d, opt::kApply));
    EXPECT_TRUE(D().Visible(d, opt::kCalSet));
    // These arms number their buttons from 0, so the label of function 1 reads "0" and that of
    // function 2 reads "1".
    EXPECT_EQ(D().Text(d, opt::kFunction1Label), "0");
    EXPECT_EQ(D().Text(d, opt::kFunction2Label), "1");
    // Typed before the timer runs, to show that the periodic refresh touches the diameters and
    // leaves other fields alone.
    D().SetText(d, opt::kPointIncrement, "4");
    // The arm reports another probe while the dialog is open.
    S().ProbeDiameter = kInch;
    // The store holds the radius, so one inch here must appear as a diameter of 2 below.
    S().ShankRadius = kInch;
    // Goes 100 ms beyond the timer's period, so that the refresh is due at least once before the
    // fields are read.
    D().Advance(DOptions::kProbeTimerMs + 100);
    EXPECT_NEAR(Number(D().Text(d, opt::kDiameter)), 1.0, 1e-12);
    EXPECT_NEAR(Number(D().Text(d, opt::kShankDiameter)), 2.0, 1e-12);
    EXPECT_EQ(D().Text(d, opt::kPointIncrement), "4");
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);
    EXPECT_DOUBLE_EQ(S().ProbeDiameter, kInch);  // the arm's own, not written back
    EXPECT_EQ(S().PointNameIncrement, 4);
}

TEST_F(OptionsTest, WhileKorvaneDrivesTheInterfaceOkLeavesAllSixButtonFunctions) {
    // A global flag. ProgramTest clears it in both SetUp and TearDown, so it does not carry over
    // into the next test.
    InterfaceActive = true;
    Arm().buttons = 3;
    // The functions in force differ from the saved ones, so a copy in either direction on OK would
    // show up in the checks below.
    S().Button1Function = 2, S().Button2Function = 6, S().Button3Function = 0;
    S().SavedButton1Function = 4, S().SavedButton2Function = 4, S().SavedButton3Function = 4;
    HWND d = Open();
    ASSERT_TRUE(d);
    for (int id : {opt::kFunctionGroup, opt::kFunction1, opt::kFunction2, opt::kFunction3, opt::kFunction1Label})
        EXPECT_FALSE(D().Visible(d, id)) << id;
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);
    EXPECT_EQ(S().Button1Function, 2);
    EXPECT_EQ(S().Button2Function, 6);
    EXPECT_EQ(S().Button3Function, 0);
    EXPECT_EQ(S().SavedButton1Function, 4);
    EXPECT_EQ(S().SavedButton2Function, 4);
    EXPECT_EQ(S().SavedButton3Function, 4);
}

// Korvane may set functions 7 and 8, which no list offers: OK used to store
// the list's "no selection" (-1) as the button's function.
TEST_F(OptionsTest, AFunctionTheListsDoNotOfferSurvivesOk) {
    S().Button1Function = 7;
    HWND d = Open();
    ASSERT_TRUE(d);
    // -1 means that no entry is selected. OK has to take this as "leave the function alone" and
    // not as a choice.
    EXPECT_EQ(D().Selection(d, opt::kFunction1), -1);
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);
    EXPECT_EQ(S().Button1Function, 7);
    // The saved function ends up equal to the one in force, just as it does for a function picked
    // from the list.
    EXPECT_EQ(S().SavedButton1Function, 7);
}

TEST_F(OptionsTest, ValuesThatWouldBreakTheProgramAreRefusedAndNothingIsStored) {
    // One refused entry: the control, the text typed into it and a part of the message expected.
    // "nan" and "inf" expect a range message, so they count as numbers when read and it is the
    // range check that must turn them away.
    struct Bad {
        int id;
        const char* text;
        const char* message;
    };
    // A rate of 0 would be stored as an infinite period: refused with the rest.
    const Bad cases[] = {
        {opt::kMeasureRate, "0", "between 0.001 and 1000"},
        {opt::kUpdateRate, "-4", "between 0.001 and 1000"},
        {opt::kUpdateRate, "5000", "between 0.001 and 1000"},
        {opt::kMeasureRate, "fast", "Please enter a number."},
        {opt::kDiameter, "-1", "between 0 and 1e+06"},
        {opt::kShankDiameter, "1e9", "between 0 and 1e+06"},
        {opt::kJointThreshold, "nan", "between 0 and 360"},
        {opt::kPatchOffset, "inf", "between -1e+06 and 1e+06"},
        {opt::kPointIncrement, "1.5", "Please enter an integer."},
    };
    // Each value gets a dialog of its own, so one refused field cannot hide whether the next is
    // refused too.
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.text);
        HWND d = Open();
        ASSERT_TRUE(d);
        D().SetText(d, bad.id, bad.text);
        // Clicks OK, expects a message box with the given text and answers it with its own OK
        // button. The dialog must still be open afterwards.
        D().ClickAnswering(d, IDOK, {bad.message, IDOK});
        EXPECT_TRUE(D().Open(d));
        D().Click(d, IDCANCEL);
        EXPECT_EQ(D().Finish(), IDCANCEL);
        // The values of a new store: 0.01 s is a rate of 100, 0.03125 s a rate of 32, and 0.006 m
        // a diameter of 6 mm.
        EXPECT_DOUBLE_EQ(S().MeasureQueryInterval, 0.01);
        EXPECT_DOUBLE_EQ(S().UpdateQueryInterval, 0.03125);
        EXPECT_DOUBLE_EQ(S().ProbeDiameter, 0.006);
        EXPECT_EQ(S().PointNameIncrement, 1);
        EXPECT_EQ(S().AutoCorrectModel, 1);
    }
}

TEST_F(OptionsTest, EscapeDoesNotCloseTheDialog) {
    HWND d = Open();
    ASSERT_TRUE(d);
    // Windows normally turns Escape into IDCANCEL. Here the key must do nothing, while the Cancel
    // button, which sends the same id, still closes the dialog.
    D().Escape(d);
    EXPECT_TRUE(D().Open(d));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(OptionsTest, TheDialogOpensWhereItWasClosed) {
    // Clears the stored place first, so that a position left by an earlier run cannot decide where
    // the first dialog opens.
    D().SetProfile("windows", DOptions::kPlaceKey, "");
    HWND d = Open();
    ASSERT_TRUE(d);
    D().Move(d, 123, 77);
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);
    const auto stored = D().Profile("windows", DOptions::kPlaceKey);
    ASSERT_TRUE(stored);
    // Compares the first seven characters, the left and top coordinates with their commas. What
    // follows them is left unchecked.
    EXPECT_EQ(stored->Left(7), "123,77,");

    // Opens a second dialog, which must take its place from the profile entry just written.
    d = Open();
    ASSERT_TRUE(d);
    EXPECT_EQ(D().Rect(d).left, 123);
    EXPECT_EQ(D().Rect(d).top, 77);
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(OptionsTest, ApplyStoresThePlainArmsDiameterAtOnceAndOnASensorArmOnlyTellsTheUser) {
    HWND d = Open();
    ASSERT_TRUE(d);
    D().SetText(d, opt::kDiameter, "0.5");
    D().Click(d, opt::kApply);
    // Read before the dialog is closed, so the value can only come from Apply: 0.5 inch is 0.0127
    // m.
    EXPECT_DOUBLE_EQ(S().ProbeDiameter, 0.5 * kInch);
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
    // Cancel does not undo what Apply has stored.
    EXPECT_DOUBLE_EQ(S().ProbeDiameter, 0.5 * kInch);

    // Starts the sensor arm case on a new store, which brings the diameter back to 0.006 and makes
    // the last check meaningful.
    TearDown();
    SetUp();
    Arm().sensor = true;
    d = Open();
    ASSERT_TRUE(d);
    EXPECT_FALSE(D().Enabled(d, opt::kDiameter));  // shown read-only
    // On this arm Apply answers with a message and stores nothing, as the unchanged diameter at
    // the end shows.
    D().ClickAnswering(d, opt::kApply, {"Close Options and run Arm Cal. to Create/Select Probe definition.", IDOK});
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
    EXPECT_DOUBLE_EQ(S().ProbeDiameter, 0.006);
}

TEST_F(OptionsTest, AnUnknownProbeNumberIsUsedOnlyWhenTheUserSaysSo) {
    Arm().romer = true;
    // Makes CheckProbe return 0 for whatever number is set, the sensed probe included.
    Arm().probeKnown = false;
    S().SendScanStripeClouds = true;
    HWND d = Open();
    ASSERT_TRUE(d);
    EXPECT_EQ(D().Text(d, opt::kProbeNumber), "7");  // sensed, auto-detect on
    EXPECT_FALSE(D().Enabled(d, opt::kProbeNumber));
    // Switches auto-detect off, which opens the probe number for typing.
    D().Click(d, opt::kAutoDetect);
    EXPECT_TRUE(D().Enabled(d, opt::kApply));
    D().SetText(d, opt::kProbeNumber, "3");
    D().Click(d, opt::kStripeClouds);
    // Drops the calls made while the dialog was opening and being edited, so the list compared
    // below holds those made by Apply.
    Arm().calls.clear();
    D().ClickAnswering(d, opt::kApply, {" Probe 3 unrecognized\n\t Sensed Probe ID = 7\nUse Anyway?", IDNO});
    // Answering No must bring the sensed probe back. In the expected calls the typed 3 is set and
    // checked, auto-detect is switched on for one check and off again, and the last two calls set
    // and check probe 7.
    const std::vector<std::string> expected = {"SetProbe 3",    "CheckProbe", "AutoDetect on", "CheckProbe",
                                               "AutoDetect off", "SetProbe 3", "SetProbe 7",    "CheckProbe"};
    EXPECT_EQ(Arm().calls, expected);
    // The cleared tick is in the store before the dialog is cancelled, even though the typed probe
    // was turned down.
    EXPECT_FALSE(S().SendScanStripeClouds);
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

// The hint under the user notes names the file; a language table's text for
// it is taken as text, so a '%' in it cannot read arguments that are not
// there.
TEST(OptionsHint, TheUserNotesHintNamesTheFileWhateverTheLanguageTableHolds) {
    // The language table is global, so it is unloaded on each way out; otherwise the German text
    // would reach later tests.
    struct Unloaded {
        ~Unloaded() { TevLang.Unload(); }
    } unloaded;
    // With no table loaded the built-in English text is used.
    EXPECT_EQ(DOptions::UserNotesHint("Romer_UserNotes.txt"),
              "For a print-out, go to this interface's installation directory and print 'Romer_UserNotes.txt'");
    // A table line is the key, a tab, the translation and a line end. The file name replaces the
    // first %s; the remaining %d, %n and %s must come out unchanged.
    ASSERT_TRUE(TevLang.LoadTable(std::string(DOptions::kUserNotesHint) + "\tDrucken: %s (%d %n %s)\n"));
    EXPECT_EQ(DOptions::UserNotesHint("Faro_UserNotes.txt"), "Drucken: Faro_UserNotes.txt (%d %n %s)");
}

// --- fit and scan options -------------------------------------------------------

class FitOptionsTest : public OptionsTest {
protected:
    // Opens the fit dialog from an options dialog that is already running. The options dialog
    // stays open underneath, so tests must close both, the inner one first.
    HWND OpenFit(HWND options) {
        D().ClickOpening(options, opt::kFitOptions);
        HWND f = D().WaitDialog("Fit/Scan Options");
        EXPECT_TRUE(f);
        return f;
    }
};

TEST_F(FitOptionsTest, OkWritesTheFitSettingsAtOnceInTheUnitShown) {
    U().LengthUnit = 2;
    HWND d = Open();
    ASSERT_TRUE(d);
    HWND f = OpenFit(d);
    ASSERT_TRUE(f);
    EXPECT_FALSE(D().Enabled(f, fit::kIncrement));  // temporal
    EXPECT_FALSE(D().Visible(f, fit::kScanner));
    EXPECT_FALSE(D().Enabled(f, fit::kStartUpMode));
    EXPECT_TRUE(D().Enabled(f, fit::kMinAngle));
    EXPECT_EQ(D().Text(f, fit::kMaxDistanceUnit), "mm");
    // The stored radius of 0.0254 m, one inch, shown in millimetres.
    EXPECT_NEAR(Number(D().Text(f, fit::kCircleRadius)), 25.4, 1e-9);
    EXPECT_EQ(D().Items(f, fit::kStartUpMode).size(), 15u);
    D().Screenshot(f, "fit-options");

    D().Click(f, fit::kLockCircle);
    D().SetText(f, fit::kCircleRadius, "10");
    // The increment can be edited in spatial mode alone, so the mode is switched before the text
    // is set.
    D().Click(f, fit::kSpatial);
    EXPECT_TRUE(D().Enabled(f, fit::kIncrement));
    D().SetText(f, fit::kIncrement, "2");
    D().SetText(f, fit::kSamples, "25");
    D().SetText(f, fit::kThinning, "3");
    D().Click(f, fit::kEdgeLine);
    D().Click(f, fit::kStartUpInMode);
    EXPECT_TRUE(D().Enabled(f, fit::kStartUpMode));
    D().Select(f, fit::kStartUpMode, 8);
    // The filter starts on, with its angle field enabled above. This click turns it off, and the
    // maximum distance is greyed out with it.
    D().Click(f, fit::kMinAngleFilter);
    EXPECT_FALSE(D().Enabled(f, fit::kMaxDistance));
    D().Click(f, IDOK);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    D().Click(d, IDCANCEL);  // the fit settings are written already
    ASSERT_EQ(D().Finish(), IDCANCEL);

    EXPECT_EQ(S().LockCircleRadius, 1);
    // 10 mm typed is 0.01 m stored; the increment of 2 mm further down becomes 0.002 in the same
    // way.
    EXPECT_DOUBLE_EQ(S().CircleRadius, 0.01);
    EXPECT_EQ(S().StreamSpacingMode, 1);
    EXPECT_DOUBLE_EQ(S().StreamSpatialIncrement, 0.002);
    EXPECT_EQ(S().SamplesPerPoint, 25);
    EXPECT_EQ(S().ThinningFactor, 3);
    EXPECT_EQ(S().LineType, 0);
    EXPECT_EQ(S().StartUpInMeasureMode, 1);
    EXPECT_EQ(S().StartUpMeasureMode, 8);
    EXPECT_FALSE(S().MinAngleFilter);
}

TEST_F(FitOptionsTest, ACloudPeriodThatIsNoPeriodKeepsTheStoredOneAndCancelWritesNothing) {
    struct Case {
        const char* text;
        double stored;
    };
    // Negative as before; zero and beyond the hour would re-arm the cloud
    // timer at once, so they keep the period in force too.
    const Case cases[] = {{"-1", 0.1}, {"0", 0.1}, {"7200", 0.1}, {"0.5", 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set again for each case, since the last one stores 0.5 and the others must find 0.1 to
        // keep.
        S().CloudSendInterval = 0.1;
        HWND d = Open();
        ASSERT_TRUE(d);
        HWND f = OpenFit(d);
        ASSERT_TRUE(f);
        D().SetText(f, fit::kCloudInterval, c.text);
        // A plain click, because a bad period brings no message: the dialog closes as usual and
        // the old period stays. This differs from the fields that refuse OK.
        D().Click(f, IDOK);
        ASSERT_TRUE(D().WaitDialog("Settings"));
        D().Click(d, IDCANCEL);
        ASSERT_EQ(D().Finish(), IDCANCEL);
        EXPECT_DOUBLE_EQ(S().CloudSendInterval, c.stored);
    }

    HWND d = Open();
    ASSERT_TRUE(d);
    HWND f = OpenFit(d);
    ASSERT_TRUE(f);
    D().SetText(f, fit::kSamples, "9");
    D().SetText(f, fit::kCloudInterval, "2");
    D().Click(f, IDCANCEL);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    // OK on the options dialog must not write the fit values that were cancelled inside it. The
    // period is still the 0.5 left by the last case above, and the samples are still 50.
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);
    EXPECT_EQ(S().SamplesPerPoint, 50);
    EXPECT_DOUBLE_EQ(S().CloudSendInterval, 0.5);
}

TEST_F(FitOptionsTest, TheScannerForAutoProximityClearsTheShankAtOnce) {
    S().AutoProxUseScanner = true;
    HWND d = Open();
    ASSERT_TRUE(d);
    // Ticks the shank in the options dialog without storing it; the store still has the scanner
    // switched on.
    D().Click(d, opt::kUseShank);
    HWND f = OpenFit(d);
    ASSERT_TRUE(f);
    // The fit dialog follows the tick on screen and not the store, which would show the scanner as
    // selected.
    EXPECT_EQ(D().Check(f, fit::kScannerAutoProx), 0);  // the shank is ticked
    D().Click(f, fit::kScannerAutoProx);
    D().Click(f, IDOK);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    // OK in the fit dialog reaches back into the open options dialog and clears its tick.
    // Otherwise the later OK there would store the shank again.
    EXPECT_EQ(D().Check(d, opt::kUseShank), 0);
    EXPECT_TRUE(S().AutoProxUseScanner);
    EXPECT_FALSE(S().AutoProxUseShank);
    // Confirms that closing the options dialog keeps the scanner and does not return to the shank
    // ticked at the start.
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);
    EXPECT_TRUE(S().AutoProxUseScanner);
    EXPECT_FALSE(S().AutoProxUseShank);
}

TEST_F(FitOptionsTest, SetTriggersDefinesTriggersUntilNoPickIsAskedFor) {
    GeometryTrigger& engine = Link().GeomTriggers->Engine();
    int definitions = 0;
    // The first definition asks for planes, the second for spheres; each
    // pick (no Korvane here: it fails at once) clears its request.
    engine.DefinitionDialog = [&](GeometryTrigger& e, bool&, bool&) {
        ++definitions;
        if (definitions == 1) e.PlaneRequest = 1;
        if (definitions == 2) e.SphereRequest = 1;
        return false;
    };
    HWND d = Open();
    ASSERT_TRUE(d);
    HWND f = OpenFit(d);
    ASSERT_TRUE(f);
    ASSERT_TRUE(D().Enabled(f, fit::kSetTriggers));
    D().Click(f, fit::kSetTriggers);
    // Two definitions that ask for a pick and one that asks for none: 2 + 1 = 3.
    EXPECT_EQ(definitions, 3);
    EXPECT_EQ(engine.PlaneRequest, 0);
    EXPECT_EQ(engine.SphereRequest, 0);
    D().Click(f, IDCANCEL);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(FitOptionsTest, ScannerArmsGetTheControlPanelAndBadValuesAreRefused) {
    // The scanner button is shown for a sensor arm; the earlier fit test, on a plain arm, expects
    // it hidden.
    Arm().sensor = true;
    HWND d = Open();
    ASSERT_TRUE(d);
    HWND f = OpenFit(d);
    ASSERT_TRUE(f);
    ASSERT_TRUE(D().Visible(f, fit::kScanner));
    D().Click(f, fit::kScanner);
    EXPECT_EQ(Arm().calls.back(), "ShowControlPanel");
    struct Bad {
        int id;
        const char* text;
        const char* message;
    };
    // The circle radius is refused at 0 although the circle lock is off at this point, so the
    // field is checked whether or not it is in use.
    const Bad cases[] = {
        {fit::kSamples, "0", "between 1 and 100000"},
        {fit::kThinning, "-2", "between 1 and 100000"},
        {fit::kMinAngle, "200", "between 0 and 180"},
        {fit::kCircleRadius, "0", "between 1e-06 and 1e+06"},
        {fit::kGoodThreshold, "x", "Please enter a number."},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.text);
        const CString before = D().Text(f, bad.id);
        D().SetText(f, bad.id, bad.text);
        D().ClickAnswering(f, IDOK, {bad.message, IDOK});
        EXPECT_TRUE(D().Open(f));
        // The cases share one open dialog, so the old text is put back; otherwise this bad field
        // could be reported in place of the next one.
        D().SetText(f, bad.id, before);
    }
    D().Click(f, IDCANCEL);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
    EXPECT_EQ(S().SamplesPerPoint, 50);
}

// --- voxelization ---------------------------------------------------------------------

class VoxelTest : public OptionsTest {
protected:
    HWND OpenVoxels(HWND options) {
        D().ClickOpening(options, opt::kVoxels);
        HWND v = D().WaitDialog("Voxelization");
        EXPECT_TRUE(v);
        return v;
    }
};

TEST_F(VoxelTest, OkEmptiesTheCloudsAndKeepsTheSizeInInches) {
    U().LengthUnit = 2;
    // The voxel button is disabled while stripe clouds are sent, so they have to be off before the
    // dialog can be opened.
    S().SendScanStripeClouds = false;
    // Puts one point into the arm's cloud, so that an empty cloud later proves that OK cleared it.
    Arm().Cloud->AddPoint(KovaIPCloudBlockPt(1, 2, 3));
    HWND d = Open();
    ASSERT_TRUE(d);
    HWND v = OpenVoxels(d);
    ASSERT_TRUE(v);
    EXPECT_FALSE(D().Enabled(v, vox::kSize));
    EXPECT_FALSE(D().Enabled(v, vox::kDefaults));
    // Unlike the lengths kept in metres, the voxel size is stored in inches: 0.15 inch shows as
    // 3.81 mm.
    EXPECT_NEAR(Number(D().Text(v, vox::kSize)), 0.15 * 25.4, 1e-9);
    EXPECT_EQ(D().Text(v, vox::kSizeUnit), "mm");
    D().Click(v, vox::kEnable);
    EXPECT_TRUE(D().Enabled(v, vox::kSize));
    D().SetText(v, vox::kSize, "2.54");
    D().SetText(v, vox::kMinPoints, "4");
    D().SetText(v, vox::kAbovePoints, "1000");
    D().Click(v, IDOK);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    // Checked before the options dialog is closed, so it is the voxel dialog's own OK that empties
    // the cloud.
    EXPECT_TRUE(Arm().Cloud->IsEmpty());
    EXPECT_TRUE(S().Voxelize);
    // 2.54 mm typed is 0.1 inch.
    EXPECT_NEAR(S().VoxelSize, 0.1, 1e-12);
    EXPECT_EQ(S().MinPointsPerVoxel, 4);
    EXPECT_EQ(S().VoxelizeAbovePoints, 1000u);
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(VoxelTest, APresetGoesInAtOnceAndCancellingThePresetsPutsTheStoredValuesBack) {
    S().SendScanStripeClouds = false;
    // The button for the presets is enabled just while voxelization is on.
    S().Voxelize = true;
    // Differs from the 3 that the presets put in, so the return to the stored value can be told
    // apart from the preset.
    S().MinPointsPerVoxel = 9;
    HWND d = Open();
    ASSERT_TRUE(d);
    HWND v = OpenVoxels(d);
    ASSERT_TRUE(v);
    D().ClickOpening(v, vox::kDefaults);
    HWND p = D().WaitDialog("Scanner Speed/Density");
    ASSERT_TRUE(p);
    // The preset shows in the voxel dialog behind while the preset window is still open, before
    // its OK.
    D().Click(p, res::voxelpreset::kLow);
    EXPECT_EQ(D().Text(v, vox::kAbovePoints), "5000");
    EXPECT_EQ(D().Text(v, vox::kMinPoints), "3");
    D().Click(p, IDCANCEL);
    ASSERT_TRUE(D().WaitDialog("Voxelization"));
    // Cancel reads the stored numbers again: 150000 points and the 9 set above.
    EXPECT_EQ(D().Text(v, vox::kAbovePoints), "150000");
    EXPECT_EQ(D().Text(v, vox::kMinPoints), "9");

    D().ClickOpening(v, vox::kDefaults);
    p = D().WaitDialog("Scanner Speed/Density");
    ASSERT_TRUE(p);
    D().Click(p, res::voxelpreset::kMedium);
    D().Click(p, IDOK);
    ASSERT_TRUE(D().WaitDialog("Voxelization"));
    EXPECT_EQ(D().Text(v, vox::kAbovePoints), "15000");
    D().SetText(v, vox::kSize, "0");
    // A size of 0 is refused and leaves the dialog open with the chosen preset still in its
    // fields, so correcting the size is enough.
    D().ClickAnswering(v, IDOK, {"between 1e-06 and 1e+06", IDOK});
    D().SetText(v, vox::kSize, "0.2");
    D().Click(v, IDOK);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    EXPECT_EQ(S().VoxelizeAbovePoints, 15000u);
    EXPECT_EQ(S().MinPointsPerVoxel, 3);
    // The unit here is inches, the same as the stored one, so 0.2 goes in without conversion.
    EXPECT_DOUBLE_EQ(S().VoxelSize, 0.2);
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(VoxelTest, VoxelsAreOfferedOnlyWhileStripeCloudsAreOff) {
    S().SendScanStripeClouds = true;
    HWND d = Open();
    ASSERT_TRUE(d);
    EXPECT_FALSE(D().Enabled(d, opt::kVoxels));
    D().Click(d, opt::kStripeClouds);
    // The button follows the tick at once, before anything is stored.
    EXPECT_TRUE(D().Enabled(d, opt::kVoxels));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

// --- sound ----------------------------------------------------------------------------

class SpeechTest : public OptionsTest {
protected:
    HWND OpenSound(HWND options) {
        D().ClickOpening(options, opt::kSoundOptions);
        HWND s = D().WaitDialog("Sound Properties");
        EXPECT_TRUE(s);
        return s;
    }
};

TEST_F(SpeechTest, OkWritesTheSpeechClientAndTheSoundSettingsAndCancelDoesNot) {
    HWND d = Open();
    ASSERT_TRUE(d);
    HWND s = OpenSound(d);
    ASSERT_TRUE(s);
    // The beep toggle is for Faro arms; a later test with such an arm expects it to be visible.
    EXPECT_FALSE(D().Visible(s, spk::kToggleBeep));
    EXPECT_EQ(D().Text(s, spk::kVolume), "40");
    D().SetText(s, spk::kServer, "speaker");
    D().SetText(s, spk::kPort, "6001");
    D().SetText(s, spk::kVolume, "12");
    D().Click(s, spk::kAutoProxAlarm);
    D().Click(s, IDCANCEL);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    EXPECT_EQ(Link().Speech.ServerComputer, "localhost");
    EXPECT_EQ(S().ArmBeepVolume, 40);

    // The same edits once more, this time confirmed, so the first half shows what Cancel holds
    // back and this half what OK writes.
    s = OpenSound(d);
    ASSERT_TRUE(s);
    D().SetText(s, spk::kServer, "speaker");
    D().SetText(s, spk::kPort, "6001");
    D().SetText(s, spk::kVolume, "12");
    D().Click(s, spk::kAutoProxAlarm);
    D().Click(s, spk::kSectionsTriggers);
    D().Click(s, IDOK);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    EXPECT_EQ(Link().Speech.ServerComputer, "speaker");
    EXPECT_EQ(Link().Speech.ServerPort, 6001);
    // The server name goes to the profile as well as to the running speech client.
    EXPECT_EQ(D().Profile("Speech", "Server"), CString("speaker"));
    EXPECT_EQ(S().ArmBeepVolume, 12);
    // The alarm and the section sounds start switched on, so one click on each leaves 0.
    EXPECT_EQ(S().AutoProxAlarm, 0);
    EXPECT_EQ(S().SoundForSectionsAndTriggers, 0);
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(SpeechTest, TheSpeechTestAndTheCheckWriteAtOnceEvenWhenCancelled) {
    Link().Speech.SpeechOn = true;
    HWND d = Open();
    ASSERT_TRUE(d);
    HWND s = OpenSound(d);
    ASSERT_TRUE(s);
    // Must hold before the click, which toggles: starting from an unticked box it would switch
    // speech on.
    ASSERT_EQ(D().Check(s, spk::kEnabled), 1);
    D().Click(s, spk::kEnabled);
    EXPECT_FALSE(Link().Speech.SpeechOn);
    D().SetText(s, spk::kServer, "other");
    D().SetText(s, spk::kVolume, "20");
    // The test button stores the typed server and volume before it speaks. With speech just
    // switched off, the text requested is the notice that the option is disabled.
    D().Click(s, spk::kTestSpeech);
    ASSERT_FALSE(Link().Speech.Requests().empty());
    EXPECT_EQ(Link().Speech.Requests().back().text, "Speech Option Disabled.");
    D().Click(s, IDCANCEL);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
    // The values written by the test button survive Cancel in both dialogs.
    EXPECT_EQ(Link().Speech.ServerComputer, "other");
    EXPECT_EQ(D().Profile("Speech", "Server"), CString("other"));
    EXPECT_EQ(S().ArmBeepVolume, 20);
}

TEST_F(SpeechTest, AVolumeOutsideOneToFortyOrABadPortKeepsTheDialogOpen) {
    Arm().faro = true;
    HWND d = Open();
    ASSERT_TRUE(d);
    HWND s = OpenSound(d);
    ASSERT_TRUE(s);
    EXPECT_TRUE(D().Visible(s, spk::kToggleBeep));
    const struct {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {spk::kVolume, "41", "between 1 and 40"},
        {spk::kVolume, "0", "between 1 and 40"},
        {spk::kPort, "70000", "between 1 and 65535"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.text);
        const CString before = D().Text(s, bad.id);
        D().SetText(s, bad.id, bad.text);
        D().ClickAnswering(s, IDOK, {bad.message, IDOK});
        EXPECT_TRUE(D().Open(s));
        D().SetText(s, bad.id, before);
    }
    D().Click(s, IDCANCEL);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
    EXPECT_EQ(S().ArmBeepVolume, 40);
}

#ifndef _WIN32
TEST_F(SpeechTest, TheBeepTestPlaysTheScaleAtTheVolumeTyped) {
    HWND d = Open();
    ASSERT_TRUE(d);
    HWND s = OpenSound(d);
    ASSERT_TRUE(s);
    D().SetText(s, spk::kVolume, "7");
    // The harness keeps adding to one list of beeps, so the earlier count marks where this test's
    // own begin.
    const size_t before = D().Harness().Beeps().size();
    D().Click(s, spk::kTestBeep);
    const auto& beeps = D().Harness().Beeps();
    // Tones from 200 to 5600 in steps of 200 make 5600 / 200 = 28. The count is asserted first
    // because the next line reads an element at that index.
    ASSERT_EQ(beeps.size() - before, 28u);
    EXPECT_EQ(beeps[before].frequency, 200u);
    EXPECT_EQ(beeps.back().frequency, 5600u);
    EXPECT_EQ(beeps.back().duration, 200u);
    // The typed volume is stored by the beep test itself, and the dialog is then cancelled.
    EXPECT_EQ(S().ArmBeepVolume, 7);
    D().Click(s, IDCANCEL);
    ASSERT_TRUE(D().WaitDialog("Settings"));
    D().Click(d, IDCANCEL);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}
#endif

// --- the arm's offset-frame and stream settings ------------------------------------------

class ArmSettingsTest : public ProgramTest {
protected:
    void TearDown() override {
        // Puts the earlier provider back before the settings are taken down. A test may have
        // installed one that refers to its own local variables, which are gone by now.
        fw::SetFileDialogProvider(previous_);
        ProgramTest::TearDown();
    }
    // Swaps the provider while the fixture is being constructed, before SetUp, and keeps the one
    // that was installed.
    fw::FileDialogProvider previous_ = fw::SetFileDialogProvider(nullptr);
};

TEST_F(ArmSettingsTest, TheOffsetFrameIsWrittenOnOkInTheUnitShownAndClosingCancels) {
    U().LengthUnit = 2;
    // Opens the dialog straight from the arm, without the options dialog. The bool becomes 1 or 0,
    // so Finish() tells OK from Cancel.
    D().Start([this] { return Arm().ShowOffsetFrameSettings() ? 1 : 0; });
    HWND d = D().WaitDialog("Offset Frame Settings");
    ASSERT_TRUE(d);
    for (int id : {ofs::kX, ofs::kRz, ofs::kJxPath}) EXPECT_FALSE(D().Enabled(d, id)) << id;
    // Ticks the run option while the offset frame is still off; the path needs both.
    D().Click(d, ofs::kRunJx);
    EXPECT_FALSE(D().Enabled(d, ofs::kJxPath));  // not without the offset frame
    D().Click(d, ofs::kUseOffset);
    EXPECT_TRUE(D().Enabled(d, ofs::kJxPath));
    EXPECT_TRUE(D().Enabled(d, ofs::kX));
    EXPECT_EQ(D().Text(d, ofs::kZUnit), "mm");
    // 10 mm and -2 mm become 0.01 m and -0.002 m, while the rotation is in degrees and is not
    // touched by the length unit.
    D().SetText(d, ofs::kX, "10");
    D().SetText(d, ofs::kZ, "-2");
    D().SetText(d, ofs::kRz, "90");
    D().SetText(d, ofs::kJxPath, "C:\\plans\\after.jx");
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), 1);
    EXPECT_TRUE(S().UseOffsetFrame);
    EXPECT_TRUE(S().RunJxAfterFrame);
    EXPECT_EQ(S().JxFilePath, "C:\\plans\\after.jx");
    const Vector t = S().OffsetFrame.GetTranslation();
    EXPECT_NEAR(t.x, 0.01, 1e-12);
    EXPECT_NEAR(t.z, -0.002, 1e-12);
    double rx = 0, ry = 0, rz = 0;
    S().OffsetFrame.GetRotation(rx, ry, rz);
    EXPECT_NEAR(rz, 90.0, 1e-9);

    D().Start([this] { return Arm().ShowOffsetFrameSettings() ? 1 : 0; });
    d = D().WaitDialog("Offset Frame Settings");
    ASSERT_TRUE(d);
    ASSERT_EQ(D().Check(d, ofs::kUseOffset), 1);
    // Read as a number but outside every range, so the range message is expected and the dialog
    // stays open.
    D().SetText(d, ofs::kX, "nan");
    D().ClickAnswering(d, IDOK, {"between -1e+06 and 1e+06", IDOK});
    // The close box counts as Cancel: the result is 0 and the frame stored in the first half is
    // unchanged.
    D().CloseBox(d);
    EXPECT_EQ(D().Finish(), 0);
    EXPECT_TRUE(S().UseOffsetFrame);
    EXPECT_NEAR(S().OffsetFrame.GetTranslation().x, 0.01, 1e-12);
}

TEST_F(ArmSettingsTest, TheJxPickerKeepsThePathUnlessAFileIsChosen) {
    // Both options are on from the start, so the path controls can be used without further clicks.
    S().UseOffsetFrame = true;
    S().RunJxAfterFrame = true;
    S().JxFilePath = "C:\\old";
    std::vector<fw::FileDialogRequest> requests;
    // Three answers in turn: the user gives up, the user accepts without a path, the user picks a
    // file. Just the last may change the field.
    std::vector<std::pair<bool, CString>> answers = {{false, ""}, {true, ""}, {true, "D:\\jobs\\part.jx"}};
    size_t next = 0;
    fw::SetFileDialogProvider([&](const fw::FileDialogRequest& request, CString* path) {
        requests.push_back(request);
        // at() throws if a fourth request comes, so an unexpected extra dialog does not go
        // unnoticed.
        const auto answer = answers.at(next++);
        *path = answer.second;
        return answer.first;
    });
    D().Start([this] { return Arm().ShowOffsetFrameSettings() ? 1 : 0; });
    HWND d = D().WaitDialog("Offset Frame Settings");
    ASSERT_TRUE(d);
    D().Click(d, ofs::kSelectJx);
    EXPECT_EQ(D().Text(d, ofs::kJxPath), "C:\\old");
    D().Click(d, ofs::kSelectJx);
    EXPECT_EQ(D().Text(d, ofs::kJxPath), "C:\\old");
    D().Click(d, ofs::kSelectJx);
    EXPECT_EQ(D().Text(d, ofs::kJxPath), "D:\\jobs\\part.jx");
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), 1);
    EXPECT_EQ(S().JxFilePath, "D:\\jobs\\part.jx");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].open);
    EXPECT_EQ(requests[0].defaultExtension, "jx");
    EXPECT_EQ(requests[0].fileName, "*.jx");
    EXPECT_EQ(requests[0].filter, "Jx File (*.jx)|*.jx|");
    // The first request starts in the path that the field held at that time.
    EXPECT_EQ(requests[0].initialFolder, "C:\\old");
    EXPECT_EQ(requests[0].title, "Select Jx File");
    EXPECT_TRUE(requests[0].flags & fw::kOfnEnableSizing);
    EXPECT_EQ(requests[0].owner, d);
}

TEST_F(ArmSettingsTest, StreamSettingsAreWrittenOnOkOnlyAndTheIncrementFollowsTheSpacing) {
    U().LengthUnit = 3;  // centimetres
    // Spatial mode, in which the increment is enabled when the dialog opens.
    S().StreamSpacingMode = 1;
    D().SetProfile("windows", DStreamPtsSettings::kPlaceKey, "");
    D().Start([this] { return Arm().ShowStreamSettings(); });
    HWND d = D().WaitDialog("Stream Points Settings");
    ASSERT_TRUE(d);
    EXPECT_TRUE(D().Topmost(d));
    EXPECT_TRUE(D().Enabled(d, str::kIncrement));
    // The stored 0.0254 m in centimetres.
    EXPECT_NEAR(Number(D().Text(d, str::kIncrement)), 2.54, 1e-9);
    EXPECT_EQ(D().Text(d, str::kIncrementUnit), "cm");
    D().Click(d, str::kTemporal);
    EXPECT_FALSE(D().Enabled(d, str::kIncrement));
    D().Click(d, str::kSpatial);
    D().SetText(d, str::kIncrement, "0");
    D().ClickAnswering(d, IDOK, {"between 1e-06 and 1e+06", IDOK});
    D().SetText(d, str::kIncrement, "5");
    D().Click(d, str::kControlTracker);
    // Moved before Cancel. The second dialog opens at this spot, so the place is kept even when
    // the settings are not.
    D().Move(d, 140, 90);
    D().Click(d, IDCANCEL);
    // This function returns 0 for Cancel and also for OK below, so the outcome has to be read from
    // the store.
    EXPECT_EQ(D().Finish(), 0);
    EXPECT_DOUBLE_EQ(S().StreamSpatialIncrement, 0.0254);
    EXPECT_EQ(S().StreamControlsTracker, 0);

    D().Start([this] { return Arm().ShowStreamSettings(); });
    d = D().WaitDialog("Stream Points Settings");
    ASSERT_TRUE(d);
    EXPECT_EQ(D().Rect(d).left, 140);
    EXPECT_EQ(D().Rect(d).top, 90);
    // Typed before the switch to temporal, which disables the field. The value is stored all the
    // same: 5 cm becomes 0.05 m.
    D().SetText(d, str::kIncrement, "5");
    D().Click(d, str::kTemporal);
    D().Click(d, str::kControlTracker);
    D().Click(d, IDOK);
    EXPECT_EQ(D().Finish(), 0);
    EXPECT_EQ(S().StreamSpacingMode, 0);
    EXPECT_DOUBLE_EQ(S().StreamSpatialIncrement, 0.05);
    EXPECT_EQ(S().StreamControlsTracker, 1);
}

}  // namespace
