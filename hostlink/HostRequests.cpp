// Korvane's requests: command strings, configure-and-measure, measure and
// measure-point requests, start and stop, frames, measurement groups,
// auto-proximity, activation of the interface, units, names and the
// remote-control actions. Each arrives on the user-interface thread; every
// Delay here pumps, so further requests can arrive inside a handler: the
// configure-and-measure busy flag and StopRequest are the only guards.

#include <cmath>
#include <cstdlib>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/StepLog.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/kova/util/StringHelper.h"
#include "platform/ui/System.h"
#include "settings/Store.h"
#include "settings/Units.h"

// Stands outside the unnamed namespace, so other sources can declare it and read it.
bool ConfigureAndMeasureBusy = false;

namespace {

const char kPreviousStillRunning[] = "A Previous Configure and Measure call is still in process.";
const char kConfigureFailed[] = "Jx Configure and Measure Command Failed";
const char kLostWhileWaiting[] = "The connection to Korvane was lost while waiting for the measurement.";

// Metres in one inch, exact by definition: 2 inches become 0.0508 m.
constexpr double kInch = 0.0254;

// Names compared over the prefix's exact length, by the library's rule.
bool HasPrefix(const CString& text, const char* prefix, CString& rest) {
    // The rest is written only on a match: "Set Geom Name Bore" with the prefix "Set Geom Name "
    // leaves "Bore", and a text equal to the prefix leaves an empty rest. A text shorter than the
    // prefix is turned away before the comparison.
    const CString p(prefix);
    if (text.GetLength() < p.GetLength()) return false;
    if (!StringHelper::NameCompare(text.Left(p.GetLength()), p)) return false;
    rest = text.Mid(p.GetLength());
    return true;
}

// The number at the start of a text (0 when there is none), as strtod reads it.
double LeadingNumber(const CString& text) {
    const std::string s = text.str();
    return std::strtod(s.c_str(), nullptr);
}

// A stream spacing from Korvane: a spacing of zero or less, or one that is
// no number, would leave the stream mode recording at every poll or never.
bool UsableSpacing(double value) { return std::isfinite(value) && value > 0.0; }

// Handlers call this again after a Delay and do not rely on the pointer they had, because messages
// handled during the wait may have removed the driver.
ArmBase* Arm() { return theApp.ArmDriver; }

// Topmost for the time of a request, not topmost again afterwards.
void Topmost(bool on) {
    if (CTarrowDlg* dialog = MainDialog()) {
        if (on) dialog->SetTopmost();
        else dialog->SetNotTopmost();
    }
}

// Null also when the dialog object exists but has no window, before creation or after destruction,
// so callers need only this one test before they drive it.
CTarrowDlg* LiveMainDialog() {
    CTarrowDlg* dialog = MainDialog();
    return dialog && dialog->m_hWnd ? dialog : nullptr;
}

}  // namespace

// ============================================================================
// Command strings
// ============================================================================

