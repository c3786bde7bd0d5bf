#pragma once
// The headless backend: every window, control, timer and message lives in
// process, on a virtual clock. Tests drive the program's dialogs through it
// (see Harness.h); code that only uses the framework runs on it unchanged.
//
// The clock. GetTickCount starts close to the 32-bit wrap (kDefaultStartTick)
// on purpose: code that compares tick counts with anything but unsigned
// differences ("now - start >= limit") breaks within the first minute of
// virtual time, in the tests rather than after 49.7 days in the field.
//
// Idle rule. A message loop that finds nothing to do at the current virtual
// time either hands control to the test driving the program (Harness), or,
// with nobody driving, moves the clock to the next timer that is due. With no
// timer and no message it waits a short real time for a message that another
// thread may post, then throws CInvalidOperationException rather than hang.
//
// Threads. Windows, timers and focus belong to the user-interface thread (the
// harness runs at most one thread at a time); PostMessage, GetTickCount and
// RegisterWindowMessage may be called from any thread. Sleep and WaitForWork
// on another thread pause in real time and leave the virtual clock alone.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/WindowSystem.h"

namespace fw::headless {

constexpr DWORD kDefaultStartTick = 0xFFFF0000u;

// Dialog units to pixels: the base units of the dialog font at 96 dpi
// (6 x 13 pixels per 4 x 8 dialog units).
constexpr int kPixelsPerFourDluX = 6;
constexpr int kPixelsPerEightDluY = 13;

struct ListItem {
    CString text;
    uintptr_t data = 0;
    bool selected = false;  // multiple-selection list boxes
};

// The state of one window as the backend holds it.
struct WindowState {
    enum class Type { Dialog, MessageWindow, Control };
    HWND hwnd = nullptr;
    Type type = Type::Control;
    ControlKind kind = ControlKind::Static;  // controls
    int templateId = 0;                      // dialogs
    HWND parent = nullptr;                   // controls: their dialog; top-level windows: the owner
    int id = 0;                              // controls
    unsigned style = 0;                      // ControlStyle or DialogStyle
    CString text;
    bool visible = false;
    bool enabled = true;
    bool iconic = false;
    bool topmost = false;
    int check = BST_UNCHECKED;
    bool pressed = false;  // picture buttons drawn down
    std::vector<ListItem> items;
    int selection = -1;             // multiple-selection list boxes: the item with the focus
    int topIndex = 0;               // list boxes: the first line shown
    int horizontalExtent = 0;       // list boxes: the scroll width in pixels
    int rangeLow = 0, rangeHigh = 100, position = 0;
    RECT rect{};  // controls: relative to the dialog's client area; others: screen
    int icon = 0;
    int defaultId = IDOK;           // dialogs
    HWND lastFocus = nullptr;       // dialogs: the control that had the focus last
    std::vector<HWND> children;     // dialogs: controls in template order
    bool selectAll = false;         // edits: the next character replaces the text
    bool buttonDown = false;        // a mouse press is in progress on it
    uint64_t sequence = 0;          // creation order
    bool destroying = false;
    std::shared_ptr<const CBitmap> bitmap;  // statics: the bitmap shown, or none
    bool colored = false;           // statics: drawn in the colours below
    uint32_t textColor = 0;         // 0x00BBGGRR
    uint32_t backColor = 0;
};

// A list box's first line shown: its top index, held to its scroll range
// (lines of the dialog font inside the one-pixel border; the last page full).
int ListTopIndex(const WindowState& list);

struct MessageBoxRecord {
    CString text;
    CString caption;
    UINT type = 0;
    int answer = 0;
    DWORD tick = 0;
    HWND owner = nullptr;
};

struct BeepRecord {
    bool messageBeep = false;  // MessageBeep (a system sound) rather than a tone
    DWORD frequency = 0;
    DWORD duration = 0;
    UINT type = 0;  // MessageBeep's sound type
    DWORD tick = 0;
};

struct ExceptionRecord {
    std::exception_ptr error;
    std::string what;
    UINT message = 0;
    DWORD tick = 0;
};

struct ScriptedAnswer {
    int answer = IDOK;
    CString expectedText;  // a fragment the box's text must contain; empty: any text
};

// The harness side of the idle rule: the program thread it drives calls
// ProgramIdle when its loop has nothing to do at the current virtual time.
class ProgramDriver {
public:
    virtual ~ProgramDriver() = default;
    virtual bool OnProgramThread() const = 0;
    // Returns once the driver lets the program go on (after running the
    // test's next action on this thread).
    virtual void ProgramIdle() = 0;
};

class HeadlessSystem : public WindowSystem {
public:
    explicit HeadlessSystem(DWORD startTick = kDefaultStartTick);
    ~HeadlessSystem() override;

