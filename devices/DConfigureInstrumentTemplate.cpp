// The dialog template of DConfigureInstrument (dialog units). The address and
// its label start hidden: they appear when a network connection of a pack
// that needs an address is picked.
#include "devices/DConfigureInstrument.h"

const fw::DialogTemplate& DConfigureInstrument::Template() {
    using fw::ControlKind;
    static const fw::DialogTemplate dialog{
        IDD,
        "Configure Instrument",
        186,
        118,
        fw::kDialogSystemMenu,
        {
            {ControlKind::Static, IDC_CONTROL_PACK_LABEL, "Control Pack", 7, 9, 60, 8},
            {ControlKind::ComboBox, IDC_CONTROL_PACK, "", 70, 7, 109, 80, fw::kTabStop | fw::kVScroll},
            {ControlKind::RadioButton, IDC_USB, "USB", 70, 27, 100, 10, fw::kGroup | fw::kTabStop},
            {ControlKind::RadioButton, IDC_WIFI, "Wi-Fi", 70, 41, 100, 10},
            {ControlKind::RadioButton, IDC_WIRED_ETHERNET, "Wired Ethernet", 70, 55, 100, 10},
            {ControlKind::Static, IDC_ADDRESS_LABEL, "Tracker TCP/IP Address", 7, 74, 100, 8, fw::kHidden},
            {ControlKind::Edit, IDC_TRACKER_ADDRESS, "", 110, 72, 69, 13,
             fw::kHidden | fw::kTabStop | fw::kBorder},
            {ControlKind::DefPushButton, IDOK, "OK", 75, 97, 50, 14, fw::kGroup | fw::kTabStop},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 129, 97, 50, 14, fw::kTabStop},
        },
    };
    return dialog;
}
