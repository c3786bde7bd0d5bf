#pragma once
// "Voxelization": large plain scanner clouds thinned to one point per
// occupied voxel before they are sent. The options dialog's Voxels button
// copies the settings in and, on OK, empties the arm's clouds (collected
// under the old rule) and writes the settings back.
//
// The voxel size is kept in inches, Korvane's unit, and shown in the
// current length unit.

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class KovaArm;
class Store;

class DVoxelSettings : public CDialog {
public:
    DVoxelSettings(KovaArm& link, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnEnableVoxelization();
    void OnDefaults();

    // The three values a preset sets, from the settings.
    void ResetFromStore(const Store& store);
    // All four values from the settings, and back.
    void LoadFrom(const Store& store);
    void StoreInto(Store& store) const;
    // Inches per shown unit: the voxel size shown is inches x this.
    double InchesToShown() const;

    int Voxelize = 0;
    double VoxelSize = 0.0;  // in the current unit
    int MinPointsPerVoxel = 1;
    unsigned AbovePoints = 0;
    CString UnitName;

private:
    KovaArm& m_link;
};
