#pragma once
// "Help Pages": one page of the interface's help, opened with a title and a
// page path relative to the help folder "ButtonHelp" beside the program.
//
// The pages are HTML; this viewer shows their text (see HelpText.h) in a
// read-only edit rather than in a browser, which the framework does not
// have. Pages carry no links the viewer follows, so Back and Next move
// through the pages this viewer was sent to; Stop has nothing to stop (a
// page is read at once); Print says that printing is not offered here. A
// page that is missing or cannot be read says so in the view.
//
// The viewer can be sized; the page view follows, keeping margins of 10
// (right) and 15 (bottom) pixels.

#include <vector>

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class HTMLHelpDlg : public CDialog {
public:
    static constexpr const char* kPlaceKey = "kovalt_htmlHelpDlg";
    static constexpr UINT_PTR kNavigateTimer = 1025;
    static constexpr UINT kNavigateTimerMs = 50;
    static constexpr const char* kHelpFolder = "ButtonHelp\\";
    static constexpr int kRightMargin = 10;
    static constexpr int kBottomMargin = 15;

    HTMLHelpDlg(const CString& title, const CString& page, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;

    // Shows the page (relative to the help folder) and makes it the newest
    // of the viewer's pages.
    void NavigateToPage(const CString& page);
    void OnBack();
    void OnNext();
    void OnPrint();

    // "%sButtonHelp\\%s" of the program folder and the page.
    static CString PageUrl(const CString& page);
    // The program folder, with its trailing separator.
    static CString ProgramFolder();

    const CString& Title() const { return m_title; }
    const CString& Page() const { return m_page; }
    // The page shown, as a path; empty before the first.
    CString CurrentUrl() const;

private:
    void Show(const CString& url);
    LRESULT OnSize(WPARAM type, LPARAM size);

    CString m_title;
    CString m_page;
    std::vector<CString> m_history;
    int m_current = -1;
};

// The help viewer, modally, with a title and a page of the help folder.
int ShowHelpPage(const CString& title, const CString& page, CWnd* parent = nullptr);
