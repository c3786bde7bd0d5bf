#pragma once
// The fit and scan options dialog "Fit/Scan Options": locked radii, stream
// spacing, the guided measurement's thresholds, averaging, the scanner
// cloud, the line type and the start-up mode. The options dialog copies the
// settings in and writes them back on OK; this dialog shows them, keeps its
// controls consistent and offers the scanner's control panel and the
// definition of geometry triggers.

#include <functional>

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

class ArmBase;
class KovaArm;

class DFitOptions : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DFitOptions";

    DFitOptions(ArmBase& arm, KovaArm& link, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;

    // Values; lengths in the unit named UnitName.
    int LockCircle = 0;
    double CircleRadius = 0.0;
    int LockSphere = 0;
    double SphereRadius = 0.0;
    int SpacingMode = 0;  // 0 temporal, 1 spatial
    double Increment = 0.0;
    double GoodThreshold = 0.0;
    double WorkingField = 0.0;
    int Samples = 1;
    double CloudInterval = 0.0;  // seconds
    int AutoIncrementCloud = 0;
    int ScannerAutoProx = 0;
    int Thinning = 1;
    int MinAngleFilter = 0;
    double MinAngle = 0.0;  // degrees
    double MaxDistance = 0.0;
    int LineType = 0;  // 0 edge line, 1 probe centre
    int StartUpInMode = 0;
    int StartUpMode = 0;
    CString UnitName;

    // The definition of geometry triggers (Set Triggers); without one the
    // button is disabled.
    std::function<void()> DefineTriggers;

private:
    void EnableFromValues();
    void Enable(int id, bool enable);

    ArmBase& m_arm;
    KovaArm& m_link;
    CComboBox m_modes;
};
