/*
 * Reads and writes settings as text, choosing the store anew on each call: the given application
 * object, else the one AfxGetApp returns, else fw::System(). The integer functions are built on
 * the string ones, so both kinds take the same route. A failed integer read leaves the caller's
 * value untouched.
 */
#include "platform/kova/ui/ProfileStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/ui/CWinApp.h"
#include "platform/ui/WindowSystem.h"

namespace kova::ui {

namespace {

// Marks a missing entry: the application's GetProfileString only knows a
// default value, so a default nobody would store tells "absent" apart.
const char kAbsent[] = "\x01<absent>\x01";

}  // namespace

bool ReadProfileString(CWinApp* app, const CString& section, const CString& entry, CString* value) {
    if (!app) app = AfxGetApp();
    if (app) {
        CString read = app->GetProfileString(section, entry, kAbsent);
        if (read == kAbsent) return false;
        *value = read;
        return true;
    }
    return fw::System().GetProfileString(section, entry, value);
}

bool WriteProfileString(CWinApp* app, const CString& section, const CString& entry, const CString& value) {
    if (!app) app = AfxGetApp();
    if (app) return app->WriteProfileString(section, entry, value) != FALSE;
    return fw::System().WriteProfileString(section, entry, value);
}

bool ReadProfileInt(CWinApp* app, const CString& section, const CString& entry, int* value) {
    CString text;
    if (!ReadProfileString(app, section, entry, &text)) return false;
    text.Trim();
    // strtoll turns empty text into 0 with end at the terminator, which would pass the checks
    // below as a stored 0.
    if (text.IsEmpty()) return false;
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(text.GetString(), &end, 10);
    // strtoll stops at the first character it cannot use, so "12ab" leaves end on 'a' and is
    // refused. The int limits catch text such as 3000000000, which fits a long long without
    // ERANGE.
    if (errno == ERANGE || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) return false;
    *value = static_cast<int>(parsed);
    return true;
}

bool WriteProfileInt(CWinApp* app, const CString& section, const CString& entry, int value) {
    return WriteProfileString(app, section, entry, CString::Formatted("%d", value));
}

}  // namespace kova::ui
