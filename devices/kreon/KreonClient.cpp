/*
 * Connects to the server process over a loopback socket, sends it packets and cuts its byte stream
 * into packets for the handler. Start launches the process and goes on to Connect, which opens the
 * socket, adds a poller when a message is wanted and allocates the receive buffer. Poll posts the
 * message, and the OnRead that follows fills received_ and calls the handler. Outgoing packets are
 * built in the shared packet_ and leave through SendAll, which may dispatch messages while it
 * waits; sending_ marks that time.
 */
#include "devices/kreon/KreonClient.h"

#include <chrono>
#include <thread>

#include "devices/SocketFunctions.h"
#include "devices/kreon/KreonPlatform.h"
#include "devices/kreon/KreonSettings.h"
#include "platform/net/Net.h"
#include "platform/ui/System.h"

namespace {

// Waits on the server process and the system in real time, not on the
// framework's clock; nothing is dispatched meanwhile (the server is of no
// use before it listens).
void PauseMs(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

bool ReadKreonPluginPath(const CString& plugin, CString& path) {
    return kreon::ReadPluginRegistryPath(plugin, path, 260);
}

// Close also removes the poller, whose callback holds `this` and must not outlive the client.
KreonClient::~KreonClient() { Close(); }

int KreonClient::Start(KreonPacketHandler handler, HWND window, UINT notificationMessage, const CString& serverPath,
                       unsigned instance) {
    handler_ = std::move(handler);
    const CString server = serverPath.IsEmpty() ? kreon::ProgramFolder() + "KreonServer.exe" : serverPath;
    // Read once and used for both the server's start and Connect, so the two sides agree on the
    // port.
    const unsigned port = ReadKreonServerPort(KreonServerSettingsPath(server), instance);
    const int error = kreon::StartServerProcess(server, port, instance);
    if (error != 0) {
        ConsolePrint("Erreur = %d\n", error);
        return kServerNotStarted;
    }
    // Gives the new process time to open its port; a slower start is covered by Connect's repeated
    // attempts.
    PauseMs(1000);
    // The parameter was moved from above, so the stored handler is passed on.
    return Connect(handler_, window, notificationMessage, port);
}

int KreonClient::Connect(KreonPacketHandler handler, HWND window, UINT notificationMessage, unsigned port,
                         int attempts) {
    handler_ = std::move(handler);
    if (socket_.IsOpen()) {
        ConsolePrint("Socket already exists => Close.\n");
        Close();
    }
    // Close, which may just have run above, clears this flag. While it is set a further Connect
    // adds no second Startup, so the one Shutdown in Close stays its match.
    if (!socketSystemStarted_) {
        const fw::net::Status started = fw::net::Startup();
        if (!started) {
            ConsolePrint("socket failed, error code=%d, msg=%s\n", started.systemCode, "Unknown error");
            return kNotConnected;
        }
        socketSystemStarted_ = true;
    }
    // Checked before the cast to 16 bits below, which would turn 65536 into 0.
    if (port == 0 || port > 65535) {
        ConsolePrint("connect failed\n");
        return kNotConnected;
    }
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        ConsolePrint("Connection to the server (attempt #%d)\n", attempt);
        if (socket_.Connect(fw::net::Endpoint{fw::net::Ipv4Address::Loopback(), static_cast<uint16_t>(port)}, 1000)) {
            ConsolePrint("Connection established.\n");
            socket_.SetBlocking(false);
            window_ = window;
            message_ = notificationMessage;
            noticePosted_ = false;
            if (notificationMessage != 0) {
                if (!window) {
                    ConsolePrint("WSAAsyncSelect failed\n");
                    Disconnect();
                    return kNotConnected;
                }
                poller_ = fw::AddPoller([this] { Poll(); });
            }
            // Allocate refuses while storage exists, so the old buffer goes first, and with it any
            // bytes left from an earlier connection.
            received_.Deallocate();
            received_.Allocate(kReceiveBufferBytes);
            return kStartedOk;
        }
        // No pause after the last attempt: ten attempts wait nine times at most.
        if (attempt < attempts) PauseMs(1000);
    }
    ConsolePrint("connect failed\n");
    return kNotConnected;
}

void KreonClient::Poll() {
    if (noticePosted_ || !socket_.IsOpen()) return;
    // The flag is set only when the post succeeded, so a failed post is tried again at the next
    // poll. The timeout of 0 looks without waiting.
    if (socket_.WaitReadable(0).ok()) noticePosted_ = PostMessage(window_, message_, 0, 0) != FALSE;
}

void KreonClient::StopNotifications() {
    // A negative number means no poller, so a second call does nothing.
    if (poller_ >= 0) fw::RemovePoller(poller_);
    poller_ = -1;
    noticePosted_ = false;
}

void KreonClient::Disconnect() {
    StopNotifications();
    received_.Deallocate();
    socket_.Close();
}

bool KreonClient::OnRead() {
    // Cleared before the read, so that what stays in the socket is announced again: of 10000
    // waiting bytes this call takes at most 4096.
    noticePosted_ = false;
    if (!socket_.IsOpen()) return false;
    uint8_t piece[kReceivePieceBytes];
    const fw::net::IoResult got = socket_.Receive(piece, sizeof piece, 0);
    if (!got.ok() || got.bytes == 0) {
        // The end of the stream or a broken connection stays readable;
        // notifying again would only spin.
        if (!got.status.timedOut()) StopNotifications();
        return false;
    }
    if (!received_.Write(piece, static_cast<int>(got.bytes))) {
        // Cannot happen while packets are bounded by kMaxPacketBytes; were
        // the bytes dropped, every later packet would be read from the
        // wrong place.
        ConsolePrint("Kreon receive buffer overflow; connection closed\n");
        Disconnect();
        return false;
    }
    while (received_.GetUsed() >= kreon::kHeadBytes) {
        uint8_t head[kreon::kHeadBytes];
        // Only a look: the head stays in the buffer, so an unfinished packet is measured again
        // from its start at the next call.
        received_.Peek(head, kreon::kHeadBytes);
        const int32_t length = kreon::ReadInt32(head);
        // The upper bound is 9000000 - 1 - 4096 = 8995903. An unfinished packet leaves at most
        // 8995902 bytes behind, and one more piece makes 8999998, within the 8999999 the buffer
        // can hold.
        if (length < kreon::kHeadBytes || length > kMaxPacketBytes) {
            ConsolePrint("Kreon packet of invalid length %d; connection closed\n", static_cast<int>(length));
            Disconnect();
            return false;
        }
        if (received_.GetUsed() < length) break;
        incoming_.resize(static_cast<size_t>(length));
        received_.Read(incoming_.data(), length);
        // Kept in a local because the handler may send, a waiting send dispatches messages, and an
        // OnRead run from there reuses incoming_.
        const uint8_t opcode = incoming_[4];
        // Skips the four length bytes. The declared length counts the whole head, so a length of 8
        // means 3 bytes of payload.
        if (handler_) handler_(incoming_.data() + 4, length - kreon::kHeadBytes);
        // The handler has seen this packet by now; whatever was queued behind it goes with the
        // buffer.
        if (opcode == kreon::kServerClosing) {
            Disconnect();
            break;
        }
        // The handler may have closed the connection.
        if (!socket_.IsOpen() || !received_.IsAllocated()) break;
    }
    // Also the result when the bytes did not yet complete a packet, so true does not mean that the
    // handler ran.
    return true;
}

bool KreonClient::SendAll(const void* bytes, int n) {
    if (!socket_.IsOpen() || n < 0 || (n > 0 && !bytes)) return false;
    // Tells SendBuilt and Close that packet_ may be in use. It is a counter because a handler run
    // below may call SendAll directly.
    ++sending_;
    const auto* p = static_cast<const uint8_t*>(bytes);
    int sent = 0;
    bool ok = true;
    while (sent < n) {
        const fw::net::IoResult r = socket_.SendAll(p + sent, static_cast<size_t>(n - sent), 0);
        // A send that timed out may have taken some of the bytes; the next round goes on behind
        // them.
        sent += static_cast<int>(r.bytes);
        if (r.ok()) break;
        if (!r.status.timedOut()) {
            ok = false;
            break;
        }
        // The system's queue is full: let the program run a moment, then go on.
        fw::ProcessPendingMessages();
        // A message handled just now may have closed the connection.
        if (!socket_.IsOpen()) {
            ok = false;
            break;
        }
        PauseMs(1);
    }
    --sending_;
    return ok && sent == n;
}

bool KreonClient::IsSocketOk() { return socket_.TakePendingError().ok(); }

void KreonClient::Close() {
    Disconnect();
    // While a send waits, SendAll still holds a pointer into packet_, so its memory stays.
    // Swapping with an empty vector gives the memory back, which clear() would not.
    if (sending_ == 0) kreon::Bytes().swap(packet_);
    if (socketSystemStarted_) {
        fw::net::Shutdown();
        socketSystemStarted_ = false;
    }
}

// The common path of the senders below: `build` appends one packet to the emptied buffer, and when
// it returns false nothing is sent.
template <typename Build>
bool KreonClient::SendBuilt(Build build) {
    if (sending_ > 0) return false;  // a send from a handler run during a send would overwrite its packet
    packet_.clear();
    if (!build(packet_)) return false;
    return SendAll(packet_.data(), static_cast<int>(packet_.size()));
}

// The lambdas here capture by reference, which works because SendBuilt runs them before it
// returns.
bool KreonClient::SendEmpty(uint8_t opcode) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendEmpty(b, opcode); });
}
bool KreonClient::SendFixed(uint8_t opcode, const void* payload, int payloadBytes) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendFixed(b, opcode, payload, payloadBytes); });
}
bool KreonClient::SendByte(uint8_t opcode, uint8_t value) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendByte(b, opcode, value); });
}
bool KreonClient::SendOptionalByte(uint8_t opcode, uint8_t value) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendOptionalByte(b, opcode, value); });
}
bool KreonClient::SendInt16(uint8_t opcode, int16_t value) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendInt16(b, opcode, value); });
}
bool KreonClient::SendInt64(uint8_t opcode, int64_t value) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendInt64(b, opcode, value); });
}
bool KreonClient::SendDouble(uint8_t opcode, double value) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendDouble(b, opcode, value); });
}
bool KreonClient::SendThreeDoubles(uint8_t opcode, double a, double b, double c) {
    // The buffer is named `out` where `b` is already one of the values.
    return SendBuilt([&](kreon::Bytes& out) { return kreon::AppendThreeDoubles(out, opcode, a, b, c); });
}
bool KreonClient::SendText(uint8_t opcode, const char* text) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendText(b, opcode, text); });
}
bool KreonClient::SendTexts(uint8_t flag, int32_t number, const char* text, const char* secondText,
                            const int64_t* value) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendTexts(b, flag, number, text, secondText, value); });
}
bool KreonClient::SendForm30(const kreon::Form30& form) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendForm30(b, form); });
}
bool KreonClient::SendRecordList(uint8_t opcode, uint8_t first, const std::vector<kreon::Bytes>& records,
                                 const kreon::RecordListTail& tail) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendRecordList(b, opcode, first, records, tail); });
}
bool KreonClient::SendProbeCalibrations(const KreonProbeCalibrations& table, uint8_t a, int64_t b, uint8_t c) {
    return SendBuilt([&](kreon::Bytes& out) { return kreon::AppendProbeCalibrations(out, table, a, b, c); });
}
bool KreonClient::SendPointBlocks(const kreon::Point* points, int count) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendPointBlocks(b, points, count); });
}
bool KreonClient::SendPointsThen(uint8_t opcode, const kreon::Point* points, int count, bool flag) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendPointsThen(b, opcode, points, count, flag); });
}
bool KreonClient::SendPointsThen78(const kreon::Point* points, int count, double a, int64_t b, uint8_t c, uint8_t d) {
    return SendBuilt([&](kreon::Bytes& out) { return kreon::AppendPointsThen78(out, points, count, a, b, c, d); });
}
bool KreonClient::SendCounts(int total) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendCounts(b, total); });
}
bool KreonClient::SendModel(const kreon::ModelHeader& header, const std::vector<kreon::ModelElement>& elements) {
    return SendBuilt([&](kreon::Bytes& b) { return kreon::AppendModel(b, header, elements); });
}
