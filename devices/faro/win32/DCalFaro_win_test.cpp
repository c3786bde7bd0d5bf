// The probe calibration dialog on real windows under Wine, where FaroArm.dll
// does not exist: the user is told, the open attempts give up after their
// second, the dialog shows no arm data and closes cleanly.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/faro/DCalFaro.h"
#include "devices/faro/FaroArmLibrary.h"
#include "platform/ui/WindowSystem.h"

namespace {

struct Box {
    std::wstring text;
    DWORD tick;
};

struct Watch {
    HWND dialog = nullptr;
    std::vector<Box> boxes;
    std::vector<HWND> answered;  // a box stays up a moment after its answer is posted
};

BOOL CALLBACK AnswerBoxes(HWND window, LPARAM context) {
    auto* watch = reinterpret_cast<Watch*>(context);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (std::wstring(className) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    if (std::wstring(title) == L"Faro Probe Calibrations") {
        watch->dialog = window;
        return TRUE;
    }
    // A message box: its text sits in the static 0xFFFF.
    wchar_t text[256] = {};
    GetDlgItemTextW(window, 0xFFFF, text, 256);
    for (HWND seen : watch->answered)
        if (seen == window) return TRUE;
    watch->answered.push_back(window);
    watch->boxes.push_back(Box{text, GetTickCount()});
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

TEST(DCalFaroOnWindows, WithoutFaroArmDllTheUserIsToldAndNothingOpens) {
    ASSERT_EQ(GetModuleHandleW(L"FaroArm.dll"), nullptr);
    Watch watch;
    bool cancelled = false;
    const int poller = fw::System().AddPoller([&] {
        EnumThreadWindows(GetCurrentThreadId(), AnswerBoxes, reinterpret_cast<LPARAM>(&watch));
        if (!cancelled && watch.boxes.size() >= 2 && watch.dialog && IsWindowVisible(watch.dialog)) {
            cancelled = true;
            PostMessageW(watch.dialog, WM_COMMAND, IDCANCEL, 0);
        }
    });
    DCalFaro dialog;
    const int result = dialog.DoModal();
    fw::System().RemovePoller(poller);

    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(watch.boxes.size(), 2u);
    EXPECT_EQ(watch.boxes[0].text, L"FaroArm.dll not found");
    EXPECT_EQ(watch.boxes[1].text, L"Open failed");
    // The second box comes after a second of open attempts (real time, a little slack).
    EXPECT_GE(watch.boxes[1].tick - watch.boxes[0].tick, 950u);
    EXPECT_FALSE(faro::g_faroArm.open);
    EXPECT_EQ(faro::g_faroArm.library, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"FaroArm.dll"), nullptr);
}

}  // namespace
