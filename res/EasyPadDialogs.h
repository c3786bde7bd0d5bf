#pragma once
// Template 282 "ArmPad Calibration", the EasyPad location dialog, and the
// pictures of its three location points.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum EasyPadDialogId : int {
    kEasyPadLocationDialog = 282,
    kLocationPointABitmap = 283,
    kLocationPointBBitmap = 285,
    kLocationPointCBitmap = 286,
};

enum EasyPadControlId : int {
    kPadPicture = 1164,
    kPadPrompt = 1167,
    kPadNote = 1170,
    kPadPrint = 1171,
    kPadDisable = 1172,
};

const fw::DialogTemplate& EasyPadLocationDialogTemplate();

}  // namespace res
