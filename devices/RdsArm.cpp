#include "devices/RdsArm.h"

#include <thread>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "devices/DConfigureInstrument.h"
#include "devices/DExternalScannerMeas.h"
#include "devices/RDSWindowsMessenger.h"
#include "hostlink/ArmModels.h"
#include "hostlink/KovaArm.h"
#include "hostlink/StepLog.h"
#include "modes/DGenMeas.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/System.h"
#include "settings/Store.h"

namespace {

KovaArm* HostLink() { return theApp.HostLink; }
Store* Settings() { return theApp.HostLink ? theApp.HostLink->Store : nullptr; }
double UpdateInterval() { return Settings() ? Settings()->UpdateQueryInterval : 0.03125; }
double CloudInterval() { return Settings() ? Settings()->CloudSendInterval : 0.1; }

// A message box above every other window, with its own title, over the
// main dialog when there is one.
int TopMostBox(CWnd& fallbackOwner, const CString& text, const CString& title, UINT type) {
    CWnd* owner = MainDialog();
    if (!owner || !owner->m_hWnd) owner = &fallbackOwner;
    return owner->MessageBox(text, title, type | MB_TOPMOST);
}

void StopPollTimers() {
    if (CTarrowDlg* dialog = MainDialog(); dialog && dialog->m_hWnd) dialog->StopPollTimers();
}
void StartPollTimers(double seconds) {
    if (CTarrowDlg* dialog = MainDialog(); dialog && dialog->m_hWnd) dialog->StartPollTimers(seconds);
}
void StartCloudSendTimer(double seconds) {
    if (CTarrowDlg* dialog = MainDialog(); dialog && dialog->m_hWnd) dialog->StartCloudSendTimer(seconds);
}
void StopCloudSendTimer() {
    if (CTarrowDlg* dialog = MainDialog(); dialog && dialog->m_hWnd) dialog->StopCloudSendTimer();
}

}  // namespace

// What the ScanWorks link needs of the driver.
class RdsArm::ScanWorksHooks : public ScanWorksDriver {
public:
    explicit ScanWorksHooks(RdsArm& arm) : arm_(arm) {}
    ArmBase& ScanArm() override { return arm_; }
    Transform ScanWorksSensorTransform() override { return arm_.ScanWorksSensorTransform; }
    void ShowStatusText(const CString& text) override { arm_.ShowStatusText(text); }
    void PostCloseScannerDialog() override { arm_.PostCloseScannerDialog(); }
    bool StopScanWorks() override { return arm_.StopScanWorks(); }
    int ShowMessageBox(const CString& text, UINT type) override { return AfxMessageBox(text, type); }
    void Delay(int milliseconds) override { ::Delay(milliseconds / 1000.0, 1); }

private:
    RdsArm& arm_;
};

RdsArm::RdsArm() {
    if (KovaArm* link = HostLink()) {
        // The short name Korvane shows and the settings file of the family.
        link->ApplyRdsArmType();
        if (link->ArmFamily == kFamilyAbsoluteSeven) {
            // The SI/SE wrist carries the probe turned a quarter about its axis.
            SensorTransform.SetRotation(0, 0, -90);
        } else if (link->ArmFamily == kFamilyMultiGage || link->ArmFamily == kFamilyAbsoluteSix) {
            SensorTransform.SetIdentity();
        }
    }
    Connected = 0;
    Scanning = false;
    ScannerProbe = 0;
    ScanWorksSensorTransform.SetRotation(0, -90, 180);
    Messenger = new RDSWindowsMessenger(this);
    Hooks = std::make_unique<ScanWorksHooks>(*this);
}

RdsArm::~RdsArm() {
    // The listener thread calls into this driver; it ends first.
    ScanWorks.reset();
    Messenger->ReleaseArmDisplay();
    Messenger->CloseRdsClient();
    Mailbox.SetWindow(nullptr);
    delete Messenger;
    Messenger = nullptr;
    // The scanner log refers to this driver.
    DialogTracker.Close();
}

ScanWorksLink& RdsArm::GetScanWorksLink() {
    if (!ScanWorks) ScanWorks = std::make_unique<ScanWorksLink>(*Hooks);
    return *ScanWorks;
}

// --- connect --------------------------------------------------------------------------

