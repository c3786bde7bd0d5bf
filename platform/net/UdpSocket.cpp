#include "platform/net/UdpSocket.h"

#include <utility>

#include "platform/net/SocketSystem.h"

namespace fw::net {

UdpSocket::~UdpSocket() { Close(); }

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
}

Status UdpSocket::Open() {
    Close();
    intptr_t handle = kNoHandle;
    if (int e = detail::CreateSocket(detail::SocketType::Datagram, handle))
        return detail::SystemFailure(e, "open UDP socket");
    handle_ = handle;
    return Status::Ok();
}

Status UdpSocket::Bind(uint16_t port, Ipv4Address address) {
    Close();
    const CString context = "bind UDP socket to " + Endpoint{address, port}.ToString();
    intptr_t handle = kNoHandle;
    int e = detail::CreateSocket(detail::SocketType::Datagram, handle);
    if (e == 0) e = detail::Bind(handle, Endpoint{address, port});
    if (e != 0) {
        detail::CloseSocket(handle);
        return detail::SystemFailure(e, context);
    }
    handle_ = handle;
    return Status::Ok();
}

void UdpSocket::Close() {
    if (handle_ == kNoHandle) return;
    detail::CloseSocket(handle_);
    handle_ = kNoHandle;
}

IoResult UdpSocket::SendTo(const Endpoint& to, const void* data, size_t size) {
    IoResult result;
    const CString context = "send datagram to " + to.ToString();
    if (!IsOpen()) {
        result.status = Status::Failure(Error::NotOpen, context);
        return result;
    }
    if (to.port == 0) {
        result.status = Status::Failure(Error::InvalidArgument, context);
        return result;
    }
    int e = 0;
    long long n = detail::SendTo(handle_, to, data, size, e);
    if (n < 0) {
        result.status = detail::SystemFailure(e, context);
        return result;
    }
    result.bytes = static_cast<size_t>(n);
    return result;
}

IoResult UdpSocket::SendTo(const CString& host, uint16_t port, const void* data, size_t size) {
    Ipv4Address address;
    Status resolved = ResolveIpv4(host, address);
    if (!resolved) {
        IoResult result;
        result.status = resolved;
        return result;
    }
    return SendTo(Endpoint{address, port}, data, size);
}

DatagramResult UdpSocket::ReceiveFrom(void* buffer, size_t capacity, int timeoutMs) {
    DatagramResult result;
    const char* context = "receive datagram";
    if (!IsOpen()) {
        result.status = Status::Failure(Error::NotOpen, context);
        return result;
    }
    detail::Deadline deadline(timeoutMs);
    for (;;) {
        int e = 0;
        bool truncated = false;
        Endpoint from;
        long long n = detail::ReceiveFrom(handle_, buffer, capacity, from, truncated, e);
        if (n >= 0) {
            result.from = from;
            if (truncated) {
                result.status = Status::Failure(Error::MessageTooLarge, "receive datagram from " + from.ToString());
                return result;
            }
            result.bytes = static_cast<size_t>(n);
            return result;
        }
        if (!detail::WouldBlock(e)) {
            result.status = detail::SystemFailure(e, context);
            return result;
        }
        int ready = detail::Wait(handle_, detail::kReadable, deadline, e);
        if (ready == 0) {
            result.status = Status::Failure(Error::TimedOut, context);
            return result;
        }
        if (ready < 0) {
            result.status = detail::SystemFailure(e, context);
            return result;
        }
    }
}

uint16_t UdpSocket::Port() const {
    Endpoint local;
    if (IsOpen()) detail::LocalEndpoint(handle_, local);
    return local.port;
}

}  // namespace fw::net
