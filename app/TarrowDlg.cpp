/*
 * Runs the main window of the arm program: it polls the arm on a timer, turns button events into
 * mode changes or measurements, and keeps the name fields, the settings store and a remote panel
 * in step. An event travels from ArmPollTick through DispatchArmButtons and HandleArmButtonEvent
 * to MeasureInCurrentMode, which runs a mode modally. Driver and host link belong to theApp;
 * handlers ask for the driver again after a modal call, since it may have been deleted meanwhile.
 * OnInitDialog leaves the start of polling to FinishStartup, which a one-shot timer calls.
 * OnDestroy runs ShutDown once, and that ends with the driver deleted.
 */
#include "app/TarrowDlg.h"

#include <cmath>

#include "app/TarrowApp.h"
#include "app/ToolDialogs.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/StepLog.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/ui/DataExchangeTev.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/kova/ui/TevProgress.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/AboutDialog.h"
#include "res/MainDialog.h"
#include "res/RemotePanel.h"
#include "res/Strings.h"
#include "settings/Store.h"
#include "settings/Units.h"
#include "tools/remote/PanelTemplates.h"
#include "tools/remote/RemoteUIManager.h"

using namespace res;

namespace {

// Indexed by measure mode, 0 to 17, in the same order as m_modeButtons, kModeButtonIds and
// kSpokenModes. A new mode has to go into all of them at the same place, and into the limits of 17
// and 18 in the code below. Modes 4 and 17, the two hole modes, share icon 133.
const int kModeIcons[18] = {134, 161, 139, 149, 133, 129, 138, 136, 171, 135, 140, 170, 153, 143, 172, 169, 279, 133};

// Null marks a mode without a spoken name: modes 16 and 17 are selected silently, as
// SpeakMeasureMode tests for it.
const char* const kSpokenModes[18] = {
    "Discrete Points", "Stream Points", "Project Point", "Pin",       "Hole",           "Slot",
    "Line",            "Circle",        "Plane",         "Sphere",    "Cross Section",  "Frame",
    "Batch",           "Line Scan",     "Averaged Points", "Geometry Trigger", nullptr, nullptr,
};

// Timer periods are given in seconds and truncated to whole milliseconds.
// A period that is not a positive number (a damaged setting) would make a
// timer that fires without pause; it runs at 1 ms at the most, and a day
// at the longest.
UINT PeriodMs(double seconds) {
    // Written as a negated comparison so that NaN is caught too: every comparison with NaN is
    // false, and a plain "seconds <= 0.0" would let it through.
    if (!(seconds > 0.0)) return 1;
    const double ms = std::floor(seconds * 1000.0);
    if (ms < 1.0) return 1;
    // The limit has to come before the cast, as converting a double that does not fit into UINT is
    // undefined. Infinity ends here as well. An ordinary value such as 0.03125 s gives 31.25 and
    // so a timer of 31 ms.
    if (ms > 86400000.0) return 86400000u;
    return static_cast<UINT>(ms);
}

// Reads the pointer anew at each call. ShutDown sets it to null after deleting the driver, so a
// local copy taken before a modal call must not be used after it; call Arm() again and test it.
ArmBase* Arm() { return theApp.ArmDriver; }
KovaArm* Link() { return theApp.HostLink; }

// The stored live-update interval in seconds. Without a host link there is no store to ask, and
// 0.03125 s, that is 32 updates a second, stands in.
double UpdateInterval() { return Link() ? Link()->Store->UpdateQueryInterval : 0.03125; }

// Direction 1 is also what the application's key filter sends for Ctrl+Left, and 2 what it sends
// for Ctrl+Right. Without a host link the request is dropped.
void SendNavigation(int direction) {
    if (!Link()) return;
    KovaIPInspectionNavigation navigation;
    navigation.Direction = direction;
    Link()->SendPacket(navigation);
}

void Speak(const CString& text) {
    if (Link()) Link()->Speech.TextToSpeech(text);
}

// Lengths are stored in metres, so a stored length divided by this factor is what the user sees,
// and a typed one times this factor is what gets stored. A unit index outside the table counts as
// inches. The host link must exist: it is not tested here but by the callers.
double MetresPerUnit() {
    const ::Units& units = *Link()->Units;
    const int unit = units.LengthUnit;
    return unit >= 0 && unit < static_cast<int>(units.LengthFactors.size()) ? units.LengthFactors[unit] : 0.0254;
}

// The fallback "in." matches the 0.0254 of MetresPerUnit, so number and label still agree when the
// stored unit index is out of range. The caller must have tested the host link here too.
CString UnitName() {
    const ::Units& units = *Link()->Units;
    const int unit = units.LengthUnit;
    return unit >= 0 && unit < static_cast<int>(units.LengthNames.size()) ? units.LengthNames[unit] : CString("in.");
}

}  // namespace

// The place of a button in m_modeButtons is its measure mode number, from the point button at 0 to
// the single-point hole button at 17. ShowMeasureMode relies on that order when it presses the
// button of the current mode.
CTarrowDlg::CTarrowDlg(CWnd* parent)
    : CDialog(MainDialogTemplate(), parent),
      m_modeButtons{&m_pointButton,   &m_streamButton,  &m_patchButton,    &m_pinButton,     &m_holeButton,
                    &m_slotButton,    &m_lineButton,    &m_circleButton,   &m_planeButton,   &m_sphereButton,
                    &m_sectionButton, &m_frameButton,   &m_guideButton,    &m_scanButton,    &m_avgPointsButton,
                    &m_geomTriggerButton, &m_coneButton, &m_singlePtHoleButton},
      m_remote(std::make_unique<CRemoteUIManager>()) {
    // OnRemoteConnected builds the panel from this template by its id, so it is registered before
    // any panel can connect.
    remote::RegisterPanelTemplate(RemotePanelTemplate());
    MapCommand(kDefaultButton, [this] { StoreNames(); });
    // An event is the sum of a button and a press kind. DispatchArmButtons takes the two apart
    // again by the low byte, so the four emulated buttons follow the same path as presses on the
    // arm.
    MapCommand(kEmulate1Short, [this] { EmulateButton(kButton1 + kShortPress); });
    MapCommand(kEmulate1Long, [this] { EmulateButton(kButton1 + kLongPress); });
    MapCommand(kEmulate2Short, [this] { EmulateButton(kButton2 + kShortPress); });
    MapCommand(kEmulate2Long, [this] { EmulateButton(kButton2 + kLongPress); });
    MapCommand(kGroupPlus, [this] { StepGroup(); });
    MapCommand(kTargetPlus, [this] { StepTarget(); });
    MapCommand(kToolbarSwitch, [this] { SwitchToToolbar(); });
    MapCommand(kTrackArm, [this] { RunTrackArm(); });
    MapCommand(kTrackerTest, [this] { TrackerTestJump(); });
    MapCommand(kStart, [] {});
    MapCommand(kPipeProbe, [] {
        if (ArmBase* arm = Arm()) arm->PipeProbeCommand();
    });
    // Combo boxes and edit fields report focus with different notification codes, which is why the
    // codes are passed in along with the field.
    MapNameFocus(kCollectionName, CBN_SETFOCUS, CBN_KILLFOCUS, kCollection);
    MapNameFocus(kGroupName, CBN_SETFOCUS, CBN_KILLFOCUS, kGroup);
    MapNameFocus(kTargetName, EN_SETFOCUS, EN_KILLFOCUS, kTarget);
    MapNameFocus(kGeometryName, EN_SETFOCUS, EN_KILLFOCUS, kGeometry);
    MapMessage(WM_REMOTE_CONNECTED, [this](WPARAM, LPARAM) { return OnRemoteConnected(); });
    MapMessage(WM_REMOTE_COMMAND, [this](WPARAM wParam, LPARAM) { return OnRemoteCommand(wParam); });
    MapMessage(WM_REMOTE_REPLY, [this](WPARAM wParam, LPARAM lParam) { return OnRemoteReply(wParam, lParam); });
    // Arrives through the message queue after OnRemoteCommand has returned. Panel commands that
    // were already waiting in the queue are handled before it and still find the flag set.
    MapMessage(WM_REMOTE_COMMAND_DONE, [this](WPARAM, LPARAM) -> LRESULT {
        m_remoteBusy = false;
        return 0;
    });
    MapMessage(WM_QUERYDRAGICON, [](WPARAM, LPARAM) { return IconHandle(kDialogIcon); });
}