bool RdsArm::Connect(int axisCount) {
    KovaArm* link = HostLink();
    if (link && !link->Store->UseHardware) {
        LogStep("rds arm not used: no hardware");
        return true;
    }
    ArmBase::Connect(axisCount);

    if (!Messenger->HasWindow()) {
        if (!Messenger->CreateMessageWindow()) {
            AfxMessageBox(TevLang("Critical Error.\nCould not start RDS Message Window.\n\nPlease try again."),
                          MB_OK | MB_ICONERROR);
            return false;
        }
        Mailbox.SetWindow(Messenger->m_hWnd);
    }

    bool restarted = false;
    const int32_t deviceKind = Messenger->GetConnection().deviceKind;
    if (link && link->ConfigureInstrumentRequest && (deviceKind == 0 || deviceKind == DConfigureInstrument::kArmDeviceKind)) {
        Messenger->SetAutoConnectRunning(true);
        Messenger->AutoConnectAndWait();
        Delay(2.0, 1);
        if (Messenger->IsTrackerConfigured()) {
            Messenger->SetAutoConnectRunning(false);
            Messenger->OpenConnectionControlPanel();
            TopMostBox(*Messenger, TevLang("RDS is configured for the tracker.\n\nConfirm the Connection for the Arm in RDS Control "
                               "Panel and try again."),
                       TevLang("RDS Connection"), MB_OK | MB_ICONERROR);
            return false;
        }
        DConfigureInstrument dialog(Messenger->GetConnection());
        if (dialog.DoModal() != IDOK) {
            Messenger->SetAutoConnectRunning(false);
            LogStep("rds configuration cancelled");
            PostQuitMessage(0);
            return false;
        }
        Connected = Messenger->ConnectArm(dialog.Config()) ? 1 : 0;
        // A fresh registration makes the service send a fresh arm status,
        // which then counts as the first one and names the arm.
        Messenger->StopRdsClient();
        Messenger->SetAutoConnectRunning(false);
        ArmName.Empty();
        Messenger->ClearStatusSeen();
        Messenger->StartRdsClient();
        restarted = true;
    }

    // After the restart the arm is taken as connected by the connect reply,
    // but it is named, and the version below can be asked, only once the
    // client has registered again and the fresh status has come: that is
    // waited for too (within the same bound).
    auto waiting = [&] {
        if (Messenger->IsTrackerConfigured()) return false;
        return !Connected || (restarted && (!Messenger->IsRegistered() || ArmName.IsEmpty()));
    };
    const DWORD start = GetTickCount();
    while (waiting() && GetTickCount() - start < ConnectWaitMs) {
        if (!Delay(0.01, 1)) break;
    }

    const int major = Messenger->QueryRdsVersion();
    if (major >= 1 && major <= 5) {
        TopMostBox(*Messenger, CString::Formatted("RDS version %s is installed.\n\nRDS requires v6 or greater for the v6 sdk "
                                      "version\nthis interface is now built with to run properly.",
                                      Messenger->GetRdsVersionText().c_str()),
                   TevLang("RDS Configuration"), MB_OK | MB_ICONERROR);
    }

    if (Connected) {
        LogStep(CString::Formatted("rds arm connected name=\"%s\" version=\"%s\"", ArmName.c_str(),
                                   Messenger->GetRdsVersionText().c_str()));
        return true;
    }
    if (!Messenger->IsTrackerConfigured()) {
        LogStep("rds arm not connected");
        const CString question = TevLang("ROMER Connection failed.") +
                                 TevLang("Check arm power and connection, or configuration in RDS Control Panel.\n\n"
                                         "Otherwise, run in Simulation mode?");
        const bool simulate = AfxMessageBox(question, MB_YESNO) != IDNO;
        LogStep(simulate ? "rds arm simulated" : "rds arm refused");
        return simulate;
    }
    LogStep("rds configured for a tracker");
    Messenger->OpenConnectionControlPanel();
    TopMostBox(*Messenger, TevLang("RDS was configured for the tracker.\n\nConfirm the Connection for the Arm in RDS Control Panel "
                       "and try again."),
               TevLang("RDS Connection"), MB_OK | MB_ICONERROR);
    return false;
}

int RdsArm::Disconnect() { return 1; }

// --- poll and buttons --------------------------------------------------------------------