    // --- WindowSystem ----------------------------------------------------
    HWND CreateDialogWindow(const DialogTemplate& dialog, HWND owner, CWnd* wnd, bool visible) override;
    HWND CreateMessageWindow(const CString& title, CWnd* wnd) override;
    void DestroyWindow(HWND hwnd) override;
    bool IsWindow(HWND hwnd) override;
    HWND GetParent(HWND hwnd) override;
    HWND GetDlgItem(HWND dialog, int id) override;
    std::vector<HWND> GetChildWindows(HWND dialog) override;
    int GetDlgCtrlID(HWND control) override;
    HWND FindWindow(const CString& title) override;
    bool ShowWindow(HWND hwnd, int command) override;
    bool IsWindowVisible(HWND hwnd) override;
    bool IsIconic(HWND hwnd) override;
    bool EnableWindow(HWND hwnd, bool enable) override;
    bool IsWindowEnabled(HWND hwnd) override;
    void SetWindowText(HWND hwnd, const CString& text) override;
    CString GetWindowText(HWND hwnd) override;
    bool SetWindowPos(HWND hwnd, ZOrder order, int x, int y, int cx, int cy, UINT flags) override;
    bool IsTopmost(HWND hwnd) override;
    bool GetWindowRect(HWND hwnd, RECT* rect) override;
    HWND SetFocus(HWND hwnd) override;
    HWND GetFocus() override;
    HWND GetActiveWindow() override;
    void SetIcon(HWND hwnd, int iconId) override;
    void SetDefaultButton(HWND dialog, int id) override;
    int GetCheck(HWND button) override;
    void SetCheck(HWND button, int state) override;
    void SetPressed(HWND button, bool pressed) override;
    bool IsPressed(HWND button) override;
    int AddItem(HWND list, const CString& text) override;
    int InsertItem(HWND list, int index, const CString& text) override;
    int DeleteItem(HWND list, int index) override;
    void ResetItems(HWND list) override;
    int GetItemCount(HWND list) override;
    CString GetItemText(HWND list, int index) override;
    int GetCurSel(HWND list) override;
    int SetCurSel(HWND list, int index) override;
    int SetTopIndex(HWND list, int index) override;
    int GetTopIndex(HWND list) override;
    void SetHorizontalExtent(HWND list, int pixels) override;
    int GetHorizontalExtent(HWND list) override;
    int SetItemSelected(HWND list, int index, bool selected) override;
    int IsItemSelected(HWND list, int index) override;
    std::vector<int> GetSelectedItems(HWND list) override;
    int GetSelectedCount(HWND list) override;
    bool SetItemData(HWND list, int index, uintptr_t data) override;
    uintptr_t GetItemData(HWND list, int index) override;
    void SetProgressRange(HWND bar, int low, int high) override;
    void SetProgressPos(HWND bar, int pos) override;
    int GetProgressPos(HWND bar) override;
    void SetSliderRange(HWND slider, int low, int high) override;
    void SetSliderPos(HWND slider, int pos) override;
    int GetSliderPos(HWND slider) override;
    void GetSliderRange(HWND slider, int* low, int* high) override;
    HWND CreateControl(HWND dialog, const ControlTemplate& control, CWnd* wnd) override;
    bool SetStaticBitmap(HWND control, const CBitmap* bitmap) override;
    bool SetControlColors(HWND control, uint32_t text, uint32_t background) override;
    bool LoadBitmapResource(int id, CBitmap* bitmap) override;
    bool AppendSystemMenuItem(HWND window, UINT id, const CString& text) override;
    void SendMouseButton(bool leftDown) override;
    bool PaintIconic(HWND window, int iconId, int x, int y) override;
    bool GetClientSize(HWND window, int* width, int* height) override;
    bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostQuitMessage(int exitCode) override;
    bool GetMessage(MSG* msg, bool wait) override;
    void DispatchMessage(const MSG& msg) override;
    bool IsDialogMessage(HWND dialog, MSG* msg) override;
    LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    UINT RegisterWindowMessage(const CString& name) override;
    bool SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds) override;
    bool KillTimer(HWND hwnd, UINT_PTR id) override;
    DWORD GetTickCount() override;
    void Sleep(DWORD milliseconds) override;
    void WaitForWork(DWORD milliseconds) override;
    int AddPoller(std::function<void()> poll) override;
    void RemovePoller(int id) override;
    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override;
    void Beep(DWORD frequency, DWORD milliseconds) override;
    BOOL MessageBeep(UINT type) override;
    void ReportUnhandledException(std::exception_ptr error, UINT message) override;
    void SetProfileRoot(const CString& company, const CString& application) override;
    bool WriteProfileString(const CString& section, const CString& entry, const CString& value) override;
    bool GetProfileString(const CString& section, const CString& entry, CString* value) override;
    bool WriteProfileBinary(const CString& section, const CString& entry, const std::vector<uint8_t>& data) override;
    bool GetProfileBinary(const CString& section, const CString& entry, std::vector<uint8_t>* data) override;
    std::vector<CString> CommandLineArguments() override;
    CString ModulePath() override;

