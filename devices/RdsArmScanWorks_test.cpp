// The RDS driver's start of a ScanWorks run: the scanner switch, a run or a
// scanner log already there, the simulated scanner while the arm is not
// connected, a start without ScanWorks, which ends with the log closed, and
// a run that two callers end at once.
#include <gtest/gtest.h>

#include "devices/DExternalScannerMeas.h"
#include "devices/RdsArm.h"
#include "devices/RdsArmTestSupport.h"
#include "devices/rds/RequestRecords.h"
#include "modes/DGenMeas.h"

using namespace rdsarm_test;
using namespace Rds::Api;

namespace {

constexpr const char* kSwitchOff = "Arm Scanner switch is OFF.\nJust use the arm's scanner switch to turn on the line scanner.";

TEST_F(DriverTest, ScanWorksNeedsTheScannerSwitchOn) {
    Connect();
    harness_.AnswerMessageBox(IDOK, kSwitchOff);
    EXPECT_FALSE(arm_->StartScanWorks());
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_EQ(harness_.MessageBoxes()[0].caption, CString("Scanner"));
    EXPECT_TRUE(harness_.MessageBoxes()[0].type & MB_TOPMOST);
    EXPECT_FALSE(arm_->DialogTracker.IsPopped());
    EXPECT_FALSE(arm_->IsScanning());
}

TEST_F(DriverTest, ScanWorksAlreadyRunningOrWithItsLogOpenIsNotStartedAgain) {
    Connect();
    arm_->ScannerProbe = 1;
    arm_->SetScanning(true);
    EXPECT_TRUE(arm_->StartScanWorks());
    EXPECT_FALSE(arm_->DialogTracker.IsPopped());

    arm_->SetScanning(false);
    ASSERT_TRUE(arm_->DialogTracker.Popup(std::make_unique<DExternalScannerMeas>(*arm_)));
    CDialog* log = arm_->DialogTracker.GetDialog();
    EXPECT_TRUE(arm_->StartScanWorks());
    // The same window, and neither the listener nor a command connection.
    EXPECT_EQ(arm_->DialogTracker.GetDialog(), log);
    EXPECT_FALSE(arm_->GetScanWorksLink().HasListenerThread());
    EXPECT_FALSE(arm_->GetScanWorksLink().IsCommandOpen());
    EXPECT_FALSE(arm_->IsScanning());
    EXPECT_TRUE(harness_.MessageBoxes().empty());
}

TEST_F(DriverTest, ScanWorksWhileTheArmIsNotConnectedRunsTheSimulatedScanner) {
    arm_->ScannerProbe = 1;
    bool simulated = false;
    scheduler_.At(100, [&] {
        simulated = theApp.CurrentModeDialog != nullptr;
        if (simulated) theApp.CurrentModeDialog->EndDialog(IDOK);
    });
    EXPECT_TRUE(arm_->StartScanWorks());
    EXPECT_TRUE(simulated);
    EXPECT_FALSE(arm_->GetScanWorksLink().HasListenerThread());
}

TEST_F(DriverTest, ScanWorksThatIsNotThereClosesTheLogAndFails) {
    {
        fw::net::TcpStream probe;
        if (SocketConnect(probe, L"localhost", 2003, 0)) GTEST_SKIP() << "something listens on ScanWorks' port";
    }
    Connect();
    arm_->ScannerProbe = 1;
    harness_.AnswerMessageBox(IDOK, "Unable to connect tcp/ip.  Is ScanWorks running??");
    EXPECT_FALSE(arm_->StartScanWorks());
    EXPECT_EQ(harness_.UnusedAnswers(), 0u);
    EXPECT_FALSE(arm_->DialogTracker.IsPopped());
    EXPECT_FALSE(arm_->IsScanning());
    // The start was marked on the arm before ScanWorks was looked for.
    const auto beeps = Requests(BeepId);
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(DecodeBeepRequest(beeps[0].payload).frequency, 1400);
    EXPECT_EQ(DecodeBeepRequest(beeps[0].payload).duration, 120);
    // The listener stays for the next start; the command connection does not.
    EXPECT_TRUE(arm_->GetScanWorksLink().HasListenerThread());
    EXPECT_FALSE(arm_->GetScanWorksLink().IsCommandOpen());
}

TEST_F(DriverTest, ARunThatIsEndingIsNotEndedASecondTime) {
    fw::net::TcpListener scanWorks;
    if (!scanWorks.Listen(2003, fw::net::Ipv4Address::Loopback(), 1).ok()) {
        GTEST_SKIP() << "ScanWorks' command port is taken";
    }
    Connect();
    ScanWorksLink& link = arm_->GetScanWorksLink();
    ASSERT_TRUE(link.OpenCommandConnection());
    fw::net::TcpStream commands;
    ASSERT_TRUE(scanWorks.Accept(commands, 5000).ok());
    arm_->SetScanning(true);

    // The second stop arrives while the first one waits after closing the
    // connection, as ScanWorks' Closing does on the listener.
    bool secondStop = false;
    scheduler_.At(50, [&] { secondStop = arm_->StopScanWorks(); });
    EXPECT_TRUE(arm_->StopScanWorks());
    EXPECT_TRUE(secondStop);
    EXPECT_FALSE(arm_->IsScanning());
    EXPECT_FALSE(link.IsCommandOpen());
    EXPECT_TRUE(harness_.MessageBoxes().empty());

    // Stop, StopModel, HideToolbar, DisconnectMover, once each.
    uint8_t bytes[64] = {};
    int received = 0;
    ASSERT_TRUE(SocketReceiveAll(commands, bytes, sizeof bytes, received));
    ASSERT_EQ(received, 16);
    std::vector<int32_t> codes;
    for (int i = 0; i < received; i += 4) codes.push_back(scanworks::ReadInt32(bytes + i));
    EXPECT_EQ(codes, (std::vector<int32_t>{3904, 3873, 3957, 3969}));
}

}  // namespace
