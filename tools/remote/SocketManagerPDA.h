#pragma once
// SocketManagerPDA: one end of the remote panel link. It owns the socket
// (a listen socket in the server role, the data socket of the connection),
// the outgoing and incoming message queues, and the transfer of batches
// through the archive (RemoteProtocol.h). Both queues run oldest first.
//
// All of it runs on the user-interface thread: a poller of the framework
// accepts connections and reads what arrived; what the owner window must
// know is posted to it (WM_REMOTE_CONNECTED, WM_REMOTE_MESSAGES). Connecting
// and sending block that thread, each for a bounded time.
//
// Receiving. Batches have no length of their own, so the bytes of the
// connection are gathered until they hold a whole object array, which is
// then taken off the front; what follows it is kept for the next batch.
// Every byte is untrusted: a batch whose records are malformed, that names a
// class other than the remote messages, or that has grown beyond
// kMaxBatchBytes without being whole, is refused: a log line says why, the
// bytes are dropped and the connection is closed, since nothing after a bad
// record can be found again on the stream.
//
// Sending. A batch that could not be sent whole within kSendTimeoutMs closes
// the connection too: a batch cut short would misalign every later one.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/net/Net.h"
#include "tools/remote/RemoteMessage.h"

class CDataSocket;
class CListenSocket;
class CWnd;

class SocketManagerPDA : public CObject {
public:
    // The largest batch taken: a panel's bitmap fits many times over.
    static constexpr size_t kMaxBatchBytes = 2 * 1024 * 1024;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kSendTimeoutMs = 5000;
    static constexpr int kListenBacklog = 5;

    SocketManagerPDA();
    ~SocketManagerPDA() override;
    SocketManagerPDA(const SocketManagerPDA&) = delete;
    SocketManagerPDA& operator=(const SocketManagerPDA&) = delete;

    // The window told of connections and arrivals.
    void SetOwner(CWnd* owner) { m_owner = owner; }
    CWnd* GetOwner() const { return m_owner; }

    // Server role: listens on the port (0: the system picks one, see
    // ListeningPort), on every local address unless another is given. False
    // when a listen socket exists or listening fails.
    bool ListenOn(UINT port, fw::net::Ipv4Address address = fw::net::Ipv4Address::Any());
    uint16_t ListeningPort() const;
    // Client role: connects (blocking, at most kConnectTimeoutMs). False when
    // a data socket exists or the connection cannot be made.
    bool ConnectTo(const CString& host, UINT port);

    // From the listen socket: a panel connects. Any earlier connection is
    // dropped; the owner gets WM_REMOTE_CONNECTED.
    void AcceptConnection();
    // From the data socket: bytes arrived. Each whole batch goes into the
    // incoming queue; then WM_REMOTE_MESSAGES tells the owner, once for all
    // the batches these bytes completed.
    void ReceiveMessages();
    // From the data socket: the connection ended.
    void OnDataSocketClosed(const CString& why);

    void QueueOutgoing(std::unique_ptr<CRemoteMessage> message);
    // Sends the outgoing queue as one batch. False when not connected (the
    // queue is kept) or when the send failed (the messages are gone). An
    // empty queue sends nothing and succeeds.
    bool SendQueuedMessages();
    // Sends the messages as one batch and deletes them; false when not
    // connected or the send failed.
    bool WriteMessages(std::vector<std::unique_ptr<CRemoteMessage>> messages);
    // The oldest incoming message, or none.
    std::unique_ptr<CRemoteMessage> TakeIncoming();

    // Deletes both queues' messages and the listen socket, closes the
    // connection.
    void Disconnect();

    // Refuses what arrived: a log line says why, the connection is closed.
    void Refuse(const CString& why);

    bool IsConnected() const { return m_connected != 0; }
    size_t OutgoingCount() const { return m_outgoing.size(); }
    size_t IncomingCount() const { return m_incoming.size(); }

private:
    void StartPolling();
    void StopPolling();
    void Poll();
    void CloseConnection();

    int m_connected = 0;
    CWnd* m_owner = nullptr;
    std::deque<std::unique_ptr<CRemoteMessage>> m_outgoing;
    std::deque<std::unique_ptr<CRemoteMessage>> m_incoming;
    std::unique_ptr<CDataSocket> m_dataSocket;
    std::unique_ptr<CListenSocket> m_listenSocket;
    std::vector<uint8_t> m_received;  // bytes of a batch not yet whole
    int m_poller = 0;
};
