/*
 * Asks for a section axis and value, then runs the measuring dialog from inside its own OK handler
 * and closes with that dialog's outcome. RunSectionFamily wraps this for both public launchers: it
 * makes the checks, takes over polling, runs the set-up, and then gives polling back or finishes
 * the run according to how it ended. Lengths are typed in the current display unit and passed on
 * in metres.
 */
#include "modes/DPreSection.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/DSectionMeas.h"
#include "modes/DTheoMeas.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "res/SectionDialogs.h"
#include "settings/Store.h"
#include "settings/Units.h"

using namespace res;

namespace {

constexpr int kSmallIcon = 128;
constexpr const char* kPlaceSection = "windows";

// Metres per current length unit, and its name; inches for a unit outside
// the table (the settings keep it inside).
double UnitMetres() {
    const ::Units& units = *theApp.HostLink->Units;
    const int unit = units.LengthUnit;
    const double factor = unit >= 0 && unit < static_cast<int>(units.LengthFactors.size()) ? units.LengthFactors[unit] : 0.0;
    // A table factor of 0 also ends up as the inch, so the result is always positive and may be
    // divided by.
    return factor > 0.0 ? factor : 0.0254;
}

CString UnitName() {
    const ::Units& units = *theApp.HostLink->Units;
    const int unit = units.LengthUnit;
    return unit >= 0 && unit < static_cast<int>(units.LengthNames.size()) ? units.LengthNames[unit] : CString("in.");
}

}  // namespace

DPreSection::DPreSection(CWnd* parent) : CDialog(SectionSpecDialogTemplate(), parent) {
    MapCommand(kSectionSpecDefault, [this] { UpdateData(TRUE); });
}

void DPreSection::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kSectionSpecPointName, DialogPointName);
    DDX_Text(dx, kSectionSpecGroupName, DialogGroupName);
    DDX_Text(dx, kSectionSpecUnit, UnitText);
    DDX_Text(dx, kSectionSpecTip, TipText);
    DDX_Radio(dx, kSectionSpecAxisX, SectionAxis);
    DDX_Text(dx, kSectionSpecValue, SectionValue);
}

BOOL DPreSection::OnInitDialog() {
    CDialog::OnInitDialog();
    const ::Store& store = *theApp.HostLink->Store;
    // The stored diameter is in metres: 0.006 at 0.001 metres per unit reads 6.
    TipText = CString::Formatted("Tip Dia: %f %s", store.ProbeDiameter / UnitMetres(), UnitName().c_str());
    DialogGroupName = store.GroupName;
    DialogPointName = store.PointName;
    UnitText = UnitName();
    SetIcon(kSmallIcon);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    // The fields were filled after the base class call, so they are sent to the controls here.
    UpdateData(FALSE);
    return TRUE;
}

void DPreSection::OnOK() {
    // Input that cannot be read keeps the set-up open and starts nothing.
    if (!UpdateData(TRUE)) return;
    // 0 stays 0 in every unit, so its meaning as the single plane through the origin survives; 2
    // at 0.0254 becomes 0.0508.
    const double metres = SectionValue * UnitMetres();
    if (TheoChoice) {
        DTheoMeas theo(nullptr);
        theo.Axis = SectionAxis;
        theo.SectionValue = metres;
        InnerResult = modes::RunModeDialog(theo);
    } else {
        DSectionMeas section(nullptr);
        section.SectionAxis = SectionAxis;
        section.SectionValue = metres;
        InnerResult = modes::RunModeDialog(section);
    }
    // Any ending but IDOK is passed on as a cancel; RunSectionFamily tests only for IDOK.
    EndDialog(InnerResult == IDOK ? IDOK : IDCANCEL);
}

void DPreSection::OnDestroy() {
    // Saved before the base class call, while the window still has its rectangle.
    PersistentWnd::SaveWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}

void DPreSection::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
}

// ============================================================================
// The launchers
// ============================================================================

namespace {

// The section set-up with its dialog; 1 when the run ended with Done and
// left a point group. The set-up is not the running mode:
// it registers the dialog it runs.
int RunSectionFamily(ArmBase& arm, bool theoretical) {
    if (modes::RefuseWhileScannerMounted(arm)) return 0;
    if (!modes::ProbeCheckPassed(arm)) return 0;
    modes::AnnounceMeasurement(arm);
    modes::TakeOverPolling();
    DPreSection dialog(nullptr);
    dialog.TheoChoice = theoretical ? 1 : 0;
    const int result = modes::RunModeDialog(dialog, false);
    if (result != IDOK) {
        modes::FinishModeRun(arm);
        return 0;
    }
    // Done without a single group counts as not measured: polling is given back, but no new group
    // is started.
    if (arm.GetPointArrayCount() == 0) {
        modes::GiveBackPolling();
        return 0;
    }
    modes::StartNewGroupAfterMeasurement(arm);
    if (theoretical) {
        // The theoretical point's geometry name moves on once more for
        // the next corner (its accepts have advanced it as well).
        ::Store& store = *theApp.HostLink->Store;
        // An empty geometry name is left alone, as there is nothing to advance.
        if (!store.GeometryName.IsEmpty()) arm.IncrementName(store.GeometryName, 1);
    }
    modes::FinishModeRun(arm);
    return 1;
}

}  // namespace

int ArmBase::RunSectionMode() { return RunSectionFamily(*this, false); }

int ArmBase::RunTheoPointMode() { return RunSectionFamily(*this, true); }
