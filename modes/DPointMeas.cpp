#include "modes/DPointMeas.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/GenMeasDialog.h"
#include "res/PointModeDialogs.h"
#include "settings/Store.h"

using namespace res;

DPointMeas::DPointMeas(CWnd* parent) : DGenMeas(PointsDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey, Placement::MinimiseWhenHostDrivenAndArm);
    BindSoftwareButtons(kModeB1Short, kModeB1Long, kModeB2Short, kModeB2Long);
    MapCommand(kModeGroupPlus, [this] { StepGroup(+1); });
    MapNotification(kModeGroupPlus, BN_RCLICKED, [this] { StepGroup(-1); });
    MapCommand(kModeTargetPlus, [this] { StepTarget(+1); });
    MapNotification(kModeTargetPlus, BN_RCLICKED, [this] { StepTarget(-1); });
    MapCommand(kModeDefault, [this] { OnDefaultButton(); });
}

void DPointMeas::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kModeGroupPlus, m_groupInc);
    DDX_Control(dx, kModeTargetPlus, m_targInc);
    DDX_Text(dx, kModeCount, CountText);
    DDX_Text(dx, kModeTip, TipText);
    DDX_Text(dx, kModeGroupName, DialogGroupName);
    DDX_Text(dx, kModePointName, DialogPointName);
}

BOOL DPointMeas::InitModeDisplay() {
    if (SoftwareButtonsWanted()) ShowSoftwareButtons(true);
    TipText = TipDiameterText();
    SendEachPoint = 1;
    RefreshNames();
    DGenMeas::InitModeDisplay();
    if (!Arm().Connected) MakeTopmost();
    return TRUE;
}

// Every call but a delete's is a record press of the dispatch: the reading
// is taken and sent. The sign of the argument cannot tell a record: with a
// point-name increment of 0 it is 0, and the reading would be counted but
// never reach Korvane.
int DPointMeas::OnPointsChanged(int n) {
    ArmBase& arm = Arm();
    arm.ClearButtonEvent();
    arm.IncrementName(DialogPointName, n);
    const int index = arm.AddCurrentPoint();
    CountText = CString::Formatted("%d Pts Measured", index + 1);
    UpdateData(FALSE);
    const bool recorded = CurrentPointChange() == PointChange::Recorded;
    bool measured = false;
    if (recorded && index >= 0) {
        ::Store& store = Settings();
        store.MeasurementNotes.clear();
        store.MeasurementNotes.Add("Discrete Point Measurement");
        // The group holds the reading at the instrument's scale; Korvane
        // takes it at the arm's. Only the new reading goes back: the ones
        // before it were brought back when they were recorded, and scaling
        // the whole group again would divide them once more per press.
        ArmPointArray* group = arm.GetCurrentPointArray();
        if (group && index < group->GetSize()) {
            ArmPoint point = group->GetAt(index);
            const double factor = 1.0 / Link().GetInstrumentScaleFactor();
            point.x *= factor;
            point.y *= factor;
            point.z *= factor;
            group->SetAt(index, point);
            const bool asCloud = store.SendAllPointsAsCloud != 0;
            measured = arm.SendPoint(point.GetPosition(), false, true) && !asCloud;
        }
        Beep(900, 100);
    }
    // The dispatch counted the reading among the measurements a delete may
    // withdraw before it came here. One that went into the cloud (or
    // nowhere) is no measurement in Korvane: counted, a delete would
    // withdraw an earlier one instead.
    if (recorded && !measured && SentCount > 0) --SentCount;
    UpdateData(FALSE);
    return 1;
}

void DPointMeas::RefreshNames() { ShowSettingsNames(DialogGroupName, DialogPointName); }

void DPointMeas::OnDefaultButton() { StoreEditedNames(DialogGroupName, DialogPointName); }

void DPointMeas::AcceptFeature() {
    FeatureName = CString::Formatted("%s_%s", DialogGroupName.c_str(), DialogPointName.c_str());
    StartNotesWithUser();
    DGenMeas::OnOK();
}

int DPointMeas::SimulatePoint(int) { return SimulateRandomPoint(); }

// The dialog's copies follow, so that Enter does not write the names from
// before the step back into the settings.
void DPointMeas::StepGroup(int delta) {
    Arm().IncrementName(Settings().GroupName, delta);
    if (delta < 0) Arm().RefreshTargetNames();
    RefreshNames();
}

void DPointMeas::StepTarget(int sign) {
    Arm().IncrementName(Settings().PointName, sign * Settings().PointNameIncrement);
    if (sign < 0) Arm().RefreshTargetNames();
    RefreshNames();
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunPointMode() {
    if (modes::RefuseWhileScannerMounted(*this)) return 0;
    if (!modes::ProbeCheckPassed(*this)) {
        modes::TakeOverPolling();
        modes::GiveBackPolling();
        return 0;
    }
    modes::AnnounceMeasurement(*this);
    modes::TakeOverPolling();
    DPointMeas dialog(nullptr);
    const int result = modes::RunModeDialog(dialog);
    if (result == IDOK) {
        const ArmPointArray* first = GetPointArray(0);
        if (first && !first->IsEmpty()) {
            modes::StartNewGroupAfterMeasurement(*this);
            modes::FinishModeRun(*this);
            return 1;
        }
        modes::GiveBackPolling();
        return 0;
    }
    modes::FinishModeRun(*this);
    return 0;
}
