#pragma once
// Text exchange for the library's name and text fields: the control's window
// text to the member and back, exactly as it is. Nothing is trimmed or
// translated: leading and trailing blanks of a name the user typed are the
// user's (they reach Korvane as typed), and a translated member would come
// back changed on the next exchange. Works with edits, statics and combo
// boxes with an edit field.

#include "platform/base/CString.h"

class CDataExchange;

void DDX_TextTev(CDataExchange* dx, int id, CString& value);
