#pragma once
// The program as the settings dialogs find it, for their tests: the host
// link with its settings and an arm driver whose family the test chooses,
// and the driver of the dialogs (DialogDriver.h).

#include "tools/DialogDriver.h"  // first: <windows.h> before the framework

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "settings/Store.h"
#include "settings/Units.h"

namespace dialogtest {

// An arm of a chosen family that notes the probe calls it receives.
class TestArm : public ArmBase {
public:
    bool romer = false, faro = false, sensor = false, probeId = false, colour = false, triggerScan = false,
         rds = false;
    int buttons = 2;
    int sensedProbe = 7;
    bool probeKnown = true;
    std::vector<std::string> calls;

    bool IsRomerArm() override { return romer; }
    bool IsFaroArm() override { return faro; }
    bool IsSensorArm() override { return sensor; }
    bool IsProbeIdArm() override { return probeId; }
    bool IsColourButtonArm() override { return colour; }
    bool IsTriggerScanArm() override { return triggerScan; }
    bool IsRdsArm() override { return rds; }
    int GetButtonCount() override { return buttons; }
    int GetSensedProbeId() override { return sensedProbe; }
    void SetProbe(int id) override { calls.push_back("SetProbe " + std::to_string(id)); }
    int CheckProbe() override {
        calls.push_back("CheckProbe");
        return probeKnown ? 1 : 0;
    }
    void SetProbeAutoDetect(bool on) override { calls.push_back(on ? "AutoDetect on" : "AutoDetect off"); }
    void ShowArmUtility() override { calls.push_back("ShowArmUtility"); }
    int ShowControlPanel() override {
        calls.push_back("ShowControlPanel");
        return 1;
    }
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver_ = std::make_unique<DialogDriver>();
        theApp.DeleteOwnedObjects();
        theApp.CreateOwnedObjects();
        InterfaceActive = false;
        arm_ = new TestArm;
        theApp.ArmDriver = arm_;
    }
    void TearDown() override {
        driver_.reset();
        theApp.ArmDriver = nullptr;
        delete arm_;
        theApp.DeleteOwnedObjects();
        InterfaceActive = false;
    }

    DialogDriver& D() { return *driver_; }
    TestArm& Arm() { return *arm_; }
    Store& S() { return *theApp.HostLink->Store; }
    Units& U() { return *theApp.HostLink->Units; }
    KovaArm& Link() { return *theApp.HostLink; }

    std::unique_ptr<DialogDriver> driver_;
    TestArm* arm_ = nullptr;
};

inline double Number(const CString& text) { return std::stod(text.str()); }

}  // namespace dialogtest