CTarrowDlg::~CTarrowDlg() {
    // The host link outlives this dialog, so it must not keep a pointer to a button that is a
    // member here. The comparison leaves a button registered by somebody else in place.
    if (KovaArm* link = Link(); link && link->Dock.GetDockButton() == &m_dockButton) link->Dock.SetDockButton(nullptr);
}

void CTarrowDlg::MapNameFocus(int id, UINT setCode, UINT killCode, NameField field) {
    MapNotification(id, setCode, [this, field] { m_nameFieldFocus[field] = true; });
    MapNotification(id, killCode, [this, field] { m_nameFieldFocus[field] = false; });
}

// Asked by the application's key filter before it turns a released key into an arm button, so that
// a digit typed into a name is not taken for a press.
bool CTarrowDlg::NameFieldHasFocus() const {
    for (bool focus : m_nameFieldFocus)
        if (focus) return true;
    return false;
}

void CTarrowDlg::EmulateButton(int event) {
    // Dispatched by the next arm poll, like a press on the arm; marked as a
    // software press so that a driver's own reading does not overwrite it.
    if (ArmBase* arm = Arm()) {
        arm->ButtonEvent = event;
        arm->SoftwarePressPending = 1;
    }
}

// The two pickers are bound as controls, the target and geometry fields as text. UpdateData
// therefore moves just TargetName and GeometryName; collection and group have to be read and
// written through the pickers themselves, as StoreNames and ShowNamesFromStore do.
void CTarrowDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kCollectionName, m_collectionPicker);
    DDX_Control(dx, kGroupName, m_groupPicker);
    DDX_TextTev(dx, kTargetName, TargetName);
    DDX_TextTev(dx, kGeometryName, GeometryName);
}

// ============================================================================
// Start-up
// ============================================================================

BOOL CTarrowDlg::OnInitDialog() {
    KovaArm* link = Link();
    ArmBase* arm = Arm();
    // Filled before the base class call, because that call does the first data exchange and puts
    // these members into the fields.
    if (link) {
        TargetName = link->Store->PointName;
        GeometryName = link->Store->GeometryName;
    }
    CDialog::OnInitDialog();
    for (int mode = 0; mode < 18; ++mode) {
        m_modeButtons[mode]->SetIconId(kModeIcons[mode]);
        m_modeButtons[mode]->SubclassDlgItem(kModeButtonIds[mode], this);
    }
    m_padButton.SetIconId(306);
    m_padButton.SubclassDlgItem(kPadCal, this);
    m_optionButton.SubclassDlgItem(kEditSettings, this);
    m_calButton.SubclassDlgItem(kCalibration, this);
    m_toggleButton.SubclassDlgItem(kToggleButtons, this);
    m_groupInc.SetIconId(168);
    m_groupInc.SubclassDlgItem(kGroupPlus, this);
    m_targInc.SetIconId(167);
    m_targInc.SubclassDlgItem(kTargetPlus, this);
    m_toolbarButton.SetIconId(174);
    m_toolbarButton.SubclassDlgItem(kToolbarSwitch, this);
    m_dockButton.SubclassDlgItem(kDockButton, this);
    if (link) {
        link->Dock.SetDockButton(&m_dockButton);
        link->Dock.CheckDockability(link->KovaConnected);
    }

    const CString about = ResourceString(kIdsAboutBox);
    if (!about.IsEmpty()) AppendSystemMenuItem(kAboutCommand, about);
    SetIcon(kDialogIcon);
    EnableToolTips();

    if (link) {
        ShowNamesFromStore();
        SetStatusText(link->GetInstrumentFullName());
    }
    m_helpButton.SetIconId(235);
    m_helpButton.SubclassDlgItem(kJxHelp, this);
    if (CWnd* trackArm = GetDlgItem(kTrackArm)) trackArm->ShowWindow(SW_HIDE);
    if (arm && arm->Connected && !arm->ArmName.IsEmpty()) SetDlgItemText(kArmName, arm->ArmName);

    // A stored mode outside 0 to 17 is kept in the member but presses no button. Measuring with it
    // runs nothing and gives 0, and NextMeasureMode brings it back into range.
    MeasureMode = link ? link->Store->MeasureMode : 0;
    ShowMeasureMode();

    // The emulation buttons appear when no real presses can be expected: no host link, hardware
    // switched off in the settings, or an arm that is not connected. A trigger-scan arm does not
    // get them in any of these cases.
    if (arm && (!link || !link->Store->UseHardware || !arm->Connected) && !arm->IsTriggerScanArm()) {
        for (int id : {kEmulate1Short, kEmulate1Long, kEmulate2Short, kEmulate2Long})
            if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_SHOW);
    }
    // DispatchArmButtons ignores the events of this arm, so modes are not stepped from its
    // buttons. Releasing the mode buttons has to follow ShowMeasureMode, which has just pressed
    // one; MeasureMode itself keeps its value.
    if (arm && arm->IsDrellanArm()) {
        if (CWnd* button = GetDlgItem(kCalibration)) button->EnableWindow(FALSE);
        if (CWnd* button = GetDlgItem(kModeFrame)) button->EnableWindow(FALSE);
        ReleaseModeButtons();
    }
    if (CWnd* button = GetDlgItem(kModeScanner)) {
        button->EnableWindow(TRUE);
        const bool scanner = arm && (arm->IsSensorArm() || arm->IsRomerArm() || arm->IsTriggerScanArm() ||
                                     (link && link->ArmFamily == 10));
        if (!scanner) button->EnableWindow(FALSE);
    }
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
    // FinishStartup can run a whole measurement modally. Started from a timer, it runs after this
    // handler has returned instead of holding up the dialog's creation.
    SetTimer(kStartupTimer, kStartupDelayMs);
    return TRUE;
}

