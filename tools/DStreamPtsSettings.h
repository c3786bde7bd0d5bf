#pragma once
// "Stream Points Settings": stream points taken at the measurement query
// rate (temporal) or at a distance from the last one (spatial), and whether
// the stream switches the tracker's measuring. The arm's ShowStreamSettings
// (the Stream button's right click, Korvane's arm action 305) copies the
// settings in and writes them back on OK.

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class DStreamPtsSettings : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DStreamPtsSettings";

    explicit DStreamPtsSettings(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;

    // The increment edit is enabled for spatial spacing only.
    void EnableSpacingEdit(bool enable);

    int SpacingMode = 0;  // 0 temporal, 1 spatial
    double Increment = 0.0;
    CString UnitName;
    int ControlTracker = 0;
};
