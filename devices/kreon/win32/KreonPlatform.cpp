// The Kreon link's system calls on Windows.
#include <windows.h>

#include <string>

#include "devices/kreon/KreonPlatform.h"

namespace kreon {
namespace {

std::wstring Wide(const CString& text) {
    const std::u16string wide = fw::Utf8ToUtf16(text.str());
    return std::wstring(wide.begin(), wide.end());
}

CString Narrow(const wchar_t* text, size_t length) {
    return CString(fw::Utf16ToUtf8(std::u16string(text, text + length)));
}

class Win32LibraryLoader : public LibraryLoader {
public:
    LibraryHandle Load(const CString& fileName) override {
        return LoadLibraryExW(Wide(fileName).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    void* Find(LibraryHandle library, const char* name) override {
        if (!library || !name) return nullptr;
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
    }
    void Free(LibraryHandle library) override {
        if (library) FreeLibrary(static_cast<HMODULE>(library));
    }
};

}  // namespace

LibraryLoader& SystemLibraryLoader() {
    static Win32LibraryLoader loader;
    return loader;
}

bool IsAbsolutePath(const CString& path) {
    const std::string& p = path.str();
    if (p.size() >= 3 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':' &&
        (p[2] == '\\' || p[2] == '/'))
        return true;
    return p.size() >= 3 && p[0] == '\\' && p[1] == '\\';
}

int StartServerProcess(const CString& program, unsigned port, unsigned instance) {
    // The program is named both as the application (so nothing is searched
    // for and a path with spaces cannot start another program) and, quoted,
    // as the first word of the command line. A quote in the path could end
    // that word early; no Windows file name holds one.
    if (!IsAbsolutePath(program) || program.str().find('"') != std::string::npos) return ERROR_BAD_PATHNAME;
    const std::wstring application = Wide(program);
    std::wstring commandLine = L"\"" + application + L"\" Port" + std::to_wstring(port) + L" Instance" +
                               std::to_wstring(instance);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                        nullptr, nullptr, &startup, &process))
        return static_cast<int>(GetLastError());
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

bool ReadPluginRegistryPath(const CString& plugin, CString& path, int maxCharacters) {
    if (maxCharacters <= 0) return false;
    const std::wstring keyName = L"SOFTWARE\\Kreon Technologies\\Plugins\\" + Wide(plugin);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    // Room for the longest path taken, its terminating zero and one more
    // character, which tells a value that is too long.
    std::wstring value(static_cast<size_t>(maxCharacters) + 2, L'\0');
    DWORD type = 0;
    DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    const LONG result = RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) return false;
    // The stored text need not end with a zero; only the bytes that came count.
    size_t length = bytes / sizeof(wchar_t);
    if (length > value.size()) return false;
    const size_t zero = value.find(L'\0');
    if (zero < length) length = zero;
    if (length == 0 || length > static_cast<size_t>(maxCharacters)) return false;
    path = Narrow(value.data(), length);
    return true;
}

CString ProgramFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return CString();
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(name.size() * 2);
    }
    const size_t slash = name.find_last_of(L"\\/");
    return slash == std::wstring::npos ? CString() : Narrow(name.data(), slash + 1);
}

}  // namespace kreon
