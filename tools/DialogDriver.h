/*
 * Gives tests one DialogDriver interface with two implementations, chosen by platform. A test
 * passes Start a body that runs a dialog, finds the window with WaitDialog, works on its controls
 * by id, reads their state back, and calls Finish for the body's result. The headless class hands
 * the steps to a harness it owns. The Windows class runs the body on a second thread and uses Sync
 * to wait until that thread has caught up.
 */
#pragma once
// Plays the user of the settings dialogs in the tests, on either backend:
// natively through the headless harness (virtual clock), on Windows with
// real windows, the program on a thread of its own and the user on the
// test's thread, through window messages as a user's tools send them.
//
// A step returns once the program has handled it: clicks and typing are
// sent, a click that opens a window is posted and the caller then waits for
// that window (WaitDialog, or the message box of ClickAnswering).
//
// <windows.h> comes first on Windows, so that the framework's Types.h steps
// aside for the platform's own definitions: include this header first.
#ifdef _WIN32
#include <windows.h>
#undef GetWindowText
#undef SetWindowText
#undef MessageBox
#undef PostMessage
#undef SendMessage
#undef GetProfileString
#undef WriteProfileString
#undef GetDlgItemText
#undef SetDlgItemText
#undef DefWindowProc
#endif

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#ifdef _WIN32
#include <chrono>
#include <future>
#include <set>
#include <thread>

#include "platform/ui/WindowSystem.h"
#include "testing/winauto/WinAuto.h"
#endif
#ifndef _WIN32
#include "platform/ui/headless/Harness.h"
#endif

namespace dialogtest {

// The message box a step is expected to bring up, and the button that answers it.
struct Box {
    CString fragment;  // the text the message box must hold
    int answer = IDOK;
};

#ifndef _WIN32

class DialogDriver {
public:
    DialogDriver() = default;
    ~DialogDriver() = default;

    void Start(std::function<int()> body) { task_ = h_.Start(std::move(body)); }
    // Start for a body that shows a message box before its dialog.
    void StartAnswering(std::function<int()> body, const Box& box) {
        // The answer is queued first, because the box comes up while Start is running and nobody
        // could answer it then.
        h_.AnswerMessageBox(box.answer, box.fragment);
        Start(std::move(body));
        EXPECT_EQ(h_.UnusedAnswers(), 0u) << "no message box";
    }
    HWND WaitDialog(const CString& caption) {
        // Once the harness is idle, a dialog that is not up will not come without a further step
        // or Advance, so one look is enough.
        h_.RunUntilIdle();
        return h_.FindDialog(caption);
    }
    void SetText(HWND d, int id, const CString& text) { EXPECT_TRUE(h_.SetText({d, id}, text)) << id; }
    void Click(HWND d, int id) { EXPECT_TRUE(h_.Click({d, id})) << id; }
    // The same as Click here; the separate name lets a shared test mark the clicks that must be
    // posted on real windows.
    void ClickOpening(HWND d, int id) { Click(d, id); }
    void ClickAnswering(HWND d, int id, const Box& box) {
        h_.AnswerMessageBox(box.answer, box.fragment);
        Click(d, id);
        // An answer left in the queue means that the click showed no message box.
        EXPECT_EQ(h_.UnusedAnswers(), 0u) << "no message box after clicking " << id;
    }
    // The next message box, when an action already pending will show it.
    void Select(HWND d, int id, int index) { EXPECT_TRUE(h_.Select({d, id}, index)) << id; }
    void Escape(HWND d) {
        // The key goes to the control with the focus, so the focus is put on a control of this
        // dialog first.
        h_.Focus({d, IDOK});
        h_.Key(VK_ESCAPE);
    }
    void CloseBox(HWND d) { EXPECT_TRUE(h_.Close(d)); }
    void Move(HWND d, int x, int y) {
        const RECT r = h_.Rect(d);
        auto& system = h_.System();
        h_.Run([&] {
            // The flags keep size and stacking, so only x and y take effect.
            system.SetWindowPos(d, fw::ZOrder::Top, x, y, r.right - r.left, r.bottom - r.top,
                                fw::kNoZOrder | fw::kNoSize);
        });
    }
    void Resize(HWND d, int cx, int cy) {
        auto& system = h_.System();
        h_.Run([&] { system.SetWindowPos(d, fw::ZOrder::Top, 0, 0, cx, cy, fw::kNoZOrder | fw::kNoMove); });
    }
    void Advance(DWORD ms) { h_.Advance(ms); }

