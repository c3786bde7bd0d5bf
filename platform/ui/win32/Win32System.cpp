// The Win32 backend: the framework's windows are real dialogs of the Windows
// dialog manager, its timers are window timers, its message loop is the
// thread's message queue, and its profile store is the registry.
#include "platform/ui/win32/Win32Api.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/ui/Bitmap.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/win32/DialogBuilder.h"
#include "platform/ui/win32/EventLog.h"

namespace fw::win32 {
namespace {

constexpr wchar_t kMessageWindowClass[] = L"KovaFrameworkMessageWindow";
constexpr UINT_PTR kPictureSubclassId = 1;
constexpr DWORD kPollPeriod = 10;
// The tip buffer of a tool-tip request holds 80 characters with the end mark.
constexpr size_t kToolTipCapacity = 80;

HINSTANCE Module() { return GetModuleHandleW(nullptr); }

std::wstring WindowTextOf(HWND hwnd) {
    std::wstring text;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int length = GetWindowTextLengthW(hwnd);
        if (length <= 0) return std::wstring();
        text.assign(static_cast<size_t>(length) + 1, L'\0');
        const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
        if (copied < length) {  // shorter than announced: done
            text.resize(static_cast<size_t>(std::max(copied, 0)));
            return text;
        }
        // Grew between the two calls: ask again.
        if (GetWindowTextLengthW(hwnd) <= length) {
            text.resize(static_cast<size_t>(copied));
            return text;
        }
    }
    return text;
}

bool IsClass(HWND hwnd, const wchar_t* name) {
    wchar_t cls[64];
    const int n = GetClassNameW(hwnd, cls, static_cast<int>(std::size(cls)));
    return n > 0 && lstrcmpiW(cls, name) == 0;
}

// What is kept per picture button: its icon and the pressed look the program
// set, plus the state of a right click in progress.
struct PictureState {
    int iconId = 0;
    HICON icon = nullptr;
    int iconSize = 0;
    bool pressed = false;
    bool rightDown = false;
};

// Colours a static of a dialog is drawn in, with the brush of its background.
struct StaticColors {
    COLORREF text = 0;
    COLORREF background = 0;
    HBRUSH brush = nullptr;
};

struct DialogState {
    DialogState() = default;
    DialogState(const DialogState&) = delete;
    DialogState& operator=(const DialogState&) = delete;
    ~DialogState() {
        for (auto& entry : colors)
            if (entry.second.brush) DeleteObject(entry.second.brush);
    }
    const DialogTemplate* dialog = nullptr;
    std::unordered_map<HWND, StaticColors> colors;  // statics drawn in colours of their own
    HWND toolTip = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    std::vector<HWND> attachedChildren;  // controls with a framework object, seen at WM_DESTROY
    bool initialised = false;            // WM_INITDIALOG has arrived
    wchar_t tipText[kToolTipCapacity] = {};
};

// The message the framework asked the dialog manager to process by default:
// DefDlgProcW calls the dialog procedure first, which must then decline
// instead of handing the message to the framework a second time.
struct DefaultMarker {
    bool armed = false;
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct PendingDialog {
    bool active = false;
    CWnd* wnd = nullptr;
    const DialogTemplate* dialog = nullptr;
};

class Win32System;
Win32System* g_system = nullptr;

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MessageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PictureButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
void CALLBACK PollTimerProc(HWND, UINT, UINT_PTR, DWORD);

class Win32System final : public WindowSystem {
public:
    Win32System() {
        g_system = this;
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = MessageWindowProc;
        wc.hInstance = Module();
        wc.lpszClassName = kMessageWindowClass;
        RegisterClassExW(&wc);
    }

    // --- windows -------------------------------------------------------------
    HWND CreateDialogWindow(const DialogTemplate& dialog, HWND owner, CWnd* wnd, bool visible) override {
        std::vector<WORD> data = BuildDialogTemplate(dialog);
        const PendingDialog outer = pending_;
        pending_ = PendingDialog{true, wnd, &dialog};
        HWND hwnd = CreateDialogIndirectParamW(Module(), reinterpret_cast<LPCDLGTEMPLATEW>(data.data()), owner,
                                               DialogProc, reinterpret_cast<LPARAM>(wnd));
        const bool adopted = !pending_.active;
        pending_ = outer;
        if (!hwnd) {
            if (wnd && wnd->m_hWnd && !::IsWindow(wnd->m_hWnd)) DetachHandle(wnd);
            return nullptr;
        }
        if (!adopted) {
            // No message reached the dialog procedure (it never happens with
            // the real dialog manager); attach all the same.
            dialogs_[hwnd] = std::make_unique<DialogState>();
            dialogs_[hwnd]->dialog = &dialog;
            if (wnd) AttachHandle(wnd, hwnd);
        }
        if (visible) {
            // A dialog that ended itself while initialising stays hidden.
            auto* modal = dynamic_cast<CDialog*>(wnd);
            if (!(modal && modal->ModalEnded())) ::ShowWindow(hwnd, SW_SHOW);
        }
        return hwnd;
    }

    HWND CreateMessageWindow(const CString& title, CWnd* wnd) override {
        return CreateWindowExW(WS_EX_TOOLWINDOW, kMessageWindowClass, Wide(title).c_str(), WS_POPUP, 0, 0, 0, 0,
                               nullptr, nullptr, Module(), wnd);
    }

