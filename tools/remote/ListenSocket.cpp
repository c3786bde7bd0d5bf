/*
 * Polls for a client and parks it in m_waiting until the manager, told by OnAccept, has Accept
 * move it into a data socket.
 */
#include "tools/remote/ListenSocket.h"

#include "tools/remote/DataSocket.h"
#include "tools/remote/SocketManagerPDA.h"

fw::net::Status CListenSocket::Listen(uint16_t port, fw::net::Ipv4Address address, int backlog) {
    return m_listener.Listen(port, address, backlog);
}

void CListenSocket::Poll() {
    if (!m_listener.IsOpen()) return;
    fw::net::TcpStream client;
    if (!m_listener.Accept(client, 0).ok()) return;
    m_waiting = std::move(client);
    OnAccept();
}

bool CListenSocket::Accept(CDataSocket& socket) {
    if (!m_waiting.IsOpen()) return false;
    socket.Adopt(std::move(m_waiting));
    // A fresh stream makes the next Accept return false without relying on the moved-from state.
    m_waiting = fw::net::TcpStream();
    return true;
}

void CListenSocket::OnAccept() {
    if (m_manager) m_manager->AcceptConnection();
}