int KovaArm::OnCommandString(const CString& text) {
    ::Store& store = *Store;
    // The result tells Korvane whether the command was understood: 1 for a known command, 0 for an
    // unknown one or an unusable number. A 1 does not prove that something ran, since "Calibrate"
    // without a main window also gives 1.
    ArmBase* arm = Arm();
    CString rest;
    auto is = [&](const char* command) { return StringHelper::NameCompare(text, command) != 0; };
    LogStep("command \"" + text + "\"");
    if (is("Send Measured Points")) {
        store.SendIntermediatePoints = 1;
        return 1;
    }
    if (is("Don't Send Measured Points")) {
        store.SendIntermediatePoints = 0;
        return 1;
    }
    if (is("Calibrate")) {
        if (CTarrowDlg* dialog = LiveMainDialog()) dialog->RunArmCalibration();
        return 1;
    }
    if (is("Auto-Prox with Scanner")) {
        // The three auto-proximity commands each write both flags, so scanner and shank are not
        // set together by them; both false means the probe.
        store.AutoProxUseScanner = true;
        store.AutoProxUseShank = false;
        return 1;
    }
    if (is("Auto-Prox with Probe")) {
        store.AutoProxUseScanner = false;
        store.AutoProxUseShank = false;
        return 1;
    }
    if (is("Auto-Prox with Shank")) {
        store.AutoProxUseScanner = false;
        store.AutoProxUseShank = true;
        return 1;
    }
    if (HasPrefix(text, "Set Geom Name ", rest)) {
        store.GeometryName = rest;
        if (CTarrowDlg* dialog = LiveMainDialog()) dialog->ShowNamesFromStore();
        return 1;
    }
    if (is("Mouse Mode On") || is("Mouse Mode Off")) {
        if (arm) arm->SetMouseMode(is("Mouse Mode On"));
        return 1;
    }
    if (HasPrefix(text, "Set Stream Points Spatial Increment Inches ", rest)) {
        // The number is checked before the store is touched, so a refused command leaves the old
        // spacing and mode. An increment of 0.5 inches is stored as 0.0127 m.
        const double inches = StringHelper::AdjustDoubleForRounding(LeadingNumber(rest));
        if (!UsableSpacing(inches)) return 0;
        store.StreamSpatialIncrement = inches * kInch;
        store.StreamSpacingMode = 1;
        return 1;
    }
    if (is("Tracker Meas Control On")) {
        store.StreamControlsTracker = 1;
        return 1;
    }
    if (is("Tracker Meas Control Off")) {
        store.StreamControlsTracker = 0;
        return 1;
    }
    if (HasPrefix(text, "Stream Points Frequency ", rest)) {
        // The unit is looked for in the whole text, and a text without "mm" is read as inches.
        // With "Stream Points Frequency 10 Increment 2 mm" the rest is "10 Increment 2 mm": the
        // part before " Inc" gives 10, and the part after "rement " gives 2. That is stored as an
        // increment of 0.002 m and a query interval of 0.1 s; the same 2 without "mm" would become
        // 0.0508 m.
        const int mm = text.Find("mm");
        const bool millimetres = mm > 0;
        const int inc = rest.Find(" Inc");
        const CString frequencyText = inc >= 0 ? rest.Left(inc) : rest;
        const double frequency = StringHelper::AdjustDoubleForRounding(LeadingNumber(frequencyText));
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well. The upper bound keeps the query interval at 0.001 s or longer, and the
        // lower one keeps the division below away from zero.
        if (!(frequency > 0.0 && frequency <= 1000.0)) return 0;
        const int rement = rest.Find("rement ");
        const CString incrementText = rement >= 0 ? rest.Mid(rement + 7) : CString();
        const double spacing =
            StringHelper::AdjustDoubleForRounding(LeadingNumber(StringHelper::ExtractNumberString(incrementText)));
        if (!UsableSpacing(spacing)) return 0;
        // Both numbers have passed by now, so mode, increment and interval change together or not
        // at all.
        store.StreamSpacingMode = 1;
        store.StreamSpatialIncrement = millimetres ? spacing / 1000.0 : spacing * 25.4 / 1000.0;
        store.MeasureQueryInterval = 1.0 / frequency;
        return 1;
    }
    return 0;
}

// ============================================================================
// Configure and measure
// ============================================================================

