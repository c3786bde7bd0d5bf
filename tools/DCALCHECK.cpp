/*
 * Shows the calibration menu as a modal dialog; the caption and controls are translated during
 * initialisation, after the base class has done its part.
 */
#include "tools/DCALCHECK.h"

#include "platform/kova/ui/TevLanguageSupport.h"
#include "res/ViewerDialogs.h"

DCALCHECK::DCALCHECK(CWnd* parent) : CDialog(res::CalCheckDialogTemplate(), parent) {}

BOOL DCALCHECK::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

int RunCalibrationCheck(CWnd* parent) {
    DCALCHECK dialog(parent);
    return dialog.DoModal();
}