void CTarrowDlg::FinishStartup() {
    // Killed first, since a start-up measurement handles messages while it runs and the timer
    // would otherwise fire again and start everything a second time.
    KillTimer(kStartupTimer);
    KovaArm* link = Link();
    ArmBase* arm = Arm();
    // Without a driver or a host link the start-up ends here: the poll timers are not started and
    // the interface is not reported as ready.
    if (!link || !arm) return;
    // This name goes into the caption, the report line and the about box, all of which read
    // InstrumentShortName later.
    if (!arm->Connected) link->InstrumentShortName = "Simulation";
    const CString caption = CString::Formatted("%s %s", link->InstrumentShortName.c_str(), theApp.VersionText.c_str());
    SetWindowText(caption);
    link->SendReportItem(CString::Formatted("%s %s", link->InstrumentShortName.c_str(), arm->ArmName.c_str()), "",
                         TevLang("Kova PCMM Driver v. ") + theApp.VersionText);
    if (CWnd* help = GetDlgItem(kJxHelp)) help->SetFocus();
    if (theApp.EasyPad && theApp.EasyPad->IsCalibrated()) theApp.EasyPad->Enable();
    arm->ReportArmInfo();
    // Polling is already running when the host hears that the interface is ready. The start-up
    // measurement below stops it again for its own duration.
    StartPollTimers(link->Store->UpdateQueryInterval);
    link->SignalInterfaceReady();
    LogStep("main dialog ready caption=\"" + caption + "\"");
    if (link->Store->StartUpInMeasureMode) {
        arm->SetMeasureMode(link->Store->StartUpMeasureMode);
        MeasureInCurrentMode();
    }
    // A start-up measurement may have ended the program.
    arm = Arm();
    if (!arm) return;
    // A scanner probe starts scanning by itself. CancelRunningMode comes first, as the start-up
    // measurement above may have left a mode behind.
    if (arm->ScannerProbe) {
        CancelRunningMode();
        arm->SetMeasureModeByName("Scanner");
        arm->StartScanner();
    }
    // StartupComplete is set on the driver as it is now; if the program was ended during start-up
    // there is none left to mark.
    if ((arm = Arm()) == nullptr) return;
    arm->StartupComplete = 1;
    theApp.OnInstrumentInterfaceInitDialogEnding(nullptr);
}

// ============================================================================
// Timers
// ============================================================================

void CTarrowDlg::OnTimer(UINT_PTR id) {
    // Covers every timer of the dialog, so ticks that were still due when ShutDown set the flag do
    // nothing, including those of timers it does not kill.
    if (theApp.StopRequest) return;
    ArmBase* arm = Arm();
    KovaArm* link = Link();
    switch (id) {
    case kStartupTimer:
        FinishStartup();
        return;
    case kLiveUpdateTimer:
        if (!arm || !link) return;
        // The pad is updated at each tick; the live position follows only if the user wants
        // graphics updated when idle.
        arm->UpdateEasyPad();
        if (link->Store->UpdateGraphicsWhenIdle) arm->SendLiveUpdate(false);
        return;
    case kRemotePositionTimer:
        SendPositionToRemote(false, true);
        return;
    case kArmPollTimer:
        ArmPollTick();
        return;
    case kCloudSendTimer:
        // Works as a one-shot that is started again after the sending. The interval thus counts
        // from the end of one transfer to the start of the next, a slow transfer cannot be
        // overtaken by a second tick, and a changed CloudSendInterval takes effect at the next
        // round.
        KillTimer(kCloudSendTimer);
        if (!arm || !link) return;
        arm->CheckAndSendScannerCloud(0, false);
        StartCloudSendTimer(link->Store->CloudSendInterval);
        return;
    // One measurement per start: the timer has to be dead before MeasureInCurrentMode, whose modal
    // loop would otherwise deliver the next tick in the middle of the measurement.
    case kDeferredMeasureTimer:
        StopPollTimers();
        KillTimer(kDeferredMeasureTimer);
        StartPollTimers(UpdateInterval());
        MeasureInCurrentMode();
        return;
    default:
        CDialog::OnTimer(id);
    }
}

void CTarrowDlg::ArmPollTick() {
    // Nothing is dispatched without a fresh reading. After a good one even event 0 goes on,
    // because that is how a released button reaches HandleArmButtonEvent and lets go of an
    // emulated mouse button.
    if (!PollArm()) return;
    ArmBase* arm = Arm();
    if (!arm) return;
    arm->AddModelCorrectionSample();
    DispatchArmButtons(arm->ButtonEvent);
    // The dispatch may have run a measurement, during which the program may
    // have been told to end and the driver deleted.
    arm = Arm();
    KovaArm* link = Link();
    if (!arm || !link || theApp.StopRequest) return;
    if (arm->IsLiveUpdateArm() && link->Store->UpdateGraphicsWhenIdle) arm->SendLiveUpdate(false);
}

// Starts both timers afresh, so calling it while they run is harmless. The argument sets the live
// update alone, for example 0.05 s gives 50 ms; the arm poll has its fixed period kArmPollMs.
void CTarrowDlg::StartPollTimers(double seconds) {
    if (!m_hWnd) return;
    KillTimer(kArmPollTimer);
    KillTimer(kLiveUpdateTimer);
    SetTimer(kArmPollTimer, kArmPollMs);
    SetTimer(kLiveUpdateTimer, PeriodMs(seconds));
}

void CTarrowDlg::StopPollTimers() {
    if (!m_hWnd) return;
    ArmBase* arm = Arm();
    // An RDS arm with a scanner probe goes on being polled while the caller runs its dialog or
    // measurement. For the other arms the main dialog's poll rests until StartPollTimers.
    if (!(arm && arm->IsRdsArm() && arm->ScannerProbe)) KillTimer(kArmPollTimer);
    KillTimer(kLiveUpdateTimer);
}

void CTarrowDlg::StartCloudSendTimer(double seconds) {
    if (!m_hWnd) return;
    KillTimer(kCloudSendTimer);
    SetTimer(kCloudSendTimer, PeriodMs(seconds));
}

void CTarrowDlg::StopCloudSendTimer() {
    if (m_hWnd) KillTimer(kCloudSendTimer);
}

void CTarrowDlg::StartDeferredMeasure() {
    // Lets the caller return before the modal measurement begins. Setting a timer that is already
    // running starts its period again, so two requests in quick succession still give one
    // measurement.
    if (m_hWnd) SetTimer(kDeferredMeasureTimer, kDeferredMeasureMs);
}

void CTarrowDlg::StopDeferredMeasure() {
    if (m_hWnd) KillTimer(kDeferredMeasureTimer);
}

bool CTarrowDlg::PollArm() {
    // The timer stands still while the arm is read, so a slow Poll is not entered again by its own
    // tick. It is started again below, after the reading.
    KillTimer(kArmPollTimer);
    ArmBase* arm = Arm();
    if (!arm) return false;
    // An event of this arm is not dispatched from here, so one left over from before is dropped
    // ahead of the new reading.
    if (arm->IsDrellanArm()) arm->ClearButtonEvent();
    if (arm->Poll()) {
        SetTimer(kArmPollTimer, kArmPollMs);
        return true;
    }
    if (theApp.StopRequest) return false;
    // After a failed reading these families are tried again at the next period. For the others the
    // poll ends here and stays off until something calls StartPollTimers.
    if (arm->IsRomerArm() || arm->IsSensorArm() || arm->IsProbeIdArm() || arm->IsLiveUpdateArm())
        SetTimer(kArmPollTimer, kArmPollMs);
    return false;
}

// ============================================================================
// Arm buttons
// ============================================================================

