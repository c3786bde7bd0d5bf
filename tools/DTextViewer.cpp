/*
 * Shows a text file in a list box, one item per line. The caller sets FilePath, Title and Hint
 * before the dialog runs, since OnInitDialog reads the file and the data exchange fills the hint
 * control. The window's place is restored on showing and saved on destruction under one key.
 */
#include "tools/DTextViewer.h"

#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/ViewerDialogs.h"
#include "settings/TextFile.h"

using namespace res::textviewer;

DTextViewer::DTextViewer(CWnd* parent) : CDialog(res::TextViewerDialogTemplate(), parent) {}

void DTextViewer::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, kHint, Hint); }

BOOL DTextViewer::OnInitDialog() {
    // m_list must be attached to the control before the first AddString below.
    m_list.SubclassDlgItem(kList, this);
    CDialog::OnInitDialog();
    SetIcon(128);
    TextFile file;
    // An empty path ends like a failed open: a message, then a dialog with an empty list.
    if (FilePath.IsEmpty() || !file.Open(FilePath, CStdioFile::modeRead)) {
        AfxMessageBox(TevLang(kOpenFailed));
        return TRUE;
    }
    // The reader hands out lines in pieces of bounded length, so a file
    // without line breaks cannot make one item of unbounded size.
    CString line;
    while (file.ReadLine(line) != TextFile::kEndOfFile) m_list.AddString(line);
    file.Close();
    // A list box does not measure its items, so the scrollable width is set by hand.
    m_list.SetHorizontalExtent(500);
    SetWindowText(Title);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

void DTextViewer::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
}

void DTextViewer::OnDestroy() {
    PersistentWnd::SaveWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}
