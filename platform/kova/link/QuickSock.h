#pragma once
// The host channel: the TCP connection to Korvane once it has accepted the
// log-on. Sends packets in call order; receives Korvane's messages and hands
// them to its listener on the user-interface thread, one at a time, through
// the message queue of a hidden window.
//
// Why a window: the socket is read by a poller of the framework (every
// message loop runs the pollers, modal loops included), but the framework
// never runs the pollers again while one is running. A handler that pumps
// (the program's Delay inside a host request) would otherwise never see the
// next message. So the poller only reads: it answers heartbeats, watches for
// silence and queues the rest, one posted message per queued frame; the
// frames are then delivered by the message pump, where a handler's own pump
// can deliver the next one. No thread is started.
//
// A lost connection (the peer closed it, it broke, a frame was refused, the
// heartbeat went silent) is reported once, after the frames that arrived
// before it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/kova/protocol/Frame.h"
#include "platform/kova/protocol/KovaPacket.h"
#include "platform/net/TcpStream.h"

class QuickSock;

class QuickSockListener {
public:
    virtual ~QuickSockListener() = default;
    // A message from Korvane other than a heartbeat.
    virtual void OnChannelMessage(const kova::protocol::Frame& frame) = 0;
    // The connection is gone; called once per connection, never after Close.
    virtual void OnChannelLost(const CString& why) = 0;
};

class QuickSock {
public:
    // Korvane's heartbeat has stopped after this many silent intervals.
    static constexpr int kSilentIntervals = 5;
    // How long one send may wait for room in the system's buffers before the
    // connection counts as broken.
    static constexpr int kSendTimeoutMs = 2000;

    QuickSock();
    ~QuickSock();
    QuickSock(const QuickSock&) = delete;
    QuickSock& operator=(const QuickSock&) = delete;

    // Nonzero when the packet was handed to the connection whole; 0 when the
    // channel is not open or the send failed (the connection is then lost:
    // a frame cut short would misalign everything after it).
    int SendPacket(const KovaPacket& packet);
    int SendPacket(const KovaPacket* packet);
    // Several packets in one frame, delivered in order.
    int SendPackets(const std::vector<const KovaPacket*>& packets);
    int SendPackets(std::initializer_list<const KovaPacket*> packets);
    // Any list of packet pointers (std::vector<KovaIPMeasurement*>, ...).
    template <class T> int SendPackets(const std::vector<T*>& packets) {
        return SendPackets(std::vector<const KovaPacket*>(packets.begin(), packets.end()));
    }

    bool IsOpen() const { return stream_.IsOpen(); }

    // --- used by KovaInstBase ---------------------------------------------
    // Takes over a logged-on connection. With watchHeartbeat, silence longer
    // than kSilentIntervals x heartbeatMs loses the connection.
    // `decoder` holds what arrived after the log-on's answer, if anything:
    // it is delivered before what arrives next.
    bool Attach(fw::net::TcpStream stream, kova::protocol::FrameDecoder decoder, uint32_t heartbeatMs,
                bool watchHeartbeat, QuickSockListener* listener);
    // Sends a session message frame; false as SendPacket.
    bool SendFrame(const std::vector<uint8_t>& frame);
    // Closes on purpose: no loss is reported, frames not yet delivered are dropped.
    void Close();
    // Reports the connection lost (after what was queued), and closes it.
    void Lose(const CString& why);
    // Frames received and queued but not yet delivered.
    size_t Pending() const { return queue_.size(); }

private:
    class Window;
    struct Entry {
        bool lost = false;
        kova::protocol::Frame frame;
        CString why;
    };

    void Poll();
    // Hands out the whole frames the decoder holds; false when the
    // connection was lost on the way.
    bool DrainFrames();
    void Enqueue(Entry entry);
    void DeliverOne(uint32_t connection);
    void AnswerHeartbeat(const kova::protocol::Frame& frame);
    static uint64_t NowMs();

    fw::net::TcpStream stream_;
    kova::protocol::FrameDecoder decoder_;
    QuickSockListener* listener_ = nullptr;
    std::unique_ptr<Window> window_;
    int poller_ = 0;
    uint32_t connection_ = 0;  // counts Attach calls; stale posts are dropped
    bool lostReported_ = false;
    bool lossQueued_ = false;
    uint32_t heartbeatMs_ = 1000;
    bool watchHeartbeat_ = true;
    uint64_t lastHeartbeat_ = 0;
    std::deque<Entry> queue_;
    std::shared_ptr<bool> alive_;
};
