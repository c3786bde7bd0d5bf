#include "devices/faro/DTrackArm.h"

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "app/ToolDialogs.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/kova/ui/TevProgress.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/TrackArmDialog.h"

using namespace res;

DTrackArm::DTrackArm(CWnd* parent)
    : CDialog(TrackArmDialogTemplate(), parent), m_trackArm(std::make_unique<TrackArmInterface>(theApp.ArmDriver)) {
    MapCommand(kTrackArmSelectTracker, [this] { OnSelectTracker(); });
    MapCommand(kTrackArmConnect, [this] { OnConnectTrackArm(); });
    MapCommand(kTrackArmLocate, [this] { OnLocateArm(); });
    MapCommand(kTrackArmMachineControl, [this] { OnActiveMachineControl(); });
}

DTrackArm::~DTrackArm() = default;

void DTrackArm::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, kTrackArmMoveExisting, NewArm); }

void DTrackArm::Enable(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

BOOL DTrackArm::OnInitDialog() {
    const bool trackerHeld = theApp.HostLink && theApp.HostLink->TrackerInstrumentId != 0;
    if (trackerHeld) NewArm = 1;
    CDialog::OnInitDialog();
    Enable(kTrackArmConnect, trackerHeld);
    Enable(kTrackArmLocate, false);
    Enable(kTrackArmMachineControl, false);
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

void DTrackArm::OnSelectTracker() {
    if (theApp.HostLink && theApp.HostLink->SelectTrackerInKova()) Enable(kTrackArmConnect, true);
}

void DTrackArm::OnConnectTrackArm() {
    Enable(kTrackArmConnect, false);
    Enable(kTrackArmLocate, false);
    Enable(kTrackArmMachineControl, false);
    if (ConnectTrackArm()) {
        Enable(kTrackArmLocate, true);
        Enable(kTrackArmMachineControl, true);
    } else {
        Enable(kTrackArmConnect, true);
    }
}

void DTrackArm::OnLocateArm() {
    ArmBase* arm = theApp.ArmDriver;
    KovaArm* link = theApp.HostLink;
    if (!arm || !arm->TrackArmActive || !link) return;
    Transform located;
    if (!m_trackArm->LocateArm(located)) return;
    Enable(kTrackArmSelectTracker, false);
    // The tracker works in inches, as Korvane's frames do; the sensor frame
    // is held in metres.
    Transform sensor = arm->SensorTransform;
    sensor.Scale(link->MetresToHost);
    const Transform turned = Transform::FromAngles(Vector(0, 0, 180));
    const Transform placed = turned * (located * sensor);
    UpdateData(TRUE);
    link->JumpSelectedInstrument(placed, NewArm == 1);
}

void DTrackArm::OnActiveMachineControl() {
    ArmBase* arm = theApp.ArmDriver;
    if (arm && arm->TrackArmActive) m_trackArm->ConfigureDevice();
}

void DTrackArm::OnClose() {
    Enable(kTrackArmConnect, false);
    Enable(kTrackArmLocate, false);
    Enable(kTrackArmMachineControl, false);
    if (DisconnectTrackArm()) {
        Sleep(kCloseDelayMs);
        EndDialog(IDCANCEL);
    } else {
        Enable(kTrackArmConnect, true);
    }
}

void DTrackArm::OnOK() { OnClose(); }
void DTrackArm::OnCancel() { OnClose(); }

bool DTrackArm::ConnectTrackArm() {
    ArmBase* arm = theApp.ArmDriver;
    if (!arm) return false;
    if (arm->TrackArmActive) return true;
    TevProgress progress(TevLang("Connecting TrackArm"));
    progress.Start();
    progress.SetMsg(TevLang("Disconnecting Arm..."));
    if (!arm->Disconnect()) return false;
    arm->Connected = 0;
    progress.SetMsg(TevLang("Connecting TrackArm..."));
    if (!m_trackArm->OpenTrackArm()) return false;
    arm->TrackArmActive = 1;
    return true;
}

bool DTrackArm::DisconnectTrackArm() {
    ArmBase* arm = theApp.ArmDriver;
    if (!arm || !arm->TrackArmActive) return true;
    TevProgress progress(TevLang("Disconnecting TrackArm"));
    progress.Start();
    progress.SetMsg(TevLang("Disconnecting TrackArm..."));
    if (!m_trackArm->CloseTrackArm()) return false;
    arm->TrackArmActive = 0;
    progress.SetMsg(TevLang("Connecting Arm..."));
    if (!arm->Connect(arm->JointCount)) return false;
    arm->Connected = 1;
    return true;
}

int RunTrackArmDialog() {
    DTrackArm dialog(MainDialog());
    return static_cast<int>(dialog.DoModal());
}

void InstallTrackArmDialog() { ToolDialogs::TrackArm = [] { return RunTrackArmDialog(); }; }