int RdsArm::Poll() {
    if (!SoftwarePressPending && Buttons && Buttons->IsEnabled()) ReadButtons();
    // A continuous recording names its points without any press, so the
    // display follows it as well.
    const auto* mode = dynamic_cast<const DGenMeas*>(theApp.CurrentModeDialog);
    const bool streaming = mode && mode->ContinuousCapable && mode->Recording;
    if (ButtonEvent != 0 || streaming) {
        if (Store* store = Settings())
            Messenger->ShowArmDisplayText(store->CollectionName, store->GroupName, store->PointName);
    }
    return 1;
}

int RdsArm::ReadPosition() { return 1; }
int RdsArm::ReadJoints(bool) { return 1; }

int RdsArm::ReadButtons() {
    if (!Connected) return ArmBase::ReadButtons();
    ButtonEvent = 0;
    int kind = 0;
    if (GetButtonPress(1, &kind)) {
        ButtonEvent = kind + kButton1;
        return ButtonEvent;
    }
    // While a scan runs, button 2 belongs to the scanner.
    if (!Scanning && GetButtonPress(2, &kind)) {
        ButtonEvent = kind + kButton2;
        return ButtonEvent;
    }
    if (GetButtonPress(3, &kind)) ButtonEvent = kind + kButton3;
    return ButtonEvent;
}

int RdsArm::GetButtonPress(int button, int* kind) {
    if (!Connected) return ArmBase::GetButtonPress(button, kind);
    if (button < 1 || button > 3 || !Messenger->IsButtonHeld(button)) return 0;
    const DWORD start = GetTickCount();
    while (Messenger->IsButtonHeld(button) && GetTickCount() - start < LongPressMs) {
        if (!Delay(0.01, 1)) return 0;  // the program is quitting
    }
    // The release is timed when its event arrives, so a press released just
    // before the window's end is short however the waiting steps fall.
    const bool held = Messenger->IsButtonHeld(button);
    const bool longPress = held || Messenger->ButtonReleaseTick(button) - start >= LongPressMs;
    if (longPress) {
        *kind = kLongPress;
        ArmBeep(3000, 100);
        if (button == 1) ::Beep(1200, 100);
        // Until the release; a service that went away meanwhile (the arm no
        // longer connected) never sends it.
        while (Messenger->IsButtonHeld(button) && Connected) {
            if (!Delay(0.01, 1)) break;
        }
        return 1;
    }
    // In mouse mode the press was the arm's mouse click: the event carries
    // the button alone, which no button function acts on.
    if (!IsMouseMode()) *kind = kShortPress;
    return 1;
}

// --- requests ------------------------------------------------------------------------------

void RdsArm::ReportArmInfo() { Messenger->ReportArmInfo(); }

int RdsArm::ShowControlPanel() {
    Messenger->OpenControlPanel();
    return 1;
}

void RdsArm::ShowStatusText(CString text) {
    if (Connected) {
        Mailbox.PostStatusText(text);
    } else {
        ArmBase::ShowStatusText(text);
    }
}

bool RdsArm::SwitchToProbe() {
    const bool switched = Messenger->SwitchToProbe();
    if (switched) ScannerProbe = 0;
    return switched;
}

// The scanner flag follows the probe-changed event.
bool RdsArm::SwitchToScanner() { return Messenger->SwitchToScanner(); }

int RdsArm::ArmBeep(int frequency, int milliseconds) {
    Messenger->ArmBeep(frequency, milliseconds);
    return 1;
}

void RdsArm::PlayBeepPattern(int pattern) { Messenger->PlayBeepPattern(pattern); }
int RdsArm::IsMouseMode() { return Messenger->IsRemoteMouseOn() ? 1 : 0; }
void RdsArm::SetMouseMode(bool on) { Messenger->SetMouseMode(on, 0); }
void RdsArm::ToggleMouseMode() { Messenger->SetMouseMode(!Messenger->IsRemoteMouseOn(), 0); }

void RdsArm::StartArmCalibration() {
    if (Connected) Messenger->StartArmCalibration();
}

void RdsArm::ShowArmUtility() { Messenger->OpenControlPanel(); }

void RdsArm::SendTriggeredPoint() { SendCurrentPoint(false); }

// --- the arm's own scanner -----------------------------------------------------------------

int RdsArm::StartScanner() {
    if (!Connected) return ArmBase::StartScanner();
    if (Scanning) return 1;
    if (!ScannerProbe && !SwitchToScanner()) {
        TopMostBox(*Messenger, TevLang("Arm Scanner switch is OFF.\nJust use the arm's scanner switch to turn on the line scanner."),
                   TevLang("Scanner"), MB_OK | MB_ICONERROR);
        return 0;
    }
    CancelRunningMode();
    if (KovaArm* link = HostLink()) link->SendButtonLegends(false);
    StopPollTimers();
    Delay(0.5, 1);
    Scanning = true;
    StartCloudSendTimer(CloudInterval());
    LogStep("rds scanner started");
    return 1;
}