void KovaArm::OnConfigureAndMeasure(KovaHostConfigureAndMeasure& request) {
    if (ConfigureAndMeasureBusy) {
        request.ErrorText = TevLang(kPreviousStillRunning);
        CStringArray lines;
        lines.Add(kConfigureFailed);
        lines.Add(kPreviousStillRunning);
        SendReportItemList(kConfigureFailed, "", lines);
        OnMeasurementDone(3);
        LogStep("configure-and-measure refused: busy");
        return;
    }
    // Set for the whole call, waits included: a second request while this
    // one measures or waits is refused, never run inside it.
    ConfigureAndMeasureBusy = true;
    // Lowers the flag on each way out of the call, early returns included. It is constructed after
    // the busy refusal, so a refused request does not clear the flag of the one still running.
    struct Clear {
        ~Clear() { ConfigureAndMeasureBusy = false; }
    } clear;
    LogStep("configure-and-measure profile=\"" + request.Profile + "\"");

    if (ArmBase* arm = Arm(); arm && arm->MeasurementActive) {
        // A running measurement has to be out of the way before the new profile is set. The stop
        // request is raised first, then the mode is cancelled or the scanner stopped, depending on
        // the new profile, and the pumping delays give the old mode time to leave. The request is
        // lowered again before the last delay, so the new measurement does not start under it.
        theApp.StopRequest = 1;
        if (StringHelper::NameCompare(request.Profile, "Scanner")) CancelRunningMode();
        else arm->StopScanner();
        Delay(0.5, 1);
        if ((arm = Arm()) != nullptr) arm->FinishHostRequest();
        Delay(0.2, 1);
        Sleep(200);
        theApp.StopRequest = 0;
        Delay(1.0, 1);
    }
    // Set before any measuring, so that what is recorded goes under the requested names.
    SetCollectionGroupTarget(request.CollectionName, request.GroupName, request.TargetName);

    bool result = true;
    if (!request.Profile.IsEmpty()) result = SetMeasurementProfile(request.Profile, request.ErrorText);
    request.Result = result ? 1 : 0;
    if (!result) {
        // Code 3 goes with refusals, failures and timeouts in these handlers, and code 2 with
        // success.
        OnMeasurementDone(3);
        return;
    }
    if (InterfaceActive) SendButtonLegends(false);
    // Without a wait Korvane gets its 2 before the measurement is even started, so here the code
    // says that the profile was accepted, not that there is a result.
    if (!request.WaitForMeasurement) OnMeasurementDone(2);
    // Noted before measuring, because the measurement may run and report inside
    // MeasureInCurrentMode. A count taken afterwards would already include that report, and the
    // wait below would run to its full limit.
    const int reportsBefore = MeasurementReports;
    if (request.MeasureNow) {
        if (CTarrowDlg* dialog = LiveMainDialog()) {
            dialog->SetTopmost();
            dialog->MeasureInCurrentMode();
            // Looked up again, since the window may have gone while the measurement ran.
            if (CTarrowDlg* still = LiveMainDialog()) still->SetNotTopmost();
        }
    }
    if (request.WaitForMeasurement && request.WaitSeconds > 0.0) {
        // Clamped before the conversion, because a double beyond the DWORD range has no defined
        // result. 90 seconds give 90000 ms; 4.0e9 ms or more is held at 4000000000.
        const DWORD limit = request.WaitSeconds * 1000.0 >= 4.0e9 ? 4000000000u
                                                                  : static_cast<DWORD>(request.WaitSeconds * 1000.0);
        const DWORD start = GetTickCount();
        // The wait ends when a measurement has reported its result to
        // Korvane (the one just run, or one the user started).
        while (KovaConnected && MeasurementReports == reportsBefore && GetTickCount() - start < limit) {
            if (!ProcessWaitingMessages()) break;
            Sleep(1);
        }
        if (!KovaConnected) {
            // Whatever the channel still takes, the request's own result
            // says that it failed.
            request.Result = 0;
            request.ErrorText = TevLang(kLostWhileWaiting);
            OnMeasurementDone(3);
            LogStep("configure-and-measure: connection lost while waiting");
        } else if (MeasurementReports == reportsBefore) {
            // Reached when the time is up, and also when a quit broke off the wait while the
            // connection still stood.
            OnMeasurementDone(3);
            LogStep("configure-and-measure: wait timed out");
        }
    }
}

bool KovaArm::SetMeasurementProfile(const CString& profile, CString& errorText) {
    ArmBase* arm = Arm();
    if (!arm) {
        errorText = "The arm is not connected.";
        return false;
    }
    if (StringHelper::NameCompare(profile, "Discrete")) arm->ScanToCloud = true;
    if (arm->MeasurementActive) {
        // The running mode sees the flag and ends within the second. The
        // flag then goes again: left set until some later mode dialog opens,
        // it would keep the main dialog's poll and arm buttons dead. Korvane
        // gone (the program is ending) keeps it.
        theApp.StopRequest = 1;
        Delay(1.0, 1);
        if (KovaConnected) theApp.StopRequest = 0;
        if ((arm = Arm()) == nullptr) return false;
    }
    const bool ok = arm->SetMeasureModeByName(profile, errorText);
    // The legend packet also carries the measure mode, so it is sent again once the mode has
    // changed.
    if (ok && InterfaceActive) SendButtonLegends(false);
    return ok;
}

// ============================================================================
// Measure requests
// ============================================================================

