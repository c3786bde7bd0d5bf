#pragma once
// Template 102: the main dialog "Tarrow", a small always-on-top column of
// picture buttons with the name fields, a status line and the arm name.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum MainDialogId : int {
    kMainDialog = 102,
    // Mode buttons, in MeasureMode order 0..17.
    kModeDiscrete = 1014,
    kModeStream = 1012,
    kModePatch = 1007,
    kModePin = 1008,
    kModeHole = 1009,
    kModeSlot = 1010,
    kModeLine = 1011,
    kModeCircle = 1006,
    kModePlane = 1013,
    kModeSphere = 1005,
    kModeSection = 1015,
    kModeFrame = 1018,
    kModeBatch = 1016,
    kModeScanner = 1022,
    kModeAverage = 1017,
    kModeGeomTrigger = 1025,
    kModeCone = 1028,
    kModeSinglePtHole = 1029,
    // Tools.
    kPadCal = 1187,
    kEditSettings = 1020,
    kCalibration = 1021,
    kToggleButtons = 1027,
    kGroupPlus = 1040,
    kTargetPlus = 1041,
    kJxHelp = 1112,
    kToolbarSwitch = 1193,
    kCollectionName = 1098,
    kGroupName = 1087,
    kTargetName = 1001,
    kGeometryName = 1004,
    kStatusLine = 1023,
    kArmName = 1032,
    kDockButton = 1099,
    kEmulate1Short = 1067,
    kEmulate1Long = 1068,
    kEmulate2Short = 1069,
    kEmulate2Long = 1070,
    kDefaultButton = 1003,
    kTrackerTest = 1019,
    kStart = 1026,
    kPipeProbe = 1100,
    kTrackArm = 1148,
    kKeyboardEntry1 = 1043,
    kKeyboardEntry2 = 1044,
};

// The mode buttons' ids, indexed by MeasureMode.
extern const int kModeButtonIds[18];

const fw::DialogTemplate& MainDialogTemplate();

}  // namespace res
