#include "tools/EasyPadActions.h"

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/DGenMeas.h"
#include "platform/kova/protocol/KovaIPMessages.h"

namespace {

// In force from the program's start: the application builds its pad before
// anything of the program runs, and the pad may be enabled from the stored
// calibration without the calibration mode ever running. The program links
// this file because the calibration mode takes its pad from ProgramEasyPad.
[[maybe_unused]] const bool kInstalled = [] {
    EasyPadArmInterface::SetDefaultActions(&TheProgramEasyPadActions());
    return true;
}();

// Raised and let go again: the window comes to the front without moving or
// changing size.
void RaiseMainWindow(CTarrowDlg& dialog) {
    dialog.SetTopmost();
    dialog.SetNotTopmost();
}

}  // namespace

ProgramEasyPadActions& TheProgramEasyPadActions() {
    static ProgramEasyPadActions actions;
    return actions;
}

EasyPadArmInterface* ProgramEasyPad() {
    return theApp.EasyPad;
}

void ProgramEasyPadActions::PressPadButton() {
    if (CTarrowDlg* dialog = MainDialog()) dialog->PressPadButton();
}

void ProgramEasyPadActions::ReleasePadButton() {
    if (CTarrowDlg* dialog = MainDialog()) dialog->ReleasePadButton();
}

void ProgramEasyPadActions::SelectMode(int mode) {
    if (ArmBase* arm = theApp.ArmDriver) arm->SetMeasureMode(mode);
}

void ProgramEasyPadActions::MeasureInMode(int mode) {
    ArmBase* arm = theApp.ArmDriver;
    if (!arm) return;
    if (theApp.CurrentModeDialog && arm->MeasurementActive) CancelModeDialog(theApp.CurrentModeDialog);
    arm->SetMeasureMode(mode);
    CTarrowDlg* dialog = MainDialog();
    if (!dialog) return;
    RaiseMainWindow(*dialog);
    dialog->MeasureInCurrentMode();
}

void ProgramEasyPadActions::SendNavigation(int value) {
    KovaArm* link = theApp.HostLink;
    if (!link) return;
    KovaIPInspectionNavigation navigation;
    navigation.Direction = value;
    link->SendPacket(navigation);
}

// During a measurement only a mode dialog can take the accept or cancel;
// a measurement without one (a host-driven run between its dialogs) lets
// them go.
void ProgramEasyPadActions::Accept() {
    ArmBase* arm = theApp.ArmDriver;
    if (!arm) return;
    if (!arm->MeasurementActive) {
        SendNavigation(0);
        return;
    }
    if (auto* mode = dynamic_cast<DGenMeas*>(theApp.CurrentModeDialog)) mode->AcceptFeature();
}

void ProgramEasyPadActions::Cancel() {
    ArmBase* arm = theApp.ArmDriver;
    if (!arm) return;
    if (!arm->MeasurementActive) {
        SendNavigation(0);
        return;
    }
    if (theApp.CurrentModeDialog) CancelModeDialog(theApp.CurrentModeDialog);
}

void ProgramEasyPadActions::RemoveLastMeasurement() {
    if (KovaArm* link = theApp.HostLink) link->RemoveLastMeasurementInKova(true);
}

void ProgramEasyPadActions::SendView(int kind, const CString& viewName) {
    KovaArm* link = theApp.HostLink;
    if (!link) return;
    KovaPPViewControl view;
    view.Command = kind;
    view.ViewName = viewName;
    link->SendViewPacket(view);
}

void ProgramEasyPadActions::BringMainWindowToFront() {
    if (CTarrowDlg* dialog = MainDialog()) RaiseMainWindow(*dialog);
}
