#pragma once
// Dialog templates: each dialog of the program is declared once, as data, and
// both backends build their windows from the same declaration. Positions and
// sizes are in dialog units, as the Windows dialog manager measures them.

#include <initializer_list>
#include <vector>

#include "platform/base/Types.h"

namespace fw {

enum class ControlKind {
    Static,         // text label
    Edit,           // single-line edit unless ControlStyle::MultiLine
    PushButton,
    DefPushButton,  // the button Enter presses
    CheckBox,       // automatic check box
    RadioButton,    // automatic radio button; ControlStyle::Group starts a group
    GroupBox,
    ListBox,
    ComboBox,       // drop-down list, no edit field
    ComboEdit,      // drop-down with an edit field
    PictureButton,  // owner-drawn button with an icon; reports left and right clicks
    Tree,           // a list of items with a hierarchy (host browser)
    Progress,       // progress bar, range 0..100 unless set
    Slider,         // horizontal track bar the user drags, range 0..100 unless set
};

enum ControlStyle : unsigned {
    kNoStyle = 0,
    kHidden = 1u << 0,
    kDisabled = 1u << 1,
    kGroup = 1u << 2,      // first control of a group (radio groups, tab order)
    kTabStop = 1u << 3,
    kMultiLine = 1u << 4,  // edits: several lines, Enter inserts a line break
    kReadOnly = 1u << 5,   // edits
    kPassword = 1u << 6,   // edits
    kNumber = 1u << 7,     // edits: digits only
    kSort = 1u << 8,       // list and combo boxes keep their items sorted
    kCenter = 1u << 9,     // statics and edits: centred text
    kRight = 1u << 10,     // statics and edits: right-aligned text
    kVScroll = 1u << 11,
    kBorder = 1u << 12,
    kSunken = 1u << 13,    // statics: sunken frame (status lines)
    kMultiSelect = 1u << 14,  // list boxes: several items selected at once (Ctrl and Shift clicks)
    kHScroll = 1u << 15,
};

enum DialogStyle : unsigned {
    kDialogNoStyle = 0,
    kDialogTopmost = 1u << 0,      // always on top of other windows
    kDialogSystemMenu = 1u << 1,   // caption with system menu and close box
    kDialogMinimizeBox = 1u << 2,
    kDialogChild = 1u << 3,        // a child dialog without caption
    kDialogNoCaption = 1u << 4,
    kDialogResizable = 1u << 5,
    kDialogToolWindow = 1u << 6,
};

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text;
    short x, y, cx, cy;
    unsigned style = kNoStyle;
    int icon = 0;  // picture buttons: the icon's resource id
};

struct DialogTemplate {
    int id;               // the resource id the program names the dialog by
    const char* caption;
    short cx, cy;
    unsigned style;
    std::vector<ControlTemplate> controls;
    const char* font = "MS Sans Serif";
    short pointSize = 8;

    const ControlTemplate* Find(int controlId) const {
        for (const ControlTemplate& c : controls)
            if (c.id == controlId) return &c;
        return nullptr;
    }
};

// Control id the templates give labels and frames that nobody addresses.
constexpr int kStaticId = -1;

}  // namespace fw
