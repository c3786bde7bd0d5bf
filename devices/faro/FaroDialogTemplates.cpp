// The dialog templates of the FARO dialogs (dialog units).
#include "devices/faro/DCalFaro.h"
#include "devices/faro/DPickFaroUSB.h"
#include "devices/faro/DSerialPortSettings.h"
#include "devices/faro/DSettingsFaroSerial.h"

using fw::ControlKind;

// The three value fields start empty because they show what the arm answers, and they stay empty
// when it cannot be opened. No button here is a default button, unlike in the other three dialogs.
const fw::DialogTemplate& DCalFaro::Template() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Positions are left, top, width, height with a margin of 7: Cancel ends at 143 +
    // 50 = 193 of 200 across and at 75 + 14 = 89 of 96 down.
    static const fw::DialogTemplate dialog{
        IDD,
        "Faro Probe Calibrations",
        200,
        96,
        fw::kDialogSystemMenu,
        {
            {ControlKind::GroupBox, fw::kStaticId, "Arm", 7, 7, 186, 58},
            {ControlKind::Static, fw::kStaticId, "Serial Number:", 14, 20, 64, 8},
            {ControlKind::Static, IDC_SERIAL_NUMBER, "", 82, 20, 104, 8},
            {ControlKind::Static, fw::kStaticId, "Calibration Date:", 14, 34, 64, 8},
            {ControlKind::Static, IDC_CALIBRATION_DATE, "", 82, 34, 104, 8},
            {ControlKind::Static, fw::kStaticId, "Version:", 14, 48, 64, 8},
            {ControlKind::Static, IDC_VERSION, "", 82, 48, 104, 8},
            {ControlKind::PushButton, IDC_RUN_PROBE_CAL, "Run Probe Cal", 7, 75, 70, 14, fw::kTabStop},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 143, 75, 50, 14, fw::kTabStop},
        }};
    return dialog;
}

// OK is the only button. With nothing selected in the list it leaves the dialog open, so closing
// the window is the way out without a choice.
const fw::DialogTemplate& DPickFaroUSB::Template() {
    // The list ends at 18 + 80 = 98, 7 above the button, and the button is centred: 50 + 50 + 50 =
    // 150.
    static const fw::DialogTemplate dialog{
        IDD,
        "Pick Faro Arm",
        150,
        126,
        fw::kDialogSystemMenu,
        {
            {ControlKind::Static, fw::kStaticId, "Available Serial Numbers", 7, 7, 136, 8},
            {ControlKind::ListBox, IDC_SERIAL_NUMBERS, "", 7, 18, 136, 80, fw::kTabStop | fw::kVScroll},
            {ControlKind::DefPushButton, IDOK, "OK", 50, 105, 50, 14, fw::kTabStop},
        }};
    return dialog;
}

// The slider's range is not part of the template; it has to be set when the dialog opens, as does
// the enabling of the slider and the back button check, which follow the mouse mode check.
const fw::DialogTemplate& DSettingsFaroSerial::Template() {
    static const fw::DialogTemplate dialog{
        IDD,
        "Faro Settings",
        180,
        104,
        fw::kDialogSystemMenu,
        {
            {ControlKind::CheckBox, IDC_MOUSE_MODE, "Mouse Mode On (Only when NOT measuring)", 7, 7, 166, 10,
             fw::kTabStop},
            {ControlKind::GroupBox, fw::kStaticId, "Mouse Speed", 7, 22, 166, 40},
            {ControlKind::Slider, IDC_MOUSE_SPEED, "", 14, 34, 152, 14, fw::kTabStop},
            {ControlKind::Static, fw::kStaticId, "Slower", 14, 50, 40, 8},
            {ControlKind::Static, fw::kStaticId, "Faster", 126, 50, 40, 8, fw::kRight},
            {ControlKind::CheckBox, IDC_BACK_BUTTON_CENTERS, "Back Button Centers Mouse", 7, 68, 166, 10,
             fw::kTabStop},
            {ControlKind::DefPushButton, IDOK, "OK", 65, 84, 50, 14, fw::kTabStop},
        }};
    return dialog;
}

// The baud rate and framing rows start hidden and are shown only for the layout that uses them, so
// a new control in those rows needs kHidden and the same showing code.
const fw::DialogTemplate& DSerialPortSettings::Template() {
    // A combo box's height includes its dropped list, which is why 7 + 100 reaches past the rows
    // below it.
    static const fw::DialogTemplate dialog{
        IDD,
        "Communication Settings",
        186,
        118,
        fw::kDialogSystemMenu,
        {
            {ControlKind::Static, fw::kStaticId, "Arm COM Port", 7, 9, 70, 8},
            {ControlKind::ComboBox, IDC_PORT, "", 84, 7, 95, 100, fw::kTabStop | fw::kVScroll},
            {ControlKind::Static, IDC_BAUD_RATE_LABEL, "Baud Rate", 7, 27, 70, 8, fw::kHidden},
            {ControlKind::ComboBox, IDC_BAUD_RATE, "", 84, 25, 95, 80, fw::kHidden | fw::kTabStop | fw::kVScroll},
            {ControlKind::Static, IDC_FRAMING_LABEL, "Parity,Data Bits,Stop Bits", 7, 45, 76, 8, fw::kHidden},
            {ControlKind::ComboBox, IDC_FRAMING, "", 84, 43, 95, 80, fw::kHidden | fw::kTabStop | fw::kVScroll},
            {ControlKind::Static, fw::kStaticId,
             "If the arm does not answer at a higher baud rate, lower the baud rate set in the arm.", 7, 63, 172,
             24},
            {ControlKind::DefPushButton, IDOK, "OK", 68, 95, 50, 14, fw::kTabStop},
        }};
    return dialog;
}
