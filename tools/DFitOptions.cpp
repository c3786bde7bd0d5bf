/*
 * Holds the fit and scan settings as plain public values while the user edits them. The caller
 * fills the values and runs the dialog; DoDataExchange moves them to and from the controls with
 * range checks, and the caller reads them back after OK. Nothing here writes to the settings
 * store. The click handlers set up in the constructor and EnableFromValues apply the same rules
 * for which fields are open, so a change to one needs the other.
 */
#include "tools/DFitOptions.h"

#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "res/SettingsDialogs.h"
#include "tools/SettingsUnits.h"

using namespace res::fitoptions;
using namespace settings_units;

namespace {

// The start-up modes offered, in MeasureMode order 0..14.
const char* const kStartUpModes[] = {
    "Discrete Points", "Stream Points", "Patch (Projected Pt.)", "Pin", "Hole", "Slot", "Line", "Circle",
    "Plane", "Sphere", "Section Cross", "Frame", "Batch (Guided Points)", "Scanner", "Average Discrete Points",
};

}  // namespace

DFitOptions::DFitOptions(ArmBase& arm, KovaArm& link, CWnd* parent)
    : CDialog(res::FitOptionsDialogTemplate(), parent), m_arm(arm), m_link(link) {
    // The two spacing buttons set the increment field directly, without UpdateData: the click
    // already tells the mode, and a bad entry elsewhere cannot block the switch.
    MapCommand(kTemporal, [this] { Enable(kIncrement, false); });
    MapCommand(kSpatial, [this] { Enable(kIncrement, true); });
    MapCommand(kStartUpInMode, [this] {
        if (UpdateData(TRUE)) Enable(kStartUpMode, StartUpInMode != 0);
    });
    MapCommand(kMinAngleFilter, [this] {
        // A failed read leaves both fields as they were, since MinAngleFilter may not hold the new
        // state of the box.
        if (!UpdateData(TRUE)) return;
        Enable(kMinAngle, MinAngleFilter != 0);
        Enable(kMaxDistance, MinAngleFilter != 0);
    });
    MapCommand(kScanner, [this] { m_arm.ShowControlPanel(); });
    MapCommand(kSetTriggers, [this] {
        if (DefineTriggers) DefineTriggers();
    });
}

void DFitOptions::Enable(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void DFitOptions::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, kLockCircle, LockCircle);
    DDX_Text(dx, kCircleRadius, CircleRadius);
    DDV_MinMaxDouble(dx, CircleRadius, kMinPositiveLength, kMaxLength);
    DDX_Text(dx, kCircleUnit, UnitName);
    DDX_Check(dx, kLockSphere, LockSphere);
    DDX_Text(dx, kSphereRadius, SphereRadius);
    DDV_MinMaxDouble(dx, SphereRadius, kMinPositiveLength, kMaxLength);
    DDX_Text(dx, kSphereUnit, UnitName);
    // SpacingMode counts from kTemporal within the radio group; it is -1 when no button is set,
    // which DOptions tests for before storing.
    DDX_Radio(dx, kTemporal, SpacingMode);
    DDX_Text(dx, kIncrement, Increment);
    DDV_MinMaxDouble(dx, Increment, kMinPositiveLength, kMaxLength);
    DDX_Text(dx, kIncrementUnit, UnitName);
    DDX_Text(dx, kGoodThreshold, GoodThreshold);
    DDV_MinMaxDouble(dx, GoodThreshold, 0.0, kMaxLength);
    DDX_Text(dx, kGoodUnit, UnitName);
    DDX_Text(dx, kWorkingField, WorkingField);
    DDV_MinMaxDouble(dx, WorkingField, 0.0, kMaxLength);
    DDX_Text(dx, kWorkingUnit, UnitName);
    DDX_Text(dx, kSamples, Samples);
    DDV_MinMaxInt(dx, Samples, 1, 100000);
    // The interval has no range check here; DOptions::OnFitMeasOptions takes it when it is above 0
    // and at most kMaxPeriod, and otherwise keeps the stored one.
    DDX_Text(dx, kCloudInterval, CloudInterval);
    DDX_Check(dx, kAutoIncrementCloud, AutoIncrementCloud);
    DDX_Check(dx, kScannerAutoProx, ScannerAutoProx);
    DDX_Text(dx, kThinning, Thinning);
    DDV_MinMaxInt(dx, Thinning, 1, 100000);
    DDX_Check(dx, kMinAngleFilter, MinAngleFilter);
    DDX_Text(dx, kMinAngle, MinAngle);
    DDV_MinMaxDouble(dx, MinAngle, 0.0, 180.0);
    DDX_Text(dx, kMaxDistance, MaxDistance);
    DDV_MinMaxDouble(dx, MaxDistance, 0.0, kMaxLength);
    DDX_Text(dx, kMaxDistanceUnit, UnitName);
    DDX_Radio(dx, kEdgeLine, LineType);
    DDX_Check(dx, kStartUpInMode, StartUpInMode);
    DDX_CBIndex(dx, kStartUpMode, StartUpMode);
}

BOOL DFitOptions::OnInitDialog() {
    // The list is filled before the base class runs, because its first data exchange selects
    // StartUpMode by index and needs the items in place.
    m_modes.SubclassDlgItem(kStartUpMode, this);
    for (const char* mode : kStartUpModes) m_modes.AddString(mode);
    CDialog::OnInitDialog();
    if (!m_arm.IsSensorArm() && !m_arm.IsTriggerScanArm()) {
        if (CWnd* scanner = GetDlgItem(kScanner)) scanner->ShowWindow(SW_HIDE);
    }
    // A caller that set no unit name gets that of the current length unit. The base class has
    // already shown the empty text, hence the second exchange below.
    if (UnitName.IsEmpty()) UnitName = settings_units::UnitName(*m_link.Units);
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    UpdateData(FALSE);
    EnableFromValues();
    Enable(kSetTriggers, static_cast<bool>(DefineTriggers));
    return TRUE;
}

void DFitOptions::EnableFromValues() {
    Enable(kIncrement, SpacingMode == 1);
    Enable(kStartUpMode, StartUpInMode != 0);
    Enable(kMinAngle, MinAngleFilter != 0);
    Enable(kMaxDistance, MinAngleFilter != 0);
}

void DFitOptions::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
}

void DFitOptions::OnDestroy() {
    PersistentWnd::SaveWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}