void CTarrowDlg::DispatchArmButtons(int event) {
    ArmBase* arm = Arm();
    KovaArm* link = Link();
    if (theApp.StopRequest || !arm || !link || arm->IsDrellanArm()) return;
    // The low byte holds the button, the bits above it the press kind: kButton2 + kLongPress
    // splits into kButton2 for the switch and kLongPress for the handler.
    const int pressKind = event & ~0xFF;
    switch (event & 0xFF) {
    // No button is down. Function 0 falls into the handler's default case, which releases a mouse
    // button still held from an earlier press.
    case 0: HandleArmButtonEvent(0, 0); break;
    case kButton1: HandleArmButtonEvent(link->Store->Button1Function, pressKind); break;
    case kButton2: HandleArmButtonEvent(link->Store->Button2Function, pressKind); break;
    case kButton3: HandleArmButtonEvent(link->Store->Button3Function, pressKind); break;
    default: break;  // two buttons at once mean nothing here
    }
}

void CTarrowDlg::EmulatedLeftButtonDown() {
    ArmBase* arm = Arm();
    // Mouse emulation is limited to Faro arms in mouse mode. The flag set below is what allows the
    // later release, so that no button-up is sent without a button-down before it.
    if (!arm || !arm->IsFaroArm() || !arm->IsMouseMode()) return;
    SendMouseButton(true);
    m_mouseButtonDown = true;
}

void CTarrowDlg::HandleArmButtonEvent(int function, int pressKind) {
    ArmBase* arm = Arm();
    KovaArm* link = Link();
    if (!arm || !link) return;
    // The press is used up before it is acted on. A function may run a modal measurement, and an
    // event left standing could be taken for a second press.
    if (function >= 1 && function <= 7) arm->ClearButtonEvent();
    const bool mouse = arm->IsMouseMode() != 0;
    const bool shortPress = pressKind == kShortPress;
    const bool longPress = pressKind == kLongPress;
    auto next = [this] {
        NextMeasureMode();
    };
    // Steps back one mode and wraps from 0 to 17. Function 2 passes false and steps silently;
    // functions 3 and 4 have the new mode spoken.
    auto previous = [this](bool speak) {
        MeasureMode = MeasureMode <= 0 ? 17 : MeasureMode - 1;
        ShowMeasureMode();
        if (speak) SpeakMeasureMode();
    };
    // Function 3 opens the pad's location mode only when the host link knows an arm family other
    // than 0; function 5 does without that condition. Both need a pad marked as available in the
    // store.
    auto easyPad = [&](bool needFamily) {
        if (link->Store->EasyPadAvailable && (!needFamily || link->ArmFamily != 0)) arm->RunEasyPadLocationMode();
    };
    // The number is the function the user assigned to the button. In mouse mode a short press of 1
    // or 5 becomes the left mouse button, 3 and 4 do nothing, and 6 and 7 act as usual. The long
    // press of 2 has to work in both states, as it also leads back out of mouse mode.
    switch (function) {
    case 1:
        if (shortPress) {
            if (mouse) EmulatedLeftButtonDown();
            else next();
        } else if (longPress && !mouse) {
            MeasureInCurrentMode();
        }
        break;
    case 2:
        if (shortPress && !mouse) {
            previous(false);
        } else if (longPress) {
            MessageBeep(0xFFFFFFFF);
            arm->ToggleMouseMode();
            Speak(arm->IsMouseMode() ? "Mouse Enabled" : "Mouse Disabled");
        }
        break;
    case 3:
        if (mouse) break;
        if (shortPress) previous(true);
        else if (longPress) easyPad(true);
        break;
    case 4:
        if (mouse) break;
        if (shortPress) next();
        else if (longPress) previous(true);
        break;
    case 5:
        if (shortPress) {
            if (mouse) EmulatedLeftButtonDown();
            else MeasureInCurrentMode();
        } else if (longPress && !mouse) {
            easyPad(false);
        }
        break;
    case 6:
        if (shortPress) SendNavigation(2);
        else if (longPress) SendNavigation(1);
        break;
    case 7:
        if (shortPress) {
            SendNavigation(2);
        } else if (longPress) {
            CancelRunningMode();
            // Switches between the first two modes: 0 becomes 1, and any other mode becomes 0. The
            // measurement is deferred so that this dispatch, and the poll tick it came from, can
            // finish first.
            arm->SetMeasureMode(MeasureMode == 0 ? 1 : 0);
            link->SendButtonLegends(false);
            StartDeferredMeasure();
        }
        break;
    default:
        // Reached with event 0 after the button was let go. Testing the flag keeps the many idle
        // polls from sending a button-up each time.
        if (mouse && arm->IsFaroArm() && m_mouseButtonDown) {
            m_mouseButtonDown = false;
            SendMouseButton(false);
        }
        break;
    }
    // A measurement run from here may have ended with the driver deleted.
    if (ArmBase* now = Arm()) now->SoftwarePressPending = 0;
}

// ============================================================================
// Measuring
// ============================================================================

int CTarrowDlg::MeasureInCurrentMode() {
    KovaArm* link = Link();
    if (!link || !Arm()) return 0;
    // A mode still running is ended first. StoreNames then takes over what the user has typed, so
    // that the new mode finds those names in the store, and polling stops before the mode opens
    // its own loop.
    CancelRunningMode();
    StoreNames();
    StopPollTimers();
    Sleep(500);
    if (!link->Speech.SpeechOn) Beep(1200, 100);
    // The waits add up: with the interface switched on by the host, a discrete point begins after
    // 500 + 500 + 500 = 1500 ms, any other mode after 1000 ms, and 500 ms less for each wait
    // without it. The beep, used when speech is off, comes on top.
    if (InterfaceActive) Sleep(500);
    ArmBase* arm = Arm();
    int result = 0;
    if (arm) {
        switch (MeasureMode) {
        case kMeasureModeDiscrete:
            if (InterfaceActive) Sleep(500);
            result = arm->RunPointMode();
            break;
        case kMeasureModeStream: result = arm->RunStreamMode(); break;
        case kMeasureModePatch: result = arm->RunPatchMode(); break;
        case kMeasureModePin: result = arm->RunPinMode(); break;
        case kMeasureModeHole: result = arm->RunHoleMode(); break;
        case kMeasureModeSlot: result = arm->RunSlotMode(); break;
        case kMeasureModeLine: result = arm->RunLineMode(); break;
        case kMeasureModeCircle: result = arm->RunCircleMode(); break;
        case kMeasureModePlane: result = arm->RunPlaneMode(); break;
        case kMeasureModeSphere: result = arm->RunSphereMode(); break;
        case kMeasureModeSection: result = arm->RunSectionMode(); break;
        case kMeasureModeFrame: result = arm->RunFrameMode(); break;
        case kMeasureModeBatch: result = arm->RunBatchMode(); break;
        case kMeasureModeScanner:
            // Has to be set before StartScanner, which runs with the flag as it finds it.
            arm->ScanToCloud = true;
            result = arm->StartScanner();
            break;
        case kMeasureModeAverage: result = arm->RunAverageMode(); break;
        case kMeasureModeGeomTrigger: result = arm->RunGeomTriggerMode(); break;
        case kMeasureModeCone: result = arm->RunConeMode(); break;
        case kMeasureModeSinglePtHole: result = arm->RunSinglePtHoleMode(); break;
        // A mode number without a case measures nothing, yet the code below still reports it to
        // the host link as not successful.
        default: result = 0; break;
        }
    }
    // The launcher ran modally; the program may be ending now.
    if ((link = Link()) == nullptr) return result;
    // The host link is told 2 for a measurement with a result and 3 for one without. This happens
    // even when no driver was there to measure, so a host waiting for the outcome gets an answer.
    link->OnMeasurementDone(result ? 2 : 3);
    ++link->MeasurementReports;
    LogStep(CString::Formatted("measured mode=%d result=%d", MeasureMode, result ? 2 : 3));
    arm = Arm();
    // Polling resumes unless the driver is gone or is a trigger-scan arm, whose timers stay off
    // after a measurement.
    if (arm && !arm->IsTriggerScanArm()) StartPollTimers(link->Store->UpdateQueryInterval);
    return result;
}

