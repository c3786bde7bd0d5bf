#pragma once
// Template 1038: the remote panel, the part of the main dialog that a
// handheld panel mirrors. It carries what the main dialog's remote handlers
// address: one button per mode the panel can start, the name steps, the
// group and target fields, and the probe position in Korvane's working
// frame with the unit it is shown in.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum RemotePanelId : int {
    kRemotePanel = 1038,
    // Fields.
    kRemoteGroupText = 1000,
    kRemoteTargetText = 1001,
    // Modes.
    kRemotePoint = 1089,
    kRemoteStream = 1090,
    kRemotePatch = 1091,
    kRemotePin = 1092,
    kRemoteHole = 1093,
    kRemoteSlot = 1094,
    kRemoteLine = 1095,
    kRemoteCircle = 1096,
    kRemotePlane = 1027,
    kRemoteSphere = 1098,
    kRemoteSection = 1099,
    kRemoteFrame = 1100,
    // Names.
    kRemoteGroupUp = 1179,
    kRemoteGroupDown = 1180,
    kRemoteTargetUp = 1181,
    kRemoteTargetDown = 1182,
    kRemoteGetNames = 1183,
    kRemoteResetTarget = 1185,
    // Position.
    kRemoteFrameName = 1174,
    kRemoteX = 1175,
    kRemoteY = 1176,
    kRemoteZ = 1177,
    kRemoteI = 1178,
    kRemoteJ = 1184,
    kRemoteK = 1186,
    kRemoteUnitName = 1050,
};

const fw::DialogTemplate& RemotePanelTemplate();

}  // namespace res
