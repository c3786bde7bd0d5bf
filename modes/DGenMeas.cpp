#include "modes/DGenMeas.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/RandomDataGenerator.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/System.h"
#include "settings/Store.h"
#include "settings/Units.h"

namespace {

constexpr int kSmallIcon = 128;
// Arm beep patterns of the RDS driver: a point taken, a point deleted,
// nothing to delete.
constexpr int kPatternRecord = 100;
constexpr int kPatternDelete = 101;
constexpr int kPatternNothing = 102;
// Korvane's inspection navigation.
constexpr int kNavigatePrevious = 1;
constexpr int kNavigateNext = 2;

// Whole milliseconds of a period in seconds, truncated. The settings keep
// the poll interval positive and finite; a value set around them still
// gives a timer rather than an undefined conversion.
UINT PeriodMs(double seconds) {
    const double ms = seconds * 1000.0;
    if (!(ms >= 0.0)) return 0;
    if (ms >= static_cast<double>(UINT_MAX)) return UINT_MAX;
    return static_cast<UINT>(ms);
}

int TicksPer(double period, double interval) {
    const double ticks = period / interval;
    if (!(ticks >= 0.0)) return 0;
    if (ticks >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(ticks);
}

}  // namespace

DGenMeas::DGenMeas(const fw::DialogTemplate& dialog, CWnd* parent) : CDialog(dialog, parent) {
    const double interval = theApp.HostLink ? theApp.HostLink->Store->MeasureQueryInterval : 0.01;
    CorrectionTicks = TicksPer(CorrectionPeriod, interval);
}

DGenMeas::~DGenMeas() {
    // A dialog whose modal run ended without its close paths (the program
    // quitting ends the modal loop directly) must not stay registered as
    // the running mode: every later cancel would reach a dead object.
    if (theApp.CurrentModeDialog == this) {
        theApp.CurrentModeDialog = nullptr;
        if (ArmBase* arm = theApp.ArmDriver) arm->MeasurementActive = 0;
    }
}

ArmBase& DGenMeas::Arm() { return *theApp.ArmDriver; }
KovaArm& DGenMeas::Link() { return *theApp.HostLink; }
::Store& DGenMeas::Settings() { return *theApp.HostLink->Store; }

int DGenMeas::Increment() const { return Settings().PointNameIncrement; }

// ============================================================================
// The modes' operations: the base's behaviour
// ============================================================================

BOOL DGenMeas::InitModeDisplay() {
    SetIcon(kSmallIcon);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

int DGenMeas::OnPointsChanged(int) { return 0; }
void DGenMeas::StopContinuous() {}
void DGenMeas::RecordFrame() {}
void DGenMeas::RefreshNames() {}

void DGenMeas::AcceptFeature() {
    Arm().AppendPointArray();
    ++Arm().CurrentPointArray;
    AcceptGuard = 0;
}

int DGenMeas::SimulatePoint(int) { return 0; }
void DGenMeas::ShowRecording(bool) {}

int DGenMeas::PointsChanged(int nameIncrement, PointChange change) {
    const PointChange outer = m_change;
    m_change = change;
    const int result = OnPointsChanged(nameIncrement);
    m_change = outer;
    return result;
}

// ============================================================================
// Life cycle
// ============================================================================

BOOL DGenMeas::OnInitDialog() {
    CDialog::OnInitDialog();
    ArmBase& arm = Arm();
    arm.ClearButtonEvent();
    MouseModeWasOn = arm.IsMouseMode() ? 1 : 0;
    // While a mode runs the buttons are arm buttons, not the mouse.
    if (MouseModeWasOn) arm.SetMouseMode(false);
    if (!arm.Connected) arm.ButtonEvent = 0;
    AcceptGuard = 0;
    ContinuousCapable = 0;
    SendEachPoint = 0;
    Recording = 0;
    FitValid = 0;
    LastPointIndex = 0;
    IdleRefresh = 0;
    ContinuousProcessing = 0;
    DeleteRefreshOnly = 0;
    NoSimulation = 0;
    CountsSentBatches = 0;
    theApp.StopRequest = 0;
    arm.AppendPointArray();
    if (!arm.IsReady()) {
        // The dialog stays open without a timer until the user closes it.
        MessageBox(TevLang("Current Probe is either invalid, or has not been calibrated.\nYou must select a valid probe."),
                   CString(), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    InitModeDisplay();
    arm.MeasurementActive = 1;
    Delay(0.25, 1);
    StartPollTimer();
    return TRUE;
}

void DGenMeas::CleanUp() {
    KillTimer(kMeasPollTimer);
    if (ArmBase* arm = theApp.ArmDriver) {
        if (!arm->IsMouseMode() && MouseModeWasOn) arm->SetMouseMode(true);
        arm->MeasurementActive = 0;
    }
    AcceptGuard = 0;
    theApp.CurrentModeDialog = nullptr;
}

void DGenMeas::OnOK() {
    CleanUp();
    CDialog::OnOK();
}

void DGenMeas::OnCancel() {
    CleanUp();
    if (KovaArm* link = theApp.HostLink) link->Speech.TextToSpeech("Measurement cancelled.");
    CDialog::OnCancel();
}

void DGenMeas::OnClose() {
    CleanUp();
    CDialog::OnClose();
}

void DGenMeas::EndMode() { OnOK(); }

void DGenMeas::DoDataExchange(CDataExchange*) {}

void DGenMeas::SetPlacementKey(const CString& key, Placement placement) {
    m_placementKey = key;
    m_placement = placement;
}

void DGenMeas::OnDestroy() {
    if (!m_placementKey.IsEmpty()) PersistentWnd::SaveWndRect(kPlaceSection, m_placementKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}

void DGenMeas::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (!show || m_placementKey.IsEmpty()) return;
    ArmBase* arm = theApp.ArmDriver;
    switch (m_placement) {
    case Placement::MinimiseWhenHostDrivenAndArm:
        if (InterfaceActive && arm && arm->Connected) {
            ShowWindow(SW_MINIMIZE);
            return;
        }
        break;
    case Placement::MinimiseWhenHostDriven:
        if (InterfaceActive) ShowWindow(SW_MINIMIZE);
        break;
    case Placement::Restore:
        break;
    }
    PersistentWnd::RestoreWndRect(kPlaceSection, m_placementKey, this, PersistentWnd::kDialog);
}

// ============================================================================
// The poll tick
// ============================================================================

void DGenMeas::StartPollTimer() { SetTimer(kMeasPollTimer, PeriodMs(Settings().MeasureQueryInterval)); }
void DGenMeas::StopPollTimer() { KillTimer(kMeasPollTimer); }

void DGenMeas::OnTimer(UINT_PTR id) {
    if (id != kMeasPollTimer) {
        CDialog::OnTimer(id);
        return;
    }
    if (theApp.StopRequest) OnCancel();
    if (PollArm() == 1) {
        DispatchArmButtons(Arm().ButtonEvent & 0xFFFF);
        Arm().UpdateEasyPad();
    }
}

int DGenMeas::PollArm() {
    KillTimer(kMeasPollTimer);
    ArmBase& arm = Arm();
    if (!arm.Poll()) {
        StartPollTimer();
        return 0;
    }
    if (!arm.Connected && !NoSimulation) SimulatePoint(arm.CurrentPointArray);
    if (!ContinuousProcessing && !NoSimulation) {
        ++TickCount;
        if (TickCount >= static_cast<unsigned int>(CorrectionTicks)) {
            TickCount = 0;
            arm.AddModelCorrectionSample();
        }
    }
    StartPollTimer();
    return 1;
}

// ============================================================================
// The button dispatch
// ============================================================================

void DGenMeas::DispatchArmButtons(int event) {
    // The program is stopping: the next tick cancels the mode.
    if (theApp.StopRequest) return;
    const int mask = event & 0xFF;
    const int kind = event & 0xFF00;
    const ::Store& store = Settings();
    switch (mask) {
    case 0:
        RunButtonFunction(0, 0);
        break;
    case 1:
        RunButtonFunction(store.Button1Function, kind);
        break;
    case 2:
        RunButtonFunction(store.Button2Function, kind);
        break;
    case 4:
        RunButtonFunction(store.Button3Function, kind);
        break;
    default:
        Live();
        break;
    }
}

void DGenMeas::Live() { Arm().SendLiveUpdate(false); }

// The point goes into the current group here only when the mode does not
// send each point itself.
void DGenMeas::Take() {
    if (!SendEachPoint) LastPointIndex = Arm().AddCurrentPoint();
}

void DGenMeas::Tone() { Beep(900, 100); }

void DGenMeas::Count() {
    if (SendEachPoint) ++SentCount;
}

void DGenMeas::Stop() {
    Recording = 0;
    ShowRecording(false);
    StopContinuous();
}

void DGenMeas::Accept() {
    if (AcceptGuard) return;
    AcceptGuard = 1;
    AcceptFeature();
}

void DGenMeas::Cancel() {
    Live();
    OnCancel();
}

void DGenMeas::SendNavigation(int direction) {
    KovaIPInspectionNavigation navigation;
    navigation.Direction = direction;
    Link().Channel.SendPacket(navigation);
}

// Button functions:
//
//   code  short press                              long press
//   0     idle: the running stream's next sample,  the same
//         or the mode's idle refresh; live update
//   1     record (pattern 100; a point of the      accept
//         group and the tone unless the mode
//         sends each point); starts a stream
//   2, 3  stop a stream; delete the last point     stop a stream; cancel
//   4     record without the tone; toggles a       delete (streams: the last
//         stream                                   batch sent to Korvane)
//   5     stop a stream; accept                    stop a stream; cancel
//   6     Korvane's next inspection item           the previous one
//   7     Korvane's next inspection item           the next measure mode
//   8     record, or start a stream                stop a stream
//
// Any other code only sends a live update. After every case that does not
// return at once the press is marked handled.
void DGenMeas::RunButtonFunction(int code, int kind) {
    ArmBase& arm = Arm();
    // A simulated arm's event word is consumed here; a real arm's is
    // replaced by its next reading.
    if (!arm.Connected) arm.ClearButtonEvent();
    if (code < 0 || code > 8) {
        Live();
        return;
    }
    const int increment = Increment();
    const bool shortPress = kind == kShortPress;
    const bool longPress = kind == kLongPress;
    switch (code) {
    case 0:
        if (Recording) {
            PointsChanged(increment, PointChange::Recorded);
            return;
        }
        if (IdleRefresh) PointsChanged(0, PointChange::Idle);
        if (ContinuousProcessing) PointsChanged(0, PointChange::Idle);
        Live();
        break;
    case 1:
        if (shortPress) {
            arm.PlayBeepPattern(kPatternRecord);
            if (!SendEachPoint) {
                Take();
                Tone();
            }
            Live();
            if (ContinuousCapable) {
                Recording = 1;
                ShowRecording(true);
            } else {
                Count();
            }
            PointsChanged(increment, PointChange::Recorded);
        } else if (longPress) {
            Accept();
        }
        break;
    case 2:
    case 3:
        if (shortPress || longPress) {
            arm.ClearButtonEvent();
            if (ContinuousCapable) Stop();
            if (shortPress) Delete(false);
            else Cancel();
        }
        break;
    case 4:
        if (shortPress) {
            arm.PlayBeepPattern(kPatternRecord);
            Take();
            Live();
            if (ContinuousCapable) {
                if (!Recording) {
                    Recording = 1;
                    ShowRecording(true);
                    PointsChanged(increment, PointChange::Recorded);
                } else {
                    Stop();
                }
            } else {
                Count();
                PointsChanged(increment, PointChange::Recorded);
            }
        } else if (longPress) {
            Delete(true);
        }
        break;
    case 5:
        if (shortPress || longPress) {
            arm.ClearButtonEvent();
            if (ContinuousCapable) Stop();
            if (shortPress) Accept();
            else Cancel();
        }
        break;
    case 6:
        if (shortPress || longPress) {
            arm.ClearButtonEvent();
            SendNavigation(shortPress ? kNavigateNext : kNavigatePrevious);
        }
        break;
    case 7:
        if (shortPress) {
            arm.ClearButtonEvent();
            SendNavigation(kNavigateNext);
        } else if (longPress) {
            arm.ClearButtonEvent();
            NextMode();
        }
        break;
    case 8:
        if (shortPress) {
            if (ContinuousCapable) {
                Recording = 1;
                ShowRecording(true);
            }
            if (Recording) {
                PointsChanged(increment, PointChange::Recorded);
                return;
            }
            if (IdleRefresh) PointsChanged(0, PointChange::Idle);
            if (ContinuousProcessing) PointsChanged(0, PointChange::Idle);
            if (!SkipRecordLiveUpdate) Live();
            Tone();
            arm.PlayBeepPattern(kPatternRecord);
            Take();
            Live();
            Count();
            PointsChanged(increment, PointChange::Recorded);
        } else if (longPress) {
            if (ContinuousCapable) Stop();
        }
        break;
    default:
        break;
    }
    // The dialog may have closed meanwhile; the arm outlives it.
    if (arm.IsDrellanArm() && !ContinuousCapable) arm.ClearButtonEvent();
    arm.SoftwarePressPending = 0;
}

// Delete-last. A mode that keeps its points here loses the current group's
// last one; a mode that sends each point withdraws the last measurement in
// Korvane while points it sent in this run remain. In a streaming mode a
// short press only stops the stream; the long press of "Record / Delete
// Last" withdraws the last batch. A stream that counts its batches
// withdraws only those of this run: Korvane's measurements before them
// belong to earlier runs or other modes. A stream that keeps no count
// withdraws the last measurement whatever it is.
void DGenMeas::Delete(bool longPress) {
    ArmBase& arm = Arm();
    const int increment = Increment();
    if (!SendEachPoint) {
        ArmPointArray* group = arm.GetCurrentPointArray();
        if (group && !group->IsEmpty()) {
            LastPointIndex = arm.RemoveLastPoint();
            Live();
            arm.PlayBeepPattern(kPatternDelete);
            PointsChanged(-increment, PointChange::Deleted);
        } else {
            Live();
            arm.PlayBeepPattern(kPatternNothing);
        }
        return;
    }
    if (ContinuousProcessing || DeleteRefreshOnly) {
        PointsChanged(-increment, PointChange::Deleted);
        return;
    }
    if (CountsSentBatches) {
        // What a short press's stop has just flushed stays in Korvane.
        if (longPress && SentCount > 0) WithdrawLastSent();
        return;
    }
    if (longPress && ContinuousCapable) {
        arm.IncrementName(Settings().PointName, -increment);
        Link().RemoveLastMeasurementInKova(true);
        return;
    }
    if (SentCount > 0) WithdrawLastSent();
}

void DGenMeas::WithdrawLastSent() {
    Arm().IncrementName(Settings().PointName, -Increment());
    Link().RemoveLastMeasurementInKova(true);
    --SentCount;
}

// The next measure mode: the running mode closes, the main dialog's mode
// steps on and is measured in through the main dialog's deferred measure.
void DGenMeas::NextMode() {
    ArmBase& arm = Arm();
    if (theApp.CurrentModeDialog && arm.MeasurementActive) CancelModeDialog(theApp.CurrentModeDialog);
    const int current = Link().GetCurrentMeasureMode();
    int next = kMeasureModeDiscrete;
    if (!arm.IsTriggerScanArm() && !arm.IsRdsArm()) {
        next = current == kMeasureModeDiscrete ? kMeasureModeStream : kMeasureModeDiscrete;
    } else if (current == kMeasureModeDiscrete) {
        next = kMeasureModeStream;
    } else if (current == kMeasureModeStream) {
        next = kMeasureModeScanner;
    } else if (current == kMeasureModeScanner) {
        next = kMeasureModeDiscrete;
    } else {
        next = current;
    }
    arm.SetMeasureMode(next);
    Link().SendButtonLegends(false);
    RequestDeferredMeasure();
}

// ============================================================================
// Software buttons
// ============================================================================

void DGenMeas::SoftwarePress(int event) {
    ArmBase& arm = Arm();
    arm.ButtonEvent = event;
    // The driver's next poll must not replace the press with the arm's own
    // (idle) buttons before it is dispatched.
    arm.SoftwarePressPending = 1;
    if (arm.Connected && Settings().SoftwareArmButtons) DispatchArmButtons(event);
}

void DGenMeas::OnB1Long() { SoftwarePress(kButton1 + kLongPress); }
void DGenMeas::OnB1Short() { SoftwarePress(kButton1 + kShortPress); }
void DGenMeas::OnB2Long() { SoftwarePress(kButton2 + kLongPress); }
void DGenMeas::OnB2Short() { SoftwarePress(kButton2 + kShortPress); }

void DGenMeas::BindSoftwareButtons(int b1Short, int b1Long, int b2Short, int b2Long) {
    m_softwareButtons[0] = b1Short;
    m_softwareButtons[1] = b1Long;
    m_softwareButtons[2] = b2Short;
    m_softwareButtons[3] = b2Long;
    MapCommand(b1Short, [this] { OnB1Short(); });
    MapCommand(b1Long, [this] { OnB1Long(); });
    MapCommand(b2Short, [this] { OnB2Short(); });
    MapCommand(b2Long, [this] { OnB2Long(); });
}

void DGenMeas::ShowSoftwareButtons(bool show) {
    for (int id : m_softwareButtons) {
        if (!id) continue;
        if (CWnd* button = GetDlgItem(id)) button->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

bool DGenMeas::SoftwareButtonsWanted() const { return !Arm().Connected || Settings().SoftwareArmButtons; }

// ============================================================================
// Helpers of the modes
// ============================================================================

void DGenMeas::GaussianJitter(const Vector& p, Vector& out) {
    // Korvane's lengths are inches: 0.001 inch of noise per axis.
    const double sigma = 0.001 * 0.0254;
    out.x = p.x + RandomDataGenerator().GaussianRandom() * sigma;
    out.y = p.y + RandomDataGenerator().GaussianRandom() * sigma;
    out.z = p.z + RandomDataGenerator().GaussianRandom() * sigma;
}

double DGenMeas::InCurrentUnit(double metres) {
    const ::Units& units = *Link().Units;
    const int unit = units.LengthUnit;
    const double factor = unit >= 0 && unit < static_cast<int>(units.LengthFactors.size()) ? units.LengthFactors[unit] : 0.0;
    // The settings keep the unit inside its table; inches otherwise.
    return metres / (factor > 0.0 ? factor : 0.0254);
}

CString DGenMeas::CurrentUnitName() {
    const ::Units& units = *Link().Units;
    const int unit = units.LengthUnit;
    return unit >= 0 && unit < static_cast<int>(units.LengthNames.size()) ? units.LengthNames[unit] : CString("in.");
}

CString DGenMeas::TipDiameterText() {
    return CString::Formatted("Tip Dia: %f %s", InCurrentUnit(Settings().ProbeDiameter), CurrentUnitName().c_str());
}

// Korvane's working frame is kept in inches: the position goes there in
// inches and comes back as metres before the unit is applied.
Vector DGenMeas::InHostFrameAndUnit(const Vector& metres) {
    KovaArm& link = Link();
    const Vector host = link.WorkingFrame.TransformPoint(metres * link.MetresToHost);
    const Vector mapped = host * link.HostToMetres;
    return Vector(InCurrentUnit(mapped.x), InCurrentUnit(mapped.y), InCurrentUnit(mapped.z));
}

int DGenMeas::SimulateRandomPoint() {
    if (theApp.StopRequest) return 0;
    ArmBase& arm = Arm();
    // RAND_MAX is 32767 on Windows; dividing by it (not by that number)
    // keeps the box the same on every runtime.
    const double top = static_cast<double>(RAND_MAX);
    const double x = std::rand() / top;
    const double y = std::rand() / top;
    const double z = std::rand() / -top;
    arm.Position = Vector(x, y, z);
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

void DGenMeas::MakeTopmost() { SetWindowPos(&wndTopMost, 0, 0, 0, 0, fw::kNoMove | fw::kNoSize); }

void DGenMeas::EnableAccept(bool enable) {
    if (CWnd* accept = GetDlgItem(IDOK)) accept->EnableWindow(enable ? TRUE : FALSE);
}

void DGenMeas::ShowSettingsNames(CString& group, CString& point) {
    group = Settings().GroupName;
    point = Settings().PointName;
    UpdateData(FALSE);
}

void DGenMeas::StoreEditedNames(CString& group, CString& point) {
    UpdateData(TRUE);
    Settings().GroupName = group;
    Settings().PointName = point;
    Arm().RefreshTargetNames();
}

bool DGenMeas::RefuseAcceptWithoutFit(const char* spoken) {
    if (FitValid) return false;
    Link().Speech.TextToSpeech(spoken);
    AcceptGuard = 0;
    return true;
}

void DGenMeas::StartNotesWithUser() {
    Notes.clear();
    Notes.Add(CString::Formatted("User: %s", Settings().UserName.c_str()));
}

void DGenMeas::ClearForNextFeature() {
    if (ArmPointArray* group = Arm().GetPointArray(0)) group->RemoveAll();
    LastPointIndex = -1;
    OnPointsChanged(0);
    Arm().RefreshTargetNames();
}
