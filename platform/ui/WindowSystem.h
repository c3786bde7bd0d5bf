#pragma once
// The seam between the framework and a backend. The framework's classes
// (CWnd, CDialog, the controls, CWinApp) are written once against this
// interface; a backend gives it life: the Win32 backend with real windows,
// the headless backend in process on a virtual clock, for tests.
//
// Program code never calls this interface directly; it uses the framework's
// classes and the free functions of System.h.

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/ui/DialogTemplate.h"

class CBitmap;
class CWnd;

namespace fw {

// Special insert-after values of SetWindowPos, as Windows numbers them.
enum class ZOrder { Top = 0, Bottom = 1, TopMost = -1, NoTopMost = -2 };

// The scroll code of a slider the user has moved (TB_THUMBPOSITION).
constexpr UINT kSliderMoved = 4;

enum SetWindowPosFlags : UINT {
    kNoSize = 0x0001,
    kNoMove = 0x0002,
    kNoZOrder = 0x0004,
    kNoActivate = 0x0010,
    kShowWindow = 0x0040,
    kHideWindow = 0x0080,
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // --- windows -----------------------------------------------------------
    // Creates a dialog and its controls from the template, owned by `owner`
    // (may be null), and associates it with `wnd`: wnd->m_hWnd is set before
    // any message reaches it. WM_INITDIALOG is delivered before this returns;
    // the dialog is then shown unless `visible` is false. Null on failure.
    virtual HWND CreateDialogWindow(const DialogTemplate& dialog, HWND owner, CWnd* wnd, bool visible) = 0;
    // A hidden top-level window with a title, for message traffic only.
    virtual HWND CreateMessageWindow(const CString& title, CWnd* wnd) = 0;
    // Delivers WM_DESTROY and WM_NCDESTROY to the window's object, destroys
    // its controls, and forgets the association.
    virtual void DestroyWindow(HWND hwnd) = 0;
    virtual bool IsWindow(HWND hwnd) = 0;
    virtual HWND GetParent(HWND hwnd) = 0;
    virtual HWND GetDlgItem(HWND dialog, int id) = 0;
    // The controls of a dialog in template order, also those that share an
    // id (labels nobody addresses).
    virtual std::vector<HWND> GetChildWindows(HWND dialog) = 0;
    virtual int GetDlgCtrlID(HWND control) = 0;
    virtual HWND FindWindow(const CString& title) = 0;

    virtual bool ShowWindow(HWND hwnd, int command) = 0;  // returns whether it was visible
    virtual bool IsWindowVisible(HWND hwnd) = 0;
    virtual bool IsIconic(HWND hwnd) = 0;
    virtual bool EnableWindow(HWND hwnd, bool enable) = 0;  // returns whether it was disabled
    virtual bool IsWindowEnabled(HWND hwnd) = 0;
    virtual void SetWindowText(HWND hwnd, const CString& text) = 0;
    virtual CString GetWindowText(HWND hwnd) = 0;
    virtual bool SetWindowPos(HWND hwnd, ZOrder order, int x, int y, int cx, int cy, UINT flags) = 0;
    virtual bool IsTopmost(HWND hwnd) = 0;
    virtual bool GetWindowRect(HWND hwnd, RECT* rect) = 0;
    virtual HWND SetFocus(HWND hwnd) = 0;  // returns the window that had the focus
    virtual HWND GetFocus() = 0;
    virtual HWND GetActiveWindow() = 0;
    virtual void SetIcon(HWND hwnd, int iconId) = 0;  // dialogs and picture buttons
    virtual void SetDefaultButton(HWND dialog, int id) = 0;

    // --- controls ----------------------------------------------------------
    virtual int GetCheck(HWND button) = 0;
    virtual void SetCheck(HWND button, int state) = 0;
    // Picture buttons: drawn pressed (down) or released; no click follows.
    virtual void SetPressed(HWND button, bool pressed) = 0;
    virtual bool IsPressed(HWND button) = 0;

