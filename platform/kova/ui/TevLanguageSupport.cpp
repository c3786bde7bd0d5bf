/*
 * Holds the table of translated texts and applies it to single strings and to open dialogs. A
 * table travels from the path dialog through ChangeLanguage(path) and the bounded file read into
 * LoadTable, which replaces the current table only after the whole content has parsed. Lookups
 * then go through Translate, whose window form calls the string form for the caption and for each
 * label. Everything works on one shared object, TevLang, which has no lock of its own.
 */
#include "platform/kova/ui/TevLanguageSupport.h"

#include <utility>

#include "platform/kova/ui/FileText.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"

TevLanguageSupport TevLang;

namespace {

// Undoes the escapes of the table format; false on a backslash before any
// other character (or at the end of the text).
bool Unescape(const std::string& raw, std::string* out) {
    out->clear();
    out->reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c != '\\') {
            out->push_back(c);
            continue;
        }
        // Steps on to the character after the backslash. Text that ends here has an unfinished
        // escape.
        if (++i == raw.size()) return false;
        switch (raw[i]) {
        case 'n': out->push_back('\n'); break;
        case 'r': out->push_back('\r'); break;
        case 't': out->push_back('\t'); break;
        case '\\': out->push_back('\\'); break;
        default: return false;
        }
    }
    return true;
}

// Decides which controls carry fixed wording. A kind not listed here keeps its text, which
// protects user data in edits and lists, so a new label-like kind has to be added to be
// translated.
bool IsLabelKind(fw::ControlKind kind) {
    switch (kind) {
    case fw::ControlKind::Static:
    case fw::ControlKind::PushButton:
    case fw::ControlKind::DefPushButton:
    case fw::ControlKind::CheckBox:
    case fw::ControlKind::RadioButton:
    case fw::ControlKind::GroupBox:
    case fw::ControlKind::PictureButton:
        return true;
    default:
        return false;
    }
}

// The library's own small dialog that asks for the table file.
const fw::DialogTemplate kChangeLanguageTemplate{
    32201,
    "Change Language",
    220,
    62,
    fw::kDialogSystemMenu | fw::kDialogTopmost,
    {
        {fw::ControlKind::Static, fw::kStaticId, "Language table file (empty for none):", 7, 7, 206, 9},
        {fw::ControlKind::Edit, 1000, "", 7, 19, 206, 14, fw::kTabStop | fw::kBorder},
        {fw::ControlKind::DefPushButton, IDOK, "OK", 109, 41, 50, 14, fw::kTabStop},
        {fw::ControlKind::PushButton, IDCANCEL, "Cancel", 163, 41, 50, 14, fw::kTabStop},
    },
};

// m_path carries the path both ways: it fills the edit when the dialog opens and holds the typed
// text once OK has ended it.
class ChangeLanguageDialog : public CDialog {
public:
    explicit ChangeLanguageDialog(const CString& path) : CDialog(kChangeLanguageTemplate), m_path(path) {}

    CString m_path;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // This dialog is translated with the table still in force, since the new one is loaded
        // after it closes.
        TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1000, m_path); }
};

}  // namespace

CString TevLanguageSupport::Translate(const CString& text) const {
    if (m_table.empty()) return text;
    auto it = m_table.find(text.str());
    return it == m_table.end() ? text : CString(it->second);
}

