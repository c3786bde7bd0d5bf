// What only the Win32 backend does: real dialogs from templates, the dialog
// procedure's hand-over to the framework, picture buttons, tool tips, the
// pollers inside foreign message loops, the registry and the event log.
#include "platform/ui/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <ostream>
#include <string>

#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/win32/DialogBuilder.h"

// Lets the test framework print the framework's strings in its messages.
void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.str() << '"'; }

namespace {

using fw::ControlKind;
using fw::win32::Narrow;
using fw::win32::Wide;

// Dialogs need a display; without one every test here would fail on its own
// with a less helpful message.
class DisplayCheck : public ::testing::Environment {
public:
    void SetUp() override {
        // Only Wine's ntdll exports wine_get_version, so finding it tells Wine from Windows, where
        // DISPLAY has no meaning.
        const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
        // With no buffer the call returns the size the value needs, and zero when the variable is
        // not defined.
        if (underWine && GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0)
            FAIL() << "no X display (DISPLAY is not set): run the Windows tests inside xvfb-run -a";
    }
};
// The initializer runs before main, so the check is registered before the tests start. The test
// framework takes ownership of the object and deletes it.
const auto* const g_display = ::testing::AddGlobalTestEnvironment(new DisplayCheck);

// The ids count up from 101, so kIdMulti is 111. They stay clear of IDOK and IDCANCEL, which the
// sample dialog also uses.
enum : int { kIdLabel = 101, kIdEdit, kIdCheck, kIdList, kIdCombo, kIdPicture, kIdTree, kIdProgress, kIdRadio, kIdPlain, kIdMulti };

// Icons of the test program's resources (Win32Backend_test.rc).
constexpr int kRedIcon = 9999;
// The resources must not contain this id: the Plain button relies on its icon failing to load, and
// so does the check that a dialog keeps its old icon.
constexpr int kMissingIcon = 4242;

// One dialog serves almost all the tests here, so a change to a control's flags has to be matched
// in the style table of TemplateBecomesRealControls. The edit field is where the Escape case posts
// its key, and the two picture buttons differ in whether their icon exists.
const fw::DialogTemplate kSample{
    500,
    "Backend sample",
    200,
    140,
    fw::kDialogTopmost | fw::kDialogSystemMenu,
    {
        {ControlKind::Static, kIdLabel, "Label", 5, 5, 60, 10, fw::kSunken},
        {ControlKind::Edit, kIdEdit, "", 5, 18, 80, 12, fw::kTabStop | fw::kNumber},
        {ControlKind::CheckBox, kIdCheck, "Check", 5, 32, 60, 10, fw::kTabStop},
        {ControlKind::ListBox, kIdList, "", 5, 45, 60, 40, fw::kSort},
        {ControlKind::ComboBox, kIdCombo, "", 70, 45, 60, 12},
        {ControlKind::PictureButton, kIdPicture, "Picture", 140, 5, 30, 30, fw::kNoStyle, kRedIcon},
        {ControlKind::PictureButton, kIdPlain, "Plain", 140, 40, 30, 30, fw::kNoStyle, kMissingIcon},
        {ControlKind::Tree, kIdTree, "", 70, 62, 60, 40},
        {ControlKind::Progress, kIdProgress, "", 5, 90, 60, 8},
        {ControlKind::ListBox, kIdMulti, "", 140, 75, 55, 40, fw::kMultiSelect | fw::kHScroll},
        {ControlKind::RadioButton, kIdRadio, "Radio", 5, 100, 60, 10, fw::kGroup | fw::kDisabled},
        {ControlKind::DefPushButton, IDOK, "OK", 90, 120, 50, 14, fw::kTabStop},
        {ControlKind::PushButton, IDCANCEL, "Cancel", 145, 120, 50, 14, fw::kTabStop},
    },
    "Tahoma",
    9,
};

std::wstring ClassOf(HWND hwnd) {
    // The zeroed buffer gives an empty string if the class name can't be read.
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// A modeless dialog for the checks on the created windows.
class SampleDialog : public CDialog {
public:
    // The handlers are mapped in the constructor, before a window exists, so that clicks are
    // counted from the moment Create returns.
    SampleDialog() : CDialog(kSample) {
        MapCommand(kIdPicture, [this] { ++leftClicks; });
        MapNotification(kIdPicture, BN_RCLICKED, [this] { ++rightClicks; });
    }
    // The window has to go while this object is still whole. Destroying it sends messages, and in
    // this body they still reach the overrides and members of SampleDialog. A test that has
    // destroyed the dialog itself leaves a null handle and is skipped here.
    ~SampleDialog() override {
        if (m_hWnd) DestroyWindow();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only the very first message is examined. Both directions must hold by then: the object
        // knows its handle, and the handle leads back to the object.
        if (!sawFirstMessage) {
            sawFirstMessage = true;
            attachedAtFirstMessage = m_hWnd != nullptr && CWnd::FromHandle(m_hWnd) == this;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

    BOOL OnInitDialog() override {
        // The same check again at initialisation, before the base class does its part.
        attachedAtInit = m_hWnd != nullptr && CWnd::FromHandle(m_hWnd) == this;
        return CDialog::OnInitDialog();
    }

    // Ties the check box control to the member, which gives the destruction test a control object
    // to watch.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kIdCheck, check); }

    bool OnToolTipText(int id, CString* text) override {
        // Returning false leaves the other controls without a tip;
        // ToolTipTextComesFromTheDialogObject checks that with the edit field.
        if (id != kIdPicture) return false;
        *text = tip;
        return true;
    }

    CButton check;
    CString tip = "Picture tip";
    bool sawFirstMessage = false;
    bool attachedAtFirstMessage = false;
    bool attachedAtInit = false;
    int leftClicks = 0;
    int rightClicks = 0;
};

class Win32Backend : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so the tests can use the window handle without
    // checking it. Each test gets a new fixture object and thus a new dialog.
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    HWND Item(int id) { return GetDlgItem(dialog.m_hWnd, id); }
    SampleDialog dialog;
};

TEST_F(Win32Backend, TemplateBecomesRealControls) {
    HWND hwnd = dialog.m_hWnd;
    EXPECT_EQ(ClassOf(hwnd), L"#32770");
    EXPECT_EQ(dialog.GetWindowText(), "Backend sample");
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_SYSMENU);

    // A control passes when its style, cut down to styleMask, equals styleBits exactly. A plain
    // bit test would not do for the button types, which are numbers in a shared field:
    // BS_AUTOCHECKBOX is 3 and BS_OWNERDRAW is 11, so an owner-drawn button has both bits of an
    // automatic check box set. The combo box types share the two bits of mask 0x3 in the same way.
    struct Expected {
        int id;
        const wchar_t* cls;
        DWORD styleBits;
        DWORD styleMask;
    };
    const Expected table[] = {
        {kIdLabel, L"Static", SS_SUNKEN, SS_SUNKEN},
        {kIdEdit, L"Edit", ES_NUMBER | WS_TABSTOP, ES_NUMBER | WS_TABSTOP},
        {kIdCheck, L"Button", BS_AUTOCHECKBOX, BS_TYPEMASK},
        {kIdList, L"ListBox", LBS_SORT | LBS_NOTIFY, LBS_SORT | LBS_NOTIFY},
        {kIdCombo, L"ComboBox", CBS_DROPDOWNLIST, 0x3},
        {kIdPicture, L"Button", BS_OWNERDRAW, BS_TYPEMASK},
        {kIdTree, L"ListBox", LBS_NOTIFY, LBS_NOTIFY},
        {kIdMulti, L"ListBox", LBS_EXTENDEDSEL, LBS_EXTENDEDSEL | LBS_MULTIPLESEL},
        {kIdProgress, L"msctls_progress32", 0, 0},
        {kIdRadio, L"Button", BS_AUTORADIOBUTTON | WS_GROUP | WS_DISABLED, BS_TYPEMASK | WS_GROUP | WS_DISABLED},
        {IDOK, L"Button", BS_DEFPUSHBUTTON, BS_TYPEMASK},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.id);
        HWND control = Item(e.id);
        ASSERT_NE(control, nullptr);
        // Window class names ignore case, so the comparison does too.
        EXPECT_EQ(lstrcmpiW(ClassOf(control).c_str(), e.cls), 0) << Narrow(ClassOf(control)).str();
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & e.styleMask, e.styleBits);
    }

