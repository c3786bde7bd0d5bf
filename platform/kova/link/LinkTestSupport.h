#pragma once
// Fixtures of the host link's tests: the stand-in Korvane as a child process
// with its JSON record, an instrument program that records the virtual calls
// it receives, the library's log lines, and a real-time bounded pump.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "platform/kova/link/ChildProcess.h"
#endif
#include "peers/host/HostRecord.h"
#include "platform/kova/link/KovaInstBase.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/protocol/Json.h"
#include "platform/kova/util/LogCaptureTestSupport.h"

namespace linktest {

using kova::protocol::JsonValue;

// Pumps (Delay with pumping) until done() or the real-time limit.
template <class F> bool PumpUntil(F done, int limitMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        Delay(0.01, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
}

// The library's log lines while it lives.
using kova::testing::LogCapture;

inline std::filesystem::path TempDir(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kova_link_test_" +
                                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
                                 name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// What the stand-in recorded, read back as JSON objects.
using kova::host::FindInRecord;
using kova::host::ReadRecord;

#ifndef _WIN32
// kova_host run for one test as a child process.
class StandIn {
public:
    StandIn(const std::string& name, std::vector<std::string> args, const std::string& script = "") {
        dir_ = TempDir(name);
        log_ = (dir_ / "host.jsonl").string();
        std::vector<std::string> all = {"--port", "0", "--log", log_, "--quiet", "--max-run-ms", "60000"};
        if (!script.empty()) {
            const std::string path = (dir_ / "script.txt").string();
            std::ofstream(path) << script;
            all.push_back("--script");
            all.push_back(path);
        }
        all.insert(all.end(), args.begin(), args.end());
        started_ = process_.Start(KOVA_HOST_EXE, all);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (started_ && port_ == 0 && std::chrono::steady_clock::now() < end) {
            for (const JsonValue& line : Lines()) {
                if (line.Find("kind")->AsString() == "listening")
                    port_ = static_cast<uint16_t>(line.Find("fields")->Find("port")->AsInt64());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~StandIn() {
        process_.Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    uint16_t Port() const { return port_; }
    int WaitForExit(int ms) { return process_.Wait(std::chrono::milliseconds(ms)); }

    std::vector<JsonValue> Lines() const { return ReadRecord(log_); }
    // Record entries of a direction and kind (and class, when given).
    std::vector<JsonValue> Find(const std::string& dir, const std::string& kind, const std::string& cls = "") const {
        return FindInRecord(Lines(), dir, kind, cls);
    }
    // Waits (pumping the program) until the record holds such an entry.
    bool WaitFor(const std::string& dir, const std::string& kind, const std::string& cls = "", int ms = 5000) const {
        return PumpUntil([&] { return !Find(dir, kind, cls).empty(); }, ms);
    }

private:
    std::filesystem::path dir_;
    std::string log_;
    ChildProcess process_;
    bool started_ = false;
    uint16_t port_ = 0;
};
#endif

// An instrument program that records the calls it receives.
class RecordingInstrument : public KovaInstBase {
public:
    RecordingInstrument() : KovaInstBase(1, 1) {
        InstrumentId = 1;
        InstrumentName = "Arm 1";
        UserName = "tester";
        ProgramVersion = "2022.11.17";
    }

    std::vector<std::string> calls;
    int configurations = 0;
    int configurationsInsideDelay = 0;
    int scaleChanges = 0;
    int heartbeatStops = 0;
    bool nestedDeliverySeen = false;
    bool pumpInsideMeasureRequest = false;
    KovaInstrumentConfiguration lastConfiguration;
    int insideDelay = 0;

    bool PumpingDelay(double seconds) {
        ++insideDelay;
        const bool r = Delay(seconds, 1);
        --insideDelay;
        return r;
    }

    void Add(const std::string& call) { calls.push_back(call); }
    bool Called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }

    void GetInterfaceCodes(int& a, int& b) override {
        a = 1;
        b = 2;
    }
    void OnInstrumentConfiguration(const KovaInstrumentConfiguration& c) override {
        ++configurations;
        if (insideDelay) ++configurationsInsideDelay;
        lastConfiguration = c;
    }
    void OnScaleFactorChanged() override { ++scaleChanges; }
    void OnHeartbeatStopped() override {
        ++heartbeatStops;
        KovaInstBase::OnHeartbeatStopped();
    }
    int OnCommandString(const CString& text) override {
        Add("command:" + text.str());
        return text == "Calibrate" ? 1 : 0;
    }
    void OnConfigureAndMeasure(KovaHostConfigureAndMeasure& r) override {
        Add("configure-and-measure:" + r.Profile.str());
        r.Result = 1;
        r.ErrorText = "measured " + r.Profile;
    }
    void OnMeasureRequest(const KovaHostMeasure& r) override {
        Add("measure:" + r.CollectionName.str() + "/" + r.GroupName.str() + "/" + r.TargetName.str());
        if (pumpInsideMeasureRequest) {
            // The program measures with pumping waits; Korvane's next request
            // must still come in meanwhile.
            const size_t before = calls.size();
            nestedDeliverySeen = PumpUntil([&] { return calls.size() > before; }, 3000);
        }
    }
    void OnKovaIRCAction(const KovaIRCAction& a) override {
        Add(std::string(a.IsKindOf(FW_RUNTIME_CLASS(KovaIRCActionArm)) ? "irc-arm:" : "irc:") +
            std::to_string(a.ActionCode) + "=" + std::to_string(a.Value));
    }
    void OnGeometryFromKova(const KovaIPGeom& g) override { Add(std::string("geometry:") + g.ClassName() + ":" + g.Name.str()); }
    int OnGeometriesFromKova(const KovaHostGeometries& g) override {
        std::string s = "geometries:";
        for (int i = 0; i < g.GetCount(); ++i) s += std::string(g.GetAt(i)->ClassName()) + ",";
        Add(s);
        return g.GetCount();
    }
    void OnUnitsChanged(const KovaHostUnits& u) override {
        Add("units:" + std::to_string(u.LengthCode) + "," + std::to_string(u.OtherCode));
    }
    void ActivateInterface(bool toggle) override { Add(std::string("activate:") + (toggle ? "1" : "0")); }
    void OnAutoMeasProximity(const KovaPacket& m) override { Add(std::string("auto-prox:") + m.ClassName()); }
    void OnStartStopMeasuring(const KovaHostStartStop& r) override { Add("start-stop:" + std::to_string(r.Code)); }
    void OnMeasurementGroup(const KovaIPMeasGroup& g) override { Add("group:" + std::to_string(g.GetPointCount())); }
};

}  // namespace linktest