void KovaArm::OnMeasureRequest(const KovaHostMeasure& request) {
    ArmBase* arm = Arm();
    // A second measurement is never nested in a running one; Korvane gets the refusal at once and
    // may ask again.
    if (!arm || arm->MeasurementActive) {
        OnMeasurementDone(3);
        return;
    }
    CTarrowDlg* dialog = LiveMainDialog();
    if (!dialog) return;
    Topmost(true);
    dialog->SetCollectionName(request.CollectionName);
    dialog->SetGroupName(request.GroupName);
    dialog->SetTargetName(request.TargetName);
    // The names are in the dialog before the mode runs. Its result then decides the answer,
    // nonzero giving 2 and zero giving 3.
    const int result = arm->RunKovaPointRequestMode();
    OnMeasurementDone(result ? 2 : 3);
    Topmost(false);
}

void KovaArm::OnMeasurePointRequest(const KovaHostMeasurePoint& request) {
    ArmBase* arm = Arm();
    // The test for an empty list also guards the call of front() further down, which is undefined
    // on an empty vector.
    if (!arm || arm->MeasurementActive || request.Nominals.empty()) {
        OnMeasurementDone(3);
        return;
    }
    CTarrowDlg* dialog = LiveMainDialog();
    if (!dialog) return;
    Topmost(true);
    dialog->SetCollectionName(request.CollectionName);
    // The one nominal of this request, in inches as Korvane's measurement
    // groups carry them. The group is emptied first: nominals of an earlier
    // request or batch would otherwise be guided to again.
    arm->MeasGroup.ClearPoints();
    arm->MeasGroup.AddPoint(KovaIPMeasGroupPt(request.GroupName, request.TargetName, request.Nominals.front()));
    // A fixed 1.5 inches, kept in the store as 0.0381 m. It replaces the user's threshold, and
    // nothing in this handler puts the earlier value back.
    Store->GuidedGoodThreshold = 1.5 * kInch;
    arm->RunGuideMode();
    Topmost(false);
}

void KovaArm::OnMeasurementGroup(const KovaIPMeasGroup& group) {
    ArmBase* arm = Arm();
    if (!arm) return;
    // What happens to a running measurement depends on who is in charge. With the interface
    // inactive the user's work goes on and the group is refused with 3; with it active the mode is
    // cancelled to make room.
    if (arm->MeasurementActive) {
        if (!InterfaceActive) {
            OnMeasurementDone(3);
            return;
        }
        // Read before the cancel, while the arm still reports the mode that was running.
        SavedModeName = arm->GetMeasureModeName();
        CancelRunningMode();
    }
    if (group.Points.empty() || !LiveMainDialog()) return;
    Topmost(true);
    // Emptied before it is filled, so that points of an earlier group are not guided to again.
    arm->MeasGroup.ClearPoints();
    arm->MeasGroup.GroupSuffix = group.GroupSuffix;
    arm->MeasGroup.TargetSuffix = group.TargetSuffix;
    // Both thresholds are replaced or neither: a tolerance of zero or less keeps the stored ones,
    // whatever working field came with it. A tolerance of 0.01 inches is stored as 0.000254 m.
    if (group.Tolerance > 0.0) {
        Store->GuidedGoodThreshold = group.Tolerance * kInch;
        Store->WorkingFieldThreshold = group.WorkingField * kInch;
    }
    // The nominals stay in inches as received, unlike the two thresholds above, which are
    // converted to metres.
    for (const KovaIPMeasGroupPt& point : group.Points)
        arm->MeasGroup.AddPoint(KovaIPMeasGroupPt(point.GroupName, point.TargetName, point.Nominal));
    arm->RunGuideMode();
    Topmost(false);
}

void KovaArm::OnStartStopMeasuring(const KovaHostStartStop& request) {
    CTarrowDlg* dialog = LiveMainDialog();
    ArmBase* arm = Arm();
    if (!dialog || !arm) return;
    dialog->SetTopmost();
    if (request.Code == 1) {
        if (arm->MeasurementActive) return;
        dialog->MeasureInCurrentMode();
    } else if (request.Code == 0) {
        // Raised before the scanner and the mode are stopped, and held through the pumped 0.2 s
        // and the sleep, so that a mode still running gets to see it.
        theApp.StopRequest = 1;
        arm->ScanToCloud = true;
        arm->StopScanner();
        CancelRunningMode();
        OnMeasurementDone(2);
        Delay(0.2, 1);
        Sleep(200);
        // The driver is fetched again because the Delay above handled messages and may have
        // outlived it.
        if ((arm = Arm()) != nullptr) arm->FinishHostRequest();
    }
    if (!InterfaceActive) Topmost(false);
    // Lowered as the last step, since a request left standing would also stop the next
    // measurement.
    theApp.StopRequest = 0;
}

