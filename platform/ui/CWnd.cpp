#include "platform/ui/CWnd.h"

#include <unordered_map>
#include <vector>

#include "platform/ui/CWinApp.h"
#include "platform/ui/DataExchange.h"

namespace {

// Handles to framework objects. Windows are used on the user-interface thread
// only, so the map needs no lock.
std::unordered_map<HWND, CWnd*>& HandleMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// The messages being handled, innermost last, so that Default() knows what
// to pass on without touching an object that a handler may have deleted.
thread_local std::vector<MSG> t_currentMessages;

}  // namespace

namespace fw {

namespace {
WindowSystem* g_system = nullptr;
}

WindowSystem& System() {
    if (!g_system) g_system = CreatePlatformSystem();
    if (!g_system) throw CInvalidOperationException("no window system is available");
    return *g_system;
}

void InstallSystem(WindowSystem* system) { g_system = system; }
bool HasSystem() { return g_system != nullptr; }

void AttachHandle(CWnd* wnd, HWND hwnd) {
    wnd->m_hWnd = hwnd;
    if (hwnd) HandleMap()[hwnd] = wnd;
}

void DetachHandle(CWnd* wnd) {
    if (!wnd->m_hWnd) return;
    auto it = HandleMap().find(wnd->m_hWnd);
    if (it != HandleMap().end() && it->second == wnd) HandleMap().erase(it);
    wnd->m_childWrappers.clear();
    wnd->m_hWnd = nullptr;
}

CWnd* ObjectFromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto it = HandleMap().find(hwnd);
    return it == HandleMap().end() ? nullptr : it->second;
}

LRESULT DeliverMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG current{};
    current.hwnd = wnd->m_hWnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    t_currentMessages.push_back(current);
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        t_currentMessages.pop_back();
        if (CWinApp* app = AfxGetApp()) app->ProcessWndProcException(std::current_exception(), message);
        else System().ReportUnhandledException(std::current_exception(), message);
        return 0;
    }
    t_currentMessages.pop_back();
    return result;
}

}  // namespace fw

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

CWnd::~CWnd() {
    if (m_hWnd && fw::HasSystem()) {
        if (m_ownsHandle && fw::System().IsWindow(m_hWnd)) {
            // The object dies with its window still up: take the window down
            // without calling back into a half-destroyed object.
            HWND hwnd = m_hWnd;
            fw::DetachHandle(this);
            fw::System().DestroyWindow(hwnd);
        } else {
            fw::DetachHandle(this);
        }
    } else if (m_hWnd) {
        fw::DetachHandle(this);
    }
}

bool CWnd::Attach(HWND hwnd) {
    if (m_hWnd || !hwnd) return false;
    fw::AttachHandle(this, hwnd);
    m_ownsHandle = false;
    return true;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    fw::DetachHandle(this);
    return hwnd;
}

bool CWnd::SubclassDlgItem(int id, CWnd* parent) {
    if (!parent) return false;
    HWND control = parent->GetDlgItemHandle(id);
    if (!control) return false;
    parent->m_childWrappers.erase(id);
    return Attach(control);
}

CWnd* CWnd::FromHandle(HWND hwnd) { return fw::ObjectFromHandle(hwnd); }

bool CWnd::CreateMessageWindow(const CString& title) {
    if (m_hWnd) return false;
    HWND hwnd = fw::System().CreateMessageWindow(title, this);
    if (!hwnd) return false;
    if (!m_hWnd) fw::AttachHandle(this, hwnd);
    m_ownsHandle = true;
    return true;
}

bool CWnd::CreateControl(const fw::ControlTemplate& control, CWnd* parent) {
    if (m_hWnd || !parent || !parent->m_hWnd) return false;
    HWND hwnd = fw::System().CreateControl(parent->m_hWnd, control, this);
    if (!hwnd) return false;
    if (!m_hWnd) fw::AttachHandle(this, hwnd);
    m_ownsHandle = true;
    return true;
}

