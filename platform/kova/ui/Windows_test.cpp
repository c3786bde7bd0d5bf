// The library's window helpers on the headless backend: translated dialogs,
// the progress window, picture and dock buttons, name pickers, window places,
// speech settings and the audible distance signal.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/kova/ui/AudibleError.h"
#include "platform/kova/ui/DataExchangeTev.h"
#include "platform/kova/ui/DockingControls.h"
#include "platform/kova/ui/NamePickers.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/PictureButton.h"
#include "platform/kova/ui/ScreenAreas.h"
#include "platform/kova/ui/TTS_Client.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/kova/ui/TevProgress.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "platform/ui/headless/Harness.h"

namespace {

using fw::headless::Harness;

// Control ids shared by the template and the tests, which address a control as a pair of dialog
// window and id.
enum : int {
    kTemplate = 700,
    kLabel = 1001,
    kCheck = 1002,
    kEdit = 1003,
    kPicture = 1004,
    kDock = 1099,
    kCollection = 1098,
    kGroup = 1087,
    kPlainPicture = 1005,
};

// Built on first use and kept until the program ends, so it outlives the dialogs made from it. The
// order of the controls matters: translation pairs windows with template entries by position, and
// one test reads the first child directly.
const fw::DialogTemplate& TestTemplate() {
    static const fw::DialogTemplate t{
        kTemplate,
        "Sound Properties",
        200,
        120,
        fw::kDialogSystemMenu,
        {
            {fw::ControlKind::Static, fw::kStaticId, "Server Computer:", 4, 4, 60, 8},
            {fw::ControlKind::Static, kLabel, "Speech Port:", 4, 16, 60, 8},
            {fw::ControlKind::CheckBox, kCheck, "Speech Enabled", 4, 28, 60, 10},
            {fw::ControlKind::Edit, kEdit, "", 70, 4, 60, 14},
            {fw::ControlKind::PictureButton, kPicture, "Discrete Points", 4, 44, 20, 20, fw::kNoStyle, 134},
            {fw::ControlKind::PictureButton, kPlainPicture, "G+", 30, 44, 20, 20, fw::kNoStyle, 168},
            {fw::ControlKind::PictureButton, kDock, "", 56, 44, 20, 20, fw::kNoStyle, 200},
            {fw::ControlKind::ComboEdit, kCollection, "", 70, 20, 60, 40},
            {fw::ControlKind::ComboEdit, kGroup, "", 70, 36, 60, 40},
            {fw::ControlKind::DefPushButton, IDOK, "OK", 100, 100, 40, 14},
            {fw::ControlKind::PushButton, IDCANCEL, "Cancel", 150, 100, 40, 14},
        }};
    return t;
}

// A mode button as the program writes one: both clicks overridden.
class ModeButton : public PictureButton {
public:
    explicit ModeButton(int icon) : PictureButton(icon) {}
    int left = 0, right = 0;
    // The base is not called here, so a left click on this button sends no command to the dialog.
    // The counters tell the tests which handler ran.
    void HandleLButton() override { ++left; }
    void HandleRButton() override { ++right; }
};

// A name-step button: the left click is the base's (the dialog's command).
class StepButton : public PictureButton {
public:
    int right = 0;
    void HandleRButton() override { ++right; }
};

// One dialog that holds each kind of control under test. Clicks are counted at two levels, in the
// button overrides and in the dialog's mapped commands, so a test can tell who handled a click and
// whether it was handled twice.
class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(TestTemplate()) {
        MapCommand(kPicture, [this] { ++pictureCommands; });
        MapCommand(kPlainPicture, [this] { ++stepCommands; });
        // Mapped so that a test can prove the opposite: StepButton's own right-click override
        // keeps this notification from being sent.
        MapNotification(kPlainPicture, BN_RCLICKED, [this] { ++stepRightCommands; });
    }
    ModeButton mode{134};
    StepButton step;
    CDockingBtnCtrl dock;
    CollectionNamePicker collection;
    GroupNamePicker group;
    // Not owned. It stays null unless a test sets it, and the wrapper must then outlive the
    // dialog's window.
    DockWrapper* wrapper = nullptr;
    CString name;
    int pictureCommands = 0, stepCommands = 0, stepRightCommands = 0, okCommands = 0;

    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kPicture, mode);
        DDX_Control(dx, kPlainPicture, step);
        // DoDataExchange runs again on each UpdateData call, and the test for a window handle
        // keeps the button from being subclassed a second time.
        if (!dock.m_hWnd) dock.SubclassDlgItem(kDock, this);
        DDX_Control(dx, kCollection, collection);
        DDX_Control(dx, kGroup, group);
        DDX_TextTev(dx, kEdit, name);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The main dialog's rule: the dock wrapper sees every command first.
        if (wrapper && wrapper->OnCommand(wParam, lParam)) return TRUE;
        return CDialog::OnCommand(wParam, lParam);
    }
    // The base is not called, so the dialog stays open and further clicks can be tested after OK.
    void OnOK() override { ++okCommands; }
};

class LanguageFixture : public ::testing::Test {
protected:
    // TevLang is global, so a table left loaded would translate the dialogs of later tests.
    void TearDown() override { TevLang.Unload(); }
};

