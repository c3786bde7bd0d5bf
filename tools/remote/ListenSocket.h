#pragma once
// CListenSocket: the listening socket of the remote panel link's server
// role, with its accept notification sent on to the socket manager. The
// manager's poll calls Poll; a waiting connection is reported with OnAccept,
// and the manager takes it with Accept.

#include <cstdint>

#include "platform/net/TcpListener.h"
#include "platform/net/TcpStream.h"

class CDataSocket;
class SocketManagerPDA;

class CListenSocket {
public:
    explicit CListenSocket(SocketManagerPDA* manager) : m_manager(manager) {}
    CListenSocket(const CListenSocket&) = delete;
    CListenSocket& operator=(const CListenSocket&) = delete;

    fw::net::Status Listen(uint16_t port, fw::net::Ipv4Address address, int backlog);
    uint16_t Port() const { return m_listener.Port(); }

    void Poll();
    // Hands the waiting connection to `socket`; false when none is waiting.
    bool Accept(CDataSocket& socket);

    void OnAccept();

private:
    SocketManagerPDA* m_manager;
    fw::net::TcpListener m_listener;
    fw::net::TcpStream m_waiting;
};
