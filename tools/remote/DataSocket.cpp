/*
 * Carries bytes between a TCP stream and the socket manager. Poll gathers arrivals in m_received
 * and notifies the manager, and TakeReceived hands them over.
 */
#include "tools/remote/DataSocket.h"

#include "tools/remote/SocketManagerPDA.h"

fw::net::Status CDataSocket::Connect(const CString& host, uint16_t port, int timeoutMs) {
    return m_stream.Connect(host, port, timeoutMs);
}

void CDataSocket::Adopt(fw::net::TcpStream stream) {
    m_stream = std::move(stream);
    m_stream.SetNoDelay(true);
    // Bytes and the close reason of an earlier connection must not show up in the new one.
    m_received.clear();
    m_closeReason.Empty();
}

fw::net::IoResult CDataSocket::Send(const std::vector<uint8_t>& bytes, int timeoutMs) {
    return m_stream.SendAll(bytes.data(), bytes.size(), timeoutMs);
}

void CDataSocket::Poll() {
    if (!m_stream.IsOpen()) return;
    uint8_t buffer[16384];
    size_t total = 0;
    bool ended = false;
    // Sixteen full buffers of 16384 bytes reach the budget of 262144; the rest waits for the next
    // poll.
    while (total < kReadBudget) {
        fw::net::IoResult r = m_stream.Receive(buffer, sizeof buffer, 0);
        if (r.bytes > 0) {
            m_received.insert(m_received.end(), buffer, buffer + r.bytes);
            total += r.bytes;
        }
        if (!r.ok()) {
            // With a zero timeout, timing out only means that nothing is waiting now, so the
            // connection stays open.
            if (!r.status.timedOut()) {
                ended = true;
                m_closeReason = r.status.endOfStream() ? CString("the panel closed the connection") : r.status.text;
            }
            break;
        }
        if (r.bytes == 0) break;
    }
    // What came before the end is handled first.
    if (total > 0) OnReceive();
    if (ended) OnClose();
}

std::vector<uint8_t> CDataSocket::TakeReceived() {
    std::vector<uint8_t> bytes;
    // The swap leaves the member empty, so no byte is handed out twice.
    bytes.swap(m_received);
    return bytes;
}

void CDataSocket::OnReceive() {
    if (m_manager) m_manager->ReceiveMessages();
}

void CDataSocket::OnClose() {
    // Closing first lets the manager find the socket no longer open when it is told.
    m_stream.Close();
    if (m_manager) m_manager->OnDataSocketClosed(m_closeReason);
}
