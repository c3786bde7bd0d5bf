#pragma once
// Templates of the settings dialogs: the options dialog "Settings" (145) and
// the dialogs it and the arm open on groups of the settings: fit and scan
// options (163), offset frame (315), stream points (309), voxelization (311)
// with its preset chooser (312), and the sound properties (147). Controls
// that only some arms show are visible here and hidden by the dialog; those
// marked hidden here stay hidden unless the dialog's own rules show them.

#include "platform/ui/DialogTemplate.h"

namespace res {

namespace options {
enum : int {
    kTemplate = 145,
    kFunctionGroup = 1241,
    kFunction1Label = 1141,
    kFunction2Label = 1142,
    kFunction3Label = 1043,
    kFunction1 = 1023,
    kFunction2 = 1025,
    kFunction3 = 1027,
    kUnits = 1020,
    kTargetStartLabel = 1033,  // hidden
    kTargetStart = 1032,       // hidden
    kSampleLabel = 1026,       // hidden
    kSampleInterval = 1024,    // hidden
    kSampleUnit = 1034,        // hidden
    kSendIntermediate = 1039,
    kSendGeometries = 1046,
    kSendAllAsCloud = 1118,
    kStripeClouds = 1206,
    kMeasureRate = 1044,
    kUpdateRate = 1045,
    kUpdateGraphics = 1036,
    kJointThreshold = 1117,
    kAutoCorrect = 1115,
    kPointIncrement = 1076,
    kIncrementGroup = 1078,
    kAddPatchShift = 1038,
    kPatchOffset = 1010,
    kPatchUnit = 1035,
    kDiameterLabel = 1040,
    kDiameter = 1030,
    kDiameterUnit = 1041,
    kAutoDetect = 1028,
    kProbeNumberLabel = 1037,
    kProbeNumber = 1029,
    kApply = 1031,
    kUseShank = 1207,
    kShankDiameter = 1209,
    kShankUnit = 1208,
    kAuxPort = 1075,
    kSoftwareButtons = 1248,
    kFitOptions = 1062,
    kSoundOptions = 1017,
    kVoxels = 1210,
    kJogJoints = 1055,
    kFrameDrive = 1080,   // hidden
    kJointDrive = 1081,   // hidden
    kArmSettings = 1079,  // hidden
    kCalSet = 1145,       // hidden
    kResetModel = 1116,
    kUdpStream = 1147,
    kChangeLanguage = 1085,
    kUserNotes = 1069,  // hidden
    kDefault = 1042,    // hidden, disabled, the default button
    kHint = 1168,       // hidden
};
}  // namespace options

namespace fitoptions {
enum : int {
    kTemplate = 163,
    kLockCircle = 1064,
    kCircleRadius = 1010,
    kCircleUnit = 1065,
    kLockSphere = 1022,
    kSphereRadius = 1011,
    kSphereUnit = 1066,
    kTemporal = 1026,
    kSpatial = 1027,
    kIncrement = 1083,
    kIncrementUnit = 1067,
    kGoodThreshold = 1012,
    kGoodUnit = 1068,
    kWorkingField = 1013,
    kWorkingUnit = 1069,
    kSamples = 1093,
    kCloudInterval = 1084,
    kAutoIncrementCloud = 1108,
    kScannerAutoProx = 1169,
    kThinning = 1031,
    kMinAngleFilter = 1220,
    kMinAngle = 1221,
    kMaxDistance = 1223,
    kMaxDistanceUnit = 1070,
    kEdgeLine = 1101,
    kProbeCenter = 1102,
    kStartUpInMode = 1120,
    kStartUpMode = 1119,
    kScanner = 1113,
    kSetTriggers = 1137,
};
}  // namespace fitoptions

namespace offsetframe {
enum : int {
    kTemplate = 315,
    kAutoIncrementName = 1240,
    kUseOffset = 1227,
    kX = 1228,
    kY = 1229,
    kZ = 1230,
    kRx = 1231,
    kRy = 1232,
    kRz = 1233,
    kXUnit = 1234,
    kYUnit = 1235,
    kZUnit = 1236,
    kRunJx = 1237,
    kJxPath = 1239,
    kSelectJx = 1238,
};
}  // namespace offsetframe

namespace streampts {
enum : int {
    kTemplate = 309,
    kTemporal = 1194,
    kSpatial = 1195,
    kIncrement = 1083,
    kIncrementUnit = 1067,
    kControlTracker = 1225,
};
}  // namespace streampts

namespace voxel {
enum : int {
    kTemplate = 311,
    kEnable = 1211,
    kSize = 1212,
    kSizeUnit = 1216,
    kMinPoints = 1213,
    kAbovePoints = 1214,
    kDefaults = 1215,
};
}  // namespace voxel

namespace voxelpreset {
enum : int {
    kTemplate = 312,
    kHigh = 1217,
    kMedium = 1218,
    kLow = 1219,
};
}  // namespace voxelpreset

namespace speech {
enum : int {
    kTemplate = 147,
    kEnabled = 1018,
    kServer = 1010,
    kPort = 1011,
    kTestSpeech = 1019,
    kVolume = 1053,
    kTestBeep = 1020,
    kSectionsTriggers = 1022,
    kToggleBeep = 1073,
    kAutoProxAlarm = 1226,
};
}  // namespace speech

const fw::DialogTemplate& OptionsDialogTemplate();
const fw::DialogTemplate& FitOptionsDialogTemplate();
const fw::DialogTemplate& OffsetFrameDialogTemplate();
const fw::DialogTemplate& StreamPtsDialogTemplate();
const fw::DialogTemplate& VoxelDialogTemplate();
const fw::DialogTemplate& VoxelPresetDialogTemplate();
const fw::DialogTemplate& SpeechDialogTemplate();

}  // namespace res
