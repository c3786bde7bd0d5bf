#include "app/TarrowDlg.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/StepLog.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/ui/DataExchangeTev.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/kova/ui/TevProgress.h"
#include "platform/ui/DataExchange.h"
#include "res/MainDialog.h"
#include "settings/Store.h"

using namespace res;

CTarrowDlg::CTarrowDlg(CWnd* parent) : CDialog(MainDialogTemplate(), parent) {
    MapCommand(kDefaultButton, [this] { StoreNames(); });
    MapCommand(kEmulate1Short, [this] { EmulateButton(kButton1 + kShortPress); });
    MapCommand(kEmulate1Long, [this] { EmulateButton(kButton1 + kLongPress); });
    MapCommand(kEmulate2Short, [this] { EmulateButton(kButton2 + kShortPress); });
    MapCommand(kEmulate2Long, [this] { EmulateButton(kButton2 + kLongPress); });
    MapNameFocus(kCollectionName, CBN_SETFOCUS, CBN_KILLFOCUS, kCollection);
    MapNameFocus(kGroupName, CBN_SETFOCUS, CBN_KILLFOCUS, kGroup);
    MapNameFocus(kTargetName, EN_SETFOCUS, EN_KILLFOCUS, kTarget);
    MapNameFocus(kGeometryName, EN_SETFOCUS, EN_KILLFOCUS, kGeometry);
}

CTarrowDlg::~CTarrowDlg() = default;

void CTarrowDlg::MapNameFocus(int id, UINT setCode, UINT killCode, NameField field) {
    MapNotification(id, setCode, [this, field] { m_nameFieldFocus[field] = true; });
    MapNotification(id, killCode, [this, field] { m_nameFieldFocus[field] = false; });
}

bool CTarrowDlg::NameFieldHasFocus() const {
    for (bool focus : m_nameFieldFocus)
        if (focus) return true;
    return false;
}

void CTarrowDlg::EmulateButton(int event) {
    // Picked up and dispatched by the next arm poll, like a press on the arm.
    if (ArmBase* arm = theApp.ArmDriver) arm->ButtonEvent = event;
}

void CTarrowDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kCollectionName, m_collectionPicker);
    DDX_Control(dx, kGroupName, m_groupPicker);
    DDX_TextTev(dx, kTargetName, TargetName);
    DDX_TextTev(dx, kGeometryName, GeometryName);
}

BOOL CTarrowDlg::OnInitDialog() {
    KovaArm* link = theApp.HostLink;
    ArmBase* arm = theApp.ArmDriver;
    if (link) {
        TargetName = link->Store->PointName;
        GeometryName = link->Store->GeometryName;
    }
    CDialog::OnInitDialog();
    for (int mode = 0; mode < 18; ++mode) m_modeButtons[mode].SubclassDlgItem(kModeButtonIds[mode], this);
    SetIcon(128);
    EnableToolTips();

    if (link) {
        ShowNamesFromStore();
        SetStatusText(link->GetInstrumentFullName());
    }
    if (CWnd* trackArm = GetDlgItem(kTrackArm)) trackArm->ShowWindow(SW_HIDE);
    if (arm && arm->Connected && !arm->ArmName.IsEmpty()) SetDlgItemText(kArmName, arm->ArmName);

    MeasureMode = link ? link->Store->MeasureMode : 0;
    ShowMeasureMode();

    if (arm && (!link || !link->Store->UseHardware || !arm->Connected) && !arm->IsTriggerScanArm()) {
        for (int id : {kEmulate1Short, kEmulate1Long, kEmulate2Short, kEmulate2Long})
            if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_SHOW);
    }
    if (arm && arm->IsDrellanArm()) {
        if (CWnd* button = GetDlgItem(kCalibration)) button->EnableWindow(FALSE);
        if (CWnd* button = GetDlgItem(kModeFrame)) button->EnableWindow(FALSE);
        for (CButton& button : m_modeButtons) button.SetState(false);
    }
    const bool scanner = arm && (arm->IsSensorArm() || arm->IsRomerArm() || arm->IsTriggerScanArm() ||
                                 (link && link->ArmFamily == 10));
    if (CWnd* button = GetDlgItem(kModeScanner)) button->EnableWindow(scanner ? TRUE : FALSE);
    if (arm && arm->IsTriggerScanArm()) SetDlgItemText(kCalibration, TevLang("Scanner Calibration"));
    if (arm && arm->IsProbeIdArm()) {
        if (CWnd* button = GetDlgItem(kCalibration)) button->EnableWindow(FALSE);
    }
    if (CWnd* pipe = GetDlgItem(kPipeProbe)) {
        pipe->EnableWindow(FALSE);
        pipe->ShowWindow(SW_HIDE);
    }
    if (link && link->ShowToolbarSwitch) {
        if (CWnd* button = GetDlgItem(kToolbarSwitch)) button->ShowWindow(SW_SHOW);
    }
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    SetTimer(kStartupTimer, kStartupDelayMs);
    return TRUE;
}

void CTarrowDlg::OnTimer(UINT_PTR id) {
    if (theApp.StopRequest) return;
    if (id == kStartupTimer) {
        FinishStartup();
        return;
    }
    CDialog::OnTimer(id);
}

