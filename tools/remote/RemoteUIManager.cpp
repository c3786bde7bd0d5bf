/*
 * Sends by building a message, queueing it in the socket manager and flushing that queue unless a
 * hold is on. Receiving starts from window messages: the socket manager is given this object as
 * owner, and OnRemoteMessages drains what arrived, filters it by role, then posts it to the host
 * window or applies it to the panel's controls. A start has to come first, because it creates the
 * hidden window and installs the socket manager that both directions need. Controls are found by
 * id in m_controls, while those whose id was reused wait in m_shadowed.
 */
#include "tools/remote/RemoteUIManager.h"

#include <climits>
#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/System.h"
#include "tools/remote/BLOBMessage.h"
#include "tools/remote/PanelTemplates.h"
#include "tools/remote/RemoteButton.h"
#include "tools/remote/RemoteCommand.h"
#include "tools/remote/RemoteEdit.h"
#include "tools/remote/RemoteListBox.h"
#include "tools/remote/RemoteLog.h"
#include "tools/remote/RemoteStatic.h"
#include "tools/remote/RemoteStyles.h"
#include "tools/remote/UIMessage.h"
#include "tools/remote/UIReplyMessage.h"

using namespace remote;

// The lambdas capture this, so the handlers are tied to this object and remain mapped when a later
// start reuses the window.
CRemoteUIManager::CRemoteUIManager() {
    MapMessage(WM_REMOTE_CONNECTED, [this](WPARAM, LPARAM) { return OnRemoteConnected(); });
    MapMessage(WM_REMOTE_MESSAGES, [this](WPARAM, LPARAM) { return OnRemoteMessages(); });
}

CRemoteUIManager::~CRemoteUIManager() {
    // The socket manager holds this object as its owner, so the link goes first, before the
    // controls that incoming messages could still address.
    m_socketManager.reset();
    DeleteAllControls();
}

// --- start -----------------------------------------------------------------------

bool CRemoteUIManager::CreateHiddenWindow(const char* title) {
    // A second start keeps the existing window and only retitles it, so a manager can change role
    // without losing its message target.
    if (m_hWnd) {
        SetWindowText(title);
        return true;
    }
    return CreateMessageWindow(title);
}

// Host and role are assigned last, after the window exists. When window creation fails, the new
// socket manager dies with the parameter and m_socketManager stays empty, as both callers have
// already reset it.
bool CRemoteUIManager::Start(std::unique_ptr<SocketManagerPDA> manager, CWnd* host, const char* title, Role role) {
    if (!CreateHiddenWindow(title)) {
        Log("cannot create the manager's window");
        return false;
    }
    manager->SetOwner(this);
    m_socketManager = std::move(manager);
    m_host = host;
    m_role = role;
    return true;
}

bool CRemoteUIManager::StartServer(CWnd* host, UINT port, fw::net::Ipv4Address address) {
    // The earlier socket manager goes before the new one listens, so a restart on the same port
    // does not meet its own former listener. Messages still queued in it are lost with it.
    m_socketManager.reset();
    auto manager = std::make_unique<SocketManagerPDA>();
    if (!manager->ListenOn(port, address)) return false;
    return Start(std::move(manager), host, kServerWindowTitle, Role::Server);
}

bool CRemoteUIManager::StartClient(const CString& server, UINT port, CWnd* host) {
    m_socketManager.reset();
    auto manager = std::make_unique<SocketManagerPDA>();
    // The window exists before the connection, so that nothing the server
    // sends at once finds no one to tell.
    if (!CreateHiddenWindow(kClientWindowTitle)) return false;
    // The owner is set before connecting for the same reason as the window. Start repeats both
    // steps, which then only set the same title and owner again.
    manager->SetOwner(this);
    if (!manager->ConnectTo(server, port)) return false;
    return Start(std::move(manager), host, kClientWindowTitle, Role::Client);
}

// --- sending ---------------------------------------------------------------------

bool CRemoteUIManager::Send(std::unique_ptr<CRemoteMessage> message, bool ignoreHold) {
    if (!m_socketManager) return false;
    m_socketManager->QueueOutgoing(std::move(message));
    if (m_hold && !ignoreHold) return false;
    return m_socketManager->SendQueuedMessages();
}

