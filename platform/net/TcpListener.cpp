#include "platform/net/TcpListener.h"

#include <utility>

#include "platform/net/SocketSystem.h"

namespace fw::net {

TcpListener::~TcpListener() { Close(); }

TcpListener::TcpListener(TcpListener&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), local_(other.local_) {}

TcpListener& TcpListener::operator=(TcpListener&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kNoHandle);
        local_ = other.local_;
    }
    return *this;
}

Status TcpListener::Listen(uint16_t port, Ipv4Address address, int backlog) {
    Close();
    const CString context = "listen on " + Endpoint{address, port}.ToString();
    intptr_t handle = kNoHandle;
    int e = detail::CreateSocket(detail::SocketType::Stream, handle);
    if (e == 0) e = detail::SetReuseAddress(handle);
    if (e == 0) e = detail::Bind(handle, Endpoint{address, port});
    if (e == 0) e = detail::Listen(handle, backlog);
    Endpoint local;
    if (e == 0) e = detail::LocalEndpoint(handle, local);
    if (e != 0) {
        detail::CloseSocket(handle);
        return detail::SystemFailure(e, context);
    }
    handle_ = handle;
    local_ = local;
    return Status::Ok();
}

Status TcpListener::Accept(TcpStream& client, int timeoutMs) {
    const CString context = "accept on " + local_.ToString();
    if (!IsOpen()) return Status::Failure(Error::NotOpen, "accept");
    detail::Deadline deadline(timeoutMs);
    for (;;) {
        intptr_t handle = kNoHandle;
        Endpoint peer;
        int e = detail::Accept(handle_, handle, peer);
        if (e == 0) {
            client.Adopt(handle, peer);
            return Status::Ok();
        }
        if (detail::IsTransientAcceptError(e)) {
            if (deadline.RemainingMs() == 0) return Status::Failure(Error::TimedOut, context);
            continue;
        }
        if (!detail::WouldBlock(e)) return detail::SystemFailure(e, context);
        int ready = detail::Wait(handle_, detail::kReadable, deadline, e);
        if (ready == 0) return Status::Failure(Error::TimedOut, context);
        if (ready < 0) return detail::SystemFailure(e, context);
    }
}

void TcpListener::Close() {
    if (handle_ == kNoHandle) return;
    detail::CloseSocket(handle_);
    handle_ = kNoHandle;
    local_ = Endpoint();
}

}  // namespace fw::net
