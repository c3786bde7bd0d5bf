#pragma once
// CRemoteUIManager: drives the remote panel, a small dialog of the interface
// mirrored on a second device over one TCP connection, in one of two roles.
//
// Server role (StartServer): the manager belongs to a host window (the main
// dialog), listens for the panel, sends it the controls of a dialog template
// and UI commands, and turns the panel's commands and replies into window
// messages to the host window: WM_REMOTE_CONNECTED when a panel connects,
// WM_REMOTE_COMMAND with a command's two parameters, WM_REMOTE_REPLY with
// (control id << 16) | command and a new CString* that the host deletes.
//
// Client role (StartClient): the manager connects to a server and carries out
// the UI commands it receives on its host window, which must be a dialog:
// it makes, changes and takes down controls there, and answers the get
// commands. CRemoteDialog is such a host window; it sends its keys and
// control commands back with SendRemoteCommand.
//
// Until a start succeeds the manager has no socket manager, and every send
// operation returns false without effect. Each send operation queues its
// message and, unless the messages are held, sends the queue as one batch;
// it returns true only when the queue went out at once. While held
// (HoldMessages), messages only collect, and ReleaseMessages sends them
// together, in order.
//
// The host window must outlive the manager. Controls made on the panel take
// the font of the host dialog (its template's, "MS Sans Serif" 8 pt unless
// it names another).
//
// Every message from the peer is untrusted (SocketManagerPDA refuses
// malformed batches). Each role carries out only what its peer's role sends:
// the server the panel's commands and replies, the client the host's UI
// commands and bitmaps; anything else is dropped with a log line, so a panel
// cannot make controls on the host's window nor a host post replies the
// panel's window has no owner for. Besides, a create command with a rectangle no dialog
// can have, or one more control than kMaxPanelControls, is refused: a log
// line says why and the connection is closed.

#include <map>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/net/Net.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/CWnd.h"
#include "tools/remote/RemoteProtocol.h"
#include "tools/remote/SocketManagerPDA.h"

class CBLOBMessage;
class CRemoteWnd;
class CUIMessage;

class CRemoteUIManager : public CWnd {
public:
    static constexpr const char* kServerWindowTitle = "RemoteUIManager(Server)";
    static constexpr const char* kClientWindowTitle = "RemoteUIManager(Client)";
    // Controls a panel holds at most; a panel dialog has a few dozen.
    static constexpr size_t kMaxPanelControls = 1024;

    CRemoteUIManager();
    ~CRemoteUIManager() override;

    // Server role: listens for the panel on the port (0: any free port, see
    // SocketManager()->ListeningPort()), on every local address unless
    // another is given. A start replaces the socket manager of an earlier
    // one. False when listening fails; the manager then has none.
    bool StartServer(CWnd* host, UINT port, fw::net::Ipv4Address address = fw::net::Ipv4Address::Any());
    // Client role: connects to the server (blocking, bounded in time). False
    // when the connection cannot be made; the manager then has no socket
    // manager.
    bool StartClient(const CString& server, UINT port, CWnd* host);

    // --- send operations, server role ---------------------------------------
    bool SendCreateControl(const CRemoteWnd& control);
    bool DestroyControl(int id);
    bool DestroyAllControls();
    // The panel answers with a reply of the same command (WM_REMOTE_REPLY).
    bool RequestText(int id);
    bool RequestListSelection(int id);  // no reply when nothing is selected
    bool RequestCheck(int id);
    bool SetControlText(int id, const CString& text);
    bool SetPanelCaption(const CString& text);
    bool EnableControl(int id);
    bool DisableControl(int id);
    bool SetControlCheck(int id, int check);
    bool AddListString(int id, const CString& text);
    bool RemoteBeep();
    // The program's bitmap resource, for the static `staticId`; false when
    // it cannot be loaded.
    bool SendBitmapResource(int bitmapResourceId, int staticId);
    // The message takes the bitmap; false for none.
    bool SendBitmap(std::unique_ptr<CBitmap> bitmap, int staticId);

    // Client role: a command for the host window; sent at once, held or not.
    bool SendRemoteCommand(WPARAM wParam, LPARAM lParam);

    void HoldMessages() { m_hold = true; }
    // Ends the hold and sends what was queued; the send's result.
    bool ReleaseMessages();
    bool IsHolding() const { return m_hold; }

    // Server role: sends the panel the template's caption and its buttons,
    // statics, edits and list boxes (other kinds of control are skipped),
    // with the host window as their parent. The template comes from
    // remote::FindPanelTemplate. False for an unknown template, or when there
    // is no socket manager to send through; then TemplateId() stays 0.
    bool BuildFromDialogTemplate(int templateId);
    // The template last built; 0 while none is, or while one is being sent.
    int TemplateId() const { return m_templateId; }

    SocketManagerPDA* SocketManager() const { return m_socketManager.get(); }
    CWnd* HostWindow() const { return m_host; }
    bool IsConnected() const { return m_socketManager && m_socketManager->IsConnected(); }

    // Client role: the control made for `id`, or null.
    CWnd* PanelControl(int id) const;
    size_t PanelControlCount() const;

private:
    enum class Role { None, Server, Client };

    struct Control {
        int kind = 0;
        std::unique_ptr<CWnd> window;
        std::unique_ptr<CBitmap> bitmap;  // what a static shows
    };

    bool Start(std::unique_ptr<SocketManagerPDA> manager, CWnd* host, const char* title, Role role);
    // Whether this role's peer sends messages of the kind.
    bool FromPeerRole(int kind) const;
    bool CreateHiddenWindow(const char* title);
    // Queues the message and, unless held (or always, with ignoreHold),
    // sends the queue.
    bool Send(std::unique_ptr<CRemoteMessage> message, bool ignoreHold = false);
    bool SendUI(int command, int id, const CString& text = CString());
    void Reply(int command, int id, const CString& text, int value = 0);

    LRESULT OnRemoteConnected();
    LRESULT OnRemoteMessages();
    // False when the message was refused and the connection closed.
    bool HandleUIMessage(const CUIMessage& message);
    bool CreatePanelControl(const CUIMessage& message);
    void ShowBitmap(CBLOBMessage& message);
    const Control* Find(int id, int kind) const;
    void DeleteAllControls();

    CWnd* m_host = nullptr;
    Role m_role = Role::None;
    std::unique_ptr<SocketManagerPDA> m_socketManager;
    bool m_hold = false;
    int m_templateId = 0;
    std::map<int, Control> m_controls;
    // Controls whose id a later create took: still on the panel, no longer
    // addressed by id, taken down with all the others.
    std::vector<Control> m_shadowed;
};
