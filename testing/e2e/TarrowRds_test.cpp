// The interface program with its RDS arm: tarrow.exe against the stand-in
// Korvane and the RDS stand-in, three processes under Wine. The program logs
// on as a type-117 Multi-Gage, connects the arm through RDS (the stand-in's
// simulated arm), shows the arm's name, reports the RDS version to Korvane,
// turns a press of arm button 2 from the stand-in's script into the main
// dialog's mode step, and closes the RDS link when it shuts
// down: the RDS stand-in logs the unregistration.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/e2e/TarrowTestSupport.h"

using namespace tarrow_e2e;

namespace {

constexpr int kArmName = 1032;

class TarrowRds : public TarrowEndToEnd {
protected:
    void TearDown() override {
        TarrowEndToEnd::TearDown();
        rds_.End(500);
    }

    bool StartRds(const std::string& script, std::vector<std::string> args = {}) {
        const std::string scriptPath = dir_ + "\\rds-script.txt";
        FILE* f = std::fopen(scriptPath.c_str(), "wb");
        if (!f) return false;
        std::fwrite(script.data(), 1, script.size(), f);
        std::fclose(f);
        winauto::RemoveFile(dir_ + "\\rds.log");
        std::vector<std::string> all = {"--log", dir_ + "\\rds.log", "--script", scriptPath, "--quiet",
                                        "--max-run-ms", "120000", "--announce-ms", "500"};
        all.insert(all.end(), args.begin(), args.end());
        winauto::LaunchOptions options;
        options.arguments = all;
        std::string error;
        rds_ = winauto::Process::Start(winauto::WindowsPath(RDS_SERVICE_EXE), options, &error);
        EXPECT_TRUE(rds_.IsValid()) << error;
        return rds_.IsValid() && winauto::WaitUntil([&] { return RdsLogged(" note started"); }, kStartTimeoutMs);
    }
    std::string RdsLog() const { return winauto::ReadFile(dir_ + "\\rds.log"); }
    bool RdsLogged(const std::string& fragment) const { return RdsLog().find(fragment) != std::string::npos; }

    winauto::Process rds_;
};

TEST_F(TarrowRds, ConnectsTheArmTakesAButtonPressAndClosesTheLinkAtShutDown) {
    winauto::Screenshots shots(CurrentTestName());
    const uint16_t port = StartHost({});
    ASSERT_NE(port, 0);
    // The version is asked for at the end of the connect; the main dialog
    // polls the arm half a second after it opens.
    ASSERT_TRUE(StartRds("after 2015 +5000 press 2 400\n")) << RdsLog();
    ASSERT_TRUE(StartProgram(CommandLine(port)));

    Window main = winauto::WaitForWindow("Multi-Gage 2022.11.17", kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(main, nullptr) << EventLog() << RdsLog();
    ASSERT_TRUE(winauto::WaitForControlText(main, kArmName, [](const std::string& t) { return t == "Stand-in Arm"; },
                                            kStepTimeoutMs))
        << winauto::ControlText(main, kArmName);
    shots.Take(main, "main-dialog-connected");
    EXPECT_GE(StepIndex("rds arm connected name=\"Stand-in Arm\" version=\"6.6.0.1\""), 0) << EventLog();
    EXPECT_GE(StepIndex("hardware connected arm=\"Stand-in Arm\""), 0) << EventLog();
    EXPECT_TRUE(RdsLogged(" note registered client="));

    // A short press of button 2 ("Record / Accept") steps to the next
    // mode, which the main dialog announces (the event log keeps what is
    // spoken). Its own pause: the driver reads the press when it is released.
    ASSERT_TRUE(winauto::WaitUntil([&] { return EventLog().find("Stream Points") != std::string::npos; }, 20000))
        << EventLog() << RdsLog();
    shots.Take(main, "after-short-press");
    EXPECT_FALSE(RdsLogged(" recv id=2002 "));  // a short press makes no arm beep

    const std::vector<JsonValue> record = HostRecord();
    bool versionReported = false;
    for (const JsonValue& line : record) {
        if (Member(line, "class") != "KovaIPInstReportItem") continue;
        const JsonValue* fields = line.Find("fields");
        if (fields->Find("title")->AsString().rfind("Installed End-User RDS Version", 0) == 0) {
            versionReported = true;
            EXPECT_EQ(fields->Find("lines")->Text(), R"(["6.6.0.1"])");
        }
    }
    EXPECT_TRUE(versionReported);

    ASSERT_TRUE(winauto::Close(main));
    EXPECT_EQ(ExitCode(30000), 0ul) << EventLog();
    EXPECT_GE(StepIndex("shutdown driver deleted"), 0) << EventLog();
    ASSERT_TRUE(winauto::WaitUntil([&] { return RdsLogged(" unregistered"); }, kStepTimeoutMs)) << RdsLog();
    EXPECT_TRUE(RdsLogged(" recv id=2001 "));
}

TEST_F(TarrowRds, AnArmThatStaysDisconnectedOffersTheSimulatedArm) {
    winauto::Screenshots shots(CurrentTestName());
    const uint16_t port = StartHost({});
    ASSERT_NE(port, 0);
    ASSERT_TRUE(StartRds("", {"--disconnected"})) << RdsLog();
    ASSERT_TRUE(StartProgram(CommandLine(port)));

    Window box = winauto::WaitForMessageBox(program_.Id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << EventLog();
    EXPECT_EQ(winauto::MessageBoxText(box),
              "ROMER Connection failed.Check arm power and connection, or configuration in RDS Control Panel.\n\n"
              "Otherwise, run in Simulation mode?");
    shots.Take(box, "simulation-question");
    ASSERT_TRUE(winauto::PressMessageBoxButton(box, 6));  // IDYES
    Window main = winauto::WaitForWindow("Simulation 2022.11.17", kStartTimeoutMs, Match::Exact, program_.Id());
    ASSERT_NE(main, nullptr) << EventLog();
    shots.Take(main, "simulated-arm");
    EXPECT_GE(StepIndex("rds arm simulated"), 0) << EventLog();
    ASSERT_TRUE(winauto::Close(main));
    EXPECT_EQ(ExitCode(30000), 0ul) << EventLog();
    EXPECT_TRUE(winauto::WaitUntil([&] { return RdsLogged(" unregistered"); }, kStepTimeoutMs)) << RdsLog();
}

}  // namespace
