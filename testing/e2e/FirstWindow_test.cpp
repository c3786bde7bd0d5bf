// The first window program, driven as a user would drive it: its dialog is
// found on the screen, read, clicked with real window messages, and its exit
// code is the dialog's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "testing/winauto/WinAuto.h"

namespace {

using winauto::Match;
using winauto::Window;

// Launches the program afresh for each test, waits for its dialog by exact title and process id,
// and gives the tests that window to act on by control id. The program runs in a process of its
// own and answers in its own time, so tests wait for an effect to show before they check it. They
// finish by comparing the exit code, 1 for OK and 2 for each way of cancelling. The event log,
// whose path reaches the program through its environment, tells what the screen does not, such as
// how many beeps sounded.
constexpr char kTitle[] = "Kova First Window";
constexpr int kIdText = 1001;
constexpr int kIdName = 1002;
constexpr int kIdTicks = 1004;
constexpr int kIdAsk = 1005;
constexpr int kIdAnswer = 1006;
constexpr int kIdPicture = 1007;
constexpr int kIdClicks = 1008;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;

// Wine starts a fresh program in a second or two; later steps are quicker.
constexpr unsigned kStartTimeoutMs = 15000;
constexpr unsigned kStepTimeoutMs = 5000;

// Gives for example "FirstWindow.OkEndsTheProgramWithIdok". Call it only while a test runs, as
// GoogleTest has no current test info otherwise.
std::string CurrentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

class FirstWindow : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so each body can count on a
    // started program and a non-null dialog_.
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(winauto::DisplayAvailable(&why)) << why;
        const std::string events = winauto::ArtifactDirectory() + "\\events";
        ASSERT_TRUE(winauto::MakeDirectories(events)) << events;
        eventLog_ = events + "\\" + CurrentTestName() + ".log";
        // Lines left by an earlier run of the same test could otherwise be taken for this run's
        // beeps and answers.
        winauto::RemoveFile(eventLog_);
        winauto::LaunchOptions options;
        options.environment["KOVA_EVENT_LOG"] = eventLog_;
        std::string error;
        program_ = winauto::Process::Start(winauto::WindowsPath(FIRST_WINDOW_EXE), options, &error);
        ASSERT_TRUE(program_.IsValid()) << error;
        dialog_ = winauto::WaitForWindow(kTitle, kStartTimeoutMs, Match::Exact, program_.Id());
        ASSERT_NE(dialog_, nullptr) << "the dialog \"" << kTitle << "\" did not appear within " << kStartTimeoutMs
                                    << " ms";
    }

    // Runs after a failed ASSERT too, so End can meet a process that never started or has already
    // exited.
    void TearDown() override { program_.End(1000); }

    std::optional<unsigned long> ExitCode() { return program_.WaitForExit(kStepTimeoutMs); }

    // On a timeout this returns the text the control holds now, so the caller's EXPECT_EQ prints
    // the wrong text instead of only reporting that time ran out.
    std::string WaitForText(int id, const std::string& expected) {
        auto seen = winauto::WaitForControlText(dialog_, id, [&](const std::string& t) { return t == expected; },
                                                kStepTimeoutMs);
        return seen ? *seen : winauto::ControlText(dialog_, id);
    }

    std::string eventLog_;
    winauto::Process program_;
    Window dialog_ = nullptr;
};

TEST_F(FirstWindow, OkEndsTheProgramWithIdok) {
    winauto::Screenshots shots(CurrentTestName());
    EXPECT_EQ(winauto::WindowText(dialog_), kTitle);
    EXPECT_EQ(winauto::ControlText(dialog_, kIdText), "A first window on the framework.");
    EXPECT_TRUE(winauto::IsTopmost(dialog_));
    EXPECT_TRUE(winauto::IsVisible(dialog_));

    // The timer runs: its static counts up.
    auto ticking = winauto::WaitForControlText(
        dialog_, kIdTicks, [](const std::string& t) { return t.rfind("Ticks: ", 0) == 0 && t != "Ticks: 0"; },
        kStepTimeoutMs);
    EXPECT_TRUE(ticking.has_value()) << "the tick static still reads " << winauto::ControlText(dialog_, kIdTicks);

    Window edit = winauto::Control(dialog_, kIdName);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(winauto::ClassName(edit), "Edit");
    ASSERT_TRUE(winauto::TypeText(edit, "Arm 7"));
    EXPECT_EQ(WaitForText(kIdName, "Arm 7"), "Arm 7");
    EXPECT_FALSE(shots.Take(dialog_, "typed").empty()) << "no screenshot in " << shots.Directory();

    ASSERT_TRUE(winauto::ClickControl(dialog_, kIdOk));
    EXPECT_EQ(ExitCode(), 1ul);
}

