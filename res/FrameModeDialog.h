#pragma once
// Template 1036 "Frame Measurement" of the frame mode.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum FrameDialogId : int { kFrameDialog = 1036 };

enum FrameControlId : int {
    kFrameCount = 1014,    // "%d Frames Recorded"
    kFrameTip = 1017,
    kFrameB1Short = 1020,  // software arm buttons, hidden
    kFrameB1Long = 1025,
    kFrameB2Short = 1029,
    kFrameB2Long = 1030,
    kFrameDefault = 1042,  // hidden default button (Enter)
    kFrameCurrent = 1099,  // position and angles of the last frame
    kFrameLast = 1100,     // ... and of the one before
    kFrameName = 1101,
};

const fw::DialogTemplate& FrameDialogTemplate();

}  // namespace res
