#pragma once
// CFileDialog: the platform's dialog that lets the user choose a file to
// open. The dialog itself is the backend's: the Win32 backend installs the
// system's file dialog when it is linked; without a provider (a backend that
// has none) DoModal answers IDCANCEL, as if the user had cancelled. Tests
// install a provider of their own to play the user.
//
// The filter is written as the framework has always taken it: pairs of a
// description and a pattern, each part ended by '|' ("Jx File (*.jx)|*.jx|").

#include <functional>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CWnd;

namespace fw {

// Option bits of the file dialog, as Windows numbers them.
enum FileDialogFlags : DWORD {
    kOfnHideReadOnly = 0x00000004,
    kOfnPathMustExist = 0x00000800,
    kOfnFileMustExist = 0x00001000,
    kOfnEnableSizing = 0x00800000,
};

struct FileDialogRequest {
    bool open = true;
    CString defaultExtension;  // added to a name typed without one
    CString fileName;          // the name field's first text
    CString filter;
    CString initialFolder;
    CString title;             // empty: the platform's own title
    DWORD flags = 0;
    HWND owner = nullptr;
};

// Shows the dialog for the request; true with the chosen path when the user
// chose a file, false when the dialog was cancelled or could not be shown.
using FileDialogProvider = std::function<bool(const FileDialogRequest& request, CString* path)>;
// Installs a provider (an empty one: none); returns the one it replaces.
FileDialogProvider SetFileDialogProvider(FileDialogProvider provider);

}  // namespace fw

class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const CString& defaultExtension = CString(),
                const CString& fileName = CString(), DWORD flags = 0, const CString& filter = CString(),
                CWnd* parent = nullptr);

    // Set before DoModal; they start empty.
    CString InitialFolder;
    CString Title;

    // IDOK when the user chose a file, IDCANCEL otherwise.
    int DoModal();
    // The chosen file's full path; empty before a choice.
    CString GetPathName() const { return m_path; }

private:
    fw::FileDialogRequest m_request;
    CWnd* m_parent;
    CString m_path;
};
