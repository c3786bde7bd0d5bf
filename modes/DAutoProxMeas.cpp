/*
 * Checks the probe against Korvane's targets at every poll and sends a named point when the
 * checker reports a hit. ArmBase::RunAutoProxMode takes each request and either stops the run,
 * updates the running dialog, or creates a dialog and runs it to its end. AutoProxDialog tells
 * these cases apart: while it is set, a run is going on. The arm and the store work in metres and
 * the checker in Korvane's unit, so values are multiplied by MetresToHost on the way in and by
 * HostToMetres on the way out.
 */
#include "modes/DAutoProxMeas.h"

#include <limits>
#include <memory>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/HostDrivenModeDialogs.h"
#include "settings/Store.h"

using namespace res;

DAutoProxMeas::DAutoProxMeas(CWnd* parent) : DGenMeas(AutoProxDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey, Placement::MinimiseWhenHostDriven);
}

void DAutoProxMeas::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, kAutoProxDiameter, DiameterText); }

void DAutoProxMeas::SetSimulatedTargets(const VectorArray& targets) { SimulatedTargets = targets; }

BOOL DAutoProxMeas::InitModeDisplay() {
    // Every poll checks the probe; the simulated probe is moved here, not
    // by the base.
    SendEachPoint = 1;
    ContinuousProcessing = 1;
    NoSimulation = 1;
    const ::Store& store = Settings();
    // The store keeps the shank as a radius but the tip as a diameter, so only the shank is
    // doubled: a ShankRadius of 0.004 m is shown as 0.008 m in the current unit.
    DiameterText = store.AutoProxUseShank
                       ? CString::Formatted("Shank Dia: %f %s", InCurrentUnit(2.0 * store.ShankRadius),
                                            CurrentUnitName().c_str())
                       : CString::Formatted("Tip Dia: %f %s", InCurrentUnit(store.ProbeDiameter),
                                            CurrentUnitName().c_str());
    // FALSE copies members into controls, so DiameterText has to be complete before this call.
    UpdateData(FALSE);
    return DGenMeas::InitModeDisplay();
}

void DAutoProxMeas::WithdrawLastPoint() {
    // Only points of this run are counted, so at zero nothing is withdrawn and whatever Korvane
    // held before the run stays.
    if (SentPoints <= 0) return;
    Link().RemoveLastMeasurementInKova(true);
    --SentPoints;
}

int DAutoProxMeas::OnPointsChanged(int) {
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    const ::Store& store = Settings();
    ProbePosition = arm.Position;
    if (!arm.Connected) {
        ++CallCount;
        // Without an arm, calls 10, 20 and 30 each use up one target; once the list is empty the
        // position is simply the arm's own.
        if (CallCount % kSimulatedPollsPerTarget == 0 && !SimulatedTargets.IsEmpty()) {
            GaussianJitter(SimulatedTargets[0], ProbePosition);
            SimulatedTargets.RemoveAt(0);
        }
    }
    const PointChange change = CurrentPointChange();
    // Leaving before the check keeps a delete press from sending a point, even with the probe on a
    // target.
    if (change == PointChange::Deleted) {
        WithdrawLastPoint();
        return 1;
    }

    // The checker works in the inches in which Korvane sent its targets.
    const Vector check = ProbePosition * link.MetresToHost;
    CString name;
    double distance = -1.0, threshold = 0.0;
    Vector target, checked, offset, toSend, direction, fromChecked;
    bool flag = false;
    bool hit = false;
    Vector point = ProbePosition;
    // For the shank, the place to send lies somewhere along it, so the checker's own point is
    // taken and brought back to metres. For the tip, the probe position is sent as it is.
    if (store.AutoProxUseShank) {
        hit = ProximityChecker.CheckShankVector(check, arm.ProbeDirection, store.ShankRadius * link.MetresToHost, true,
                                                ProximityChecker.CheckerFlag, true, name, distance, threshold, target,
                                                checked, offset, toSend, flag, direction, fromChecked);
        point = toSend * link.HostToMetres;
    } else {
        // The checker wants a radius: a tip of 0.00635 m at 39.37 inches to the metre is passed as
        // 0.125.
        hit = ProximityChecker.CheckPoint(check, store.ProbeDiameter * link.MetresToHost * 0.5, true,
                                          ProximityChecker.CheckerFlag, true, name, distance, threshold, target,
                                          checked, offset, toSend, flag, direction, fromChecked);
    }
    if (store.AutoProxAlarm) {
        // Without targets there is no distance to sound (the checker says
        // -1); the tone stays silent rather than telling of a near target.
        link.SetAudibleError(distance >= 0.0 ? distance * link.HostToMetres
                                             : std::numeric_limits<double>::quiet_NaN());
    }
    // A record press takes the point in or out of tolerance, under the
    // target the check names; with no target at all there is no name to
    // send it under.
    if (hit || (change == PointChange::Recorded && !name.IsEmpty())) {
        // The count grows only on a successful send, so that a later delete has a point of this
        // run to withdraw.
        if (arm.SendPointNamed(point, ProximityChecker.GroupName, name, false, true)) ++SentPoints;
        MessageBeep(MB_ICONASTERISK);
    }
    return 1;
}

