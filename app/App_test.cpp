// The application's key filter and the main dialog's start-up and shut-down
// on the headless backend: Escape, the digit keys as arm buttons and as text
// in the name fields, Ctrl+arrows as inspection navigation, the start-up
// report to the stand-in Korvane, and the loss of Korvane's heartbeat closing
// a running mode dialog before the main dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/TarrowDlg.h"
#include "devices/UserRegistry.h"
#include "hostlink/HostLinkTestSupport.h"
#include "platform/ui/System.h"
#include "res/MainDialog.h"

using namespace tarrowtest;
using fw::headless::Harness;

namespace {

// Drives the application through real modal loops: a test starts a dialog as a harness task, feeds
// it keys, clicks and clock time, then reads what the arm driver, the host record or the step log
// holds. The driver, the main window and the running mode are shared through theApp, so they are
// set before the dialog that reads them opens. This template serves both as the mode dialog over
// the main one and as a dialog with no main window; its Cancel button yields the IDCANCEL that the
// tests compare.
const fw::DialogTemplate kModeTemplate{
    700, "Mode", 120, 60, fw::kDialogSystemMenu,
    {
        {fw::ControlKind::Edit, 1001, "", 4, 4, 60, 12, fw::kTabStop},
        {fw::ControlKind::DefPushButton, IDOK, "OK", 4, 40, 40, 14, fw::kTabStop},
        {fw::ControlKind::PushButton, IDCANCEL, "Cancel", 50, 40, 40, 14, fw::kTabStop},
    }};

class MainDialogTest : public ::testing::Test {
protected:
    // The settings key also names the file that shut-down writes, which the heartbeat test looks
    // for. The driver has to be in theApp before the dialog opens, because the dialog works on
    // whatever driver it finds there.
    void SetUp() override {
        program_.Link().SettingsKey = "Kova_Multi-Gage_x64_ArmSettings.bin";
        theApp.ArmDriver = new ArmBase;
    }

    // The main dialog run modally as InitInstance runs it.
    void StartMainDialog() {
        // DoModal blocks inside the task until the dialog ends, while the test goes on with the
        // window open. m_pMainWnd is set before DoModal because the key filter depends on it:
        // without a main window Escape goes to the dialog. The result is logged after the loop
        // ends, so order_ shows which dialog closed first.
        task_ = harness_.Start([this] {
            theApp.m_pMainWnd = &dialog_;
            const int result = dialog_.DoModal();
            theApp.m_pMainWnd = nullptr;
            order_.push_back("main " + std::to_string(result));
            return result;
        });
        main_ = dialog_.m_hWnd;
        ASSERT_NE(main_, nullptr);
    }

    // Looks the driver up on each call, so it follows a test that swaps the driver. It must not be
    // called after shut-down, which leaves the pointer null.
    ArmBase& Arm() { return *theApp.ArmDriver; }

