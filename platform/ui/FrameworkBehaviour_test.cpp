// Behaviour of the framework over whichever backend the test program links:
// timers, waits, modal loops and EndDialog, WM_QUIT, WM_CLOSE, message
// windows. The same file runs natively over the headless backend (virtual
// time) and under Wine over the Win32 backend (real time), so it uses the
// framework's API only, keeps periods short, and compares tick counts only
// with unsigned differences and tolerances.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/System.h"
#include "platform/ui/WindowSystem.h"

namespace {

// Shared by the dialog tests. They rely on IDCANCEL for closing and on IDOK as a control that is
// not a static.
const fw::DialogTemplate kBehaviourDialog{
    9001,
    "Framework behaviour",
    140,
    60,
    fw::kDialogSystemMenu,
    {
        {fw::ControlKind::Static, fw::kStaticId, "Behaviour under test", 6, 6, 128, 10},
        {fw::ControlKind::DefPushButton, IDOK, "OK", 20, 40, 45, 14},
        {fw::ControlKind::PushButton, IDCANCEL, "Cancel", 75, 40, 45, 14},
    }};

// A dialog whose initialisation and timer ticks the test scripts, and that
// logs the messages it receives.
class ScriptedDialog : public CDialog {
public:
    explicit ScriptedDialog(CWnd* parent = nullptr) : CDialog(kBehaviourDialog, parent) {}

    // Runs after the base class has initialised the dialog, so the script can reach its controls
    // and set timers.
    std::function<void(ScriptedDialog&)> onInit;
    std::function<void(ScriptedDialog&, UINT_PTR)> onTimer;
    std::vector<UINT> messages;
    // The wParam of each WM_SHOWWINDOW: nonzero when the window is being shown, 0 when it is being
    // hidden.
    std::vector<WPARAM> showFlags;

