#pragma once
// Control styles on the remote panel link. The wire carries a control's
// window style as the Windows dialog manager has it (WS_*, BS_*, SS_*, ES_*,
// LBS_* values): the host turns the framework's template declarations into
// that form, and the panel turns it back into the framework's control kinds
// and styles to make the control.

#include <cstdint>

#include "platform/ui/DialogTemplate.h"

namespace remote {

// Window styles, with the values of the Windows headers.
enum WindowStyleBits : uint32_t {
    kWsChild = 0x40000000,
    kWsVisible = 0x10000000,
    kWsDisabled = 0x08000000,
    kWsBorder = 0x00800000,
    kWsVScroll = 0x00200000,
    kWsGroup = 0x00020000,
    kWsTabStop = 0x00010000,

    kBsPushButton = 0x0,
    kBsDefPushButton = 0x1,
    kBsCheckBox = 0x2,
    kBsAutoCheckBox = 0x3,
    kBsRadioButton = 0x4,
    kBs3State = 0x5,
    kBsAuto3State = 0x6,
    kBsGroupBox = 0x7,
    kBsAutoRadioButton = 0x9,
    kBsOwnerDraw = 0xB,
    kBsTypeMask = 0xF,

    kSsLeft = 0x0,
    kSsCenter = 0x1,
    kSsRight = 0x2,
    kSsTypeMask = 0x1F,
    kSsSunken = 0x1000,

    kEsCenter = 0x1,
    kEsRight = 0x2,
    kEsMultiLine = 0x4,
    kEsPassword = 0x20,
    kEsAutoVScroll = 0x40,
    kEsAutoHScroll = 0x80,
    kEsReadOnly = 0x800,
    kEsWantReturn = 0x1000,
    kEsNumber = 0x2000,

    kLbsNotify = 0x1,
    kLbsSort = 0x2,
};

// The remote control kind of a template's control: buttons of every sort
// (group boxes and picture buttons are buttons to the dialog manager),
// statics, edits and list boxes; 0 for the kinds the panel does not make
// (combo boxes, trees, progress bars).
int RemoteKindOf(fw::ControlKind kind);

// The window style of a template's control.
uint32_t WindowStyleOf(const fw::ControlTemplate& control);

// On the panel: the framework's kind and style for a remote kind and window
// style. False for a remote kind the panel does not make. A button that is
// owner-drawn on the host (a picture button) becomes a push button with its
// text: its icon does not travel.
bool PanelControlOf(int remoteKind, uint32_t windowStyle, fw::ControlKind* kind, unsigned* style);

}  // namespace remote
