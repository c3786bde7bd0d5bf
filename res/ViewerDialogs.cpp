/*
 * Describes four small windows as static data, one function for each. A template is built on the
 * first call to its function and then shared by reference, so the calls are independent of each
 * other. Each function opens its own id namespace inside its body, because names such as kTemplate
 * and kList recur across those namespaces and would be ambiguous if all were opened at file scope.
 */
#include "res/ViewerDialogs.h"

namespace res {

namespace {

using fw::ControlKind;
constexpr int kNone = fw::kStaticId;
constexpr unsigned kTab = fw::kTabStop;

}  // namespace

const fw::DialogTemplate& TextViewerDialogTemplate() {
    using namespace textviewer;
    // The list scrolls both ways, so lines wider than its 286 units stay readable.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Usage",
        300,
        200,
        fw::kDialogSystemMenu,
        {
            {ControlKind::ListBox, kList, "", 7, 7, 286, 150, kTab | fw::kVScroll | fw::kHScroll | fw::kBorder},
            {ControlKind::Static, kHint, "", 7, 162, 286, 16},
            {ControlKind::DefPushButton, IDOK, "OK", 243, 180, 50, 14, kTab},
        }};
    return dialog;
}

const fw::DialogTemplate& SelectCalibrationDialogTemplate() {
    using namespace selectcal;
    // The buttons are aligned to the right margin: Cancel ends at 143 + 50 = 193, leaving 7 of the
    // 200 units, the same margin the list keeps.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Select Scanner Cal. File",
        200,
        150,
        fw::kDialogSystemMenu,
        {
            {ControlKind::ListBox, kList, "", 7, 7, 186, 116, kTab | fw::kVScroll | fw::kBorder},
            {ControlKind::DefPushButton, IDOK, "OK", 89, 130, 50, 14, kTab},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 143, 130, 50, 14, kTab},
        }};
    return dialog;
}

const fw::DialogTemplate& CalCheckDialogTemplate() {
    using namespace calcheck;
    // The seven action buttons step by 20 units from y 8 to 128; Done is set apart at 158. This is
    // the only template here that passes the trailing font arguments; the others rely on the
    // defaults.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Calibration",
        150,
        184,
        fw::kDialogSystemMenu,
        {
            {ControlKind::PushButton, kPointCheck, "Arm CheckOut - Point", 10, 8, 130, 16, kTab},
            {ControlKind::PushButton, kLengthCheck, "Arm CheckOut - Length", 10, 28, 130, 16, kTab},
            {ControlKind::PushButton, kPointProbeCal, "Point Probe Cal", 10, 48, 130, 16, kTab},
            {ControlKind::PushButton, kBallProbeCal, "Ball Probe Cal", 10, 68, 130, 16, kTab},
            {ControlKind::PushButton, kMonitorArm, "Monitor Arm", 10, 88, 130, 16, kTab},
            {ControlKind::PushButton, kSpecialFunctions, "Special Functions", 10, 108, 130, 16, kTab},
            {ControlKind::PushButton, kTubeProbeCal, "Tube Probe Cal", 10, 128, 130, 16, kTab},
            {ControlKind::DefPushButton, IDOK, "Done", 10, 158, 130, 16, kTab},
        },
        "MS Sans Serif",
        14};
    return dialog;
}

const fw::DialogTemplate& HelpDialogTemplate() {
    using namespace help;
    // There is no IDOK or IDCANCEL button, so closing is left to the system menu. The page starts
    // at y 26 and ends at 318, keeping a 7 unit margin in the initial size; the window can be
    // resized.
    static const fw::DialogTemplate dialog{
        kTemplate,
        "Help Pages",
        290,
        325,
        fw::kDialogSystemMenu | fw::kDialogResizable,
        {
            {ControlKind::PushButton, kBack, "<< Back", 7, 7, 50, 14, kTab},
            {ControlKind::PushButton, kNext, "Next >>", 61, 7, 50, 14, kTab | fw::kDisabled},
            {ControlKind::PushButton, kStop, "Stop", 115, 7, 50, 14, kTab},
            {ControlKind::PushButton, kPrint, "Print", 169, 7, 50, 14, kTab},
            {ControlKind::Edit, kPage, "", 7, 26, 276, 292,
             kTab | fw::kMultiLine | fw::kReadOnly | fw::kVScroll | fw::kBorder},
        }};
    return dialog;
}

}  // namespace res