    // The template's font reaches the controls.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(Item(kIdEdit), WM_GETFONT, 0, 0));
    // A null answer would mean that the control uses the system font, so the template's font never
    // arrived.
    ASSERT_NE(font, nullptr);
    LOGFONTW logFont{};
    ASSERT_NE(GetObjectW(font, sizeof(logFont), &logFont), 0);
    EXPECT_STREQ(logFont.lfFaceName, L"Tahoma");
}

TEST_F(Win32Backend, ObjectIsAttachedBeforeTheFirstMessage) {
    EXPECT_TRUE(dialog.sawFirstMessage);
    EXPECT_TRUE(dialog.attachedAtFirstMessage);
    EXPECT_TRUE(dialog.attachedAtInit);
    EXPECT_TRUE(IsWindowVisible(dialog.m_hWnd));
}

TEST_F(Win32Backend, DestroyingTheDialogReleasesItsControlObjects) {
    // The handle is copied before the dialog is destroyed, because the member is expected to be
    // null afterwards and the old value is still needed for the last lookup.
    HWND button = dialog.check.m_hWnd;
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(CWnd::FromHandle(button), &dialog.check);
    HWND hwnd = dialog.m_hWnd;
    dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(dialog.check.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(button), nullptr);
}

TEST_F(Win32Backend, PictureButtonReportsRightClicksAndCountsEveryLeftClick) {
    HWND picture = Item(kIdPicture);
    // Mouse messages carry client coordinates; (5, 5) lies within the button and (500, 500)
    // further down lies well outside it.
    const LPARAM inside = MAKELPARAM(5, 5);
    // Sent messages are handled before the call returns, so the counters can be read straight away
    // without running a message loop.
    SendMessageW(picture, WM_RBUTTONDOWN, MK_RBUTTON, inside);
    SendMessageW(picture, WM_RBUTTONUP, 0, inside);
    EXPECT_EQ(dialog.rightClicks, 1);
    EXPECT_EQ(dialog.leftClicks, 0);
    // Released outside the button: no click, as with the left button.
    SendMessageW(picture, WM_RBUTTONDOWN, MK_RBUTTON, inside);
    SendMessageW(picture, WM_RBUTTONUP, 0, MAKELPARAM(500, 500));
    EXPECT_EQ(dialog.rightClicks, 1);
    // A quick second click is a second click, not a double-click notification.
    SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(picture, WM_LBUTTONUP, 0, inside);
    // Windows delivers the second press of a quick pair as WM_LBUTTONDBLCLK in place of
    // WM_LBUTTONDOWN, to classes that ask for double clicks. The button must treat it as a press,
    // so that two presses and two releases give two commands.
    SendMessageW(picture, WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    SendMessageW(picture, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(dialog.leftClicks, 2);
}

// The button's look, as it draws itself into a memory bitmap.
std::vector<uint32_t> Render(HWND control) {
    RECT rc;
    GetClientRect(control, &rc);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down, so the first pixel is the top left one. At 32
    // bits a pixel the rows need no padding, and width times height is the exact pixel count.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), rc.right, -rc.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The control paints into the given device context instead of the screen, so other windows
    // covering it can't change the result.
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    // GDI may hold drawing calls back in a batch; they must be finished before the bitmap's memory
    // is read directly.
    GdiFlush();
    // The pixels are copied out now because their memory belongs to the bitmap and goes when it is
    // deleted.
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                                 static_cast<const uint32_t*>(bits) + size_t(rc.right) * size_t(rc.bottom));
    // A bitmap can't be deleted properly while it is selected into a device context, so the old
    // one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST_F(Win32Backend, PressedLookIsKeptUntilReleased) {
    CButton picture;
    ASSERT_TRUE(picture.SubclassDlgItem(kIdPicture, &dialog));
    // The released look is taken first as the reference: the pressed look must differ from it, and
    // the look after release must match it pixel for pixel.
    const std::vector<uint32_t> released = Render(picture.m_hWnd);
    picture.SetState(true);
    EXPECT_TRUE(picture.GetState());
    const std::vector<uint32_t> pressed = Render(picture.m_hWnd);
    EXPECT_NE(pressed, released);
    picture.SetState(false);
    EXPECT_FALSE(picture.GetState());
    EXPECT_EQ(Render(picture.m_hWnd), released);
    // The local object ends before the dialog's window does, so it gives up the handle first.
    picture.Detach();
}

int RedPixels(const std::vector<uint32_t>& pixels) {
    int n = 0;
    // Pixels here read 0x00RRGGBB, and the mask drops the unused top byte: 0xFFFF0000 counts as
    // red, while 0x00FF0100 does not.
    for (uint32_t p : pixels) n += (p & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
    return n;
}

TEST_F(Win32Backend, PictureButtonsShowTheirIconOrElseTheirText) {
    EXPECT_GT(RedPixels(Render(Item(kIdPicture))), 100) << "the red icon is drawn";
    const std::vector<uint32_t> plain = Render(Item(kIdPlain));
    EXPECT_EQ(RedPixels(plain), 0);
    // The missing icon leaves the text: dark text pixels on the button face.
    const uint32_t text = GetSysColor(COLOR_BTNTEXT);
    // A system colour is laid out 0x00BBGGRR, a bitmap pixel 0x00RRGGBB, so red and blue change
    // places: 0x00332211 becomes 0x00112233.
    const uint32_t textAsPixel = ((text & 0xFF) << 16) | (text & 0xFF00) | ((text >> 16) & 0xFF);
    int textPixels = 0;
    for (uint32_t p : plain) textPixels += (p & 0xFFFFFF) == textAsPixel ? 1 : 0;
    // Only pixels in the exact text colour are counted. The low threshold leaves room for fonts
    // and for smoothing, which blends the edges of letters with the background.
    EXPECT_GT(textPixels, 10);

    // An icon set later replaces the text.
    CButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kIdPlain, &dialog));
    button.SetIcon(kRedIcon);
    EXPECT_GT(RedPixels(Render(Item(kIdPlain))), 100);
    button.Detach();
}