void CTarrowDlg::FinishStartup() {
    KillTimer(kStartupTimer);
    KovaArm* link = theApp.HostLink;
    ArmBase* arm = theApp.ArmDriver;
    if (!link || !arm) return;
    if (!arm->Connected) link->InstrumentShortName = "Simulation";
    const CString caption = CString::Formatted("%s %s", link->InstrumentShortName.c_str(), theApp.VersionText.c_str());
    SetWindowText(caption);
    link->SendReportItem(CString::Formatted("%s %s", link->InstrumentShortName.c_str(), arm->ArmName.c_str()), "",
                         TevLang("Kova PCMM Driver v. ") + theApp.VersionText);
    if (CWnd* help = GetDlgItem(kJxHelp)) help->SetFocus();
    arm->ReportArmInfo();
    // The arm poll and live-update timers start here once the arm-button
    // dispatch is in place; so do the start-up measure mode and the scanner.
    link->SignalInterfaceReady();
    arm->StartupComplete = 1;
    theApp.OnInstrumentInterfaceInitDialogEnding(nullptr);
    LogStep("main dialog ready caption=\"" + caption + "\"");
}

void CTarrowDlg::SetStatusText(const CString& text) { SetDlgItemText(kStatusLine, text.Left(kStatusLength)); }

void CTarrowDlg::ShowMeasureMode() {
    if (MeasureMode < 0 || MeasureMode > 17) return;
    for (CButton& button : m_modeButtons)
        if (button.m_hWnd) button.SetState(false);
    if (KovaArm* link = theApp.HostLink) link->Store->MeasureMode = MeasureMode;
    if (m_modeButtons[MeasureMode].m_hWnd) m_modeButtons[MeasureMode].SetState(true);
}

void CTarrowDlg::StoreNames() {
    KovaArm* link = theApp.HostLink;
    if (!link || !m_hWnd) return;
    UpdateData(TRUE);
    link->Store->CollectionName = m_collectionPicker.GetWindowText();
    link->Store->GroupName = m_groupPicker.GetWindowText();
    link->Store->PointName = TargetName;
    link->Store->GeometryName = GeometryName;
    if (ArmBase* arm = theApp.ArmDriver) arm->EnsureDefaultNames();
}

void CTarrowDlg::ShowNamesFromStore() {
    KovaArm* link = theApp.HostLink;
    if (!link || !m_hWnd) return;
    if (ArmBase* arm = theApp.ArmDriver) arm->EnsureDefaultNames();
    m_collectionPicker.SetWindowText(link->Store->CollectionName);
    m_groupPicker.SetWindowText(link->Store->GroupName);
    TargetName = link->Store->PointName;
    GeometryName = link->Store->GeometryName;
    UpdateData(FALSE);
}

void CTarrowDlg::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
}

void CTarrowDlg::OnClose() {
    if (ArmBase* arm = theApp.ArmDriver) arm->StopScanner();
    CDialog::OnClose();
}

void CTarrowDlg::OnDestroy() {
    // However the dialog ends (closed, the host link's OK, the modal loop
    // ending), the sequence runs once.
    if (!m_shutDownDone) {
        m_shutDownDone = true;
        ShutDown();
    }
    CDialog::OnDestroy();
}

// Each step runs whatever the previous one came to. The waits do not pump:
// no timer or host message is handled between the steps.
void CTarrowDlg::ShutDown() {
    LogStep("shutdown begin");
    CancelRunningMode();
    theApp.StopRequest = 1;
    KillTimer(kArmPollTimer);
    KillTimer(kLiveUpdateTimer);
    KillTimer(kRemotePositionTimer);

    TevProgress progress(TevLang("CMM Arm Shutting Down..."), TevProgress::kNoCancel);
    progress.Start();
    progress.StepBar(0);
    LogStep("shutdown progress \"CMM Arm Shutting Down...\"");

    progress.SetMsg(TevLang("Saving Settings..."));
    LogStep("shutdown \"Saving Settings...\"");
    StoreNames();
    PersistentWnd::SaveWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
    progress.StepBar(1);
    Delay(0.5, 0);
    KovaArm* link = theApp.HostLink;
    const bool saved = link && link->SaveSettings();
    LogStep(CString("shutdown settings ") + (saved ? "saved" : "not saved") + " file=\"" +
            (link ? link->SettingsPath() : CString()) + "\"");
    progress.StepBar(5);

    progress.SetMsg(TevLang("Closing Communications..."));
    LogStep("shutdown \"Closing Communications...\"");
    Delay(0.5, 0);
    progress.StepBar(7);
    if (link) link->DisconnectHardware();
    if (ArmBase* arm = theApp.ArmDriver; arm && arm->IsSensorArm()) arm->Disconnect();
    Delay(0.5, 0);

    delete theApp.ArmDriver;
    theApp.ArmDriver = nullptr;
    LogStep("shutdown driver deleted");

    progress.StepBar(10);
    Delay(0.1, 0);
    progress.Kill();
    LogStep("shutdown end");
}
