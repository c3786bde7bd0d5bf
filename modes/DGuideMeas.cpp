/*
 * Leads the user through a batch of nominal points, sending one measured point for each, and
 * reports the outcome to Korvane. RunGuideMode checks the probe and the batch, sets its own poll
 * interval, runs the dialog and, while the host link is still there, puts interval, mode and
 * polling back. In the dialog, InitModeDisplay copies the arm's batch into Nominals, and
 * OnPointsChanged moves CurrentNominal forward on a record and back on a delete.
 * ShowCurrentNominal turns that index and ProbePosition into the servo view, the texts and the
 * notes.
 */
#include "modes/DGuideMeas.h"

#include <memory>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/HostDrivenModeDialogs.h"
#include "settings/Store.h"

using namespace res;

bool GuideModeBusy = false;

namespace {

// The guided batch's poll interval while its dialog is open.
constexpr double kGuidePollSeconds = 0.1;
constexpr int kPatternDelete = 101;

CString FullName(const CString& name, const CString& suffix) { return name + suffix; }

}  // namespace

DGuideMeas::DGuideMeas(CWnd* parent) : DGenMeas(GuideDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    // OK and Enter end in the empty AcceptFeature, so neither closes a batch that still has
    // nominals; the finished batch closes through DGenMeas::OnOK in OnPointsChanged.
    MapCommand(IDOK, [this] { AcceptFeature(); });
    MapCommand(kGuideDefault, [this] { UpdateData(TRUE); });
}

BOOL DGuideMeas::InitModeDisplay() {
    SendEachPoint = 1;
    ContinuousProcessing = 1;
    const KovaIPMeasGroup& batch = Arm().MeasGroup;
    Nominals.GroupSuffix = batch.GroupSuffix;
    Nominals.TargetSuffix = batch.TargetSuffix;
    Nominals.ClearPoints();
    // Copied one for one and in order, because CurrentNominal also indexes the arm's own batch in
    // RefreshNames. The suffixes are joined here, so names read from Nominals must not get them
    // again.
    for (const KovaIPMeasGroupPt& p : batch.Points) {
        Nominals.AddPoint(KovaIPMeasGroupPt(FullName(p.GroupName, batch.GroupSuffix),
                                            FullName(p.TargetName, batch.TargetSuffix), p.Nominal));
    }
    CurrentNominal = 0;
    ShowCurrentNominal();
    if (HasCurrentNominal()) {
        const KovaIPMeasGroupPt& first = Nominals.Points.front();
        Link().Speech.TextToSpeech(CString::Formatted("Measure Nominal Point, group, %s, target, %s",
                                                      first.GroupName.c_str(), first.TargetName.c_str()));
    }
    DGenMeas::InitModeDisplay();
    MakeTopmost();
    return TRUE;
}

// CurrentNominal moves one step at a time. With three points it runs 0, 1, 2, and the record that
// makes it 3 ends the dialog. A change that is neither a record nor a delete just refreshes the
// display.
int DGuideMeas::OnPointsChanged(int) {
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    ProbePosition = arm.Position;
    const PointChange change = CurrentPointChange();
    if (change == PointChange::Recorded && HasCurrentNominal()) {
        const KovaIPMeasGroupPt& nominal = Nominals.Points[CurrentNominal];
        // Korvane's nominals are inches.
        const Vector nominalMetres = nominal.Nominal * link.HostToMetres;
        // Compared in metres. A nominal x of 10 inches is 0.254 m; a probe at 0.255 m is 0.001 m
        // off, which passes a threshold of 0.002 but not one of 0.0005. A miss sends nothing and
        // keeps the same nominal current.
        if (nominalMetres.Distance(ProbePosition) > Settings().GuidedGoodThreshold) return 0;
        arm.SendPointNamed(ProbePosition, nominal.GroupName, nominal.TargetName, false, true);
        ++CurrentNominal;
        if (!HasCurrentNominal()) {
            link.Speech.TextToSpeech("Guided Measurement Done");
            AcceptGuard = 0;
            DGenMeas::OnOK();
            return 1;
        }
    } else if (change == PointChange::Deleted) {
        // At the first nominal no point of this batch is left to withdraw, and a step back would
        // make the index -1. A delete at index 2 makes nominal 1 current again.
        if (CurrentNominal == 0) return 1;
        link.RemoveLastMeasurementInKova(true);
        --CurrentNominal;
        arm.PlayBeepPattern(kPatternDelete);
    }
    ShowCurrentNominal();
    return 1;
}

