#pragma once
// "Faro Settings": the mouse mode of a FARO arm on a serial line. The caller
// sets the members, runs the dialog and reads them back after OK.

#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

class DSettingsFaroSerial : public CDialog {
public:
    enum : int {
        IDD = 148,
        IDC_MOUSE_SPEED = 1094,
        IDC_BACK_BUTTON_CENTERS = 1095,
        IDC_MOUSE_MODE = 1096,
    };
    static constexpr int kSlowest = 100;
    static constexpr int kFastest = 2000;

    static const fw::DialogTemplate& Template();

    explicit DSettingsFaroSerial(CWnd* parent = nullptr);

    int m_mouseModeOn = 0;
    int m_mouseSpeed = 0;  // the slider's position, held to its range when shown
    int m_backButtonCenters = 1;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnMouseModeCheck();

private:
    CSliderCtrl m_speed;
    CButton m_backButton;
};
