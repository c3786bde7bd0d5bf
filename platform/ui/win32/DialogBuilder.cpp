/*
 * Turns a platform-neutral DialogTemplate into the binary extended dialog template that Windows
 * reads from memory. BuildDialogTemplate writes the header, the font and then the controls, asking
 * the style functions for the window bits and using TemplateWriter to pack the values into 16-bit
 * words. Windows fixes the order and width of the fields, so the writes cannot be reordered or
 * dropped. The style functions depend on their arguments alone.
 */
#include "platform/ui/win32/Win32Api.h"

#include "platform/ui/win32/DialogBuilder.h"

#include <string>

namespace fw::win32 {

namespace {

// A combo box's height in a template is that of its dropped list; templates
// written for the headless backend may give only the closed height, which
// would leave the list unusable.
constexpr short kMinimumComboListHeight = 80;

// Collects the template as 16-bit words, the unit that its strings and smallest fields share.
class TemplateWriter {
public:
    void Word(WORD value) { words_.push_back(value); }
    void Dword(DWORD value) {
        // The low word goes first, as Windows expects in memory: 0x00010002 is stored as 0x0002,
        // 0x0001.
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Short(short value) { Word(static_cast<WORD>(value)); }
    void Text(const std::wstring& text) {
        // The closing zero word ends the string, so an empty text still takes one word.
        for (wchar_t c : text) Word(static_cast<WORD>(c));
        Word(0);
    }
    // A null pointer is written as an empty string.
    void Text(const char* text) { Text(Wide(std::string(text ? text : ""))); }
    void AlignToDword() {
        // Two words make a DWORD, so an odd count needs one word of padding: 27 becomes 28, and 28
        // stays.
        if (words_.size() % 2) Word(0);
    }
    // Moves the buffer out, so this must be the last call on the writer.
    std::vector<WORD> Take() { return std::move(words_); }

private:
    std::vector<WORD> words_;
};

}  // namespace

// Several kinds share a window class and differ in the style from ControlWindowStyle; a tree is
// shown as a list box. The progress and slider classes belong to the common controls and must be
// registered before the dialog is created, or its creation fails.
const wchar_t* ControlClassName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Static:
        return L"STATIC";
    case ControlKind::Edit:
        return L"EDIT";
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
    case ControlKind::PictureButton:
        return L"BUTTON";
    case ControlKind::ListBox:
    case ControlKind::Tree:
        return L"LISTBOX";
    case ControlKind::ComboBox:
    case ControlKind::ComboEdit:
        return L"COMBOBOX";
    case ControlKind::Progress:
        return PROGRESS_CLASSW;
    case ControlKind::Slider:
        return TRACKBAR_CLASSW;
    }
    return L"STATIC";
}

DWORD DialogWindowStyle(unsigned s) {
    // DS_SETFONT announces the font fields after the caption. BuildDialogTemplate writes them
    // without a condition, so the flag and those writes must stay together.
    DWORD style = DS_SETFONT;
    // A child dialog sits inside another window and leaves early, without popup, caption or frame.
    // DS_CONTROL lets keyboard navigation treat its controls as part of the parent.
    if (s & kDialogChild) return style | WS_CHILD | DS_CONTROL;
    // The templates carry no position: top-level dialogs open centred and
    // the program moves them where it keeps them.
    style |= WS_POPUP | DS_CENTER;
    if (!(s & kDialogNoCaption)) style |= WS_CAPTION;
    style |= (s & kDialogResizable) ? WS_THICKFRAME : DS_MODALFRAME;
    if (s & kDialogSystemMenu) style |= WS_SYSMENU;
    // Windows shows a minimize box only along with a system menu, so that style is added even if
    // the template did not ask for it.
    if (s & kDialogMinimizeBox) style |= WS_MINIMIZEBOX | WS_SYSMENU;
    return style;
}

DWORD DialogExtendedStyle(unsigned s) {
    DWORD ex = 0;
    if (s & kDialogTopmost) ex |= WS_EX_TOPMOST;
    if (s & kDialogToolWindow) ex |= WS_EX_TOOLWINDOW;
    // Lets Tab in the parent dialog go into the child's controls.
    if (s & kDialogChild) ex |= WS_EX_CONTROLPARENT;
    return ex;
}