// Each way of cancelling a dialog ends it with IDCANCEL, exactly once.
struct CancelWay {
    const char* name;
    // A plain function pointer, so the lambdas in the table below cannot capture anything.
    bool (*act)(Window dialog);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in CancelWay's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const CancelWay& way, std::ostream* out) { *out << way.name; }

class FirstWindowCancel : public FirstWindow, public ::testing::WithParamInterface<CancelWay> {};

TEST_P(FirstWindowCancel, EndsTheProgramWithIdcancel) {
    ASSERT_TRUE(GetParam().act(dialog_));
    EXPECT_EQ(ExitCode(), 2ul);
}

// The last argument turns each way's name into the test's suffix, so the names must be unique and
// keep to letters, digits and underscores. Escape (0x1B) is sent to the edit control, not to the
// dialog itself.
INSTANTIATE_TEST_SUITE_P(
    Ways, FirstWindowCancel,
    ::testing::Values(CancelWay{"ClickCancel", [](Window d) { return winauto::ClickControl(d, kIdCancel); }},
                      CancelWay{"CommandCancel", [](Window d) { return winauto::SendCommand(d, kIdCancel); }},
                      CancelWay{"CloseWindow", [](Window d) { return winauto::Close(d); }},
                      CancelWay{"EscapeKey",
                                [](Window d) { return winauto::SendKey(winauto::Control(d, kIdName), 0x1B); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstWindow, AnswersTheProgramsQuestion) {
    winauto::Screenshots shots(CurrentTestName());
    ASSERT_TRUE(winauto::ClickControl(dialog_, kIdAsk));
    // The box has the same caption as the dialog, so the title alone would not tell the two apart.
    Window box = winauto::WaitForMessageBox(program_.Id(), kStepTimeoutMs, kTitle);
    ASSERT_NE(box, nullptr) << "no message box appeared";
    EXPECT_EQ(winauto::MessageBoxText(box), "Do you want to continue?");
    const std::vector<std::string> buttons = winauto::MessageBoxButtons(box);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Yes"), buttons.end());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "No"), buttons.end());
    EXPECT_FALSE(shots.Take(box, "question").empty());

    ASSERT_TRUE(winauto::PressMessageBoxButton(box, kIdYes));
    EXPECT_EQ(WaitForText(kIdAnswer, "Answer: Yes"), "Answer: Yes");
    EXPECT_TRUE(winauto::WaitUntil([&] { return !winauto::Exists(box); }, kStepTimeoutMs));
    // The answer is part of this line, so the log is read only after the button was pressed and
    // the label has changed.
    EXPECT_NE(winauto::ReadFile(eventLog_).find("messagebox caption=\"Kova First Window\" text=\"Do you want to "
                                                "continue?\" buttons=YESNO icon=QUESTION answer=YES\n"),
              std::string::npos)
        << winauto::ReadFile(eventLog_);

    // The dialog is usable again after the box: OK still ends it.
    ASSERT_TRUE(winauto::ClickControl(dialog_, kIdOk));
    EXPECT_EQ(ExitCode(), 1ul);
}

TEST_F(FirstWindow, PictureButtonReportsLeftAndRightClicks) {
    winauto::Screenshots shots(CurrentTestName());
    Window picture = winauto::Control(dialog_, kIdPicture);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(winauto::Click(picture));
    EXPECT_EQ(WaitForText(kIdClicks, "Left: 1  Right: 0"), "Left: 1  Right: 0");
    ASSERT_TRUE(winauto::RightClick(picture));
    EXPECT_EQ(WaitForText(kIdClicks, "Left: 1  Right: 1"), "Left: 1  Right: 1");
    // A second right click tells a running count from a mere flag: Right goes from 1 to 2 while
    // Left stays 1.
    ASSERT_TRUE(winauto::RightClick(picture));
    EXPECT_EQ(WaitForText(kIdClicks, "Left: 1  Right: 2"), "Left: 1  Right: 2");
    EXPECT_FALSE(shots.Take(dialog_, "clicked").empty());
    // The right click's beep was heard, twice.
    const std::string log = winauto::ReadFile(eventLog_);
    size_t beeps = 0;
    // Each search starts one character past the last hit, so two beep lines give two hits and then
    // npos. The left click must add none.
    for (size_t at = log.find("messagebeep type=0x00000040\n"); at != std::string::npos;
         at = log.find("messagebeep type=0x00000040\n", at + 1))
        ++beeps;
    EXPECT_EQ(beeps, 2u) << log;
    ASSERT_TRUE(winauto::ClickControl(dialog_, kIdOk));
    EXPECT_EQ(ExitCode(), 1ul);
}

}  // namespace