    // Lets a test bind a lambda to a message from outside. Such lambdas often capture locals by
    // reference, so those must outlive the dialog's window.
    void OnMessage(UINT message, MessageHandler handler) { MapMessage(message, std::move(handler)); }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (onInit) onInit(*this);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override {
        if (onTimer) onTimer(*this, id);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Recorded before the base class handles it, so messages sent during the handling come
        // later in the log and the order is that of arrival.
        messages.push_back(message);
        if (message == WM_SHOWWINDOW) showFlags.push_back(wParam);
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// A message window that records its timer ticks.
class TimerWindow : public CWnd {
public:
    struct Tick {
        UINT_PTR id;
        DWORD tick;
    };
    std::vector<Tick> ticks;
    std::function<void(TimerWindow&, UINT_PTR)> onTimer;

    void OnTimer(UINT_PTR id) override {
        // The tick is stored before the script runs, so Count called from onTimer includes the
        // current tick.
        ticks.push_back(Tick{id, GetTickCount()});
        if (onTimer) onTimer(*this, id);
    }
    int Count(UINT_PTR id) const {
        int n = 0;
        for (const Tick& t : ticks) n += t.id == id ? 1 : 0;
        return n;
    }
};

// A window whose messages are handled by lambdas. The destroyed flag lives in the object, so it
// can be read after the window has gone.
class MessageSink : public CWnd {
public:
    void OnMessage(UINT message, MessageHandler handler) { MapMessage(message, std::move(handler)); }
    void OnDestroy() override {
        destroyed = true;
        CWnd::OnDestroy();
    }
    bool destroyed = false;
};

// Tick counts of the platform advance in steps of up to a scheduler quantum.
constexpr DWORD kTickSlack = 20;

// Empties the queue on both sides of each test, as the message queue is shared by the whole thread
// and a leftover quit would end the next test's loops at once.
class FrameworkBehaviour : public ::testing::Test {
protected:
    void SetUp() override { Drain(); }
    void TearDown() override { Drain(); }

    // Leaves no message (a quit above all) to the next test.
    static void Drain() {
        MSG msg{};
        // Takes messages without dispatching them, so no handler runs here. The false means not to
        // wait, and an empty queue ends the loop.
        while (fw::System().GetMessage(&msg, false)) {
        }
    }

    static std::unique_ptr<TimerWindow> MakeTimerWindow() {
        auto window = std::make_unique<TimerWindow>();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be
        // used in a function that returns one.
        EXPECT_TRUE(window->CreateMessageWindow("FrameworkBehaviour timers"));
        return window;
    }
};

TEST_F(FrameworkBehaviour, TimersOfDifferentPeriodsInterleave) {
    auto window = MakeTimerWindow();
    ASSERT_TRUE(window->SetTimer(1, 20));
    ASSERT_TRUE(window->SetTimer(2, 50));
    // In 170 ms the timers have time for about 8 and 3 ticks. The checks ask only for one slow
    // tick and more fast ones, which leaves room for delays in real time.
    EXPECT_TRUE(fw::Wait(170, true));
    window->KillTimer(1);
    window->KillTimer(2);

    // Fatal, since front() on an empty vector is undefined. The later comparison uses unsigned
    // differences: a step back by 1 would give 0xFFFFFFFF and fail, while a wrap of the tick
    // counter passes.
    ASSERT_FALSE(window->ticks.empty());
    EXPECT_EQ(window->ticks.front().id, 1u);  // the shorter period comes first
    EXPECT_GE(window->Count(2), 1);
    EXPECT_GT(window->Count(1), window->Count(2));
    // Each tick is stamped no earlier than the one before it.
    for (size_t i = 1; i < window->ticks.size(); ++i)
        EXPECT_LT(window->ticks[i].tick - window->ticks[i - 1].tick, 0x80000000u);
}

TEST_F(FrameworkBehaviour, SetTimerWithTheSameIdReplacesTheTimer) {
    struct Case {
        UINT first;
        UINT second;
        bool fires;
    };
    // The waiting time below is 150 ms: a period of 20 has room for about seven ticks and one of
    // 60000 for none, so the result shows which of the two calls is in force.
    const Case cases[] = {{60000, 20, true}, {20, 60000, false}};
    for (const Case& c : cases) {
        // A new window for each case keeps the ticks of the first case out of the second count.
        auto window = MakeTimerWindow();
        ASSERT_TRUE(window->SetTimer(3, c.first));
        ASSERT_TRUE(window->SetTimer(3, c.second));
        fw::Wait(150, true);
        // Two ticks are required and not one, which shows that the replacing timer repeats.
        EXPECT_EQ(window->Count(3) >= 2, c.fires) << c.first << " then " << c.second;
        // One kill ends it: the second call did not add a timer.
        EXPECT_TRUE(window->KillTimer(3));
        EXPECT_FALSE(window->KillTimer(3));
    }
}

TEST_F(FrameworkBehaviour, KilledTimersStayQuiet) {
    auto window = MakeTimerWindow();
    ASSERT_TRUE(window->SetTimer(1, 20));
    // No messages are pumped between setting and killing, so the timer has no chance to deliver a
    // tick.
    EXPECT_TRUE(window->KillTimer(1));
    // Killed inside its first tick: exactly one.
    window->onTimer = [](TimerWindow& w, UINT_PTR id) { w.KillTimer(id); };
    ASSERT_TRUE(window->SetTimer(2, 20));
    // Long enough for about seven ticks of 20 ms, so a timer that survived its kill would show up
    // in the counts.
    fw::Wait(150, true);
    EXPECT_EQ(window->Count(1), 0);
    EXPECT_EQ(window->Count(2), 1);
}

TEST_F(FrameworkBehaviour, ZeroPeriodTimerKeepsFiring) {
    auto window = MakeTimerWindow();
    window->onTimer = [](TimerWindow& w, UINT_PTR id) {
        // The third tick is already counted when this runs, so the timer ends itself there. A
        // final count of exactly 3 shows both that it repeated and that it stopped.
        if (w.Count(id) == 3) w.KillTimer(id);
    };
    ASSERT_TRUE(window->SetTimer(4, 0));
    // Windows raises a period of 0 to its minimum of 10 ms, so three ticks fit easily.
    fw::Wait(300, true);
    EXPECT_EQ(window->Count(4), 3);
}

TEST_F(FrameworkBehaviour, WaitPumpsOnlyWhenAsked) {
    auto window = MakeTimerWindow();
    ASSERT_TRUE(window->SetTimer(1, 10));
    const DWORD start = GetTickCount();
    EXPECT_TRUE(fw::Wait(80, false));
    // The slack is added to the measured side: a coarse clock may show 62 after a wait of 80, and
    // 62 + 20 passes, while 59 + 20 does not.
    EXPECT_GE(GetTickCount() - start + kTickSlack, 80u);
    // The timer expired during the wait, but its message was not dispatched because the wait was
    // told not to pump.
    EXPECT_EQ(window->Count(1), 0);
    // Eight periods went by unhandled; the timer owes one message, not eight.
    EXPECT_TRUE(fw::ProcessPendingMessages());
    EXPECT_EQ(window->Count(1), 1);

    // A new start time, so that the first wait and the handling of pending messages don't count
    // towards the second.
    const DWORD pumped = GetTickCount();
    EXPECT_TRUE(fw::Wait(80, true));
    EXPECT_GE(GetTickCount() - pumped + kTickSlack, 80u);
    // About eight ticks are due in 80 ms; three are enough to show that this wait dispatches them.
    EXPECT_GE(window->Count(1), 3);
    window->KillTimer(1);
}

TEST_F(FrameworkBehaviour, ModalDialogEndedFromItsTimer) {
    ScriptedDialog dialog;
    // Kept apart from the dialog because its own m_hWnd is null after DoModal, and the test still
    // has to ask whether that window exists.
    HWND hwnd = nullptr;
    dialog.onInit = [&](ScriptedDialog& d) {
        hwnd = d.m_hWnd;
        d.SetTimer(7, 20);
    };
    dialog.onTimer = [](ScriptedDialog& d, UINT_PTR id) {
        // Killed before the dialog is ended, so exactly one WM_TIMER can appear in the order
        // checked below.
        d.KillTimer(id);
        d.EndDialog(42);
    };
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    ASSERT_FALSE(dialog.messages.empty());
    EXPECT_EQ(dialog.messages.front(), static_cast<UINT>(WM_INITDIALOG));
    EXPECT_EQ(dialog.messages.back(), static_cast<UINT>(WM_NCDESTROY));
    // Other messages may differ between backends, so only the three whose order matters are
    // compared.
    std::vector<UINT> order;
    for (UINT m : dialog.messages)
        if (m == WM_TIMER || m == WM_DESTROY || m == WM_NCDESTROY) order.push_back(m);
    EXPECT_EQ(order, (std::vector<UINT>{WM_TIMER, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(FrameworkBehaviour, PostedMessageReachesTheModalDialog) {
    ScriptedDialog dialog;
    // The number travels from the posted wParam through EndDialog to the result of DoModal, so a 5
    // proves that this very message arrived.
    dialog.OnMessage(WM_APP + 1, [&](WPARAM wParam, LPARAM) {
        dialog.EndDialog(static_cast<int>(wParam));
        return LRESULT{0};
    });
    // Posted before the modal loop starts, so the message has to wait in the queue until the loop
    // dispatches it.
    dialog.onInit = [](ScriptedDialog& d) { d.PostMessage(WM_APP + 1, 5, 0); };
    EXPECT_EQ(dialog.DoModal(), 5);
}

TEST_F(FrameworkBehaviour, EndDialogInsideOnInitDialogNeverShowsTheDialog) {
    ScriptedDialog dialog;
    dialog.onInit = [](ScriptedDialog& d) { d.EndDialog(3); };
    EXPECT_EQ(dialog.DoModal(), 3);
    // Passes with no WM_SHOWWINDOW at all or with hiding ones only; a single showing one fails.
    for (WPARAM shown : dialog.showFlags) EXPECT_EQ(shown, WPARAM{FALSE});
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(FrameworkBehaviour, OuterDialogEndedFromTheInnerOneEndsAfterIt) {
    ScriptedDialog outer;
    ScriptedDialog inner(&outer);
    std::vector<std::string> log;
    outer.onInit = [](ScriptedDialog& d) { d.SetTimer(1, 20); };
    outer.onTimer = [&](ScriptedDialog& d, UINT_PTR id) {
        // Killed before the inner dialog opens: the inner loop also dispatches the outer window's
        // timers, and another tick would try to open the inner dialog again.
        d.KillTimer(id);
        // This nested loop runs inside the outer dialog's timer handler, so the outer DoModal
        // can't return before this call does.
        const int result = inner.DoModal();
        log.push_back("inner returned " + std::to_string(result));
    };
    inner.onInit = [](ScriptedDialog& d) { d.SetTimer(2, 20); };
    inner.onTimer = [&](ScriptedDialog& d, UINT_PTR id) {
        d.KillTimer(id);
        // Ends the outer dialog first, while the inner one is still running. The outer dialog
        // hides at once but keeps its window and its result of 7 until the inner loop has unwound.
        outer.EndDialog(7);
        // Ended but not gone: the outer dialog waits for the inner loop.
        log.push_back(std::string("outer ended, ") + (outer.IsWindow() ? "present" : "gone") + ", " +
                      (outer.IsWindowVisible() ? "visible" : "hidden"));
        d.EndDialog(3);
    };
    const int result = outer.DoModal();
    log.push_back("outer returned " + std::to_string(result));
    // The log fixes the order of unwinding, with each dialog returning its own result.
    EXPECT_EQ(log, (std::vector<std::string>{"outer ended, present, hidden", "inner returned 3", "outer returned 7"}));
}

TEST_F(FrameworkBehaviour, QuitEndsEveryNestedLoopAndReachesTheOutermost) {
    ScriptedDialog outer;
    ScriptedDialog inner(&outer);
    // Starts at 0, which differs from the expected -1, so a DoModal that never ran would be
    // noticed.
    int innerResult = 0;
    outer.onInit = [](ScriptedDialog& d) { d.SetTimer(1, 20); };
    outer.onTimer = [&](ScriptedDialog& d, UINT_PTR id) {
        d.KillTimer(id);
        innerResult = inner.DoModal();
    };
    inner.onInit = [](ScriptedDialog& d) { d.SetTimer(2, 20); };
    inner.onTimer = [](ScriptedDialog& d, UINT_PTR id) {
        d.KillTimer(id);
        // Posted from the innermost handler, two modal loops deep, so the quit has to pass both.
        // Each loop ends with -1 and leaves it for the one around it.
        PostQuitMessage(5);
    };
    EXPECT_EQ(outer.DoModal(), -1);
    EXPECT_EQ(innerResult, -1);
    EXPECT_EQ(outer.m_hWnd, nullptr);
    EXPECT_EQ(inner.m_hWnd, nullptr);
    // The quit is still there for the loop around the dialogs.
    EXPECT_FALSE(fw::PumpMessage(false));
    MSG msg{};
    // The check above saw the quit without consuming it. Unlike the Win32 function, this
    // GetMessage answers true for WM_QUIT and hands it over like any message, with the exit code 5
    // in wParam.
    ASSERT_TRUE(fw::System().GetMessage(&msg, false));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, WPARAM{5});
}

TEST_F(FrameworkBehaviour, CloseOnADialogIsItsCancel) {
    struct Case {
        bool cancelEnabled;
        int expected;
    };
    // With Cancel enabled the close ends the dialog with IDCANCEL. With it disabled the close is
    // refused, the dialog stays up, and the timer ends it with 9.
    for (const Case& c : {Case{true, IDCANCEL}, Case{false, 9}}) {
        ScriptedDialog dialog;
        dialog.onInit = [&](ScriptedDialog& d) {
            d.GetDlgItem(IDCANCEL)->EnableWindow(c.cancelEnabled ? TRUE : FALSE);
            // Posted and not sent, so it is handled by the modal loop once initialisation is over,
            // well before the 60 ms timer.
            d.PostMessage(WM_CLOSE);
            d.SetTimer(1, 60);  // ends the refused case
        };
        dialog.onTimer = [](ScriptedDialog& d, UINT_PTR id) {
            d.KillTimer(id);
            d.EndDialog(9);
        };
        EXPECT_EQ(dialog.DoModal(), c.expected) << "cancel enabled: " << c.cancelEnabled;
    }
}

TEST_F(FrameworkBehaviour, MessageWindowsAreFoundAndTakeSentAndPostedMessages) {
    const UINT doubled = RegisterWindowMessage("Kova.FrameworkBehaviour.Double");
    // Registered messages are numbered from 0xC000 up, apart from the WM_APP range. The same name
    // gives the same number again, which lets separate programs agree on it.
    EXPECT_GE(doubled, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("Kova.FrameworkBehaviour.Double"), doubled);
    EXPECT_NE(RegisterWindowMessage("Kova.FrameworkBehaviour.Other"), doubled);

    MessageSink sink;
    std::vector<WPARAM> posted;
    sink.OnMessage(doubled, [](WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); });
    // Runs on the thread that pumps the messages and not on the worker that posts them, so the
    // vector needs no lock.
    sink.OnMessage(WM_APP + 3, [&](WPARAM wParam, LPARAM) {
        posted.push_back(wParam);
        return LRESULT{0};
    });
    ASSERT_TRUE(sink.CreateMessageWindow("KovaFrameworkBehaviourSink"));
    EXPECT_EQ(FindWindow("KovaFrameworkBehaviourSink"), sink.m_hWnd);
    // A sent message returns the handler's result to the sender: 21 goes in and 42 comes back.
    EXPECT_EQ(SendMessage(sink.m_hWnd, doubled, 21, 0), 42);

    HWND target = sink.m_hWnd;
    // The worker gets a copy of the handle and never touches the sink object, which belongs to the
    // test's thread.
    std::thread worker([target] {
        for (WPARAM i = 1; i <= 3; ++i) PostMessage(target, WM_APP + 3, i, 0);
    });
    // Joined before pumping, so all three messages are in the queue and one pass delivers them in
    // the order they were posted.
    worker.join();
    EXPECT_TRUE(fw::ProcessPendingMessages());
    EXPECT_EQ(posted, (std::vector<WPARAM>{1, 2, 3}));

    // A window that is no dialog goes when it is closed.
    sink.SendMessage(WM_CLOSE);
    EXPECT_TRUE(sink.destroyed);
    EXPECT_FALSE(IsWindow(target));
    EXPECT_EQ(sink.m_hWnd, nullptr);
    EXPECT_EQ(FindWindow("KovaFrameworkBehaviourSink"), nullptr);
    // The saved handle now names no window, so the post is refused instead of being queued.
    EXPECT_FALSE(PostMessage(target, WM_APP + 3, 4, 0));
}

TEST_F(FrameworkBehaviour, ControlsMadeAtRunTimeJoinTheirDialogAndGoAgain) {
    ScriptedDialog dialog;
    // Creates the dialog without a modal loop, so the test can go on working with it directly.
    ASSERT_TRUE(dialog.Create());
    std::vector<int> commands;
    // Logs any command that reaches the dialog. The list must stay empty when the check box is
    // sent a WM_COMMAND of its own.
    dialog.OnMessage(WM_COMMAND, [&](WPARAM wParam, LPARAM) {
        commands.push_back(LOWORD(wParam));
        return LRESULT{0};
    });

    CButton check;
    const fw::ControlTemplate checkTemplate{fw::ControlKind::CheckBox, 1201, "Made later", 6, 20, 60, 10};
    ASSERT_TRUE(check.CreateControl(checkTemplate, &dialog));
    EXPECT_FALSE(check.CreateControl(checkTemplate, &dialog));  // the object holds a control already
    EXPECT_EQ(dialog.GetDlgItemHandle(1201), check.m_hWnd);
    EXPECT_EQ(check.GetParent(), &dialog);
    EXPECT_EQ(check.GetWindowText(), "Made later");
    EXPECT_TRUE(check.IsWindowVisible());
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.SendMessage(WM_COMMAND, 0, 0);  // a control's own messages are not its parent's
    EXPECT_TRUE(commands.empty());

    CListBox list;
    // The style flags take effect at creation: the list starts hidden and disabled, yet it still
    // takes items.
    ASSERT_TRUE(list.CreateControl({fw::ControlKind::ListBox, 1202, "", 70, 20, 60, 30, fw::kHidden | fw::kDisabled},
                                   &dialog));
    EXPECT_FALSE(list.IsWindowVisible());
    EXPECT_FALSE(list.IsWindowEnabled());
    EXPECT_EQ(list.AddString("item"), 0);
    EXPECT_EQ(list.GetItemText(0), "item");

    CButton picture;  // needs what a template gives it
    EXPECT_FALSE(picture.CreateControl({fw::ControlKind::PictureButton, 1203, "P", 0, 0, 10, 10}, &dialog));
    CButton orphan;
    EXPECT_FALSE(orphan.CreateControl(checkTemplate, nullptr));

    // Saved before the window is destroyed, so that the test can ask about the old handle
    // afterwards.
    const HWND checkHandle = check.m_hWnd;
    check.DestroyWindow();
    EXPECT_FALSE(IsWindow(checkHandle));
    EXPECT_EQ(dialog.GetDlgItemHandle(1201), nullptr);
    EXPECT_TRUE(dialog.IsWindow());
    // Destroying one control leaves the dialog and the other control as they were.
    EXPECT_EQ(dialog.GetDlgItemHandle(1202), list.m_hWnd);

    // Controls still up go with their dialog.
    const HWND listHandle = list.m_hWnd;
    dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(listHandle));
    // The list was not destroyed through its own object, yet that object must drop the handle when
    // the dialog takes the window down.
    EXPECT_EQ(list.m_hWnd, nullptr);
}

TEST_F(FrameworkBehaviour, StaticsShowBitmaps) {
    ScriptedDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CStatic picture;
    ASSERT_TRUE(picture.CreateControl({fw::ControlKind::Static, 1210, "", 6, 20, 20, 20}, &dialog));
    // Two rows of two 16-bit pixels, 4 bytes a row and 8 in all, with the set pixels on one
    // diagonal.
    const uint8_t pixels[8] = {0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2, 2, 1, 16, pixels, sizeof pixels));
    EXPECT_TRUE(picture.SetBitmap(&bitmap));
    EXPECT_TRUE(picture.SetBitmap(&bitmap));  // replaced
    EXPECT_TRUE(picture.SetBitmap(nullptr));  // taken away
    CStatic notStatic;  // a button seen through a static's object
    ASSERT_TRUE(notStatic.Attach(dialog.GetDlgItemHandle(IDOK)));
    EXPECT_FALSE(notStatic.SetBitmap(&bitmap));
    // Releases the button's handle, as the button belongs to the dialog and is destroyed with it.
    notStatic.Detach();
    // A failed load must leave the bitmap as it was, which the width of 2 on the next line
    // confirms.
    EXPECT_FALSE(bitmap.LoadBitmap(31999));  // the program has no such resource
    EXPECT_EQ(bitmap.Width(), 2);
    dialog.DestroyWindow();
}

TEST_F(FrameworkBehaviour, StaticsTakeColoursOfTheirOwn) {
    ScriptedDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CStatic label;
    ASSERT_TRUE(label.CreateControl({fw::ControlKind::Static, 1211, "ON", 6, 20, 30, 12}, &dialog));
    // The colours are 0x00BBGGRR, so this is black on green and the next call is black on red.
    EXPECT_TRUE(label.SetColors(0x000000, 0x00FF00));
    EXPECT_TRUE(label.SetColors(0x000000, 0x0000FF));  // replaced
    CStatic notStatic;  // a button seen through a static's object
    ASSERT_TRUE(notStatic.Attach(dialog.GetDlgItemHandle(IDOK)));
    EXPECT_FALSE(notStatic.SetColors(0, 0));
    notStatic.Detach();
    CStatic detached;
    // This object never had a window, so it answers false without asking the system.
    EXPECT_FALSE(detached.SetColors(0, 0));
    dialog.DestroyWindow();
}

TEST_F(FrameworkBehaviour, SlidersHoldTheirPositionInsideTheirRange) {
    ScriptedDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CSliderCtrl slider;
    ASSERT_TRUE(slider.CreateControl({fw::ControlKind::Slider, 1220, "", 6, 20, 100, 14, fw::kTabStop}, &dialog));
    // The slider starts with the range 0 to 100, so this moves both ends and the position has to
    // follow.
    slider.SetRange(100, 2000, TRUE);
    EXPECT_EQ(slider.GetRangeMin(), 100);
    EXPECT_EQ(slider.GetRangeMax(), 2000);
    EXPECT_EQ(slider.GetPos(), 100);  // pulled into the new range
    slider.SetPos(750);
    EXPECT_EQ(slider.GetPos(), 750);
    slider.SetPos(5000);
    EXPECT_EQ(slider.GetPos(), 2000);
    slider.SetPos(-3);
    EXPECT_EQ(slider.GetPos(), 100);
    // Changes one end only; the minimum of 100 must survive, since the call reads it back and sets
    // both ends together.
    slider.SetRangeMax(500);
    EXPECT_EQ(slider.GetRangeMax(), 500);
    EXPECT_EQ(slider.GetRangeMin(), 100);

    // Data exchange moves the position both ways.
    struct Exchange : CWnd {
        int value = 0;
        // The slider is found by its id through the dialog's window, not through the CSliderCtrl
        // object above.
        void DoDataExchange(CDataExchange* dx) override { DDX_Slider(dx, 1220, value); }
    } exchange;
    // A second object on the dialog's own window, so UpdateData looks for the slider among that
    // dialog's controls.
    ASSERT_TRUE(exchange.Attach(dialog.m_hWnd));
    // Both this value and the 444 below lie inside the range of 100 to 500, so holding to the
    // range can't change them.
    exchange.value = 321;
    EXPECT_TRUE(exchange.UpdateData(FALSE));
    EXPECT_EQ(slider.GetPos(), 321);
    slider.SetPos(444);
    EXPECT_TRUE(exchange.UpdateData(TRUE));
    EXPECT_EQ(exchange.value, 444);
    exchange.Detach();
    dialog.DestroyWindow();
}

TEST(Bitmap, SizesThePlatformCannotMakeAreRefused) {
    // The bits of a row are rounded up to 16-bit words: 3 pixels of 24 bits are 72 bits or 9
    // bytes, which makes 10. A depth of 7, a width of 0 or a width over the limit gives 0.
    EXPECT_EQ(CBitmap::RowBytes(2, 16), 4);
    EXPECT_EQ(CBitmap::RowBytes(3, 8), 4);   // rows are whole 16-bit words
    EXPECT_EQ(CBitmap::RowBytes(9, 1), 2);
    EXPECT_EQ(CBitmap::RowBytes(3, 24), 10);
    EXPECT_EQ(CBitmap::RowBytes(2, 7), 0);
    EXPECT_EQ(CBitmap::RowBytes(0, 8), 0);
    EXPECT_EQ(CBitmap::RowBytes(CBitmap::kMaxSide + 1, 8), 0);

    CBitmap b;
    // Each refused call has one thing wrong where possible. Here 6 bytes do match two rows of 3,
    // but a row needs 4.
    EXPECT_FALSE(b.Create(2, 2, 1, 16, 3, std::vector<uint8_t>(6)));    // rows too short
    EXPECT_FALSE(b.Create(2, 2, 1, 16, 4, std::vector<uint8_t>(7)));    // pixels not rows x height
    EXPECT_FALSE(b.Create(2, 2, 2, 16, 4, std::vector<uint8_t>(8)));    // two planes
    EXPECT_FALSE(b.Create(2, 0, 1, 16, 4, {}));
    // The 17 bytes match one row of 17, but a row needs 4 bytes and four times that is 16.
    EXPECT_FALSE(b.Create(2, 1, 1, 16, 17, std::vector<uint8_t>(17)));  // rows beyond four times the width
    // None of the refused calls may leave anything behind in the bitmap.
    EXPECT_TRUE(b.IsEmpty());
    // Padded rows are kept, and cut for the platform.
    std::vector<uint8_t> padded = {1, 2, 3, 4, 9, 9, 5, 6, 7, 8, 9, 9};
    // Each row has 4 bytes of pixels and 2 of padding (the 9, 9). Bits keeps all 12 bytes, while
    // PackedBits drops the padding and gives 8.
    ASSERT_TRUE(b.Create(2, 2, 1, 16, 6, padded));
    EXPECT_EQ(b.Bits(), padded);
    EXPECT_EQ(b.PackedBits(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
