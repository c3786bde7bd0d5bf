#pragma once
// The language table: every text the user sees passes through the global
// TevLang, which hands back the text of the loaded table for it, or the text
// itself. The running program starts with no table (every text passes through
// unchanged); ChangeLanguage loads one.
//
// Table file format (UTF-8 text, an optional byte-order mark first):
//   - one entry per line: the original text, one TAB, the translated text;
//   - in both texts \n, \r, \t and \\ stand for a line feed, a carriage
//     return, a tab and a backslash (texts such as the arm-button legends
//     carry line breaks); a backslash before any other character is an error;
//   - lines that are empty or start with '#' are ignored; a line may end
//     with "\r\n" or "\n";
//   - a later entry for the same original text replaces an earlier one;
//   - an entry with an empty original text is an error.
// Matching is exact: case, blanks and punctuation all count, so " Accept /
// Cancel" and "Accept / Cancel" are two entries.
// A file that breaks any rule, is larger than kMaxTableBytes or cannot be
// read is refused as a whole and the table in force stays: a half-loaded
// table would leave the user with dialogs in two languages.

#include <cstddef>
#include <map>
#include <string>

#include "platform/base/CString.h"

class CWnd;

class TevLanguageSupport {
public:
    // Flags of Translate(CWnd*, int).
    enum : int {
        kCaptionOnly = 0,
        kCaptionAndControls = 1,  // the caption and every label-like control
    };
    static constexpr size_t kMaxTableBytes = 4u * 1024u * 1024u;

    TevLanguageSupport() = default;

    // The translation of `text`, or `text` itself when the table has none.
    CString Translate(const CString& text) const;
    CString operator()(const CString& text) const { return Translate(text); }

    // Translates a window in place: its caption and, with kCaptionAndControls,
    // the texts of its statics, buttons, check and radio boxes, group boxes
    // and picture buttons (whose text is their tool tip). Edits, lists and
    // combo boxes hold data, not labels, and are left alone. Controls are
    // known from the dialog's template, so a window that is not a CDialog has
    // only its caption translated. Labels without an id of their own are
    // translated too.
    void Translate(CWnd* dialog, int flags) const;

    // Asks the user for a table file (a small dialog of the library) and
    // loads it; an empty name goes back to no table. A table that cannot be
    // loaded is reported in a message box and the table in force stays.
    // Returns true when a new table (or none) is in force. Windows already
    // open keep their texts until they are translated again.
    bool ChangeLanguage();
    // Loads the table file `path`; an empty path unloads the table. On
    // failure the table in force stays and `error` (when given) says why.
    bool ChangeLanguage(const CString& path, CString* error = nullptr);

    // Parses a table held in memory, with the rules of the file format.
    bool LoadTable(const std::string& content, CString* error = nullptr);
    void Unload();

    // A table is in force (possibly one without entries).
    bool HasTable() const { return m_loaded; }
    size_t EntryCount() const { return m_table.size(); }
    // The file the table in force came from; empty for none or a table
    // loaded from memory.
    CString TablePath() const { return m_tablePath; }

private:
    std::map<std::string, std::string> m_table;
    CString m_tablePath;
    bool m_loaded = false;
};

// The one translation object of the program.
extern TevLanguageSupport TevLang;
