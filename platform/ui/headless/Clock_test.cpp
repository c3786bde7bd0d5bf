// The virtual clock: timers with Win32 semantics, waits, the tick-count wrap
// and the idle rule, measured to the millisecond.

#include <gtest/gtest.h>

#include <thread>

#include "platform/base/CException.h"
#include "platform/ui/headless/TestSupport.h"

namespace fw::headless {
namespace {

using testing::LogWindow;
using testing::TestDialog;
using Ticks = std::vector<std::pair<uint64_t, WPARAM>>;

// Both rounds must give the same ticks: without a task Advance pumps on the test thread, with one
// the program's own loop does the work.
TEST(HeadlessClock, TimersFireInDueOrderOverAnAdvance) {
    // The same order whether the test thread pumps or a driven program does.
    for (bool driven : {false, true}) {
        Harness h;
        LogWindow window(h);
        Harness::Task task;
        // The loop has no work of its own, so Start returns at its first idle moment and the
        // program stays parked there.
        if (driven) task = h.Start([] {
                while (fw::PumpMessage(true)) {
                }
                return 0;
            });
        h.Run([&] {
            window.SetTimer(1, 30);
            window.SetTimer(2, 50);
        });
        h.Advance(150);
        EXPECT_EQ(h.Elapsed(), 150u);
        // At 150 both timers are due, 5 x 30 and 3 x 50, and the tie goes to timer 1.
        EXPECT_EQ(window.Timers(),
                  (Ticks{{30, 1}, {50, 2}, {60, 1}, {90, 1}, {100, 2}, {120, 1}, {150, 1}, {150, 2}}))
            << (driven ? "driven" : "test thread");
        // PumpMessage returns false on the quit, which ends the loop and with it the task.
        if (driven) {
            h.Run([] { PostQuitMessage(0); });
            EXPECT_TRUE(task.Finished());
        }
    }
}

TEST(HeadlessClock, SetTimerAgainRestartsThePeriodAndKillStopsIt) {
    Harness h;
    LogWindow window(h);
    window.SetTimer(1, 100);
    h.Advance(50);
    // Set again at 50, the timer forgets the tick due at 100 and next fires at 50 + 100 = 150.
    window.SetTimer(1, 100);
    h.Advance(200);
    EXPECT_EQ(window.Timers(), (Ticks{{150, 1}, {250, 1}}));
    EXPECT_TRUE(window.KillTimer(1));
    // The second call finds no timer left and says so.
    EXPECT_FALSE(window.KillTimer(1));
    h.Advance(500);
    EXPECT_EQ(window.Timers().size(), 2u);
}

TEST(HeadlessClock, PeriodsBelowTenMillisecondsCountAsTen) {
    Harness h;
    LogWindow window(h);
    // Both periods, 0 and 3, are raised to 10, so the two timers fall due together at every step.
    window.SetTimer(1, 0);
    window.SetTimer(2, 3);
    h.Advance(30);
    EXPECT_EQ(window.Timers(), (Ticks{{10, 1}, {10, 2}, {20, 1}, {20, 2}, {30, 1}, {30, 2}}));
}

TEST(HeadlessClock, TimerThatFellBehindFiresOnceAndKeepsItsPhase) {
    Harness h;
    LogWindow window(h);
    bool slow = true;
    // The tick at 10 sleeps until 45. The overdue periods come as a single tick there, and the
    // next one is at 50, not at 55, because the phase counts from when the timer was set.
    window.onTimer = [&](LogWindow&, UINT_PTR) {
        if (slow) Sleep(35);  // misses the periods due at 20, 30 and 40
        slow = false;
    };
    window.SetTimer(1, 10);
    h.Advance(60);
    EXPECT_EQ(window.Timers(), (Ticks{{10, 1}, {45, 1}, {50, 1}, {60, 1}}));
}

TEST(HeadlessClock, TimerWaitsUntilNoOtherMessageIsWaiting) {
    Harness h;
    LogWindow window(h);
    h.Run([&] {
        window.SetTimer(1, 10);
        // The sleep dispatches nothing, so the tick due at 10 is still outstanding when the two
        // messages are posted at 20. They overtake it all the same.
        Sleep(20);
        window.PostMessage(WM_APP, 1);
        window.PostMessage(WM_APP, 2);
    });
    std::vector<std::pair<UINT, WPARAM>> order;
    for (const LogWindow::Entry& e : window.log) order.emplace_back(e.message, e.wParam);
    EXPECT_EQ(order, (std::vector<std::pair<UINT, WPARAM>>{{WM_APP, 1}, {WM_APP, 2}, {WM_TIMER, 1}}));
}

TEST(HeadlessClock, WaitsConsumeTheTimeTheProgramAsksFor) {
    Harness h;
    LogWindow window(h);
    DWORD pumped = 0, unpumped = 0;
    size_t ticksDuringSleep = 0;
    auto task = h.Start([&] {
        window.SetTimer(1, 30);
        DWORD start = GetTickCount();
        // A pumping wait moves the virtual clock and dispatches the timers that fall due on the
        // way.
        fw::Wait(100, true);
        pumped = GetTickCount() - start;
        const size_t before = window.Timers().size();
        start = GetTickCount();
        // Without pumping the clock goes from 100 to 200 and the log must not grow meanwhile.
        fw::Wait(100, false);
        unpumped = GetTickCount() - start;
        ticksDuringSleep = window.Timers().size() - before;
        // The overdue tick has to be fetched before KillTimer, or the entry at 200 would be
        // missing.
        fw::ProcessPendingMessages();
        window.KillTimer(1);
        return 0;
    });
    ASSERT_TRUE(task.Finished());  // nothing in it waits for the test
    EXPECT_EQ(pumped, 100u);
    EXPECT_EQ(unpumped, 100u);
    EXPECT_EQ(ticksDuringSleep, 0u);
    // Ticks at 30, 60, 90 while pumping; the three missed in the sleep come
    // as one when the program pumps again.
    EXPECT_EQ(window.Timers(), (Ticks{{30, 1}, {60, 1}, {90, 1}, {200, 1}}));
}

TEST(HeadlessClock, TickCountWrapsWithinTheFirstMinute) {
    Harness h;
    ASSERT_EQ(h.Tick(), kDefaultStartTick);
    LogWindow window(h);
    auto task = h.Start([&] {
        window.SetTimer(1, 1000);
        const DWORD start = GetTickCount();
        int steps = 0;
        // Unsigned subtraction gives the elapsed time even when the count has wrapped to a value
        // below start, so the loop ends after 70 waits of 1000.
        while (GetTickCount() - start < 70000) {
            fw::Wait(1000, true);
            ++steps;
        }
        window.KillTimer(1);
        return steps;
    });
    ASSERT_TRUE(task.Finished());
    EXPECT_EQ(task.Result(), 70);
    // The cast brings the sum back to 32 bits, where it wraps just as the tick count does.
    EXPECT_EQ(h.Tick(), static_cast<DWORD>(kDefaultStartTick + 70000u));
    EXPECT_LT(h.Tick(), kDefaultStartTick);  // it did wrap
    const Ticks ticks = window.Timers();
    ASSERT_EQ(ticks.size(), 70u);
    EXPECT_EQ(ticks.back().first, 70000u);
}

TEST(HeadlessClock, UndrivenLoopJumpsToTheNextTimerOrRefusesToHang) {
    TestDialog timed;
    TestDialog idle;
    Harness h;
    // No task is started here: DoModal runs its loop on the test thread and the clock jumps
    // straight to the timer at 5000.
    timed.onInit = [](TestDialog& d) { d.SetTimer(1, 5000); };
    timed.onTimer = [](TestDialog& d, UINT_PTR) { d.EndDialog(8); };
    EXPECT_EQ(timed.DoModal(), 8);
    EXPECT_EQ(h.Elapsed(), 5000u);

    // The second dialog sets no timer, so nothing could wake its loop. With no grace left it has
    // to throw instead of waiting.
    h.System().SetIdleGrace(std::chrono::milliseconds(0));
    try {
        idle.DoModal();
        ADD_FAILURE() << "an idle loop with nothing to wait for returned";
    } catch (const CInvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "message loop idle with nothing to wait for");
    }
}

TEST(HeadlessClock, PollersRunOnEveryStepOfAnAdvance) {
    Harness h;
    LogWindow window(h);
    std::vector<uint64_t> seen;
    const int poller = fw::AddPoller([&] {
        // A poller may run several times at one moment, so only a change of time is noted.
        if (seen.empty() || seen.back() != h.Elapsed()) seen.push_back(h.Elapsed());
    });
    window.SetTimer(1, 100);
    // The stops are the start, the ticks at 100 and 200, and the end of the advance at 250.
    h.Advance(250);
    EXPECT_EQ(seen, (std::vector<uint64_t>{0, 100, 200, 250}));
    fw::RemovePoller(poller);
    h.Advance(250);
    EXPECT_EQ(seen.back(), 250u);
}

TEST(HeadlessClock, WorkerThreadsPostToTheDrivenProgramAndSleepInRealTime) {
    // Declared before the harness, so it is destroyed after it: Shutdown may still have to unwind
    // a DoModal that uses this dialog.
    TestDialog dialog;
    dialog.MapWindowMessage(WM_APP + 7, [&](WPARAM wParam, LPARAM) {
        dialog.EndDialog(static_cast<int>(wParam));
        return LRESULT{0};
    });
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    ASSERT_FALSE(task.Finished());
    const uint64_t before = h.Elapsed();
    // The handle is copied before the thread starts, so the worker does not touch the dialog
    // object.
    HWND target = dialog.m_hWnd;
    std::thread worker([target] {
        Sleep(5);
        PostMessage(target, WM_APP + 7, 11, 0);
    });
    // The timeout is real time. Once the message has arrived, the program runs until it is idle or
    // finished.
    EXPECT_TRUE(h.WaitForPost(std::chrono::seconds(10)));
    worker.join();
    EXPECT_EQ(h.Elapsed(), before);  // the worker's sleep was its own
    ASSERT_TRUE(task.Finished());
    EXPECT_EQ(task.Result(), 11);
}

}  // namespace
}  // namespace fw::headless