void TevLanguageSupport::Translate(CWnd* dialog, int flags) const {
    if (!dialog || !dialog->m_hWnd) return;
    if (m_table.empty()) return;  // every text would stay as it is
    const CString caption = dialog->GetWindowText();
    // The key is the text the window shows now. A caption that is already translated is looked up
    // in its translated form and normally has no entry, so a second call leaves it alone.
    const CString translatedCaption = Translate(caption);
    if (translatedCaption != caption) dialog->SetWindowText(translatedCaption);
    if (!(flags & kCaptionAndControls)) return;
    auto* withTemplate = dynamic_cast<CDialog*>(dialog);
    if (!withTemplate) return;
    // The controls come in template order, so each window is matched with
    // its template entry by position; labels that share an id are reached too.
    const auto& controls = withTemplate->Template().controls;
    const std::vector<HWND> windows = fw::System().GetChildWindows(dialog->m_hWnd);
    // Stops at the shorter of the two lists, so a child window added at run time after the
    // template's controls has no entry to match and is skipped.
    for (size_t i = 0; i < windows.size() && i < controls.size(); ++i) {
        if (!IsLabelKind(controls[i].kind)) continue;
        const CString text = fw::System().GetWindowText(windows[i]);
        const CString translated = Translate(text);
        if (translated != text) fw::System().SetWindowText(windows[i], translated);
    }
}

bool TevLanguageSupport::LoadTable(const std::string& content, CString* error) {
    // Entries are collected in a local map. Any return through fail drops it and leaves m_table,
    // m_tablePath and m_loaded as they were.
    std::map<std::string, std::string> table;
    size_t start = 0;
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    int lineNumber = 0;
    auto fail = [&](const char* why) {
        if (error) *error = CString::Formatted("line %d: %s", lineNumber, why);
        return false;
    };
    while (start < content.size()) {
        ++lineNumber;
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        // For a last line without a line feed this becomes size + 1, which also ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Comment lines are skipped before the format checks, so they may contain tabs or single
        // backslashes.
        if (line.empty() || line[0] == '#') continue;
        if (line.find('\0') != std::string::npos) return fail("a NUL character (not a text file)");
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) return fail("no TAB between the original and the translated text");
        if (line.find('\t', tab + 1) != std::string::npos) return fail("more than one TAB");
        std::string original, translated;
        if (!Unescape(line.substr(0, tab), &original) || !Unescape(line.substr(tab + 1), &translated))
            return fail("a backslash that is not one of \\n, \\r, \\t, \\\\");
        if (original.empty()) return fail("an empty original text");
        table[std::move(original)] = std::move(translated);
    }
    m_table = std::move(table);
    // A table from memory has no file. ChangeLanguage relies on this order and sets its path after
    // LoadTable returns.
    m_tablePath.Empty();
    m_loaded = true;
    return true;
}

void TevLanguageSupport::Unload() {
    m_table.clear();
    m_tablePath.Empty();
    m_loaded = false;
}

bool TevLanguageSupport::ChangeLanguage(const CString& path, CString* error) {
    if (path.IsEmpty()) {
        Unload();
        return true;
    }
    std::string content;
    switch (kova::ui::ReadFileBounded(path, kMaxTableBytes, &content)) {
    case kova::ui::ReadResult::Ok:
        break;
    case kova::ui::ReadResult::CannotOpen:
        if (error) *error = "the file cannot be opened";
        return false;
    case kova::ui::ReadResult::TooLarge:
        if (error) *error = CString::Formatted("the file is larger than %u bytes", static_cast<unsigned>(kMaxTableBytes));
        return false;
    case kova::ui::ReadResult::ReadError:
        if (error) *error = "the file cannot be read";
        return false;
    }
    if (!LoadTable(content, error)) return false;
    m_tablePath = path;
    return true;
}

bool TevLanguageSupport::ChangeLanguage() {
    // Offers the path in force, so pressing OK without typing loads the same file again.
    ChangeLanguageDialog dialog(m_tablePath);
    if (dialog.DoModal() != IDOK) return false;
    CString path = dialog.m_path;
    path.Trim();  // a path typed with a stray blank is still meant as that path
    // The path overload reports failure through this text without showing anything itself, which
    // leaves the message box to this interactive form.
    CString error;
    if (ChangeLanguage(path, &error)) return true;
    AfxMessageBox(Translate("Could not load the language table.") + "\n" + path + "\n" + error, MB_ICONSTOP);
    return false;
}
