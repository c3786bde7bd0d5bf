/*
 * Builds the window layouts of four point measuring modes as constant data; no window is opened
 * and no event handled here. Each public function hands its own control list to Make, which
 * appends the software arm buttons and sets the shared window style. The result sits in a
 * function-local static, so it is built on the first call, and later calls return a reference to
 * that same object.
 */
#include "res/PointModeDialogs.h"

#include "res/GenMeasDialog.h"

namespace res {

namespace {

using fw::ControlKind;

// The four software arm buttons in one row at y.
void AddSoftwareButtons(std::vector<fw::ControlTemplate>& controls, short y) {
    // Each button is 34 wide and starts 36 after the one before it, so the last one ends at 146.
    // That leaves a margin of 4 in a dialog 150 wide, the width all four callers of Make pass. The
    // buttons are created hidden, so code has to show them by id before they can be clicked.
    controls.push_back({ControlKind::PushButton, kModeB1Short, "B1 Short", 4, y, 34, 12, fw::kHidden});
    controls.push_back({ControlKind::PushButton, kModeB1Long, "B1 Long", 40, y, 34, 12, fw::kHidden});
    controls.push_back({ControlKind::PushButton, kModeB2Short, "B2 Short", 76, y, 34, 12, fw::kHidden});
    controls.push_back({ControlKind::PushButton, kModeB2Long, "B2 Long", 112, y, 34, 12, fw::kHidden});
}

// The arm buttons go behind the caller's controls and so come last in the list. buttonsY has to
// leave room for a row 12 high: the callers pass cy - 16, for example 60 with a height of 76, and
// the row then ends at 72. Nothing derives one value from the other, so change them together.
fw::DialogTemplate Make(int id, const char* caption, short cx, short cy, std::vector<fw::ControlTemplate> controls,
                        short buttonsY) {
    AddSoftwareButtons(controls, buttonsY);
    // The move lets the template take over the list instead of copying it. It has to come after
    // AddSoftwareButtons, which still needs the full list.
    return fw::DialogTemplate{id, caption, cx, cy, fw::kDialogSystemMenu | fw::kDialogMinimizeBox, std::move(controls)};
}

}  // namespace

// The default button is the hidden kModeDefault, while Done is a plain push button, so Enter does
// not press Done.
const fw::DialogTemplate& PointsDialogTemplate() {
    // The picture buttons carry one more value after the style, so fw::kNoStyle has to be written
    // out to keep that value in its place.
    static const fw::DialogTemplate dialog = Make(
        kPointsDialog, "Points Measurement", 150, 76,
        {
            {ControlKind::PushButton, IDOK, "Done", 106, 4, 40, 14},
            {ControlKind::Static, kModeCount, "Samples", 4, 6, 96, 8},
            {ControlKind::Static, kModeTip, "Tip", 4, 18, 96, 8},
            {ControlKind::Edit, kModeGroupName, "", 4, 30, 60, 12, fw::kHidden},
            {ControlKind::Edit, kModePointName, "", 68, 30, 40, 12, fw::kHidden},
            {ControlKind::PictureButton, kModeGroupPlus, "G+", 112, 30, 14, 14, fw::kNoStyle, 168},
            {ControlKind::PictureButton, kModeTargetPlus, "T+", 130, 30, 14, 14, fw::kNoStyle, 167},
            {ControlKind::DefPushButton, kModeDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        },
        60);
    return dialog;
}

// The coordinate fields start hidden together with their "Current:" and "Last:" labels. The labels
// have only the shared fw::kStaticId, so code that shows the fields by id cannot pick out the
// labels in the same way.
const fw::DialogTemplate& StreamDialogTemplate() {
    static const fw::DialogTemplate dialog = Make(
        kStreamDialog, "Stream Points Measurement", 150, 112,
        {
            {ControlKind::PushButton, IDOK, "OK", 106, 4, 40, 14},
            {ControlKind::Edit, kModeGroupName, "", 4, 4, 48, 12, fw::kHidden},
            {ControlKind::Edit, kModePointName, "", 54, 4, 40, 12, fw::kHidden},
            {ControlKind::Static, kModeCount, "Samples", 4, 20, 96, 8},
            {ControlKind::Static, kModeTip, "Tip", 4, 30, 96, 8},
            {ControlKind::Static, fw::kStaticId, "Current:", 4, 42, 30, 8, fw::kHidden},
            {ControlKind::Static, kModeCurrentX, "X", 36, 42, 34, 8, fw::kHidden},
            {ControlKind::Static, kModeCurrentY, "Y", 72, 42, 34, 8, fw::kHidden},
            {ControlKind::Static, kModeCurrentZ, "Z", 108, 42, 34, 8, fw::kHidden},
            {ControlKind::Static, fw::kStaticId, "Last:", 4, 52, 30, 8, fw::kHidden},
            {ControlKind::Static, kModeLastX, "X", 36, 52, 34, 8, fw::kHidden},
            {ControlKind::Static, kModeLastY, "Y", 72, 52, 34, 8, fw::kHidden},
            {ControlKind::Static, kModeLastZ, "Z", 108, 52, 34, 8, fw::kHidden},
            {ControlKind::Static, fw::kStaticId, "Hit 'Delete Last' button to pause streaming", 4, 64, 142, 8},
            {ControlKind::Static, kModeRecording, "", 4, 76, 30, 12, fw::kCenter | fw::kBorder},
            {ControlKind::PictureButton, kModeGroupPlus, "G+", 112, 76, 14, 14, fw::kNoStyle, 168},
            {ControlKind::PictureButton, kModeTargetPlus, "T+", 130, 76, 14, 14, fw::kNoStyle, 167},
            {ControlKind::DefPushButton, kModeDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        },
        96);
    return dialog;
}

// The only button for leaving is IDCANCEL; there is no IDOK. The name fields and the G+ and T+
// buttons are absent too, so code shared with the other point modes must not expect them here.
const fw::DialogTemplate& AveragedDialogTemplate() {
    static const fw::DialogTemplate dialog = Make(
        kAveragedDialog, "Averaged Points Measurement", 150, 112,
        {
            {ControlKind::PushButton, IDCANCEL, "Cancel", 106, 4, 40, 14},
            {ControlKind::Static, kModeCount, "0 Pts Sent", 4, 6, 96, 8},
            {ControlKind::Static, fw::kStaticId, "Point:", 4, 18, 24, 8},
            {ControlKind::Static, kModeAverageX, "X", 30, 18, 38, 8},
            {ControlKind::Static, kModeAverageY, "Y", 70, 18, 38, 8},
            {ControlKind::Static, kModeAverageZ, "Z", 110, 18, 38, 8},
            {ControlKind::Static, kModeTip, "Tip", 4, 30, 96, 8},
            {ControlKind::Progress, kModeSampleBar, "", 4, 42, 100, 8},
            {ControlKind::Static, kModeSampleCount, "Samples", 108, 42, 38, 8},
            {ControlKind::Static, kModeSpread, "RMS Err", 4, 54, 142, 8},
            {ControlKind::Static, kModeRecording, "", 4, 66, 30, 12, fw::kCenter | fw::kBorder},
            {ControlKind::Static, fw::kStaticId, "'Delete Last' button to pause meas or reject pt.", 4, 82, 142, 8},
            {ControlKind::DefPushButton, kModeDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        },
        96);
    return dialog;
}

// The coordinates use the same ids as the current position in the stream dialog, but here they are
// visible from the start. There is no sample count and no ON/OFF field.
const fw::DialogTemplate& PointRequestDialogTemplate() {
    static const fw::DialogTemplate dialog = Make(
        kPointRequestDialog, "Kova Point Request Measurement", 150, 64,
        {
            {ControlKind::PushButton, IDOK, "Done", 106, 4, 40, 14},
            {ControlKind::Static, fw::kStaticId, "Current:", 4, 22, 30, 8},
            {ControlKind::Static, kModeCurrentX, "X", 36, 22, 34, 8},
            {ControlKind::Static, kModeCurrentY, "Y", 72, 22, 34, 8},
            {ControlKind::Static, kModeCurrentZ, "Z", 108, 22, 34, 8},
            {ControlKind::Static, kModeTip, "Tip", 4, 34, 96, 8},
            {ControlKind::DefPushButton, kModeDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        },
        48);
    return dialog;
}

}  // namespace res
