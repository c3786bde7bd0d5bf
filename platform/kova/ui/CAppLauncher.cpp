/*
 * Passes a launch request to the replacement opener if one is set, otherwise to the platform's.
 * The replacement is shared by all callers and guarded by g_mutex.
 */
#include "platform/kova/ui/CAppLauncher.h"

#include <mutex>

namespace {
std::mutex g_mutex;
CAppLauncher::Opener g_override;
}  // namespace

bool CAppLauncher::Launch(const CString& path, const char* parameters, const char* directory, int show, int, int) {
    if (path.IsEmpty()) return false;
    const CString arguments = parameters ? CString(parameters) : CString();
    const CString folder = directory ? CString(directory) : CString();
    // Copied under the lock but called after its release, so an opener may itself call Launch or
    // OverrideOpener without deadlock.
    Opener opener;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        opener = g_override;
    }
    if (opener) return opener(path, arguments, folder, show);
    return kova::ui::PlatformOpen(path, arguments, folder, show);
}

void CAppLauncher::OverrideOpener(Opener opener) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = std::move(opener);
}

#ifndef _WIN32
bool kova::ui::PlatformOpen(const CString&, const CString&, const CString&, int) { return false; }
#endif