// --- translation of dialogs ------------------------------------------------------

using DialogTranslation = LanguageFixture;

// Runs the same dialog through no table, the caption alone, and then caption with controls,
// checking after each pass what changed and what stayed.
TEST_F(DialogTranslation, CaptionAndLabelsAreTranslatedDataIsNot) {
    Harness h;
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.SetDlgItemText(kEdit, "Cancel");  // data that happens to match an entry

    TevLang.Translate(&dialog, TevLanguageSupport::kCaptionAndControls);  // no table: nothing changes
    EXPECT_EQ(h.Text(dialog.m_hWnd), "Sound Properties");
    EXPECT_EQ(h.Text({dialog.m_hWnd, kLabel}), "Speech Port:");

    // "OK" and "G+" have no entry and pass through as they are. "Cancel" matches both the button
    // and the text put into the edit, which is how the test separates labels from data.
    ASSERT_TRUE(TevLang.LoadTable("Sound Properties\tKlangeinstellungen\n"
                                  "Server Computer:\tServer-Rechner:\n"
                                  "Speech Port:\tSprach-Port:\n"
                                  "Speech Enabled\tSprache an\n"
                                  "Discrete Points\tEinzelpunkte\n"
                                  "Cancel\tAbbrechen\n"));
    TevLang.Translate(&dialog, TevLanguageSupport::kCaptionOnly);
    EXPECT_EQ(h.Text(dialog.m_hWnd), "Klangeinstellungen");
    EXPECT_EQ(h.Text({dialog.m_hWnd, kLabel}), "Speech Port:");

    // This second pass looks up "Klangeinstellungen", which is not an original text in the table,
    // so the caption stays.
    TevLang.Translate(&dialog, TevLanguageSupport::kCaptionAndControls);
    EXPECT_EQ(h.Text(dialog.m_hWnd), "Klangeinstellungen");  // translated once, not twice
    EXPECT_EQ(h.Text({dialog.m_hWnd, kLabel}), "Sprach-Port:");
    // A label without an id of its own is reached as well.
    EXPECT_EQ(h.Text(fw::System().GetChildWindows(dialog.m_hWnd).at(0)), "Server-Rechner:");
    EXPECT_EQ(h.Text({dialog.m_hWnd, kCheck}), "Sprache an");
    EXPECT_EQ(h.Text({dialog.m_hWnd, kPicture}), "Einzelpunkte");  // the tool tip
    EXPECT_EQ(h.Text({dialog.m_hWnd, IDCANCEL}), "Abbrechen");
    // The table does have an entry for this text; the edit keeps it because its control kind is
    // not a label.
    EXPECT_EQ(h.Text({dialog.m_hWnd, kEdit}), "Cancel");
    dialog.DestroyWindow();
}

// Drives the interactive ChangeLanguage four times on one file: a good table, a broken one, a
// cancel, and an empty path. The order matters, since each run starts from the table the previous
// one left in force.
TEST_F(DialogTranslation, ChangeLanguageAsksForTheFileAndKeepsTheTableOnFailure) {
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/kova_ui_lang.txt";
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("Measurement cancelled.\tMessung abgebrochen.\n", f);
        std::fclose(f);
    }
    Harness h;
    // Start comes back while the modal dialog is still open, so the test can play the user. The
    // function's result is read after a button has ended the dialog.
    auto load = h.Start([&] { return TevLang.ChangeLanguage() ? 1 : 0; });
    HWND ask = h.ActiveDialog();
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(h.SetText({ask, 1000}, CString(path)));
    ASSERT_TRUE(h.Click({ask, IDOK}));
    ASSERT_TRUE(load.Finished());
    EXPECT_EQ(load.Result(), 1);
    EXPECT_EQ(TevLang.Translate("Measurement cancelled."), "Messung abgebrochen.");

    // A file that is not a table: the user is told, the table stays.
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("this is no table\n", f);
        std::fclose(f);
    }
    // The answer is set up beforehand because the error box opens while the OK click is still
    // being handled.
    h.AnswerMessageBox(IDOK, "Could not load the language table.");
    auto broken = h.Start([&] { return TevLang.ChangeLanguage() ? 1 : 0; });
    ask = h.ActiveDialog();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(h.Text({ask, 1000}), CString(path));  // offered the current file
    ASSERT_TRUE(h.Click({ask, IDOK}));
    ASSERT_TRUE(broken.Finished());
    // The line without a TAB makes LoadTable fail, so ChangeLanguage returns false before it
    // touches the stored table or path.
    EXPECT_EQ(broken.Result(), 0);
    // The count covers the whole harness, so this also shows that the successful load above opened
    // no box.
    EXPECT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(TevLang.Translate("Measurement cancelled."), "Messung abgebrochen.");

    // Cancel changes nothing; an empty name goes back to no table.
    auto cancelled = h.Start([&] { return TevLang.ChangeLanguage() ? 1 : 0; });
    // The file on disk is still the broken one. Cancel returns before it is read, which is why no
    // second box needs an answer.
    ASSERT_TRUE(h.Click({h.ActiveDialog(), IDCANCEL}));
    EXPECT_EQ(cancelled.Result(), 0);
    EXPECT_TRUE(TevLang.HasTable());
    auto none = h.Start([&] { return TevLang.ChangeLanguage() ? 1 : 0; });
    // The edit opens with the path in force, so it has to be emptied to ask for no table.
    ASSERT_TRUE(h.SetText({h.ActiveDialog(), 1000}, ""));
    ASSERT_TRUE(h.Click({h.ActiveDialog(), IDOK}));
    EXPECT_EQ(none.Result(), 1);
    EXPECT_FALSE(TevLang.HasTable());
    std::remove(path.c_str());
}

