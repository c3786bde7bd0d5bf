/*
 * Shows help pages as plain text in a dialog and keeps a history of them. OnInitDialog starts a
 * timer; when it fires, NavigateToPage builds the path, extends the history and calls Show, which
 * reads the file and puts its text or a message into the view. Back and Next only move m_current
 * through m_history and call Show again, so a page is read from disk anew at each visit.
 */
#include "tools/HTMLHelpDlg.h"

#include <string>

#include "app/TarrowApp.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/KovaFolders.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/System.h"
#include "platform/ui/WindowSystem.h"
#include "res/ViewerDialogs.h"
#include "tools/HelpText.h"

using namespace res::help;

namespace {

// The page paths name folders with '\', as Windows writes them; '/' serves
// on every platform, Windows included.
CString FilePathOf(const CString& url) {
    // The change is made on a copy, so the url keeps its '\' in the history and in the messages of
    // Show.
    std::string path = url.str();
    for (char& c : path)
        if (c == '\\') c = '/';
    return CString(path);
}

}  // namespace

HTMLHelpDlg::HTMLHelpDlg(const CString& title, const CString& page, CWnd* parent)
    : CDialog(res::HelpDialogTemplate(), parent), m_title(title), m_page(page) {
    MapCommand(kBack, [this] { OnBack(); });
    MapCommand(kNext, [this] { OnNext(); });
    MapCommand(kPrint, [this] { OnPrint(); });
    MapMessage(WM_SIZE, [this](WPARAM type, LPARAM size) { return OnSize(type, size); });
}

CString HTMLHelpDlg::ProgramFolder() {
    // PageUrl adds no separator, so the host's folder has to end in one already.
    if (theApp.HostLink && !theApp.HostLink->ProgramFolder.IsEmpty()) return theApp.HostLink->ProgramFolder;
    return FolderOfPath(fw::System().ModulePath());
}

CString HTMLHelpDlg::PageUrl(const CString& page) { return ProgramFolder() + kHelpFolder + page; }

CString HTMLHelpDlg::CurrentUrl() const {
    // Before the first page m_current is -1, which as a size_t would index far outside the
    // history.
    return m_current >= 0 ? m_history[static_cast<size_t>(m_current)] : CString();
}

BOOL HTMLHelpDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    if (!m_title.IsEmpty()) SetWindowText(m_title);
    // The page is read when the timer message arrives, after this method has returned. With an
    // empty page no timer starts.
    if (!m_page.IsEmpty()) SetTimer(kNavigateTimer, kNavigateTimerMs);
    return TRUE;
}

void HTMLHelpDlg::OnTimer(UINT_PTR id) {
    if (id == kNavigateTimer) {
        // A window timer repeats until it is killed; left running, it would add the page to the
        // history every 50 ms.
        KillTimer(kNavigateTimer);
        NavigateToPage(m_page);
        return;
    }
    CDialog::OnTimer(id);
}

void HTMLHelpDlg::NavigateToPage(const CString& page) {
    const CString url = PageUrl(page);
    // Pages ahead of the current one are dropped first: with three pages and m_current at 0, the
    // history shrinks to one and the new page becomes index 1.
    if (m_current + 1 < static_cast<int>(m_history.size())) m_history.resize(static_cast<size_t>(m_current + 1));
    m_history.push_back(url);
    m_current = static_cast<int>(m_history.size()) - 1;
    Show(url);
}

void HTMLHelpDlg::Show(const CString& url) {
    std::string bytes;
    CString text;
    switch (helptext::ReadPage(FilePathOf(url), &bytes)) {
    case helptext::ReadResult::Read:
        text = helptext::PageText(bytes);
        if (text.IsEmpty()) text = TevLang("This help page has no text.");
        break;
    case helptext::ReadResult::TooLarge:
        text = TevLang("This help page is too large to be shown:") + "\r\n" + url;
        break;
    case helptext::ReadResult::Missing:
        text = TevLang("The help page could not be found:") + "\r\n" + url;
        break;
    }
    SetDlgItemText(kPage, text);
}

void HTMLHelpDlg::OnBack() {
    if (m_current > 0) Show(m_history[static_cast<size_t>(--m_current)]);
    if (CWnd* next = GetDlgItem(kNext)) next->EnableWindow(TRUE);
}

void HTMLHelpDlg::OnNext() {
    // On the newest of three pages the test reads 3 < 3, and with no history 0 < 0; both leave the
    // view alone.
    if (m_current + 1 < static_cast<int>(m_history.size())) Show(m_history[static_cast<size_t>(++m_current)]);
}

void HTMLHelpDlg::OnPrint() { AfxMessageBox(TevLang("Printing is not offered by this help viewer.")); }

LRESULT HTMLHelpDlg::OnSize(WPARAM type, LPARAM size) {
    const LRESULT result = Default();
    CWnd* view = GetDlgItem(kPage);
    // A size message can come before the controls exist, and a minimised window has no client area
    // to lay out.
    if (!view || type == 1 /* minimised */) return result;
    const int width = LOWORD(size);
    const int height = HIWORD(size);
    // The view's top-left corner in client coordinates, from the two
    // screen rectangles: the frame around the client area is as wide on the
    // left as on the right and the bottom; the rest is the caption.
    RECT window{}, child{};
    GetWindowRect(&window);
    view->GetWindowRect(&child);
    // For a window of 416 by 338 with a client area of 400 by 300, border is 8 and top is 30; a
    // view 18 pixels from the window's left edge then has left 10 and, with the right margin, a
    // width of 380.
    const int border = ((window.right - window.left) - width) / 2;
    const int top = (window.bottom - window.top) - height - border;
    const int left = child.left - window.left - border;
    const int childTop = child.top - window.top - top;
    const int cx = width - left - kRightMargin;
    const int cy = height - childTop - kBottomMargin;
    // A window too small for the margins leaves the view at its last size.
    if (cx > 0 && cy > 0) view->MoveWindow(left, childTop, cx, cy);
    return result;
}

void HTMLHelpDlg::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlaceKey, this, PersistentWnd::kSizable);
}

void HTMLHelpDlg::OnDestroy() {
    PersistentWnd::SaveWndRect("windows", kPlaceKey, this, PersistentWnd::kSizable);
    CDialog::OnDestroy();
}

int ShowHelpPage(const CString& title, const CString& page, CWnd* parent) {
    HTMLHelpDlg dialog(title, page, parent);
    return dialog.DoModal();
}
