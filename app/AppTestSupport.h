#pragma once
// Fixtures of the main dialog's and the host requests' native tests, on the
// program fixture shared with the mode tests: what the stand-in Korvane
// received read back between checkpoints, an arm driver whose capabilities
// a test sets, and the main dialog through its start-up.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramTestSupport.h"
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

class ProgramTest : public hostedtest::ProgramTest<TestArm> {
protected:
    void SetUp() override {
        hostedtest::ProgramTest<TestArm>::SetUp();
        theApp.VersionText = CTarrowApp::kVersion;
        Link().SettingsKey = "Kova_Multi-Gage_x64_ArmSettings.bin";
        Link().ArmFamily = 9;
        // Every launcher refuses at once while a scanner is mounted (or, for
        // a mode not yet in the program, answers failed): no mode dialog opens.
        arm_->ScannerProbe = 1;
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
        RunMainDialog();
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
    int SimpleBeeps() const {
        int n = 0;
        for (const auto& b : harness_->Beeps()) n += (b.messageBeep && b.type == 0xFFFFFFFF) ? 1 : 0;
        return n;
    }

    CTarrowDlg& Dialog() { return *mainDialog_; }

    static constexpr int kMarker = 77;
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