// ============================================================================
// Frames
// ============================================================================

void KovaArm::OnShowFrameModeRequest(const KovaHostShowFrameMode& request) {
    ArmBase* arm = Arm();
    CTarrowDlg* dialog = LiveMainDialog();
    // Only code 1 counts here, and only with an idle arm; OnSendFrameRequest answers to code 2 and
    // accepts a running measurement.
    if (!arm || arm->MeasurementActive || request.Code != 1 || !dialog) return;
    dialog->SetTopmost();
    dialog->StopPollTimers();
    // Raised whether or not a frame dialog is open: an open one is left to serve the request, and
    // a second one is not started over it.
    arm->FrameRequested = 1;
    if (!arm->FrameDialogOpen) arm->RunFrameMode();
    Topmost(false);
}

void KovaArm::OnSendFrameRequest(const KovaHostSendFrame& request) {
    ArmBase* arm = Arm();
    if (!arm || request.Code != 2) return;
    arm->FrameRequested = 1;
    // An open frame dialog sends the frame itself.
    if (!arm->FrameDialogOpen) arm->RunFrameMode();
}

// ============================================================================
// Auto-proximity
// ============================================================================

void KovaArm::OnAutoMeasProximity(const KovaPacket& message) {
    // Any other kind of packet makes the cast yield null and is ignored.
    if (const auto* request = dynamic_cast<const KovaIPAutoMeasProximity*>(&message)) HandleAutoMeasProximity(*request);
}

void KovaArm::HandleAutoMeasProximity(const KovaIPAutoMeasProximity& message) {
    ArmBase* arm = Arm();
    if (!arm) return;
    // Remembers the user's mode before anything below cancels it; the stop message later returns
    // to it by this name.
    if (!message.Stop && InterfaceActive) SavedModeName = arm->GetMeasureModeName();
    // With the scanner chosen there is no proximity dialog: a start cancels the running mode,
    // gives the driver the new data and only then starts the scanner, so the scanner does not run
    // on old data. A stop is ignored on this path.
    if (Store->AutoProxUseScanner) {
        if (message.Stop) return;
        arm->ScanToCloud = false;
        CancelRunningMode();
        arm->SetAutoProximity(message);
        arm->StartScanner();
        return;
    }
    // Ends the proximity run under a raised stop request, lowers the request again, and only then
    // goes back to the saved mode; measuring started any earlier would meet the stop.
    if (message.Stop) {
        theApp.StopRequest = 1;
        CancelRunningMode();
        arm->FinishHostRequest();
        Delay(0.2, 1);
        Sleep(200);
        theApp.StopRequest = 0;
        if ((arm = Arm()) == nullptr) return;
        if (InterfaceActive) {
            arm->SetMeasureModeByName(SavedModeName);
            // Setting the mode may already have started a measurement, and a second one must not
            // be started on top of it.
            if (!arm->MeasurementActive)
                if (CTarrowDlg* dialog = LiveMainDialog()) dialog->MeasureInCurrentMode();
        }
        // The driver is fetched once more, because the measurement just started may have pumped
        // messages.
        if (CTarrowDlg* dialog = LiveMainDialog(); dialog && (arm = Arm()) != nullptr) {
            dialog->SetCollectionName(AutoProxCollectionName);
            CString group = AutoProxGroupName;
            // The group name is taken from the last proximity start and stepped on by one, so
            // points the user now takes fall in a new group, beginning at P1, and do not mix with
            // the proximity points.
            arm->IncrementName(group, 1);
            dialog->SetGroupName(group);
            dialog->SetTargetName("P1");
        }
        return;
    }
    arm->SetAutoProximity(message);
    SavedModeName = arm->GetMeasureModeName();
    // A proximity dialog that is already up goes on with the data set just above; restarting the
    // mode would only interrupt it.
    if (arm->MeasurementActive && arm->AutoProxDialog) return;
    if (arm->ScannerProbe) {
        // A scanner is stopped in stages: the stop request and StopScanner first, then three
        // pumped seconds for it to run down, then the deferred measurement is called off so that
        // it does not start up behind the cancel. The request is lowered again before the new mode
        // begins.
        theApp.StopRequest = 1;
        arm->StopScanner();
        Delay(3.0, 1);
        if (CTarrowDlg* dialog = LiveMainDialog()) dialog->StopDeferredMeasure();
        CancelRunningMode();
        Delay(1.0, 1);
        Sleep(200);
        theApp.StopRequest = 0;
        if ((arm = Arm()) == nullptr) return;
    }
    if (InterfaceActive && theApp.CurrentModeDialog) CancelModeDialog(theApp.CurrentModeDialog);
    CancelRunningMode();
    CTarrowDlg* dialog = LiveMainDialog();
    if (!dialog) return;
    // Given again, because since the first call modes were cancelled and messages handled, and on
    // the scanner path the driver pointer was fetched anew.
    arm->SetAutoProximity(message);
    dialog->SetCollectionName(message.CollectionName);
    dialog->SetGroupName(message.GroupName);
    // The first entry names the target; an empty list falls back to P1, which also keeps front()
    // off an empty list.
    dialog->SetTargetName(message.Entries.empty() ? CString("P1") : message.Entries.front().Name);
    // Kept for the stop message, which takes the collection from here and derives the next group
    // name from the group.
    AutoProxCollectionName = message.CollectionName;
    AutoProxGroupName = message.GroupName;
    arm->RunAutoProxMode(message);
}