TEST_F(Win32Backend, DialogIconComesFromTheResources) {
    HWND hwnd = dialog.m_hWnd;
    // A new dialog has no icon of its own, so the nonzero answers below can only come from
    // SetIcon.
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), 0);
    dialog.SetIcon(kRedIcon);
    const LRESULT big = SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0);
    EXPECT_NE(big, 0);
    EXPECT_NE(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
    dialog.SetIcon(kMissingIcon);  // nothing to show: the icon stays
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), big);
}

std::wstring ToolTipText(HWND dialog, HWND control) {
    HWND tip = nullptr;
    // Tool tips are top-level windows, so they are searched for across the desktop and matched by
    // owner; other programs, or other dialogs, may have tips of their own. If several belong to
    // the dialog, the last one found is used.
    for (HWND w = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); w;
         w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr))
        if (GetWindow(w, GW_OWNER) == dialog) tip = w;
    if (!tip) return L"<no tool tip>";
    // The marker text tells a tip that never wrote to the buffer from one that answered with an
    // empty text.
    wchar_t text[256] = L"<unchanged>";
    TOOLINFOW tool{};
    // This size leaves out the structure's last, reserved member, which older versions of the
    // common controls do not accept.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = dialog;
    // A tool is identified by the pair of owner window and id, and here the id is the control's
    // window handle.
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return tool.lpszText ? std::wstring(tool.lpszText) : std::wstring();
}