    // List boxes and combo boxes share one item model.
    virtual int AddItem(HWND list, const CString& text) = 0;  // index, or -1
    virtual int InsertItem(HWND list, int index, const CString& text) = 0;
    virtual int DeleteItem(HWND list, int index) = 0;  // remaining count, or -1
    virtual void ResetItems(HWND list) = 0;
    virtual int GetItemCount(HWND list) = 0;
    virtual CString GetItemText(HWND list, int index) = 0;
    virtual int GetCurSel(HWND list) = 0;  // -1 when none
    virtual int SetCurSel(HWND list, int index) = 0;
    virtual bool SetItemData(HWND list, int index, uintptr_t data) = 0;
    virtual uintptr_t GetItemData(HWND list, int index) = 0;
    // List boxes only. The top index is held to the list's scroll range.
    virtual int SetTopIndex(HWND list, int index) = 0;  // -1 for an index outside the list
    virtual int GetTopIndex(HWND list) = 0;
    virtual void SetHorizontalExtent(HWND list, int pixels) = 0;
    virtual int GetHorizontalExtent(HWND list) = 0;
    // Lists with ControlStyle::kMultiSelect; a single-selection list answers
    // -1 and keeps its selection. Index -1 selects or clears every item.
    virtual int SetItemSelected(HWND list, int index, bool selected) = 0;
    virtual int IsItemSelected(HWND list, int index) = 0;  // 1, 0, or -1 outside the list
    virtual std::vector<int> GetSelectedItems(HWND list) = 0;  // in list order
    virtual int GetSelectedCount(HWND list) = 0;  // -1 for a single-selection list

    // Progress bars.
    virtual void SetProgressRange(HWND bar, int low, int high) = 0;
    virtual void SetProgressPos(HWND bar, int pos) = 0;
    virtual int GetProgressPos(HWND bar) = 0;

    // Sliders (track bars). A slider the user moves tells its dialog with
    // WM_HSCROLL (wParam: kSliderMoved in the low word, the new position in
    // the high word; lParam: the slider). The defaults do nothing, for a
    // backend without sliders.
    virtual void SetSliderRange(HWND slider, int low, int high) {}
    virtual void SetSliderPos(HWND slider, int pos) {}
    virtual int GetSliderPos(HWND slider) { return 0; }
    virtual void GetSliderRange(HWND slider, int* low, int* high) { *low = *high = 0; }

    // Controls made at run time on a dialog that exists, and bitmaps. The
    // defaults refuse, for a backend that has neither.
    // CreateControl places the control as the template gives it, in dialog
    // units of that dialog, with the dialog's font, after its other controls,
    // and associates it with `wnd` (may be null) before it returns. Picture
    // buttons are not made this way. Null on failure. DestroyWindow takes the
    // control down again and its dialog forgets it.
    virtual HWND CreateControl(HWND dialog, const ControlTemplate& control, CWnd* wnd) { return nullptr; }
    // Shows a copy of the bitmap in a static control (null: none); false
    // when the control is no static or the bitmap cannot be made.
    virtual bool SetStaticBitmap(HWND control, const CBitmap* bitmap) { return false; }
    // The program's bitmap resource `id`; false when there is none.
    virtual bool LoadBitmapResource(int id, CBitmap* bitmap) { return false; }
    // The text and background colours a static is drawn in from now on
    // (0x00BBGGRR, red in the low byte); false when the control is no
    // static of a dialog or the backend draws no colours.
    virtual bool SetControlColors(HWND control, uint32_t text, uint32_t background) { return false; }

    // The system menu, the mouse and the icon of a minimised window. The
    // defaults do nothing, for a backend that has none of them.
    // Appends a separator and an item with command `id` to the window's
    // system menu; choosing it sends the window WM_SYSCOMMAND with `id`.
    // False when the window has no system menu.
    virtual bool AppendSystemMenuItem(HWND window, UINT id, const CString& text) { return false; }
    // The system's left mouse button goes down (or up) where the pointer is,
    // as if the user pressed it: an arm button can work as the mouse.
    virtual void SendMouseButton(bool leftDown) {}
    // Paints a minimised window: the icon background erased and the icon
    // `iconId` drawn at (x, y) of its client area. False when the backend
    // painted nothing (the default processing then runs).
    virtual bool PaintIconic(HWND window, int iconId, int x, int y) { return false; }
    // Client size of a window and the size of a large icon, in pixels.
    virtual bool GetClientSize(HWND window, int* width, int* height) { return false; }
    virtual void GetIconSize(int* width, int* height) { *width = *height = 32; }
    // The platform's handle of the icon `iconId`, as WM_QUERYDRAGICON
    // answers it; 0 for none.
    virtual LRESULT GetIconHandle(int iconId) { return 0; }

