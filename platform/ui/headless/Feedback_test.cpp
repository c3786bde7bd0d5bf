// What the program tells the user and keeps about itself: message boxes and
// their script, beeps, the profile store, the command line and module path,
// tool tips, and window state taken from the templates.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/CWinApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/headless/TestSupport.h"

namespace fw::headless {
namespace {

using namespace testing;

TEST(HeadlessFeedback, ScriptedMessageBoxesAnswerInOrderAndAreRecorded) {
    CWinApp app("Tarrow");
    Harness h;
    // The expected text need only be a part of what the box shows, here the first word of the
    // question.
    h.AnswerMessageBox(IDNO, "Save");
    h.AnswerMessageBox(IDRETRY);
    std::vector<int> answers;
    h.Run([&] {
        answers.push_back(AfxMessageBox("Save the settings?", MB_YESNOCANCEL | MB_ICONQUESTION));
        // The pause shows up as the 40 ticks between the first two records.
        Sleep(40);
        answers.push_back(AfxMessageBox("The arm does not answer.", MB_RETRYCANCEL | MB_ICONSTOP));
        // Both scripted answers are used up by now, so this box gets its default button, IDOK.
        answers.push_back(AfxMessageBox("Done."));
    });
    EXPECT_EQ(answers, (std::vector<int>{IDNO, IDRETRY, IDOK}));
    EXPECT_EQ(h.UnusedAnswers(), 0u);
    ASSERT_EQ(h.MessageBoxes().size(), 3u);
    const MessageBoxRecord& first = h.MessageBoxes()[0];
    EXPECT_EQ(first.text, "Save the settings?");
    // AfxMessageBox is given no caption, so the name of the application object stands in.
    EXPECT_EQ(first.caption, "Tarrow");
    EXPECT_EQ(first.type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(first.answer, IDNO);
    EXPECT_EQ(h.MessageBoxes()[1].tick - first.tick, 40u);
    EXPECT_EQ(h.MessageBoxes()[2].answer, IDOK);
}

TEST(HeadlessFeedback, UnscriptedMessageBoxesGetTheirDefaultButton) {
    struct Case {
        UINT type;
        int answer;
    };
    // Each row pairs the style with the button expected: MB_DEFBUTTON2 on a Yes/No box picks No,
    // the second button.
    const Case cases[] = {{MB_OK, IDOK},
                          {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                          {MB_YESNO, IDYES},
                          {MB_YESNO | MB_DEFBUTTON2, IDNO},
                          {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                          {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                          {MB_RETRYCANCEL | MB_DEFBUTTON3, IDRETRY}};  // no third button: the first
    Harness h;
    // The boxes are raised directly on the test thread, as no task is running. A failing row
    // prints its type in hex.
    for (const Case& c : cases) EXPECT_EQ(AfxMessageBox("Question", c.type), c.answer) << std::hex << c.type;
    // Boxes answered by default are recorded like scripted ones.
    EXPECT_EQ(h.MessageBoxes().size(), std::size(cases));
}

TEST(HeadlessFeedback, MessageBoxThatDoesNotMatchItsScriptFailsTheTest) {
    TestDialog dialog;
    int value = 0;
    // DDX_Text into an int cannot convert the text "x", so OK brings up a message box instead of
    // closing the dialog.
    dialog.exchange = [&](CDataExchange* dx) { DDX_Text(dx, kName, value); };
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    h.SetText({dialog.m_hWnd, kName}, "x");
    // The script asks for "a number" while the box says "an integer", which is the mismatch under
    // test.
    h.AnswerMessageBox(IDOK, "Please enter a number.");
    try {
        // The failure arises while the program handles the click, and comes out of Click when
        // Perform collects what is pending.
        h.Click({dialog.m_hWnd, IDOK});
        ADD_FAILURE() << "the mismatch went unnoticed";
    } catch (const HarnessError& e) {
        // The error has to name both the text shown and the text expected, so that a test's author
        // can see the difference.
        const std::string what = e.what();
        EXPECT_NE(what.find("Please enter an integer."), std::string::npos) << what;
        EXPECT_NE(what.find("Please enter a number."), std::string::npos) << what;
    }
    // An answer the box has no button for is a mistake of the test as well.
    h.AnswerMessageBox(IDYES);
    // The field still holds "x", so OK raises the same box again, this time with a scripted answer
    // that does not fit its buttons.
    EXPECT_THROW(h.Click({dialog.m_hWnd, IDOK}), HarnessError);
    // The dialog has outlived both failures, and Cancel still ends it in the normal way.
    h.Click({dialog.m_hWnd, IDCANCEL});
    EXPECT_EQ(task.Result(), IDCANCEL);
}

TEST(HeadlessFeedback, BeepsAreRecordedAtTheirTimeAndTonesTakeTheirLength) {
    Harness h;
    const DWORD start = h.Tick();
    h.Run([] {
        // The tone uses up its 100 ms of virtual time. With the sleep of 50 after it, the message
        // beep falls at 150.
        Beep(900, 100);
        Sleep(50);
        MessageBeep(MB_ICONASTERISK);
    });
    ASSERT_EQ(h.Beeps().size(), 2u);
    const BeepRecord& tone = h.Beeps()[0];
    EXPECT_FALSE(tone.messageBeep);
    EXPECT_EQ(tone.frequency, 900u);
    EXPECT_EQ(tone.duration, 100u);
    EXPECT_EQ(tone.tick - start, 0u);
    const BeepRecord& sound = h.Beeps()[1];
    EXPECT_TRUE(sound.messageBeep);
    EXPECT_EQ(sound.type, static_cast<UINT>(MB_ICONASTERISK));
    EXPECT_EQ(sound.tick - start, 150u);
}

TEST(HeadlessFeedback, ProfileStoreLivesInMemory) {
    CWinApp app("Tarrow");
    Harness h;
    // Values can be put into the store before the program names its registry key.
    h.SetProfileString("windows", "Kova_Arms_mainDlg", "10 20 30 40");
    h.SetProfileBinary("Settings", "Blob", {1, 2, 3});
    app.SetRegistryKey("Ostvane");
    EXPECT_EQ(h.ProfileCompany(), "Ostvane");

    EXPECT_EQ(app.GetProfileString("Windows", "KOVA_ARMS_MAINDLG"), "10 20 30 40");  // names ignore case
    EXPECT_EQ(app.GetProfileString("windows", "missing", "none"), "none");
    // An integer is kept as its decimal text, which is why the next check reads the string "7" and
    // the binary read further down fails.
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Mode", 7));
    EXPECT_EQ(h.ProfileString("Settings", "Mode"), CString("7"));
    EXPECT_EQ(app.GetProfileInt("Settings", "Mode", 0), 7);
    std::vector<uint8_t> data;
    EXPECT_TRUE(app.GetProfileBinary("Settings", "Blob", data));
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3}));
    // A value keeps its kind: a string is no binary and the other way round.
    EXPECT_FALSE(app.GetProfileBinary("Settings", "Mode", data));
    // A value of the other kind counts as missing, so the caller gets the default.
    EXPECT_EQ(app.GetProfileString("Settings", "Blob", "kind"), "kind");
    EXPECT_FALSE(h.ProfileBinary("Settings", "Mode").has_value());
}

TEST(HeadlessFeedback, CommandLineAndModulePathComeFromTheTest) {
    CWinApp app("Tarrow");
    Harness h;
    // Words led by a slash or a dash become flags without that character, and the plain word
    // becomes the file name.
    h.SetCommandLine({"/nohw", "settings.kva", "-preset"});
    h.SetModulePath("D:\\Kova\\Arms\\KovaArms.exe");
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_strFileName, "settings.kva");
    EXPECT_EQ(info.m_flags, (std::vector<CString>{"nohw", "preset"}));
    // The path is read through the installed system, the way program code would ask for it.
    EXPECT_EQ(fw::System().ModulePath(), "D:\\Kova\\Arms\\KovaArms.exe");
}

TEST(HeadlessFeedback, ToolTipTextComesFromTheDialog) {
    TestDialog dialog;
    // Returning false means the control has no tip, as for kName below, even though tool tips are
    // switched on.
    dialog.toolTip = [&](int id, CString* text) {
        if (id != kApply && id != kPicture) return false;
        *text = dialog.GetDlgItemText(id);
        return true;
    };
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;
    EXPECT_FALSE(h.ToolTipText({d, kPicture}).has_value());  // tool tips are off
    // Run carries the call out on the program's thread while its modal loop is idle.
    h.Run([&] { dialog.EnableToolTips(); });
    EXPECT_EQ(h.ToolTipText({d, kPicture}), CString("Discrete Points"));
    EXPECT_EQ(h.ToolTipText({d, kApply}), CString("Apply"));
    EXPECT_FALSE(h.ToolTipText({d, kName}).has_value());
    h.Click({d, IDCANCEL});
    EXPECT_EQ(task.Result(), IDCANCEL);
}

TEST(HeadlessFeedback, StaticsKeepTheColoursTheProgramGivesThem) {
    TestDialog dialog;
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;
    EXPECT_FALSE(h.State({d, kStatus}).colored);
    h.Run([&] {
        // The object only borrows the control's handle: Detach gives it back before the object
        // goes out of scope.
        CStatic status;
        status.Attach(dialog.GetDlgItemHandle(kStatus));
        EXPECT_TRUE(status.SetColors(0x000000, 0x00FF00));
        // Colours are written 0x00BBGGRR, so this turns a green background into a red one.
        EXPECT_TRUE(status.SetColors(0x000000, 0x0000FF));  // replaced
        status.Detach();
        CStatic notStatic;  // an edit seen through a static's object
        notStatic.Attach(dialog.GetDlgItemHandle(kName));
        // The kind of the window decides, not the class of the object: the edit refuses and stays
        // uncoloured.
        EXPECT_FALSE(notStatic.SetColors(0, 0));
        notStatic.Detach();
    });
    EXPECT_TRUE(h.State({d, kStatus}).colored);
    EXPECT_EQ(h.State({d, kStatus}).backColor, 0x0000FFu);
    EXPECT_EQ(h.State({d, kStatus}).textColor, 0u);
    EXPECT_FALSE(h.State({d, kName}).colored);
    h.Click({d, IDCANCEL});
    EXPECT_EQ(task.Result(), IDCANCEL);
}

TEST(HeadlessFeedback, WindowStateFollowsTheTemplateAndTheProgram) {
    // Positions and sizes are in dialog units. The checks below turn them into pixels at 1.5
    // across and 1.625 down.
    const DialogTemplate topmost{77, "Always on top", 76, 234, kDialogTopmost | kDialogSystemMenu,
                                 {{ControlKind::Static, 1023, "", 10, 10, 50, 14, kSunken},
                                  {ControlKind::Progress, 1024, "", 10, 30, 50, 8}}};
    TestDialog dialog(topmost);
    CProgressCtrl progress;
    // The exchange ties the object to control 1024. That has to happen before onInit, which
    // already sets its range and position.
    dialog.exchange = [&](CDataExchange* dx) { DDX_Control(dx, 1024, progress); };
    dialog.onInit = [&](TestDialog& d) {
        d.SetIcon(128);
        progress.SetRange(0, 50);
        progress.SetPos(80);  // beyond the range: shown full
    };
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;
    EXPECT_TRUE(h.Topmost(d));
    EXPECT_EQ(h.Icon(d), 128);
    EXPECT_EQ(h.ProgressPos({d, 1024}), 50);
    // 76 x 234 dialog units of the dialog font: 114 x 380 pixels.
    const RECT window = h.Rect(d);
    EXPECT_EQ(window.right - window.left, 114);
    EXPECT_EQ(window.bottom - window.top, 380);
    // Worked out for the static at 10, 10 with size 50 x 14: 10 x 1.5 = 15, 10 x 1.625 = 16.25
    // gives 16, 50 x 1.5 = 75, and 14 x 1.625 = 22.75 rounds to 23.
    const RECT status = h.Rect({d, 1023});
    EXPECT_EQ(status.left - window.left, 15);
    EXPECT_EQ(status.top - window.top, 16);
    EXPECT_EQ(status.right - status.left, 75);
    EXPECT_EQ(status.bottom - status.top, 23);

    h.Run([&] {
        // kNoSize makes the two zeros meaningless, so the window only moves and gives up its
        // topmost state.
        dialog.SetWindowPos(&CWnd::wndNoTopMost, 200, 100, 0, 0, fw::kNoSize | fw::kNoActivate);
        dialog.SetWindowText("Tarrow 2022.11.17");
    });
    EXPECT_FALSE(h.Topmost(d));
    EXPECT_EQ(h.Rect(d).left, 200);
    // The new left edge 200 plus the control's offset of 15.
    EXPECT_EQ(h.Rect({d, 1023}).left, 215);  // controls move with their dialog
    EXPECT_EQ(h.FindDialog("Tarrow 2022.11.17"), d);
    EXPECT_EQ(FindWindow("tarrow 2022.11.17"), d);  // titles match without case
    h.Run([&] { dialog.EndDialog(1); });
    EXPECT_EQ(task.Result(), 1);
}

TEST(HeadlessFeedback, DialogThatMinimisesItselfWhenShownIsToldOnce) {
    TestDialog dialog;
    int shown = 0;
    dialog.MapWindowMessage(WM_SHOWWINDOW, [&](WPARAM show, LPARAM) {
        if (show) {
            ++shown;
            // Minimising from inside the show handler must not bring a second show message, or the
            // count would reach 2.
            dialog.ShowWindow(SW_MINIMIZE);
        }
        return LRESULT{0};
    });
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dialog.IsIconic());
    // Minimised and visible are separate states: the window counts as shown while it is iconic.
    EXPECT_TRUE(h.Visible(dialog.m_hWnd));
    // A refused click is reported as false and not thrown, and the dialog goes on running.
    EXPECT_FALSE(h.Click({dialog.m_hWnd, IDOK}));  // a minimised window takes no clicks
    h.Run([&] { dialog.ShowWindow(SW_RESTORE); });
    EXPECT_FALSE(dialog.IsIconic());
    EXPECT_TRUE(h.Click({dialog.m_hWnd, IDOK}));
    EXPECT_EQ(task.Result(), IDOK);
}

}  // namespace
}  // namespace fw::headless
