/*
 * Lays out the remote panel as one constant template: a grid of mode buttons, then the group and
 * target rows with their step buttons, then the read-out of frame, unit and position. ButtonX and
 * ButtonY place the grid, and everything below it uses fixed coordinates. The template holds no
 * behaviour; other code reaches its controls through the ids in the header.
 */
#include "res/RemotePanel.h"

namespace res {

namespace {

using fw::ControlKind;

// Mode buttons four to a row, 30 x 14 each.
constexpr short ButtonX(int column) { return static_cast<short>(4 + column * 32); }
// Rows start 16 apart, so row 2 begins at 36 and its buttons end at 50, just above the group field
// at 54. A fourth row would start at 52 and run into that field, so adding one means moving
// everything below it down.
constexpr short ButtonY(int row) { return static_cast<short>(4 + row * 16); }

}  // namespace

const fw::DialogTemplate& RemotePanelTemplate() {
    // The read-out fields have ids of their own and empty captions, so they show nothing until
    // code sets their text. The letters beside them are fixed labels under the shared
    // fw::kStaticId.
    static const fw::DialogTemplate dialog{
        kRemotePanel,
        "Arm Remote",
        134,
        176,
        fw::kDialogSystemMenu,
        {
            {ControlKind::PushButton, kRemotePoint, "Point", ButtonX(0), ButtonY(0), 30, 14},
            {ControlKind::PushButton, kRemoteStream, "Stream", ButtonX(1), ButtonY(0), 30, 14},
            {ControlKind::PushButton, kRemotePatch, "Patch", ButtonX(2), ButtonY(0), 30, 14},
            {ControlKind::PushButton, kRemotePin, "Pin", ButtonX(3), ButtonY(0), 30, 14},
            {ControlKind::PushButton, kRemoteHole, "Hole", ButtonX(0), ButtonY(1), 30, 14},
            {ControlKind::PushButton, kRemoteSlot, "Slot", ButtonX(1), ButtonY(1), 30, 14},
            {ControlKind::PushButton, kRemoteLine, "Line", ButtonX(2), ButtonY(1), 30, 14},
            {ControlKind::PushButton, kRemoteCircle, "Circle", ButtonX(3), ButtonY(1), 30, 14},
            {ControlKind::PushButton, kRemotePlane, "Plane", ButtonX(0), ButtonY(2), 30, 14},
            {ControlKind::PushButton, kRemoteSphere, "Sphere", ButtonX(1), ButtonY(2), 30, 14},
            {ControlKind::PushButton, kRemoteSection, "Section", ButtonX(2), ButtonY(2), 30, 14},
            {ControlKind::PushButton, kRemoteFrame, "Frame", ButtonX(3), ButtonY(2), 30, 14},

            {ControlKind::Static, fw::kStaticId, "Group", 4, 56, 26, 8},
            {ControlKind::Edit, kRemoteGroupText, "", 32, 54, 54, 12, fw::kTabStop},
            {ControlKind::PushButton, kRemoteGroupDown, "G-", 88, 54, 20, 12},
            {ControlKind::PushButton, kRemoteGroupUp, "G+", 110, 54, 20, 12},
            {ControlKind::Static, fw::kStaticId, "Target", 4, 72, 26, 8},
            {ControlKind::Edit, kRemoteTargetText, "", 32, 70, 54, 12, fw::kTabStop},
            {ControlKind::PushButton, kRemoteTargetDown, "T-", 88, 70, 20, 12},
            {ControlKind::PushButton, kRemoteTargetUp, "T+", 110, 70, 20, 12},
            {ControlKind::PushButton, kRemoteGetNames, "Use Names", 4, 86, 60, 14},
            {ControlKind::PushButton, kRemoteResetTarget, "Target P1", 70, 86, 60, 14},

            {ControlKind::Static, kRemoteFrameName, "", 4, 106, 90, 8},
            {ControlKind::Static, kRemoteUnitName, "", 98, 106, 32, 8},
            {ControlKind::Static, fw::kStaticId, "X", 4, 118, 8, 8},
            {ControlKind::Static, kRemoteX, "", 14, 118, 52, 8},
            {ControlKind::Static, fw::kStaticId, "I", 70, 118, 8, 8},
            {ControlKind::Static, kRemoteI, "", 80, 118, 50, 8},
            {ControlKind::Static, fw::kStaticId, "Y", 4, 130, 8, 8},
            {ControlKind::Static, kRemoteY, "", 14, 130, 52, 8},
            {ControlKind::Static, fw::kStaticId, "J", 70, 130, 8, 8},
            {ControlKind::Static, kRemoteJ, "", 80, 130, 50, 8},
            {ControlKind::Static, fw::kStaticId, "Z", 4, 142, 8, 8},
            {ControlKind::Static, kRemoteZ, "", 14, 142, 52, 8},
            {ControlKind::Static, fw::kStaticId, "K", 70, 142, 8, 8},
            {ControlKind::Static, kRemoteK, "", 80, 142, 50, 8},
        }};
    return dialog;
}

}  // namespace res
