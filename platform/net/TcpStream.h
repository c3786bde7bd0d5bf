#pragma once
// A TCP connection, made by Connect or handed out by TcpListener::Accept.
//
// Blocking mode (the default) and non-blocking mode only decide what the
// untimed Receive does: wait for data, or return at once. Every other
// operation takes its own timeout (see kWaitForever), so a caller on the
// user-interface thread can bound each call whatever the mode.
//
// Receives report the peer's orderly close as Error::EndOfStream; data that
// arrived before it is always delivered first.

#include "platform/net/Net.h"

namespace fw::net {

class TcpListener;

class TcpStream {
public:
    TcpStream() = default;
    ~TcpStream();
    TcpStream(TcpStream&& other) noexcept;
    TcpStream& operator=(TcpStream&& other) noexcept;
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // Connects to a host name or dotted address. Any connection the object
    // held is closed first; on failure the object is left closed. The timeout
    // bounds the connection attempt, not the name resolution (see ResolveIpv4).
    Status Connect(const CString& host, uint16_t port, int timeoutMs);
    Status Connect(const Endpoint& to, int timeoutMs);

    bool IsOpen() const { return handle_ != kNoHandle; }
    // Ends the sending direction (the peer sees the end of the stream) and
    // releases the socket. Safe on a closed object.
    void Close();
    // Ends only the sending direction; receiving goes on.
    Status ShutdownSend();

    void SetBlocking(bool blocking) { blocking_ = blocking; }
    bool IsBlocking() const { return blocking_; }
    Status SetNoDelay(bool on);
    // Sizes of the system's send and receive buffers, in bytes.
    Status SetBufferSizes(int sendBytes, int receiveBytes);

    // Sends the whole buffer, waiting for room as needed, within the timeout
    // for the whole call. Short of that, `bytes` tells how much went out.
    IoResult SendAll(const void* data, size_t size, int timeoutMs);

    // Receives what is available, at most `capacity` bytes, in one piece.
    // Blocking mode waits until something arrives; non-blocking mode returns
    // Error::TimedOut with 0 bytes when nothing is there.
    IoResult Receive(void* buffer, size_t capacity);
    // The same with an explicit wait: 0 polls, kWaitForever waits.
    IoResult Receive(void* buffer, size_t capacity, int timeoutMs);
    // Receives exactly `size` bytes within the timeout for the whole call.
    // Stopping short (end of stream, timeout, error), `bytes` tells how many
    // of them arrived.
    IoResult ReceiveAll(void* buffer, size_t size, int timeoutMs);
    // Waits until a receive would not wait (data, the end of the stream or an
    // error is there) without taking anything: ok then, TimedOut when nothing
    // came within the timeout (0 polls).
    Status WaitReadable(int timeoutMs);
    // The error the system holds for the connection (SO_ERROR), taken and
    // cleared: ok when there is none.
    Status TakePendingError();

    // The far end: the address connected to, or the client that was accepted.
    Endpoint PeerAddress() const { return peer_; }
    Endpoint LocalAddress() const;

private:
    friend class TcpListener;
    static constexpr intptr_t kNoHandle = -1;

    void Adopt(intptr_t handle, const Endpoint& peer);
    Status Failure(int systemCode, const char* action) const;

    intptr_t handle_ = kNoHandle;
    bool blocking_ = true;
    Endpoint peer_;
};

}  // namespace fw::net
