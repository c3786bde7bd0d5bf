#pragma once
// Opens a document with the program the system associates with it, or runs
// a program, as the shell does for a double click. show is the ShowWindow
// command the opened window starts with (SW_SHOW, 5, for a document). The
// two trailing options are the library's own and are passed as 0.
//
// On Windows the shell opens it; the native build has no shell, so nothing
// opens there. Tests put an opener of their own in place for the time they
// run.

#include <functional>

#include "platform/base/CString.h"

class CAppLauncher {
public:
    // True when the document was opened (the program started).
    static bool Launch(const CString& path, const char* parameters, const char* directory, int show, int options,
                       int reserved);

    using Opener = std::function<bool(const CString& path, const CString& parameters, const CString& directory,
                                      int show)>;
    // Replaces the platform's opener (null: back to the platform's).
    static void OverrideOpener(Opener opener);
};

namespace kova::ui {
// The platform's opener; defined once per build (CAppLauncher.cpp or the
// Win32 file).
bool PlatformOpen(const CString& path, const CString& parameters, const CString& directory, int show);
}  // namespace kova::ui