    void DestroyWindow(HWND hwnd) override {
        if (hwnd && ::IsWindow(hwnd)) ::DestroyWindow(hwnd);
        if (CWnd* wnd = ObjectFromHandle(hwnd)) DetachHandle(wnd);
        dialogs_.erase(hwnd);
        // Bitmaps made for statics that went with this window.
        for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
            if (::IsWindow(it->first)) {
                ++it;
                continue;
            }
            DeleteObject(it->second);
            it = bitmaps_.erase(it);
        }
    }

    bool IsWindow(HWND hwnd) override { return hwnd && ::IsWindow(hwnd); }

    // The parent of a child window; top-level windows have none here (the
    // framework walks up to the top-level window, not on to its owner).
    HWND GetParent(HWND hwnd) override {
        if (!hwnd || !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return nullptr;
        return GetAncestor(hwnd, GA_PARENT);
    }

    HWND GetDlgItem(HWND dialog, int id) override { return dialog ? ::GetDlgItem(dialog, id) : nullptr; }
    std::vector<HWND> GetChildWindows(HWND dialog) override {
        // Direct children only, in z order, which for a dialog built from a
        // template is the template's order.
        std::vector<HWND> children;
        if (!dialog) return children;
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            children.push_back(child);
        return children;
    }
    int GetDlgCtrlID(HWND control) override { return control ? ::GetDlgCtrlID(control) : 0; }
    HWND FindWindow(const CString& title) override { return FindWindowW(nullptr, Wide(title).c_str()); }

    bool ShowWindow(HWND hwnd, int command) override { return ::ShowWindow(hwnd, command) != FALSE; }
    bool IsWindowVisible(HWND hwnd) override { return ::IsWindowVisible(hwnd) != FALSE; }
    bool IsIconic(HWND hwnd) override { return ::IsIconic(hwnd) != FALSE; }
    bool EnableWindow(HWND hwnd, bool enable) override { return ::EnableWindow(hwnd, enable) != FALSE; }
    bool IsWindowEnabled(HWND hwnd) override { return ::IsWindowEnabled(hwnd) != FALSE; }
    void SetWindowText(HWND hwnd, const CString& text) override { SetWindowTextW(hwnd, Wide(text).c_str()); }
    CString GetWindowText(HWND hwnd) override { return Narrow(WindowTextOf(hwnd)); }

    bool SetWindowPos(HWND hwnd, ZOrder order, int x, int y, int cx, int cy, UINT flags) override {
        HWND after = reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<int>(order)));
        return ::SetWindowPos(hwnd, after, x, y, cx, cy, flags) != FALSE;
    }

    bool IsTopmost(HWND hwnd) override { return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
    bool GetWindowRect(HWND hwnd, RECT* rect) override { return ::GetWindowRect(hwnd, rect) != FALSE; }
    HWND SetFocus(HWND hwnd) override { return ::SetFocus(hwnd); }
    HWND GetFocus() override { return ::GetFocus(); }
    HWND GetActiveWindow() override { return ::GetActiveWindow(); }

    void SetIcon(HWND hwnd, int iconId) override {
        if (PictureState* picture = Picture(hwnd)) {
            picture->iconId = iconId;
            LoadPictureIcon(hwnd, *picture);
            InvalidateRect(hwnd, nullptr, TRUE);
            return;
        }
        auto it = dialogs_.find(hwnd);
        if (it == dialogs_.end()) return;
        DialogState& state = *it->second;
        HICON large = LoadIconResource(iconId, GetSystemMetrics(SM_CXICON));
        HICON little = LoadIconResource(iconId, GetSystemMetrics(SM_CXSMICON));
        if (!large && !little) return;  // no such icon in the program: keep the one it has
        SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
        if (state.bigIcon) DestroyIcon(state.bigIcon);
        if (state.smallIcon) DestroyIcon(state.smallIcon);
        state.bigIcon = large;
        state.smallIcon = little;
    }

    void SetDefaultButton(HWND dialog, int id) override { SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(id), 0); }

    // --- controls ------------------------------------------------------------
    int GetCheck(HWND button) override { return static_cast<int>(SendMessageW(button, BM_GETCHECK, 0, 0)); }
    void SetCheck(HWND button, int state) override { SendMessageW(button, BM_SETCHECK, static_cast<WPARAM>(state), 0); }

    void SetPressed(HWND button, bool pressed) override {
        if (PictureState* picture = Picture(button)) {
            if (picture->pressed == pressed) return;
            picture->pressed = pressed;
            InvalidateRect(button, nullptr, FALSE);
            return;
        }
        SendMessageW(button, BM_SETSTATE, pressed ? TRUE : FALSE, 0);
    }