    // --- virtual clock -------------------------------------------------------
    // Milliseconds of virtual time since the system was made.
    uint64_t Now() const { return now_.load(); }
    // Moves the clock forward to `time` (never back).
    void AdvanceClockTo(uint64_t time);
    std::optional<uint64_t> NextTimerDue() const;
    // A message, a quit or a due timer is waiting.
    bool HasPendingWork();
    bool HasQueuedMessage();
    // Blocks in real time until a message is queued (by any thread) or the
    // timeout passes; true when one is queued.
    bool WaitForQueuedMessage(std::chrono::milliseconds timeout);

    // --- input, as a user gives it; false when the window takes no input -------
    // Presses and releases the left (or right) mouse button over a window.
    bool PostClick(HWND hwnd, bool right);
    // A key going down or up, aimed at the focused window.
    bool PostKey(UINT vk, bool down);
    // A user's selection in a list, combo box or tree, with its notification.
    bool UserSelect(HWND control, int index, bool doubleClick);
    // A user's extended selection in a multiple-selection list box: a click
    // on the first item and Ctrl clicks on the rest; exactly these end up
    // selected, the last one has the focus, and the list notifies once.
    bool UserSelectItems(HWND list, const std::vector<int>& indices);
    // A user's drag of a slider to `pos` (held to its range), told to its dialog.
    bool UserSlide(HWND slider, int pos);
    // Clicks into a window to give it the focus.
    bool UserFocus(HWND hwnd);
    // The window's close box.
    bool PostClose(HWND hwnd);
    // Makes the next typed character replace an edit's whole text.
    void SelectAllText(HWND edit);
    // The window and the windows it sits in are visible and enabled.
    bool AcceptsInput(HWND hwnd) const;

    // --- inspection ------------------------------------------------------
    const WindowState* Inspect(HWND hwnd) const;
    std::vector<HWND> TopLevelWindows() const;  // in creation order
    // Top of the stack of dialogs that run modally, or null.
    HWND ModalDialog() const;

    // --- records and scripts -------------------------------------------------
    void ScriptMessageBox(ScriptedAnswer answer);
    size_t ScriptedAnswersLeft() const { return script_.size(); }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<BeepRecord>& Beeps() const { return beeps_; }
    // MessageBeep is still recorded but reports that no sound was played.
    void SetMessageBeepFails(bool fails) { messageBeepFails_ = fails; }
    const std::vector<ExceptionRecord>& Exceptions() const { return exceptions_; }
    // Failures of the test's own expectations (a message box that did not
    // match its script); the harness turns them into errors in the test.
    std::vector<std::string> TakeFailures();
    // With defer, unhandled exceptions are only recorded and kept for
    // TakeUnreportedException; without (the default system), the exception
    // is rethrown at once into whoever called the framework.
    void SetDeferExceptions(bool defer) { deferExceptions_ = defer; }
    std::exception_ptr TakeUnreportedException();
    void DropUnreportedExceptions() { unreported_.clear(); }

    CString ProfileCompany() const { return profileCompany_; }
    CString ProfileApplication() const { return profileApplication_; }
    void SetCommandLine(std::vector<CString> arguments) { arguments_ = std::move(arguments); }
    void SetModulePath(const CString& path) { modulePath_ = path; }
    // A bitmap resource of the program, for LoadBitmapResource.
    void AddBitmapResource(int id, const CBitmap& bitmap) { bitmapResources_[id] = bitmap; }
    // Items appended to a window's system menu (command id, text), in order.
    std::vector<std::pair<UINT, CString>> SystemMenuItems(HWND window) const {
        auto it = systemMenus_.find(window);
        return it == systemMenus_.end() ? std::vector<std::pair<UINT, CString>>() : it->second;
    }
    // The system mouse button events sent (true: left button down), in order.
    const std::vector<bool>& MouseButtonEvents() const { return mouseButtons_; }
    struct IconPaint {
        HWND window;
        int icon, x, y;
    };
    const std::vector<IconPaint>& IconPaints() const { return iconPaints_; }

