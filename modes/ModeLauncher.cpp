/*
 * Runs a measuring mode's dialog while the main dialog's poll timers are stopped, then restarts
 * them. The steps share state through theApp: the host link, whose Store supplies names and the
 * poll interval, the arm driver and the current mode dialog. Checks that can refuse a mode come
 * before polling is taken over, so a refusal has nothing to undo. Work that needs the host link or
 * main dialog is skipped when that object is null.
 */
#include "modes/ModeLauncher.h"

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/System.h"
#include "settings/Store.h"

namespace modes {

bool RefuseWhileScannerMounted(ArmBase& arm) {
    if (!arm.ScannerProbe) return false;
    arm.SetMeasureMode(kMeasureModeScanner);
    if (InterfaceActive && theApp.HostLink) theApp.HostLink->SendButtonLegends(false);
    MessageBeep(MB_ICONHAND);
    return true;
}

bool ProbeCheckPassed(ArmBase& arm) {
    // A disconnected arm passes without CheckProbe being called, and so does an arm of neither
    // kind.
    if ((arm.IsRomerArm() || arm.IsProbeIdArm()) && arm.Connected) return arm.CheckProbe() != 0;
    return true;
}

void AnnounceMeasurement(ArmBase& arm) {
    KovaArm* link = theApp.HostLink;
    if (!link) return;
    const Store& store = *link->Store;
    link->OnMeasurementInitiated(store.CollectionName, store.GroupName, store.PointName, arm.GetMeasureModeName());
}

void TakeOverPolling() {
    if (CTarrowDlg* dialog = MainDialog()) dialog->StopPollTimers();
    Delay(0.2, 1);
    Sleep(200);
}

int RunModeDialog(CDialog& dialog, bool registerAsRunningMode) {
    if (registerAsRunningMode) theApp.CurrentModeDialog = &dialog;
    const int result = dialog.DoModal();
    // The dialog's close paths unregister it; a modal run ended by the
    // program quitting (or a dialog that could not be made) takes none of
    // them, and the dialog is about to go out of scope.
    if (theApp.CurrentModeDialog == &dialog) {
        // Reached only if the dialog is still registered; one that unregistered itself, or never
        // was registered, leaves MeasurementActive untouched here.
        theApp.CurrentModeDialog = nullptr;
        if (ArmBase* arm = theApp.ArmDriver) arm->MeasurementActive = 0;
    }
    return result;
}

void GiveBackPolling() {
    KovaArm* link = theApp.HostLink;
    CTarrowDlg* dialog = MainDialog();
    // The interval comes from the link's Store, so both pointers are needed before the timers can
    // start.
    if (link && dialog) dialog->StartPollTimers(link->Store->UpdateQueryInterval);
}

void FinishModeRun(ArmBase& arm) {
    arm.DeletePointArrays();
    if (CTarrowDlg* dialog = MainDialog()) dialog->ShowMeasureMode();
    GiveBackPolling();
}

void StartNewGroupAfterMeasurement(ArmBase& arm) {
    KovaArm* link = theApp.HostLink;
    if (!link || !link->Store->IncrementGroupAfterMeasurement) return;
    link->Store->PointName = "P1";
    arm.IncrementName(link->Store->GroupName, 1);
    // Runs after both names have changed, so the refresh sees the new pair.
    arm.RefreshTargetNames();
}

std::optional<int> RunCommonSequence(ArmBase& arm, CDialog& dialog) {
    if (RefuseWhileScannerMounted(arm)) return std::nullopt;
    if (!ProbeCheckPassed(arm)) return std::nullopt;
    AnnounceMeasurement(arm);
    TakeOverPolling();
    const int result = RunModeDialog(dialog);
    FinishModeRun(arm);
    return result;
}

bool RunNamedModeDialog(ArmBase& arm, CDialog& dialog, const std::function<void()>& takeResults) {
    TakeOverPolling();
    const int result = RunModeDialog(dialog);
    CTarrowDlg* main = MainDialog();
    const ArmPointArray* current = arm.GetCurrentPointArray();
    if (result == IDOK && current && !current->IsEmpty()) {
        // The callback runs before polling resumes, while the current point array still holds its
        // points; nothing here deletes them.
        takeResults();
        if (main) main->ShowMeasureMode();
        GiveBackPolling();
        return true;
    }
    if (result != IDOK && main) main->ShowMeasureMode();
    GiveBackPolling();
    return false;
}

}  // namespace modes
