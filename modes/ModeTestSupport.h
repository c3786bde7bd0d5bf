#pragma once
// Fixtures of the mode dialogs' tests, on the program fixture shared with the
// main dialog's tests: what the stand-in Korvane received read back between
// checkpoints, an arm driver whose capabilities, readiness and button
// readings a test sets, the names a measurement starts from, a launcher run
// as the program, and readers of the packets' fields.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramTestSupport.h"
#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "hostlink/HostedTestSupport.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/net/Net.h"
#include "platform/ui/headless/Harness.h"
#include "settings/Store.h"
#include "settings/Units.h"

namespace modetest {

using hostedtest::Received;
using kova::host::InProcessHost;
using linktest::JsonValue;

inline constexpr double kInch = 0.0254;
inline constexpr double kPi = 3.14159265358979323846;
inline const char* const kMeasurement = "KovaIPMeasurement";
inline const char* const kRemove = "KovaInstRemoveLastMeasurement";
inline const char* const kInitiated = "KovaInstMeasurementInitiated";

// Readers of the packets' fields.
inline Vector Vec(const JsonValue* v) {
    const auto& items = v->Items();
    return Vector(items.at(0).AsDouble(), items.at(1).AsDouble(), items.at(2).AsDouble());
}
inline std::vector<std::string> Strings(const JsonValue* v) {
    std::vector<std::string> out;
    for (const JsonValue& s : v->Items()) out.push_back(s.AsString());
    return out;
}
inline size_t ItemCount(const Received& p) { return p.fields.Find("dataItems")->Items().size(); }
inline Vector ItemPosition(const Received& p, size_t i = 0) {
    return Vec(p.fields.Find("dataItems")->Items().at(i).Find("position"));
}

inline void ExpectNear(const Vector& a, const Vector& b, double tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}
inline void ExpectNear(const Vector& a, const Vector& b, const char* what) { ExpectNear(a, b, 1e-9, what); }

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

class ModeTest : public hostedtest::ProgramTest<TestArm> {
protected:
    void SetUp() override {
        hostedtest::ProgramTest<TestArm>::SetUp();
        // Every live update goes out (any joint "moves" past a negative
        // threshold), from a probe off the x axis.
        S().JointUpdateThreshold = -1.0;
        arm_->Position = Vector(0.1, 0.2, 0.3);
        S().AutoCorrectModel = 0;
    }

    // Log-on, channel and configuration against a fresh stand-in.
    void Connect(std::vector<std::string> args = {}) {
        ASSERT_NO_FATAL_FAILURE(hostedtest::LogOn(host_, dir_, Link(), std::move(args)));
        // Whatever the log-on sent stays before the first checkpoint.
        Checkpoint();
    }

    // The names a measurement starts from, then the main dialog through its
    // start-up, with what that sent left before the next checkpoint.
    void StartMeasuring(const char* group = "G") {
        S().CollectionName = "C";
        S().GroupName = group;
        S().PointName = "P1";
        S().PointNameIncrement = 1;
        S().IncrementGroupAfterMeasurement = 1;
        S().MeasureQueryInterval = 0.01;
        StartMainDialog();
        Checkpoint();
    }

    // A real arm whose software buttons act at once, with the probe where
    // the test puts it (no simulation moves it).
    void UseRealArm() {
        Arm().Connected = 1;
        S().SoftwareArmButtons = true;
    }

    // Runs a launcher as the program; it stays in its mode's modal loop
    // until the test ends the mode, then finished_ and result_ tell.
    void Launch(std::function<int()> launcher) {
        finished_ = false;
        harness_->Run([this, launcher] {
            result_ = launcher();
            finished_ = true;
        });
    }

    // The packets Korvane received since the last checkpoint. A marker
    // packet goes out on the ordered channel and is waited for, so every
    // packet sent before it has been recorded; the markers themselves are
    // left out. Called on the test thread while the program is idle.
    std::vector<Received> Checkpoint() {
        ++markers_;
        harness_->Run([&] { Link().SetInterfaceBusy(false); });
        return hostedtest::PacketsBeforeMarker(*host_, markers_, IsMarker);
    }
    // Those less the name notices that every name step sends.
    std::vector<Received> Sent() {
        std::vector<Received> out;
        for (Received& p : Checkpoint())
            if (p.cls != "KovaInstCGTargetNameChanged") out.push_back(std::move(p));
        return out;
    }
    static std::vector<std::string> Classes(const std::vector<Received>& packets) {
        std::vector<std::string> out;
        for (const Received& p : packets) out.push_back(p.cls);
        return out;
    }
    static std::vector<Received> OfClass(const std::vector<Received>& packets, const std::string& cls) {
        return hostedtest::OfClass(packets, cls);
    }

    // The main dialog, started and through its start-up.
    CTarrowDlg& StartMainDialog() {
        RunMainDialog();
        harness_->Advance(CTarrowDlg::kStartupDelayMs);
        return *mainDialog_;
    }

    // Tone beeps (not system sounds) of a frequency.
    int Tones(DWORD frequency) const {
        int n = 0;
        for (const auto& b : harness_->Beeps()) n += (!b.messageBeep && b.frequency == frequency) ? 1 : 0;
        return n;
    }

    bool finished_ = false;
    int result_ = -99;

private:
    static bool IsMarker(const JsonValue& l) {
        const JsonValue* cls = l.Find("class");
        return l.Find("dir")->AsString() == "in" && cls && cls->AsString() == "KovaInstInterfaceBusy";
    }
    int markers_ = 0;
};

}  // namespace modetest
