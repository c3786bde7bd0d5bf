#include "platform/ui/CDialog.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/System.h"

CDialog::CDialog(const fw::DialogTemplate& dialog, CWnd* parent) : m_parent(parent), m_template(&dialog) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    if (m_hWnd) return -1;
    fw::WindowSystem& system = fw::System();
    HWND owner = m_parent ? m_parent->m_hWnd : nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        if (main && main != this) owner = main->m_hWnd;
    }
    bool ownerDisabled = false;
    if (owner && system.IsWindow(owner) && system.IsWindowEnabled(owner)) {
        system.EnableWindow(owner, false);
        ownerDisabled = true;
    }

    m_modalEnded = false;
    m_modalResult = -1;
    m_modalRunning = true;
    bool quit = false;
    HWND hwnd = system.CreateDialogWindow(*m_template, owner, this, false);
    if (hwnd) {
        m_ownsHandle = true;
        // Shown once initialised; a dialog that OnInitDialog already ended
        // is never shown at all.
        if (!m_modalEnded && m_hWnd) ShowWindow(SW_SHOW);
        while (!m_modalEnded) {
            if (!fw::PumpMessage(true)) {
                quit = true;
                break;
            }
        }
    }
    m_modalRunning = false;

    // The owner comes back before this window goes, so that the platform
    // hands the activation back to it rather than to another program.
    if (ownerDisabled && system.IsWindow(owner)) system.EnableWindow(owner, true);
    if (m_hWnd) DestroyWindow();
    if (quit && !m_modalEnded) return -1;
    return m_modalResult;
}

bool CDialog::Create(CWnd* parent) {
    if (m_hWnd) return false;
    if (parent) m_parent = parent;
    HWND owner = m_parent ? m_parent->m_hWnd : nullptr;
    HWND hwnd = fw::System().CreateDialogWindow(*m_template, owner, this, true);
    if (!hwnd) return false;
    m_ownsHandle = true;
    return true;
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    m_modalEnded = true;
    if (m_hWnd) {
        ShowWindow(SW_HIDE);
        // The modal loop looks at the flag after each message. Called from
        // outside its dispatch (a poller, code run between messages), the
        // end would otherwise wait for whatever message came next.
        PostMessage(WM_NULL);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // A dialog closes as if its Cancel button had been pressed; with the
        // Cancel button disabled the close is refused with a beep.
        HWND cancel = GetDlgItemHandle(IDCANCEL);
        if (cancel && !fw::System().IsWindowEnabled(cancel)) {
            fw::System().MessageBeep(0);
            return 0;
        }
        PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (!m_hWnd) return FALSE;
    return fw::System().IsDialogMessage(m_hWnd, msg) ? TRUE : FALSE;
}

void CDialog::SetDefID(int id) {
    if (m_hWnd) fw::System().SetDefaultButton(m_hWnd, id);
}