TEST_F(Win32Backend, ToolTipTextComesFromTheDialogObject) {
    HWND picture = Item(kIdPicture);
    // An empty text, not the "<no tool tip>" marker, is expected: the tip window has to exist
    // already and answer, even while tips are off.
    EXPECT_EQ(ToolTipText(dialog.m_hWnd, picture), L"") << "tips are off until enabled";
    dialog.EnableToolTips(TRUE);
    EXPECT_EQ(ToolTipText(dialog.m_hWnd, picture), L"Picture tip");
    EXPECT_EQ(ToolTipText(dialog.m_hWnd, Item(kIdEdit)), L"");
    // The tip buffer holds 79 characters.
    dialog.tip = CString('x', 200);
    EXPECT_EQ(ToolTipText(dialog.m_hWnd, picture), std::wstring(79, L'x'));
}

TEST_F(Win32Backend, AColouredStaticIsDrawnInItsColours) {
    CStatic label;
    ASSERT_TRUE(label.Attach(Item(kIdLabel)));
    HDC dc = GetDC(Item(kIdLabel));
    ASSERT_NE(dc, nullptr);
    // Uncoloured: the dialog manager's own answer (no brush of ours).
    const LRESULT plain = SendMessageW(dialog.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(Item(kIdLabel)));
    // The colours are black text on a green background. Green differs from the usual dialog face,
    // so a default answer can't pass for it.
    ASSERT_TRUE(label.SetColors(RGB(0, 0, 0), RGB(0, 255, 0)));
    // The dialog's answer to WM_CTLCOLORSTATIC has two parts: the returned brush fills the
    // background, and the text and background colours are set in the device context passed in.
    // Both are checked below.
    const LRESULT brush = SendMessageW(dialog.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(Item(kIdLabel)));
    EXPECT_NE(brush, 0);
    EXPECT_NE(brush, plain);
    EXPECT_EQ(GetBkColor(dc), RGB(0, 255, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    LOGBRUSH logBrush{};
    ASSERT_EQ(GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof(logBrush), &logBrush), static_cast<int>(sizeof(logBrush)));
    EXPECT_EQ(logBrush.lbColor, RGB(0, 255, 0));
    ReleaseDC(Item(kIdLabel), dc);
    label.Detach();
}

TEST_F(Win32Backend, TextCrossesTheApiAsUtf16) {
    // The literal is split after \x9F because a hex escape takes in every hex digit that follows,
    // and the "e" would be one of them.
    const CString text = "Gr\xC3\xB6\xC3\x9F" "e \xC2\xB5m";  // "Größe µm"
    dialog.SetDlgItemText(kIdLabel, text);
    wchar_t wide[32] = {};
    GetWindowTextW(Item(kIdLabel), wide, 32);
    EXPECT_STREQ(wide, L"Gr\u00F6\u00DFe \u00B5m");
    EXPECT_EQ(dialog.GetDlgItemText(kIdLabel), text);
}

TEST_F(Win32Backend, ListsAndComboBoxesShareTheItemModel) {
    fw::WindowSystem& system = fw::System();
    for (HWND list : {Item(kIdList), Item(kIdCombo), Item(kIdTree)}) {
        SCOPED_TRACE(Narrow(ClassOf(list)).str());
        system.ResetItems(list);
        // Adding to an empty list gives index 0. Inserting "a" at 0 then moves "b" to index 1,
        // even in the list with the sort style, since an insert at a given position does not sort.
        EXPECT_EQ(system.AddItem(list, "b"), 0);
        EXPECT_EQ(system.InsertItem(list, 0, "a"), 0);
        EXPECT_EQ(system.GetItemCount(list), 2);
        EXPECT_EQ(system.GetItemText(list, 1), "b");
        // An index past the end gives an empty text and no error.
        EXPECT_EQ(system.GetItemText(list, 7), "");
        EXPECT_TRUE(system.SetItemData(list, 1, 0x1234));
        EXPECT_EQ(system.GetItemData(list, 1), 0x1234u);
        EXPECT_EQ(system.SetCurSel(list, 1), 1);
        EXPECT_EQ(system.GetCurSel(list), 1);
        // Deleting returns the number of items left, here 2 - 1 = 1, and -1 for an index that does
        // not exist.
        EXPECT_EQ(system.DeleteItem(list, 0), 1);
        EXPECT_EQ(system.DeleteItem(list, 5), -1);
    }
}

TEST_F(Win32Backend, ListBoxesScrollToATopLineAndAcrossTheirExtent) {
    fw::WindowSystem& system = fw::System();
    const HWND list = Item(kIdList);
    system.ResetItems(list);
    // Index -1 appends at the end. Thirty lines are far more than the list can show at once, so it
    // has room to scroll.
    for (int i = 0; i < 30; ++i) system.InsertItem(list, -1, "line");
    // Zero means success here, not the new top line; that has to be read back with GetTopIndex.
    EXPECT_EQ(system.SetTopIndex(list, 10), 0);
    EXPECT_EQ(system.GetTopIndex(list), 10);
    EXPECT_EQ(system.SetTopIndex(list, 29), 0);  // held so that the last page is full
    EXPECT_GT(system.GetTopIndex(list), 10);
    EXPECT_LT(system.GetTopIndex(list), 29);
    // The valid lines are 0 to 29, so 30 is the first index refused.
    EXPECT_EQ(system.SetTopIndex(list, 30), -1);
    EXPECT_EQ(system.SetTopIndex(list, -1), -1);
    // The list shows its horizontal scroll bar once the extent is wider than it.
    const HWND wide = Item(kIdMulti);
    // Uses the list that the template gives kHScroll. The extent of 500 pixels is wider than the
    // control, which is what brings the bar out.
    system.SetHorizontalExtent(wide, 500);
    EXPECT_EQ(system.GetHorizontalExtent(wide), 500);
    EXPECT_TRUE(GetWindowLongW(wide, GWL_STYLE) & WS_HSCROLL);
}

TEST_F(Win32Backend, AMultipleSelectionListKeepsSeveralSelectedItems) {
    fw::WindowSystem& system = fw::System();
    const HWND multi = Item(kIdMulti);
    for (const char* s : {"a", "b", "c", "d"}) system.AddItem(multi, s);
    EXPECT_EQ(system.GetSelectedCount(multi), 0);
    EXPECT_EQ(system.SetItemSelected(multi, 0, true), 0);
    EXPECT_EQ(system.SetItemSelected(multi, 2, true), 0);
    EXPECT_EQ(system.GetSelectedItems(multi), (std::vector<int>{0, 2}));
    EXPECT_EQ(system.IsItemSelected(multi, 2), 1);
    EXPECT_EQ(system.IsItemSelected(multi, 1), 0);
    // Three answers are possible: 1 for selected, 0 for not selected and -1 for an index outside
    // the list.
    EXPECT_EQ(system.IsItemSelected(multi, 9), -1);
    // Index -1 addresses the whole list, so this one call clears items 0 and 2 together.
    EXPECT_EQ(system.SetItemSelected(multi, -1, false), 0);
    EXPECT_EQ(system.GetSelectedCount(multi), 0);
    EXPECT_TRUE(system.GetSelectedItems(multi).empty());

    const HWND single = Item(kIdList);
    system.ResetItems(single);
    system.AddItem(single, "a");
    // Counting and setting selections are refused with -1 on a single-selection list, where
    // SetCurSel is the way to select. IsItemSelected works on both kinds.
    EXPECT_EQ(system.GetSelectedCount(single), -1);
    EXPECT_EQ(system.SetItemSelected(single, 0, true), -1);
    EXPECT_EQ(system.SetCurSel(single, 0), 0);
    EXPECT_EQ(system.IsItemSelected(single, 0), 1);
}

// --- modal behaviour ---------------------------------------------------------------------------

class ClosingDialog : public CDialog {
public:
    // The callback runs during initialisation, when the window exists but DoModal has not yet
    // returned. That gives a test its chance to act on a modal dialog, whose call blocks until the
    // dialog ends.
    explicit ClosingDialog(std::function<void(HWND)> atInit) : CDialog(kSample), atInit_(std::move(atInit)) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        atInit_(m_hWnd);
        return TRUE;
    }
    void OnCancel() override {
        // Counted before the base class acts, so that every call is seen, even one that comes
        // after the dialog has begun to close.
        ++cancels;
        CDialog::OnCancel();
    }
    void OnTimer(UINT_PTR id) override {
        // The id must match the one that WindowTimersReachTheDialog sets. The third tick ends the
        // dialog with IDOK, a result that a cancel could not give.
        if (id == 7) {
            ++timerTicks;
            if (timerTicks == 3) EndDialog(IDOK);
            return;
        }
        CDialog::OnTimer(id);
    }
    int cancels = 0;
    int timerTicks = 0;

private:
    std::function<void(HWND)> atInit_;
};