// Translates the flags common to the kinds first, then adds what the kind itself needs.
DWORD ControlWindowStyle(const ControlTemplate& c) {
    const unsigned s = c.style;
    DWORD style = WS_CHILD;
    // The template flag is the negative one: a control is visible unless marked hidden.
    if (!(s & kHidden)) style |= WS_VISIBLE;
    if (s & kDisabled) style |= WS_DISABLED;
    if (s & kGroup) style |= WS_GROUP;
    if (s & kTabStop) style |= WS_TABSTOP;
    if (s & kVScroll) style |= WS_VSCROLL;
    if (s & kHScroll) style |= WS_HSCROLL;
    if (s & kBorder) style |= WS_BORDER;
    switch (c.kind) {
    case ControlKind::Static:
        // Centring wins if both alignment flags are set; the same holds for edits below.
        style |= (s & kCenter) ? SS_CENTER : (s & kRight) ? SS_RIGHT : SS_LEFT;
        if (s & kSunken) style |= SS_SUNKEN;
        break;
    case ControlKind::Edit:
        style |= WS_BORDER | ES_AUTOHSCROLL;
        style |= (s & kCenter) ? ES_CENTER : (s & kRight) ? ES_RIGHT : ES_LEFT;
        // ES_WANTRETURN makes Enter start a new line instead of pressing the default button.
        if (s & kMultiLine) style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
        if (s & kReadOnly) style |= ES_READONLY;
        if (s & kPassword) style |= ES_PASSWORD;
        if (s & kNumber) style |= ES_NUMBER;
        break;
    case ControlKind::PushButton:
        style |= BS_PUSHBUTTON;
        break;
    case ControlKind::DefPushButton:
        style |= BS_DEFPUSHBUTTON;
        break;
    case ControlKind::CheckBox:
        style |= BS_AUTOCHECKBOX;
        break;
    case ControlKind::RadioButton:
        // The automatic style clears the other radio buttons of the group, which is bounded by
        // WS_GROUP.
        style |= BS_AUTORADIOBUTTON;
        break;
    case ControlKind::GroupBox:
        style |= BS_GROUPBOX;
        break;
    case ControlKind::PictureButton:
        // Windows leaves the painting to the parent, which gets WM_DRAWITEM for it.
        style |= BS_OWNERDRAW;
        break;
    case ControlKind::ListBox:
    case ControlKind::Tree:
        // LBS_NOTIFY is needed for the parent to hear of selections and double clicks.
        // LBS_NOINTEGRALHEIGHT keeps the template's height instead of shrinking it to whole lines.
        style |= LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_BORDER;
        if (c.kind == ControlKind::Tree) style |= WS_VSCROLL;
        if (s & kSort) style |= LBS_SORT;
        if (s & kMultiSelect) style |= LBS_EXTENDEDSEL;
        break;
    case ControlKind::ComboBox:
    case ControlKind::ComboEdit:
        style |= (c.kind == ControlKind::ComboBox) ? CBS_DROPDOWNLIST : (CBS_DROPDOWN | CBS_AUTOHSCROLL);
        style |= CBS_HASSTRINGS | WS_VSCROLL;
        if (s & kSort) style |= CBS_SORT;
        break;
    case ControlKind::Progress:
        break;
    case ControlKind::Slider:
        style |= TBS_HORZ | TBS_BOTTOM;
        break;
    }
    return style;
}

DWORD ControlExtendedStyle(const ControlTemplate& c) {
    switch (c.kind) {
    case ControlKind::Edit:
    case ControlKind::ListBox:
    case ControlKind::Tree:
        return WS_EX_CLIENTEDGE;
    default:
        return 0;
    }
}

std::vector<WORD> BuildDialogTemplate(const DialogTemplate& dialog) {
    TemplateWriter w;
    // DLGTEMPLATEEX header.
    w.Word(1);       // dlgVer
    w.Word(0xFFFF);  // signature: extended template
    w.Dword(0);      // helpID
    // In the extended format the extended style comes before the style, for the dialog and for its
    // controls alike.
    w.Dword(DialogExtendedStyle(dialog.style));
    w.Dword(DialogWindowStyle(dialog.style));
    // Must equal the number of controls written by the loop below, since Windows reads that many.
    w.Word(static_cast<WORD>(dialog.controls.size()));
    w.Short(0);  // x
    w.Short(0);  // y
    w.Short(dialog.cx);
    w.Short(dialog.cy);
    w.Word(0);  // no menu
    w.Word(0);  // the standard dialog class
    w.Text(dialog.caption);
    // Font (DS_SETFONT).
    w.Word(static_cast<WORD>(dialog.pointSize));
    w.Word(FW_NORMAL);
    // Packs two byte fields into one word, the first in the low byte: FALSE and DEFAULT_CHARSET
    // give 0x0100.
    w.Word(MAKEWORD(FALSE, DEFAULT_CHARSET));  // italic, charset
    w.Text(dialog.font);

    for (const ControlTemplate& c : dialog.controls) {
        // Control entries must start on a DWORD boundary, and the texts before them vary in
        // length. Padding comes before an entry, so none follows the last.
        w.AlignToDword();
        w.Dword(0);  // helpID
        w.Dword(ControlExtendedStyle(c));
        w.Dword(ControlWindowStyle(c));
        short cy = c.cy;
        // A combo box given as 30 high is written as 80, while one of 120 keeps its height.
        if ((c.kind == ControlKind::ComboBox || c.kind == ControlKind::ComboEdit) && cy < kMinimumComboListHeight)
            cy = kMinimumComboListHeight;
        w.Short(c.x);
        w.Short(c.y);
        w.Short(c.cx);
        w.Short(cy);
        // The extended format has a 32-bit id here.
        w.Dword(static_cast<DWORD>(c.id));
        w.Text(ControlClassName(c.kind));
        // A picture button's text stays its window text: it is the tool tip
        // and what is drawn when the icon is missing.
        w.Text(c.text);
        w.Word(0);  // no creation data
    }
    return w.Take();
}

}  // namespace fw::win32