    // Members are destroyed in reverse order: the task and the harness go before the dialogs they
    // ran, and the program state goes last.
    ProgramState program_{"main-dialog"};
    CTarrowDlg dialog_;
    CDialog mode_{kModeTemplate};
    std::vector<std::string> order_;
    Harness harness_;
    Harness::Task task_;
    HWND main_ = nullptr;
};

TEST_F(MainDialogTest, EscapeIsSwallowedInTheMainDialogAndInAModalDialogOverIt) {
    StartMainDialog();
    EXPECT_TRUE(harness_.Key(VK_ESCAPE));
    EXPECT_FALSE(task_.Finished());
    EXPECT_TRUE(harness_.Visible(main_));

    int modeResult = 0;
    // Run returns while this DoModal is still open, so modeResult is written only when the Cancel
    // click below ends the loop. Until then it keeps its 0.
    harness_.Run([&] { modeResult = mode_.DoModal(); });
    ASSERT_EQ(harness_.ActiveDialog(), mode_.m_hWnd);
    EXPECT_TRUE(harness_.Key(VK_ESCAPE));
    EXPECT_EQ(harness_.ActiveDialog(), mode_.m_hWnd);
    // Cancel must still work: only the key is swallowed, not the command that Escape would
    // otherwise turn into.
    EXPECT_TRUE(harness_.Click({mode_.m_hWnd, IDCANCEL}));
    EXPECT_EQ(modeResult, IDCANCEL);
    EXPECT_FALSE(task_.Finished());
}

TEST(KeyFilterWithoutMainDialog, LeavesEscapeToTheDialog) {
    ProgramState program("no-main");
    CDialog logOn(kModeTemplate);
    Harness harness;
    // m_pMainWnd is not set here, which is the one condition that differs from the test above. The
    // same template and the same key now end the dialog with IDCANCEL.
    auto task = harness.Start([&] { return logOn.DoModal(); });
    EXPECT_TRUE(harness.Key(VK_ESCAPE));
    ASSERT_TRUE(task.Finished());
    EXPECT_EQ(task.Result(), IDCANCEL);
}

TEST_F(MainDialogTest, DigitsAreTextInANameFieldAndArmButtonsOutsideIt) {
    StartMainDialog();
    // The field opens with P1, so the typed digit gives P11. Had the filter taken the key as an
    // arm button, the text would have stayed P1 and ButtonEvent would not be 0.
    EXPECT_TRUE(harness_.Type({main_, res::kTargetName}, "1"));
    EXPECT_EQ(harness_.Text({main_, res::kTargetName}), CString("P11"));
    EXPECT_TRUE(harness_.Type({main_, res::kCollectionName}, "2"));
    EXPECT_EQ(Arm().ButtonEvent, 0);
    EXPECT_EQ(Arm().SoftwarePressPending, 0);

    struct KeyCase {
        UINT key;
        unsigned modifiers;
        int event;
    };
    // An event is the button's value plus the press length. Ctrl turns a short press into a long
    // one, and the number pad counts like the digit row: Ctrl with number pad 3 gives kButton3 +
    // kLongPress.
    const KeyCase cases[] = {
        {'1', fw::headless::kNoModifiers, kButton1 + kShortPress},
        {'1', fw::headless::kControl, kButton1 + kLongPress},
        {VK_NUMPAD2, fw::headless::kNoModifiers, kButton2 + kShortPress},
        {'3', fw::headless::kNoModifiers, kButton3 + kShortPress},
        {VK_NUMPAD3, fw::headless::kControl, kButton3 + kLongPress},
    };
    ASSERT_TRUE(harness_.Focus({main_, res::kJxHelp}));
    for (const KeyCase& c : cases) {
        // Both values are cleared for each key, since the pending flag left at 1 by the previous
        // case would let a key that did nothing pass.
        Arm().ClearButtonEvent();
        Arm().SoftwarePressPending = 0;
        EXPECT_TRUE(harness_.Key(c.key, c.modifiers));
        EXPECT_EQ(Arm().ButtonEvent, c.event) << "key " << c.key;
        EXPECT_EQ(Arm().SoftwarePressPending, 1) << "key " << c.key;
    }
    EXPECT_EQ(harness_.Text({main_, res::kTargetName}), CString("P11"));

    // Ctrl let go inside a name field no longer counts as held outside it.
    Arm().ClearButtonEvent();
    ASSERT_TRUE(harness_.Focus({main_, res::kGeometryName}));
    EXPECT_TRUE(harness_.KeyDown(VK_CONTROL));
    EXPECT_TRUE(harness_.KeyUp(VK_CONTROL));
    ASSERT_TRUE(harness_.Focus({main_, res::kJxHelp}));
    EXPECT_TRUE(harness_.Key('1'));
    // Had the filter still believed Ctrl to be down, the event would be kButton1 + kLongPress.
    EXPECT_EQ(Arm().ButtonEvent, kButton1 + kShortPress);
}

class DrellanArm : public ArmBase {
public:
    bool IsDrellanArm() override { return true; }
};

TEST_F(MainDialogTest, OnADrellanArmLettersEmulateTheTwoButtonsAndDigitsDoNothing) {
    // The driver is held by a raw pointer and shut-down deletes only the current one, so the old
    // driver is deleted before the new one takes its place, and both before the dialog opens.
    delete theApp.ArmDriver;
    theApp.ArmDriver = new DrellanArm;
    StartMainDialog();
    ASSERT_TRUE(harness_.Focus({main_, res::kJxHelp}));
    // R and A are the short and long press of button 1, D and C those of button 2. The last two
    // keys are still reported as handled but leave no event, and unlike the digit path no letter
    // marks a software press as pending.
    const std::pair<UINT, int> cases[] = {{'R', kButton1 + kShortPress},
                                          {'A', kButton1 + kLongPress},
                                          {'D', kButton2 + kShortPress},
                                          {'C', kButton2 + kLongPress},
                                          {'1', 0},
                                          {'X', 0}};
    for (const auto& [key, event] : cases) {
        Arm().ClearButtonEvent();
        EXPECT_TRUE(harness_.Key(key));
        EXPECT_EQ(Arm().ButtonEvent, event) << "key " << key;
        EXPECT_EQ(Arm().SoftwarePressPending, 0) << "key " << key;
    }
}

TEST_F(MainDialogTest, StartupReportsTheDriverAndCtrlArrowsNavigateTheInspection) {
    ASSERT_TRUE(fw::net::Startup().ok());
    {
        StandIn host("startup", {});
        KovaArm& link = program_.Link();
        link.HostPort = host.Port();
        link.InstrumentId = 1;
        link.InstrumentShortName = "Multi-Gage";
        harness_.System().SetHomeThread(std::this_thread::get_id());
        ASSERT_EQ(link.ConnectToKova(), 1) << link.LastLogOnError.str();
        ASSERT_EQ(link.ActivateInstQuickSock(), 1);

        StartMainDialog();
        harness_.Advance(CTarrowDlg::kStartupDelayMs + 10);
        EXPECT_EQ(harness_.Text(main_), CString("Simulation 2022.11.17"));
        EXPECT_EQ(Arm().StartupComplete, 1);

        ASSERT_TRUE(harness_.Focus({main_, res::kJxHelp}));
        EXPECT_TRUE(harness_.Key(VK_LEFT, fw::headless::kControl));
        // Sits between the two Ctrl presses so that a stray packet would show in the list of
        // directions, as 1, 2, 2 instead of 1, 2.
        EXPECT_TRUE(harness_.Key(VK_RIGHT));  // plain: nothing
        EXPECT_TRUE(harness_.Key(VK_RIGHT, fw::headless::kControl));
        EXPECT_EQ(Arm().ButtonEvent, 0);

        // The packets travel over the network, so the record is polled until two have arrived. The
        // exact comparison afterwards also catches a third one that has arrived by then.
        ASSERT_TRUE(WaitForRecord(host, [](const std::vector<JsonValue>& lines) {
            int n = 0;
            for (const JsonValue& l : lines)
                if (l.Find("class") && l.Find("class")->AsString() == "KovaIPInspectionNavigation") ++n;
            return n >= 2;
        }));
        const std::vector<JsonValue> lines = host.Lines();
        std::vector<int64_t> directions;
        for (const JsonValue& l : lines)
            if (l.Find("class") && l.Find("class")->AsString() == "KovaIPInspectionNavigation")
                directions.push_back(l.Find("fields")->Find("direction")->AsInt64());
        EXPECT_EQ(directions, (std::vector<int64_t>{1, 2}));

        const int report = RecordIndex(lines, "in", "Packet", "KovaIPInstReportItem");
        const int ready = RecordIndex(lines, "in", "Packet", "KovaInstInterfaceReady");
        // Asserted, not just expected, because the value is used as an index into the record
        // below.
        ASSERT_GE(report, 0);
        EXPECT_LT(report, ready);
        const JsonValue* fields = lines[static_cast<size_t>(report)].Find("fields");
        // rfind with position 0 can match only at the start, so this checks the prefix and leaves
        // the rest of the title open.
        EXPECT_EQ(fields->Find("title")->AsString().rfind("Simulation  (", 0), 0u) << fields->Text();
        EXPECT_EQ(fields->Find("lines")->Text(), R"(["Kova PCMM Driver v. 2022.11.17"])");
        // The dialogs are ended while the link is still up, then the link disconnects, then the
        // host leaves its scope, and only then is the network layer shut down.
        harness_.Shutdown();
        link.DisconnectFromKova();
    }
    fw::net::Shutdown();
}

TEST_F(MainDialogTest, HeartbeatLossClosesTheRunningModeFirstThenTheMainDialogWhichShutsDownOnce) {
    StartMainDialog();
    harness_.Advance(CTarrowDlg::kStartupDelayMs + 10);
    // Does what a running mode does: it publishes its dialog and marks a measurement active, and
    // undoes both only once DoModal returns. The heartbeat handler finds the dialog to close
    // through CurrentModeDialog.
    harness_.Run([&] {
        theApp.CurrentModeDialog = &mode_;
        Arm().MeasurementActive = 1;
        order_.push_back("mode " + std::to_string(mode_.DoModal()));
        Arm().MeasurementActive = 0;
        theApp.CurrentModeDialog = nullptr;
    });
    ASSERT_EQ(harness_.ActiveDialog(), mode_.m_hWnd);

    harness_.Run([&] { program_.Link().OnHeartbeatStopped(); });
    // A second close on the way out must not run the shut-down again.
    harness_.Run([&] { dialog_.PostMessage(WM_CLOSE); });
    harness_.Advance(5000);
    ASSERT_TRUE(task_.Finished());
    // IDCANCEL is 2 and IDOK is 1, so the mode was cancelled first and the main dialog then ended
    // as accepted.
    EXPECT_EQ(order_, (std::vector<std::string>{"mode 2", "main 1"}));
    EXPECT_EQ(theApp.StopRequest, 1);
    EXPECT_EQ(theApp.ArmDriver, nullptr);

    const std::vector<std::string> expected = {
        "heartbeat stopped", "mode dialog closed", "main dialog asked to close", "shutdown begin",
        "shutdown progress \"CMM Arm Shutting Down...\"", "shutdown \"Saving Settings...\"", "shutdown settings saved",
        "shutdown \"Closing Communications...\"", "shutdown driver deleted", "shutdown end"};
    // Each step must be logged at a higher index than the one before. Starting at -1 lets the
    // first step stand at index 0.
    int last = -1;
    for (const std::string& step : expected) {
        const int at = program_.StepIndex(step);
        EXPECT_GT(at, last) << step << "\n" << program_.AllSteps();
        last = at;
    }
    EXPECT_EQ(program_.StepCount("shutdown begin"), 1);
    EXPECT_TRUE(std::filesystem::exists(program_.Dir() / "Kova_Multi-Gage_x64_ArmSettings.bin"));
}

// Korvane's folders as the current user's registry holds them: a value
// that fits is read, one that is missing or too long for its 260 characters
// is not.
TEST(DirectorySetting, ReadsAStringOfKorvanesFoldersThatFits) {
    std::string error;
    auto key = SystemUserRegistry().CreateKey(L"Software\\Ostvane\\Korvane\\Directories", error);
    ASSERT_NE(key, nullptr) << error;
    ASSERT_TRUE(key->SetString(L"Data Files", "C:\\Kova\\Data", error)) << error;
    // A length of exactly 260 already counts as too long.
    ASSERT_TRUE(key->SetString(L"Too Long", std::string(260, 'x'), error)) << error;
    CString text = "unchanged";
    EXPECT_EQ(theApp.ReadDirectorySetting("Data Files", text), 1);
    EXPECT_EQ(text, CString("C:\\Kova\\Data"));
    // The preset text shows that a failed read leaves the caller's string alone; one check after
    // both calls covers both failures.
    text = "unchanged";
    EXPECT_EQ(theApp.ReadDirectorySetting("Missing", text), 0);
    EXPECT_EQ(theApp.ReadDirectorySetting("Too Long", text), 0);
    EXPECT_EQ(text, CString("unchanged"));
}

}  // namespace