// The action is a plain function pointer, so the lambdas given below can't capture anything and
// get the window as their argument.
struct CloseWay {
    const char* name;
    void (*act)(HWND dialog);
};

// Makes failure messages show the name of the case instead of the raw bytes of the structure.
void PrintTo(const CloseWay& way, std::ostream* out) { *out << way.name; }

class Win32Closing : public ::testing::TestWithParam<CloseWay> {};

// Runs the thread's messages for a while, as a modeless dialog's loop would.
void PumpFor(HWND dialog, DWORD milliseconds) {
    fw::WindowSystem& system = fw::System();
    const DWORD start = GetTickCount();
    // Unsigned subtraction stays right when the tick counter wraps round: from 0xFFFFFFF0 to
    // 0x00000010 the difference is 0x20, or 32 ms.
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        // With false the call does not wait, so the inner loop empties the queue and then returns
        // to the clock. The dialog gets the first look at each message, since that is the step
        // that turns Escape into a cancel command.
        while (system.GetMessage(&msg, false))
            if (!system.IsDialogMessage(dialog, &msg)) system.DispatchMessage(msg);
        Sleep(5);
    }
}

TEST_P(Win32Closing, CancelsExactlyOnce) {
    // The action posts its message and does not send it, so during initialisation it only lands in
    // the queue; the modal loop handles it once it runs.
    ClosingDialog modal([this](HWND hwnd) { GetParam().act(hwnd); });
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.cancels, 1);

    // Modeless, nothing ends the loop after the first cancel: a second one
    // (the dialog manager's own handling of the close) would be seen here.
    ClosingDialog modeless([](HWND) {});
    ASSERT_TRUE(modeless.Create());
    GetParam().act(modeless.m_hWnd);
    // The pump runs for the full time, even after the first cancel, to give a late second one the
    // time to arrive.
    PumpFor(modeless.m_hWnd, 150);
    EXPECT_EQ(modeless.cancels, 1);
    modeless.DestroyWindow();
}

