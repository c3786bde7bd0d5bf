/*
 * Translates control styles in both directions. For the host, RemoteKindOf chooses the control
 * kind and WindowStyleOf builds the Windows style bits from a template; for the panel,
 * PanelControlOf turns that pair of numbers back into a framework kind and style. The low bits
 * mean something different for each kind (0x1 is a default button, centred text or a notifying
 * list box), so a style can be read only together with its kind. No state is kept between calls.
 */
#include "tools/remote/RemoteStyles.h"

#include "tools/remote/RemoteProtocol.h"

namespace remote {

int RemoteKindOf(fw::ControlKind kind) {
    switch (kind) {
    case fw::ControlKind::PushButton:
    case fw::ControlKind::DefPushButton:
    case fw::ControlKind::CheckBox:
    case fw::ControlKind::RadioButton:
    case fw::ControlKind::GroupBox:
    case fw::ControlKind::PictureButton:
        return kRemoteButton;
    case fw::ControlKind::Static:
        return kRemoteStatic;
    case fw::ControlKind::Edit:
        return kRemoteEdit;
    case fw::ControlKind::ListBox:
        return kRemoteListBox;
    // Listing these kinds instead of using a default lets a compiler that warns about unhandled
    // enumerators point here when a kind is added.
    case fw::ControlKind::ComboBox:
    case fw::ControlKind::ComboEdit:
    case fw::ControlKind::Tree:
    case fw::ControlKind::Progress:
    case fw::ControlKind::Slider:
        return 0;
    }
    return 0;
}

// A visible push button with a tab stop gives 0x40000000 | 0x10000000 | 0x00010000 = 0x50010000.
uint32_t WindowStyleOf(const fw::ControlTemplate& c) {
    const unsigned s = c.style;
    uint32_t style = kWsChild;
    // Visibility is inverted between the two forms: the framework marks hidden controls, Windows
    // marks visible ones.
    if (!(s & fw::kHidden)) style |= kWsVisible;
    if (s & fw::kDisabled) style |= kWsDisabled;
    if (s & fw::kGroup) style |= kWsGroup;
    if (s & fw::kTabStop) style |= kWsTabStop;
    if (s & fw::kVScroll) style |= kWsVScroll;
    if (s & fw::kBorder) style |= kWsBorder;
    switch (c.kind) {
    case fw::ControlKind::PushButton: style |= kBsPushButton; break;
    case fw::ControlKind::DefPushButton: style |= kBsDefPushButton; break;
    case fw::ControlKind::CheckBox: style |= kBsAutoCheckBox; break;
    case fw::ControlKind::RadioButton: style |= kBsAutoRadioButton; break;
    case fw::ControlKind::GroupBox: style |= kBsGroupBox; break;
    case fw::ControlKind::PictureButton: style |= kBsOwnerDraw; break;
    case fw::ControlKind::Static:
        // Alignment is a number, not a set of flags, so exactly one value is added; centre wins if
        // both are set.
        style |= (s & fw::kCenter) ? kSsCenter : (s & fw::kRight) ? kSsRight : kSsLeft;
        if (s & fw::kSunken) style |= kSsSunken;
        break;
    case fw::ControlKind::Edit:
        style |= kEsAutoHScroll;
        if (s & fw::kCenter) style |= kEsCenter;
        else if (s & fw::kRight) style |= kEsRight;
        if (s & fw::kMultiLine) style |= kEsMultiLine | kEsWantReturn | kEsAutoVScroll;
        if (s & fw::kReadOnly) style |= kEsReadOnly;
        if (s & fw::kPassword) style |= kEsPassword;
        if (s & fw::kNumber) style |= kEsNumber;
        break;
    case fw::ControlKind::ListBox:
        style |= kLbsNotify;
        if (s & fw::kSort) style |= kLbsSort;
        break;
    // The kinds for which RemoteKindOf gives 0 get the general bits only.
    default:
        break;
    }
    return style;
}

bool PanelControlOf(int remoteKind, uint32_t w, fw::ControlKind* kind, unsigned* style) {
    unsigned s = fw::kNoStyle;
    if (!(w & kWsVisible)) s |= fw::kHidden;
    if (w & kWsDisabled) s |= fw::kDisabled;
    if (w & kWsGroup) s |= fw::kGroup;
    if (w & kWsTabStop) s |= fw::kTabStop;
    if (w & kWsVScroll) s |= fw::kVScroll;
    if (w & kWsBorder) s |= fw::kBorder;
    fw::ControlKind k;
    switch (remoteKind) {
    case kRemoteButton:
        // Button types are numbers in the low four bits. An automatic radio button is 0x9, which
        // contains the bit of 0x1, so the masked value must be compared whole.
        switch (w & kBsTypeMask) {
        case kBsDefPushButton: k = fw::ControlKind::DefPushButton; break;
        case kBsCheckBox:
        case kBsAutoCheckBox:
        case kBs3State:
        case kBsAuto3State: k = fw::ControlKind::CheckBox; break;
        case kBsRadioButton:
        case kBsAutoRadioButton: k = fw::ControlKind::RadioButton; break;
        case kBsGroupBox: k = fw::ControlKind::GroupBox; break;
        // Takes in kBsOwnerDraw (0xB) and unknown types too, so a button is made whatever type
        // arrives.
        default: k = fw::ControlKind::PushButton; break;
        }
        break;
    case kRemoteStatic:
        k = fw::ControlKind::Static;
        if ((w & kSsTypeMask) == kSsCenter) s |= fw::kCenter;
        else if ((w & kSsTypeMask) == kSsRight) s |= fw::kRight;
        if (w & kSsSunken) s |= fw::kSunken;
        break;
    case kRemoteEdit:
        k = fw::ControlKind::Edit;
        // Here centre and right are separate bits and may both be set; centre wins, as in
        // WindowStyleOf.
        if (w & kEsCenter) s |= fw::kCenter;
        else if (w & kEsRight) s |= fw::kRight;
        if (w & kEsMultiLine) s |= fw::kMultiLine;
        if (w & kEsReadOnly) s |= fw::kReadOnly;
        if (w & kEsPassword) s |= fw::kPassword;
        if (w & kEsNumber) s |= fw::kNumber;
        break;
    case kRemoteListBox:
        k = fw::ControlKind::ListBox;
        if (w & kLbsSort) s |= fw::kSort;
        break;
    default:
        // Leaves *kind and *style unwritten, so the caller may use them only after true.
        return false;
    }
    *kind = k;
    *style = s;
    return true;
}

}  // namespace remote
