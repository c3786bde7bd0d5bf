/*
 * Shows the probe width in the selected length unit and starts the arm's pipe probe when the
 * dialog opens. OnOK and OnClose share one helper that stops the probe before the base class
 * handles the closing. The window's place is restored on show and saved on destroy under the same
 * section and key.
 */
#include "modes/DPipeProbeMeas.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "res/StandaloneModeDialogs.h"
#include "settings/Store.h"
#include "settings/Units.h"

namespace {

constexpr const char* kPlaceSection = "windows";
constexpr int kSmallIcon = 128;

// Also runs when no probe was started, since the dialog opens without an arm too; hence the null
// check.
void StopPipeProbe() {
    if (ArmBase* arm = theApp.ArmDriver) arm->StopPipeProbe();
}

}  // namespace

DPipeProbeMeas::DPipeProbeMeas(CWnd* parent) : CDialog(res::PipeProbeDialogTemplate(), parent) {}

DPipeProbeMeas::~DPipeProbeMeas() = default;

void DPipeProbeMeas::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, res::kFitTip, ProbeWidth); }

BOOL DPipeProbeMeas::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(kSmallIcon);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    ArmBase* arm = theApp.ArmDriver;
    KovaArm* link = theApp.HostLink;
    if (arm && link && arm->Connected) {
        const ::Units& units = *link->Units;
        const int unit = units.LengthUnit;
        const bool known = unit >= 0 && unit < static_cast<int>(units.LengthFactors.size());
        // The settings keep the unit inside its table; inches otherwise.
        const double factor = known ? units.LengthFactors[unit] : units.LengthFactors[0];
        const CString name = known ? units.LengthNames[unit] : units.LengthNames[0];
        // The factor is the size of one display unit in stored units, so it divides: 0.00635 with
        // a factor of 0.0254 shows 0.250000.
        ProbeWidth.SetWindowText(
            CString::Formatted("Probe Width: %f %s", link->Store->ProbeDiameter / factor, name.c_str()));
        arm->StartPipeProbe();
        return TRUE;
    }
    MessageBox(TevLang("No Simulation for Pipe Probe."), CString(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void DPipeProbeMeas::OnOK() {
    StopPipeProbe();
    CDialog::OnOK();
}

void DPipeProbeMeas::OnClose() {
    StopPipeProbe();
    CDialog::OnClose();
}

void DPipeProbeMeas::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
}

void DPipeProbeMeas::OnDestroy() {
    // Saved before the base call, while the window still has its rectangle.
    PersistentWnd::SaveWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}