    bool IsPressed(HWND button) override {
        const bool pushed = (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
        if (PictureState* picture = Picture(button)) return picture->pressed || pushed;
        return pushed;
    }

    int AddItem(HWND list, const CString& text) override {
        LRESULT r = SendMessageW(list, IsCombo(list) ? CB_ADDSTRING : LB_ADDSTRING, 0,
                                 reinterpret_cast<LPARAM>(Wide(text).c_str()));
        return r < 0 ? -1 : static_cast<int>(r);
    }

    int InsertItem(HWND list, int index, const CString& text) override {
        LRESULT r = SendMessageW(list, IsCombo(list) ? CB_INSERTSTRING : LB_INSERTSTRING, static_cast<WPARAM>(index),
                                 reinterpret_cast<LPARAM>(Wide(text).c_str()));
        return r < 0 ? -1 : static_cast<int>(r);
    }

    int DeleteItem(HWND list, int index) override {
        LRESULT r = SendMessageW(list, IsCombo(list) ? CB_DELETESTRING : LB_DELETESTRING, static_cast<WPARAM>(index), 0);
        return r < 0 ? -1 : static_cast<int>(r);
    }

    void ResetItems(HWND list) override { SendMessageW(list, IsCombo(list) ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0); }

    int GetItemCount(HWND list) override {
        LRESULT r = SendMessageW(list, IsCombo(list) ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        return r < 0 ? 0 : static_cast<int>(r);
    }

    CString GetItemText(HWND list, int index) override {
        const bool combo = IsCombo(list);
        LRESULT length = SendMessageW(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length <= 0) return CString();
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        LRESULT copied = SendMessageW(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
        if (copied <= 0) return CString();
        text.resize(static_cast<size_t>(std::min<LRESULT>(copied, length)));
        return Narrow(text);
    }

    int GetCurSel(HWND list) override {
        LRESULT r = SendMessageW(list, IsCombo(list) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
        return r < 0 ? -1 : static_cast<int>(r);
    }

    int SetCurSel(HWND list, int index) override {
        LRESULT r = SendMessageW(list, IsCombo(list) ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        return r < 0 ? -1 : static_cast<int>(r);
    }

    bool SetItemData(HWND list, int index, uintptr_t data) override {
        return SendMessageW(list, IsCombo(list) ? CB_SETITEMDATA : LB_SETITEMDATA, static_cast<WPARAM>(index),
                            static_cast<LPARAM>(data)) >= 0;
    }

    uintptr_t GetItemData(HWND list, int index) override {
        LRESULT r = SendMessageW(list, IsCombo(list) ? CB_GETITEMDATA : LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
        return r == LB_ERR ? 0 : static_cast<uintptr_t>(r);
    }

    int SetTopIndex(HWND list, int index) override {
        // Some list boxes take an index past the end as the last line.
        if (index < 0 || index >= GetItemCount(list)) return -1;
        return SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0) == LB_ERR ? -1 : 0;
    }
    int GetTopIndex(HWND list) override {
        const LRESULT r = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
        return r < 0 ? -1 : static_cast<int>(r);
    }
    void SetHorizontalExtent(HWND list, int pixels) override {
        SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels), 0);
    }
    int GetHorizontalExtent(HWND list) override {
        return static_cast<int>(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0));
    }
    int SetItemSelected(HWND list, int index, bool selected) override {
        if (!IsMultiSelect(list)) return -1;
        return SendMessageW(list, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index)) == LB_ERR ? -1 : 0;
    }
    int IsItemSelected(HWND list, int index) override {
        const LRESULT r = SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(index), 0);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    std::vector<int> GetSelectedItems(HWND list) override {
        const int count = GetSelectedCount(list);
        if (count <= 0) return {};
        std::vector<int> items(static_cast<size_t>(count));
        const LRESULT got = SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                         reinterpret_cast<LPARAM>(items.data()));
        items.resize(got < 0 ? 0 : std::min(static_cast<size_t>(got), items.size()));
        return items;
    }
    int GetSelectedCount(HWND list) override {
        if (!IsMultiSelect(list)) return -1;
        const LRESULT r = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
        return r < 0 ? -1 : static_cast<int>(r);
    }