// --- progress window ------------------------------------------------------------

HWND ProgressWindow(Harness& h) { return h.FindDialog(TevProgress::kTemplateId); }

// Follows one window from before Start to a second Kill. The window is looked up by its template
// id, so a null result means that no such dialog exists.
TEST(TevProgressWindow, ShowsTitleMessageAndBarAndCancelSetsTheFlag) {
    Harness h;
    TevProgress progress("Selecting Plane From Kova", TevProgress::kDefault);
    progress.SetMsg("Selecting Plane...");  // before Start: shown by Start
    EXPECT_EQ(ProgressWindow(h), nullptr);
    ASSERT_TRUE(progress.Start());
    const HWND w = ProgressWindow(h);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(h.Visible(w));
    EXPECT_TRUE(h.Topmost(w));
    EXPECT_EQ(h.Text(w), "Selecting Plane From Kova");
    EXPECT_EQ(h.Text({w, TevProgress::kMessageId}), "Selecting Plane...");
    EXPECT_EQ(h.ProgressPos({w, TevProgress::kBarId}), 0);

    progress.StepBar(5);
    EXPECT_EQ(h.ProgressPos({w, TevProgress::kBarId}), 5);
    // StepBar(5) was called without a step count, so the upper end comes from kDefaultSteps.
    EXPECT_EQ(h.System().Inspect(h.Resolve({w, TevProgress::kBarId}))->rangeHigh, 10);
    // The step is clamped to the range: 40 of 10 is stored and shown as 10.
    progress.StepBar(40);  // beyond the end: full
    EXPECT_EQ(h.ProgressPos({w, TevProgress::kBarId}), 10);
    progress.SetMsg("Saving Settings...");
    EXPECT_EQ(h.Text({w, TevProgress::kMessageId}), "Saving Settings...");

    EXPECT_FALSE(progress.Cancelled);
    ASSERT_TRUE(h.Click({w, IDCANCEL}));
    EXPECT_TRUE(progress.Cancelled);
    EXPECT_TRUE(h.Visible(w));  // the caller ends it
    progress.Kill();
    EXPECT_EQ(ProgressWindow(h), nullptr);
    // Kill takes down the window but leaves the flag, so a caller can still test it after cleaning
    // up.
    EXPECT_TRUE(progress.Cancelled);
    progress.Kill();  // twice is harmless
}

TEST(TevProgressWindow, CloseBoxAndEscapeCancelToo) {
    Harness h;
    // Pass 0 uses the close box and pass 1 the Escape key. Each pass has its own object, whose
    // destructor removes the window before the next pass looks for one.
    for (int way = 0; way < 2; ++way) {
        TevProgress progress("Connecting TrackArm");
        ASSERT_TRUE(progress.Start());
        const HWND w = ProgressWindow(h);
        if (way == 0) ASSERT_TRUE(h.Close(w));
        else ASSERT_TRUE(h.Key(VK_ESCAPE));
        EXPECT_TRUE(progress.Cancelled) << way;
        EXPECT_TRUE(h.Visible(w)) << way;  // Enter/Escape never end the window
        // Enter ends in the empty OnOK override. If that override were removed, this check would
        // find the window hidden.
        ASSERT_TRUE(h.Key(VK_RETURN));
        EXPECT_TRUE(h.Visible(w)) << way;
    }
}

TEST(TevProgressWindow, WithoutCancelTheUserCannotEndIt) {
    Harness h;
    TevProgress progress("CMM Arm Shutting Down...", TevProgress::kNoCancel);
    ASSERT_TRUE(progress.Start());
    const HWND w = ProgressWindow(h);
    EXPECT_FALSE(h.Visible({w, IDCANCEL}));
    // The results of the close request and the key are not checked, because it makes no difference
    // whether they are delivered: a cancel that gets through is dropped by the kNoCancel test in
    // OnUserCancel.
    h.Close(w);
    h.Key(VK_ESCAPE);
    EXPECT_FALSE(progress.Cancelled);
    EXPECT_TRUE(h.Visible(w));
}

