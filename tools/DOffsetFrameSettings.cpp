/*
 * Edits the offset transform and the Jx file settings in the user's length unit.
 * ArmBase::ShowOffsetFrameSettings, defined here, copies the store into the dialog, runs it and on
 * OK copies the values back; the dialog class itself does not touch the store. Within the dialog
 * the check boxes open and close the fields that depend on them.
 */
#include "tools/DOffsetFrameSettings.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "res/SettingsDialogs.h"
#include "settings/Store.h"
#include "settings/Units.h"
#include "tools/SettingsUnits.h"

using namespace res::offsetframe;
using namespace settings_units;

DOffsetFrameSettings::DOffsetFrameSettings(CWnd* parent) : CDialog(res::OffsetFrameDialogTemplate(), parent) {
    MapCommand(kUseOffset, [this] { OnUseOffsetFrame(); });
    MapCommand(kRunJx, [this] { OnRunJx(); });
    MapCommand(kSelectJx, [this] { OnSelectJxFile(); });
}

void DOffsetFrameSettings::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, kAutoIncrementName, AutoIncrementName);
    DDX_Check(dx, kUseOffset, UseOffsetFrame);
    // Every frame sent goes through this transform: a value that is not a
    // finite number would spread into every frame, so it is refused here.
    DDX_Text(dx, kX, X);
    DDV_MinMaxDouble(dx, X, -kMaxLength, kMaxLength);
    DDX_Text(dx, kY, Y);
    DDV_MinMaxDouble(dx, Y, -kMaxLength, kMaxLength);
    DDX_Text(dx, kZ, Z);
    DDV_MinMaxDouble(dx, Z, -kMaxLength, kMaxLength);
    DDX_Text(dx, kRx, Rx);
    DDV_MinMaxDouble(dx, Rx, -360.0, 360.0);
    DDX_Text(dx, kRy, Ry);
    DDV_MinMaxDouble(dx, Ry, -360.0, 360.0);
    DDX_Text(dx, kRz, Rz);
    DDV_MinMaxDouble(dx, Rz, -360.0, 360.0);
    DDX_Text(dx, kXUnit, XUnit);
    DDX_Text(dx, kYUnit, YUnit);
    DDX_Text(dx, kZUnit, ZUnit);
    DDX_Check(dx, kRunJx, RunJx);
    DDX_Text(dx, kJxPath, JxPath);
}

BOOL DOffsetFrameSettings::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyEnableRules();
    return TRUE;
}

void DOffsetFrameSettings::ApplyEnableRules() {
    for (int id : {kX, kY, kZ, kRx, kRy, kRz})
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(UseOffsetFrame != 0);
    // The path needs both boxes: with RunJx at 1 and UseOffsetFrame at 0 it stays closed.
    if (CWnd* path = GetDlgItem(kJxPath)) path->EnableWindow(UseOffsetFrame != 0 && RunJx != 0);
}

void DOffsetFrameSettings::OnUseOffsetFrame() {
    if (!UpdateData(TRUE)) return;
    ApplyEnableRules();
}

void DOffsetFrameSettings::OnRunJx() {
    if (!UpdateData(TRUE)) return;
    // Of the fields, the path alone depends on this box.
    if (CWnd* path = GetDlgItem(kJxPath)) path->EnableWindow(UseOffsetFrame != 0 && RunJx != 0);
}

void DOffsetFrameSettings::OnSelectJxFile() {
    // The fields are read before the picker opens, because the UpdateData(FALSE) at the end
    // rewrites them all and would lose what was typed.
    if (!UpdateData(TRUE)) return;
    CFileDialog picker(TRUE, "jx", "*.jx", fw::kOfnEnableSizing, "Jx File (*.jx)|*.jx|", this);
    picker.InitialFolder = JxPath;
    picker.Title = TevLang("Select Jx File");
    if (picker.DoModal() != IDOK) return;
    const CString chosen = picker.GetPathName();
    if (chosen.IsEmpty()) return;
    JxPath = chosen;
    UpdateData(FALSE);
}

// Returns true when the user pressed OK and the store was updated, false when the dialog was
// cancelled or the link, its store or its units are not there.
bool ArmBase::ShowOffsetFrameSettings() {
    KovaArm* link = theApp.HostLink;
    if (!link || !link->Store || !link->Units) return false;
    Store& store = *link->Store;
    // Stored lengths are divided by f for display and multiplied by it on the way back. With f at
    // 0.001 a stored 0.025 shows as 25 and returns as 0.025; the angles are not scaled.
    const double f = MetresPerUnit(*link->Units);
    DOffsetFrameSettings dialog;
    dialog.AutoIncrementName = store.AutoIncrementFrameName ? 1 : 0;
    const Vector t = store.OffsetFrame.GetTranslation();
    dialog.X = t.x / f;
    dialog.Y = t.y / f;
    dialog.Z = t.z / f;
    store.OffsetFrame.GetRotation(dialog.Rx, dialog.Ry, dialog.Rz);
    dialog.XUnit = dialog.YUnit = dialog.ZUnit = UnitName(*link->Units);
    dialog.UseOffsetFrame = store.UseOffsetFrame ? 1 : 0;
    dialog.RunJx = store.RunJxAfterFrame ? 1 : 0;
    dialog.JxPath = store.JxFilePath;
    if (dialog.DoModal() != IDOK) return false;
    store.AutoIncrementFrameName = dialog.AutoIncrementName != 0;
    store.OffsetFrame.SetTranslation(Vector(dialog.X * f, dialog.Y * f, dialog.Z * f));
    store.OffsetFrame.SetRotation(dialog.Rx, dialog.Ry, dialog.Rz);
    store.UseOffsetFrame = dialog.UseOffsetFrame != 0;
    store.RunJxAfterFrame = dialog.RunJx != 0;
    store.JxFilePath = dialog.JxPath;
    return true;
}
