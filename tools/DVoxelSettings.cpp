/*
 * Edits the voxelization settings: LoadFrom fills the members from the store, DoDataExchange moves
 * them to and from the controls, and StoreInto writes them back. The controls other than the
 * checkbox are enabled only while voxelization is on.
 */
#include "tools/DVoxelSettings.h"

#include <climits>

#include "hostlink/KovaArm.h"
#include "platform/ui/DataExchange.h"
#include "res/SettingsDialogs.h"
#include "settings/Store.h"
#include "settings/Units.h"
#include "tools/DVoxelDefaultSettings.h"
#include "tools/SettingsUnits.h"

using namespace res::voxel;
using namespace settings_units;

DVoxelSettings::DVoxelSettings(KovaArm& link, CWnd* parent)
    : CDialog(res::VoxelDialogTemplate(), parent), m_link(link) {
    MapCommand(kEnable, [this] { OnEnableVoxelization(); });
    MapCommand(kDefaults, [this] { OnDefaults(); });
}

// An inch is 0.0254 m, so with centimetres shown the factor is 0.0254 / 0.01 = 2.54.
double DVoxelSettings::InchesToShown() const { return 0.0254 / MetresPerUnit(*m_link.Units); }

void DVoxelSettings::ResetFromStore(const Store& store) {
    VoxelSize = store.VoxelSize * InchesToShown();
    MinPointsPerVoxel = store.MinPointsPerVoxel;
    AbovePoints = store.VoxelizeAbovePoints;
}

void DVoxelSettings::LoadFrom(const Store& store) {
    Voxelize = store.Voxelize ? 1 : 0;
    ResetFromStore(store);
}

void DVoxelSettings::StoreInto(Store& store) const {
    store.Voxelize = Voxelize != 0;
    // The factor is computed afresh from the link's units, so the unit must still be the one
    // LoadFrom used.
    store.VoxelSize = VoxelSize / InchesToShown();
    store.MinPointsPerVoxel = MinPointsPerVoxel;
    store.VoxelizeAbovePoints = AbovePoints;
}

void DVoxelSettings::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, kEnable, Voxelize);
    DDX_Text(dx, kSize, VoxelSize);
    // The voxel grid divides by the size.
    DDV_MinMaxDouble(dx, VoxelSize, kMinPositiveLength, kMaxLength);
    DDX_Text(dx, kSizeUnit, UnitName);
    DDX_Text(dx, kMinPoints, MinPointsPerVoxel);
    DDV_MinMaxInt(dx, MinPointsPerVoxel, 1, INT_MAX);
    DDX_Text(dx, kAbovePoints, AbovePoints);
}

BOOL DVoxelSettings::OnInitDialog() {
    // Set before the base call, whose initial data exchange puts the name into its control.
    UnitName = settings_units::UnitName(*m_link.Units);
    CDialog::OnInitDialog();
    const bool on = Voxelize != 0;
    for (int id : {kSize, kMinPoints, kAbovePoints, kDefaults})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
    return TRUE;
}

void DVoxelSettings::OnEnableVoxelization() {
    // If a field is refused, the enabled state stays as it was.
    if (!UpdateData(TRUE)) return;
    const bool on = Voxelize != 0;
    for (int id : {kSize, kMinPoints, kAbovePoints, kDefaults})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void DVoxelSettings::OnDefaults() {
    DVoxelDefaultSettings presets(*this);
    if (presets.DoModal() == IDOK) return;
    ResetFromStore(*m_link.Store);
    // This rewrites the checkbox too, from Voxelize, which OnEnableVoxelization keeps current.
    UpdateData(FALSE);
}
