#pragma once
// Templates of the point modes: 152 "Points Measurement" (discrete points),
// 138 "Stream Points Measurement", 1039 "Averaged Points Measurement" and
// 149 "Kova Point Request Measurement". The software arm buttons are those
// of GenMeasDialog.h.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum PointModeDialogId : int {
    kPointsDialog = 152,
    kStreamDialog = 138,
    kAveragedDialog = 1039,
    kPointRequestDialog = 149,
};

enum PointModeControlId : int {
    kModeGroupName = 1010,   // hidden name copies
    kModePointName = 1011,
    kModeCount = 1014,       // "%d Pts Measured" / "%d Pts Sent"
    kModeTip = 1017,
    kModeSpread = 1019,      // averaged: "RMS Err = ..."
    kModeCurrentX = 1023,    // stream (hidden) and point request: coordinates
    kModeCurrentY = 1024,
    kModeCurrentZ = 1025,
    kModeLastX = 1026,       // stream, hidden
    kModeLastY = 1027,
    kModeLastZ = 1028,
    kModeGroupPlus = 1040,
    kModeTargetPlus = 1041,
    kModeDefault = 1042,     // hidden default button (Enter)
    kModeRecording = 1074,   // "ON" / "OFF" indicator
    kModeAverageX = 1088,
    kModeAverageY = 1089,
    kModeAverageZ = 1090,
    kModeSampleBar = 1091,
    kModeSampleCount = 1092,
};

const fw::DialogTemplate& PointsDialogTemplate();
const fw::DialogTemplate& StreamDialogTemplate();
const fw::DialogTemplate& AveragedDialogTemplate();
const fw::DialogTemplate& PointRequestDialogTemplate();

}  // namespace res
