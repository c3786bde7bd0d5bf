// The message filter of Windows Vista and later. The function is looked up in
// user32.dll at run time rather than linked, so that the program still starts
// where it does not exist.
#include <windows.h>

#include "devices/rds/MessageFilter.h"

namespace Rds::Api {

bool AllowMessagesThroughFilter(HWND window, UINT registeredMessage) {
    using FilterFunction = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    HMODULE user32 = LoadLibraryW(L"user32.dll");
    if (!user32) return false;
    auto filter = reinterpret_cast<FilterFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilterEx")));
    bool applied = false;
    constexpr DWORD allow = 1;  // MSGFLT_ALLOW
    if (filter && filter(window, WM_COPYDATA, allow, nullptr)) {
        filter(window, registeredMessage, allow, nullptr);
        applied = true;
    }
    FreeLibrary(user32);
    return applied;
}

}  // namespace Rds::Api