// ============================================================================
// Modes and the status line
// ============================================================================

void CTarrowDlg::ShowMeasureMode() {
    ReleaseModeButtons();
    // All buttons are up by now, so at most one is ever shown pressed. An invalid mode stops here
    // and does not reach the store, where the last valid one remains.
    if (MeasureMode < 0 || MeasureMode > 17) return;
    if (KovaArm* link = Link()) link->Store->MeasureMode = MeasureMode;
    // A button that is not yet attached to its control has no window, and setting its state is
    // left out.
    if (m_modeButtons[MeasureMode]->m_hWnd) m_modeButtons[MeasureMode]->SetState(true);
}

void CTarrowDlg::ReleaseModeButtons() {
    for (PictureButton* button : m_modeButtons)
        if (button->m_hWnd) button->SetState(false);
}

void CTarrowDlg::SpeakMeasureMode() {
    if (MeasureMode < 0 || MeasureMode > 17 || !kSpokenModes[MeasureMode]) return;
    Speak(kSpokenModes[MeasureMode]);
}

void CTarrowDlg::NextMeasureMode() {
    // Wraps at the end and repairs a number out of range: 5 becomes 6, 17 becomes 0, and so does
    // -1.
    MeasureMode = MeasureMode >= 17 || MeasureMode < 0 ? 0 : MeasureMode + 1;
    ShowMeasureMode();
    SpeakMeasureMode();
}

void CTarrowDlg::PreviousMeasureMode() {
    // The counterpart of NextMeasureMode: 5 becomes 4, 0 becomes 17, and a number above 17 also
    // becomes 17.
    MeasureMode = MeasureMode <= 0 || MeasureMode > 17 ? 17 : MeasureMode - 1;
    ShowMeasureMode();
    SpeakMeasureMode();
}

void CTarrowDlg::SetMeasureModeIfValid(int mode) {
    if (mode < 1 || mode > 17) return;
    MeasureMode = mode;
    ShowMeasureMode();
    SpeakMeasureMode();
}

void CTarrowDlg::SetStatusText(const CString& text) { SetDlgItemText(kStatusLine, text.Left(kStatusLength)); }

void CTarrowDlg::PressPadButton() {
    if (m_padButton.m_hWnd) m_padButton.SetState(true);
}

void CTarrowDlg::ReleasePadButton() {
    if (m_padButton.m_hWnd) m_padButton.SetState(false);
}

// ============================================================================
// Tool buttons
// ============================================================================

void CTarrowDlg::RunArmCalibration() {
    ArmBase* arm = Arm();
    if (!arm) return;
    StopPollTimers();
    // A Romer arm gets the program's own check dialog, the families below run the calibration of
    // their driver. For any other arm nothing is run, but the button is still released and polling
    // resumed.
    if (arm->IsRomerArm()) {
        ToolDialogs::CalibrationCheck();
    } else if (arm->IsSensorArm() || arm->IsLiveUpdateArm() || arm->IsColourButtonArm() || arm->IsTriggerScanArm() ||
               arm->IsRdsArm()) {
        arm->StartArmCalibration();
    }
    if (m_calButton.m_hWnd) m_calButton.SetState(false);
    if ((arm = Arm()) == nullptr) return;
    // Polling stays off for a trigger-scan arm and while the track arm is active.
    if (!arm->IsTriggerScanArm() && !arm->TrackArmActive) StartPollTimers(UpdateInterval());
}

void CTarrowDlg::RunOptionsDialog() {
    KovaArm* link = Link();
    ArmBase* arm = Arm();
    if (!link || !arm) return;
    ::Store& store = *link->Store;
    StopPollTimers();
    Delay(0.2, 1);

    OptionsDialogValues values;
    // Store lengths are in metres, dialog lengths in the user's unit. In inches a probe of 0.00635
    // m is shown as 0.00635 / 0.0254 = 0.25; the shank is stored as a radius but shown as a
    // diameter, so 0.003175 m is shown as 0.25 too.
    const double factor = MetresPerUnit();
    values.LengthUnitIndex = link->Units->LengthUnit;
    values.LengthUnitName = UnitName();
    values.SampleIntervalDistance = store.SampleIntervalDistance / factor;
    values.PatchShiftOffset = store.PatchShiftOffset / factor;
    values.ProbeDiameter = store.ProbeDiameter / factor;
    values.ShankDiameter = 2.0 * store.ShankRadius / factor;
    values.TargetNameStartIndex = store.TargetNameStartIndex;
    values.Button1Function = store.Button1Function;
    values.Button2Function = store.Button2Function;
    values.Button3Function = store.Button3Function;
    values.AutoDetectProbe = store.AutoDetectProbe;
    values.AddPatchShift = store.AddPatchShift;
    values.SendIntermediatePoints = store.SendIntermediatePoints;
    values.UpdateGraphicsWhenIdle = store.UpdateGraphicsWhenIdle;
    values.AutoProxUseShank = store.AutoProxUseShank;
    // The store keeps seconds between readings, the dialog shows readings per second: 0.03125 s
    // appears as 32.
    values.MeasurementRate = 1.0 / store.MeasureQueryInterval;
    values.UpdateRate = 1.0 / store.UpdateQueryInterval;
    values.JointUpdateThreshold = store.JointUpdateThreshold;
    values.SendGeometries = store.SendGeometries;
    values.AuxiliaryPort = store.AuxiliaryPort;
    values.SendAllPointsAsCloud = store.SendAllPointsAsCloud;
    values.SendScanStripeClouds = store.SendScanStripeClouds ? 1 : 0;
    values.SoftwareArmButtons = store.SoftwareArmButtons ? 1 : 0;

    // The dialog works on a copy, so anything but OK leaves the store untouched. The driver is
    // asked for again because the program may have been ended while the dialog was open.
    if (ToolDialogs::Options(values) == IDOK && (arm = Arm()) != nullptr) {
        // An index outside the table is ignored and the old unit stays. The unit must be set
        // before the factor is read again, as that factor converts the lengths below.
        if (values.LengthUnitIndex >= 0 && values.LengthUnitIndex < static_cast<int>(link->Units->LengthFactors.size()))
            link->Units->LengthUnit = values.LengthUnitIndex;
        store.SendIntermediatePoints = values.SendIntermediatePoints;
        // Lengths come back in the unit the dialog has just chosen.
        const double now = MetresPerUnit();
        // With a factor of 0.001, for instance, an entry of 25.4 is stored as 0.0254 m.
        store.SampleIntervalDistance = values.SampleIntervalDistance * now;
        store.TargetNameStartIndex = values.TargetNameStartIndex;
        // While Korvane drives the interface its button functions stay.
        if (!InterfaceActive) {
            store.Button1Function = values.Button1Function;
            store.Button2Function = values.Button2Function;
            // The third function is taken over only for an arm with more than two buttons or with
            // colour buttons; otherwise the stored one stays. The saved copies below then follow
            // all three.
            if (arm->GetButtonCount() > 2 || arm->IsColourButtonArm()) store.Button3Function = values.Button3Function;
            store.SavedButton1Function = store.Button1Function;
            store.SavedButton2Function = store.Button2Function;
            store.SavedButton3Function = store.Button3Function;
        }
        store.AutoDetectProbe = values.AutoDetectProbe;
        store.AddPatchShift = values.AddPatchShift;
        store.PatchShiftOffset = values.PatchShiftOffset * now;
        store.UpdateGraphicsWhenIdle = values.UpdateGraphicsWhenIdle;
        // A rate of 0 (or less) would make an interval without end or below
        // zero; such a rate leaves the interval as it was.
        if (values.UpdateRate > 0.0) store.UpdateQueryInterval = 1.0 / values.UpdateRate;
        store.JointUpdateThreshold = values.JointUpdateThreshold;
        if (values.MeasurementRate > 0.0) store.MeasureQueryInterval = 1.0 / values.MeasurementRate;
        store.AuxiliaryPort = values.AuxiliaryPort;
        store.SendAllPointsAsCloud = values.SendAllPointsAsCloud;
        store.SendScanStripeClouds = values.SendScanStripeClouds != 0;
        // For these three families the diameter from the dialog is not taken over, and the stored
        // one stays in force.
        if (!arm->IsRomerArm() && !arm->IsProbeIdArm() && !arm->IsTriggerScanArm())
            store.ProbeDiameter = values.ProbeDiameter * now;
        arm->SetProbeAutoDetect(values.AutoDetectProbe != 0);
        store.AutoProxUseShank = values.AutoProxUseShank;
        store.ShankRadius = values.ShankDiameter * 0.5 * now;
        // Shank and scanner exclude each other here, and the shank wins.
        if (store.AutoProxUseShank) store.AutoProxUseScanner = false;
        store.SendGeometries = values.SendGeometries;
        store.SoftwareArmButtons = values.SoftwareArmButtons != 0;
    }
    // Runs after OK and after Cancel alike. UpdateInterval reads the store again, so a rate just
    // changed is used at once.
    if ((arm = Arm()) != nullptr && !arm->TrackArmActive) StartPollTimers(UpdateInterval());
    if (m_optionButton.m_hWnd) m_optionButton.SetState(false);
}

