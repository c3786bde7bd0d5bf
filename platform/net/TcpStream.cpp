#include "platform/net/TcpStream.h"

#include <utility>

#include "platform/net/SocketSystem.h"

namespace fw::net {

using detail::Deadline;

TcpStream::~TcpStream() { Close(); }

TcpStream::TcpStream(TcpStream&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), blocking_(other.blocking_), peer_(other.peer_) {}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kNoHandle);
        blocking_ = other.blocking_;
        peer_ = other.peer_;
    }
    return *this;
}

void TcpStream::Adopt(intptr_t handle, const Endpoint& peer) {
    Close();
    handle_ = handle;
    blocking_ = true;
    peer_ = peer;
}

Status TcpStream::Failure(int systemCode, const char* action) const {
    return detail::SystemFailure(systemCode, CString(action) + " " + peer_.ToString());
}

Status TcpStream::Connect(const CString& host, uint16_t port, int timeoutMs) {
    Close();
    Ipv4Address address;
    Status resolved = ResolveIpv4(host, address);
    if (!resolved) {
        resolved.text = CString::Formatted("connect to %s:%u: ", host.c_str(), unsigned(port)) + resolved.text;
        return resolved;
    }
    return Connect(Endpoint{address, port}, timeoutMs);
}

Status TcpStream::Connect(const Endpoint& to, int timeoutMs) {
    Close();
    const CString context = "connect to " + to.ToString();
    if (to.port == 0) return Status::Failure(Error::InvalidArgument, context);
    intptr_t handle = kNoHandle;
    if (int e = detail::CreateSocket(detail::SocketType::Stream, handle)) return detail::SystemFailure(e, context);

    int e = detail::StartConnect(handle, to);
    if (detail::IsConnectPending(e)) {
        Deadline deadline(timeoutMs);
        int waitError = 0;
        int ready = detail::Wait(handle, detail::kWritable, deadline, waitError);
        if (ready == 0) {
            detail::CloseSocket(handle);
            return Status::Failure(Error::TimedOut, context);
        }
        e = ready < 0 ? waitError : detail::ConnectResult(handle);
    }
    if (e != 0) {
        detail::CloseSocket(handle);
        return detail::SystemFailure(e, context);
    }
    Adopt(handle, to);
    return Status::Ok();
}

void TcpStream::Close() {
    if (handle_ == kNoHandle) return;
    detail::ShutdownSend(handle_);  // fails harmlessly when the peer has gone
    detail::CloseSocket(handle_);
    handle_ = kNoHandle;
}

Status TcpStream::ShutdownSend() {
    if (!IsOpen()) return Status::Failure(Error::NotOpen, "shut down");
    if (int e = detail::ShutdownSend(handle_)) return Failure(e, "shut down connection to");
    return Status::Ok();
}

Status TcpStream::SetNoDelay(bool on) {
    if (!IsOpen()) return Status::Failure(Error::NotOpen, "set TCP_NODELAY");
    if (int e = detail::SetNoDelay(handle_, on)) return Failure(e, "set TCP_NODELAY on connection to");
    return Status::Ok();
}

Status TcpStream::SetBufferSizes(int sendBytes, int receiveBytes) {
    if (!IsOpen()) return Status::Failure(Error::NotOpen, "set buffer sizes");
    if (sendBytes <= 0 || receiveBytes <= 0) return Status::Failure(Error::InvalidArgument, "set buffer sizes");
    if (int e = detail::SetBufferSizes(handle_, sendBytes, receiveBytes))
        return Failure(e, "set buffer sizes on connection to");
    return Status::Ok();
}

IoResult TcpStream::SendAll(const void* data, size_t size, int timeoutMs) {
    IoResult result;
    if (!IsOpen()) {
        result.status = Status::Failure(Error::NotOpen, "send");
        return result;
    }
    const char* p = static_cast<const char*>(data);
    Deadline deadline(timeoutMs);
    while (result.bytes < size) {
        int e = 0;
        long long n = detail::Send(handle_, p + result.bytes, size - result.bytes, e);
        if (n > 0) {
            result.bytes += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && !detail::WouldBlock(e)) {
            result.status = Failure(e, "send to");
            return result;
        }
        int ready = detail::Wait(handle_, detail::kWritable, deadline, e);
        if (ready == 0) {
            result.status = Status::Failure(Error::TimedOut, "send to " + peer_.ToString());
            return result;
        }
        if (ready < 0) {
            result.status = Failure(e, "send to");
            return result;
        }
    }
    return result;
}

IoResult TcpStream::Receive(void* buffer, size_t capacity) {
    return Receive(buffer, capacity, blocking_ ? kWaitForever : 0);
}

IoResult TcpStream::Receive(void* buffer, size_t capacity, int timeoutMs) {
    IoResult result;
    if (!IsOpen()) {
        result.status = Status::Failure(Error::NotOpen, "receive");
        return result;
    }
    if (capacity == 0) return result;
    Deadline deadline(timeoutMs);
    for (;;) {
        int e = 0;
        long long n = detail::Receive(handle_, buffer, capacity, e);
        if (n > 0) {
            result.bytes = static_cast<size_t>(n);
            return result;
        }
        if (n == 0) {
            result.status = Status::Failure(Error::EndOfStream, "receive from " + peer_.ToString());
            return result;
        }
        if (!detail::WouldBlock(e)) {
            result.status = Failure(e, "receive from");
            return result;
        }
        int ready = detail::Wait(handle_, detail::kReadable, deadline, e);
        if (ready == 0) {
            result.status = Status::Failure(Error::TimedOut, "receive from " + peer_.ToString());
            return result;
        }
        if (ready < 0) {
            result.status = Failure(e, "receive from");
            return result;
        }
    }
}

IoResult TcpStream::ReceiveAll(void* buffer, size_t size, int timeoutMs) {
    IoResult result;
    if (!IsOpen()) {
        result.status = Status::Failure(Error::NotOpen, "receive");
        return result;
    }
    char* p = static_cast<char*>(buffer);
    Deadline deadline(timeoutMs);
    while (result.bytes < size) {
        IoResult piece = Receive(p + result.bytes, size - result.bytes, deadline.RemainingMs());
        result.bytes += piece.bytes;
        if (!piece.ok()) {
            result.status = piece.status;
            return result;
        }
    }
    return result;
}

Status TcpStream::WaitReadable(int timeoutMs) {
    if (!IsOpen()) return Status::Failure(Error::NotOpen, "wait to receive");
    Deadline deadline(timeoutMs);
    int e = 0;
    const int ready = detail::Wait(handle_, detail::kReadable, deadline, e);
    if (ready > 0) return Status::Ok();
    if (ready == 0) return Status::Failure(Error::TimedOut, "wait to receive from " + peer_.ToString());
    return Failure(e, "wait to receive from");
}

Status TcpStream::TakePendingError() {
    if (!IsOpen()) return Status::Failure(Error::NotOpen, "read the error of a connection");
    const int e = detail::ConnectResult(handle_);
    return e == 0 ? Status::Ok() : Failure(e, "connection to");
}

Endpoint TcpStream::LocalAddress() const {
    Endpoint local;
    if (IsOpen()) detail::LocalEndpoint(handle_, local);
    return local;
}

}  // namespace fw::net
