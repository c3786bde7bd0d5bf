#pragma once
// A record of the user-facing feedback the program gives (beeps and message
// boxes), one line each, appended to the file that the environment variable
// KOVA_EVENT_LOG names. End-to-end tests read it to assert on sounds and on
// questions that were answered; without the variable nothing is written.
//
// Line forms (texts in double quotes, with \\, \", \n, \r and \t escaped):
//   beep frequency=<Hz> duration=<ms>
//   messagebeep type=0x<hex>
//   messagebox caption="<text>" text="<text>" buttons=<OK|OKCANCEL|...> icon=<NONE|ERROR|QUESTION|WARNING|INFORMATION> answer=<OK|CANCEL|...>

#include <string>

#include "platform/base/CString.h"

namespace fw::win32 {

std::string QuoteForEventLog(const CString& text);
std::string MessageBoxButtonsName(UINT type);
std::string MessageBoxIconName(UINT type);
std::string DialogResultName(int result);

std::string BeepLine(DWORD frequency, DWORD milliseconds);
std::string MessageBeepLine(UINT type);
std::string MessageBoxLine(const CString& caption, const CString& text, UINT type, int answer);

// Appends one line to the log file, when there is one.
void AppendEventLog(const std::string& line);

}  // namespace fw::win32