TEST(TevProgressWindow, CallerThatPumpsSeesTheCancelInItsLoop) {
    // The geometry pick: wait in steps, pumping, until the answer or a cancel.
    Harness h;
    auto pick = h.Start([&] {
        TevProgress progress("Selecting Plane From Kova");
        progress.Start();
        progress.SetMsg("Selecting Plane...");
        progress.StepBar(0);
        // The handle is taken while the window is up. Window() returns null before Start and after
        // Kill.
        const HWND cancel = progress.Window()->GetDlgItemHandle(IDCANCEL);
        // The limit ends the test with -1 if the cancel is never seen, where an open loop would
        // hang.
        for (int step = 0; step < 1000; ++step) {
            if (progress.Cancelled) return step;
            // Posted, not sent: the click waits in the queue until ProcessPendingMessages below
            // handles it.
            if (step == 3) h.System().PostClick(cancel, false);  // the user, meanwhile
            Sleep(50);
            fw::ProcessPendingMessages();
        }
        return -1;
    });
    ASSERT_TRUE(pick.Finished());
    // The click is posted in step 3 and handled by the pump at the end of that step, so the test
    // at the top of step 4 is the first to see the flag.
    EXPECT_EQ(pick.Result(), 4);
    EXPECT_EQ(ProgressWindow(h), nullptr);  // gone with its object
}

TEST(TevProgressWindow, CallerThatDoesNotPumpDispatchesNothing) {
    // The shut-down sequence: every wait without pumping. A click and a timer
    // wait in the queue; the progress calls must not run either of them.
    Harness h;
    // Stands for the program's other timers. Its count shows whether anything dispatched messages
    // behind the caller's back.
    class Ticker : public CWnd {
    public:
        int ticks = 0;
        void OnTimer(UINT_PTR) override { ++ticks; }
    } ticker;
    ASSERT_TRUE(ticker.CreateMessageWindow("ticker"));
    ticker.SetTimer(1, 100);

    // Declared outside the run so that Cancelled can still be checked once the queue has been
    // worked off.
    TevProgress progress("CMM Arm Shutting Down...");
    h.Run([&] {
        progress.Start();
        progress.StepBar(0);
        h.System().PostClick(progress.Window()->GetDlgItemHandle(IDCANCEL), false);
        progress.SetMsg("Saving Settings...");
        progress.StepBar(1);
        // The false argument waits without pumping. The two waits add up to 1000 ms, about ten
        // periods of the 100 ms timer, so a hidden dispatch would show up in the tick count.
        fw::Wait(500, false);
        progress.StepBar(5);
        progress.SetMsg("Closing Communications...");
        progress.Update();
        fw::Wait(500, false);
        progress.StepBar(10);
        // Checked inside the run, before anything pumps. Afterwards the queued timer message may
        // well have been handled.
        EXPECT_EQ(ticker.ticks, 0);
        EXPECT_FALSE(progress.Cancelled);
        const HWND w = ProgressWindow(h);
        EXPECT_EQ(h.Text({w, TevProgress::kMessageId}), "Closing Communications...");
        EXPECT_EQ(h.ProgressPos({w, TevProgress::kBarId}), 10);
        progress.Kill();
    });
    // The click was aimed at a window that is gone by the time it is handled.
    EXPECT_FALSE(progress.Cancelled);
    EXPECT_EQ(ProgressWindow(h), nullptr);
    // Proves that the timer was live and its messages had merely been held back; without this the
    // zero above could come from a timer that never worked.
    EXPECT_GT(ticker.ticks, 0);
    ticker.DestroyWindow();
}

TEST(TevProgressWindow, ShownWhileTheMainDialogIsBeingDestroyed) {
    // The shut-down sequence runs in the main dialog's destroy handler.
    Harness h;
    class MainDialog : public CDialog {
    public:
        MainDialog() : CDialog(TestTemplate()) {}
        std::vector<CString> seen;
        // The progress window is created while its caller's own window is going down, so it must
        // not depend on that window as a parent or owner.
        void OnDestroy() override {
            TevProgress progress("CMM Arm Shutting Down...", TevProgress::kNoCancel);
            progress.Start();
            progress.StepBar(0);
            progress.SetMsg("Saving Settings...");
            fw::Wait(500, false);
            progress.StepBar(5);
            // The text is read from the window itself, not from GetMsg, which would return the
            // stored message even if no window had come up. "none" marks that case.
            seen.push_back(progress.Window() ? progress.Window()->GetDlgItemText(TevProgress::kMessageId) : "none");
            progress.SetMsg("Closing Communications...");
            fw::Wait(500, false);
            progress.StepBar(10);
            seen.push_back(progress.Window() ? progress.Window()->GetDlgItemText(TevProgress::kMessageId) : "none");
            progress.Kill();
            // The base handler runs last, after the progress window has been shown and removed.
            CDialog::OnDestroy();
        }
    } dialog;
    auto run = h.Start([&] { return dialog.DoModal(); });
    ASSERT_TRUE(h.Close(dialog.m_hWnd));
    ASSERT_TRUE(run.Finished());
    EXPECT_EQ(run.Result(), IDCANCEL);
    // The texts were collected inside the destroy handler and are compared here, after the modal
    // loop has ended.
    EXPECT_EQ(dialog.seen, (std::vector<CString>{"Saving Settings...", "Closing Communications..."}));
    // Neither the dialog nor the progress window may be left behind.
    EXPECT_TRUE(h.TopLevelWindows().empty());
}

// --- picture, dock and name controls -------------------------------------------------

