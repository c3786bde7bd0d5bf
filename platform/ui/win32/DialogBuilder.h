#pragma once
// Dialog templates in memory: the framework's declaration of a dialog turned
// into the extended template (DLGTEMPLATEEX) that the dialog manager builds
// windows from. Include after Win32Api.h.

#include <vector>

#include "platform/ui/DialogTemplate.h"

namespace fw::win32 {

// Window class names of the controls; ControlKind::Tree is a list box, the
// only list that the framework's item operations (AddItem, GetItemText...)
// can drive on both backends.
const wchar_t* ControlClassName(ControlKind kind);

DWORD DialogWindowStyle(unsigned dialogStyle);
DWORD DialogExtendedStyle(unsigned dialogStyle);
DWORD ControlWindowStyle(const ControlTemplate& control);
DWORD ControlExtendedStyle(const ControlTemplate& control);

// The whole template, DWORD-aligned from its first byte as the dialog
// manager requires; pass data() to CreateDialogIndirectParamW.
std::vector<WORD> BuildDialogTemplate(const DialogTemplate& dialog);

}  // namespace fw::win32