    // The null test comes first, so a dialog that was not found counts as not open.
    bool Open(HWND d) { return d && h_.System().IsWindow(d) && h_.Visible(d); }
    bool Visible(HWND d, int id) { return h_.Visible({d, id}); }
    bool Enabled(HWND d, int id) { return h_.Enabled({d, id}); }
    CString Text(HWND d, int id) { return h_.Text({d, id}); }
    CString Caption(HWND d) { return h_.Text(d); }
    int Check(HWND d, int id) { return h_.Check({d, id}); }
    int Selection(HWND d, int id) { return h_.Selection({d, id}); }
    std::vector<CString> Items(HWND d, int id) { return h_.Items({d, id}); }
    int HorizontalExtent(HWND d, int id) { return h_.HorizontalExtent({d, id}); }
    bool Topmost(HWND d) { return h_.Topmost(d); }
    RECT Rect(HWND d) { return h_.Rect(d); }
    RECT ControlRect(HWND d, int id) { return h_.Rect({d, id}); }

    int Finish() {
        h_.RunUntilIdle();
        EXPECT_TRUE(task_.Finished());
        // A body still running, for example in a dialog left open, has no result yet: the
        // expectation fails and -2 stands in for it.
        return task_.Finished() ? task_.Result() : -2;
    }

    void SetProfile(const CString& section, const CString& key, const CString& value) {
        h_.SetProfileString(section, key, value);
    }
    std::optional<CString> Profile(const CString& section, const CString& key) { return h_.ProfileString(section, key); }

    // A picture of the dialog for the test's artifacts (real windows only).
    void Screenshot(HWND, const char*) {}

    // The Windows class has no such member. A test that uses it needs the preprocessor to keep it
    // out of that build; a plain test of kHeadless still has to compile both branches.
    fw::headless::Harness& Harness() { return h_; }
    static constexpr bool kHeadless = true;

private:
    fw::headless::Harness h_;
    // Declared after h_, so it is destroyed before the harness that made it.
    fw::headless::Harness::Task task_;
};

#else

// The body, its dialogs and their message loops live on thread_, while the methods here run on the
// test's thread. The two share result_ and finished_; known_ belongs to the test's thread alone.
class DialogDriver {
public:
    // The limit for each single wait, not for a whole test.
    static constexpr unsigned kTimeoutMs = 10000;
    static constexpr bool kHeadless = false;

    DialogDriver() { fw::System().SetProfileRoot("Ostvane", "SettingsDialogsTest"); }
    ~DialogDriver() {
        // A test that stops early leaves the thread joinable, and destroying a joinable
        // std::thread terminates the process. WM_QUIT asks the message loop of a body still
        // running to end, and join then waits without a time limit. After a completed Finish there
        // is nothing left to join.
        if (thread_.joinable()) {
            if (!finished_) PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
            thread_.join();
        }
    }