void CTarrowDlg::ToggleArmButtons() {
    ArmBase* arm = Arm();
    if (!arm || !arm->Buttons) return;
    // The icon is changed together with the state, so the button shows what the arm's buttons do
    // now. An arm without a button object leaves both as they are.
    if (arm->Buttons->IsEnabled()) {
        arm->Buttons->Disable();
        m_toggleButton.SetIconId(ToggleArmButtonsButton::kDisabledIcon);
    } else {
        arm->Buttons->Enable();
        m_toggleButton.SetIconId(ToggleArmButtonsButton::kEnabledIcon);
    }
}

void CTarrowDlg::StepGroup() {
    KovaArm* link = Link();
    ArmBase* arm = Arm();
    if (!link || !arm) return;
    // What the user typed into the field counts, not the name last stored.
    StoreNames();
    arm->IncrementName(link->Store->GroupName, 1);
    arm->RefreshTargetNames();
}

void CTarrowDlg::StepTarget() {
    KovaArm* link = Link();
    ArmBase* arm = Arm();
    if (!link || !arm) return;
    // IncrementName changes the stored string in place, so the typed name has to be in the store
    // beforehand. The step is the user's PointNameIncrement, whereas a group always advances by 1.
    StoreNames();
    arm->IncrementName(link->Store->PointName, link->Store->PointNameIncrement);
    arm->RefreshTargetNames();
}

void CTarrowDlg::SwitchToToolbar() {
    // Remembers whether it was this switch that undocked the window. ShowInterface docks it again
    // with another forced click only in that case, so a window that was free before stays free.
    m_undockedByToolbar = false;
    if (m_dockButton.IsDocked()) {
        m_dockButton.ForceDockBtnClick();
        m_undockedByToolbar = true;
        Delay(0.25, 0);
    }
    if (KovaArm* link = Link()) link->OnToolbarActivationButtonPressed();
}

void CTarrowDlg::RunTrackArm() {
    StopPollTimers();
    ToolDialogs::TrackArm();
    Sleep(250);
    // No test for the driver is needed: StartPollTimers does nothing without a window, and the
    // first poll without a driver stops its own timer.
    StartPollTimers(UpdateInterval());
}

void CTarrowDlg::TrackerTestJump() {
    KovaArm* link = Link();
    if (!link || !link->SelectTrackerInKova()) return;
    Transform frame;
    frame.SetTranslation(30, 0, 0);
    frame.SetRotation(5, 0, 0);
    link->JumpSelectedInstrument(frame, true);
}

// ============================================================================
// Names
// ============================================================================

void CTarrowDlg::StoreNames() {
    KovaArm* link = Link();
    if (!link || !m_hWnd) return;
    // Fills TargetName and GeometryName from their fields; the pickers are read directly below.
    // The defaults come last, so that they apply to the names just stored.
    UpdateData(TRUE);
    link->Store->CollectionName = m_collectionPicker.GetWindowText();
    link->Store->GroupName = m_groupPicker.GetWindowText();
    link->Store->PointName = TargetName;
    link->Store->GeometryName = GeometryName;
    if (ArmBase* arm = Arm()) arm->EnsureDefaultNames();
}

void CTarrowDlg::ShowNamesFromStore() {
    KovaArm* link = Link();
    if (!link || !m_hWnd) return;
    // The other way round than in StoreNames: defaults go into the store first, then the fields
    // are filled from it. UpdateData(FALSE) has to be last, since it writes the two members set
    // just before it.
    if (ArmBase* arm = Arm()) arm->EnsureDefaultNames();
    m_collectionPicker.SetWindowText(link->Store->CollectionName);
    m_groupPicker.SetWindowText(link->Store->GroupName);
    TargetName = link->Store->PointName;
    GeometryName = link->Store->GeometryName;
    UpdateData(FALSE);
}

void CTarrowDlg::RefreshNamesFromStore() {
    ShowNamesFromStore();
    // Told after the store and the fields agree. OnRemoteReply uses this path, so a name typed on
    // the remote panel reaches the host link as well.
    if (KovaArm* link = Link()) link->OnCGTargetNameChanged();
}

void CTarrowDlg::SetCollectionName(const CString& name) {
    // The store is set even when the dialog has no window yet; OnInitDialog shows the name from
    // there later.
    if (KovaArm* link = Link()) link->Store->CollectionName = name;
    if (m_collectionPicker.m_hWnd) m_collectionPicker.SetWindowText(name);
}

void CTarrowDlg::SetGroupName(const CString& name) {
    if (KovaArm* link = Link()) link->Store->GroupName = name;
    if (m_groupPicker.m_hWnd) m_groupPicker.SetWindowText(name);
}