TEST(PictureButtons, ClicksReachTheOverridesAndTheBaseSendsTheCommand) {
    // Compares two buttons of one dialog: mode overrides both clicks, while step overrides the
    // right click and leaves the left one to the base class.
    Harness h;
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND w = dialog.m_hWnd;

    ASSERT_TRUE(h.Click({w, kPicture}));
    // Two right clicks against one left click, so that swapped handlers would give the wrong
    // counts.
    ASSERT_TRUE(h.RightClick({w, kPicture}));
    ASSERT_TRUE(h.RightClick({w, kPicture}));
    EXPECT_EQ(dialog.mode.left, 1);
    EXPECT_EQ(dialog.mode.right, 2);
    EXPECT_EQ(dialog.pictureCommands, 0);  // the override took the click

    ASSERT_TRUE(h.Click({w, kPlainPicture}));
    EXPECT_EQ(dialog.stepCommands, 1);  // the base's click: the dialog's command, once
    ASSERT_TRUE(h.RightClick({w, kPlainPicture}));
    EXPECT_EQ(dialog.step.right, 1);
    // The dialog maps this notification, but the override took the right click without passing it
    // on.
    EXPECT_EQ(dialog.stepRightCommands, 0);
    EXPECT_EQ(dialog.stepCommands, 1);

    // Space on the focused button is a left click.
    ASSERT_TRUE(h.Focus({w, kPlainPicture}));
    ASSERT_TRUE(h.Key(VK_SPACE));
    // The total is now two: one from the mouse click above and one from the key.
    EXPECT_EQ(dialog.stepCommands, 2);
    dialog.DestroyWindow();
}

TEST(PictureButtons, BaseRightClickReachesTheDialogAndLookAndIconChange) {
    Harness h;
    class Dialog : public CDialog {
    public:
        Dialog() : CDialog(TestTemplate()) {
            MapCommand(kPicture, [this] { ++left; });
            MapNotification(kPicture, BN_RCLICKED, [this] { ++right; });
        }
        // Uses PictureButton directly, without overrides, so both clicks take the base route to
        // the dialog's mapped handlers.
        PictureButton button{160};
        int left = 0, right = 0;
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            // The button is attached after the base has run. The template gives this control icon
            // 134, and attaching replaces it with the object's 160.
            button.SubclassDlgItem(kPicture, this);
            return TRUE;
        }
    } dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND w = dialog.m_hWnd;
    EXPECT_EQ(h.Icon({w, kPicture}), 160);  // the class's icon over the template's
    ASSERT_TRUE(h.Click({w, kPicture}));
    ASSERT_TRUE(h.RightClick({w, kPicture}));
    EXPECT_EQ(dialog.left, 1);
    EXPECT_EQ(dialog.right, 1);

    dialog.button.SetState(true);
    EXPECT_TRUE(h.Pressed({w, kPicture}));
    EXPECT_EQ(dialog.left, 1);  // drawing it pressed clicks nothing
    dialog.button.SetState(false);
    EXPECT_FALSE(h.Pressed({w, kPicture}));

    dialog.button.SetIconId(163);
    EXPECT_EQ(h.Icon({w, kPicture}), 163);
    EXPECT_EQ(dialog.button.GetIconId(), 163);
    // The tip is the text the template gives the control; changing the icon leaves it alone.
    EXPECT_EQ(dialog.button.GetToolTipText(), "Discrete Points");
    dialog.DestroyWindow();
}

// With a wrapper, one click passes both the dialog's OnCommand and the button. If both toggled,
// the state would be back where it started, so the checks after a single click would catch it.
TEST(DockButton, OneClickTogglesOnceWithOrWithoutTheWrapper) {
    Harness h;
    for (bool withWrapper : {true, false}) {
        TestDialog dialog;
        DockWrapper wrapper;
        if (withWrapper) dialog.wrapper = &wrapper;
        ASSERT_TRUE(dialog.Create());
        const HWND w = dialog.m_hWnd;
        if (withWrapper) {
            // The dock button gets its window during Create, through DoDataExchange, so it is
            // handed to the wrapper after that.
            wrapper.SetDockButton(&dialog.dock);
            EXPECT_TRUE(wrapper.CheckDockability(true));
        }
        EXPECT_FALSE(dialog.dock.IsDocked());
        EXPECT_EQ(h.Text({w, kDock}), CString(CDockingBtnCtrl::kDockTip));

        ASSERT_TRUE(h.Click({w, kDock}));
        EXPECT_TRUE(dialog.dock.IsDocked()) << withWrapper;
        EXPECT_TRUE(h.Pressed({w, kDock}));
        EXPECT_EQ(h.Text({w, kDock}), CString(CDockingBtnCtrl::kUndockTip));
        if (withWrapper) {
            EXPECT_TRUE(wrapper.IsDocked());
        }

        // A second click, made by the program this time, brings the button back to undocked.
        dialog.dock.ForceDockBtnClick();
        EXPECT_FALSE(dialog.dock.IsDocked());
        EXPECT_FALSE(h.Pressed({w, kDock}));
        // The sum is zero only if neither counter moved: a click on the dock button must not reach
        // other commands.
        EXPECT_EQ(dialog.pictureCommands + dialog.okCommands, 0);
        dialog.DestroyWindow();
    }
}