    // --- driving -----------------------------------------------------------
    void SetDriver(ProgramDriver* driver) { driver_ = driver; }
    // While set, a waiting loop on the driven thread moves the clock through
    // the timers due up to this time before it reports idle.
    void SetAdvanceTarget(std::optional<uint64_t> target) { advanceTarget_ = target; }
    // Real time an idle loop waits for another thread's message before it
    // gives up (nobody driving, no timer).
    void SetIdleGrace(std::chrono::milliseconds grace) { idleGrace_ = grace; }
    // The thread that is the user-interface thread when no driver runs one.
    void SetHomeThread(std::thread::id id) { homeThread_ = id; }
    // Forgets every window without sending it anything, detaching the
    // framework objects still attached (the end of a test).
    void DiscardAllWindows();

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        uint64_t period;
        uint64_t due;
        uint64_t sequence;
    };
    struct Queued {
        MSG msg;
        bool input;  // keyboard and mouse input, which posted messages overtake
    };
    struct ProfileValue {
        bool binary = false;
        CString text;
        std::vector<uint8_t> data;
    };

    WindowState* Find(HWND hwnd);
    const WindowState* Find(HWND hwnd) const;
    WindowState* FindControl(HWND hwnd, bool (*kindTest)(ControlKind));
    HWND NewHandle();
    HWND TopLevelOf(HWND hwnd) const;
    bool OnUiThread() const;

    LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Notify(HWND control, UINT code);
    void ClickButton(HWND button);
    void TypeCharacter(HWND edit, unsigned ch);
    void Translate(const MSG& msg);

    void ChangeFocus(HWND focus);
    void Activate(HWND topLevel);
    void ActivateSuccessorOf(HWND leaving);
    HWND FirstTabStop(HWND dialog) const;
    void MoveFocus(HWND dialog, bool backwards);
    void PressDialogButton(HWND dialog, int id, HWND control);

    void Enqueue(const MSG& msg, bool input);
    bool TakeQueued(MSG* msg);
    bool TakeTimer(MSG* msg);
    void RunPollers();
    void DestroyTree(HWND hwnd, std::exception_ptr* firstError);
    void Record(const std::string& failure) { failures_.push_back(failure); }

    // Windows, timers, focus: user-interface thread only.
    std::map<HWND, std::unique_ptr<WindowState>> windows_;
    std::vector<HWND> topLevel_;
    HWND focus_ = nullptr;
    HWND active_ = nullptr;
    std::vector<Timer> timers_;
    uint64_t timerSequence_ = 0;
    uint64_t windowSequence_ = 0;
    std::map<int, std::function<void()>> pollers_;
    int nextPoller_ = 1;
    bool inPollers_ = false;
    bool shiftDown_ = false;
    bool controlDown_ = false;

    // The queue: any thread.
    mutable std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<Queued> queue_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    std::set<HWND> live_;

    std::atomic<uint64_t> now_{0};
    const DWORD startTick_;
    std::optional<uint64_t> advanceTarget_;
    std::chrono::milliseconds idleGrace_{500};
    ProgramDriver* driver_ = nullptr;
    std::thread::id homeThread_;

    std::deque<ScriptedAnswer> script_;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<BeepRecord> beeps_;
    std::atomic<bool> messageBeepFails_{false};
    std::map<HWND, std::vector<std::pair<UINT, CString>>> systemMenus_;
    std::vector<bool> mouseButtons_;
    std::vector<IconPaint> iconPaints_;
    std::vector<ExceptionRecord> exceptions_;
    std::vector<std::exception_ptr> unreported_;
    std::vector<std::string> failures_;
    bool deferExceptions_ = false;

    CString profileCompany_;
    CString profileApplication_;
    std::map<std::string, ProfileValue> profile_;
    std::vector<CString> arguments_;
    CString modulePath_ = "C:\\Program Files\\Headless\\Program.exe";
    std::map<int, CBitmap> bitmapResources_;

    friend class Harness;
};

}  // namespace fw::headless
