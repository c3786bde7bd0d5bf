#pragma once
// A UDP socket for sending datagrams, and for receiving them once bound.
// Sends and receives never wait longer than asked: a datagram stream on the
// user-interface thread must not hold up the message pump.

#include "platform/net/Net.h"

namespace fw::net {

struct DatagramResult {
    size_t bytes = 0;  // size of the datagram received, 0 when none
    Endpoint from;     // its sender
    Status status;

    bool ok() const { return status.ok(); }
};

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // A socket for sending only: the system gives it a port on the first send.
    Status Open();
    // A socket that receives on the port (0: the system picks one, see Port)
    // of the address, loopback unless the caller names another. Any socket the
    // object held is closed first; on failure the object is left closed.
    Status Bind(uint16_t port, Ipv4Address address = Ipv4Address::Loopback());

    bool IsOpen() const { return handle_ != kNoHandle; }
    void Close();

    // Sends one datagram without waiting: Error::TimedOut when the system has
    // no room for it now. The host form resolves the name on every call;
    // a steady stream resolves once and sends to the Endpoint.
    IoResult SendTo(const Endpoint& to, const void* data, size_t size);
    IoResult SendTo(const CString& host, uint16_t port, const void* data, size_t size);

    // Receives one datagram of at most `capacity` bytes: 0 polls (the
    // default), kWaitForever waits. A larger datagram is discarded whole and
    // reported as Error::MessageTooLarge, so that no caller takes the first
    // part of a message for all of it.
    DatagramResult ReceiveFrom(void* buffer, size_t capacity, int timeoutMs = 0);

    // The local port: after Bind, or after the first send of an Open socket.
    uint16_t Port() const;

private:
    static constexpr intptr_t kNoHandle = -1;

    intptr_t handle_ = kNoHandle;
};

}  // namespace fw::net
