// The system's file-open dialog as the framework's file-dialog provider.
// Installed when the backend is linked (the linker is told to keep this
// file; see CMakeLists.txt).
#include "platform/ui/win32/Win32Api.h"

#include <commdlg.h>
#undef GetOpenFileName

#include <vector>

#include "platform/ui/FileDialog.h"

namespace {

// The framework's "description|pattern|" filter as the API's list of
// NUL-ended strings, closed by a second NUL.
std::vector<wchar_t> ApiFilter(const CString& filter) {
    std::wstring wide = fw::win32::Wide(filter);
    std::vector<wchar_t> out(wide.begin(), wide.end());
    for (wchar_t& c : out)
        if (c == L'|') c = L'\0';
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

bool ShowOpenDialog(const fw::FileDialogRequest& request, CString* path) {
    // Room for a long path; what the dialog returns never exceeds it.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring name = fw::win32::Wide(request.fileName);
    if (name.size() < file.size()) std::copy(name.begin(), name.end(), file.begin());
    const std::vector<wchar_t> filter = ApiFilter(request.filter);
    const std::wstring folder = fw::win32::Wide(request.initialFolder);
    const std::wstring title = fw::win32::Wide(request.title);
    const std::wstring extension = fw::win32::Wide(request.defaultExtension);

    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = reinterpret_cast<HWND>(request.owner);
    ofn.lpstrFilter = request.filter.IsEmpty() ? nullptr : filter.data();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    ofn.Flags = request.flags | OFN_EXPLORER;
    const BOOL chosen = request.open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    if (!chosen) return false;
    file.back() = L'\0';
    *path = fw::win32::Narrow(std::wstring(file.data()));
    return true;
}

struct Install {
    Install() { fw::SetFileDialogProvider(ShowOpenDialog); }
} install;

}  // namespace

// Referenced by the linker option that keeps this file in every program
// linked with the backend.
extern "C" int fw_win32_file_dialog_anchor = 0;
