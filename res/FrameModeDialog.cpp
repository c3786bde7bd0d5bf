/*
 * Describes the frame measurement window as data: name entry, sample count, current and last
 * readings, and a row of buttons that starts hidden. The description is a const static built on
 * the first call, so a run-time change such as showing a button has to be made on the created
 * dialog, not here.
 */
#include "res/FrameModeDialog.h"

namespace res {

using fw::ControlKind;

const fw::DialogTemplate& FrameDialogTemplate() {
    // The hidden row steps by 41, a width of 38 plus a gap of 3, so the last button ends at 127 +
    // 38 = 165 inside the width of 170. kFrameB1Long is 1025 whereas kModeB1Long is 1032, so the
    // two enums are not interchangeable.
    static const fw::DialogTemplate dialog{
        kFrameDialog,
        "Frame Measurement",
        170,
        110,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::PushButton, IDOK, "Done", 126, 4, 40, 14},
            {ControlKind::Static, fw::kStaticId, "Frame Name:", 4, 6, 44, 8},
            {ControlKind::Edit, kFrameName, "", 50, 4, 70, 12, fw::kTabStop},
            {ControlKind::Static, kFrameCount, "Samples", 4, 20, 116, 8},
            {ControlKind::Static, fw::kStaticId, "Current:", 4, 32, 30, 8},
            {ControlKind::Static, kFrameCurrent, "Current:", 36, 32, 130, 18},
            {ControlKind::Static, fw::kStaticId, "Last:", 4, 54, 30, 8},
            {ControlKind::Static, kFrameLast, "Last:", 36, 54, 130, 18},
            {ControlKind::Static, kFrameTip, "Tip", 4, 76, 116, 8},
            {ControlKind::PushButton, kFrameB1Short, "B1 Short", 4, 92, 38, 12, fw::kHidden},
            {ControlKind::PushButton, kFrameB1Long, "B1 Long", 45, 92, 38, 12, fw::kHidden},
            {ControlKind::PushButton, kFrameB2Short, "B2 Short", 86, 92, 38, 12, fw::kHidden},
            {ControlKind::PushButton, kFrameB2Long, "B2 Long", 127, 92, 38, 12, fw::kHidden},
            {ControlKind::DefPushButton, kFrameDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        }};
    return dialog;
}

}  // namespace res