void CTarrowDlg::SetTargetName(const CString& name) {
    KovaArm* link = Link();
    if (link) link->Store->PointName = name;
    TargetName = name;
    if (m_hWnd) SetDlgItemText(kTargetName, name);
    // Unlike the setters for collection, group and geometry, this one tells the host link about
    // the change, after store, member and field all hold the new name.
    if (link) link->OnCGTargetNameChanged();
}

void CTarrowDlg::SetGeometryName(const CString& name) {
    if (KovaArm* link = Link()) link->Store->GeometryName = name;
    GeometryName = name;
    if (m_hWnd) SetDlgItemText(kGeometryName, name);
}

void CTarrowDlg::SetTargetNumber(double x) {
    // Writes to the field alone, with six decimals: 3 appears as "3.000000". Store and TargetName
    // follow when StoreNames next reads the field.
    if (m_hWnd) SetDlgItemText(kTargetName, CString::Formatted("%f", x));
}

void CTarrowDlg::StepName(CString& name, int delta) {
    if (!m_hWnd) return;
    // Typed text is fetched first, or the write-back below would overwrite it. The write-back
    // shows the new name only if the caller passed a member bound in DoDataExchange, that is
    // TargetName or GeometryName.
    UpdateData(TRUE);
    ArmBase* arm = Arm();
    if (arm) {
        arm->EnsureDefaultNames();
        arm->IncrementName(name, delta);
    }
    UpdateData(FALSE);
    PushNamesToRemote();
}

// ============================================================================
// Placement
// ============================================================================

void CTarrowDlg::SetTopmost() {
    // The zeros are not used: the flags keep position and size, and just the place in the window
    // order changes.
    if (m_hWnd) SetWindowPos(&wndTopMost, 0, 0, 0, 0, fw::kNoMove | fw::kNoSize);
}

void CTarrowDlg::SetNotTopmost() {
    if (m_hWnd) SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, fw::kNoMove | fw::kNoSize);
}

void CTarrowDlg::BringToTop() {
    if (m_hWnd) SetWindowPos(&wndTop, 0, 0, 0, 0, fw::kNoMove | fw::kNoSize);
}

void CTarrowDlg::HideInterface() {
    if (m_hWnd) ShowWindow(SW_HIDE);
}

void CTarrowDlg::ShowInterface() {
    if (!m_hWnd) return;
    // Docking is restored while the window is still hidden, with a short wait, so that it appears
    // in its docked place.
    if (m_undockedByToolbar) {
        m_dockButton.ForceDockBtnClick();
        Delay(0.25, 0);
    }
    ShowWindow(SW_SHOW);
    BringToTop();
}

// ============================================================================
// Framework overrides
// ============================================================================

BOOL CTarrowDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The dock wrapper sees each command first and can take it. Whatever the base class answers
    // afterwards, the command counts as handled.
    if (KovaArm* link = Link(); link && link->GetDockWrapper()->OnCommand(wParam, lParam)) return TRUE;
    CDialog::OnCommand(wParam, lParam);
    return TRUE;
}

LRESULT CTarrowDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The measurement runs inside the message, so a sender that uses SendMessage waits until it is
    // over. Once a stop has been requested, the message goes to the base class without measuring.
    if (message == WM_MEASURE_NOW && !theApp.StopRequest) {
        StopPollTimers();
        StartPollTimers(UpdateInterval());
        MeasureInCurrentMode();
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

bool CTarrowDlg::OnToolTipText(int controlId, CString* text) {
    // The kind of a control is looked up in the dialog template, as only buttons get a tip. The
    // text comes from the live window instead, so a translated caption or the "Scanner
    // Calibration" set in OnInitDialog shows up in it.
    const fw::ControlTemplate* control = nullptr;
    for (const fw::ControlTemplate& c : Template().controls)
        if (c.id == controlId) control = &c;
    if (!control) return false;
    switch (control->kind) {
    case fw::ControlKind::PictureButton:
    case fw::ControlKind::PushButton:
    case fw::ControlKind::DefPushButton: break;
    default: return false;
    }
    CWnd* window = GetDlgItem(controlId);
    if (!window) return false;
    *text = window->GetWindowText().Left(kToolTipLength);
    return true;
}

void CTarrowDlg::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // Uses the same section and key as the saving in ShutDown; the two have to stay the same or
    // the place of the window is lost between runs.
    if (show) PersistentWnd::RestoreWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
}

void CTarrowDlg::OnPaint() {
    if (IsIconic() && PaintIconCentred(kDialogIcon)) return;
    CDialog::OnPaint();
}

void CTarrowDlg::OnSysCommand(UINT id, LPARAM lParam) {
    // Windows uses the low four bits of a system command for itself, so 16 to 31 (0x10 to 0x1F)
    // are one menu item: 0x13, for example, still means 0x10.
    if (id >= 16 && id <= 31) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(id, lParam);
}

void CTarrowDlg::OnClose() {
    // The scanner is stopped while the dialog and the driver are still complete; the base class
    // call may lead on to OnDestroy and ShutDown.
    if (ArmBase* arm = Arm()) arm->StopScanner();
    CDialog::OnClose();
}

void CTarrowDlg::OnDestroy() {
    // However the dialog ends (closed, the host link's OK, the modal loop
    // ending), the sequence runs once.
    if (!m_shutDownDone) {
        // Set before the call, so that a destroy arriving during ShutDown cannot start the
        // sequence again.
        m_shutDownDone = true;
        ShutDown();
    }
    if (KovaArm* link = Link(); link && link->Dock.GetDockButton() == &m_dockButton) link->Dock.SetDockButton(nullptr);
    CDialog::OnDestroy();
}

// Each step runs whatever the previous one came to. The waits do not pump:
// no timer or host message is handled between the steps.
void CTarrowDlg::ShutDown() {
    LogStep("shutdown begin");
    CancelRunningMode();
    // Has to come before SaveSettings, so that the functions put back here are the ones written to
    // the file.
    RestoreButtonFunctions();
    // From here on OnTimer and DispatchArmButtons return at once. That also silences the cloud,
    // deferred-measure and start-up timers, which are not killed below.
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
    // Names and window place are taken while the window still exists, and the names must be in the
    // store before it is saved.
    StoreNames();
    PersistentWnd::SaveWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
    progress.StepBar(1);
    Delay(0.5, 0);
    KovaArm* link = Link();
    const bool saved = link && link->SaveSettings();
    LogStep(CString("shutdown settings ") + (saved ? "saved" : "not saved") + " file=\"" +
            (link ? link->SettingsPath() : CString()) + "\"");
    progress.StepBar(5);

    progress.SetMsg(TevLang("Closing Communications..."));
    LogStep("shutdown \"Closing Communications...\"");
    Delay(0.5, 0);
    progress.StepBar(7);
    // The connection is closed before the driver is deleted, because a sensor arm is disconnected
    // through the driver itself.
    if (link) link->DisconnectHardware();
    if (ArmBase* arm = Arm(); arm && arm->IsSensorArm()) arm->Disconnect();
    Delay(0.5, 0);

    delete theApp.ArmDriver;
    // From now on Arm() gives null, which is what handlers still on the stack test for after a
    // modal call. It also lets the application's own clean-up delete the pointer without effect.
    theApp.ArmDriver = nullptr;
    LogStep("shutdown driver deleted");

    progress.StepBar(10);
    Delay(0.1, 0);
    progress.Kill();
    LogStep("shutdown end");
}

