#pragma once
// The interface program and the stand-in Korvane as two processes of their
// own under Wine, for the end-to-end tests: each test gets a folder for the
// stand-in's record, the program's event log and its persistence folder.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/kova/protocol/Json.h"
#include "testing/winauto/WinAuto.h"

namespace tarrow_e2e {

using kova::protocol::JsonValue;
using winauto::Match;
using winauto::Window;

// Wine starts a fresh program in a second or two; later steps are quicker.
constexpr unsigned kStartTimeoutMs = 20000;
constexpr unsigned kStepTimeoutMs = 10000;

inline std::string CurrentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

inline std::vector<JsonValue> ParseLines(const std::string& text) {
    std::vector<JsonValue> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // a line still being written
        try {
            lines.push_back(JsonValue::Parse(text.substr(start, end - start)));
        } catch (const kova::protocol::JsonError&) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

inline std::string Member(const JsonValue& line, const char* name) {
    const JsonValue* v = line.Find(name);
    return v ? v->AsString() : std::string();
}

// Index of the first record entry of a direction, kind and class; -1 if none.
inline int RecordIndex(const std::vector<JsonValue>& lines, const std::string& dir, const std::string& kind,
                       const std::string& cls = "") {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Member(lines[i], "dir") != dir || Member(lines[i], "kind") != kind) continue;
        if (!cls.empty() && Member(lines[i], "class") != cls) continue;
        return static_cast<int>(i);
    }
    return -1;
}

class TarrowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(winauto::DisplayAvailable(&why)) << why;
        dir_ = winauto::ArtifactDirectory() + "\\tarrow\\" + CurrentTestName();
        persistence_ = dir_ + "\\persistence";
        ASSERT_TRUE(winauto::MakeDirectories(persistence_)) << persistence_;
        for (const char* f : {"\\host.jsonl", "\\events.log", "\\script.txt"}) winauto::RemoveFile(dir_ + f);
        RemoveSettingsFiles();
    }
    void TearDown() override {
        program_.End(5000);  // the shut-down waits about a second and a half
        host_.End(500);
    }

    void RemoveSettingsFiles() {
        for (const char* f : {"Kova_Multi-Gage_x64_ArmSettings.bin", "Kova_Absolute_SI_SE_x64_ArmSettings.bin",
                              "Kova_Absolute_x64_ArmSettings.bin", "Kova_Simulation_ArmSettings"})
            winauto::RemoveFile(persistence_ + "\\" + f);
    }

    // The stand-in on a free port; returns the port, 0 when it did not start.
    uint16_t StartHost(std::vector<std::string> args, const std::string& script = "") {
        std::vector<std::string> all = {"--port", "0", "--log", dir_ + "\\host.jsonl", "--quiet", "--max-run-ms",
                                        "90000"};
        if (!script.empty()) {
            const std::string path = dir_ + "\\script.txt";
            FILE* f = std::fopen(path.c_str(), "wb");
            if (!f) return 0;
            std::fwrite(script.data(), 1, script.size(), f);
            std::fclose(f);
            all.push_back("--script");
            all.push_back(path);
        }
        all.insert(all.end(), args.begin(), args.end());
        winauto::LaunchOptions options;
        options.arguments = all;
        std::string error;
        host_ = winauto::Process::Start(winauto::WindowsPath(KOVA_HOST_EXE), options, &error);
        if (!host_.IsValid()) {
            ADD_FAILURE() << "the stand-in did not start: " << error;
            return 0;
        }
        uint16_t port = 0;
        winauto::WaitUntil(
            [&] {
                for (const JsonValue& line : HostRecord())
                    if (Member(line, "kind") == "listening")
                        port = static_cast<uint16_t>(line.Find("fields")->Find("port")->AsInt64());
                return port != 0;
            },
            kStartTimeoutMs);
        return port;
    }

    bool StartProgram(std::vector<std::string> args) {
        winauto::LaunchOptions options;
        options.arguments = std::move(args);
        options.environment["KOVA_EVENT_LOG"] = dir_ + "\\events.log";
        options.environment["KOVA_PERSISTENCE_DIR"] = persistence_;
        std::string error;
        program_ = winauto::Process::Start(winauto::WindowsPath(TARROW_EXE), options, &error);
        EXPECT_TRUE(program_.IsValid()) << error;
        return program_.IsValid();
    }

    // Without an RDS service the RDS driver asks whether to go on with the
    // simulated arm; true once Yes was pressed.
    bool AcceptSimulatedArm() {
        Window box = winauto::WaitForMessageBox(program_.Id(), kStartTimeoutMs);
        if (!box || winauto::MessageBoxText(box).rfind("ROMER Connection failed.", 0) != 0) return false;
        return winauto::PressMessageBoxButton(box, 6);  // IDYES
    }

    std::vector<std::string> CommandLine(uint16_t port) {
        return {"-host", "127.0.0.1", "-port", std::to_string(port), "-instrument", "1"};
    }

    std::vector<JsonValue> HostRecord() const { return ParseLines(winauto::ReadFile(dir_ + "\\host.jsonl")); }

    // The program's step lines without their "step: " prefix.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        const std::string text = winauto::ReadFile(dir_ + "\\events.log");
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("step: ", 0) == 0) steps.push_back(line.substr(6));
            start = end + 1;
        }
        return steps;
    }
    int StepIndex(const std::string& prefix) const {
        const std::vector<std::string> steps = Steps();
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    std::string EventLog() const { return winauto::ReadFile(dir_ + "\\events.log"); }

    std::optional<unsigned long> ExitCode(unsigned timeoutMs = kStepTimeoutMs) { return program_.WaitForExit(timeoutMs); }

    std::string dir_;
    std::string persistence_;
    winauto::Process host_;
    winauto::Process program_;
};

}  // namespace tarrow_e2e
