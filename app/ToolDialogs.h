#pragma once
// The dialogs that the main dialog's tool buttons open and that come with
// the settings dialogs and the device links: the options dialog, the arm
// calibration check, the help viewer and the TrackArm dialog. The main
// dialog reaches them only through these entry points, which their dialogs
// install; until a dialog is installed, its entry point answers IDCANCEL
// (nothing changes) and logs that the dialog is not part of this build.

#include <functional>

#include "platform/base/CString.h"

// What the options dialog shows and edits; lengths in the current length
// unit, rates in hertz.
struct OptionsDialogValues {
    int LengthUnitIndex = 0;
    CString LengthUnitName;
    double SampleIntervalDistance = 0.0;
    double PatchShiftOffset = 0.0;
    double ProbeDiameter = 0.0;
    double ShankDiameter = 0.0;
    int TargetNameStartIndex = 0;
    int Button1Function = 0;
    int Button2Function = 0;
    int Button3Function = 0;
    int AutoDetectProbe = 0;
    int AddPatchShift = 0;
    int SendIntermediatePoints = 0;
    int UpdateGraphicsWhenIdle = 0;
    bool AutoProxUseShank = false;
    double MeasurementRate = 0.0;
    double UpdateRate = 0.0;
    double JointUpdateThreshold = 0.0;
    int SendGeometries = 0;
    int AuxiliaryPort = 0;
    int SendAllPointsAsCloud = 0;
    int SendScanStripeClouds = 0;
    int SoftwareArmButtons = 0;
};

struct ToolDialogs {
    // The options dialog on the values, modally; IDOK when the user accepted.
    static std::function<int(OptionsDialogValues&)> Options;
    // The calibration check of a Romer arm, modally.
    static std::function<int()> CalibrationCheck;
    // The help viewer with a title and a page of the program's help folder.
    static std::function<int(const CString& title, const CString& page)> Help;
    // The TrackArm dialog, modally.
    static std::function<int()> TrackArm;
    // Puts the entry points back to their not-installed answers.
    static void Reset();
};