// Calls the wrapper's OnCommand directly to see which commands it claims. A true result keeps the
// command from the dialog, so claiming too much would silence other buttons.
TEST(DockButton, WrapperTakesOnlyTheDockButtonsClick) {
    Harness h;
    TestDialog dialog;
    DockWrapper wrapper;
    dialog.wrapper = &wrapper;
    ASSERT_TRUE(dialog.Create());
    wrapper.SetDockButton(&dialog.dock);
    // The low word carries the control id and the high word the notification code. The first call
    // has a foreign id, the second the right id with a right-click code, and both are declined.
    EXPECT_FALSE(wrapper.OnCommand(MAKEWPARAM(IDOK, BN_CLICKED), 0));
    EXPECT_FALSE(wrapper.OnCommand(MAKEWPARAM(kDock, BN_RCLICKED), 0));
    EXPECT_TRUE(wrapper.OnCommand(MAKEWPARAM(kDock, BN_CLICKED), 0));
    EXPECT_TRUE(wrapper.IsDocked());
    ASSERT_TRUE(h.Click({dialog.m_hWnd, IDOK}));
    EXPECT_EQ(dialog.okCommands, 1);  // declined, so the dialog had it

    // Not dockable: the button is disabled and the state stays undocked.
    EXPECT_FALSE(wrapper.CheckDockability(false));
    EXPECT_FALSE(wrapper.IsDocked());
    EXPECT_FALSE(h.Enabled({dialog.m_hWnd, kDock}));
    // A forced click on the disabled button must not dock the window either.
    dialog.dock.ForceDockBtnClick();
    EXPECT_FALSE(wrapper.IsDocked());
    dialog.DestroyWindow();
}

// Checks that the picker keeps the name exactly as it was set, while its list of recent names
// compares entries more loosely.
TEST(NamePickers, WindowTextIsTheNameAndRecentNamesAreOffered) {
    Harness h;
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND w = dialog.m_hWnd;
    dialog.group.SetWindowText("Main");
    dialog.group.SetWindowText("Flange");
    // Differs from "Main" in case and outer blanks. It counts as the same name for the list, and
    // the newest spelling replaces the older one.
    dialog.group.SetWindowText(" main ");  // the same name: moves up, not listed twice
    EXPECT_EQ(dialog.group.GetWindowText(), " main ");
    EXPECT_EQ(h.Items({w, kGroup}), (std::vector<CString>{" main ", "Flange"}));
    // Fifteen further names push the list to its limit. The newest stands first, so G14 is at the
    // front and the oldest entries have dropped out.
    for (int i = 0; i < 15; ++i) dialog.group.SetWindowText(CString::Formatted("G%d", i));
    EXPECT_EQ(h.Items({w, kGroup}).size(), size_t(KovaNamePicker::kMaxRecentNames));
    EXPECT_EQ(h.Items({w, kGroup}).front(), "G14");
    EXPECT_EQ(h.Text({w, kGroup}), "G14");

    // What the user types is what the program reads.
    ASSERT_TRUE(h.SetText({w, kCollection}, "Bracket 2"));
    EXPECT_EQ(dialog.collection.GetWindowText(), "Bracket 2");
    // Typing does not add to the recent names; in this test the other picker's list grew through
    // SetWindowText.
    EXPECT_TRUE(h.Items({w, kCollection}).empty());
    dialog.DestroyWindow();
}

// UpdateData(FALSE) copies the member into the edit and UpdateData(TRUE) copies it back. Both
// texts have blanks at the ends, so trimming in either direction would fail the test.
TEST(DataExchangeTev, TextGoesBothWaysWithItsBlanks) {
    Harness h;
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.name = "  P1 ";
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(h.Text({dialog.m_hWnd, kEdit}), "  P1 ");
    ASSERT_TRUE(h.SetText({dialog.m_hWnd, kEdit}, " Hole 7  "));
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.name, " Hole 7  ");
    dialog.DestroyWindow();
}

// --- window places -------------------------------------------------------------------

class WindowPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        // Two screens side by side: the first spans x 0 to 1920, the second 1920 to 3200 with a
        // lower height of 984. The tests below choose their coordinates to match this layout.
        kova::ui::OverrideScreenWorkAreas(std::vector<RECT>{{0, 0, 1920, 1040}, {1920, 0, 3200, 984}});
    }
    // The override is shared by the whole process, so it is removed here to give later tests the
    // platform's layout again.
    void TearDown() override { kova::ui::OverrideScreenWorkAreas(std::nullopt); }
};

