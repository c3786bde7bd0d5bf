#include "tools/remote/SocketManagerPDA.h"

#include "platform/archive/CArchive.h"
#include "platform/archive/ObjectList.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/System.h"
#include "tools/remote/DataSocket.h"
#include "tools/remote/ListenSocket.h"
#include "tools/remote/RemoteLog.h"

SocketManagerPDA::SocketManagerPDA() = default;

SocketManagerPDA::~SocketManagerPDA() {
    StopPolling();
    m_outgoing.clear();
    m_incoming.clear();
    m_listenSocket.reset();
    m_dataSocket.reset();
}

void SocketManagerPDA::StartPolling() {
    if (!m_poller) m_poller = fw::AddPoller([this] { Poll(); });
}

void SocketManagerPDA::StopPolling() {
    if (m_poller) {
        fw::RemovePoller(m_poller);
        m_poller = 0;
    }
}

void SocketManagerPDA::Poll() {
    if (m_listenSocket) m_listenSocket->Poll();
    if (m_dataSocket) m_dataSocket->Poll();
}

bool SocketManagerPDA::ListenOn(UINT port, fw::net::Ipv4Address address) {
    if (m_listenSocket || port > 0xFFFF) return false;
    auto listen = std::make_unique<CListenSocket>(this);
    const fw::net::Status status = listen->Listen(static_cast<uint16_t>(port), address, kListenBacklog);
    if (!status.ok()) {
        remote::Log("cannot listen for the panel: " + status.text);
        return false;
    }
    m_listenSocket = std::move(listen);
    StartPolling();
    return true;
}

uint16_t SocketManagerPDA::ListeningPort() const { return m_listenSocket ? m_listenSocket->Port() : 0; }

bool SocketManagerPDA::ConnectTo(const CString& host, UINT port) {
    if (m_dataSocket || port == 0 || port > 0xFFFF) return false;
    m_connected = 0;
    auto socket = std::make_unique<CDataSocket>(this);
    const fw::net::Status status = socket->Connect(host, static_cast<uint16_t>(port), kConnectTimeoutMs);
    if (!status.ok()) {
        remote::Log("cannot connect to the host: " + status.text);
        return false;
    }
    m_dataSocket = std::move(socket);
    m_received.clear();
    m_connected = 1;
    StartPolling();
    return true;
}

void SocketManagerPDA::AcceptConnection() {
    if (!m_listenSocket) return;
    m_dataSocket.reset();
    m_connected = 0;
    m_received.clear();
    auto socket = std::make_unique<CDataSocket>(this);
    if (!m_listenSocket->Accept(*socket)) return;
    m_dataSocket = std::move(socket);
    m_connected = 1;
    if (m_owner && m_owner->m_hWnd) PostMessage(m_owner->m_hWnd, WM_REMOTE_CONNECTED, 0, 0);
}

void SocketManagerPDA::ReceiveMessages() {
    if (!m_dataSocket) return;
    const std::vector<uint8_t> arrived = m_dataSocket->TakeReceived();
    m_received.insert(m_received.end(), arrived.begin(), arrived.end());
    bool taken = false;
    while (!m_received.empty()) {
        CArchive ar = CArchive::ForLoading(m_received);
        std::vector<std::unique_ptr<CRemoteMessage>> batch;
        try {
            fw::ReadObjectList(ar, batch);
        } catch (const CArchiveException& e) {
            // Running out of bytes is a batch still on its way, unless it
            // has outgrown every batch this link takes.
            if (e.GetCause() == CArchiveException::endOfFile && m_received.size() <= kMaxBatchBytes) break;
            if (e.GetCause() == CArchiveException::endOfFile)
                Refuse(CString::Formatted("a batch larger than %llu bytes", static_cast<unsigned long long>(kMaxBatchBytes)));
            else
                Refuse(CString("a malformed batch (") + e.what() + ")");
            break;
        }
        const size_t used = m_received.size() - ar.GetRemaining();
        m_received.erase(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(used));
        for (std::unique_ptr<CRemoteMessage>& message : batch) m_incoming.push_back(std::move(message));
        taken = true;
    }
    // One notice for what one read brought, however many batches: the owner
    // takes the whole queue on each, and a flood of small batches must not
    // flood the window's message queue as well.
    if (taken && m_owner && m_owner->m_hWnd)
        PostMessage(m_owner->m_hWnd, WM_REMOTE_MESSAGES, static_cast<WPARAM>(m_incoming.size()), 0);
}

void SocketManagerPDA::OnDataSocketClosed(const CString& why) {
    if (m_connected) remote::Log("connection ended: " + why);
    m_connected = 0;
    m_received.clear();
}

void SocketManagerPDA::Refuse(const CString& why) {
    remote::Log("refused " + why + " from the peer; closing the connection");
    CloseConnection();
}

void SocketManagerPDA::CloseConnection() {
    if (m_dataSocket) m_dataSocket->Close();
    m_connected = 0;
    m_received.clear();
}

void SocketManagerPDA::QueueOutgoing(std::unique_ptr<CRemoteMessage> message) {
    if (message) m_outgoing.push_back(std::move(message));
}

bool SocketManagerPDA::SendQueuedMessages() {
    if (!m_connected) return false;
    std::vector<std::unique_ptr<CRemoteMessage>> batch;
    batch.reserve(m_outgoing.size());
    while (!m_outgoing.empty()) {
        batch.push_back(std::move(m_outgoing.front()));
        m_outgoing.pop_front();
    }
    if (batch.empty()) return true;
    return WriteMessages(std::move(batch));
}

bool SocketManagerPDA::WriteMessages(std::vector<std::unique_ptr<CRemoteMessage>> messages) {
    if (!m_connected || !m_dataSocket) return false;
    CArchive ar = CArchive::ForStoring();
    try {
        fw::WriteObjectList(ar, messages);
    } catch (const CException& e) {
        remote::Log(CString("a batch cannot be written: ") + e.what());
        return false;
    }
    const fw::net::IoResult sent = m_dataSocket->Send(ar.GetBytes(), kSendTimeoutMs);
    if (!sent.ok()) {
        remote::Log(CString::Formatted("a batch of %llu bytes went out short (%llu sent: ",
                                       static_cast<unsigned long long>(ar.GetBytes().size()),
                                       static_cast<unsigned long long>(sent.bytes)) +
                    sent.status.text + "); closing the connection");
        CloseConnection();
        return false;
    }
    return true;
}

std::unique_ptr<CRemoteMessage> SocketManagerPDA::TakeIncoming() {
    if (m_incoming.empty()) return nullptr;
    std::unique_ptr<CRemoteMessage> message = std::move(m_incoming.front());
    m_incoming.pop_front();
    return message;
}

void SocketManagerPDA::Disconnect() {
    m_outgoing.clear();
    m_incoming.clear();
    m_listenSocket.reset();
    if (m_dataSocket) m_dataSocket->Close();
    m_dataSocket.reset();
    m_connected = 0;
    m_received.clear();
    StopPolling();
}