    void SetProgressRange(HWND bar, int low, int high) override {
        SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
    }
    void SetProgressPos(HWND bar, int pos) override { SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(pos), 0); }
    int GetProgressPos(HWND bar) override { return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)); }

    void SetSliderRange(HWND slider, int low, int high) override {
        SendMessageW(slider, TBM_SETRANGEMIN, FALSE, static_cast<LPARAM>(low));
        SendMessageW(slider, TBM_SETRANGEMAX, TRUE, static_cast<LPARAM>(high));
    }
    void SetSliderPos(HWND slider, int pos) override { SendMessageW(slider, TBM_SETPOS, TRUE, static_cast<LPARAM>(pos)); }
    int GetSliderPos(HWND slider) override { return static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0)); }
    void GetSliderRange(HWND slider, int* low, int* high) override {
        *low = static_cast<int>(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0));
        *high = static_cast<int>(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0));
    }

    // --- controls made at run time, bitmaps ------------------------------------
    HWND CreateControl(HWND dialog, const ControlTemplate& control, CWnd* wnd) override {
        if (!dialog || !::IsWindow(dialog) || control.kind == ControlKind::PictureButton) return nullptr;
        RECT r{control.x, control.y, control.x + control.cx, control.y + control.cy};
        MapDialogRect(dialog, &r);
        HWND hwnd = CreateWindowExW(ControlExtendedStyle(control), ControlClassName(control.kind),
                                    Wide(std::string(control.text ? control.text : "")).c_str(),
                                    ControlWindowStyle(control), r.left, r.top, r.right - r.left, r.bottom - r.top,
                                    dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), Module(),
                                    nullptr);
        if (!hwnd) return nullptr;
        SendMessageW(hwnd, WM_SETFONT, static_cast<WPARAM>(SendMessageW(dialog, WM_GETFONT, 0, 0)), TRUE);
        if (wnd) AttachHandle(wnd, hwnd);
        return hwnd;
    }

    bool SetStaticBitmap(HWND control, const CBitmap* bitmap) override {
        if (!control || !IsClass(control, L"STATIC")) return false;
        HBITMAP made = nullptr;
        if (bitmap && !bitmap->IsEmpty()) {
            const std::vector<uint8_t> bits = bitmap->PackedBits();
            made = ::CreateBitmap(bitmap->Width(), bitmap->Height(), static_cast<UINT>(bitmap->Planes()),
                                  static_cast<UINT>(bitmap->BitsPixel()), bits.data());
            if (!made) return false;
        }
        // A static shows an image only with the bitmap type among its styles.
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        SetWindowLongPtrW(control, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_BITMAP);
        HBITMAP previous = reinterpret_cast<HBITMAP>(
            SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(made)));
        // The static does not own what it is given: the bitmap made for it
        // lives until it is replaced or the static goes.
        auto it = bitmaps_.find(control);
        if (it != bitmaps_.end()) {
            DeleteObject(it->second);
            bitmaps_.erase(it);
        } else if (previous) {
            DeleteObject(previous);
        }
        if (made) bitmaps_[control] = made;
        InvalidateRect(control, nullptr, TRUE);
        return true;
    }

    bool SetControlColors(HWND control, uint32_t text, uint32_t background) override {
        if (!control || !IsClass(control, L"STATIC")) return false;
        auto dialog = dialogs_.find(::GetParent(control));
        if (dialog == dialogs_.end()) return false;
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(background & 0xFFFFFF));
        if (!brush) return false;
        StaticColors& colors = dialog->second->colors[control];
        if (colors.brush) DeleteObject(colors.brush);
        colors = {static_cast<COLORREF>(text & 0xFFFFFF), static_cast<COLORREF>(background & 0xFFFFFF), brush};
        InvalidateRect(control, nullptr, TRUE);
        return true;
    }

    bool LoadBitmapResource(int id, CBitmap* bitmap) override {
        if (!bitmap || id <= 0 || id > 0xFFFF) return false;
        HBITMAP loaded = static_cast<HBITMAP>(
            LoadImageW(Module(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
        if (!loaded) return false;
        BITMAP header{};
        bool ok = false;
        if (GetObjectW(loaded, sizeof(header), &header) == sizeof(header) && header.bmWidth > 0 && header.bmHeight > 0 &&
            header.bmWidth <= CBitmap::kMaxSide && header.bmHeight <= CBitmap::kMaxSide) {
            const int row = CBitmap::RowBytes(header.bmWidth, header.bmBitsPixel);
            if (row > 0) {
                std::vector<uint8_t> bits(static_cast<size_t>(row) * static_cast<size_t>(header.bmHeight));
                const LONG copied = GetBitmapBits(loaded, static_cast<LONG>(bits.size()), bits.data());
                ok = copied == static_cast<LONG>(bits.size()) &&
                     bitmap->Create(header.bmWidth, header.bmHeight, header.bmPlanes, header.bmBitsPixel, row,
                                    std::move(bits));
            }
        }
        DeleteObject(loaded);
        return ok;
    }

    // --- messages --------------------------------------------------------------
    bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        return PostMessageW(hwnd, message, wParam, lParam) != FALSE;
    }

    LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        return SendMessageW(hwnd, message, wParam, lParam);
    }

    void PostQuitMessage(int exitCode) override { ::PostQuitMessage(exitCode); }

    bool GetMessage(MSG* msg, bool wait) override {
        for (;;) {
            PollIfDue();
            if (PeekMessageW(msg, nullptr, 0, 0, PM_REMOVE)) {
                if (IsPollTimer(*msg)) {
                    RunPollers();
                    continue;
                }
                return true;
            }
            if (!wait) return false;
            MsgWaitForMultipleObjectsEx(0, nullptr, pollers_.empty() ? INFINITE : kPollPeriod, QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
        }
    }

    void DispatchMessage(const MSG& msg) override {
        // Key presses become characters here, for the windows that
        // IsDialogMessage has not already served.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    bool IsDialogMessage(HWND dialog, MSG* msg) override { return dialog && IsDialogMessageW(dialog, msg) != FALSE; }

    LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DRAWITEM) {
            if (DrawPicture(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        }
        if (dialogs_.count(hwnd)) {
            const DefaultMarker outer = marker_;
            marker_ = DefaultMarker{true, hwnd, message, wParam, lParam};
            LRESULT result = DefDlgProcW(hwnd, message, wParam, lParam);
            marker_ = outer;
            return result;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    UINT RegisterWindowMessage(const CString& name) override { return RegisterWindowMessageW(Wide(name).c_str()); }

    // --- timers and time ---------------------------------------------------------
    bool SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds) override {
        return hwnd && ::SetTimer(hwnd, id, milliseconds, nullptr) != 0;
    }
    bool KillTimer(HWND hwnd, UINT_PTR id) override { return hwnd && ::KillTimer(hwnd, id) != FALSE; }
    DWORD GetTickCount() override { return ::GetTickCount(); }
    void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }

    void WaitForWork(DWORD milliseconds) override {
        const DWORD start = ::GetTickCount();
        for (;;) {
            PollIfDue();
            const DWORD elapsed = ::GetTickCount() - start;
            if (elapsed >= milliseconds) return;
            DWORD slice = milliseconds - elapsed;
            if (!pollers_.empty()) slice = std::min(slice, kPollPeriod);
            if (MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0)
                continue;
            // Input is waiting; the pollers' own timer does not count as work.
            MSG msg;
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) continue;  // only sent messages: served
            if (!IsPollTimer(msg)) return;
            if (PeekMessageW(&msg, reinterpret_cast<HWND>(-1), WM_TIMER, WM_TIMER, PM_REMOVE)) {
                if (IsPollTimer(msg)) RunPollers();
                else DispatchMessageW(&msg);
            }
        }
    }

    int AddPoller(std::function<void()> poll) override {
        const int id = ++lastPollerId_;
        pollers_[id] = std::move(poll);
        // A thread timer keeps the pollers running inside loops that are not
        // the framework's: message boxes, menus, moving a window.
        if (!pollTimer_) pollTimer_ = ::SetTimer(nullptr, 0, kPollPeriod, PollTimerProc);
        return id;
    }

    void RemovePoller(int id) override {
        pollers_.erase(id);
        if (pollers_.empty() && pollTimer_) {
            ::KillTimer(nullptr, pollTimer_);
            pollTimer_ = 0;
        }
    }

    void RunPollers() {
        lastPoll_ = ::GetTickCount();
        if (polling_) return;  // a poller that pumps messages does not run the pollers again
        polling_ = true;
        std::vector<int> ids;
        ids.reserve(pollers_.size());
        for (const auto& entry : pollers_) ids.push_back(entry.first);
        for (int id : ids) {
            auto it = pollers_.find(id);
            if (it == pollers_.end()) continue;  // removed by an earlier poller
            std::function<void()> poll = it->second;
            try {
                poll();
            } catch (...) {
                ReportUnhandledException(std::current_exception(), WM_TIMER);
            }
        }
        polling_ = false;
    }

    // --- feedback ------------------------------------------------------------------
    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override {
        const int answer = MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), type);
        AppendEventLog(MessageBoxLine(caption, text, type, answer));
        return answer;
    }

    void Beep(DWORD frequency, DWORD milliseconds) override {
        AppendEventLog(BeepLine(frequency, milliseconds));
        ::Beep(frequency, milliseconds);
    }

    BOOL MessageBeep(UINT type) override {
        AppendEventLog(MessageBeepLine(type));
        return ::MessageBeep(type);
    }

    bool AppendSystemMenuItem(HWND window, UINT id, const CString& text) override {
        HMENU menu = ::GetSystemMenu(window, FALSE);
        if (!menu) return false;
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        return ::AppendMenuW(menu, MF_STRING, id, Wide(text).c_str()) != FALSE;
    }

    void SendMouseButton(bool leftDown) override {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = leftDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        ::SendInput(1, &input, sizeof input);
    }

    bool PaintIconic(HWND window, int iconId, int x, int y) override {
        HICON icon = reinterpret_cast<HICON>(GetIconHandle(iconId));
        if (!icon) return false;
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        if (!dc) return false;
        ::SendMessageW(window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ::DrawIcon(dc, x, y, icon);
        ::EndPaint(window, &paint);
        return true;
    }

    bool GetClientSize(HWND window, int* width, int* height) override {
        RECT rc;
        if (!::GetClientRect(window, &rc)) return false;
        *width = rc.right - rc.left;
        *height = rc.bottom - rc.top;
        return true;
    }

    void GetIconSize(int* width, int* height) override {
        *width = ::GetSystemMetrics(SM_CXICON);
        *height = ::GetSystemMetrics(SM_CYICON);
    }

    LRESULT GetIconHandle(int iconId) override {
        // Kept for the program's life: the platform may hold on to a drag icon.
        auto it = iconHandles_.find(iconId);
        if (it == iconHandles_.end())
            it = iconHandles_.emplace(iconId, LoadIconResource(iconId, ::GetSystemMetrics(SM_CXICON))).first;
        return reinterpret_cast<LRESULT>(it->second);
    }

    void ReportUnhandledException(std::exception_ptr error, UINT message) override {
        CString what = "unknown exception";
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        CString text = CString::Formatted("An unexpected error occurred while handling message 0x%04X:\n\n%s",
                                          message, what.GetString());
        MessageBox(::GetActiveWindow(), text, "Error", MB_OK | MB_ICONERROR);
    }

    // --- profile ---------------------------------------------------------------------
    void SetProfileRoot(const CString& company, const CString& application) override {
        profileRoot_ = L"Software\\" + Wide(company) + L"\\" + Wide(application);
    }

    bool WriteProfileString(const CString& section, const CString& entry, const CString& value) override {
        std::wstring text = Wide(value);
        return WriteValue(section, entry, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }

    bool GetProfileString(const CString& section, const CString& entry, CString* value) override {
        DWORD type = 0;
        std::vector<BYTE> data;
        if (!ReadValue(section, entry, &type, &data)) return false;
        if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
            DWORD number;
            memcpy(&number, data.data(), sizeof(number));
            *value = CString::Formatted("%lu", static_cast<unsigned long>(number));
            return true;
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
        // The stored size may be odd or lack the end mark; only whole
        // characters before the first end mark count.
        std::wstring text(data.size() / sizeof(wchar_t), L'\0');
        if (!text.empty()) memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
        const size_t end = text.find(L'\0');
        if (end != std::wstring::npos) text.resize(end);
        *value = Narrow(text);
        return true;
    }

    bool WriteProfileBinary(const CString& section, const CString& entry, const std::vector<uint8_t>& data) override {
        return WriteValue(section, entry, REG_BINARY, data.data(), data.size());
    }

    bool GetProfileBinary(const CString& section, const CString& entry, std::vector<uint8_t>* data) override {
        DWORD type = 0;
        std::vector<BYTE> bytes;
        if (!ReadValue(section, entry, &type, &bytes) || type != REG_BINARY) return false;
        data->assign(bytes.begin(), bytes.end());
        return true;
    }

    // --- process ---------------------------------------------------------------------
    std::vector<CString> CommandLineArguments() override {
        std::vector<CString> arguments;
        int count = 0;
        LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
        if (!argv) return arguments;
        for (int i = 1; i < count; ++i) arguments.push_back(Narrow(std::wstring(argv[i])));
        LocalFree(argv);
        return arguments;
    }

    CString ModulePath() override {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (n == 0) return CString();
            if (n < path.size()) {
                path.resize(n);
                return Narrow(path);
            }
            if (path.size() >= 32768) return CString();
            path.resize(path.size() * 2);
        }
    }

    // --- the backend's own window procedures -------------------------------------------
    INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (marker_.armed && marker_.hwnd == hwnd && marker_.message == message && marker_.wParam == wParam &&
            marker_.lParam == lParam) {
            marker_.armed = false;
            if (message == WM_NCDESTROY) ncDestroyDefaulted_ = hwnd;
            return FALSE;  // the dialog manager's default processing, asked for by the framework
        }
        auto it = dialogs_.find(hwnd);
        if (it == dialogs_.end()) {
            if (!pending_.active) return FALSE;
            // The first message of the dialog being created: attach before
            // the framework sees anything.
            auto state = std::make_unique<DialogState>();
            state->dialog = pending_.dialog;
            it = dialogs_.emplace(hwnd, std::move(state)).first;
            if (pending_.wnd) AttachHandle(pending_.wnd, hwnd);
            pending_.active = false;
        }
        DialogState& state = *it->second;

        switch (message) {
        case WM_INITDIALOG:
            PrepareDialog(hwnd, state);
            state.initialised = true;
            break;
        case WM_NOTIFY:
            if (HandleToolTipRequest(hwnd, state, reinterpret_cast<NMHDR*>(lParam))) return TRUE;
            break;
        case WM_CTLCOLORSTATIC: {
            // A static with colours of its own is drawn in them; the brush
            // paints its background (returned directly, as this message's
            // result is).
            auto colored = state.colors.find(reinterpret_cast<HWND>(lParam));
            if (colored != state.colors.end()) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                ::SetTextColor(dc, colored->second.text);
                ::SetBkColor(dc, colored->second.background);
                return reinterpret_cast<INT_PTR>(colored->second.brush);
            }
            break;
        }
        case WM_DESTROY:
            state.attachedChildren.clear();
            for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
                if (ObjectFromHandle(child)) state.attachedChildren.push_back(child);
            break;
        default:
            break;
        }

        // The framework's dialogs begin with WM_INITDIALOG on every backend;
        // what the dialog manager sends while it builds the window (the font)
        // is its own business.
        CWnd* wnd = state.initialised ? ObjectFromHandle(hwnd) : nullptr;
        LRESULT result = 0;
        bool handled = false;
        if (wnd) {
            result = DeliverMessage(wnd, message, wParam, lParam);
            handled = true;
        } else if (message == WM_DRAWITEM) {
            handled = DrawPicture(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            result = handled;
        }

        if (message == WM_NCDESTROY) {
            // The controls are gone by now: their objects let go of the
            // handles, which the platform may hand out again.
            auto found = dialogs_.find(hwnd);
            if (found != dialogs_.end()) {
                for (HWND child : found->second->attachedChildren)
                    if (CWnd* object = ObjectFromHandle(child)) DetachHandle(object);
                if (found->second->bigIcon) DestroyIcon(found->second->bigIcon);
                if (found->second->smallIcon) DestroyIcon(found->second->smallIcon);
                dialogs_.erase(found);
            }
            if (CWnd* object = ObjectFromHandle(hwnd)) DetachHandle(object);
            // The dialog manager frees what it keeps for the window exactly
            // once: here, unless the framework's default processing did.
            const bool defaulted = ncDestroyDefaulted_ == hwnd;
            ncDestroyDefaulted_ = nullptr;
            if (!defaulted) return FALSE;
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
            return TRUE;
        }
        if (!handled) return FALSE;

        switch (message) {
        // These return their result directly rather than through DWLP_MSGRESULT.
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
            return static_cast<INT_PTR>(result);
        default:
            // The framework has handled the message, its default processing
            // included: the dialog manager must not process it again.
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
            return TRUE;
        }
    }

    LRESULT HandlePictureMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        PictureState* picture = Picture(hwnd);
        if (!picture) return DefSubclassProc(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_LBUTTONDBLCLK:
            // Every click counts: a quick second click is a click too, not
            // the double-click notification owner-drawn buttons send.
            return DefSubclassProc(hwnd, WM_LBUTTONDOWN, wParam, lParam);
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            picture->rightDown = true;
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_RBUTTONUP: {
            if (!picture->rightDown) return 0;
            picture->rightDown = false;
            if (GetCapture() == hwnd) ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
            POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            RECT client;
            GetClientRect(hwnd, &client);
            if (PtInRect(&client, pt) && ::IsWindowEnabled(hwnd)) {
                HWND parent = GetAncestor(hwnd, GA_PARENT);
                SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), BN_RCLICKED),
                             reinterpret_cast<LPARAM>(hwnd));
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (picture->rightDown && reinterpret_cast<HWND>(lParam) != hwnd) {
                picture->rightDown = false;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            break;
        case WM_NCDESTROY: {
            RemoveWindowSubclass(hwnd, PictureButtonProc, kPictureSubclassId);
            if (picture->icon) DestroyIcon(picture->icon);
            pictures_.erase(hwnd);
            return DefSubclassProc(hwnd, message, wParam, lParam);
        }
        default:
            break;
        }
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }

    LRESULT HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* wnd = static_cast<CWnd*>(create->lpCreateParams);
            if (wnd && !ObjectFromHandle(hwnd)) AttachHandle(wnd, hwnd);
        }
        CWnd* wnd = ObjectFromHandle(hwnd);
        if (!wnd) return DefWindowProcW(hwnd, message, wParam, lParam);
        LRESULT result = DeliverMessage(wnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            if (CWnd* object = ObjectFromHandle(hwnd)) DetachHandle(object);
        }
        return result;
    }

