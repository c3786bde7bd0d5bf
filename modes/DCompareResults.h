#pragma once
// The comparison report of the hole, pin and plane inspections: a full mode
// dialog (it polls the arm, and the arm's accept, Enter or OK end it with
// IDOK; Cancel with IDCANCEL) that shows the report text.

#include "modes/DGenMeas.h"

class DCompareResults : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DCompareResults";

    explicit DCompareResults(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    void AcceptFeature() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDoneButton();

    CString ReportText;
};