int RdsArm::StopScanner() {
    if (!ScannerProbe) return 0;
    SwitchToProbe();
    StopCloudSendTimer();
    StartPollTimers(UpdateInterval());
    Scanning = false;
    CheckAndSendScannerCloud(0, true);
    LogStep("rds scanner stopped");
    return 1;
}

bool RdsArm::EndScannerRun() {
    if (!Scanning) return false;
    if (ScanWorks && ScanWorks->InRun()) return StopScanWorks();
    StopCloudSendTimer();
    StartPollTimers(UpdateInterval());
    Scanning = false;
    CheckAndSendScannerCloud(0, true);
    LogStep("rds scanner run ended by a probe change");
    return true;
}

// --- scanner log and timers --------------------------------------------------------------------

void RdsArm::AppendScannerLogLine() {
    // One text was queued for each message: it is taken even while the log
    // is closed, so later messages find their own texts.
    CString text;
    if (!Mailbox.TakeStatusText(text)) return;
    if (!DialogTracker.IsPopped()) return;
    auto* log = dynamic_cast<DExternalScannerMeas*>(DialogTracker.GetDialog());
    if (!log) return;
    if (log->LineCount() > MaxScannerLogLines) log->Clear();
    log->AddLine(text);
}

void RdsArm::PostCloseScannerDialog() {
    // Asked from the listener too: the window is closed on its own thread.
    Mailbox.PostCloseScannerDialog();
}

bool RdsArm::RestoreNormalPollTimer() {
    StopCloudSendTimer();
    CheckAndSendScannerCloud(0, true);
    Sleep(100);
    StartPollTimers(UpdateInterval());
    return true;
}

void RdsArm::RestoreAfterFailedStart() {
    Sleep(100);
    StopCloudSendTimer();
    Sleep(100);
    StartPollTimers(UpdateInterval());
}

// --- ScanWorks -------------------------------------------------------------------------------------

bool RdsArm::StartScanWorks() {
    if (!ScannerProbe) {
        TopMostBox(*Messenger, TevLang("Arm Scanner switch is OFF.\nJust use the arm's scanner switch to turn on the line scanner."),
                   TevLang("Scanner"), MB_OK | MB_ICONERROR);
        return false;
    }
    if (Scanning || DialogTracker.IsPopped()) return true;
    if (!Connected) return ArmBase::StartScanner() != 0;

    CancelRunningMode();
    if (KovaArm* link = HostLink()) link->SendButtonLegends(false);
    StopPollTimers();
    Delay(0.1, 1);
    Messenger->ArmBeep(1400, 120);
    StartCloudSendTimer(CloudInterval());

    DialogTracker.Popup(std::make_unique<DExternalScannerMeas>(*this));
    switch (GetScanWorksLink().BeginRun()) {
    case ScanWorksLink::RunStart::Started:
        Scanning = true;
        LogStep("scanworks run started");
        return true;
    case ScanWorksLink::RunStart::ModelNotStarted:
        DialogTracker.Close();
        Scanning = true;
        LogStep("scanworks run started without its model");
        return true;
    case ScanWorksLink::RunStart::Failed:
    default:
        DialogTracker.Close();
        RestoreAfterFailedStart();
        LogStep("scanworks run not started");
        return false;
    }
}

bool RdsArm::StopScanWorks() {
    if (!Scanning) return true;
    // A probe change on the user-interface thread and ScanWorks' Closing on
    // the listener can both end the same run; the second caller finds it
    // ending and leaves it to the first, instead of sending the stop commands
    // again on a connection the first one closes (each failure a box).
    if (StoppingScanWorks.exchange(true)) return true;
    ScanWorksLink& link = GetScanWorksLink();
    const bool ended = link.EndRun();
    if (ended) Scanning = false;
    StoppingScanWorks = false;
    if (!ended) return false;  // the run is still taken to go on
    if (link.IsListenerThread()) {
        // Timers belong to the user-interface thread.
        Mailbox.PostRestorePollTimer();
        return true;
    }
    return RestoreNormalPollTimer();
}