bool CRemoteUIManager::SendUI(int command, int id, const CString& text) {
    if (!m_socketManager) return false;
    auto message = std::make_unique<CUIMessage>(command, id);
    message->Text = text;
    return Send(std::move(message));
}

// Copies the descriptor's fields into the message, so the descriptor may be a temporary that is
// gone before a held message leaves.
bool CRemoteUIManager::SendCreateControl(const CRemoteWnd& control) {
    if (!m_socketManager) return false;
    auto message = std::make_unique<CUIMessage>(kCreateControl, control.ControlId);
    message->ControlKind = control.ControlKind;
    message->Text = control.Text;
    message->Style = control.Style;
    message->Rect = control.Rect;
    return Send(std::move(message));
}

bool CRemoteUIManager::DestroyControl(int id) { return SendUI(kDestroyControl, id); }
// The id 0 is a filler here, as in the caption and beep commands: HandleUIMessage does not look at
// the id for these three.
bool CRemoteUIManager::DestroyAllControls() { return SendUI(kDestroyAllControls, 0); }
bool CRemoteUIManager::RequestText(int id) { return SendUI(kGetText, id); }
bool CRemoteUIManager::RequestListSelection(int id) { return SendUI(kGetListSelection, id); }
bool CRemoteUIManager::RequestCheck(int id) { return SendUI(kGetCheck, id); }
bool CRemoteUIManager::SetControlText(int id, const CString& text) { return SendUI(kSetText, id, text); }
bool CRemoteUIManager::SetPanelCaption(const CString& text) { return SendUI(kSetCaption, 0, text); }
bool CRemoteUIManager::EnableControl(int id) { return SendUI(kEnableControl, id); }
bool CRemoteUIManager::DisableControl(int id) { return SendUI(kDisableControl, id); }
bool CRemoteUIManager::AddListString(int id, const CString& text) { return SendUI(kAddListString, id, text); }
bool CRemoteUIManager::RemoteBeep() { return SendUI(kBeep, 0); }

// Builds its message itself because SendUI has no parameter for the check value.
bool CRemoteUIManager::SetControlCheck(int id, int check) {
    if (!m_socketManager) return false;
    auto message = std::make_unique<CUIMessage>(kSetCheck, id);
    message->CheckValue = check;
    return Send(std::move(message));
}

// The bitmap is loaded on this side and travels as data, so the panel's program needs no resource
// of that id.
bool CRemoteUIManager::SendBitmapResource(int bitmapResourceId, int staticId) {
    if (!m_socketManager) return false;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadBitmap(bitmapResourceId)) return false;
    return SendBitmap(std::move(bitmap), staticId);
}

// Ownership passes to the message even when the result is false because of a hold; the bitmap then
// waits in the queue and does not come back to the caller.
bool CRemoteUIManager::SendBitmap(std::unique_ptr<CBitmap> bitmap, int staticId) {
    if (!m_socketManager || !bitmap || bitmap->IsEmpty()) return false;
    return Send(std::make_unique<CBLOBMessage>(staticId, std::move(bitmap)));
}

// Both parameters are widened to 64 bits, whatever the pointer size here. A negative lParam is
// sign-extended, so -1 becomes 64 one bits and narrows back to -1 on the receiving side.
bool CRemoteUIManager::SendRemoteCommand(WPARAM wParam, LPARAM lParam) {
    if (!m_socketManager) return false;
    return Send(std::make_unique<CRemoteCommand>(static_cast<uint64_t>(wParam), static_cast<uint64_t>(lParam)), true);
}

bool CRemoteUIManager::ReleaseMessages() {
    // The hold ends before the outcome is known, so it is off even when there is no socket manager
    // or the send fails.
    m_hold = false;
    if (!m_socketManager) return false;
    return m_socketManager->SendQueuedMessages();
}

