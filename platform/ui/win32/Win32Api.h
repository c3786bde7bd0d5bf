#pragma once
// The real Windows API for the files of the Win32 backend. <windows.h> comes
// first, so that the framework's Types.h steps aside for the platform's own
// definitions; then the API's character-set macros that share their names
// with framework members (or are likely to) are removed, and the backend
// calls the W functions by their full names. Nothing outside this folder
// includes this header, and no file that includes it includes System.h,
// whose free functions (Beep, MessageBeep, Sleep...) clash with the API's.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#undef CopyFile
#undef CreateDialog
#undef CreateFile
#undef CreateFont
#undef CreateProcess
#undef CreateWindow
#undef DefWindowProc
#undef DeleteFile
#undef DispatchMessage
#undef DrawText
#undef FindFirstFile
#undef FindNextFile
#undef FindWindow
#undef GetClassName
#undef GetCommandLine
#undef GetCurrentDirectory
#undef GetDlgItemText
#undef GetMessage
#undef GetModuleFileName
#undef GetObject
#undef GetProfileInt
#undef GetProfileString
#undef GetTempPath
#undef GetUserName
#undef GetWindowText
#undef IsDialogMessage
#undef LoadBitmap
#undef LoadCursor
#undef LoadIcon
#undef LoadImage
#undef LoadString
#undef MessageBox
#undef MoveFile
#undef OutputDebugString
#undef PostMessage
#undef RegisterWindowMessage
#undef SendMessage
#undef SetCurrentDirectory
#undef SetDlgItemText
#undef SetWindowText
#undef WriteProfileString
#undef Yield

#include <string>

#include "platform/base/CString.h"

namespace fw::win32 {

// UTF-8 <-> UTF-16 at the API boundary. std::u16string and wchar_t share
// their code units on Windows, so the conversions are plain copies.
inline std::wstring Wide(const CString& text) {
    std::u16string u = Utf8ToUtf16(text.str());
    return std::wstring(u.begin(), u.end());
}

inline std::wstring Wide(const std::string& text) {
    std::u16string u = Utf8ToUtf16(text);
    return std::wstring(u.begin(), u.end());
}

inline CString Narrow(const wchar_t* text, size_t length) {
    return CString(Utf16ToUtf8(std::u16string(text, text + length)));
}

inline CString Narrow(const std::wstring& text) { return Narrow(text.data(), text.size()); }

}  // namespace fw::win32
