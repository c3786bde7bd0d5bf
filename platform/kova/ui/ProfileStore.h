#pragma once
// The framework's profile store as the library reaches it: through the given
// application object, else the running one, else the platform directly (a
// tool without an application object shares the same store).

#include "platform/base/CString.h"

class CWinApp;

namespace kova::ui {

bool ReadProfileString(CWinApp* app, const CString& section, const CString& entry, CString* value);
bool WriteProfileString(CWinApp* app, const CString& section, const CString& entry, const CString& value);
// An integer entry: decimal digits with an optional sign, nothing else
// (blanks around it allowed); false for anything else or out of int range.
bool ReadProfileInt(CWinApp* app, const CString& section, const CString& entry, int* value);
bool WriteProfileInt(CWinApp* app, const CString& section, const CString& entry, int value);

}  // namespace kova::ui