bool CWnd::DestroyWindow() {
    if (!m_hWnd) return false;
    HWND hwnd = m_hWnd;
    fw::System().DestroyWindow(hwnd);
    // The backend detaches after WM_NCDESTROY; a window destroyed outside the
    // framework's knowledge is detached here all the same.
    if (m_hWnd == hwnd) fw::DetachHandle(this);
    return true;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = m_messages.find(message);
    if (it != m_messages.end()) return it->second(wParam, lParam);
    return DispatchStandard(message, wParam, lParam);
}

LRESULT CWnd::DispatchStandard(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) return 0;
        return DefWindowProc(message, wParam, lParam);
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy();
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_COPYDATA:
        return OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return 0;
    return fw::System().DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    if (t_currentMessages.empty()) return 0;
    const MSG& current = t_currentMessages.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (HWND control = reinterpret_cast<HWND>(lParam)) {
        CWnd* reflected = fw::ObjectFromHandle(control);
        if (reflected && reflected != this && reflected->OnReflectedCommand(code)) return TRUE;
    }
    return RunMappedCommand(id, code) ? TRUE : FALSE;
}

bool CWnd::RunMappedCommand(int id, UINT code) {
    auto it = m_commands.find({id, code});
    if (it == m_commands.end()) return false;
    // Copy first: a handler may re-map or end the dialog.
    CommandHandler handler = it->second;
    handler();
    return true;
}

void CWnd::MapCommand(int id, CommandHandler handler) { m_commands[{id, BN_CLICKED}] = std::move(handler); }
void CWnd::MapNotification(int id, UINT code, CommandHandler handler) { m_commands[{id, code}] = std::move(handler); }
void CWnd::MapMessage(UINT message, MessageHandler handler) { m_messages[message] = std::move(handler); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return FALSE;
    return fw::System().PostMessage(m_hWnd, message, wParam, lParam) ? TRUE : FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return 0;
    return fw::System().SendMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnCopyData(HWND, const COPYDATASTRUCT*) { return FALSE; }
bool CWnd::OnToolTipText(int, CString*) { return false; }
bool CWnd::OnReflectedCommand(UINT) { return false; }

void CWnd::SetWindowText(const CString& text) {
    if (m_hWnd) fw::System().SetWindowText(m_hWnd, text);
}

void CWnd::GetWindowText(CString& text) const { text = GetWindowText(); }

bool CWnd::AppendSystemMenuItem(UINT id, const CString& text) {
    return m_hWnd && fw::System().AppendSystemMenuItem(m_hWnd, id, text);
}

bool CWnd::PaintIconCentred(int iconId) {
    if (!m_hWnd) return false;
    int width = 0, height = 0, iconWidth = 0, iconHeight = 0;
    if (!fw::System().GetClientSize(m_hWnd, &width, &height)) return false;
    fw::System().GetIconSize(&iconWidth, &iconHeight);
    return fw::System().PaintIconic(m_hWnd, iconId, (width - iconWidth + 1) / 2, (height - iconHeight + 1) / 2);
}

CString CWnd::GetWindowText() const { return m_hWnd ? fw::System().GetWindowText(m_hWnd) : CString(); }

BOOL CWnd::ShowWindow(int command) { return m_hWnd && fw::System().ShowWindow(m_hWnd, command) ? TRUE : FALSE; }
BOOL CWnd::IsWindowVisible() const { return m_hWnd && fw::System().IsWindowVisible(m_hWnd) ? TRUE : FALSE; }
BOOL CWnd::EnableWindow(BOOL enable) { return m_hWnd && fw::System().EnableWindow(m_hWnd, enable != FALSE) ? TRUE : FALSE; }
BOOL CWnd::IsWindowEnabled() const { return m_hWnd && fw::System().IsWindowEnabled(m_hWnd) ? TRUE : FALSE; }
BOOL CWnd::IsIconic() const { return m_hWnd && fw::System().IsIconic(m_hWnd) ? TRUE : FALSE; }
BOOL CWnd::IsWindow() const { return m_hWnd && fw::System().IsWindow(m_hWnd) ? TRUE : FALSE; }

CWnd* CWnd::GetParent() const {
    if (!m_hWnd) return nullptr;
    return fw::ObjectFromHandle(fw::System().GetParent(m_hWnd));
}

CWnd* CWnd::SetFocus() {
    if (!m_hWnd) return nullptr;
    HWND previous = fw::System().SetFocus(m_hWnd);
    return fw::ObjectFromHandle(previous);
}

CWnd* CWnd::GetFocus() {
    if (!fw::HasSystem()) return nullptr;
    HWND focus = fw::System().GetFocus();
    if (!focus) return nullptr;
    if (CWnd* attached = fw::ObjectFromHandle(focus)) return attached;
    // A control without an object of its own: its dialog's wrapper for it.
    CWnd* parent = fw::ObjectFromHandle(fw::System().GetParent(focus));
    if (!parent) return nullptr;
    return parent->GetDlgItem(fw::System().GetDlgCtrlID(focus));
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? fw::System().GetDlgCtrlID(m_hWnd) : 0; }

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    if (!m_hWnd) return FALSE;
    fw::ZOrder order = fw::ZOrder::Top;
    if (after == &wndTopMost) order = fw::ZOrder::TopMost;
    else if (after == &wndNoTopMost) order = fw::ZOrder::NoTopMost;
    else if (after == &wndBottom) order = fw::ZOrder::Bottom;
    else if (after == nullptr) flags |= fw::kNoZOrder;
    return fw::System().SetWindowPos(m_hWnd, order, x, y, cx, cy, flags) ? TRUE : FALSE;
}

