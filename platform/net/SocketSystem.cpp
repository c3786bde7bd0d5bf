// The system's socket API behind SocketSystem.h: Winsock 2 on Windows, BSD
// sockets elsewhere.

#ifdef _WIN32
#include <winsock2.h>
#include <windows.h>
#include <ws2tcpip.h>
#include <mswsock.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/net/SocketSystem.h"

namespace fw::net::detail {

namespace {

// One system call moves at most this much; the loops above send the rest.
// Both APIs take an int length, and a bounded piece keeps a timed send from
// handing the system more than it will take in one go.
constexpr size_t kMaxPiece = size_t(1) << 20;

// The sockets API wants network byte order, high byte first: port 2002 (0x07D2) is stored as the
// bytes 07 D2. Zeroing first also clears the structure's padding field.
sockaddr_in ToSockaddr(const Endpoint& e) {
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons(e.port);
    a.sin_addr.s_addr = htonl(e.address.Value());
    return a;
}

// The inverse of ToSockaddr, so an endpoint sent through both comes back equal. It expects an IPv4
// address, the one family this code opens sockets for.
Endpoint FromSockaddr(const sockaddr_in& a) {
    Endpoint e;
    e.address = Ipv4Address(ntohl(a.sin_addr.s_addr));
    e.port = ntohs(a.sin_port);
    return e;
}

#ifdef _WIN32

SOCKET S(Handle h) { return static_cast<SOCKET>(h); }
// Read this straight after the call that failed: a later system call may replace the value.
int LastError() { return WSAGetLastError(); }

// Gives 0 or the system's own error code, as most functions here do. Classify turns such codes
// into an Error.
int MakeNonBlocking(SOCKET s) {
    u_long on = 1;
    return ioctlsocket(s, FIONBIO, &on) == 0 ? 0 : LastError();
}

#else

int S(Handle h) { return static_cast<int>(h); }
int LastError() { return errno; }

// The two flags live in separate sets, so there are two read-and-write pairs, each keeping the
// bits already there. Marked as possibly unused because a system with SOCK_NONBLOCK and accept4
// sets both flags in the creating call.
[[maybe_unused]] int MakeNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return errno;
    int fdFlags = fcntl(fd, F_GETFD, 0);
    if (fdFlags < 0 || fcntl(fd, F_SETFD, fdFlags | FD_CLOEXEC) < 0) return errno;
    return 0;
}

#ifdef MSG_NOSIGNAL
// A send to a peer that has gone must come back as an error, not end the
// program with SIGPIPE.
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;  // SO_NOSIGPIPE is set on the socket instead
#endif

#endif

}  // namespace