    // --- messages ------------------------------------------------------------
    // PostMessage may be called from any thread.
    virtual bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void PostQuitMessage(int exitCode) = 0;
    // Takes the next message for this thread into `msg`. With wait, blocks
    // until one arrives; without, returns false when none is pending. Due
    // timers count as pending. WM_QUIT is returned like any other message.
    virtual bool GetMessage(MSG* msg, bool wait) = 0;
    virtual void DispatchMessage(const MSG& msg) = 0;
    // Dialog keyboard handling (Enter, Escape, Tab) for a message aimed at
    // the dialog or one of its controls; true when the message was consumed.
    virtual bool IsDialogMessage(HWND dialog, MSG* msg) = 0;
    // The platform's default processing of a message.
    virtual LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual UINT RegisterWindowMessage(const CString& name) = 0;

    // --- timers and time -------------------------------------------------------
    virtual bool SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds) = 0;
    virtual bool KillTimer(HWND hwnd, UINT_PTR id) = 0;
    virtual DWORD GetTickCount() = 0;
    // The thread pauses; nothing is dispatched.
    virtual void Sleep(DWORD milliseconds) = 0;
    // Pauses at most `milliseconds`, returning early when a message or a
    // due timer is waiting to be dispatched.
    virtual void WaitForWork(DWORD milliseconds) = 0;

    // Functions called regularly from every message loop of the user-interface
    // thread (about every 10 ms), modal loops and message boxes included;
    // network channels use them to deliver what arrived.
    virtual int AddPoller(std::function<void()> poll) = 0;
    virtual void RemovePoller(int id) = 0;

    // --- feedback ----------------------------------------------------------
    virtual int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) = 0;
    virtual void Beep(DWORD frequency, DWORD milliseconds) = 0;
    // FALSE when the system could not play the sound.
    virtual BOOL MessageBeep(UINT type) = 0;
    // An exception escaped a message handler; the framework has caught it so
    // that it never crosses the platform's dispatch. The Win32 backend shows
    // it in a message box; the headless backend hands it to the test.
    virtual void ReportUnhandledException(std::exception_ptr error, UINT message) = 0;

    // --- settings kept by the platform (the registry on Windows) -------------
    virtual void SetProfileRoot(const CString& company, const CString& application) = 0;
    virtual bool WriteProfileString(const CString& section, const CString& entry, const CString& value) = 0;
    virtual bool GetProfileString(const CString& section, const CString& entry, CString* value) = 0;
    virtual bool WriteProfileBinary(const CString& section, const CString& entry, const std::vector<uint8_t>& data) = 0;
    virtual bool GetProfileBinary(const CString& section, const CString& entry, std::vector<uint8_t>* data) = 0;

    // --- process -------------------------------------------------------------
    virtual std::vector<CString> CommandLineArguments() = 0;  // without the program itself
    virtual CString ModulePath() = 0;                         // the program's own path
};

// The active backend. Until one is installed, System() asks the backend that
// is linked into the program for its default (CreatePlatformSystem, defined
// by exactly one backend library); the headless test harness installs its
// own for the time it lives.
WindowSystem& System();
void InstallSystem(WindowSystem* system);
bool HasSystem();
WindowSystem* CreatePlatformSystem();

// Backends call this to hand a message to a framework window object; it runs
// the object's WindowProc, keeping exceptions from crossing the platform.
LRESULT DeliverMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);

// Backends call this once they know a window's handle, before any message,
// and DetachHandle once the window is gone. The framework keeps the map from
// handles to objects; ObjectFromHandle reads it (null for controls that no
// object is attached to, and for other programs' windows).
void AttachHandle(CWnd* wnd, HWND hwnd);
void DetachHandle(CWnd* wnd);
CWnd* ObjectFromHandle(HWND hwnd);

}  // namespace fw