// The results of the single sends are not examined. True means the template was worked through;
// during a hold or without a connected panel its messages are still waiting in the queue.
bool CRemoteUIManager::BuildFromDialogTemplate(int templateId) {
    m_templateId = 0;
    const fw::DialogTemplate* dialog = FindPanelTemplate(templateId);
    if (!dialog) return false;
    // Nothing could reach a panel; the template is not marked as built.
    if (!m_socketManager) return false;
    if (dialog->caption && *dialog->caption) SetPanelCaption(dialog->caption);
    for (const fw::ControlTemplate& c : dialog->controls) {
        const int kind = RemoteKindOf(c.kind);
        if (!kind) continue;
        // Right and bottom are inclusive: x = 4 with cx = 30 gives right = 33, and the panel
        // recovers 33 - 4 + 1 = 30. A width of 0 gives right = x - 1.
        const RECT rect{c.x, c.y, c.x + c.cx - 1, c.y + c.cy - 1};
        const uint32_t style = WindowStyleOf(c);
        const CString text = c.text ? c.text : "";
        switch (kind) {
        // The descriptors are temporaries that only carry the fields into a create message; no
        // control appears on the host window. Edits and list boxes pass no text.
        case kRemoteButton: CRemoteButton().Create(this, text, style, rect, m_host, c.id); break;
        case kRemoteStatic: CRemoteStatic().Create(this, text, style, rect, m_host, c.id); break;
        case kRemoteEdit: CRemoteEdit().Create(this, style, rect, m_host, c.id); break;
        case kRemoteListBox: CRemoteListBox().Create(this, style, rect, m_host, c.id); break;
        default: break;
        }
    }
    m_templateId = templateId;
    return true;
}

// --- receiving -------------------------------------------------------------------

LRESULT CRemoteUIManager::OnRemoteConnected() {
    // The handle is checked because PostMessage with a null window would post to the calling
    // thread's own queue instead of failing.
    if (m_host && m_host->m_hWnd) ::PostMessage(m_host->m_hWnd, WM_REMOTE_CONNECTED, 0, 0);
    return 0;
}

bool CRemoteUIManager::FromPeerRole(int kind) const {
    switch (m_role) {
    case Role::Server: return kind == kCommandMessage || kind == kUIReplyMessage;
    case Role::Client: return kind == kUIMessage || kind == kBitmapMessage;
    case Role::None: break;
    }
    return false;
}

LRESULT CRemoteUIManager::OnRemoteMessages() {
    // One line for all the messages of this round that the peer's role does
    // not send, however many a peer floods.
    size_t dropped = 0;
    int droppedKind = 0;
    // The socket manager may be replaced by a handler's start; each round
    // asks for the current one.
    while (m_socketManager) {
        std::unique_ptr<CRemoteMessage> message = m_socketManager->TakeIncoming();
        if (!message) break;
        // Status texts (kind 0) have no handler in either role.
        if (message->GetKind() != kNoMessageKind && !FromPeerRole(message->GetKind())) {
            // The post-increment makes the test true only for the first dropped message, so
            // droppedKind keeps that one's kind while the count goes on.
            if (!dropped++) droppedKind = message->GetKind();
            continue;
        }
        // A batch only ever holds remote messages, and each message's kind
        // matches its class (both are checked as it is read).
        switch (message->GetKind()) {
        case kUIMessage:
            if (auto* ui = dynamic_cast<CUIMessage*>(message.get())) {
                // Returning alone would leave the rest of the received messages waiting, and a
                // later WM_REMOTE_MESSAGES would carry them out; hence the drain. The socket
                // manager is checked again because handling may have replaced it.
                if (!HandleUIMessage(*ui)) {
                    // Refused: nothing more from that peer is carried out.
                    if (m_socketManager)
                        while (m_socketManager->TakeIncoming()) {
                        }
                    return 0;
                }
            }
            break;
        case kCommandMessage:
            if (auto* command = dynamic_cast<CRemoteCommand*>(message.get())) {
                // Posted rather than sent, so the host's handler runs after this loop and not in
                // the middle of it. The two parameters pass through uninterpreted.
                if (m_host && m_host->m_hWnd)
                    ::PostMessage(m_host->m_hWnd, WM_REMOTE_COMMAND, static_cast<WPARAM>(command->WParam),
                                static_cast<LPARAM>(command->LParam));
            }
            break;
        case kUIReplyMessage:
            if (auto* reply = dynamic_cast<CUIReplyMessage*>(message.get())) {
                // The id is cut to 16 bits to fit the upper half: 1000 arrives as 1000, but 70000
                // would arrive as 70000 - 65536 = 4464. Going through uint32_t first keeps a
                // negative id from spreading its sign over the upper bits.
                const WPARAM wParam = (static_cast<WPARAM>(static_cast<uint32_t>(reply->ControlId) & 0xFFFF) << 16) |
                                      (static_cast<uint32_t>(reply->Command) & 0xFFFF);
                // The host reads the text after this reply object is gone, so it needs a copy of
                // its own. If the post fails nobody receives the pointer, and the copy is deleted
                // here.
                auto* text = new CString(reply->Text);
                if (!m_host || !m_host->m_hWnd ||
                    !::PostMessage(m_host->m_hWnd, WM_REMOTE_REPLY, wParam, reinterpret_cast<LPARAM>(text)))
                    delete text;
            }
            break;
        case kBitmapMessage:
            if (auto* blob = dynamic_cast<CBLOBMessage*>(message.get())) ShowBitmap(*blob);
            break;
        default:
            break;
        }
    }
    if (dropped)
        Log(CString::Formatted("dropped %llu message(s) of a kind the %s does not send (the first of kind %d)",
                               static_cast<unsigned long long>(dropped), m_role == Role::Server ? "panel" : "host",
                               droppedKind));
    return 0;
}

