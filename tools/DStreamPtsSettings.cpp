/*
 * Edits how streamed points are spaced, by time or by distance, and whether the stream controls
 * the tracker. ShowStreamSettings loads the dialog from the settings store, runs it modally and
 * writes back only on OK. The store keeps the increment in metres and the dialog works in the
 * current unit.
 */
#include "tools/DStreamPtsSettings.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "res/SettingsDialogs.h"
#include "settings/Store.h"
#include "settings/Units.h"
#include "tools/SettingsUnits.h"

using namespace res::streampts;
using namespace settings_units;

DStreamPtsSettings::DStreamPtsSettings(CWnd* parent) : CDialog(res::StreamPtsDialogTemplate(), parent) {
    // The radio handlers only switch the edit box; SpacingMode itself changes at the next data
    // exchange.
    MapCommand(kTemporal, [this] { EnableSpacingEdit(false); });
    MapCommand(kSpatial, [this] { EnableSpacingEdit(true); });
}

void DStreamPtsSettings::DoDataExchange(CDataExchange* dx) {
    // 0 is temporal, 1 is spatial, and -1 means neither button is checked.
    DDX_Radio(dx, kTemporal, SpacingMode);
    // Read and checked in temporal mode too, when the edit box is disabled.
    DDX_Text(dx, kIncrement, Increment);
    // A spacing of no length never advances the stream.
    DDV_MinMaxDouble(dx, Increment, kMinPositiveLength, kMaxLength);
    DDX_Text(dx, kIncrementUnit, UnitName);
    DDX_Check(dx, kControlTracker, ControlTracker);
}

BOOL DStreamPtsSettings::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    UpdateData(FALSE);
    EnableSpacingEdit(SpacingMode == 1);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, fw::kNoMove | fw::kNoSize);
    return TRUE;
}

void DStreamPtsSettings::EnableSpacingEdit(bool enable) {
    if (CWnd* edit = GetDlgItem(kIncrement)) edit->EnableWindow(enable);
}

void DStreamPtsSettings::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
}

void DStreamPtsSettings::OnDestroy() {
    PersistentWnd::SaveWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}

int ArmBase::ShowStreamSettings() {
    KovaArm* link = theApp.HostLink;
    // Returns 0 here as after OK or Cancel, so the result tells the caller nothing about the
    // outcome.
    if (!link || !link->Store || !link->Units) return 0;
    Store& store = *link->Store;
    const double f = MetresPerUnit(*link->Units);
    DStreamPtsSettings dialog;
    dialog.SpacingMode = store.StreamSpacingMode;
    // In millimetres f is 0.001: a stored 0.005 shows as 5, and OK turns it back with the same
    // factor.
    dialog.Increment = store.StreamSpatialIncrement / f;
    dialog.UnitName = UnitName(*link->Units);
    dialog.ControlTracker = store.StreamControlsTracker;
    if (dialog.DoModal() == IDOK) {
        // Keeps the stored mode when no radio button was checked.
        if (dialog.SpacingMode >= 0) store.StreamSpacingMode = dialog.SpacingMode;
        store.StreamSpatialIncrement = dialog.Increment * f;
        store.StreamControlsTracker = dialog.ControlTracker;
    }
    return 0;
}
