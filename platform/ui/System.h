#pragma once
// Free functions of the framework over the active backend: message boxes,
// beeps, time, waits and the message pump.

#include <functional>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CWnd;

// A message box over the active window, captioned with the application's name.
int AfxMessageBox(const CString& text, UINT type = MB_OK);

void Beep(DWORD frequency, DWORD milliseconds);
// FALSE when the sound could not be played.
BOOL MessageBeep(UINT type);

DWORD GetTickCount();
void Sleep(DWORD milliseconds);

void PostQuitMessage(int exitCode);
UINT RegisterWindowMessage(const CString& name);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hwnd);
HWND FindWindow(const CString& title);
// The system's left mouse button down (or up) where the pointer is.
void SendMouseButton(bool leftDown);
// The platform's handle of an icon resource (what WM_QUERYDRAGICON answers).
LRESULT IconHandle(int iconId);

namespace fw {

enum class PumpResult { Dispatched, Idle, Quit };
// Takes one message and, unless the application's filter consumes it,
// dispatches it. Idle when nothing was waiting (only without wait).
PumpResult PumpOne(bool wait);
// Offers a message to the framework windows from its window up to its
// top-level window; true when one of them consumed it.
bool WalkPreTranslateTree(MSG* msg);

// Takes and dispatches one message through the application's filter. With
// wait, blocks until a message arrives. Returns false when the message was
// WM_QUIT, which is posted again so that every enclosing loop sees it too.
bool PumpMessage(bool wait);
// Dispatches every message that is waiting; false when WM_QUIT was seen.
bool ProcessPendingMessages();
// Waits `milliseconds` of the backend's clock; with pump, messages and timers
// are dispatched meanwhile. Returns false when WM_QUIT ended the wait early.
bool Wait(DWORD milliseconds, bool pump);

int AddPoller(std::function<void()> poll);
void RemovePoller(int id);

}  // namespace fw