// ============================================================================
// The launcher
// ============================================================================

namespace {

// Turns the request's tolerances into metres before storing them: 0.01 inch becomes 0.000254 m.
// The caller must have made sure that HostLink is set, since it is dereferenced here without a
// test.
void ApplyTolerances(const KovaIPAutoMeasProximity& request) {
    KovaArm& link = *theApp.HostLink;
    ::Store& store = *link.Store;
    double t1 = 0.0, t2 = 0.0, t3 = 0.0;
    request.GetTolerances(t1, t2, t3);
    store.GuidedGoodThreshold = t1 * link.HostToMetres;
    store.WorkingFieldThreshold = t3 * link.HostToMetres;
    if (store.AutoProxAlarm) link.SetAudibleErrorParams(store.GuidedGoodThreshold, store.WorkingFieldThreshold);
}

}  // namespace

// Returns 1 for a handled stop, an update of a running dialog or a run that ends with IDOK, and 0
// without a link, after a failed probe check or for any other ending.
int ArmBase::RunAutoProxMode(const KovaIPAutoMeasProximity& request) {
    KovaArm* link = theApp.HostLink;
    if (!link) return 0;
    if (!modes::ProbeCheckPassed(*this)) {
        AfxMessageBox(TevLang("Could not validate probe!"), MB_OK | MB_ICONEXCLAMATION);
        link->ProcessCompleted(3);
        return 0;
    }
    if (request.Stop) {
        FinishHostRequest();
        if (InterfaceActive) {
            SetMeasureModeByName(link->SavedModeName);
            if (!MeasurementActive)
                if (CTarrowDlg* dialog = MainDialog()) dialog->MeasureInCurrentMode();
        } else if (CTarrowDlg* dialog = MainDialog()) {
            dialog->ShowMeasureMode();
            modes::GiveBackPolling();
        }
        return 1;
    }
    if (AutoProxDialog) {
        // A run is going on: only its targets and tolerances change.
        SetAutoProximity(request);
        ApplyTolerances(request);
        return 1;
    }
    if (MeasurementActive) CancelRunningMode();
    auto dialog = std::make_unique<DAutoProxMeas>(nullptr);
    // This function owns the dialog; the arm and the application hold plain pointers to it. They
    // are set before SetAutoProximity so that the targets reach this dialog's checker.
    AutoProxDialog = dialog.get();
    theApp.CurrentModeDialog = dialog.get();
    SetAutoProximity(request);
    ApplyTolerances(request);
    if (link->Store->AutoProxAlarm) link->StartAudibleError();
    // Only a simulated arm needs places to visit. They are scaled to metres because they stand in
    // for arm positions, and elements that cannot be read are left out.
    if (!Connected) {
        VectorArray targets;
        for (int i = 0; i < request.GetElementCount(); ++i) {
            CString name;
            Vector point;
            int flag = 0;
            double value = 0.0;
            if (request.GetElement(i, name, point, flag, value)) targets.Add(point * link->HostToMetres);
        }
        dialog->SetSimulatedTargets(targets);
    }
    modes::TakeOverPolling();
    const int result = modes::RunModeDialog(*dialog);
    // The run may have ended the program's host link with it.
    if ((link = theApp.HostLink) != nullptr) link->StopAudibleError();
    // Cleared before the dialog is destroyed, so that a later request starts a new run instead of
    // reaching a dead dialog.
    AutoProxDialog = nullptr;
    dialog.reset();
    if (CTarrowDlg* main = MainDialog()) main->ShowMeasureMode();
    modes::GiveBackPolling();
    return result == IDOK ? 1 : 0;
}