private:
    PictureState* Picture(HWND hwnd) {
        auto it = pictures_.find(hwnd);
        return it == pictures_.end() ? nullptr : it->second.get();
    }

    static bool IsCombo(HWND hwnd) { return IsClass(hwnd, WC_COMBOBOXW); }
    static bool IsMultiSelect(HWND list) {
        return (GetWindowLongPtrW(list, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
    }

    bool IsPollTimer(const MSG& msg) const {
        return pollTimer_ && msg.hwnd == nullptr && msg.message == WM_TIMER && msg.wParam == pollTimer_;
    }

    void PollIfDue() {
        if (!pollers_.empty() && ::GetTickCount() - lastPoll_ >= kPollPeriod) RunPollers();
    }

    static HICON LoadIconResource(int id, int size) {
        if (id <= 0 || id > 0xFFFF) return nullptr;
        return static_cast<HICON>(
            LoadImageW(Module(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    }

    static void LoadPictureIcon(HWND button, PictureState& picture) {
        if (picture.icon) DestroyIcon(picture.icon);
        picture.icon = nullptr;
        RECT rc;
        GetClientRect(button, &rc);
        // The largest standard size that leaves room for the raised edge.
        const int room = std::min(rc.right - rc.left, rc.bottom - rc.top) - 6;
        int size = 16;
        for (int candidate : {48, 32, 24})
            if (candidate <= room) {
                size = candidate;
                break;
            }
        picture.iconSize = size;
        picture.icon = LoadIconResource(picture.iconId, size);
    }

    void PrepareDialog(HWND hwnd, DialogState& state) {
        if (state.dialog) {
            for (const ControlTemplate& c : state.dialog->controls) {
                if (c.kind != ControlKind::PictureButton) continue;
                HWND button = ::GetDlgItem(hwnd, c.id);
                if (!button || pictures_.count(button)) continue;
                auto picture = std::make_unique<PictureState>();
                picture->iconId = c.icon;
                LoadPictureIcon(button, *picture);
                if (SetWindowSubclass(button, PictureButtonProc, kPictureSubclassId, 0))
                    pictures_[button] = std::move(picture);
                else if (picture->icon)
                    DestroyIcon(picture->icon);
            }
        }
        // One tool tip for the whole dialog; its text is asked of the dialog's
        // object each time a tip is about to show.
        state.toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                                        Module(), nullptr);
        if (!state.toolTip) return;
        SendMessageW(state.toolTip, TTM_SETMAXTIPWIDTH, 0, 400);
        for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            TOOLINFOW tool{};
            tool.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the common controls
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = hwnd;
            tool.uId = reinterpret_cast<UINT_PTR>(child);
            tool.lpszText = LPSTR_TEXTCALLBACKW;
            SendMessageW(state.toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }

    bool HandleToolTipRequest(HWND hwnd, DialogState& state, NMHDR* header) {
        if (!header || !state.toolTip || header->hwndFrom != state.toolTip || header->code != TTN_GETDISPINFOW)
            return false;
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        state.tipText[0] = L'\0';
        info->szText[0] = L'\0';
        info->lpszText = state.tipText;
        info->hinst = nullptr;
        HWND control = (info->uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(header->idFrom) : nullptr;
        int id = control ? ::GetDlgCtrlID(control) : static_cast<int>(header->idFrom);
        CWnd* wnd = ObjectFromHandle(hwnd);
        if (!wnd || !wnd->ToolTipsEnabled()) return true;
        CString text;
        bool has = false;
        try {
            has = wnd->OnToolTipText(id, &text);
        } catch (...) {
            ReportUnhandledException(std::current_exception(), WM_NOTIFY);
            return true;
        }
        if (!has) return true;
        std::wstring wide = Wide(text);
        if (wide.size() >= kToolTipCapacity) wide.resize(kToolTipCapacity - 1);
        std::copy(wide.begin(), wide.end(), state.tipText);
        state.tipText[wide.size()] = L'\0';
        return true;
    }

    bool DrawPicture(const DRAWITEMSTRUCT* item) {
        if (!item || item->CtlType != ODT_BUTTON) return false;
        PictureState* picture = Picture(item->hwndItem);
        if (!picture) return false;
        HDC dc = item->hDC;
        RECT rc = item->rcItem;
        const bool down = (item->itemState & ODS_SELECTED) || picture->pressed || picture->rightDown;
        const bool disabled = (item->itemState & ODS_DISABLED) != 0;
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &rc, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
        if (down) OffsetRect(&rc, 1, 1);
        if (picture->icon) {
            const int size = picture->iconSize;
            const int x = rc.left + ((rc.right - rc.left) - size) / 2;
            const int y = rc.top + ((rc.bottom - rc.top) - size) / 2;
            if (disabled)
                DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(picture->icon), 0, x, y, size, size,
                           DST_ICON | DSS_DISABLED);
            else
                DrawIconEx(dc, x, y, picture->icon, size, size, 0, nullptr, DI_NORMAL);
        } else {
            std::wstring text = WindowTextOf(item->hwndItem);
            HFONT font = reinterpret_cast<HFONT>(SendMessageW(item->hwndItem, WM_GETFONT, 0, 0));
            HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
            RECT measure = rc;
            InflateRect(&measure, -2, -2);
            RECT box = measure;
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                      DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
            const int height = box.bottom - box.top;
            measure.top += std::max(0L, ((measure.bottom - measure.top) - height) / 2);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure,
                      DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
            if (oldFont) SelectObject(dc, oldFont);
        }
        if (item->itemState & ODS_FOCUS) {
            RECT focus = item->rcItem;
            InflateRect(&focus, -4, -4);
            DrawFocusRect(dc, &focus);
        }
        return true;
    }

    bool WriteValue(const CString& section, const CString& entry, DWORD type, const void* data, size_t size) {
        if (profileRoot_.empty() || size > 0xFFFFFFFFu) return false;
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            return false;
        const LONG rc = RegSetValueExW(key, Wide(entry).c_str(), 0, type, static_cast<const BYTE*>(data),
                                       static_cast<DWORD>(size));
        RegCloseKey(key);
        return rc == ERROR_SUCCESS;
    }

    bool ReadValue(const CString& section, const CString& entry, DWORD* type, std::vector<BYTE>* data) {
        if (profileRoot_.empty()) return false;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        const std::wstring name = Wide(entry);
        LONG rc = ERROR_MORE_DATA;
        for (int attempt = 0; attempt < 4 && rc == ERROR_MORE_DATA; ++attempt) {
            DWORD size = 0;
            rc = RegQueryValueExW(key, name.c_str(), nullptr, type, nullptr, &size);
            if (rc != ERROR_SUCCESS) break;
            data->assign(size, 0);
            rc = RegQueryValueExW(key, name.c_str(), nullptr, type, data->data(), &size);
            if (rc == ERROR_SUCCESS) data->resize(std::min<size_t>(size, data->size()));
        }
        RegCloseKey(key);
        return rc == ERROR_SUCCESS;
    }

    std::wstring SectionPath(const CString& section) const {
        return section.IsEmpty() ? profileRoot_ : profileRoot_ + L"\\" + Wide(section);
    }

    std::unordered_map<HWND, std::unique_ptr<DialogState>> dialogs_;
    std::unordered_map<HWND, std::unique_ptr<PictureState>> pictures_;
    std::map<int, HICON> iconHandles_;
    std::unordered_map<HWND, HBITMAP> bitmaps_;  // made for statics by SetStaticBitmap
    PendingDialog pending_;
    DefaultMarker marker_;
    HWND ncDestroyDefaulted_ = nullptr;
    std::map<int, std::function<void()>> pollers_;
    int lastPollerId_ = 0;
    UINT_PTR pollTimer_ = 0;
    DWORD lastPoll_ = 0;
    bool polling_ = false;
    std::wstring profileRoot_;
};

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return g_system ? g_system->HandleDialogMessage(hwnd, message, wParam, lParam) : FALSE;
}

LRESULT CALLBACK MessageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return g_system ? g_system->HandleWindowMessage(hwnd, message, wParam, lParam)
                    : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PictureButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    return g_system ? g_system->HandlePictureMessage(hwnd, message, wParam, lParam)
                    : DefSubclassProc(hwnd, message, wParam, lParam);
}

void CALLBACK PollTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (g_system) g_system->RunPollers();
}

}  // namespace
}  // namespace fw::win32

namespace fw {

WindowSystem* CreatePlatformSystem() {
    // Never destroyed: framework objects with static lifetime may still ask
    // for the system while the program's statics are torn down.
    static win32::Win32System* system = new win32::Win32System;
    return system;
}

}  // namespace fw
