/*
 * Formats beeps and message boxes as single text lines and appends them to a log file. Quoting and
 * the name lookups feed the line builders, whose results a caller hands to the append step. No
 * state is kept between calls: the environment variable is read and the file opened and closed for
 * each line.
 */
#include "platform/ui/win32/Win32Api.h"

#include "platform/ui/win32/EventLog.h"

#include <cstdio>

namespace fw::win32 {

// Escaping line breaks keeps a record on one line, and escaping the backslash keeps a typed \n
// distinct from a real break.
std::string QuoteForEventLog(const CString& text) {
    std::string out = "\"";
    for (char c : text.str()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

std::string MessageBoxButtonsName(UINT type) {
    // The type also carries icon and other flags, so the button field is masked out first:
    // MB_YESNO | MB_ICONQUESTION is 0x24 and leaves 4, YESNO.
    switch (type & MB_TYPEMASK) {
    case MB_OK: return "OK";
    case MB_OKCANCEL: return "OKCANCEL";
    case MB_ABORTRETRYIGNORE: return "ABORTRETRYIGNORE";
    case MB_YESNOCANCEL: return "YESNOCANCEL";
    case MB_YESNO: return "YESNO";
    case MB_RETRYCANCEL: return "RETRYCANCEL";
    case MB_CANCELTRYCONTINUE: return "CANCELTRYCONTINUE";
    default: return "0x" + CString::Formatted("%X", static_cast<unsigned>(type & MB_TYPEMASK)).str();
    }
}

std::string MessageBoxIconName(UINT type) {
    switch (type & MB_ICONMASK) {
    case 0: return "NONE";
    case MB_ICONHAND: return "ERROR";
    case MB_ICONQUESTION: return "QUESTION";
    case MB_ICONEXCLAMATION: return "WARNING";
    case MB_ICONASTERISK: return "INFORMATION";
    default: return "0x" + CString::Formatted("%X", static_cast<unsigned>(type & MB_ICONMASK)).str();
    }
}

std::string DialogResultName(int result) {
    switch (result) {
    case IDOK: return "OK";
    case IDCANCEL: return "CANCEL";
    case IDABORT: return "ABORT";
    case IDRETRY: return "RETRY";
    case IDIGNORE: return "IGNORE";
    case IDYES: return "YES";
    case IDNO: return "NO";
    case IDTRYAGAIN: return "TRYAGAIN";
    case IDCONTINUE: return "CONTINUE";
    default: return CString::Formatted("%d", result).str();
    }
}

std::string BeepLine(DWORD frequency, DWORD milliseconds) {
    return CString::Formatted("beep frequency=%lu duration=%lu", static_cast<unsigned long>(frequency),
                              static_cast<unsigned long>(milliseconds))
        .str();
}

std::string MessageBeepLine(UINT type) { return CString::Formatted("messagebeep type=0x%08X", type).str(); }

std::string MessageBoxLine(const CString& caption, const CString& text, UINT type, int answer) {
    return "messagebox caption=" + QuoteForEventLog(caption) + " text=" + QuoteForEventLog(text) +
           " buttons=" + MessageBoxButtonsName(type) + " icon=" + MessageBoxIconName(type) +
           " answer=" + DialogResultName(answer);
}

void AppendEventLog(const std::string& line) {
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(L"KOVA_EVENT_LOG", path, static_cast<DWORD>(std::size(path)));
    // Zero means not set or empty; a value at least as large as the buffer is the size needed,
    // with no usable path stored.
    if (length == 0 || length >= std::size(path)) return;
    // Binary append keeps "\n" as one byte and earlier records in place.
    FILE* file = _wfopen(path, L"ab");
    if (!file) return;
    std::string record = line + "\n";
    fwrite(record.data(), 1, record.size(), file);
    fclose(file);
}

}  // namespace fw::win32
