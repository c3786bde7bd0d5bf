// Documents and programs opened through the shell.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/kova/ui/CAppLauncher.h"

namespace kova::ui {

namespace {
std::wstring Wide(const CString& text) {
    const std::u16string utf16 = fw::Utf8ToUtf16(text.str());
    return std::wstring(utf16.begin(), utf16.end());
}
}  // namespace

bool PlatformOpen(const CString& path, const CString& parameters, const CString& directory, int show) {
    const std::wstring file = Wide(path);
    const std::wstring arguments = Wide(parameters);
    const std::wstring folder = Wide(directory);
    // ShellExecuteW reports success with a value above 32; failures (no such
    // file, no associated program, out of memory) are the small codes below.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", file.c_str(), arguments.empty() ? nullptr : arguments.c_str(),
                      folder.empty() ? nullptr : folder.c_str(), show));
    return result > 32;
}

}  // namespace kova::ui
