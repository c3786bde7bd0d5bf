// The discrete points mode as a user runs it: the program under Wine against
// the stand-in Korvane, each in a process of its own. The mode starts from
// the main dialog's picture button, a point is recorded with the mode
// dialog's software button of the simulated arm (button 2, which records
// on the RDS arm families), and Korvane's record shows
// the measurement; Done closes the mode and a new group begins.
#include <gtest/gtest.h>

#include "testing/e2e/TarrowTestSupport.h"

using namespace tarrow_e2e;

namespace {

constexpr int kDiscreteButton = 1014;  // main dialog
constexpr int kCountText = 1014;       // mode dialog
// The RDS arm families record with button 2 ("Record / Accept"); button 1
// is "Delete Last / Cancel".
constexpr int kB2Short = 1029;
constexpr int kGroupName = 1087;   // main dialog
constexpr int kTargetName = 1001;

std::vector<JsonValue> Measurements(const std::vector<JsonValue>& record) {
    std::vector<JsonValue> out;
    for (const JsonValue& line : record)
        if (Member(line, "dir") == "in" && Member(line, "kind") == "Packet" && Member(line, "class") == "KovaIPMeasurement")
            out.push_back(line);
    return out;
}

TEST_F(TarrowEndToEnd, ADiscretePointRecordedWithTheModesSoftwareButtonReachesKorvane) {
    winauto::Screenshots shots(CurrentTestName());
    const uint16_t port = StartHost({});
    ASSERT_NE(port, 0);
    ASSERT_TRUE(StartProgram(CommandLine(port)));
    ASSERT_TRUE(AcceptSimulatedArm()) << EventLog();
    Window main = winauto::WaitForWindow("Simulation 2022.11.17", kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(main, nullptr) << EventLog();
    ASSERT_TRUE(winauto::WaitUntil([&] { return StepIndex("main dialog ready") >= 0; }, kStepTimeoutMs)) << EventLog();

    ASSERT_TRUE(winauto::ClickControl(main, kDiscreteButton));
    Window mode = winauto::WaitForWindow("Points Measurement", kStepTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(mode, nullptr) << EventLog();
    EXPECT_TRUE(winauto::IsVisible(winauto::Control(mode, kB2Short)));  // the simulated arm's buttons

    ASSERT_TRUE(winauto::ClickControl(mode, kB2Short));
    ASSERT_TRUE(winauto::WaitUntil([&] { return !Measurements(HostRecord()).empty(); }, kStepTimeoutMs))
        << EventLog();
    ASSERT_TRUE(winauto::WaitForControlText(mode, kCountText, [](const std::string& t) { return t == "1 Pts Measured"; },
                                            kStepTimeoutMs)
                    .has_value());
    shots.Take(mode, "point-recorded");

    const std::vector<JsonValue> measurements = Measurements(HostRecord());
    ASSERT_EQ(measurements.size(), 1u);
    const JsonValue* fields = measurements[0].Find("fields");
    EXPECT_EQ(fields->Find("groupName")->AsString(), "Main");
    EXPECT_EQ(fields->Find("targetName")->AsString(), "P1");
    EXPECT_EQ(fields->Find("notes")->Text(), R"(["Simulation:","Discrete Point Measurement"])");
    ASSERT_EQ(fields->Find("dataItems")->Items().size(), 1u);
    // The simulated probe's box, 0..1 m by 0..1 m by -1..0 m, in inches.
    const auto& p = fields->Find("dataItems")->Items()[0].Find("position")->Items();
    EXPECT_GE(p.at(0).AsDouble(), 0.0);
    EXPECT_LE(p.at(0).AsDouble(), 1.0 / 0.0254);
    EXPECT_LE(p.at(2).AsDouble(), 0.0);
    EXPECT_GE(p.at(2).AsDouble(), -1.0 / 0.0254);

    const std::vector<JsonValue> record = HostRecord();
    const int initiated = RecordIndex(record, "in", "Packet", "KovaInstMeasurementInitiated");
    ASSERT_GE(initiated, 0);
    EXPECT_EQ(record[static_cast<size_t>(initiated)].Find("fields")->Find("modeName")->AsString(), "Discrete");

    ASSERT_TRUE(winauto::ClickControl(mode, IDOK));  // Done
    ASSERT_TRUE(winauto::WaitUntil([&] { return !winauto::Exists(mode) || !winauto::IsVisible(mode); }, kStepTimeoutMs));
    // The next measurement goes into a new group.
    EXPECT_TRUE(winauto::WaitUntil([&] { return winauto::ControlText(main, kGroupName) == "Main1"; }, kStepTimeoutMs))
        << winauto::ControlText(main, kGroupName);
    EXPECT_EQ(winauto::ControlText(main, kTargetName), "P1");
    EXPECT_TRUE(winauto::Exists(main));
}

}  // namespace
