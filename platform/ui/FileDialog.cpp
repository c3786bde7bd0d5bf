/*
 * Keeps one process-wide provider that shows file dialogs and lets CFileDialog run it.
 * SetFileDialogProvider swaps the provider under a mutex; DoModal copies it under the same mutex,
 * completes the request and calls the copy.
 */
#include "platform/ui/FileDialog.h"

#include <mutex>
#include <utility>

#include "platform/ui/CWnd.h"

namespace fw {

namespace {

std::mutex& ProviderLock() {
    // Created on first use, so a provider can be installed during static initialisation, whatever
    // the order of the source files.
    static std::mutex lock;
    return lock;
}

FileDialogProvider& Provider() {
    static FileDialogProvider provider;
    return provider;
}

}  // namespace

FileDialogProvider SetFileDialogProvider(FileDialogProvider provider) {
    std::lock_guard<std::mutex> guard(ProviderLock());
    // After the swap the parameter holds the old provider, which a caller can keep and install
    // again later.
    std::swap(Provider(), provider);
    return provider;
}

}  // namespace fw

CFileDialog::CFileDialog(BOOL openFileDialog, const CString& defaultExtension, const CString& fileName, DWORD flags,
                         const CString& filter, CWnd* parent)
    : m_parent(parent) {
    m_request.open = openFileDialog != FALSE;
    m_request.defaultExtension = defaultExtension;
    m_request.fileName = fileName;
    m_request.flags = flags;
    m_request.filter = filter;
}

int CFileDialog::DoModal() {
    // The copy is called after the lock is released. The dialog may stay open for long, and a
    // provider that called SetFileDialogProvider under the lock would block on it.
    fw::FileDialogProvider provider;
    {
        std::lock_guard<std::mutex> guard(fw::ProviderLock());
        provider = fw::Provider();
    }
    if (!provider) return IDCANCEL;
    fw::FileDialogRequest request = m_request;
    request.initialFolder = InitialFolder;
    request.title = Title;
    // The owner's handle is read now and not in the constructor, so the parent may get its window
    // in between; the parent object must still exist here.
    request.owner = m_parent ? m_parent->m_hWnd : nullptr;
    CString path;
    if (!provider(request, &path) || path.IsEmpty()) return IDCANCEL;
    // Reached only after a choice, so cancelling a second run keeps the path of the first.
    m_path = path;
    return IDOK;
}
