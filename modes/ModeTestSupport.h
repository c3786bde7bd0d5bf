#pragma once
// Fixtures of the mode dialogs' tests (headless backend): the application's
// owned objects made anew for each test, the stand-in Korvane in a thread of
// the test with its record read back between checkpoints, an arm driver
// whose capabilities, readiness and button readings a test sets, and the
// dialogs of a test kept until the harness has ended their modal runs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "peers/host/HostServer.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/net/Net.h"
#include "platform/ui/headless/Harness.h"
#include "settings/Store.h"
#include "settings/Units.h"

namespace modetest {

using linktest::JsonValue;

// The stand-in's server in a thread of this process, its record in a file.
class InProcessHost {
public:
    InProcessHost(const std::filesystem::path& dir, std::vector<std::string> args = {}) {
        log_ = (dir / "host.jsonl").string();
        std::vector<std::string> all = {"--port", "0", "--log", log_, "--quiet", "--max-run-ms", "120000",
                                        "--no-heartbeat"};
        all.insert(all.end(), args.begin(), args.end());
        kova::host::HostOptions options;
        kova::host::Script script;
        std::string error;
        if (!kova::host::ParseHostOptions(all, options, error) || !kova::host::ParseScript("", script, error)) return;
        server_ = std::make_unique<kova::host::HostServer>(options, std::move(script));
        thread_ = std::thread([this] { server_->Run(); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (port_ == 0 && std::chrono::steady_clock::now() < end) {
            for (const JsonValue& l : linktest::ReadRecord(log_))
                if (l.Find("kind")->AsString() == "listening")
                    port_ = static_cast<uint16_t>(l.Find("fields")->Find("port")->AsInt64());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~InProcessHost() {
        if (server_) server_->RequestStop();
        if (thread_.joinable()) thread_.join();
    }
    uint16_t Port() const { return port_; }
    std::vector<JsonValue> Record() const { return linktest::ReadRecord(log_); }

private:
    std::string log_;
    std::unique_ptr<kova::host::HostServer> server_;
    std::thread thread_;
    uint16_t port_ = 0;
};

// The packets Korvane received, in order, as (class, fields).
struct Received {
    std::string cls;
    JsonValue fields;
};

// An arm driver for the modes: the simulated arm, or (Connected) a real arm
// whose buttons read as `reading` at every poll unless a software press is
// pending, as the RDS driver's do.
class TestArm : public ArmBase {
public:
    bool romer = false;
    bool probeOk = true;
    bool ready = true;
    bool rds = false;
    bool triggerScan = false;
    bool drellan = false;
    int mouse = 0;
    int reading = 0;
    int probeChecks = 0;
    int polls = 0;
    // Positions the probe takes at successive polls, in turn (none: it
    // stays where it is put).
    std::vector<Vector> path;
    size_t step = 0;
    std::vector<int> patterns;
    std::vector<bool> mouseSets;

    bool IsRomerArm() override { return romer; }
    bool IsRdsArm() override { return rds; }
    bool IsTriggerScanArm() override { return triggerScan; }
    bool IsDrellanArm() override { return drellan; }
    bool IsReady() override { return ready; }
    int CheckProbe() override {
        ++probeChecks;
        return probeOk ? 1 : 0;
    }
    int Poll() override {
        ++polls;
        return ArmBase::Poll();
    }
    int ReadPosition() override {
        if (!path.empty()) {
            Position = path[step++ % path.size()];
            ProbeTransform.SetTranslation(Position);
        }
        return 1;
    }
    int ReadButtons() override {
        if (Connected && !SoftwarePressPending) ButtonEvent = reading;
        return 1;
    }
    void PlayBeepPattern(int pattern) override { patterns.push_back(pattern); }
    int IsMouseMode() override { return mouse; }
    void SetMouseMode(bool on) override {
        mouse = on ? 1 : 0;
        mouseSets.push_back(on);
    }
};

class ModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<fw::headless::Harness>();
        harness_->System().SetHomeThread(std::this_thread::get_id());
        ASSERT_TRUE(fw::net::Startup().ok());
        dir_ = linktest::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        theApp.DeleteOwnedObjects();
        theApp.CreateOwnedObjects();
        theApp.StopRequest = 0;
        theApp.m_pMainWnd = nullptr;
        InterfaceActive = false;
        Link().PersistenceFolder = dir_.string() + "/";
        arm_ = new TestArm;
        theApp.ArmDriver = arm_;
        // Every live update goes out (any joint "moves" past a negative
        // threshold), from a probe off the x axis.
        S().JointUpdateThreshold = -1.0;
        arm_->Position = Vector(0.1, 0.2, 0.3);
        S().AutoCorrectModel = 0;
    }
    void TearDown() override {
        harness_->Shutdown();
        dialogs_.clear();
        mainDialog_.reset();
        if (theApp.ArmDriver == arm_) delete arm_;
        theApp.ArmDriver = nullptr;
        theApp.m_pMainWnd = nullptr;
        theApp.CurrentModeDialog = nullptr;
        InterfaceActive = false;
        if (theApp.HostLink) theApp.HostLink->DisconnectFromKova();
        theApp.DeleteOwnedObjects();
        host_.reset();
        fw::net::Shutdown();
        harness_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Log-on, channel and configuration against a fresh stand-in.
    void Connect(std::vector<std::string> args = {}) {
        host_ = std::make_unique<InProcessHost>(dir_, args);
        ASSERT_NE(host_->Port(), 0);
        KovaArm& link = Link();
        link.WatchHeartbeat = false;
        link.HostPort = host_->Port();
        link.InstrumentId = 1;
        link.InstrumentName = "Arm 1";
        ASSERT_EQ(link.ConnectToKova(), 1) << link.LastLogOnError.str();
        ASSERT_EQ(link.ActivateInstQuickSock(), 1);
        ASSERT_TRUE(linktest::PumpUntil([&] { return link.Configured; }));
        // Whatever the log-on sent stays before the first checkpoint.
        Checkpoint();
    }

    // The packets Korvane received since the last checkpoint. A marker
    // packet goes out on the ordered channel and is waited for, so every
    // packet sent before it has been recorded; the markers themselves are
    // left out. Called on the test thread while the program is idle.
    std::vector<Received> Checkpoint() {
        ++markers_;
        harness_->Run([&] { Link().SetInterfaceBusy(false); });
        std::vector<JsonValue> lines;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            lines = host_->Record();
            int seen = 0;
            for (const JsonValue& l : lines) seen += IsMarker(l) ? 1 : 0;
            if (seen >= markers_ || std::chrono::steady_clock::now() >= end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::vector<Received> out;
        int seen = 0;
        for (const JsonValue& l : lines) {
            if (IsMarker(l)) {
                ++seen;
                continue;
            }
            if (seen != markers_ - 1 || l.Find("dir")->AsString() != "in" || l.Find("kind")->AsString() != "Packet")
                continue;
            const JsonValue* cls = l.Find("class");
            const JsonValue* fields = l.Find("fields");
            out.push_back({cls ? cls->AsString() : std::string(), fields ? *fields : JsonValue()});
        }
        return out;
    }
    static std::vector<std::string> Classes(const std::vector<Received>& packets) {
        std::vector<std::string> out;
        for (const Received& p : packets) out.push_back(p.cls);
        return out;
    }
    static std::vector<Received> OfClass(const std::vector<Received>& packets, const std::string& cls) {
        std::vector<Received> out;
        for (const Received& p : packets)
            if (p.cls == cls) out.push_back(p);
        return out;
    }

    // A dialog that lives until the harness has ended its modal run.
    template <class D, class... A> D& Make(A&&... args) {
        auto dialog = std::make_unique<D>(std::forward<A>(args)...);
        D& ref = *dialog;
        dialogs_.push_back(std::move(dialog));
        return ref;
    }

    // The main dialog, started and through its start-up.
    CTarrowDlg& StartMainDialog() {
        mainDialog_ = std::make_unique<CTarrowDlg>();
        mainTask_ = harness_->Start([this] {
            theApp.m_pMainWnd = mainDialog_.get();
            const int result = mainDialog_->DoModal();
            theApp.m_pMainWnd = nullptr;
            return result;
        });
        harness_->Advance(CTarrowDlg::kStartupDelayMs);
        return *mainDialog_;
    }

    // Tone beeps (not system sounds) of a frequency.
    int Tones(DWORD frequency) const {
        int n = 0;
        for (const auto& b : harness_->Beeps()) n += (!b.messageBeep && b.frequency == frequency) ? 1 : 0;
        return n;
    }
    std::vector<CString> Spoken() const {
        std::vector<CString> out;
        for (const auto& r : Link().Speech.Requests()) out.push_back(r.text);
        return out;
    }

    static KovaArm& Link() { return *theApp.HostLink; }
    static Store& S() { return *theApp.HostLink->Store; }
    TestArm& Arm() { return *arm_; }

    std::unique_ptr<fw::headless::Harness> harness_;
    linktest::LogCapture log_;
    std::filesystem::path dir_;
    std::unique_ptr<InProcessHost> host_;
    TestArm* arm_ = nullptr;
    std::vector<std::unique_ptr<CDialog>> dialogs_;
    std::unique_ptr<CTarrowDlg> mainDialog_;
    fw::headless::Harness::Task mainTask_;

private:
    static bool IsMarker(const JsonValue& l) {
        const JsonValue* cls = l.Find("class");
        return l.Find("dir")->AsString() == "in" && cls && cls->AsString() == "KovaInstInterfaceBusy";
    }
    int markers_ = 0;
};

}  // namespace modetest
