#pragma once
// CDataSocket: the stream socket of the remote panel link, with its
// notifications sent on to the socket manager that owns it. The manager's
// poll (on the user-interface thread) calls Poll, which reads what has
// arrived and reports it with OnReceive, and reports the end of the
// connection with OnClose; the object stays after it is closed.

#include <cstdint>
#include <vector>

#include "platform/base/CString.h"
#include "platform/net/TcpStream.h"

class SocketManagerPDA;

class CDataSocket {
public:
    // Bytes read in one poll at most, so that a flood from the peer cannot
    // hold the user-interface thread in one poll.
    static constexpr size_t kReadBudget = 256 * 1024;

    explicit CDataSocket(SocketManagerPDA* manager) : m_manager(manager) {}
    CDataSocket(const CDataSocket&) = delete;
    CDataSocket& operator=(const CDataSocket&) = delete;

    // Connects, waiting at most timeoutMs.
    fw::net::Status Connect(const CString& host, uint16_t port, int timeoutMs);
    // Takes over a connection accepted by the listen socket.
    void Adopt(fw::net::TcpStream stream);
    bool IsOpen() const { return m_stream.IsOpen(); }
    void Close() { m_stream.Close(); }

    // Sends the whole buffer within the timeout.
    fw::net::IoResult Send(const std::vector<uint8_t>& bytes, int timeoutMs);

    // Reads what has arrived (OnReceive), then notices a closed or broken
    // connection (OnClose).
    void Poll();
    // The bytes read since the last call.
    std::vector<uint8_t> TakeReceived();
    // Why the connection ended, once it has.
    const CString& CloseReason() const { return m_closeReason; }

    void OnReceive();
    void OnClose();

private:
    SocketManagerPDA* m_manager;
    fw::net::TcpStream m_stream;
    std::vector<uint8_t> m_received;
    CString m_closeReason;
};