// Ignores a hold on this side, since the peer's request would otherwise stay unanswered until the
// release.
void CRemoteUIManager::Reply(int command, int id, const CString& text, int value) {
    Send(std::make_unique<CUIReplyMessage>(command, id, text, value), true);
}

// Kind 0 matches any control. Callers that pass a kind rely on it for their static_cast to
// CListBox or CButton. The pointer holds until the entry is erased, as map nodes do not move.
const CRemoteUIManager::Control* CRemoteUIManager::Find(int id, int kind) const {
    auto it = m_controls.find(id);
    if (it == m_controls.end() || !it->second.window) return nullptr;
    if (kind && it->second.kind != kind) return nullptr;
    return &it->second;
}

CWnd* CRemoteUIManager::PanelControl(int id) const {
    const Control* c = Find(id, 0);
    return c ? c->window.get() : nullptr;
}

size_t CRemoteUIManager::PanelControlCount() const { return m_controls.size() + m_shadowed.size(); }

void CRemoteUIManager::DeleteAllControls() {
    m_controls.clear();
    m_shadowed.clear();
}

// Commands for an unknown id or the wrong kind of control do nothing and still return true; only a
// refused create returns false and ends the connection.
bool CRemoteUIManager::HandleUIMessage(const CUIMessage& m) {
    const int id = m.ControlId;
    switch (m.Command) {
    case kCreateControl:
        return CreatePanelControl(m);
    case kDestroyControl:
        // Removes just the latest control of this id. An older one in m_shadowed stays visible,
        // and the id then finds nothing until another create uses it.
        m_controls.erase(id);
        break;
    case kDestroyAllControls:
        DeleteAllControls();
        break;
    case kGetText:
        if (const Control* c = Find(id, 0)) Reply(kGetText, id, c->window->GetWindowText());
        break;
    case kGetListSelection:
        if (const Control* c = Find(id, kRemoteListBox)) {
            auto* list = static_cast<CListBox*>(c->window.get());
            const int selection = list->GetCurSel();
            // GetCurSel is negative without a selection, and then no reply goes out.
            if (selection >= 0) Reply(kGetListSelection, id, list->GetItemText(selection));
        }
        break;
    case kSetText:
        if (const Control* c = Find(id, 0)) c->window->SetWindowText(m.Text);
        break;
    case kSetCaption:
        if (m_host && m_host->m_hWnd) m_host->SetWindowText(m.Text);
        break;
    case kEnableControl:
    case kDisableControl:
        if (const Control* c = Find(id, 0)) c->window->EnableWindow(m.Command == kEnableControl);
        break;
    case kGetCheck:
        if (const Control* c = Find(id, kRemoteButton))
            Reply(kGetCheck, id, CString(), static_cast<CButton*>(c->window.get())->GetCheck());
        break;
    case kSetCheck:
        if (const Control* c = Find(id, kRemoteButton)) static_cast<CButton*>(c->window.get())->SetCheck(m.CheckValue);
        break;
    case kAddListString:
        if (const Control* c = Find(id, kRemoteListBox)) static_cast<CListBox*>(c->window.get())->AddString(m.Text);
        break;
    case kBeep:
        ::MessageBeep(kSimpleBeep);
        break;
    default:
        break;
    }
    return true;
}

