#pragma once
// Template 153 "Offset Line Measurement" of the offset (edge) line mode: the
// names, the plane block with Korvane's plane pick, the tip, the recording
// indicator, the instruction, the two edge points with their difference and
// the prompt line. The hidden default button takes Enter in the name edits;
// this dialog has no software arm buttons.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum OffsetLineDialogId : int { kOffsetLineDialog = 153 };

enum OffsetLineControlId : int {
    kOffsetLineGroupEdit = 1010,
    kOffsetLineTargetEdit = 1011,
    kOffsetLineTip = 1017,
    kOffsetLineEquation = 1027,   // "ABCD"
    kOffsetLineSamples = 1029,
    kOffsetLineMaxError = 1030,
    kOffsetLineRmsError = 1031,
    kOffsetLineNamesDefault = 1042,
    kOffsetLineP1 = 1056,
    kOffsetLineP2 = 1057,
    kOffsetLineDelta = 1058,
    kOffsetLineRecording = 1074,  // "ON" on green, "OFF" on red
    kOffsetLinePrompt = 1081,
    kOffsetLineGroupBox = 1086,   // "Plane"
    kOffsetLineSelect = 1127,
};

const fw::DialogTemplate& OffsetLineDialogTemplate();

}  // namespace res