TEST_F(WindowPlaces, SavedOnDestroyRestoredOnShow) {
    Harness h;
    RECT size{};
    {
        TestDialog first;
        ASSERT_TRUE(first.Create());
        // x = 2100 lies on the second screen, so restoring it also shows that screens other than
        // the first are accepted.
        first.SetWindowPos(nullptr, 2100, 300, 0, 0, fw::kNoSize | fw::kNoZOrder);
        first.GetWindowRect(&size);
        EXPECT_TRUE(PersistentWnd::SaveWndRect("windows", "Kova_Arms_DSpeech", &first, PersistentWnd::kDialog));
        first.DestroyWindow();
    }
    std::optional<CString> stored = h.ProfileString("windows", "Kova_Arms_DSpeech");
    ASSERT_TRUE(stored.has_value());
    // The entry holds left, top, right and bottom in screen pixels, not a width and height.
    EXPECT_EQ(*stored, CString::Formatted("2100,300,%ld,%ld", long(size.right), long(size.bottom)));

    TestDialog second;
    ASSERT_TRUE(second.Create());
    EXPECT_TRUE(PersistentWnd::RestoreWndRect("windows", "Kova_Arms_DSpeech", &second, PersistentWnd::kDialog));
    EXPECT_EQ(h.Rect(second.m_hWnd).left, 2100);
    EXPECT_EQ(h.Rect(second.m_hWnd).top, 300);
    // Taking 2100 off the right edge leaves the width, which must equal that of the saved window.
    EXPECT_EQ(h.Rect(second.m_hWnd).right - 2100, size.right - size.left);
    // Another key has nothing stored: the window stays.
    EXPECT_FALSE(PersistentWnd::RestoreWndRect("windows", "Kova_Arms_DOptions", &second, PersistentWnd::kDialog));
    EXPECT_EQ(h.Rect(second.m_hWnd).left, 2100);
    second.DestroyWindow();
}

// Each bad entry must be refused as a whole: the call returns false and the window does not move.
TEST_F(WindowPlaces, GarbageAndOffScreenPlacesAreIgnored) {
    Harness h;
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.SetWindowPos(nullptr, 400, 200, 0, 0, fw::kNoSize | fw::kNoZOrder);
    const RECT before = h.Rect(dialog.m_hWnd);
    // In order: empty, no numbers, one number short, right and bottom smaller than left and top,
    // beyond the right screen's edge at 3200, far off to the upper left, and a number too large
    // for 32 bits.
    for (const char* garbage : {"", "junk", "1,2,3", "500,500,400,400", "4000,100,4300,300", "-9000,-9000,-8700,-8800",
                                "100,100,99999999999,200"}) {
        h.SetProfileString("windows", "Kova_Arms_mainDlg", garbage);
        EXPECT_FALSE(PersistentWnd::RestoreWndRect("windows", "Kova_Arms_mainDlg", &dialog, PersistentWnd::kDialog))
            << garbage;
        EXPECT_EQ(h.Rect(dialog.m_hWnd).left, before.left) << garbage;
        EXPECT_EQ(h.Rect(dialog.m_hWnd).top, before.top) << garbage;
    }
    // Partly below the screen: pulled up so the whole window is in reach.
    h.SetProfileString("windows", "Kova_Arms_mainDlg", "600,1000,700,1100");
    EXPECT_TRUE(PersistentWnd::RestoreWndRect("windows", "Kova_Arms_mainDlg", &dialog, PersistentWnd::kDialog));
    // The left edge is taken over as stored. Only the vertical place changes, because the stored
    // bottom of 1100 lies below the first screen's lower edge at 1040.
    EXPECT_EQ(h.Rect(dialog.m_hWnd).left, 600);
    EXPECT_EQ(h.Rect(dialog.m_hWnd).bottom, 1040);
    dialog.DestroyWindow();
}

// A minimised window has no useful place to store, so saving is refused and the earlier entry must
// survive unchanged.
TEST_F(WindowPlaces, MinimisedWindowKeepsTheLastSavedPlace) {
    Harness h;
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    h.SetProfileString("windows", "Kova_Arms_mainDlg", "10,20,110,120");
    dialog.ShowWindow(SW_MINIMIZE);
    EXPECT_FALSE(PersistentWnd::SaveWndRect("windows", "Kova_Arms_mainDlg", &dialog, PersistentWnd::kDialog));
    EXPECT_EQ(h.ProfileString("windows", "Kova_Arms_mainDlg"), std::optional<CString>("10,20,110,120"));
    // A null window is refused with false as well.
    EXPECT_FALSE(PersistentWnd::SaveWndRect("windows", "Kova_Arms_mainDlg", nullptr, PersistentWnd::kDialog));
    dialog.DestroyWindow();
}

// --- speech settings -----------------------------------------------------------------

TEST(SpeechSettings, WrittenAndReadThroughTheProfileStore) {
    Harness h;
    TTS_Client speech;
    // All three values differ from the defaults, so the second client below cannot pass by keeping
    // what it was built with.
    speech.SpeechOn = true;
    speech.ServerComputer = "voicebox";
    speech.ServerPort = 6001;
    EXPECT_TRUE(speech.WriteRegistry());
    // Numbers and the on/off switch are stored as decimal text.
    EXPECT_EQ(h.ProfileString("Speech", "Enabled"), std::optional<CString>("1"));
    EXPECT_EQ(h.ProfileString("Speech", "Server"), std::optional<CString>("voicebox"));
    EXPECT_EQ(h.ProfileString("Speech", "Port"), std::optional<CString>("6001"));

    TTS_Client again;
    EXPECT_TRUE(again.ReadRegistry());
    EXPECT_TRUE(again.SpeechOn);
    EXPECT_EQ(again.ServerComputer, "voicebox");
    EXPECT_EQ(again.ServerPort, 6001);
}