// Sockets are created non-blocking, so waiting takes place in Wait, under a deadline, and not
// inside a send or receive. On failure `out` stays kNoHandle and nothing is left open.
int CreateSocket(SocketType type, Handle& out) {
    out = kNoHandle;
    const int sockType = type == SocketType::Stream ? SOCK_STREAM : SOCK_DGRAM;
    const int protocol = type == SocketType::Stream ? IPPROTO_TCP : IPPROTO_UDP;
#ifdef _WIN32
    SOCKET s = WSASocketW(AF_INET, sockType, protocol, nullptr, 0,
                          WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET && LastError() == WSAEINVAL) {
        // Systems before Windows 7 SP1 do not know the no-inherit flag.
        s = WSASocketW(AF_INET, sockType, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED);
        if (s != INVALID_SOCKET) SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    }
    if (s == INVALID_SOCKET) return LastError();
    // The code is kept in `e` before the close, which could overwrite the system's last error.
    if (int e = MakeNonBlocking(s)) {
        closesocket(s);
        return e;
    }
    if (type == SocketType::Datagram) {
        // Without this, an ICMP "port unreachable" for an earlier datagram
        // (the host application not listening yet) makes the next receive
        // fail with WSAECONNRESET, on a socket that is perfectly usable.
        BOOL report = FALSE;
        DWORD returned = 0;
        WSAIoctl(s, SIO_UDP_CONNRESET, &report, sizeof report, nullptr, 0, &returned, nullptr, nullptr);
    }
    out = static_cast<Handle>(s);
    return 0;
#else
#ifdef SOCK_NONBLOCK
    // Setting the flags in the creating call leaves no gap in which another thread could start a
    // program that inherits the descriptor.
    int fd = socket(AF_INET, sockType | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (fd < 0) return errno;
#else
    int fd = socket(AF_INET, sockType, protocol);
    if (fd < 0) return errno;
    if (int e = MakeNonBlocking(fd)) {
        close(fd);
        return e;
    }
#endif
#if !defined(MSG_NOSIGNAL) && defined(SO_NOSIGPIPE)
    // Such systems have no flag for a single send, so SIGPIPE is turned off for the socket itself.
    // Accept does the same for the sockets it returns.
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
    out = fd;
    return 0;
#endif
}

// Passing kNoHandle does nothing. The caller's copy of the handle is not cleared, so the caller
// must forget it: the system may soon give the same number to another socket.
void CloseSocket(Handle handle) {
    if (handle == kNoHandle) return;
#ifdef _WIN32
    closesocket(S(handle));
#else
    close(S(handle));
#endif
}

// Ends the sending direction alone. The peer reads what was already sent and then the end of the
// stream, while this side can still receive.
int ShutdownSend(Handle handle) {
#ifdef _WIN32
    return shutdown(S(handle), SD_SEND) == 0 ? 0 : LastError();
#else
    return shutdown(S(handle), SHUT_WR) == 0 ? 0 : LastError();
#endif
}

// The same call picks opposite options on the two systems to get one behaviour: a port can be
// taken again after a restart but not shared with a live listener. It has to come before Bind,
// which is where the option is consulted.
int SetReuseAddress(Handle handle) {
#ifdef _WIN32
    // Windows' SO_REUSEADDR would let a second program bind the same port
    // while ours listens, and take connections meant for us. Exclusive use
    // refuses that.
    BOOL on = TRUE;
    int r = setsockopt(S(handle), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on);
#else
    // Lets a listener take its port back while connections of an earlier
    // run sit in TIME_WAIT; two live listeners on one port are still refused.
    int on = 1;
    int r = setsockopt(S(handle), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
#endif
    return r == 0 ? 0 : LastError();
}

// True turns off the gathering of small sends, so each goes out without waiting for earlier data
// to be acknowledged.
int SetNoDelay(Handle handle, bool on) {
#ifdef _WIN32
    BOOL value = on ? TRUE : FALSE;
    int r = setsockopt(S(handle), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&value), sizeof value);
#else
    int value = on ? 1 : 0;
    int r = setsockopt(S(handle), IPPROTO_TCP, TCP_NODELAY, &value, sizeof value);
#endif
    return r == 0 ? 0 : LastError();
}

int SetBufferSizes(Handle handle, int sendBytes, int receiveBytes) {
#ifdef _WIN32
    const char* sendValue = reinterpret_cast<const char*>(&sendBytes);
    const char* receiveValue = reinterpret_cast<const char*>(&receiveBytes);
#else
    const int* sendValue = &sendBytes;
    const int* receiveValue = &receiveBytes;
#endif
    // The send size is applied first and is not undone if the receive size is then refused.
    if (setsockopt(S(handle), SOL_SOCKET, SO_SNDBUF, sendValue, sizeof sendBytes) != 0) return LastError();
    if (setsockopt(S(handle), SOL_SOCKET, SO_RCVBUF, receiveValue, sizeof receiveBytes) != 0) return LastError();
    return 0;
}

// Port 0 lets the system choose; LocalEndpoint then tells which port it was.
int Bind(Handle handle, const Endpoint& local) {
    sockaddr_in a = ToSockaddr(local);
    return bind(S(handle), reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 ? 0 : LastError();
}

// A negative backlog asks for the system's maximum; 0 is passed on as it is.
int Listen(Handle handle, int backlog) {
    return listen(S(handle), backlog < 0 ? SOMAXCONN : backlog) == 0 ? 0 : LastError();
}

int LocalEndpoint(Handle handle, Endpoint& out) {
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
#ifdef _WIN32
    int length = sizeof a;
#else
    socklen_t length = sizeof a;
#endif
    // The length goes in as the room available and comes out as the size written. `out` is left
    // alone on failure.
    if (getsockname(S(handle), reinterpret_cast<sockaddr*>(&a), &length) != 0) return LastError();
    out = FromSockaddr(a);
    return 0;
}

// Takes one waiting connection. With a non-blocking listener and an empty queue it returns a code
// for which WouldBlock is true. `peer` is written only on success, and `out` is kNoHandle in every
// failure.
int Accept(Handle listener, Handle& out, Endpoint& peer) {
    out = kNoHandle;
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
#ifdef _WIN32
    int length = sizeof a;
    SOCKET s = accept(S(listener), reinterpret_cast<sockaddr*>(&a), &length);
    if (s == INVALID_SOCKET) return LastError();
    if (int e = MakeNonBlocking(s)) {
        closesocket(s);
        return e;
    }
    out = static_cast<Handle>(s);
#else
    socklen_t length = sizeof a;
#if defined(__linux__)
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so both flags
    // are asked for again here.
    int fd = accept4(S(listener), reinterpret_cast<sockaddr*>(&a), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return errno;
#else
    int fd = accept(S(listener), reinterpret_cast<sockaddr*>(&a), &length);
    if (fd < 0) return errno;
    if (int e = MakeNonBlocking(fd)) {
        close(fd);
        return e;
    }
#endif
#if !defined(MSG_NOSIGNAL) && defined(SO_NOSIGPIPE)
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
    out = fd;
#endif
    peer = FromSockaddr(a);
    return 0;
}

// True means that one connection attempt failed and the listener is still good, so the caller can
// try the accept again.
bool IsTransientAcceptError(int error) {
#ifdef _WIN32
    return error == WSAECONNRESET || error == WSAECONNABORTED || error == WSAEINTR;
#else
    // Linux passes on network errors of the new connection through accept;
    // they are the client's, and the listener is fine.
    switch (error) {
    case ECONNABORTED:
    case EINTR:
    case EPROTO:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ENOPROTOOPT:
    case EOPNOTSUPP:
#ifdef ENONET
    case ENONET:
#endif
        return true;
    default:
        return false;
    }
#endif
}

// There are three outcomes. 0 means connected at once; a code for which IsConnectPending is true
// means wait until the socket is writable and then ask ConnectResult; any other code is final.
int StartConnect(Handle handle, const Endpoint& to) {
    sockaddr_in a = ToSockaddr(to);
    if (connect(S(handle), reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return 0;
    int e = LastError();
#ifndef _WIN32
    // Calling connect again would not resume the attempt but report that one is already under way,
    // so the interruption is treated as a pending connect.
    if (e == EINTR) return EINPROGRESS;  // the attempt goes on in the background
#endif
    return e;
}

bool IsConnectPending(int error) {
#ifdef _WIN32
    // Winsock reports a started connect with its general would-block code, where POSIX has a code
    // of its own.
    return error == WSAEWOULDBLOCK;
#else
    return error == EINPROGRESS;
#endif
}

// Meaningful once Wait has reported the socket ready: 0 then means connected. Reading SO_ERROR
// also clears it, so the result must be kept, as a second call would give 0 after a failure.
int ConnectResult(Handle handle) {
    int error = 0;
#ifdef _WIN32
    int length = sizeof error;
    if (getsockopt(S(handle), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0) return LastError();
#else
    socklen_t length = sizeof error;
    if (getsockopt(S(handle), SOL_SOCKET, SO_ERROR, &error, &length) != 0) return LastError();
#endif
    return error;
}

// Returns 1 when the socket is ready, 0 when the deadline has passed and -1 on failure. `error`
// counts only with -1, since an interrupted round that is retried can leave its code behind.
int Wait(Handle handle, int events, const Deadline& deadline, int& error) {
    error = 0;
    for (;;) {
        // Worked out afresh in each round, so interruptions do not extend the wait: with 300 ms
        // allowed and a signal after 200, the next round gets 100. A negative value means no
        // limit.
        const int remaining = deadline.RemainingMs();
#ifdef _WIN32
        // select rather than WSAPoll: WSAPoll did not report a refused
        // connection on Windows releases before 10 2004, and one socket is
        // well within select's limits on Windows.
        fd_set readSet, writeSet, errorSet;
        FD_ZERO(&readSet);
        FD_ZERO(&writeSet);
        FD_ZERO(&errorSet);
        if (events & kReadable) FD_SET(S(handle), &readSet);
        if (events & kWritable) FD_SET(S(handle), &writeSet);
        FD_SET(S(handle), &errorSet);  // a failed connection shows only here
        timeval tv;
        // The time is split into seconds and microseconds, so 1500 ms becomes 1 and 500000. The
        // zeros for a negative value are not used, as select then gets a null pointer.
        tv.tv_sec = remaining < 0 ? 0 : remaining / 1000;
        tv.tv_usec = remaining < 0 ? 0 : (remaining % 1000) * 1000;
        // Windows ignores the first argument, which elsewhere must be the highest descriptor plus
        // one.
        int r = select(0, &readSet, &writeSet, &errorSet, remaining < 0 ? nullptr : &tv);
        if (r > 0) return 1;
        if (r < 0) {
            error = LastError();
            if (error == WSAEINTR) continue;
            return -1;
        }
#else
        // poll, not select: select cannot watch a descriptor numbered above
        // FD_SETSIZE, which a process with many files open can be handed.
        pollfd p;
        p.fd = S(handle);
        p.events = static_cast<short>(((events & kReadable) ? POLLIN : 0) | ((events & kWritable) ? POLLOUT : 0));
        p.revents = 0;
        int r = poll(&p, 1, remaining);
        if (r > 0) {
            // poll reports a bad descriptor in revents and counts it as a result, without setting
            // errno, so the code is supplied here.
            if (p.revents & POLLNVAL) {
                error = EBADF;
                return -1;
            }
            return 1;  // ready, or an error or hang-up the next call reports
        }
        if (r < 0) {
            error = errno;
            if (error == EINTR) continue;
            return -1;
        }
#endif
        // A deadline of 0 gets exactly one look, unless a signal interrupts it. If the system woke
        // a little early and time is left, the loop goes round again.
        if (remaining == 0 || deadline.RemainingMs() == 0) return 0;
    }
}

// May take fewer bytes than asked, so the caller must go on from the count returned: of 6291533
// bytes, one call moves at most 1048576. A full send buffer comes back as -1 with a code that
// WouldBlock recognises.
long long Send(Handle handle, const void* data, size_t size, int& error) {
    const int n = static_cast<int>(std::min(size, kMaxPiece));
    for (;;) {
#ifdef _WIN32
        int r = send(S(handle), static_cast<const char*>(data), n, 0);
        if (r != SOCKET_ERROR) return r;
        error = LastError();
        if (error == WSAEINTR) continue;
#else
        ssize_t r = send(S(handle), data, static_cast<size_t>(n), kSendFlags);
        if (r >= 0) return r;
        error = errno;
        if (error == EINTR) continue;
#endif
        return -1;
    }
}

// On a stream, 0 for a non-zero capacity means that the peer has finished sending. Having nothing
// to read yet is different: it gives -1 and a code that WouldBlock recognises.
long long Receive(Handle handle, void* buffer, size_t capacity, int& error) {
    const int n = static_cast<int>(std::min(capacity, kMaxPiece));
    for (;;) {
#ifdef _WIN32
        int r = recv(S(handle), static_cast<char*>(buffer), n, 0);
        if (r != SOCKET_ERROR) return r;
        error = LastError();
        if (error == WSAEINTR) continue;
#else
        ssize_t r = recv(S(handle), buffer, static_cast<size_t>(n), 0);
        if (r >= 0) return r;
        error = errno;
        if (error == EINTR) continue;
#endif
        return -1;
    }
}

long long SendTo(Handle handle, const Endpoint& to, const void* data, size_t size, int& error) {
    // A datagram cannot be sent in pieces, so it is not cut to kMaxPiece as in Send. The check
    // comes before the cast to int, which a larger size would not survive, and gives the code the
    // system itself uses for an oversized message.
    if (size > INT_MAX) {
#ifdef _WIN32
        error = WSAEMSGSIZE;
#else
        error = EMSGSIZE;
#endif
        return -1;
    }
    sockaddr_in a = ToSockaddr(to);
    for (;;) {
#ifdef _WIN32
        int r = sendto(S(handle), static_cast<const char*>(data), static_cast<int>(size), 0,
                       reinterpret_cast<const sockaddr*>(&a), sizeof a);
        if (r != SOCKET_ERROR) return r;
        error = LastError();
        if (error == WSAEINTR) continue;
#else
        ssize_t r = sendto(S(handle), data, size, kSendFlags, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        if (r >= 0) return r;
        error = errno;
        if (error == EINTR) continue;
#endif
        return -1;
    }
}

// Takes one datagram whole, whatever the buffer holds. If it did not fit, `truncated` is set, the
// count is what the buffer received and `from` is still filled in. Unlike Receive, a result of 0
// can be an empty datagram and does not mean an end.
long long ReceiveFrom(Handle handle, void* buffer, size_t capacity, Endpoint& from,
                      bool& truncated, int& error) {
    truncated = false;
    const int n = static_cast<int>(std::min(capacity, kMaxPiece));
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    for (;;) {
#ifdef _WIN32
        // Set again in each round, because the call overwrites it with the size of the address.
        int length = sizeof a;
        int r = recvfrom(S(handle), static_cast<char*>(buffer), n, 0, reinterpret_cast<sockaddr*>(&a), &length);
        if (r == SOCKET_ERROR) {
            error = LastError();
            if (error == WSAEINTR) continue;
            if (error != WSAEMSGSIZE) return -1;
            // The datagram was larger than the buffer; Winsock has dropped the rest.
            truncated = true;
            // Winsock reports this case as a failure and gives no count, but the buffer has been
            // filled, so the count is its size.
            r = n;
        }
        from = FromSockaddr(a);
        return r;
#else
        socklen_t length = sizeof a;
        // MSG_TRUNC makes Linux return the datagram's full size, so that a
        // cut one is recognised instead of passing for a whole message.
        ssize_t r = recvfrom(S(handle), buffer, static_cast<size_t>(n), MSG_TRUNC,
                             reinterpret_cast<sockaddr*>(&a), &length);
        if (r < 0) {
            error = errno;
            if (error == EINTR) continue;
            return -1;
        }
        // With a 100-byte datagram and a 10-byte buffer, r is 100 and n is 10. The count is cut to
        // 10 so that the caller never reads past its buffer.
        if (static_cast<size_t>(r) > static_cast<size_t>(n)) {
            truncated = true;
            r = n;
        }
        from = FromSockaddr(a);
        return r;
#endif
    }
}

bool WouldBlock(int error) {
#ifdef _WIN32
    return error == WSAEWOULDBLOCK;
#else
    // POSIX allows the two codes to be the same number or to differ, so both are tested.
    return error == EAGAIN || error == EWOULDBLOCK;
#endif
}

Error Classify(int error) {
#ifdef _WIN32
    switch (error) {
    case 0: return Error::None;
    case WSANOTINITIALISED: return Error::NotStarted;
    case WSAECONNREFUSED: return Error::Refused;
    // A would-block code that gets this far means nothing could be done in the time given, so
    // callers see one kind, TimedOut, for a poll and for a real timeout.
    case WSAETIMEDOUT:
    case WSAEWOULDBLOCK: return Error::TimedOut;
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAENETRESET:
    case WSAESHUTDOWN: return Error::ConnectionReset;
    case WSAEADDRINUSE: return Error::AddressInUse;
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH:
    case WSAENETDOWN:
    case WSAEHOSTDOWN: return Error::Unreachable;
    case WSAEMSGSIZE: return Error::MessageTooLarge;
    case WSAEINVAL:
    case WSAEADDRNOTAVAIL: return Error::InvalidArgument;
    default: return Error::System;
    }
#else
    if (error == 0) return Error::None;
    // Tested with if, because on Linux EAGAIN and EWOULDBLOCK are the same number and a switch may
    // not repeat a case label.
    if (error == EAGAIN || error == EWOULDBLOCK || error == ETIMEDOUT) return Error::TimedOut;
    switch (error) {
    case ECONNREFUSED: return Error::Refused;
    case ECONNRESET:
    case ECONNABORTED:
    // After a reset, the first send may report ECONNRESET and later ones EPIPE. Both mean that the
    // connection is gone, so callers get one answer.
    case EPIPE:
    case ENETRESET: return Error::ConnectionReset;
    case EADDRINUSE: return Error::AddressInUse;
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN:
    case EHOSTDOWN: return Error::Unreachable;
    case EMSGSIZE: return Error::MessageTooLarge;
    case EINVAL:
    case EADDRNOTAVAIL: return Error::InvalidArgument;
    default: return Error::System;
    }
#endif
}

Status StartSystem() {
#ifdef _WIN32
    WSADATA data;
    // WSAStartup returns its error code directly; WSAGetLastError cannot be relied on before
    // Winsock has started.
    int r = WSAStartup(MAKEWORD(2, 2), &data);
    if (r != 0) return Status::Failure(Error::System, "WSAStartup", r);
    // The call can succeed with an older version than the one requested. That success still has to
    // be paired with WSACleanup before failure is reported.
    if (LOBYTE(data.wVersion) != 2 || HIBYTE(data.wVersion) != 2) {
        WSACleanup();
        return Status::Failure(Error::NotStarted, "WSAStartup: Winsock 2.2 is not available");
    }
#endif
    return Status::Ok();
}

// Windows counts successful starts, so this must be called once for each StartSystem that returned
// Ok, and not after one that failed.
void StopSystem() {
#ifdef _WIN32
    WSACleanup();
#endif
}

// Blocks for as long as the system's resolver takes, with no deadline. On failure `out` is
// unchanged and `kind` holds the reason; the number returned is mostly the resolver's own code, so
// it should not be passed to Classify.
int ResolveName(const char* name, Ipv4Address& out, Error& kind) {
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int r = getaddrinfo(name, nullptr, &hints, &list);
    if (r != 0) {
#ifdef _WIN32
        kind = r == WSANOTINITIALISED ? Error::NotStarted : Error::ResolveFailed;
#else
        kind = r == EAI_SYSTEM ? Error::System : Error::ResolveFailed;
        // EAI_SYSTEM only says that the cause is in errno, so that code is returned in its place.
        if (r == EAI_SYSTEM) r = errno;
#endif
        return r;
    }
    kind = Error::ResolveFailed;
    // Stands if the lookup succeeds but the list holds no usable IPv4 entry; otherwise the first
    // such entry wins.
    r = -1;
    for (addrinfo* p = list; p; p = p->ai_next) {
        if (p->ai_family == AF_INET && p->ai_addr && p->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in a;
            // Copied instead of read through a cast pointer, which would access the generic
            // address structure as another type.
            std::memcpy(&a, p->ai_addr, sizeof a);
            out = Ipv4Address(ntohl(a.sin_addr.s_addr));
            kind = Error::None;
            r = 0;
            break;
        }
    }
    // Reached with or without a match, since the loop leaves by break and not by return. A failed
    // lookup returned earlier, with no list to free.
    freeaddrinfo(list);
    return r;
}

}  // namespace fw::net::detail