    void Start(std::function<int()> body) {
        std::promise<DWORD> started;
        auto id = started.get_future();
        thread_ = std::thread([this, body = std::move(body), &started] {
            started.set_value(GetCurrentThreadId());
            try {
                result_ = body();
            } catch (...) {
                // An exception leaving a thread's function would terminate the process, so it is
                // turned into the result -3.
                result_ = -3;
            }
            // Set after result_, so whoever sees the flag set also sees the result.
            finished_ = true;
        });
        // Waits until the thread has delivered its id: started is a local captured by reference,
        // and the destructor needs threadId_.
        threadId_ = id.get();
    }
    HWND WaitDialog(const CString& caption) {
        HWND found = nullptr;
        winauto::WaitUntil(
            [&] {
                for (HWND w : winauto::TopLevelWindows(GetCurrentProcessId()))
                    if (winauto::WindowText(w) == caption.str() && IsWindowEnabled(w)) found = w;
                return found != nullptr;
            },
            kTimeoutMs);
        if (found) {
            // Remembered so that AnswerBox does not take this dialog for a message box.
            known_.insert(found);
            Sync(found);
        }
        return found;
    }
    void SetText(HWND d, int id, const CString& text) {
        EXPECT_TRUE(winauto::SetText(Control(d, id), text.str())) << id;
    }
    void Click(HWND d, int id) {
        HWND c = Control(d, id);
        // A sent message would reach a hidden or disabled control too, which no user could click.
        ASSERT_TRUE(c && IsWindowVisible(c) && IsWindowEnabled(c)) << "control " << id << " takes no click";
        // SendMessageW returns only when the click's handler has. If the handler ran a modal
        // window, the test would hang here; such clicks belong to ClickOpening or ClickAnswering.
        SendMessageW(c, BM_CLICK, 0, 0);
        Sync(d);
    }
    void ClickOpening(HWND d, int id) {
        HWND c = Control(d, id);
        ASSERT_TRUE(c && IsWindowVisible(c) && IsWindowEnabled(c)) << "control " << id << " takes no click";
        // Posted, so the test's thread is free to work on the window the click opens. There is no
        // Sync; the caller waits for that window instead.
        PostMessageW(c, BM_CLICK, 0, 0);
    }
    void StartAnswering(std::function<int()> body, const Box& box) {
        Start(std::move(body));
        AnswerBox(box);
    }
    void ClickAnswering(HWND d, int id, const Box& box) {
        ClickOpening(d, id);
        AnswerBox(box);
        Sync(d);
    }
    void AnswerBox(const Box& box) {
        HWND found = nullptr;
        winauto::WaitUntil(
            [&] {
                // Message boxes have the system dialog class #32770, which ordinary dialogs use as
                // well. Dialogs returned by WaitDialog are excluded through known_, so an open
                // dialog should have been waited for before a box is expected.
                for (HWND w : winauto::TopLevelWindows(GetCurrentProcessId()))
                    if (!known_.count(w) && IsWindowEnabled(w) && winauto::ClassName(w) == "#32770") found = w;
                return found != nullptr;
            },
            kTimeoutMs);
        ASSERT_TRUE(found) << "no message box";
        const std::string text = winauto::MessageBoxText(found);
        // A wrong text is recorded without leaving the method, so the box is still answered and
        // the program is not left waiting in it.
        EXPECT_NE(text.find(box.fragment.str()), std::string::npos) << text;
        winauto::PressMessageBoxButton(found, box.answer);
        // Waits until the box is gone, or a following AnswerBox could find the same one again.
        winauto::WaitUntil([&] { return !::IsWindow(found); }, kTimeoutMs);
    }
    void Select(HWND d, int id, int index) {
        HWND c = Control(d, id);
        const bool combo = IsCombo(c);
        SendMessageW(c, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // Setting the selection by message does not notify the parent, as a user's choice would,
        // so the notification is sent by hand.
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
        Sync(d);
    }
    void Escape(HWND d) {
        HWND c = Control(d, IDOK);
        // Posted, not sent: a dialog's message loop turns Escape into Cancel as it takes keys from
        // the queue, and a sent message bypasses that step.
        PostMessageW(c, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageW(c, WM_KEYUP, VK_ESCAPE, 0xC0010001);
        // A sent message overtakes posted ones: give the keys time first.
        Sleep(300);
        Sync(d);
    }
    void CloseBox(HWND d) {
        // Posted, so the call can return before the dialog has closed or while its handler shows
        // another window.
        PostMessageW(d, WM_CLOSE, 0, 0);
        PostMessageW(d, WM_NULL, 0, 0);
    }
    void Move(HWND d, int x, int y) {
        SetWindowPos(d, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Sync(d);
    }
    void Resize(HWND d, int cx, int cy) {
        SetWindowPos(d, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Sync(d);
    }
    // Real time: the program's timers run by themselves.
    void Advance(DWORD ms) {
        // The extra 50 ms let a timer due at the very end of the span still fire.
        Sleep(ms + 50);
        for (HWND w : known_)
            if (::IsWindow(w)) Sync(w);
    }

    bool Open(HWND d) { return d && ::IsWindow(d) && IsWindowVisible(d); }
    bool Visible(HWND d, int id) { return IsWindowVisible(Control(d, id)) != FALSE; }
    bool Enabled(HWND d, int id) { return IsWindowEnabled(Control(d, id)) != FALSE; }
    CString Text(HWND d, int id) { return CString(winauto::ControlText(d, id)); }
    CString Caption(HWND d) { return CString(winauto::WindowText(d)); }
    int Check(HWND d, int id) { return static_cast<int>(SendMessageW(Control(d, id), BM_GETCHECK, 0, 0)); }
    int Selection(HWND d, int id) {
        HWND c = Control(d, id);
        return static_cast<int>(SendMessageW(c, IsCombo(c) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
    }
    int HorizontalExtent(HWND d, int id) {
        return static_cast<int>(SendMessageW(Control(d, id), LB_GETHORIZONTALEXTENT, 0, 0));
    }
    std::vector<CString> Items(HWND d, int id) {
        HWND c = Control(d, id);
        const bool combo = IsCombo(c);
        const int n = static_cast<int>(SendMessageW(c, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        std::vector<CString> items;
        for (int i = 0; i < n; ++i) {
            const int length = static_cast<int>(SendMessageW(c, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0));
            // A failed length query gives -1 and is read as an empty item. The extra character
            // holds the terminating null that the control writes: a text of 3 characters needs 4,
            // and the resize below drops the last.
            std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
            SendMessageW(c, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<size_t>(std::max(length, 0)));
            items.push_back(Narrow(text));
        }
        return items;
    }
    bool Topmost(HWND d) { return winauto::IsTopmost(d); }
    // A picture of the dialog for the test's artifacts: a missing picture
    // is not a failed behaviour.
    void Screenshot(HWND d, const char* what) {
        // There is a current test only while one is running, so this must be called from within a
        // test.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        winauto::Screenshots shots(std::string(info->test_suite_name()) + "." + info->name() + "." + what);
        shots.Take(d, what);
    }
    RECT Rect(HWND d) {
        RECT r{};
        GetWindowRect(d, &r);
        return r;
    }
    RECT ControlRect(HWND d, int id) {
        RECT r{};
        GetWindowRect(Control(d, id), &r);
        return r;
    }

    int Finish() {
        const bool done = winauto::WaitUntil([&] { return finished_.load(); }, kTimeoutMs);
        EXPECT_TRUE(done) << "the dialog did not end";
        // The thread is left joinable here, and the destructor ends it.
        if (!done) return -2;
        thread_.join();
        return result_;
    }

    void SetProfile(const CString& section, const CString& key, const CString& value) {
        fw::System().WriteProfileString(section, key, value);
    }
    std::optional<CString> Profile(const CString& section, const CString& key) {
        CString value;
        // A missing key gives nullopt, which a test can tell from a key stored with an empty
        // value.
        if (!fw::System().GetProfileString(section, key, &value)) return std::nullopt;
        return value;
    }

private:
    static HWND Control(HWND d, int id) { return GetDlgItem(d, id); }
    static bool IsCombo(HWND c) {
        wchar_t name[32] = {};
        GetClassNameW(c, name, 32);
        // Anything that is not a combo box is handled as a list box by the callers.
        return lstrcmpiW(name, L"ComboBox") == 0;
    }
    static CString Narrow(const std::wstring& w) {
        // The conversion fails for a length of zero, so empty text is handled apart.
        if (w.empty()) return CString();
        // The first call only counts the bytes. With an explicit length no terminating null is
        // counted, so the string gets exactly the converted text.
        const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
        std::string s(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
        return CString(s);
    }
    // Returns once the program has handled everything sent before: the
    // sent message is taken when its thread next looks for messages.
    void Sync(HWND d) {
        // The step before may have closed the dialog, in which case there is nothing to wait for.
        // The time limit keeps a stuck program from blocking the test for good.
        if (::IsWindow(d)) SendMessageTimeoutW(d, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, nullptr);
    }

    std::thread thread_;
    DWORD threadId_ = 0;
    std::atomic<bool> finished_{false};
    int result_ = -1;
    std::set<HWND> known_;
};

#endif

}  // namespace dialogtest
