// DLLs of Windows: LoadLibraryW, GetProcAddress, FreeLibrary.
#include <windows.h>

#include "devices/faro/DynamicLibrary.h"

namespace faro {
namespace {

std::wstring Wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string SystemText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result;
    if (n && text) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        result.resize(static_cast<size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), result.data(), bytes, nullptr, nullptr);
        while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) result.pop_back();
    }
    if (text) LocalFree(text);
    return result.empty() ? "system error " + std::to_string(code) : result;
}

}  // namespace

LibraryHandle LoadDynamicLibrary(const std::string& fileName, std::string* error) {
    HMODULE module = LoadLibraryW(Wide(fileName).c_str());
    if (!module && error) *error = SystemText(GetLastError());
    return module;
}

void* FindLibraryEntry(LibraryHandle library, const char* name) {
    if (!library || !name) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

bool FreeDynamicLibrary(LibraryHandle library) { return library && FreeLibrary(static_cast<HMODULE>(library)); }

// Windows loads only real DLLs.
void AddFakeLibrary(const std::string&, std::map<std::string, void*>) {}
void RemoveFakeLibraries() {}
int FakeLibrariesLoaded() { return 0; }

}  // namespace faro