// ============================================================================
// Activation and the host-driven button functions
// ============================================================================

void KovaArm::ActivateInterface(bool toggle) {
    CTarrowDlg* dialog = LiveMainDialog();
    ArmBase* arm = Arm();
    if (toggle && InterfaceActive) {
        // Lowered first, so that whatever tests it while the mode is being cancelled already finds
        // the interface inactive.
        InterfaceActive = false;
        RestoreButtonFunctions();
        CancelRunningMode();
        if (arm) arm->SetMeasureMode(arm->ScannerProbe ? kMeasureModeScanner : kMeasureModeDiscrete);
        if (dialog) dialog->ShowInterface();
        LogStep("interface deactivated");
        return;
    }
    // A repeated activation has nothing to do while the dialog is hidden or absent. If the dialog
    // is visible, the call goes on and hides it again.
    if (!toggle && InterfaceActive && !(dialog && dialog->IsWindowVisible())) return;
    InterfaceActive = true;
    SaveButtonFunctions();
    if (dialog) {
        dialog->HideInterface();
        dialog->StoreNames();
    }
    OnCGTargetNameChanged();
    if (arm) {
        if (arm->ScannerProbe) {
            arm->SetMeasureMode(kMeasureModeScanner);
        } else {
            arm->SetMeasureMode(kMeasureModeDiscrete);
            // Only the discrete mode gets a deferred measurement here; with a scanner probe just
            // the mode is set.
            if (dialog) dialog->StartDeferredMeasure();
        }
    }
    // Sent last, because SendButtonLegends returns without sending until InterfaceActive is set,
    // and because the packet carries the measure mode chosen above.
    SendButtonLegends(false);
    LogStep("interface activated");
}

// Keeps the user's three functions in the Saved fields and then puts in the set that suits the arm
// family, with the numbering that ButtonLegend describes to the user. RestoreButtonFunctions
// copies the Saved fields back when the interface is deactivated.
void SaveButtonFunctions() {
    KovaArm* link = theApp.HostLink;
    if (!link) return;
    ::Store& store = *link->Store;
    store.SavedButton1Function = store.Button1Function;
    store.SavedButton2Function = store.Button2Function;
    store.SavedButton3Function = store.Button3Function;
    switch (link->ArmFamily) {
    case 0:
        store.Button1Function = 4;
        store.Button2Function = 7;
        store.Button3Function = 8;
        break;
    case 1:
    case 9:
    case 10:
    case 11:
        store.Button1Function = 7;
        store.Button2Function = 4;
        store.Button3Function = 7;
        break;
    case 7:
        store.Button1Function = 4;
        store.Button2Function = 7;
        store.Button3Function = 4;
        break;
    // Button 3 keeps the user's function for this family, and a family not listed keeps all three.
    case 8:
        store.Button1Function = 7;
        store.Button2Function = 4;
        break;
    default: break;
    }
}