// ============================================================================
// Remote panel
// ============================================================================

LRESULT CTarrowDlg::OnRemoteConnected() {
    KovaArm* link = Link();
    m_remote->HoldMessages();
    m_remote->BuildFromDialogTemplate(kRemotePanelTemplate);
    // Messages are already held here, so the call is told not to hold and release them itself; its
    // release would come before group and target are set.
    SendPositionToRemote(true, false);
    m_remote->SetControlText(kRemoteGroupText, m_groupPicker.GetWindowText());
    m_remote->SetControlText(kRemoteTargetText, TargetName);
    m_remote->ReleaseMessages();
    Speak(TevLang("Remote Control Activated!"));
    // The position is then sent at this interval until SendPositionToRemote finds the panel, the
    // link or the driver gone and kills the timer.
    if (link) SetTimer(kRemotePositionTimer, PeriodMs(link->Store->RemotePositionInterval));
    return 0;
}

LRESULT CTarrowDlg::OnRemoteCommand(WPARAM wParam) {
    // The panel's next command while this one runs (a mode dialog is modal
    // meanwhile) is dropped, not queued behind it.
    if (m_remoteBusy) return 0;
    m_remoteBusy = true;
    ArmBase* arm = Arm();
    KovaArm* link = Link();
    if (arm && link) {
        ::Store& store = *link->Store;
        switch (LOWORD(wParam)) {
        // These run the mode directly, without MeasureInCurrentMode: MeasureMode stays as it was,
        // and neither the preparation nor the report to the host link made there takes place.
        case kRemotePoint: arm->RunPointMode(); break;
        case kRemoteStream: arm->RunStreamMode(); break;
        case kRemotePatch: arm->RunPatchMode(); break;
        case kRemotePin: arm->RunPinMode(); break;
        case kRemoteHole: arm->RunHoleMode(); break;
        case kRemoteSlot: arm->RunSlotMode(); break;
        case kRemoteLine: arm->RunLineMode(); break;
        case kRemoteCircle: arm->RunCircleMode(); break;
        case kRemotePlane: arm->RunPlaneMode(); break;
        case kRemoteSphere: arm->RunSphereMode(); break;
        case kRemoteSection: arm->RunSectionMode(); break;
        case kRemoteFrame: arm->RunFrameMode(); break;
        case kRemoteGroupUp: arm->IncrementName(store.GroupName, 1); break;
        case kRemoteGroupDown: arm->IncrementName(store.GroupName, -1); break;
        case kRemoteTargetUp: arm->IncrementName(store.PointName, 1); break;
        case kRemoteTargetDown: arm->IncrementName(store.PointName, -1); break;
        case kRemoteGetNames: RequestRemoteNames(); break;
        case kRemoteResetTarget:
            // Both text fields are read before the name is replaced. Otherwise the write-back
            // would also overwrite a geometry name that was typed but not yet stored.
            UpdateData(TRUE);
            TargetName = "P1";
            UpdateData(FALSE);
            PushNamesToRemote();
            break;
        default: break;
        }
    }
    // Posted rather than clearing the flag here, so that commands which queued up during a long
    // mode are met first and dropped. It is posted without a driver or link as well, or the flag
    // would stay set and the panel be ignored from then on.
    PostMessage(WM_REMOTE_COMMAND_DONE);
    return 0;
}

LRESULT CTarrowDlg::OnRemoteReply(WPARAM wParam, LPARAM lParam) {
    // Only the panel link that this dialog started posts replies, each with
    // a string made for this handler. Any program can post the message
    // itself; without our link its lParam is no string of ours and is
    // neither read nor freed.
    if (!m_remote->SocketManager() || m_remote->HostWindow() != this) return 0;
    // Owns the string from here, so it is freed on every way out, including the returns for
    // replies that are not used.
    std::unique_ptr<CString> text(reinterpret_cast<CString*>(lParam));
    const int control = HIWORD(wParam);
    const int reply = LOWORD(wParam);
    KovaArm* link = Link();
    if (!text || !link || (reply != remote::kGetText && reply != remote::kGetListSelection)) return 0;
    if (control == kRemoteGroupText) {
        link->Store->GroupName = *text;
    } else if (control == kRemoteTargetText) {
        link->Store->PointName = *text;
    } else {
        return 0;
    }
    RefreshNamesFromStore();
    return 0;
}

void CTarrowDlg::RequestRemoteNames() {
    m_remote->HoldMessages();
    // The answers do not come back from these calls but later, each as a WM_REMOTE_REPLY that
    // OnRemoteReply puts into the store.
    m_remote->RequestText(kRemoteGroupText);
    m_remote->RequestText(kRemoteTargetText);
    m_remote->ReleaseMessages();
}

void CTarrowDlg::PushNamesToRemote() {
    if (!m_remote->IsConnected()) return;
    m_remote->HoldMessages();
    m_remote->SetControlText(kRemoteGroupText, m_groupPicker.GetWindowText());
    m_remote->SetControlText(kRemoteTargetText, TargetName);
    m_remote->ReleaseMessages();
}

void CTarrowDlg::SendPositionToRemote(bool beep, bool hold) {
    KovaArm* link = Link();
    ArmBase* arm = Arm();
    if (!m_remote->IsConnected() || !link || !arm) {
        // The timer ends itself when there is nothing to send or nobody to send it to; the next
        // connection starts it again.
        KillTimer(kRemotePositionTimer);
        return;
    }
    // Korvane's working frame is in inches: the position goes there in
    // inches and comes back to metres before the unit is applied.
    const Vector host = link->WorkingFrame.TransformPoint(arm->Position * link->MetresToHost);
    const Vector position = host * link->HostToMetres * (1.0 / MetresPerUnit());
    const Vector direction = link->WorkingFrame.TransformDirection(arm->ProbeDirection);
    if (hold) m_remote->HoldMessages();
    m_remote->SetControlText(kRemoteFrameName, link->WorkingFrameName);
    const std::pair<int, double> values[] = {{kRemoteX, position.x},  {kRemoteY, position.y},  {kRemoteZ, position.z},
                                             {kRemoteI, direction.x}, {kRemoteJ, direction.y}, {kRemoteK, direction.z}};
    for (const auto& [id, value] : values) m_remote->SetControlText(id, CString::Formatted("%10.4f", value));
    m_remote->SetControlText(kRemoteUnitName, UnitName());
    if (beep) m_remote->RemoteBeep();
    if (hold) m_remote->ReleaseMessages();
}

// ============================================================================
// About box
// ============================================================================

CAboutDlg::CAboutDlg() : CDialog(AboutDialogTemplate()) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // FinishStartup has put "Simulation" here if the arm was not connected, so the box then says
    // "About Simulation_Arm". "PCMM" is used when there is no host link.
    const CString name = theApp.HostLink ? theApp.HostLink->InstrumentShortName : CString("PCMM");
    SetWindowText(CString::Formatted("About %s_Arm", name.c_str()));
    SetDlgItemText(kAboutText, CString::Formatted("%s_Arm v. %s", name.c_str(), theApp.VersionText.c_str()));
    SetIcon(CTarrowDlg::kDialogIcon);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}
