#pragma once
// Fixtures of the program's native tests: the application's owned objects
// made anew for each test, a folder of its own for the settings file, the
// program's step log read back, and the stand-in Korvane as a separate
// process (platform/kova/link/LinkTestSupport.h).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/net/Net.h"
#include "platform/ui/headless/Harness.h"
#include "settings/Store.h"

namespace tarrowtest {

using linktest::JsonValue;
using linktest::StandIn;

// The application as a fresh program finds it, for the time of one test.
class ProgramState {
public:
    explicit ProgramState(const std::string& name) {
        dir_ = linktest::TempDir(name);
        eventLog_ = (dir_ / "events.log").string();
        setenv("KOVA_EVENT_LOG", eventLog_.c_str(), 1);
        Reset();
        theApp.VersionText = CTarrowApp::kVersion;
    }
    ~ProgramState() {
        Reset();
        unsetenv("KOVA_EVENT_LOG");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    KovaArm& Link() { return *theApp.HostLink; }
    const std::filesystem::path& Dir() const { return dir_; }

    // The program's step lines, without the "step: " prefix, in order.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        std::ifstream in(eventLog_);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("step: ", 0) == 0) steps.push_back(line.substr(6));
        return steps;
    }
    // Index of the first step starting with `prefix`, or -1.
    int StepIndex(const std::string& prefix) const {
        const std::vector<std::string> steps = Steps();
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    int StepCount(const std::string& prefix) const {
        int n = 0;
        for (const std::string& s : Steps()) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::string AllSteps() const {
        std::string all;
        for (const std::string& s : Steps()) all += s + "\n";
        return all;
    }

    // The instrument given on the command line, Korvane at `port`.
    void CommandLineInstrument(uint16_t port, int id = 1) {
        Link().CommandLine.InstrumentGiven = true;
        Link().CommandLine.InstrumentId = id;
        Link().CommandLine.HostComputer = "127.0.0.1";
        Link().HostPort = port;
    }

private:
    void Reset() {
        theApp.DeleteOwnedObjects();
        theApp.CreateOwnedObjects();
        theApp.StopRequest = 0;
        theApp.m_pMainWnd = nullptr;
        Link().PersistenceFolder = dir_.string() + "/";
    }

    std::filesystem::path dir_;
    std::string eventLog_;
};

// A settings file as another run of the program would have saved it.
template <class F>
void WriteSettingsFile(const std::filesystem::path& dir, const char* fileName, F&& change) {
    KovaArm other;
    other.PersistenceFolder = dir.string() + "/";
    other.SettingsKey = fileName;
    change(other);
    ASSERT_TRUE(other.SaveSettings()) << other.LastSettingsError().str();
}

// Waits in real time, without pumping (the program runs on its own thread
// in a harness task), until the stand-in's record satisfies `done`.
template <class F> bool WaitForRecord(const StandIn& host, F done, int limitMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done(host.Lines())) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Indices of the record's entries of a direction, kind and class, in order.
inline int RecordIndex(const std::vector<JsonValue>& lines, const std::string& dir, const std::string& kind,
                       const std::string& cls = "") {
    for (size_t i = 0; i < lines.size(); ++i) {
        const JsonValue& l = lines[i];
        if (l.Find("dir")->AsString() != dir || l.Find("kind")->AsString() != kind) continue;
        if (!cls.empty() && (!l.Find("class") || l.Find("class")->AsString() != cls)) continue;
        return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tarrowtest