// The three cases take different routes to the same cancel: a direct close message, the system
// menu's close command, and a key posted to the edit field as if it had the focus. The last
// argument names each case, and such names have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ways, Win32Closing,
    ::testing::Values(CloseWay{"WmClose", [](HWND d) { PostMessageW(d, WM_CLOSE, 0, 0); }},
                      CloseWay{"SystemClose", [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
                      CloseWay{"Escape",
                               [](HWND d) {
                                   HWND edit = GetDlgItem(d, kIdEdit);
                                   PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Win32Modal, WindowTimersReachTheDialog) {
    // The timer can be set only once the window exists, which is why this happens in the
    // initialisation callback.
    ClosingDialog dialog([](HWND hwnd) { fw::System().SetTimer(hwnd, 7, 20); });
    const DWORD start = GetTickCount();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.timerTicks, 3);
    // Three ticks of 20 ms take about 60 ms; the bound of 40 allows for coarse timing but still
    // fails if ticks arrive without any wait.
    EXPECT_GE(GetTickCount() - start, 40u);
}

// Reads in binary, so that line ends are compared as they were written. A missing file gives an
// empty string, and at most the first 2048 bytes are returned, which is ample for the two lines a
// test expects.
std::string ReadLog(const wchar_t* path) {
    std::string log;
    if (FILE* f = _wfopen(path, L"rb")) {
        char buffer[2048];
        size_t n = fread(buffer, 1, sizeof(buffer), f);
        log.assign(buffer, n);
        fclose(f);
    }
    return log;
}

// The pollers keep running while the platform's own message box loop runs:
// here a poller answers the box itself.
TEST(Win32Feedback, PollersRunInsideMessageBoxes) {
    wchar_t logPath[MAX_PATH];
    GetTempPathW(MAX_PATH, logPath);
    // GetTempPathW returns a path that ends in a backslash, so the file name can follow directly.
    wcscat_s(logPath, L"kova_win32_events.log");
    // The log is only ever appended to, so a file left by an interrupted run would spoil the
    // comparison.
    DeleteFileW(logPath);
    // Takes effect at once because the variable is looked up for each line. Setting it to null
    // later switches logging off again for the tests that follow.
    SetEnvironmentVariableW(L"KOVA_EVENT_LOG", logPath);

    int polls = 0;
    const int poller = fw::System().AddPoller([&] {
        ++polls;
        // The box is found by the class of system dialogs and its title. The command with IDNO has
        // the same effect as a press of the No button. Until the box exists nothing is posted, and
        // the next poll tries again.
        if (HWND box = FindWindowW(L"#32770", L"Poller question")) PostMessageW(box, WM_COMMAND, IDNO, 0);
    });
    // The quotes and the line break in the text are there to exercise the escaping in the log.
    const int answer = fw::System().MessageBox(nullptr, "Shall \"we\"\ngo?", "Poller question", MB_YESNO | MB_ICONQUESTION);
    // The poller refers to the local counter, so it has to be removed before the test returns.
    fw::System().RemovePoller(poller);
    fw::System().MessageBeep(MB_ICONEXCLAMATION);
    SetEnvironmentVariableW(L"KOVA_EVENT_LOG", nullptr);

    EXPECT_EQ(answer, IDNO);
    EXPECT_GT(polls, 0);
    // The records come in the order of the calls. MB_ICONEXCLAMATION is 0x30, which the log pads
    // to eight digits.
    EXPECT_EQ(ReadLog(logPath),
              "messagebox caption=\"Poller question\" text=\"Shall \\\"we\\\"\\ngo?\" buttons=YESNO icon=QUESTION "
              "answer=NO\nmessagebeep type=0x00000030\n");
    DeleteFileW(logPath);
}

class Thrower : public CWnd {
public:
    Thrower() {
        // WM_APP is 0x8000, so this is message 0x8009, the number that the error text in the log
        // must show.
        MapMessage(WM_APP + 9, [](WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("probe arm lost"); });
    }
};

// An exception from a handler is shown to the user in a message box, the
// beep is played: both are in the event log.
TEST(Win32Feedback, UnhandledExceptionsAreShownAndBeepsLogged) {
    wchar_t logPath[MAX_PATH];
    GetTempPathW(MAX_PATH, logPath);
    wcscat_s(logPath, L"kova_win32_errors.log");
    DeleteFileW(logPath);
    SetEnvironmentVariableW(L"KOVA_EVENT_LOG", logPath);

    Thrower thrower;
    ASSERT_TRUE(thrower.CreateMessageWindow("KovaBackendThrower"));
    // The poller has to be in place before the message is sent: the error box blocks SendMessage
    // until it is answered.
    const int poller = fw::System().AddPoller([] {
        if (HWND box = FindWindowW(L"#32770", L"Error")) PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    // The exception must not come out of SendMessage; the caller gets 0 as the result instead.
    EXPECT_EQ(thrower.SendMessage(WM_APP + 9), 0);
    fw::System().RemovePoller(poller);
    fw::System().Beep(900, 10);
    SetEnvironmentVariableW(L"KOVA_EVENT_LOG", nullptr);

    EXPECT_EQ(ReadLog(logPath),
              "messagebox caption=\"Error\" text=\"An unexpected error occurred while handling message 0x8009:\\n\\n"
              "probe arm lost\" buttons=OK icon=ERROR answer=OK\nbeep frequency=900 duration=10\n");
    DeleteFileW(logPath);
}

TEST(Win32Messages, WaitForWorkReturnsOnAPostedMessageOnly) {
    fw::WindowSystem& system = fw::System();
    MSG msg;
    // Empties the queue first, since a message left by an earlier test would end the first wait
    // early.
    while (system.GetMessage(&msg, false)) {
    }
    DWORD start = GetTickCount();
    system.WaitForWork(60);
    // The bound is 5 ms below the wait because the tick counter advances in coarse steps and can
    // make a full wait look shorter.
    EXPECT_GE(GetTickCount() - start, 55u) << "nothing was waiting";

    const int poller = system.AddPoller([] {});  // its timer is not work for the program
    start = GetTickCount();
    system.WaitForWork(60);
    EXPECT_GE(GetTickCount() - start, 55u);
    system.RemovePoller(poller);

    // Posted to the thread and not to a window, so the message can be picked up without one. It is
    // in the queue before the wait begins, which must notice it all the same.
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 3, 0, 0);
    start = GetTickCount();
    system.WaitForWork(2000);
    // A wide gap between the limit of 2000 and the bound of 1000 lets a slow machine pass, while a
    // wait that runs its full time still fails.
    EXPECT_LT(GetTickCount() - start, 1000u);
    ASSERT_TRUE(system.GetMessage(&msg, false));
    // Waiting must not consume the message: it is still there to be fetched.
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 3));
}

TEST(Win32Messages, QuitIsReturnedLikeAnyMessage) {
    fw::WindowSystem& system = fw::System();
    system.PostQuitMessage(42);
    MSG msg{};
    // The API's own GetMessage returns zero for WM_QUIT; here the result is true, so a loop has to
    // look at the message itself. The exit code travels in wParam.
    ASSERT_TRUE(system.GetMessage(&msg, true));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 42u);
}

// --- profile and process ------------------------------------------------------------------------

TEST(Win32Profile, StringsAndBinariesRoundTripThroughTheRegistry) {
    fw::WindowSystem& system = fw::System();
    const wchar_t* root = L"Software\\KovaBackendTest";
    // Clears what an earlier run may have left, since the first check expects the value to be
    // absent and a failed assertion skips the cleanup at the end.
    RegDeleteTreeW(HKEY_CURRENT_USER, root);
    // The two names form the path Software\KovaBackendTest\App under the current user, with a key
    // for each section below it, as the direct registry access further down shows.
    system.SetProfileRoot("KovaBackendTest", "App");
    CString value;

    EXPECT_FALSE(system.GetProfileString("settings", "unit", &value));
    ASSERT_TRUE(system.WriteProfileString("settings", "unit", "\xC2\xB5m"));
    ASSERT_TRUE(system.GetProfileString("settings", "unit", &value));
    EXPECT_EQ(value, "\xC2\xB5m");

    // Zeros at both ends and in the data would be cut off if the bytes were handled as text at any
    // point.
    const std::vector<uint8_t> bytes = {0, 1, 2, 0xFF, 0};
    ASSERT_TRUE(system.WriteProfileBinary("windows", "place", bytes));
    std::vector<uint8_t> read;
    ASSERT_TRUE(system.GetProfileBinary("windows", "place", &read));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(system.GetProfileString("windows", "place", &value)) << "binary is not a string";

    // Values written by other tools: a number, and a string without its end mark.
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\KovaBackendTest\\App\\settings", 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // A number is handed back as decimal text.
    const DWORD number = 250;
    RegSetValueExW(key, L"rate", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
    // Stores 3 * 2 + 1 = 7 bytes: three whole characters and half of the end mark. The reader must
    // neither run past the value nor turn the odd byte into a character. The literal holds 8
    // bytes, so the write stays inside it.
    RegSetValueExW(key, L"bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"abc"), 3 * sizeof(wchar_t) + 1);
    RegCloseKey(key);
    ASSERT_TRUE(system.GetProfileString("settings", "rate", &value));
    EXPECT_EQ(value, "250");
    ASSERT_TRUE(system.GetProfileString("settings", "bare", &value));
    EXPECT_EQ(value, "abc");
    RegDeleteTreeW(HKEY_CURRENT_USER, root);
}

TEST(Win32Process, CommandLineAndModulePath) {
    fw::WindowSystem& system = fw::System();
    const CString path = system.ModulePath();
    EXPECT_NE(path.Find("fw_ui_win32_test"), -1) << path.GetString();
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::vector<CString> arguments = system.CommandLineArguments();
    // The program's own name comes first in the system's list but is left out of the framework's,
    // hence one fewer and the shifted index below.
    ASSERT_EQ(arguments.size(), static_cast<size_t>(count - 1));
    for (int i = 1; i < count; ++i) EXPECT_EQ(arguments[static_cast<size_t>(i - 1)], Narrow(std::wstring(argv[i])));
    // The argument list is a single block that the caller must release with LocalFree.
    LocalFree(argv);
}

}  // namespace