void RestoreButtonFunctions() {
    KovaArm* link = theApp.HostLink;
    if (!link) return;
    ::Store& store = *link->Store;
    store.Button1Function = store.SavedButton1Function;
    store.Button2Function = store.SavedButton2Function;
    store.Button3Function = store.SavedButton3Function;
}

void RequestDeferredMeasure() {
    if (CTarrowDlg* dialog = LiveMainDialog()) dialog->StartDeferredMeasure();
}

// ============================================================================
// Remote-control actions
// ============================================================================

void KovaArm::OnKovaIRCAction(const KovaIRCAction& action) {
    // Remote actions that are not meant for an arm are dropped before anything is interrupted.
    if (!action.IsKindOf(FW_RUNTIME_CLASS(KovaIRCActionArm))) return;
    // Marks the interface busy for the whole action, the dialogs it opens included. The running
    // mode and the scanner are stopped first for any action code, even one the switch does not
    // know.
    SetInterfaceBusy(true);
    CancelRunningMode();
    if (ArmBase* arm = Arm()) {
        arm->StopScanner();
        LogStep(CString::Formatted("remote action %d value %d", int(action.ActionCode), int(action.Value)));
        switch (action.ActionCode) {
        case 301:
            if (CTarrowDlg* dialog = LiveMainDialog()) dialog->RunArmCalibration();
            break;
        case 302: arm->ShowArmUtility(); break;
        case 303: arm->ShowControlPanel(); break;
        // The only action here whose value is used; it is the measure mode to set.
        case 304: arm->SetMeasureMode(action.Value); break;
        case 305: arm->ShowStreamSettings(); break;
        case 306: arm->EditArmSettings(); break;
        default: break;
        }
    }
    // Measuring was cancelled above for any code, so it is asked for again whatever the action
    // was, and also when there is no arm.
    RequestDeferredMeasure();
    SetInterfaceBusy(false);
}

// ============================================================================
// Units and names
// ============================================================================

void KovaArm::OnUnitsChanged(const KovaHostUnits& units) {
    // Korvane numbers its length units differently from the settings, so the codes are mapped and
    // not copied: its 3 for mm becomes 2. An unknown code leaves the present unit.
    switch (units.LengthCode) {
    case 1: Units->LengthUnit = 1; break;  // m
    case 2: Units->LengthUnit = 3; break;  // cm
    case 3: Units->LengthUnit = 2; break;  // mm
    case 4: Units->LengthUnit = 4; break;  // ft
    case 5: Units->LengthUnit = 0; break;  // in.
    default: break;
    }
    // Pressure and the other unit always change as a pair, and the length unit is independent of
    // them, so one message can change either part alone.
    switch (units.OtherCode) {
    case 1:
        Units->PressureUnit = 5;  // mBar
        Units->OtherUnit = 0;
        break;
    case 2:
        Units->PressureUnit = 3;  // inHg
        Units->OtherUnit = 1;
        break;
    default: break;
    }
}

void KovaArm::SetCollectionGroupTarget(const CString& collection, const CString& group, const CString& target) {
    CTarrowDlg* dialog = LiveMainDialog();
    if (!dialog) {
        AfxMessageBox(TevLang("Cannot set Collection::Group::Target. Interface is not started!"), MB_OK | MB_ICONSTOP);
        return;
    }
    // Cleared before the names change, so that points collected under the old names are not
    // carried over to the new ones.
    if (ArmBase* arm = Arm()) arm->ClearPoints();
    dialog->SetCollectionName(collection);
    dialog->SetGroupName(group);
    dialog->SetTargetName(target);
}

void KovaArm::GetCollectionGroupTarget(CString& collection, CString& group, CString& target) {
    // Read from the store and not from the dialog, so this works without a main window, unlike
    // SetCollectionGroupTarget.
    collection = Store->CollectionName;
    group = Store->GroupName;
    target = Store->PointName;
}

int KovaArm::GetCloudSendInterval(double& seconds) {
    seconds = Store->CloudSendInterval;
    return 1;
}