bool CWnd::IsTopmost() const { return m_hWnd && fw::System().IsTopmost(m_hWnd); }

void CWnd::GetWindowRect(RECT* rect) const {
    *rect = RECT{0, 0, 0, 0};
    if (m_hWnd) fw::System().GetWindowRect(m_hWnd, rect);
}

void CWnd::MoveWindow(int x, int y, int cx, int cy) {
    if (m_hWnd) fw::System().SetWindowPos(m_hWnd, fw::ZOrder::Top, x, y, cx, cy, fw::kNoZOrder | fw::kNoActivate);
}

void CWnd::MoveWindow(const RECT& rect) {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void CWnd::SetIcon(int iconId) {
    if (m_hWnd) fw::System().SetIcon(m_hWnd, iconId);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT milliseconds) {
    if (!m_hWnd) return 0;
    return fw::System().SetTimer(m_hWnd, id, milliseconds) ? id : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return m_hWnd && fw::System().KillTimer(m_hWnd, id) ? TRUE : FALSE; }

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type) {
    CString title = caption;
    if (title.IsEmpty() && AfxGetApp()) title = AfxGetApp()->m_pszAppName;
    return fw::System().MessageBox(m_hWnd, text, title, type);
}

HWND CWnd::GetDlgItemHandle(int id) const { return m_hWnd ? fw::System().GetDlgItem(m_hWnd, id) : nullptr; }

CWnd* CWnd::GetDlgItem(int id) const {
    HWND control = GetDlgItemHandle(id);
    if (!control) return nullptr;
    if (CWnd* attached = fw::ObjectFromHandle(control)) return attached;
    auto it = m_childWrappers.find(id);
    if (it != m_childWrappers.end() && it->second->m_hWnd == control) return it->second.get();
    // A stand-in object that lives as long as this window; it is not entered
    // in the handle map, so a later DDX_Control can still attach its own.
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = control;
    CWnd* result = wrapper.get();
    m_childWrappers[id] = std::move(wrapper);
    return result;
}

void CWnd::SetDlgItemText(int id, const CString& text) {
    if (HWND control = GetDlgItemHandle(id)) fw::System().SetWindowText(control, text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    HWND control = GetDlgItemHandle(id);
    text = control ? fw::System().GetWindowText(control) : CString();
    return text.GetLength();
}

CString CWnd::GetDlgItemText(int id) const {
    CString text;
    GetDlgItemText(id, text);
    return text;
}

void CWnd::SetDlgItemInt(int id, int value) { SetDlgItemText(id, CString::Formatted("%d", value)); }

void CWnd::CheckDlgButton(int id, UINT state) {
    if (HWND control = GetDlgItemHandle(id)) fw::System().SetCheck(control, static_cast<int>(state));
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    HWND control = GetDlgItemHandle(id);
    return control ? static_cast<UINT>(fw::System().GetCheck(control)) : 0;
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id) CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
    return 0;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}
