/*
 * Forwards the framework's free functions to the active backend and builds the message loops on
 * top of it. PumpOne is the core: it takes one message, offers it to the filter and dispatches it
 * if nobody consumed it. PumpMessage, ProcessPendingMessages and, through the latter, a pumping
 * Wait reduce its result to a bool in which false means quit, so a caller's loop must stop on
 * false.
 */
#include "platform/ui/System.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WindowSystem.h"

int AfxMessageBox(const CString& text, UINT type) {
    fw::WindowSystem& system = fw::System();
    HWND owner = system.GetActiveWindow();
    if (!owner && AfxGetMainWnd()) owner = AfxGetMainWnd()->m_hWnd;
    CString caption = AfxGetApp() ? AfxGetApp()->m_pszAppName : CString();
    return system.MessageBox(owner, text, caption, type);
}

void Beep(DWORD frequency, DWORD milliseconds) { fw::System().Beep(frequency, milliseconds); }
BOOL MessageBeep(UINT type) { return fw::System().MessageBeep(type); }
void SendMouseButton(bool leftDown) { fw::System().SendMouseButton(leftDown); }
LRESULT IconHandle(int iconId) { return fw::System().GetIconHandle(iconId); }
DWORD GetTickCount() { return fw::System().GetTickCount(); }
void Sleep(DWORD milliseconds) { fw::System().Sleep(milliseconds); }

void PostQuitMessage(int exitCode) {
    // PumpOne reposts a quit straight to the backend, so the code stored here is not written again
    // by nested loops.
    if (CWinApp* app = AfxGetApp()) app->m_exitCode = exitCode;
    fw::System().PostQuitMessage(exitCode);
}

UINT RegisterWindowMessage(const CString& name) { return fw::System().RegisterWindowMessage(name); }

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return fw::System().PostMessage(hwnd, message, wParam, lParam) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return fw::System().SendMessage(hwnd, message, wParam, lParam);
}

BOOL IsWindow(HWND hwnd) { return hwnd && fw::System().IsWindow(hwnd) ? TRUE : FALSE; }

HWND FindWindow(const CString& title) { return fw::System().FindWindow(title); }

namespace fw {

bool WalkPreTranslateTree(MSG* msg) {
    WindowSystem& system = System();
    // The walk starts at the target window itself and stops at the first consumer. A message with
    // no window skips the loop and counts as not consumed.
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = system.GetParent(hwnd)) {
        CWnd* wnd = ObjectFromHandle(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg)) return true;
    }
    return false;
}

PumpResult PumpOne(bool wait) {
    WindowSystem& system = System();
    MSG msg{};
    if (!system.GetMessage(&msg, wait)) return PumpResult::Idle;
    if (msg.message == WM_QUIT) {
        // Every enclosing loop must see the quit too.
        system.PostQuitMessage(static_cast<int>(msg.wParam));
        return PumpResult::Quit;
    }
    CWinApp* app = AfxGetApp();
    // With an application object, its filter alone decides here; the tree walk is the fallback
    // without one.
    bool consumed = app ? app->PreTranslateMessage(&msg) != FALSE : WalkPreTranslateTree(&msg);
    if (!consumed) system.DispatchMessage(msg);
    return PumpResult::Dispatched;
}

bool PumpMessage(bool wait) { return PumpOne(wait) != PumpResult::Quit; }

bool ProcessPendingMessages() {
    for (;;) {
        switch (PumpOne(false)) {
        case PumpResult::Quit:
            return false;
        case PumpResult::Idle:
            return true;
        case PumpResult::Dispatched:
            break;
        }
    }
}

bool Wait(DWORD milliseconds, bool pump) {
    WindowSystem& system = System();
    if (!pump) {
        system.Sleep(milliseconds);
        return true;
    }
    const DWORD start = system.GetTickCount();
    for (;;) {
        if (!ProcessPendingMessages()) return false;
        // Unsigned subtraction survives a wrap of the tick count: start 0xFFFFFFF0 and now 0x10
        // give 32. Messages are drained before this check, so even a wait of 0 dispatches what is
        // pending.
        DWORD elapsed = system.GetTickCount() - start;
        if (elapsed >= milliseconds) return true;
        // The check above keeps the remainder above zero: 100 wanted and 30 elapsed leaves 70. An
        // early return just loops to dispatch and measure again.
        system.WaitForWork(milliseconds - elapsed);
    }
}

int AddPoller(std::function<void()> poll) { return System().AddPoller(std::move(poll)); }
void RemovePoller(int id) { System().RemovePoller(id); }

}  // namespace fw