void DGuideMeas::ShowCurrentNominal() {
    if (!HasCurrentNominal()) return;
    KovaArm& link = Link();
    ::Store& store = Settings();
    const KovaIPMeasGroupPt& nominal = Nominals.Points[CurrentNominal];
    KovaIPServoView view;
    view.Mode = 0;
    view.Nominal = nominal.Nominal;
    view.Name = CString::Formatted("%s::%s", nominal.GroupName.c_str(), nominal.TargetName.c_str());
    // The settings hold both thresholds in metres while this packet's nominal stays in inches:
    // 0.00254 m becomes 0.1 inch.
    view.GoodThreshold = store.GuidedGoodThreshold * link.MetresToHost;
    view.WorkingField = store.WorkingFieldThreshold * link.MetresToHost;
    link.Channel.SendPacket(view);
    RefreshNames();

    // Probe minus nominal. The nominal is brought to metres first, like the probe, so that both
    // pass through the same conversion and the difference is in one frame and unit.
    const Vector delta = InHostFrameAndUnit(ProbePosition) - InHostFrameAndUnit(nominal.Nominal * link.HostToMetres);
    const int digits = store.DisplayPrecision;
    DeltaText = CString::Formatted("%8.*f %8.*f %8.*f", digits, delta.x, digits, delta.y, digits, delta.z);
    MagText = CString::Formatted("Mag.= %8.*f", digits, delta.Length());
    store.MeasurementNotes.clear();
    store.MeasurementNotes.Add("Guided Point Measurement");
    store.MeasurementNotes.Add(DeltaText);
    SetDlgItemText(kGuideDelta, DeltaText);
    SetDlgItemText(kGuideMagnitude, MagText);
    UpdateData(FALSE);
}

void DGuideMeas::RecordFrame() { ShowCurrentNominal(); }

void DGuideMeas::RefreshNames() {
    const KovaIPMeasGroup& batch = Arm().MeasGroup;
    if (CurrentNominal < 0 || CurrentNominal >= batch.GetPointCount()) return;
    const KovaIPMeasGroupPt& p = batch.Points[CurrentNominal];
    NominalName = CString::Formatted("%s::%s", FullName(p.GroupName, batch.GroupSuffix).c_str(),
                                     FullName(p.TargetName, batch.TargetSuffix).c_str());
    SetDlgItemText(kGuideNominalName, NominalName);
}

void DGuideMeas::AcceptFeature() {}

int DGuideMeas::SimulatePoint(int) { return 1; }

// ============================================================================
// The launcher
// ============================================================================

// Korvane is told the batch run completed (2) only when every nominal was
// measured; a run closed or cancelled before its end reports 3, so that an
// unfinished batch is not taken for a finished one.
int ArmBase::RunGuideMode() {
    // Each exit before the dialog runs has to clear the flag again, or no later batch could start.
    if (GuideModeBusy) return 0;
    GuideModeBusy = true;
    KovaArm* link = theApp.HostLink;
    if (!link) {
        GuideModeBusy = false;
        return 0;
    }
    if (!modes::ProbeCheckPassed(*this)) {
        AfxMessageBox(TevLang("Could not validate probe!"), MB_OK | MB_ICONEXCLAMATION);
        link->ProcessCompleted(3);
        GuideModeBusy = false;
        return 0;
    }
    if (MeasGroup.GetPointCount() == 0) {
        AfxMessageBox(TevLang("No points in batch!"), MB_OK | MB_ICONEXCLAMATION);
        link->ProcessCompleted(3);
        GuideModeBusy = false;
        return 0;
    }
    modes::AnnounceMeasurement(*this);
    modes::TakeOverPolling();
    ::Store& store = *link->Store;
    const double savedInterval = store.MeasureQueryInterval;
    store.MeasureQueryInterval = kGuidePollSeconds;

    auto dialog = std::make_unique<DGuideMeas>(nullptr);
    GuideDialog = dialog.get();
    theApp.CurrentModeDialog = dialog.get();
    link->SendButtonLegends(true);
    GuideModeBusy = false;
    const int result = modes::RunModeDialog(*dialog);
    // Cleared before the dialog is destroyed, so that GuideDialog does not point at a dead object.
    GuideDialog = nullptr;
    dialog.reset();

    // The run may have ended with the program.
    if ((link = theApp.HostLink) == nullptr) return result == IDOK ? 1 : 0;
    // The suffix steps on after a cancelled run too, so the batch held here does not reuse its
    // group names.
    IncrementName(MeasGroup.GroupSuffix, 1);
    KovaIPServoView done;
    done.Mode = 1;
    link->Channel.SendPacket(done);
    link->ProcessCompleted(result == IDOK ? 2 : 3);
    // Goes through the link fetched again after the dialog, not through the store reference taken
    // before it.
    link->Store->MeasureQueryInterval = savedInterval;

    if (InterfaceActive) {
        SetMeasureModeByName(link->SavedModeName);
        link->SendButtonLegends(false);
        // The saved mode starts again after a finished batch; a batch closed
        // early starts nothing, and the arm is polled again all the same
        // (unless another mode has taken over meanwhile and polls it).
        if (!MeasurementActive) {
            if (CTarrowDlg* main = MainDialog()) {
                if (result == IDOK) main->MeasureInCurrentMode();
                else modes::GiveBackPolling();
            }
        }
    } else {
        if (CTarrowDlg* main = MainDialog()) main->ShowMeasureMode();
        modes::GiveBackPolling();
    }
    GuideModeBusy = false;
    return result == IDOK ? 1 : 0;
}
