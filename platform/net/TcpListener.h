#pragma once
// A listening TCP socket. Listen binds with address reuse, so a program that
// restarts (or a test that runs again) can take its port back while
// connections of the last run are still winding down.

#include "platform/net/Net.h"
#include "platform/net/TcpStream.h"

namespace fw::net {

class TcpListener {
public:
    // Backlog of pending connections: the system's maximum.
    static constexpr int kMaxBacklog = -1;

    TcpListener() = default;
    ~TcpListener();
    TcpListener(TcpListener&& other) noexcept;
    TcpListener& operator=(TcpListener&& other) noexcept;
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds to the port (0: the system picks a free one, see Port) on the
    // address, loopback unless the caller names another (Ipv4Address::Any()
    // for every local address), and listens. Any socket the object held is
    // closed first; on failure the object is left closed.
    Status Listen(uint16_t port, Ipv4Address address = Ipv4Address::Loopback(),
                  int backlog = kMaxBacklog);

    // Takes the next connection: 0 polls, kWaitForever waits. Error::TimedOut
    // when none came. On success `client` holds the connection, in blocking
    // mode, and any connection it held before is closed; on failure it is left
    // as it was. A client that gave up while waiting in the backlog is skipped,
    // not reported: it must not end a server's accept loop.
    Status Accept(TcpStream& client, int timeoutMs);

    bool IsOpen() const { return handle_ != kNoHandle; }
    void Close();

    uint16_t Port() const { return local_.port; }
    Endpoint LocalAddress() const { return local_; }

private:
    static constexpr intptr_t kNoHandle = -1;

    intptr_t handle_ = kNoHandle;
    Endpoint local_;
};

}  // namespace fw::net
