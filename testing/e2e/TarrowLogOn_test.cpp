// The interface program started without an instrument on its command line:
// the log-on dialog lists the stand-in's instruments, a pick connects, a
// setting changed in the main dialog is in the settings file after the
// shut-down and back on the next start, the dialog reopens where it was
// left, and Cancel ends the program.
#include <windows.h>

#include <gtest/gtest.h>

#include "testing/e2e/TarrowTestSupport.h"

using namespace tarrow_e2e;

namespace {

// Takes the program through its log-on dialog against a host process started first, because the
// program needs the host's port on its command line. The helpers read the instrument list with
// list box messages, find a row by its text and confirm it with OK. One test runs the program
// twice against the same host and clears nothing in between, so the second run can find what the
// first one saved. The other cancels and checks the host's record for the absence of a Hello.
constexpr int kTree = 1051;
constexpr int kShowAll = 1021;
constexpr int kTargetName = 1001;
constexpr char kLogOnTitle[] = "Kova CMM Log On";
constexpr char kMainTitle[] = "Simulation 2022.11.17";

// Returns the rows from top to bottom, or none if the list is missing, so a polling caller simply
// tries again. Windows carries these standard list box messages across processes, so the local
// text buffer works.
std::vector<std::string> Rows(Window dialog) {
    std::vector<std::string> rows;
    HWND list = reinterpret_cast<HWND>(winauto::Control(dialog, kTree));
    if (!list) return rows;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // LB_GETTEXTLEN gives -1 for a row that is gone, as the program may refill its list
        // between two messages; the rows read so far are kept.
        if (length < 0 || length > 1000) break;
        // LB_GETTEXT also writes a terminating null: "Bench" has length 5, needs 6 characters here
        // and is cut back to 5 below.
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        rows.emplace_back(text.begin(), text.end());  // the rows are ASCII
    }
    return rows;
}

// Rows are read from index 0 without gaps, so the result is also the list box index. The first
// match wins, and part of a row is enough.
int RowContaining(Window dialog, const std::string& text) {
    const std::vector<std::string> rows = Rows(dialog);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

class TarrowLogOn : public TarrowEndToEnd {
protected:
    // Shows every instrument and picks the one named.
    void Pick(Window logOn, const std::string& name, winauto::Screenshots& shots) {
        // The list is filtered at first and leaves out "Arm 1". A failed ASSERT in this helper
        // returns only from the helper, and the calling test goes on.
        ASSERT_TRUE(winauto::ClickControl(logOn, kShowAll));
        ASSERT_TRUE(winauto::WaitUntil([&] { return RowContaining(logOn, name) >= 0; }, kStepTimeoutMs))
            << "the full list has no " << name;
        shots.Take(logOn, "all-instruments");
        const int row = RowContaining(logOn, name);
        // LB_SETCURSEL sends the dialog no LBN_SELCHANGE, so the pick takes effect through the OK
        // click that follows.
        SendMessageW(reinterpret_cast<HWND>(winauto::Control(logOn, kTree)), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        ASSERT_TRUE(winauto::ClickControl(logOn, IDOK));
    }
};

TEST_F(TarrowLogOn, PickConnectsAndAChangedSettingSurvivesARestart) {
    winauto::Screenshots shots(CurrentTestName());
    const uint16_t port = StartHost({"--instrument", "1:Arm 1:117", "--instrument", "2:Bench:118"});
    ASSERT_NE(port, 0);
    // CommandLine() would add an instrument number, so the arguments are built here and kept for
    // the second start.
    const std::vector<std::string> args = {"-host", "127.0.0.1", "-port", std::to_string(port)};
    ASSERT_TRUE(StartProgram(args));

    Window logOn = winauto::WaitForWindow(kLogOnTitle, kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(logOn, nullptr) << EventLog();
    ASSERT_TRUE(winauto::WaitUntil([&] { return Rows(logOn).size() == 2; }, kStepTimeoutMs));
    std::vector<std::string> rows = Rows(logOn);
    EXPECT_NE(rows[0].find("KORVANE-STANDIN"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("Bench"), std::string::npos) << rows[1];  // type 118; 117 is not in the filter
    shots.Take(logOn, "log-on");
    SetWindowPos(reinterpret_cast<HWND>(logOn), nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read back instead of assuming 150 and 120, since the second start is compared with where the
    // window really went.
    const winauto::Rect placed = winauto::WindowRect(logOn);
    Pick(logOn, "Arm 1", shots);
    ASSERT_TRUE(AcceptSimulatedArm()) << EventLog();

    Window main = winauto::WaitForWindow(kMainTitle, kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(main, nullptr) << EventLog();
    // SetUp removed the settings files, so this is the name without saved settings, and "P42"
    // after the restart must come from the first run.
    EXPECT_EQ(winauto::ControlText(main, kTargetName), "P1");
    ASSERT_TRUE(winauto::SetText(winauto::Control(main, kTargetName), "P42"));
    shots.Take(main, "target-changed");
    ASSERT_TRUE(winauto::Close(main));
    EXPECT_EQ(ExitCode(15000), 0ul);
    EXPECT_GE(StepIndex("log-on dialog picked host=\"127.0.0.1\" instrument=1"), 0) << EventLog();
    EXPECT_FALSE(winauto::ReadFile(persistence_ + "\\Kova_Multi-Gage_x64_ArmSettings.bin").empty());

    // The next start: the dialog where it was left, the name as it was saved.
    ASSERT_TRUE(StartProgram(args));
    logOn = winauto::WaitForWindow(kLogOnTitle, kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(logOn, nullptr) << EventLog();
    const winauto::Rect again = winauto::WindowRect(logOn);
    EXPECT_EQ(again.left, placed.left);
    EXPECT_EQ(again.top, placed.top);
    Pick(logOn, "Arm 1", shots);
    ASSERT_TRUE(AcceptSimulatedArm()) << EventLog();
    main = winauto::WaitForWindow(kMainTitle, kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(main, nullptr) << EventLog();
    EXPECT_EQ(winauto::ControlText(main, kTargetName), "P42");
    shots.Take(main, "after-restart");
    ASSERT_TRUE(winauto::Close(main));
    EXPECT_EQ(ExitCode(15000), 0ul);
    EXPECT_GE(StepIndex("settings loaded file="), 0) << EventLog();
}

TEST_F(TarrowLogOn, CancelEndsTheProgram) {
    winauto::Screenshots shots(CurrentTestName());
    const uint16_t port = StartHost({});
    ASSERT_NE(port, 0);
    ASSERT_TRUE(StartProgram({"-host", "127.0.0.1", "-port", std::to_string(port)}));
    Window logOn = winauto::WaitForWindow(kLogOnTitle, kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(logOn, nullptr) << EventLog();
    shots.Take(logOn, "log-on");
    ASSERT_TRUE(winauto::ClickControl(logOn, IDCANCEL));
    EXPECT_EQ(ExitCode(), 0ul);
    EXPECT_GE(StepIndex("log-on cancelled"), 0) << EventLog();
    // Read after the program has exited, so no late Hello can still arrive; -1 means the record
    // holds none.
    EXPECT_EQ(RecordIndex(HostRecord(), "in", "Hello"), -1);
}

}  // namespace
