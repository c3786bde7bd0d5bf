#include "devices/SocketFunctions.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/net/Net.h"

using fw::net::Error;
using fw::net::IoResult;
using fw::net::Status;
using fw::net::TcpListener;
using fw::net::TcpStream;

namespace {

// A connection attempt to a program on this computer is answered at once;
// the bound only keeps a stuck attempt from holding the caller for ever.
constexpr int kConnectTimeoutMs = 10000;
// Waits are cut into slices of this length so that a caller's abandon flag
// is seen.
constexpr int kWaitSliceMs = 100;
constexpr size_t kMaxHostName = 1023;

unsigned Code(const Status& status) { return static_cast<unsigned>(status.systemCode); }

bool Abandoned(const std::atomic<bool>* abandon) { return abandon && abandon->load(); }

// Sets the fixed options of a connection; false with the failure's code.
bool SetOptions(TcpStream& s, int bufferBytes, Status& failure) {
    if (bufferBytes > 0) {
        failure = s.SetBufferSizes(bufferBytes, bufferBytes);
        if (!failure) return false;
    }
    s.SetBlocking(true);
    failure = s.SetNoDelay(true);
    return failure.ok();
}

}  // namespace

void ConsolePrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

bool SocketStartup() {
    Status status = fw::net::Startup();
    if (!status) {
        ConsolePrint("WSAStartup failed [%d]\n", status.systemCode);
        return false;
    }
    return true;
}

void SocketCleanup() { fw::net::Shutdown(); }

bool SocketConnect(TcpStream& s, const wchar_t* host, int port, int bufferBytes) {
    s.Close();
    if (!host) {
        ConsolePrint("Invalid parameter 'Host Name'\n");
        return false;
    }
    // The name as 8-bit text. A character that does not fit in a byte, or a
    // name too long to be one, would be cut into some other name and connect
    // to a host nobody asked for; such a name is not looked up at all.
    std::string name;
    bool fits = true;
    for (const wchar_t* p = host; *p; ++p) {
        const auto c = static_cast<unsigned long>(*p);
        if (c > 0xFF || name.size() == kMaxHostName) {
            fits = false;
            break;
        }
        name += static_cast<char>(c);
    }
    if (port <= 0 || port > 0xFFFF) {
        ConsolePrint("Cannot connect to host [0x%08X]\n", 0u);
        return false;
    }
    fw::net::Ipv4Address address;
    Status status = fits ? fw::net::ResolveIpv4(CString(name), address)
                         : Status::Failure(Error::ResolveFailed, "resolve");
    if (!status) {
        if (status.error == Error::NotStarted) {
            ConsolePrint("Cannot initialize socket [0x%08X]\n", Code(status));
        } else {
            ConsolePrint("Cannot find host address [0x%08X]\n", Code(status));
        }
        return false;
    }
    status = s.Connect(fw::net::Endpoint{address, static_cast<uint16_t>(port)}, kConnectTimeoutMs);
    if (!status) {
        // The socket is made and connected in one step; a socket system that
        // was never started is what makes the making fail.
        if (status.error == Error::NotStarted) {
            ConsolePrint("Cannot initialize socket [0x%08X]\n", Code(status));
        } else {
            ConsolePrint("Cannot connect to host [0x%08X]\n", Code(status));
        }
        return false;
    }
    if (!SetOptions(s, bufferBytes, status)) {
        s.Close();
        ConsolePrint("Cannot set socket options [0x%08X]\n", Code(status));
        return false;
    }
    return true;
}

bool SocketListenAccept(TcpListener& listening, TcpStream& s, int port) {
    if (port < 0 || port > 0xFFFF) {
        ConsolePrint("Could not bind to port [%d]", 0);
        return false;
    }
    Status status = listening.Listen(static_cast<uint16_t>(port), fw::net::Ipv4Address::Any(), 5);
    if (!status) {
        // Creating, binding and listening are one step of the socket layer;
        // its error kind tells which of them failed.
        switch (status.error) {
        case Error::NotStarted: ConsolePrint("Cannot create socket [%d]", status.systemCode); break;
        case Error::AddressInUse:
        case Error::InvalidArgument: ConsolePrint("Could not bind to port [%d]", status.systemCode); break;
        default: ConsolePrint("Could not listen [%d]", status.systemCode); break;
        }
        return false;
    }
    ConsolePrint("Listening on port %d\n", static_cast<int>(listening.Port()));
    TcpStream client;
    status = listening.Accept(client, fw::net::kWaitForever);
    if (!status) {
        ConsolePrint("Failed to accept [%d]", status.systemCode);
        listening.Close();
        return false;
    }
    if (!SetOptions(client, kSocketPieceBytes, status)) {
        ConsolePrint("Cannot set socket options [%d]", status.systemCode);
        listening.Close();
        return false;
    }
    const uint32_t a = client.PeerAddress().address.Value();
    ConsolePrint("Accepted connection from %d.%d.%d.%d\n", int(a >> 24), int((a >> 16) & 0xFF), int((a >> 8) & 0xFF),
                 int(a & 0xFF));
    s = std::move(client);
    return true;
}

bool SocketClose(TcpStream& s) {
    Status status = s.ShutdownSend();
    if (!status) {
        ConsolePrint("Error shutting down socket [0x%08X]\n", Code(status));
        return true;
    }
    s.Close();
    return true;
}

bool SocketReceiveAll(TcpStream& s, void* buffer, int count, int& received, const std::atomic<bool>* abandon) {
    received = 0;
    char* p = static_cast<char*>(buffer);
    while (received < count) {
        if (Abandoned(abandon)) return false;
        IoResult r = s.Receive(p + received, static_cast<size_t>(SocketPieceSize(count, received)),
                               abandon ? kWaitSliceMs : fw::net::kWaitForever);
        received += static_cast<int>(r.bytes);
        if (r.ok()) continue;
        if (r.status.timedOut()) continue;
        if (r.status.endOfStream()) break;
        ConsolePrint("error reading %d\n", r.status.systemCode);
        return false;
    }
    return true;
}

bool SocketSendAll(TcpStream& s, const void* bytes, int count, int& sent, const std::atomic<bool>* abandon) {
    sent = 0;
    const char* p = static_cast<const char*>(bytes);
    while (sent < count) {
        if (Abandoned(abandon)) return false;
        IoResult r = s.SendAll(p + sent, static_cast<size_t>(SocketPieceSize(count, sent)),
                               abandon ? kWaitSliceMs : fw::net::kWaitForever);
        sent += static_cast<int>(r.bytes);
        if (r.ok()) continue;
        if (r.status.timedOut()) continue;
        return false;
    }
    return true;
}
