#pragma once
// The client of the KreonServer process: starts the server, connects to it
// on the loopback address and exchanges length-prefixed packets with it
// (KreonPackets.h).
//
// Everything runs on the user-interface thread. With a window and a
// notification message, the client posts that message to the window
// whenever data can be read (one at a time: the next only after OnRead
// ran); the window's handler calls OnRead, which hands every whole packet
// to the packet handler.
//
// The server's bytes are not trusted: a packet's declared length is checked
// before anything of it is read, and a length that cannot be a packet (below
// the 5-byte head, or beyond what the receive buffer can gather) means the
// stream has lost its framing; the connection is then closed rather than
// read on from an arbitrary byte.

#include <cstdint>
#include <functional>
#include <vector>

#include "devices/kreon/CCircBuf.h"
#include "devices/kreon/KreonPackets.h"
#include "devices/kreon/KreonSettings.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/net/TcpStream.h"

class KreonProbeCalibrations;

// Receives each whole packet: a pointer to its opcode byte, followed by
// `payloadBytes` bytes of payload.
using KreonPacketHandler = std::function<void(const uint8_t* opcode, int payloadBytes)>;

class KreonClient {
public:
    static constexpr int kStartedOk = 0;
    static constexpr int kServerNotStarted = 42;
    static constexpr int kNotConnected = 43;
    static constexpr int kReceiveBufferBytes = 9000000;
    static constexpr int kReceivePieceBytes = 4096;
    // The longest packet the receive buffer can always gather whole beside
    // one more piece.
    static constexpr int kMaxPacketBytes = kReceiveBufferBytes - 1 - kReceivePieceBytes;

    KreonClient() = default;
    ~KreonClient();
    KreonClient(const KreonClient&) = delete;
    KreonClient& operator=(const KreonClient&) = delete;

    // Starts the server (`serverPath`, or "KreonServer.exe" in the program's
    // folder when empty) and connects to it. 0, 42 when the server did not
    // start, 43 when no connection was made.
    int Start(KreonPacketHandler handler, HWND window, UINT notificationMessage, const CString& serverPath,
              unsigned instance);
    // Connects to a server that runs already (Start's second half): up to 10
    // attempts a second apart, then non-blocking mode, the notifications
    // and the receive buffer. 0 or 43.
    int Connect(KreonPacketHandler handler, HWND window, UINT notificationMessage, unsigned port,
                int attempts = 10);

    // Takes what has arrived (at most 4096 bytes) and hands every whole
    // packet to the handler. False when nothing came, on an error or end of
    // the stream (no notification is posted after that), and when the
    // stream lost its framing (the connection is then closed).
    bool OnRead();

    // Sends all n bytes, pumping messages while the system takes no more;
    // false on any error but a full send queue (a reset or broken
    // connection ends the send) and without a connection.
    bool SendAll(const void* bytes, int n);
    // The connection holds no pending error.
    bool IsSocketOk();
    bool IsConnected() const { return socket_.IsOpen(); }
    // Closes the connection, lets the packet buffer go and ends the use of
    // the socket system.
    void Close();

    // Senders, one per kind of packet; false when the packet is not one the
    // server takes (see KreonPackets.h) or did not go out whole, and from a
    // handler that runs while another packet is being sent (the messages a
    // waiting send pumps), which would overwrite that packet.
    bool SendEmpty(uint8_t opcode);
    bool SendFixed(uint8_t opcode, const void* payload, int payloadBytes);
    bool SendByte(uint8_t opcode, uint8_t value);
    bool SendOptionalByte(uint8_t opcode, uint8_t value);
    bool SendInt16(uint8_t opcode, int16_t value);
    bool SendInt64(uint8_t opcode, int64_t value);
    bool SendDouble(uint8_t opcode, double value);
    bool SendThreeDoubles(uint8_t opcode, double a, double b, double c);
    bool SendText(uint8_t opcode, const char* text);
    bool SendTexts(uint8_t flag, int32_t number, const char* text, const char* secondText, const int64_t* value);
    bool SendForm30(const kreon::Form30& form);
    bool SendRecordList(uint8_t opcode, uint8_t first, const std::vector<kreon::Bytes>& records,
                        const kreon::RecordListTail& tail);
    bool SendProbeCalibrations(const KreonProbeCalibrations& table, uint8_t a, int64_t b, uint8_t c);
    bool SendPointBlocks(const kreon::Point* points, int count);
    bool SendPointsThen(uint8_t opcode, const kreon::Point* points, int count, bool flag);
    bool SendPointsThen78(const kreon::Point* points, int count, double a, int64_t b, uint8_t c, uint8_t d);
    bool SendCounts(int total);
    bool SendModel(const kreon::ModelHeader& header, const std::vector<kreon::ModelElement>& elements);

    // The receive buffer, for tests.
    const CCircBuf& ReceiveBuffer() const { return received_; }

private:
    template <typename Build>
    bool SendBuilt(Build build);
    void Disconnect();
    void StopNotifications();
    void Poll();

    KreonPacketHandler handler_;
    fw::net::TcpStream socket_;
    kreon::Bytes packet_;              // the packet being sent
    std::vector<uint8_t> incoming_;    // the packet being handed to the handler
    CCircBuf received_;
    bool socketSystemStarted_ = false;
    HWND window_ = nullptr;
    UINT message_ = 0;
    int poller_ = -1;
    bool noticePosted_ = false;
    int sending_ = 0;
};

// The text value "Path" of the machine-wide key
// "SOFTWARE\Kreon Technologies\Plugins\<plugin>": true only for a non-empty
// text of at most 260 characters.
bool ReadKreonPluginPath(const CString& plugin, CString& path);
