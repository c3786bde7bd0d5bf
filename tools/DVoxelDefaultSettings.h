#pragma once
// "Scanner Speed/Density": presets of the voxelization dialog. A click on a
// preset writes it into the voxelization dialog at once; that dialog puts
// its values back from the settings unless this one ends with OK.

#include "platform/ui/CDialog.h"

class DVoxelSettings;

class DVoxelDefaultSettings : public CDialog {
public:
    struct Preset {
        int minPointsPerVoxel;
        unsigned abovePoints;
        double voxelInches;
    };
    static constexpr Preset kHighPreset{3, 150000, 0.15};
    static constexpr Preset kMediumPreset{3, 15000, 0.15};
    static constexpr Preset kLowPreset{3, 5000, 0.15};

    explicit DVoxelDefaultSettings(DVoxelSettings& parent);

    BOOL OnInitDialog() override;

private:
    void Apply(const Preset& preset);

    DVoxelSettings& m_parent;
};
