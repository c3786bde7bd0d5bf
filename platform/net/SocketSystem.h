#pragma once
// Private to the socket layer: the calls into the system's socket API, kept
// in SocketSystem.cpp, the one file that sees <winsock2.h> or the POSIX
// headers. The socket classes are written against these functions only.
//
// Every socket is non-blocking at the system level; waiting is done here with
// poll (natively) or select (Windows), which is how each operation gets its
// own timeout whatever the object's mode.
//
// Functions returning int return 0 on success or the system's error code.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/net/Net.h"

namespace fw::net::detail {

using Handle = intptr_t;
constexpr Handle kNoHandle = -1;

// The end of a wait that may be spread over several system calls.
class Deadline {
public:
    explicit Deadline(int timeoutMs)
        : forever_(timeoutMs < 0),
          end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs)) {}

    // Milliseconds left: -1 without an end, 0 once it has passed. Rounded up,
    // so that a wait never ends just short of the deadline and spins.
    int RemainingMs() const {
        if (forever_) return -1;
        auto left = end_ - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return 0;
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        return ms > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(ms);
    }

private:
    bool forever_;
    std::chrono::steady_clock::time_point end_;
};

enum class SocketType { Stream, Datagram };

// Makes a non-blocking socket that child processes do not inherit.
int CreateSocket(SocketType type, Handle& out);
void CloseSocket(Handle handle);
int ShutdownSend(Handle handle);

int SetReuseAddress(Handle handle);
int SetNoDelay(Handle handle, bool on);
int SetBufferSizes(Handle handle, int sendBytes, int receiveBytes);

int Bind(Handle handle, const Endpoint& local);
int Listen(Handle handle, int backlog);  // a negative backlog: the system's maximum
int LocalEndpoint(Handle handle, Endpoint& out);
// The accepted socket is non-blocking and not inherited, like CreateSocket's.
int Accept(Handle listener, Handle& out, Endpoint& peer);
// Errors of accept that concern only the client that went away, not the
// listener: the caller tries again.
bool IsTransientAcceptError(int error);

// Starts a connection: 0 when made at once, an error for which
// IsConnectPending holds while it is under way, otherwise the failure.
int StartConnect(Handle handle, const Endpoint& to);
bool IsConnectPending(int error);
// Outcome of a connection attempt that has become writable (or failed).
int ConnectResult(Handle handle);

enum WaitFor : int { kReadable = 1, kWritable = 2 };
// Waits until the socket is ready for one of `events`, or has an error that
// the next operation will report. Returns 1 when ready, 0 when the deadline
// passed, -1 on failure with `error` set.
int Wait(Handle handle, int events, const Deadline& deadline, int& error);

// Transfers: the byte count, or -1 with `error` set. Receive returns 0 at the
// end of the stream. Sizes above what one system call takes are cut down.
long long Send(Handle handle, const void* data, size_t size, int& error);
long long Receive(Handle handle, void* buffer, size_t capacity, int& error);
long long SendTo(Handle handle, const Endpoint& to, const void* data, size_t size, int& error);
// `truncated` is set when the datagram was larger than `capacity`; it is
// gone from the socket either way.
long long ReceiveFrom(Handle handle, void* buffer, size_t capacity, Endpoint& from,
                      bool& truncated, int& error);

// An operation that would have had to wait.
bool WouldBlock(int error);
Error Classify(int error);

Status StartSystem();
void StopSystem();
// 0 when the name has an IPv4 address; otherwise the resolver's code, with
// Error::ResolveFailed or a system error in `kind`.
int ResolveName(const char* name, Ipv4Address& out, Error& kind);

// The status for a failed system call: "<context>: <description> [code]".
Status SystemFailure(int error, const CString& context);

}  // namespace fw::net::detail