// The checks on rectangle and count come before the one for a host window, so a bad request is
// refused whether or not there is a window to put it on.
bool CRemoteUIManager::CreatePanelControl(const CUIMessage& m) {
    fw::ControlKind kind;
    unsigned style = 0;
    if (!PanelControlOf(m.ControlKind, m.Style, &kind, &style)) return true;  // a kind the panel does not make
    // Template coordinates are 16-bit; the rectangle's right and bottom are
    // inclusive, so an empty control has right = left - 1.
    const int64_t left = m.Rect.left, top = m.Rect.top;
    // The sums are done in 64 bits because the peer chooses both ends: left = -2147483648 with
    // right = 2147483647 gives 4294967296, which 32 bits would wrap to 0 and let pass as an empty
    // control. The range test below also makes the casts to short lossless.
    const int64_t cx = int64_t(m.Rect.right) - left + 1, cy = int64_t(m.Rect.bottom) - top + 1;
    if (left < SHRT_MIN || left > SHRT_MAX || top < SHRT_MIN || top > SHRT_MAX || cx < 0 || cx > SHRT_MAX || cy < 0 ||
        cy > SHRT_MAX) {
        if (m_socketManager)
            m_socketManager->Refuse(CString::Formatted("a control %d with the rectangle (%ld, %ld, %ld, %ld)",
                                                       m.ControlId, long(m.Rect.left), long(m.Rect.top),
                                                       long(m.Rect.right), long(m.Rect.bottom)));
        return false;
    }
    // Tested before adding, so 1024 controls fit and the next one is refused. Shadowed controls
    // count too; otherwise reusing one id would get round the limit.
    if (PanelControlCount() >= kMaxPanelControls) {
        if (m_socketManager)
            m_socketManager->Refuse(CString::Formatted("a control beyond the panel's %llu",
                                                       static_cast<unsigned long long>(kMaxPanelControls)));
        return false;
    }
    if (!m_host || !m_host->m_hWnd) return true;

    Control control;
    control.kind = m.ControlKind;
    switch (m.ControlKind) {
    case kRemoteButton: control.window = std::make_unique<CButton>(); break;
    case kRemoteStatic: control.window = std::make_unique<CStatic>(); break;
    case kRemoteEdit: control.window = std::make_unique<CEdit>(); break;
    default: control.window = std::make_unique<CListBox>(); break;
    }
    // Edits and list boxes start empty whatever text came.
    const bool withText = m.ControlKind == kRemoteButton || m.ControlKind == kRemoteStatic;
    // The template keeps only a pointer to the characters, so this string has to live until
    // CreateControl has returned.
    const std::string text = withText ? m.Text.str() : std::string();
    const fw::ControlTemplate t{kind, m.ControlId, text.c_str(), static_cast<short>(left), static_cast<short>(top),
                                static_cast<short>(cx), static_cast<short>(cy), style};
    if (!control.window->CreateControl(t, m_host)) {
        Log(CString::Formatted("cannot make control %d on the panel", m.ControlId));
        return true;
    }
    // The old control is moved aside only now, after its successor exists, so a failed create
    // leaves the id with its former control. Overwriting the entry directly would destroy the old
    // window.
    auto it = m_controls.find(m.ControlId);
    if (it != m_controls.end()) {
        m_shadowed.push_back(std::move(it->second));
        it->second = std::move(control);
    } else {
        m_controls.emplace(m.ControlId, std::move(control));
    }
    return true;
}

void CRemoteUIManager::ShowBitmap(CBLOBMessage& message) {
    auto it = m_controls.find(message.ControlId);
    if (it == m_controls.end() || it->second.kind != kRemoteStatic || !message.Bitmap) return;
    Control& control = it->second;
    // The static gets a plain pointer, so the entry keeps the bitmap alive. Assigning after
    // SetBitmap frees the previous bitmap only once the static has the new one; if the call fails,
    // the new one goes with the message.
    if (static_cast<CStatic*>(control.window.get())->SetBitmap(message.Bitmap.get()))
        control.bitmap = std::move(message.Bitmap);
}
