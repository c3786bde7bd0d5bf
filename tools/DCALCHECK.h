#pragma once
// "Calibration": the menu of calibration and check-out procedures shown on
// Romer arms. Only Done works; the procedures themselves are the arm
// vendor's tools and have no action here.

#include "platform/ui/CDialog.h"

class DCALCHECK : public CDialog {
public:
    explicit DCALCHECK(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
};

// The calibration menu, modally; its result.
int RunCalibrationCheck(CWnd* parent = nullptr);
