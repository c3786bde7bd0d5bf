// The interface program started as a user starts it, against the stand-in
// Korvane in a process of its own: the unattended log-on with a type-117
// Multi-Gage from start to a clean shut-down when Korvane's heartbeat stops,
// Korvane going while the arm connects, the refused instrument types, and
// Korvane not listening at all. What the
// program did is read from the stand-in's record, the program's event log
// and its real windows and message boxes.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/Net.h"
#include "platform/net/TcpListener.h"
#include "testing/e2e/TarrowTestSupport.h"

using namespace tarrow_e2e;

namespace {

TEST_F(TarrowEndToEnd, Type117LogsOnConnectsAndShutsDownInOrderWhenTheHeartbeatStops) {
    winauto::Screenshots shots(CurrentTestName());
    // The script stops the heartbeat +2000 after the interface-ready packet, so the main dialog
    // has to be found and pictured within that span.
    const uint16_t port = StartHost({"--heartbeat-ms", "200"}, "after KovaInstInterfaceReady +2000 stop-heartbeat\n");
    ASSERT_NE(port, 0);
    ASSERT_TRUE(StartProgram(CommandLine(port)));
    ASSERT_TRUE(AcceptSimulatedArm()) << EventLog();

    // The process id keeps a window of the same title in another program from being taken for this
    // one. The handle is used right below, hence an assertion that ends the test.
    Window main = winauto::WaitForWindow("Simulation 2022.11.17", kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(main, nullptr) << EventLog();
    EXPECT_TRUE(winauto::IsTopmost(main));
    EXPECT_EQ(winauto::ControlText(main, 1001), "P1");
    shots.Take(main, "main-dialog");

    Window progress = winauto::WaitForWindow("CMM Arm Shutting Down...", kStepTimeoutMs, Match::Exact, program_.Id());
    // Only an expectation: if the progress window is missed, the exit code and the order of steps
    // are still checked. The picture then needs its own test for null.
    EXPECT_NE(progress, nullptr) << "no shut-down progress window";
    if (progress) shots.Take(progress, "shutting-down");
    EXPECT_EQ(ExitCode(20000), 0ul);

    const std::vector<JsonValue> record = HostRecord();
    const int hello = RecordIndex(record, "in", "Hello");
    const int activate = RecordIndex(record, "in", "Activate");
    const int configuration = RecordIndex(record, "out", "Configuration");
    const int hardware = RecordIndex(record, "in", "Packet", "KovaInstHardwareConnected");
    const int report = RecordIndex(record, "in", "Packet", "KovaIPInstReportItem");
    const int ready = RecordIndex(record, "in", "Packet", "KovaInstInterfaceReady");
    const int stopped = RecordIndex(record, "event", "heartbeat-stopped");
    // Only hello is compared with 0. From there each strict comparison forces the next index
    // higher, so an entry that was not found, with its negative index, fails its own line.
    EXPECT_GE(hello, 0);
    EXPECT_LT(hello, activate);
    EXPECT_LT(activate, configuration);
    EXPECT_LT(configuration, hardware);
    EXPECT_LT(hardware, report);
    EXPECT_LT(report, ready);
    EXPECT_LT(ready, stopped);
    // A negative index cast to size_t would become a huge one and read far outside the record, so
    // the text is checked only when the report was found.
    if (report >= 0)
        EXPECT_EQ(record[static_cast<size_t>(report)].Find("fields")->Find("lines")->Text(),
                  R"(["Kova PCMM Driver v. 2022.11.17"])");

    const std::vector<std::string> order = {
        "configuration type=117",
        "arm family=9 axes=6 name=\"Multi-Gage\"",
        "driver created family=9 settings=\"Kova_Multi-Gage_x64_ArmSettings.bin\"",
        "settings missing file=",
        "hardware connected",
        "main dialog ready caption=\"Simulation 2022.11.17\"",
        "heartbeat stopped",
        "main dialog asked to close",
        "shutdown begin",
        "shutdown progress \"CMM Arm Shutting Down...\"",
        "shutdown \"Saving Settings...\"",
        "shutdown settings saved",
        "shutdown \"Closing Communications...\"",
        "shutdown driver deleted",
        "shutdown end",
        "end",
    };
    // Starting at -1 lets the first step sit at index 0. A step that is not in the log yields -1,
    // which is never greater than last, and then resets last to -1. Positions 3, -1, 7 therefore
    // give one failure, for the second step, and the third is still accepted.
    int last = -1;
    for (const std::string& step : order) {
        const int at = StepIndex(step);
        EXPECT_GT(at, last) << "step \"" << step << "\" out of order in\n" << EventLog();
        last = at;
    }
    // The log showed the settings as missing at the start, so content here was written by this
    // run. ReadFile gives an empty string for an absent file as well as for an empty one, and both
    // fail.
    EXPECT_FALSE(winauto::ReadFile(persistence_ + "\\Kova_Multi-Gage_x64_ArmSettings.bin").empty());
}

// The connection is closed +500 after Activate, while the program still waits for an answer to its
// question about the arm. A Yes given after that must end the program instead of opening the main
// dialog.
TEST_F(TarrowEndToEnd, KorvaneGoneWhileTheArmConnectsEndsTheProgramWithoutTheMainDialog) {
    winauto::Screenshots shots(CurrentTestName());
    const uint16_t port = StartHost({}, "after Activate +500 close\n");
    ASSERT_NE(port, 0);
    ASSERT_TRUE(StartProgram(CommandLine(port)));
    Window box = winauto::WaitForMessageBox(program_.Id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << EventLog();
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test and the rest of the message is left open.
    ASSERT_EQ(winauto::MessageBoxText(box).rfind("ROMER Connection failed.", 0), 0u);
    // Korvane is gone before the user has decided on the simulated arm.
    ASSERT_TRUE(winauto::WaitUntil([&] { return StepIndex("heartbeat stopped") >= 0; }, kStepTimeoutMs))
        << EventLog();
    shots.Take(box, "simulate-question");
    ASSERT_TRUE(winauto::PressMessageBoxButton(box, 6));  // IDYES
    EXPECT_EQ(ExitCode(), 0ul);
    EXPECT_GE(StepIndex("korvane lost while the arm connected"), 0) << EventLog();
    EXPECT_EQ(StepIndex("main dialog ready"), -1) << EventLog();
    EXPECT_EQ(winauto::FindWindowByTitle("Simulation 2022.11.17", Match::Exact, program_.Id()), nullptr);
}

class RefusedType : public TarrowEndToEnd, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedType, ShowsTheCompatibilityMessageAndEnds) {
    winauto::Screenshots shots(CurrentTestName());
    // For the parameter 86 the argument becomes "1:Arm 1:86".
    const uint16_t port = StartHost({"--instrument", "1:Arm 1:" + std::to_string(GetParam())});
    ASSERT_NE(port, 0);
    ASSERT_TRUE(StartProgram(CommandLine(port)));
    Window box = winauto::WaitForMessageBox(program_.Id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << EventLog();
    EXPECT_EQ(winauto::MessageBoxText(box),
              "Korvane Closed the port due to\nInstrument compatibility.  Check the instrument\ntype in Korvane.");
    shots.Take(box, "compatibility");
    ASSERT_TRUE(winauto::PressMessageBoxButton(box, 1));
    EXPECT_EQ(ExitCode(), 0ul);
    EXPECT_GE(StepIndex("instrument refused type=" + std::to_string(GetParam())), 0) << EventLog();
    EXPECT_EQ(StepIndex("driver created"), -1);
    // The program takes its leave of the host with a message even after a refusal.
    EXPECT_GE(RecordIndex(HostRecord(), "in", "Goodbye"), 0);
    EXPECT_EQ(winauto::FindWindowByTitle("Tarrow", Match::Exact, program_.Id()), nullptr);
    // A program that never connected saves no settings.
    EXPECT_TRUE(winauto::ReadFile(persistence_ + "\\Kova_Simulation_ArmSettings").empty());
}

// The generated suffix is "Type86" or "Type999", made of letters and digits because GoogleTest
// accepts no spaces or dashes in it.
INSTANTIATE_TEST_SUITE_P(Codes, RefusedType, ::testing::Values(86, 999),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

TEST_F(TarrowEndToEnd, NoKorvaneListeningOffersRetryAndCancelEndsTheProgram) {
    winauto::Screenshots shots(CurrentTestName());
    ASSERT_TRUE(fw::net::Startup().ok());
    uint16_t port = 0;
    {
        // Listening on port 0 lets the system choose a free port. The inner scope ends the
        // listener before the program starts, which leaves a port number with nobody behind it.
        fw::net::TcpListener probe;
        ASSERT_TRUE(probe.Listen(0).ok());
        port = probe.Port();
    }
    fw::net::Shutdown();
    ASSERT_TRUE(StartProgram(CommandLine(port)));

    Window box = winauto::WaitForMessageBox(program_.Id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << EventLog();
    EXPECT_EQ(winauto::MessageBoxText(box), "Could not connect to Korvane.");
    const std::vector<std::string> buttons = winauto::MessageBoxButtons(box);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Retry"), buttons.end());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Cancel"), buttons.end());
    shots.Take(box, "could-not-connect");
    ASSERT_TRUE(winauto::PressMessageBoxButton(box, 4));  // IDRETRY
    // The button press is only posted, so the first box may still be up for a moment. Without this
    // wait the search below could find that same box and take it for the second one.
    ASSERT_TRUE(winauto::WaitUntil([&] { return !winauto::Exists(box); }, kStepTimeoutMs));

    Window again = winauto::WaitForMessageBox(program_.Id(), kStepTimeoutMs);
    ASSERT_NE(again, nullptr) << "the retry did not try again";
    EXPECT_EQ(winauto::MessageBoxText(again), "Could not connect to Korvane.");
    shots.Take(again, "could-not-connect-again");
    ASSERT_TRUE(winauto::PressMessageBoxButton(again, 2));  // IDCANCEL
    EXPECT_EQ(ExitCode(), 0ul);
    const std::string log = EventLog();
    size_t failures = 0;
    for (size_t at = log.find("step: log-on failed"); at != std::string::npos; at = log.find("step: log-on failed", at + 1))
        ++failures;
    // One failure comes from the first attempt and one from the retry. A third would mean that the
    // program tried again without being asked.
    EXPECT_EQ(failures, 2u) << log;
    EXPECT_GE(StepIndex("log-on given up"), 0) << log;
}

}  // namespace
