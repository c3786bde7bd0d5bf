/*
 * Writes one of three fixed presets into the voxelization dialog that opened it. Each button goes
 * through Apply, which sets the parent's members and then refreshes its controls.
 */
#include "tools/DVoxelDefaultSettings.h"

#include "platform/kova/ui/TevLanguageSupport.h"
#include "res/SettingsDialogs.h"
#include "tools/DVoxelSettings.h"

using namespace res::voxelpreset;

DVoxelDefaultSettings::DVoxelDefaultSettings(DVoxelSettings& parent)
    : CDialog(res::VoxelPresetDialogTemplate(), &parent), m_parent(parent) {
    MapCommand(kHigh, [this] { Apply(kHighPreset); });
    MapCommand(kMedium, [this] { Apply(kMediumPreset); });
    MapCommand(kLow, [this] { Apply(kLowPreset); });
}

BOOL DVoxelDefaultSettings::OnInitDialog() {
    CDialog::OnInitDialog();
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

void DVoxelDefaultSettings::Apply(const Preset& preset) {
    m_parent.MinPointsPerVoxel = preset.minPointsPerVoxel;
    m_parent.AbovePoints = preset.abovePoints;
    // Presets are in inches: with millimetres shown the factor is 25.4, so 0.15 becomes 3.81.
    m_parent.VoxelSize = preset.voxelInches * m_parent.InchesToShown();
    m_parent.UpdateData(FALSE);
}
