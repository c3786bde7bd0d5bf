// The library's window helpers on real windows (under Wine in the test run):
// picture-button clicks through the platform's button, the progress window
// created and updated without a message loop, window places on the real
// screens, and the distance tone through the platform's beep.
#include <windows.h>
#include <commctrl.h>
// The API's character-set macros share their names with framework members.
#undef DefWindowProc
#undef GetDlgItemText
#undef GetWindowText
#undef MessageBox
#undef PostMessage
#undef SendMessage
#undef SetDlgItemText
#undef SetWindowText
#undef GetProfileString
#undef WriteProfileString
#undef GetProfileInt

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/kova/ui/AudibleError.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/PictureButton.h"
#include "platform/kova/ui/ScreenAreas.h"
#include "platform/kova/ui/TevProgress.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/WindowSystem.h"

namespace {

enum : int { kMode = 1001, kStep = 1002 };

const fw::DialogTemplate kButtons{
    710,
    "Buttons",
    120,
    60,
    fw::kDialogSystemMenu,
    {
        {fw::ControlKind::PictureButton, kMode, "Discrete Points", 5, 5, 30, 30, fw::kNoStyle, 0},
        {fw::ControlKind::PictureButton, kStep, "G+", 40, 5, 30, 30, fw::kNoStyle, 0},
        {fw::ControlKind::PushButton, IDCANCEL, "Cancel", 65, 40, 50, 14},
    }};

class ModeButton : public PictureButton {
public:
    int left = 0, right = 0;
    void HandleLButton() override { ++left; }
    void HandleRButton() override { ++right; }
};

class ButtonDialog : public CDialog {
public:
    ButtonDialog() : CDialog(kButtons) {
        MapCommand(kMode, [this] { ++modeCommands; });
        MapCommand(kStep, [this] { ++stepCommands; });
    }
    ~ButtonDialog() override {
        if (m_hWnd) DestroyWindow();
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        mode.SubclassDlgItem(kMode, this);
        step.SubclassDlgItem(kStep, this);
        return TRUE;
    }
    ModeButton mode;
    PictureButton step;
    int modeCommands = 0, stepCommands = 0;
};

void Press(HWND button, bool right) {
    const LPARAM inside = MAKELPARAM(5, 5);
    SendMessageW(button, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, inside);
    SendMessageW(button, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, inside);
}

void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

std::wstring TextOf(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

TEST(Win32PictureButton, PlatformClicksReachTheOverridesAndTheBaseClick) {
    ButtonDialog dialog;
    ASSERT_TRUE(dialog.Create());
    Press(GetDlgItem(dialog.m_hWnd, kMode), false);
    Press(GetDlgItem(dialog.m_hWnd, kMode), true);
    EXPECT_EQ(dialog.mode.left, 1);
    EXPECT_EQ(dialog.mode.right, 1);
    EXPECT_EQ(dialog.modeCommands, 0);
    Press(GetDlgItem(dialog.m_hWnd, kStep), false);
    EXPECT_EQ(dialog.stepCommands, 1);
}

TEST(Win32Progress, WorksWithoutAMessageLoopAndCancelsWithOne) {
    TevProgress progress("CMM Arm Shutting Down...");
    ASSERT_TRUE(progress.Start());
    HWND w = progress.Window()->m_hWnd;
    progress.SetMsg("Saving Settings...");
    progress.StepBar(5);
    Sleep(200);  // the shut-down waits like this: nothing is dispatched
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(TextOf(w), L"CMM Arm Shutting Down...");
    EXPECT_EQ(TextOf(GetDlgItem(w, TevProgress::kMessageId)), L"Saving Settings...");
    EXPECT_EQ(SendMessageW(GetDlgItem(w, TevProgress::kBarId), PBM_GETPOS, 0, 0), 5);
    EXPECT_FALSE(progress.Cancelled);

    SendMessageW(GetDlgItem(w, IDCANCEL), BM_CLICK, 0, 0);
    PumpFor(50);
    EXPECT_TRUE(progress.Cancelled);
    progress.Kill();
    EXPECT_FALSE(IsWindow(w));
}

TEST(Win32WindowPlaces, RestoredOnTheRealScreenAndIgnoredOffIt) {
    const std::vector<RECT> screens = kova::ui::ScreenWorkAreas();
    ASSERT_FALSE(screens.empty());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KovaUiTest");
    fw::System().SetProfileRoot("KovaUiTest", "App");

    ButtonDialog first;
    ASSERT_TRUE(first.Create());
    const RECT& s = screens.front();
    SetWindowPos(first.m_hWnd, nullptr, s.left + 30, s.top + 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(PersistentWnd::SaveWndRect("windows", "Kova_Arms_Test", &first, PersistentWnd::kDialog));
    first.DestroyWindow();

    ButtonDialog second;
    ASSERT_TRUE(second.Create());
    ASSERT_TRUE(PersistentWnd::RestoreWndRect("windows", "Kova_Arms_Test", &second, PersistentWnd::kDialog));
    RECT r{};
    GetWindowRect(second.m_hWnd, &r);
    EXPECT_EQ(r.left, s.left + 30);
    EXPECT_EQ(r.top, s.top + 40);

    // A place on a monitor that is not there: the window stays.
    LONG right = s.right;
    for (const RECT& screen : screens) right = std::max(right, screen.right);
    char offScreen[80];
    std::snprintf(offScreen, sizeof offScreen, "%ld,100,%ld,200", long(right + 500), long(right + 700));
    fw::System().WriteProfileString("windows", "Kova_Arms_Test", offScreen);
    EXPECT_FALSE(PersistentWnd::RestoreWndRect("windows", "Kova_Arms_Test", &second, PersistentWnd::kDialog));
    GetWindowRect(second.m_hWnd, &r);
    EXPECT_EQ(r.left, s.left + 30);
    second.DestroyWindow();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KovaUiTest");
}

TEST(Win32AudibleError, TonesGoToThePlatformsBeepWhileMessagesAreDispatched) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring log = std::wstring(temp) + L"kova_ui_beeps.log";
    DeleteFileW(log.c_str());
    SetEnvironmentVariableW(L"KOVA_EVENT_LOG", log.c_str());
    _wputenv_s(L"KOVA_EVENT_LOG", log.c_str());

    AudibleError signal;
    signal.SetParams(0.001, 0.011);
    signal.Start();
    signal.SetError(0.0);
    PumpFor(700);
    signal.Stop();
    PumpFor(300);
    SetEnvironmentVariableW(L"KOVA_EVENT_LOG", nullptr);
    _wputenv_s(L"KOVA_EVENT_LOG", L"");

    FILE* f = _wfopen(log.c_str(), L"rb");
    ASSERT_NE(f, nullptr);
    std::string content;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, got);
    fclose(f);
    DeleteFileW(log.c_str());
    int tones = 0;
    for (size_t at = content.find("beep frequency=2400 duration=40"); at != std::string::npos;
         at = content.find("beep frequency=2400 duration=40", at + 1))
        ++tones;
    // 700 ms at one tone per 150 ms; timers are coarse, so a range.
    EXPECT_GE(tones, 2) << content;
    EXPECT_LE(tones, 6) << content;
}

}  // namespace
