/*
 * Supplies the pad calibration dialog's layout as one const object, built on the first call and
 * shared by later ones.
 */
#include "res/EasyPadDialogs.h"

namespace res {

using fw::ControlKind;

const fw::DialogTemplate& EasyPadLocationDialogTemplate() {
    // The note's two string literals join into one text; a comma between them would push each
    // following value one field along. Right edges meet at 179 (110 + 69, 7 + 172, 119 + 60).
    static const fw::DialogTemplate dialog{
        kEasyPadLocationDialog,
        "ArmPad Calibration",
        186,
        164,
        fw::kDialogSystemMenu,
        {
            {ControlKind::Static, kPadPicture, "", 7, 7, 96, 96, fw::kBorder},
            {ControlKind::Static, kPadPrompt, "Static", 110, 7, 69, 40},
            {ControlKind::Static, kPadNote,
             "The pad is the file PrintableKovaPad.pdf beside this program. Print it with page scaling set to "
             "None, so that its buttons keep their printed size.",
             7, 110, 172, 26},
            {ControlKind::PushButton, kPadPrint, "Print Pad", 7, 142, 60, 14, fw::kTabStop},
            {ControlKind::PushButton, kPadDisable, "Disable Pad", 119, 142, 60, 14, fw::kTabStop},
        }};
    return dialog;
}

}  // namespace res
