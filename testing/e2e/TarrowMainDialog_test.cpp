// The main dialog of the interface program as a user meets it under Wine,
// against the stand-in Korvane in a process of its own: its look, a mode
// started from its picture button and from Korvane's configure-and-measure
// request, a button's tool tip, and Enter and Escape in a name field.
#include <gtest/gtest.h>

#include <functional>

#include "testing/e2e/TarrowTestSupport.h"

using namespace tarrow_e2e;

namespace {

constexpr int kCircleButton = 1006;
constexpr int kEditSettingsButton = 1020;
constexpr int kTargetEdit = 1001;
constexpr int kTargetPlus = 1041;

// Waits for the step; a mode dialog that the measurement opened meanwhile
// (the mode is in the program) is closed as the user would close it, so
// that the measurement ends.
bool WaitForStepClosingModeDialogs(const std::string& step, Window main, unsigned long pid,
                                   const std::function<int(const std::string&)>& stepIndex) {
    return winauto::WaitUntil(
        [&] {
            if (stepIndex(step) >= 0) return true;
            for (Window w : winauto::TopLevelWindows(pid))
                if (w != main && winauto::ClassName(w) == "#32770") winauto::Close(w);
            return false;
        },
        kStepTimeoutMs, 100);
}

TEST_F(TarrowEndToEnd, MainDialogModesFromItsButtonAndFromKorvaneAndAToolTip) {
    winauto::Screenshots shots(CurrentTestName());
    const uint16_t port = StartHost(
        {},
        "after KovaInstInterfaceReady +1500 packet KovaHostConfigureAndMeasure collectionName=C1 groupName=G1 "
        "targetName=T1 profile=Plane measureNow=true\n");
    ASSERT_NE(port, 0);
    ASSERT_TRUE(StartProgram(CommandLine(port)));
    ASSERT_TRUE(AcceptSimulatedArm()) << EventLog();
    Window main = winauto::WaitForWindow("Simulation 2022.11.17", kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(main, nullptr) << EventLog();
    EXPECT_EQ(winauto::ControlText(main, 1098), "");
    shots.Take(main, "main-dialog");

    // Korvane's request selects the plane, names the point and measures.
    const auto stepIndex = [this](const std::string& step) { return StepIndex(step); };
    ASSERT_TRUE(WaitForStepClosingModeDialogs("measured mode=8", main, program_.Id(), stepIndex))
        << EventLog();
    EXPECT_EQ(winauto::ControlText(main, 1001), "T1");
    ASSERT_TRUE(winauto::WaitUntil(
        [&] { return RecordIndex(HostRecord(), "in", "Packet", "KovaInstConfigureAndMeasureResult") >= 0; },
        kStepTimeoutMs));
    const std::vector<JsonValue> record = HostRecord();
    const int result = RecordIndex(record, "in", "Packet", "KovaInstConfigureAndMeasureResult");
    EXPECT_EQ(record[static_cast<size_t>(result)].Find("fields")->Find("result")->AsInt64(), 1);
    std::vector<int64_t> done;
    for (const JsonValue& line : record)
        if (Member(line, "class") == "KovaInstMeasurementDone")
            done.push_back(line.Find("fields")->Find("result")->AsInt64());
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.front(), 2) << "selected and reported before the measurement";
    shots.Take(main, "plane-from-korvane");

    // The circle's picture button selects the mode and starts it.
    ASSERT_TRUE(winauto::ClickControl(main, kCircleButton));
    ASSERT_TRUE(winauto::WaitUntil([&] { return StepIndex("mode button mode=7") >= 0; }, kStepTimeoutMs))
        << EventLog();
    // Its dialog opens and ends with a close.
    const auto modeDialog = [&]() -> Window {
        for (Window w : winauto::TopLevelWindows(program_.Id()))
            if (w != main && winauto::ClassName(w) == "#32770" && winauto::IsVisible(w)) return w;
        return nullptr;
    };
    Window circle = nullptr;
    ASSERT_TRUE(winauto::WaitUntil([&] { return (circle = modeDialog()) != nullptr; }, kStepTimeoutMs))
        << EventLog();
    shots.Take(circle, "circle-from-its-button");
    ASSERT_TRUE(winauto::Close(circle));
    ASSERT_TRUE(winauto::WaitUntil([&] { return modeDialog() == nullptr && winauto::IsEnabled(main); },
                                   kStepTimeoutMs))
        << EventLog();

    // The circle's right click only selects, with no measurement (the
    // plane's asks Korvane for a nominal plane).
    ASSERT_TRUE(winauto::RightClick(winauto::Control(main, kCircleButton)));
    ASSERT_TRUE(winauto::WaitUntil([&] { return StepIndex("mode button mode=7 select") >= 0; }, kStepTimeoutMs))
        << EventLog();

    // The settings button's tip is its text.
    ASSERT_TRUE(winauto::Hover(winauto::Control(main, kEditSettingsButton)));
    EXPECT_EQ(winauto::WaitForToolTip(program_.Id(), kStepTimeoutMs), "Edit Arm Settings");
    shots.Take(main, "tool-tip");

    // Enter in the target edit commits the names and Escape is no close:
    // the dialog stays; "T+" then steps the name typed.
    const Window target = winauto::Control(main, kTargetEdit);
    ASSERT_TRUE(winauto::SetText(target, "Q7"));
    ASSERT_TRUE(winauto::SendKey(target, VK_RETURN));
    ASSERT_TRUE(winauto::SendKey(target, VK_ESCAPE));
    EXPECT_FALSE(winauto::WaitUntil([&] { return !winauto::IsVisible(main); }, 1000)) << EventLog();
    ASSERT_TRUE(program_.IsRunning());
    ASSERT_TRUE(winauto::ClickControl(main, kTargetPlus));
    EXPECT_EQ(winauto::WaitForControlText(main, kTargetEdit, [](const std::string& t) { return t == "Q8"; },
                                          kStepTimeoutMs),
              std::optional<std::string>("Q8"))
        << EventLog();

    ASSERT_TRUE(winauto::Close(main));
    EXPECT_EQ(ExitCode(20000), 0ul) << EventLog();
}

}  // namespace
