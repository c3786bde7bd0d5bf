#pragma once
// Templates of the joint-set tools: 1040 "Frame Drive", 129 "Joint Drive",
// 155 "Manage Joint Sets" and 141 "Joint Simulation".
//
// Spin buttons: the window system offers no up-down control, so each spin
// is a pair of small push buttons, the "+" one under the spin's own id and
// the "-" one under that id plus kSpinDownOffset. "+" steps as an up-down
// control's up arrow does (a change of -1 in its position), "-" as its down
// arrow (+1).

#include "platform/ui/DialogTemplate.h"

namespace res {

enum JointDialogId : int {
    kFrameDriveDialog = 1040,
    kJointDriveDialog = 129,
    kManageJointSetsDialog = 155,
    kJointJogDialog = 141,
};

constexpr int kSpinDownOffset = 2000;

enum FrameDriveControlId : int {
    kFrameX = 1046,
    kFrameXSpin = 1047,
    kFrameY = 1048,
    kFrameYSpin = 1049,
    kFrameZ = 1050,
    kFrameZSpin = 1051,
    kFrameRX = 1052,
    kFrameRXSpin = 1053,
    kFrameRY = 1054,
    kFrameRYSpin = 1055,
    kFrameRZ = 1056,
    kFrameRZSpin = 1057,
    kFrameAngularIncrement = 1058,
    kFrameLinearIncrement = 1059,
    kFrameIcon = 1016,
    kFrameReset = 1020,
    kFrameApply = 1060,
    kFrameSendToKova = 1061,
    kFrameDefault = 1008,
};

// Shared by the joint drive and the joint simulation.
enum JointControlId : int {
    kJoint1 = 1051,
    kJoint1Spin = 1052,
    kJoint2 = 1053,
    kJoint2Spin = 1055,
    kJoint3 = 1056,
    kJoint3Spin = 1057,
    kJoint4 = 1058,
    kJoint4Spin = 1059,
    kJoint5 = 1060,
    kJoint5Spin = 1061,
    kJoint6 = 1062,
    kJoint6Spin = 1063,
    kJoint7 = 1064,
    kJoint7Spin = 1065,
    kJointIncrement = 1066,
};
extern const int kJointEdits[7];
extern const int kJointSpins[7];

enum DriveControlId : int {
    kDriveRead = 1017,
    kDriveWrite = 1018,
    kDriveSaveAs = 1021,
    kDriveApply = 1023,
    kDriveJointSets = 1027,
    kDriveIcon = 1016,
    kDriveReset = 1020,
    kDriveSpeed = 1031,
    kDriveSpeedLabel = 1032,
    kDriveDefault = 1008,
};

enum ManageJointSetsControlId : int {
    kJointSetList = 1104,
    kMoveToAll = 1105,
    kMoveToSelected = 1106,
    kJointSetDelete = 1029,
    kJointSetClearAll = 1030,
};

enum JointJogControlId : int {
    kJogApply = 1031,
};

const fw::DialogTemplate& FrameDriveDialogTemplate();
const fw::DialogTemplate& JointDriveDialogTemplate();
const fw::DialogTemplate& ManageJointSetsDialogTemplate();
const fw::DialogTemplate& JointJogDialogTemplate();

}  // namespace res
