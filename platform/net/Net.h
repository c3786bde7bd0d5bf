#pragma once
// Common ground of the socket layer: start-up, results, IPv4 addresses and
// name resolution. The socket classes are in TcpStream.h, TcpListener.h and
// UdpSocket.h.
//
// Every failure comes back as a value (Status, IoResult), never as an
// exception: a socket that goes away is an ordinary event for the links that
// use this layer, and each decides what the user is told.
//
// Threads: a socket object is used by one thread at a time. Two threads may
// each own sockets of their own; handing an object over from one thread to
// another is fine, calling it from two at once (one blocked in a receive while
// another closes it, say) is not supported.
//
// Addresses default to loopback (127.0.0.1) wherever a caller may leave them
// out: the programs this layer connects run on the same computer, and a socket
// is bound to every local address only when its caller asks for it.

#include <cstddef>
#include <cstdint>

#include "platform/base/CString.h"

namespace fw::net {

// A timeout in milliseconds: 0 is a poll (do what can be done now), a positive
// value bounds the wait, kWaitForever does not.
constexpr int kWaitForever = -1;

enum class Error {
    None,
    NotStarted,        // the socket system was not started (Startup)
    NotOpen,           // the object holds no socket
    InvalidArgument,   // empty host name, port 0 where one is needed, ...
    ResolveFailed,     // the host name has no IPv4 address
    Refused,           // nobody listens on that port
    TimedOut,          // nothing happened within the allowed wait (for a poll: not now)
    EndOfStream,       // the peer closed its sending side: no more data will come
    ConnectionReset,   // the peer aborted the connection, or it broke
    AddressInUse,      // the port is taken
    Unreachable,       // no route to the host or network
    MessageTooLarge,   // a datagram larger than allowed (sent) or than the buffer (received)
    System,            // any other error of the system; see Status::systemCode
};

// Short lower-case description of an error kind ("connection refused").
const char* Describe(Error error);

struct Status {
    Error error = Error::None;
    int systemCode = 0;  // errno natively, WSAGetLastError() on Windows; 0 when none
    CString text;        // one line for a log: what was done, what went wrong, the code

    bool ok() const { return error == Error::None; }
    explicit operator bool() const { return ok(); }
    bool timedOut() const { return error == Error::TimedOut; }
    bool endOfStream() const { return error == Error::EndOfStream; }

    static Status Ok() { return Status(); }
    static Status Failure(Error error, const CString& context, int systemCode = 0);
};

// Outcome of a transfer: the bytes moved, also when the transfer stopped short
// (a timeout, the end of the stream or an error after part of the data).
struct IoResult {
    size_t bytes = 0;
    Status status;

    bool ok() const { return status.ok(); }
};

class Ipv4Address {
public:
    constexpr Ipv4Address() = default;  // 0.0.0.0, every local address when bound
    constexpr explicit Ipv4Address(uint32_t value) : value_(value) {}
    constexpr Ipv4Address(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
        : value_((uint32_t(a) << 24) | (uint32_t(b) << 16) | (uint32_t(c) << 8) | uint32_t(d)) {}

    static constexpr Ipv4Address Loopback() { return Ipv4Address(127, 0, 0, 1); }
    static constexpr Ipv4Address Any() { return Ipv4Address(); }

    // Strict dotted quad: four decimal parts 0..255, no leading zeros (which
    // some resolvers read as octal), nothing before or after. False leaves
    // `out` unchanged.
    static bool Parse(const char* text, Ipv4Address& out);

    // The address as a number, first part most significant (127.0.0.1 is 0x7F000001).
    constexpr uint32_t Value() const { return value_; }
    constexpr bool IsLoopback() const { return (value_ >> 24) == 127; }
    CString ToString() const;

    friend constexpr bool operator==(Ipv4Address a, Ipv4Address b) { return a.value_ == b.value_; }

private:
    uint32_t value_ = 0;
};

struct Endpoint {
    Ipv4Address address;
    uint16_t port = 0;

    CString ToString() const;  // "127.0.0.1:2002"
    friend bool operator==(const Endpoint& a, const Endpoint& b) {
        return a.address == b.address && a.port == b.port;
    }
};

// Starts the socket system (Winsock 2.2 on Windows; nothing to do natively).
// Each successful Startup is matched by one Shutdown.
Status Startup();
void Shutdown();

// A host name or dotted address to an IPv4 address. A dotted quad is taken as
// it stands; anything else goes to the system's resolver, which reads the
// hosts file ("localhost") and may ask a name server: that can block for the
// resolver's own time, so callers on the user-interface thread pass local
// names or addresses.
Status ResolveIpv4(const CString& host, Ipv4Address& out);

}  // namespace fw::net
