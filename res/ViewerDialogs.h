#pragma once
// Templates of the small viewers and menus: the text viewer "Usage" (273),
// the scanner calibration chooser (280), the calibration menu (151) and the
// help viewer "Help Pages" (171).

#include "platform/ui/DialogTemplate.h"

namespace res {

namespace textviewer {
enum : int {
    kTemplate = 273,
    kList = 1033,
    kHint = 1097,
};
}  // namespace textviewer

namespace selectcal {
enum : int {
    kTemplate = 280,
    kList = 1162,
};
}  // namespace selectcal

namespace calcheck {
enum : int {
    kTemplate = 151,
    kPointCheck = 1022,
    kLengthCheck = 1023,
    kPointProbeCal = 1024,
    kBallProbeCal = 1025,
    kMonitorArm = 1026,
    kSpecialFunctions = 1027,
    kTubeProbeCal = 1028,
};
}  // namespace calcheck

namespace help {
enum : int {
    kTemplate = 171,
    kPage = 1110,  // the page view
    kBack = 1043,
    kNext = 1054,  // disabled
    kStop = 1016,
    kPrint = 1051,
};
}  // namespace help

const fw::DialogTemplate& TextViewerDialogTemplate();
const fw::DialogTemplate& SelectCalibrationDialogTemplate();
const fw::DialogTemplate& CalCheckDialogTemplate();
const fw::DialogTemplate& HelpDialogTemplate();

}  // namespace res
