// DLLs of Windows: LoadLibraryW, GetProcAddress, FreeLibrary.
#include <windows.h>

#include "devices/faro/DynamicLibrary.h"
#include "devices/win32/Win32Text.h"

namespace faro {
namespace {

using devices::win32::Wide;

std::string SystemText(DWORD code) {
    const std::string message = devices::win32::SystemMessage(code);
    // When the system has no text for the code, the number itself is reported: code 126 would give
    // "system error 126".
    return message.empty() ? "system error " + std::to_string(code) : message;
}

}  // namespace

LibraryHandle LoadDynamicLibrary(const std::string& fileName, std::string* error) {
    HMODULE module = LoadLibraryW(Wide(fileName).c_str());
    // The text is written only on failure, so after a success the caller's string keeps its old
    // content. A null error pointer is accepted.
    if (!module && error) *error = SystemText(GetLastError());
    return module;
}

void* FindLibraryEntry(LibraryHandle library, const char* name) {
    if (!library || !name) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

// Windows counts loads per module, so this drops one reference; once the last is gone, pointers
// from FindLibraryEntry dangle.
bool FreeDynamicLibrary(LibraryHandle library) { return library && FreeLibrary(static_cast<HMODULE>(library)); }

// Windows loads only real DLLs.
void AddFakeLibrary(const std::string&, std::map<std::string, void*>) {}
void RemoveFakeLibraries() {}
int FakeLibrariesLoaded() { return 0; }

}  // namespace faro
