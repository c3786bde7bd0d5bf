#include "arm/ArmBase.h"

#include "app/TarrowApp.h"
#include "hostlink/KovaArm.h"
#include "settings/Store.h"

FW_IMPLEMENT_DYNAMIC(ArmBase, CObject)

ArmBase::ArmBase() = default;
ArmBase::~ArmBase() = default;

bool ArmBase::Connect(int jointCount) {
    // Korvane's table knows three-, six- and seven-axis arms; anything else
    // in a configuration is not an arm this program can drive.
    JointCount = jointCount > 0 && jointCount <= 16 ? jointCount : 6;
    Joints.SetSize(JointCount);
    return true;
}

int ArmBase::Disconnect() { return 0; }
bool ArmBase::IsReady() { return true; }
int ArmBase::ReadStatus() { return 1; }
int ArmBase::GetButtonPress(int, int*) { return 0; }

bool ArmBase::IsRomerArm() { return false; }
bool ArmBase::IsFaroArm() { return false; }
bool ArmBase::IsSensorArm() { return false; }
bool ArmBase::IsProbeIdArm() { return false; }
bool ArmBase::IsDrellanArm() { return false; }
bool ArmBase::IsLiveUpdateArm() { return false; }
bool ArmBase::IsColourButtonArm() { return false; }
bool ArmBase::IsTriggerScanArm() { return false; }
bool ArmBase::IsRdsArm() { return false; }

void ArmBase::ReportArmInfo() {}
int ArmBase::ShowControlPanel() { return 0; }
int ArmBase::StopScanner() { return 0; }
void ArmBase::ShowStatusText(CString) {}
bool ArmBase::SwitchToProbe() { return false; }
bool ArmBase::SwitchToScanner() { return false; }
int ArmBase::GetButtonCount() { return 2; }
int ArmBase::CheckProbe() {
    ProbeValid = true;
    return 1;
}
int ArmBase::IsMouseMode() { return 0; }
void ArmBase::SetMouseMode(bool) {}
void ArmBase::ToggleMouseMode() {}

bool ArmBase::EnsureDefaultNames() {
    KovaArm* link = theApp.HostLink;
    if (!link) return false;
    bool set = false;
    if (link->Store->GroupName.IsEmpty()) {
        link->Store->GroupName = "Main";
        set = true;
    }
    if (link->Store->PointName.IsEmpty()) {
        link->Store->PointName = "1";
        set = true;
    }
    return set;
}

void ArmBase::FinishHostRequest() {
    if (theApp.HostLink) theApp.HostLink->StopAudibleError();
    if (AutoProxDialog) {
        CancelModeDialog(AutoProxDialog);
        AutoProxDialog = nullptr;
    }
    // Without a guided run there is nothing more to end; the guided run's
    // ending (servo view, poll interval, mode restore) comes with that mode.
    if (!GuideDialog) return;
    CancelModeDialog(GuideDialog);
    GuideDialog = nullptr;
}
