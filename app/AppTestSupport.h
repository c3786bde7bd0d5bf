#pragma once
// Fixtures of the main dialog's and the host requests' native tests: the
// application's owned objects made anew for each test, the stand-in Korvane
// in a thread of the test with what it received read back between
// checkpoints, an arm driver whose capabilities a test sets, and the main
// dialog run modally as InitInstance runs it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "app/ToolDialogs.h"
#include "arm/ArmBase.h"
#include "hostlink/HostedTestSupport.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/net/Net.h"
#include "platform/ui/headless/Harness.h"
#include "settings/Store.h"
#include "settings/Units.h"

namespace apptest {

using hostedtest::Received;
using kova::host::InProcessHost;
using linktest::JsonValue;

// The simulated arm with the capabilities and the mouse mode a test sets.
class TestArm : public ArmBase {
public:
    bool faro = false;
    bool drellan = false;
    bool rds = false;
    bool liveUpdate = false;
    bool romer = false;
    int mouse = 0;
    int mouseToggles = 0;
    int calibrations = 0;
    int scannerStarts = 0;

    bool IsFaroArm() override { return faro; }
    bool IsDrellanArm() override { return drellan; }
    bool IsRdsArm() override { return rds; }
    bool IsLiveUpdateArm() override { return liveUpdate; }
    bool IsRomerArm() override { return romer; }
    int IsMouseMode() override { return mouse; }
    void SetMouseMode(bool on) override { mouse = on ? 1 : 0; }
    void ToggleMouseMode() override {
        mouse = mouse ? 0 : 1;
        ++mouseToggles;
    }
    void StartArmCalibration() override { ++calibrations; }
    // The simulated scanner's dialog has tests of its own; here a start is
    // only counted, so no modal scanner dialog stays open behind the case.
    int StartScanner() override {
        ++scannerStarts;
        return 1;
    }
};

class ProgramTest : public ::testing::Test {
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
        theApp.VersionText = CTarrowApp::kVersion;
        InterfaceActive = false;
        ConfigureAndMeasureBusy = false;
        ToolDialogs::Reset();
        Link().PersistenceFolder = dir_.string() + "/";
        Link().SettingsKey = "Kova_Multi-Gage_x64_ArmSettings.bin";
        Link().ArmFamily = 9;
        arm_ = new TestArm;
        theApp.ArmDriver = arm_;
        // Every launcher refuses at once while a scanner is mounted (or, for
        // a mode not yet in the program, answers failed): no mode dialog opens.
        arm_->ScannerProbe = 1;
    }
    void TearDown() override {
        harness_->Shutdown();
        mainDialog_.reset();
        if (theApp.ArmDriver == arm_) delete arm_;
        theApp.ArmDriver = nullptr;
        theApp.m_pMainWnd = nullptr;
        theApp.CurrentModeDialog = nullptr;
        InterfaceActive = false;
        ConfigureAndMeasureBusy = false;
        ToolDialogs::Reset();
        if (theApp.HostLink) theApp.HostLink->DisconnectFromKova();
        theApp.DeleteOwnedObjects();
        theApp.CreateOwnedObjects();
        host_.reset();
        fw::net::Shutdown();
        harness_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Log-on, channel and configuration against a fresh stand-in.
    void Connect() {
        KovaArm& link = Link();
        ASSERT_NO_FATAL_FAILURE(hostedtest::LogOn(host_, dir_, link, {}, "",
                                                  [&link] { return link.Configured || link.IsConfigured(); }));
        link.ArmFamily = 9;
        Checkpoint();
    }

    // The packets Korvane received since the last checkpoint: a marker
    // packet goes out on the ordered channel and is waited for.
    std::vector<Received> Checkpoint() {
        ++markers_;
        harness_->Run([&] { Link().ProcessCompleted(kMarker); });
        return hostedtest::PacketsBeforeMarker(*host_, markers_, IsMarker);
    }
    static std::vector<Received> OfClass(const std::vector<Received>& packets, const std::string& cls) {
        return hostedtest::OfClass(packets, cls);
    }
    static std::vector<int64_t> Ints(const std::vector<Received>& packets, const std::string& cls,
                                     const char* field) {
        std::vector<int64_t> out;
        for (const Received& p : OfClass(packets, cls)) {
            const JsonValue* v = p.fields.Find(field);
            out.push_back(v->Text() == "true" ? 1 : v->Text() == "false" ? 0 : v->AsInt64());
        }
        return out;
    }

    // The main dialog run modally; with startup, through its start-up.
    CTarrowDlg& StartMainDialog(bool startup = true) {
        mainDialog_ = std::make_unique<CTarrowDlg>();
        mainTask_ = harness_->Start([this] {
            theApp.m_pMainWnd = mainDialog_.get();
            const int result = mainDialog_->DoModal();
            theApp.m_pMainWnd = nullptr;
            return result;
        });
        main_ = mainDialog_->m_hWnd;
        if (startup) harness_->Advance(CTarrowDlg::kStartupDelayMs + 5);
        return *mainDialog_;
    }

    // Launchers called: with the scanner mounted, each refuses with the stop
    // sound, so no mode dialog opens behind the test.
    int LauncherCalls() const {
        int n = 0;
        for (const auto& b : harness_->Beeps()) n += (b.messageBeep && b.type == MB_ICONHAND) ? 1 : 0;
        return n;
    }
    std::vector<CString> Spoken() const {
        std::vector<CString> out;
        for (const auto& r : Link().Speech.Requests()) out.push_back(r.text);
        return out;
    }
    int SimpleBeeps() const {
        int n = 0;
        for (const auto& b : harness_->Beeps()) n += (b.messageBeep && b.type == 0xFFFFFFFF) ? 1 : 0;
        return n;
    }

    static KovaArm& Link() { return *theApp.HostLink; }
    static Store& S() { return *theApp.HostLink->Store; }
    TestArm& Arm() { return *arm_; }
    CTarrowDlg& Dialog() { return *mainDialog_; }

    static constexpr int kMarker = 77;
    std::unique_ptr<fw::headless::Harness> harness_;
    linktest::LogCapture log_;
    std::filesystem::path dir_;
    std::unique_ptr<InProcessHost> host_;
    TestArm* arm_ = nullptr;
    std::unique_ptr<CTarrowDlg> mainDialog_;
    fw::headless::Harness::Task mainTask_;
    HWND main_ = nullptr;

private:
    static bool IsMarker(const JsonValue& l) {
        const JsonValue* cls = l.Find("class");
        return l.Find("dir")->AsString() == "in" && cls && cls->AsString() == "KovaInstProcessCompleted" &&
               l.Find("fields")->Find("result")->AsInt64() == kMarker;
    }
    int markers_ = 0;
};

}  // namespace apptest