TEST(SpeechSettings, DamagedEntriesAreIgnoredAndRepaired) {
    Harness h;
    // Each entry fails a different check: "yes" is not a number, 300 characters exceed the limit
    // of 255, and 70000 is a valid int but above the highest port, 65535.
    h.SetProfileString("Speech", "Enabled", "yes");
    h.SetProfileString("Speech", "Server", CString('x', 300));
    h.SetProfileString("Speech", "Port", "70000");
    TTS_Client speech;
    EXPECT_FALSE(speech.ReadRegistry());
    // A refused entry leaves its member alone, so a new client still holds its defaults.
    EXPECT_FALSE(speech.SpeechOn);
    EXPECT_EQ(speech.ServerComputer, TTS_Client::kDefaultServer);
    EXPECT_EQ(speech.ServerPort, TTS_Client::kDefaultPort);

    // Returns false because the stored entries could not be used. That alone causes the
    // write-back, even though the members were already fine.
    EXPECT_FALSE(speech.CheckSpeechSettings());
    EXPECT_EQ(h.ProfileString("Speech", "Server"), std::optional<CString>(TTS_Client::kDefaultServer));
    EXPECT_EQ(h.ProfileString("Speech", "Port"), std::optional<CString>("5500"));
    EXPECT_EQ(h.ProfileString("Speech", "Enabled"), std::optional<CString>("0"));
    // A new client reads the entries just written and finds all three usable, so a second start
    // has nothing left to repair.
    EXPECT_TRUE(TTS_Client().CheckSpeechSettings());  // repaired for good
}

// --- audible distance signal ------------------------------------------------------------

std::vector<fw::headless::BeepRecord> BeepsSince(Harness& h, size_t from) {
    // Keeps tones and drops message beeps. The start index is the count taken before a step, so
    // the result holds just the tones of that step.
    std::vector<fw::headless::BeepRecord> tones;
    for (size_t i = from; i < h.Beeps().size(); ++i)
        if (!h.Beeps()[i].messageBeep) tones.push_back(h.Beeps()[i]);
    return tones;
}

// Walks one signal through no distance, mid-field, on target, out of field, stopped and restarted,
// advancing the harness between the steps and looking at the tones recorded in each.
TEST(AudibleErrorSignal, TonesFollowTheDistanceAndStopWhenStopped) {
    Harness h;
    AudibleError signal;
    signal.SetParams(0.001, 0.011);
    signal.Start();
    h.Advance(1000);
    EXPECT_TRUE(BeepsSince(h, 0).empty());  // no distance yet

    // The field runs from 0.001 to 0.011, so (0.006 - 0.001) / 0.010 = 0.5. The checks below
    // expect 1100 Hz and a 600 ms period there.
    signal.SetError(0.006);  // half-way through the field
    size_t mark = h.Beeps().size();
    h.Advance(3100);
    std::vector<fw::headless::BeepRecord> tones = BeepsSince(h, mark);
    // 3100 ms would hold five full periods of 600 ms. Asking for four tones leaves room for each
    // one to come up to a poll period late.
    ASSERT_GE(tones.size(), 4u);
    for (size_t i = 0; i < tones.size(); ++i) {
        EXPECT_EQ(tones[i].frequency, 1100u);
        EXPECT_EQ(tones[i].duration, AudibleError::kToneDuration);
        if (i > 0) {
            // The signal is checked once per poll period, so a tone may come late by up to that
            // much but not early.
            EXPECT_GE(tones[i].tick - tones[i - 1].tick, 600u);
            EXPECT_LE(tones[i].tick - tones[i - 1].tick, 600u + AudibleError::kPollPeriod);
        }
    }

    signal.SetError(0.0002);  // on target: high and fast, from the next tone on
    mark = h.Beeps().size();
    h.Advance(1000);
    tones = BeepsSince(h, mark);
    ASSERT_GE(tones.size(), 6u);
    // Starts at the second tone, because a gap needs a tone before it.
    for (size_t i = 1; i < tones.size(); ++i) {
        EXPECT_EQ(tones[i].frequency, AudibleError::kGoodFrequency);
        EXPECT_GE(tones[i].tick - tones[i - 1].tick, AudibleError::kGoodPeriod);
        EXPECT_LE(tones[i].tick - tones[i - 1].tick, AudibleError::kGoodPeriod + AudibleError::kPollPeriod);
    }

    // 0.05 lies beyond the upper limit of 0.011.
    signal.SetError(0.05);  // out of the field: silent at once
    mark = h.Beeps().size();
    h.Advance(2000);
    EXPECT_TRUE(BeepsSince(h, mark).empty());

    // Zero is on target and would sound the fast tone, so the silence that follows must come from
    // Stop.
    signal.SetError(0.0);
    signal.Stop();
    mark = h.Beeps().size();
    h.Advance(2000);
    EXPECT_TRUE(BeepsSince(h, mark).empty());
    EXPECT_FALSE(signal.IsRunning());

    // A new run does not sound the last run's distance.
    signal.Start();
    mark = h.Beeps().size();
    h.Advance(1000);
    EXPECT_TRUE(BeepsSince(h, mark).empty());
    signal.SetError(0.0);
    // Two poll periods are enough for the first tone to start and too short for a second one to
    // follow.
    h.Advance(2 * AudibleError::kPollPeriod);
    EXPECT_EQ(BeepsSince(h, mark).size(), 1u);
    signal.Stop();
}

}  // namespace
