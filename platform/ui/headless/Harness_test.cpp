// Driving modal code from a test: the hand-off between the test thread and
// the program thread, nested modal loops, the end of a test while the
// program still runs, and failures reaching the test.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/ui/headless/TestSupport.h"

namespace fw::headless {
namespace {

using namespace testing;

// Start hands control to the program thread and comes back only when the modal loop has nothing
// left to do, so m_hWnd and the focus can be checked without any waiting.
TEST(HeadlessHarness, StartReturnsOnceTheModalLoopIsIdle) {
    TestDialog dialog;
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    EXPECT_FALSE(task.Finished());
    // Asking for the result early throws instead of returning a default, so a test cannot mistake
    // an unfinished task for one that ended with 0.
    EXPECT_THROW(task.Result(), HarnessError);
    const HWND hwnd = h.ActiveDialog();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(hwnd, dialog.m_hWnd);
    EXPECT_EQ(h.FindDialog(kFormTemplate), hwnd);
    EXPECT_EQ(h.FindDialog("Form"), hwnd);
    EXPECT_EQ(h.TemplateId(hwnd), kFormTemplate);
    EXPECT_TRUE(h.Visible(hwnd));
    EXPECT_TRUE(h.HasFocus({hwnd, kName}));  // the first tab stop

    // The click ends the dialog and the body returns its result, and the finish of the body also
    // hands the turn back, so the task is already finished on the next line.
    EXPECT_TRUE(h.Click({hwnd, IDOK}));
    ASSERT_TRUE(task.Finished());
    EXPECT_EQ(task.Result(), IDOK);
    EXPECT_EQ(h.ActiveDialog(), nullptr);
    EXPECT_TRUE(h.TopLevelWindows().empty());
}

TEST(HeadlessHarness, NestedModalDialogBlocksItsOwnerAndGivesTheFocusBack) {
    TestDialog outer;
    TestDialog inner(FormTemplate(), &outer);
    std::vector<int> innerResults;
    // The inner DoModal runs inside the outer dialog's WM_COMMAND handler, so innerResults stays
    // empty until the inner dialog has ended.
    outer.Map(kApply, [&] { innerResults.push_back(inner.DoModal()); });
    Harness h;
    auto task = h.Start([&] { return outer.DoModal(); });
    const HWND outerWindow = outer.m_hWnd;

    EXPECT_TRUE(h.Click({outerWindow, kApply}));  // returns with the inner dialog idle
    ASSERT_EQ(h.ActiveDialog(), inner.m_hWnd);
    EXPECT_EQ(h.TopLevelWindows(), (std::vector<HWND>{outerWindow, inner.m_hWnd}));
    EXPECT_FALSE(h.Enabled(outerWindow));
    EXPECT_FALSE(h.Click({outerWindow, IDOK}));  // no input behind a modal dialog
    EXPECT_FALSE(h.Close(outerWindow));
    EXPECT_TRUE(h.HasFocus({inner.m_hWnd, kName}));

    EXPECT_TRUE(h.Close(inner.m_hWnd));
    EXPECT_EQ(innerResults, (std::vector<int>{IDCANCEL}));
    EXPECT_EQ(h.ActiveDialog(), outerWindow);
    EXPECT_TRUE(h.Enabled(outerWindow));
    EXPECT_TRUE(h.HasFocus({outerWindow, kApply}));  // where the click had put it

    EXPECT_TRUE(h.Key(VK_ESCAPE));
    ASSERT_TRUE(task.Finished());
    EXPECT_EQ(task.Result(), IDCANCEL);
}

// The forced quit must pass through two nested loops, innermost first, which is why the log reads
// "inner", then "outer". The body then opens a third dialog with the quit already under way, and
// that DoModal has to give -1 as well instead of blocking the end of the test.
TEST(HeadlessHarness, EndOfTheTestUnwindsEveryLoopOfARunningTask) {
    int outerResult = 0, innerResult = 0;
    std::vector<std::string> log;
    TestDialog outer;
    TestDialog inner(FormTemplate(), &outer);
    outer.Map(kApply, [&] {
        innerResult = inner.DoModal();
        log.push_back("inner");
    });
    {
        Harness h;
        h.Start([&] {
            outerResult = outer.DoModal();
            log.push_back("outer");
            // A body that carries on after its dialog: the quit ends this too.
            TestDialog after;
            log.push_back("after " + std::to_string(after.DoModal()));
            return 0;
        });
        h.Click({outer.m_hWnd, kApply});
    }
    EXPECT_EQ(innerResult, -1);
    EXPECT_EQ(outerResult, -1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer", "after -1"}));
    EXPECT_EQ(outer.m_hWnd, nullptr);
}

// Separates two kinds of failure: what the body throws because the quit ended its dialog with -1
// is dropped, while a handler's exception from before Shutdown is still thrown by it.
TEST(HeadlessHarness, ShutdownReportsEarlierFailuresButNotTheForcedEnd) {
    TestDialog modal;
    {
        Harness h;
        h.Start([&]() -> int {
            if (modal.DoModal() == -1) throw std::runtime_error("ended by the quit");
            return 0;
        });
        EXPECT_NO_THROW(h.Shutdown());
    }
    TestDialog modeless;
    modeless.Map(kApply, [] { throw std::runtime_error("handler failed"); });
    Harness h;
    ASSERT_TRUE(modeless.Create());
    // Called directly, not through the harness: the failure waits for it.
    modeless.SendMessage(WM_COMMAND, MAKEWPARAM(kApply, BN_CLICKED), 0);
    EXPECT_THROW(h.Shutdown(), std::runtime_error);
}

TEST(HeadlessHarness, ExceptionOfTheBodyReachesTheTest) {
    TestDialog dialog;
    Harness h;
    // A body that throws before it reaches any loop makes Start itself throw. The harness remains
    // usable, as the second Start shows.
    EXPECT_THROW(h.Start([]() -> int { throw std::runtime_error("body failed at once"); }), std::runtime_error);

    auto task = h.Start([&]() -> int {
        dialog.DoModal();
        throw std::runtime_error("body failed after its dialog");
    });
    try {
        h.Click({dialog.m_hWnd, IDOK});
        ADD_FAILURE() << "the click did not report the body's exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "body failed after its dialog");
    }
    EXPECT_TRUE(task.Finished());
    // The click has already reported this exception, yet Result rethrows it, since the task keeps
    // the error.
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST(HeadlessHarness, ExceptionOfAHandlerReachesTheTestOrIsCollected) {
    TestDialog dialog;
    dialog.Map(kApply, [] { throw std::runtime_error("handler failed"); });
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND hwnd = dialog.m_hWnd;
    EXPECT_THROW(h.Click({hwnd, kApply}), std::runtime_error);
    EXPECT_FALSE(task.Finished());  // the framework kept it from the dialog's loop

    h.CollectExceptions();
    EXPECT_TRUE(h.Click({hwnd, kApply}));
    // There are two records because the first exception was recorded as well as rethrown, so index
    // 1 belongs to the click made after collecting was switched on.
    ASSERT_EQ(h.Exceptions().size(), 2u);
    EXPECT_EQ(h.Exceptions()[1].what, "handler failed");
    EXPECT_EQ(h.Exceptions()[1].message, static_cast<UINT>(WM_COMMAND));
    h.Click({hwnd, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
}

// Each wrong call must fail on the test thread and leave the program untouched, which the still
// unfinished task and the final Cancel click confirm.
TEST(HeadlessHarness, MisuseFailsInTheTest) {
    TestDialog dialog;
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND hwnd = dialog.m_hWnd;
    try {
        h.Click({hwnd, 4242});
        ADD_FAILURE() << "a click on a missing control succeeded";
    } catch (const HarnessError& e) {
        EXPECT_NE(std::string(e.what()).find("control 4242 of window \"Form\" (dialog 500)"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(h.Select({hwnd, kApply}, 0), HarnessError);
    EXPECT_THROW(h.Select({hwnd, kList}, 0), HarnessError);  // empty list
    // Only one task can run at a time; a second Start is refused while the dialog's loop is alive.
    EXPECT_THROW(h.Start([] { return 0; }), HarnessError);
    EXPECT_THROW(h.Type("\x01"), HarnessError);
    EXPECT_THROW(h.Run([] { throw HarnessError("inside"); }), HarnessError);
    EXPECT_FALSE(task.Finished());
    h.Click({hwnd, IDCANCEL});
    EXPECT_EQ(task.Result(), IDCANCEL);
}

TEST(HeadlessHarness, RunExecutesAsTheProgramAndReturnsAtItsNextIdle) {
    TestDialog outer;
    TestDialog inner(FormTemplate(), &outer);
    std::thread::id bodyThread, runThread;
    Harness h;
    auto task = h.Start([&] {
        bodyThread = std::this_thread::get_id();
        return outer.DoModal();
    });
    int innerResult = 0;
    // Run returns while this lambda is still suspended inside inner.DoModal. innerResult therefore
    // keeps 0 until the Return key ends the inner dialog, and it must outlive that moment because
    // it is captured by reference.
    h.Run([&] {
        runThread = std::this_thread::get_id();
        innerResult = inner.DoModal();
    });
    EXPECT_EQ(runThread, bodyThread);
    EXPECT_NE(runThread, std::this_thread::get_id());
    ASSERT_EQ(h.ActiveDialog(), inner.m_hWnd);
    h.Key(VK_RETURN);
    EXPECT_EQ(innerResult, IDOK);
    EXPECT_EQ(h.ActiveDialog(), outer.m_hWnd);
    // EndDialog called from Run ends the outer loop as a handler would, so the body finishes with
    // 4 before Run returns.
    h.Run([&] { outer.EndDialog(4); });
    EXPECT_EQ(task.Result(), 4);
}

}  // namespace
}  // namespace fw::headless
