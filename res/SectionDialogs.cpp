/*
 * Describes three windows as constant templates: the set-up that asks for an axis and a value, the
 * section run, and the two-line theoretical point run. Each function builds its template on the
 * first call and then returns the same object. Ids are unique only within one dialog: 1014 is the
 * sample count in one and the first line's count in another, so look a control up only in the
 * window it belongs to.
 */
#include "res/SectionDialogs.h"

namespace res {

using fw::ControlKind;

// The radio group runs from the fw::kGroup on X to the next one, on the value edit, so Y and Z
// carry no flag of their own. A control put between them with fw::kGroup would split the axis
// choice.
const fw::DialogTemplate& SectionSpecDialogTemplate() {
    // Z is 8 high where X and Y are 10, because 36 + 8 ends exactly at the bottom of the group
    // box, 4 + 40 = 44.
    static const fw::DialogTemplate dialog{
        kSectionSpecDialog,
        "Section Specification",
        160,
        78,
        fw::kDialogSystemMenu,
        {
            {ControlKind::GroupBox, fw::kStaticId, "Section Location", 4, 4, 106, 40},
            {ControlKind::RadioButton, kSectionSpecAxisX, "X", 10, 16, 20, 10, fw::kGroup | fw::kTabStop},
            {ControlKind::RadioButton, kSectionSpecAxisY, "Y", 10, 26, 20, 10},
            {ControlKind::RadioButton, kSectionSpecAxisZ, "Z", 10, 36, 20, 8},
            {ControlKind::Static, fw::kStaticId, "=", 34, 26, 8, 8},
            {ControlKind::Edit, kSectionSpecValue, "", 44, 24, 40, 12, fw::kGroup | fw::kTabStop},
            {ControlKind::Static, kSectionSpecUnit, "", 88, 26, 20, 8},
            {ControlKind::Static, kSectionSpecTip, "Tip", 4, 50, 106, 8},
            {ControlKind::Static, fw::kStaticId, "Group:", 4, 62, 24, 8, fw::kHidden},
            {ControlKind::Edit, kSectionSpecGroupName, "", 30, 60, 40, 12, fw::kHidden},
            {ControlKind::Static, fw::kStaticId, "Target:", 74, 62, 26, 8, fw::kHidden},
            {ControlKind::Edit, kSectionSpecPointName, "", 102, 60, 40, 12, fw::kHidden},
            {ControlKind::PushButton, IDOK, "OK", 116, 4, 40, 14},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 116, 22, 40, 14},
            {ControlKind::DefPushButton, kSectionSpecDefault, "Default", 0, 0, 8, 8, fw::kHidden},
        }};
    return dialog;
}

// The arm buttons are written out here with this dialog's own ids. B1 Long is 1032 since 1025 is
// the current Z in this window, whereas the theoretical point dialog uses 1025 for B1 Long. Code
// for one dialog must not borrow the other's constants.
const fw::DialogTemplate& SectionDialogTemplate() {
    static const fw::DialogTemplate dialog{
        kSectionDialog,
        "Section Measurement",
        150,
        100,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::PushButton, IDOK, "Done", 106, 4, 40, 14},
            {ControlKind::Static, kSectionCount, "Samples", 4, 6, 96, 8},
            {ControlKind::Static, fw::kStaticId, "Current:", 4, 22, 30, 8},
            {ControlKind::Static, kSectionCurrentX, "X", 36, 22, 34, 8},
            {ControlKind::Static, kSectionCurrentY, "Y", 72, 22, 34, 8},
            {ControlKind::Static, kSectionCurrentZ, "Z", 108, 22, 34, 8},
            {ControlKind::Static, fw::kStaticId, "Last:", 4, 32, 30, 8},
            {ControlKind::Static, kSectionLastX, "X", 36, 32, 34, 8},
            {ControlKind::Static, kSectionLastY, "Y", 72, 32, 34, 8},
            {ControlKind::Static, kSectionLastZ, "Z", 108, 32, 34, 8},
            {ControlKind::Static, kSectionTip, "Tip", 4, 44, 96, 8},
            {ControlKind::Static, fw::kStaticId, "Hit 'Delete Last' button to pause streaming", 4, 56, 142, 8},
            {ControlKind::Static, kSectionRecording, "", 4, 68, 30, 12, fw::kCenter | fw::kBorder},
            {ControlKind::PushButton, kSectionB1Short, "B1 Short", 4, 84, 34, 12, fw::kHidden},
            {ControlKind::PushButton, kSectionB1Long, "B1 Long", 40, 84, 34, 12, fw::kHidden},
            {ControlKind::PushButton, kSectionB2Short, "B2 Short", 76, 84, 34, 12, fw::kHidden},
            {ControlKind::PushButton, kSectionB2Long, "B2 Long", 112, 84, 34, 12, fw::kHidden},
        }};
    return dialog;
}

const fw::DialogTemplate& TheoDialogTemplate() {
    // Both counts start as full sentences with 0, so the window reads correctly before the first
    // point is recorded.
    static const fw::DialogTemplate dialog{
        kTheoDialog,
        "Theorhetical Point Measurement",
        150,
        96,
        fw::kDialogSystemMenu | fw::kDialogMinimizeBox,
        {
            {ControlKind::GroupBox, fw::kStaticId, "First Line", 4, 4, 96, 24},
            {ControlKind::Static, kTheoFirstLine, "0 Points Recorded", 10, 14, 86, 8},
            {ControlKind::GroupBox, fw::kStaticId, "Second Line", 4, 32, 96, 24},
            {ControlKind::Static, kTheoSecondLine, "0 Points Recorded", 10, 42, 86, 8},
            {ControlKind::DefPushButton, IDOK, "Accept Line 1", 104, 4, 42, 14},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 104, 22, 42, 14},
            {ControlKind::PushButton, kTheoB1Short, "B1 Short", 4, 62, 34, 12, fw::kHidden},
            {ControlKind::PushButton, kTheoB1Long, "B1 Long", 40, 62, 34, 12, fw::kHidden},
            {ControlKind::PushButton, kTheoB2Short, "B2 Short", 76, 62, 34, 12, fw::kHidden},
            {ControlKind::PushButton, kTheoB2Long, "B2 Long", 112, 62, 34, 12, fw::kHidden},
        }};
    return dialog;
}

}  // namespace res
