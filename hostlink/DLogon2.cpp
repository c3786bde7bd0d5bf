/*
 * Runs a dialog in which the user picks a host and one of its instruments from a tree, and hands
 * the pick back through public members. The caller's host name, port and instrument name seed the
 * tree when the dialog opens; the tree starts out filtered by instrument type, and a check box
 * switches to the full list. OK writes the pick to the members once the tree yields a valid one,
 * while Cancel raises the application's stop request. The window's place is saved on destroy and
 * restored on show.
 */
#include "hostlink/DLogon2.h"

#include "app/TarrowApp.h"
#include "app/ToolDialogs.h"
#include "hostlink/StepLog.h"
#include "platform/kova/ui/DataExchangeTev.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/LogonDialog.h"

using namespace res;

namespace {

// The instrument types the filtered list shows.
void AddReturnFilter(KovaBrowseTreeCtrl& tree) {
    // Both ends are inclusive: {6, 6} adds the single code 6 and {105, 107} adds three codes. Type
    // 117 falls in the gap before 118, so it appears only with Show All.
    const int ranges[][2] = {{6, 6},     {12, 12},   {39, 39},   {48, 57},   {77, 77},   {105, 107}, {118, 120},
                             {125, 136}, {147, 147}, {163, 182}, {190, 201}, {204, 207}};
    for (const auto& range : ranges)
        for (int code = range[0]; code <= range[1]; ++code)
            tree.AddItemToReturnFilterSet(KovaBrowseTreeCtrl::kInstrumentKind, code);
}

}  // namespace

DLogon2::DLogon2(CWnd* parent) : CDialog(LogonDialogTemplate(), parent) {
    MapCommand(kLogonShowAll, [this] { OnShowAllClicked(); });
    MapNotification(kLogonTree, LBN_DBLCLK, [this] { OnOK(); });
    MapCommand(kLogonHelp, [] { ToolDialogs::Help("Connection/Startup Info", "Arms\\StartUp\\index.htm"); });
}

void DLogon2::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kLogonTree, Tree);
    DDX_Check(dx, kLogonShowAll, ShowAll);
    DDX_TextTev(dx, kLogonUser, UserName);
    DDX_Check(dx, kLogonConnectArm, ConnectToArm);
    DDX_Check(dx, kLogonConfigure, ConfigureInstrument);
}

BOOL DLogon2::OnInitDialog() {
    CDialog::OnInitDialog();
    Tree.SetPickInfo(HostComputerName, InstrumentName);
    Tree.SetHostPort(HostPort);
    Tree.InitializeNoRefresh();
    // The set is emptied and refilled before RefreshFiltered, so the first list already keeps to
    // these types.
    Tree.ClearReturnFilterSet();
    AddReturnFilter(Tree);
    Tree.SetBroadcastFilters(KovaBrowseTreeCtrl::kInstrumentKind, 0);
    Tree.RefreshFiltered();
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

void DLogon2::OnShowAllClicked() {
    // Fetches the box's new state into ShowAll; without this the test below would use the value
    // from before the click.
    UpdateData(TRUE);
    if (ShowAll) Tree.RefreshAll();
    else Tree.RefreshFiltered();
}

void DLogon2::OnOK() {
    CString host, name;
    int id = 0;
    if (!Tree.GetResult(host, id, name)) {
        AfxMessageBox(TevLang(kInvalidPick), MB_OK | MB_ICONWARNING);
        return;
    }
    // The pick is still in locals here, so a failed exchange leaves the dialog open and the host
    // and instrument members untouched.
    if (!UpdateData(TRUE)) return;
    HostComputerName = host;
    InstrumentId = id;
    InstrumentName = name;
    LogStep(CString::Formatted("log-on dialog picked host=\"%s\" instrument=%d name=\"%s\"", host.c_str(), id,
                               name.c_str()));
    EndDialog(IDOK);
}

// Also the close box: the dialog framework closes as Cancel.
void DLogon2::OnCancel() {
    // Set before the dialog closes, so whoever waits on DoModal already finds the request raised.
    theApp.StopRequest = 1;
    CDialog::OnCancel();
}

void DLogon2::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
}

void DLogon2::OnDestroy() {
    // Saved before the base handler runs, while the window still has a rectangle to read.
    PersistentWnd::SaveWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}
