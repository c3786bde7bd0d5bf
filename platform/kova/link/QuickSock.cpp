#include "platform/kova/link/QuickSock.h"

#include "platform/kova/link/KovaLinkLog.h"
#include "platform/kova/protocol/PacketCodec.h"
#include "platform/kova/protocol/SessionMessages.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/System.h"

using kova::protocol::Frame;
using kova::protocol::FrameDecoder;
using kova::protocol::MessageKind;

namespace {
constexpr UINT kDeliverMessage = WM_APP + 0x4B31;
// Bytes read per poll at most, so that a flood from the peer cannot hold
// the user-interface thread in one poll.
constexpr size_t kReadBudget = 1024 * 1024;
}  // namespace

class QuickSock::Window : public CWnd {
public:
    explicit Window(QuickSock* owner) : owner_(owner) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kDeliverMessage) {
            owner_->DeliverOne(static_cast<uint32_t>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    QuickSock* owner_;
};

QuickSock::QuickSock() : alive_(std::make_shared<bool>(true)) {}

QuickSock::~QuickSock() {
    *alive_ = false;
    if (poller_) fw::RemovePoller(poller_);
    if (window_ && window_->m_hWnd) window_->DestroyWindow();
}

uint64_t QuickSock::NowMs() {
    // Korvane is another process: its silence is measured in real time, also
    // under a test backend whose clock jumps ahead.
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

bool QuickSock::Attach(fw::net::TcpStream stream, FrameDecoder decoder, uint32_t heartbeatMs, bool watchHeartbeat,
                       QuickSockListener* listener) {
    Close();
    if (!window_) window_ = std::make_unique<Window>(this);
    if (!window_->m_hWnd && !window_->CreateMessageWindow("Kova host channel")) {
        kova::link::Log("could not create the channel's message window");
        return false;
    }
    stream_ = std::move(stream);
    stream_.SetNoDelay(true);
    decoder_ = std::move(decoder);
    listener_ = listener;
    heartbeatMs_ = heartbeatMs ? heartbeatMs : 1000;
    watchHeartbeat_ = watchHeartbeat;
    lastHeartbeat_ = NowMs();
    lostReported_ = false;
    lossQueued_ = false;
    ++connection_;
    std::weak_ptr<bool> alive = alive_;
    poller_ = fw::AddPoller([this, alive] {
        if (auto a = alive.lock(); a && *a) Poll();
    });
    return true;
}

void QuickSock::Close() {
    if (poller_) {
        fw::RemovePoller(poller_);
        poller_ = 0;
    }
    stream_.Close();
    queue_.clear();
    lossQueued_ = true;  // nothing more to report for this connection
    lostReported_ = true;
}

void QuickSock::Lose(const CString& why) {
    if (lossQueued_) return;
    if (poller_) {
        fw::RemovePoller(poller_);
        poller_ = 0;
    }
    stream_.Close();
    Entry e;
    e.lost = true;
    e.why = why;
    Enqueue(std::move(e));
    lossQueued_ = true;
}

void QuickSock::Enqueue(Entry entry) {
    queue_.push_back(std::move(entry));
    if (window_ && window_->m_hWnd) PostMessage(window_->m_hWnd, kDeliverMessage, connection_, 0);
}

void QuickSock::DeliverOne(uint32_t connection) {
    if (connection != connection_ || queue_.empty()) return;
    Entry e = std::move(queue_.front());
    queue_.pop_front();
    // The listener is called last: a handler may close or reopen the
    // channel, and nothing of this entry is touched after it returns.
    if (e.lost) {
        if (lostReported_) return;
        lostReported_ = true;
        if (listener_) listener_->OnChannelLost(e.why);
        return;
    }
    if (listener_) listener_->OnChannelMessage(e.frame);
}

void QuickSock::AnswerHeartbeat(const Frame& frame) {
    try {
        kova::protocol::HeartbeatMessage hb = kova::protocol::DecodeMessage<kova::protocol::HeartbeatMessage>(frame.payload);
        lastHeartbeat_ = NowMs();
        SendFrame(kova::protocol::EncodeMessageFrame(hb));
    } catch (const kova::protocol::DecodeError& e) {
        kova::link::Log(CString("Heartbeat from Korvane does not decode (") + e.what() + "); closing the channel");
        Lose("a heartbeat that does not decode");
    }
}

bool QuickSock::DrainFrames() {
    Frame frame;
    for (;;) {
        const FrameDecoder::Result result = decoder_.Next(frame);
        if (result == FrameDecoder::Result::NeedMore) return true;
        if (result == FrameDecoder::Result::Error) {
            kova::link::Log(CString("refused a frame from Korvane: ") + decoder_.ErrorText().c_str() +
                            "; closing the channel");
            Lose(CString("a bad frame: ") + decoder_.ErrorText().c_str());
            return false;
        }
        if (!kova::protocol::IsKnownKind(frame.kind)) {
            kova::link::Log(CString::Formatted("skipped a frame of unknown kind %u (%llu bytes) from Korvane",
                                               unsigned(frame.kind),
                                               static_cast<unsigned long long>(frame.payload.size())));
            continue;
        }
        if (frame.kind == static_cast<uint16_t>(MessageKind::Heartbeat)) {
            AnswerHeartbeat(frame);
            if (!stream_.IsOpen()) return false;
            continue;
        }
        if (frame.kind == static_cast<uint16_t>(MessageKind::Goodbye)) {
            CString reason;
            try {
                reason = kova::protocol::DecodeMessage<kova::protocol::GoodbyeMessage>(frame.payload).reason;
            } catch (const kova::protocol::DecodeError&) {
                reason = "(reason does not decode)";
            }
            kova::link::Log("Korvane closes the channel: " + reason);
            Lose("Korvane said goodbye: " + reason);
            return false;
        }
        Entry e;
        e.frame = std::move(frame);
        Enqueue(std::move(e));
    }
}

void QuickSock::Poll() {
    if (!stream_.IsOpen()) return;
    if (!DrainFrames()) return;
    uint8_t buffer[65536];
    size_t total = 0;
    while (total < kReadBudget && stream_.IsOpen()) {
        fw::net::IoResult r = stream_.Receive(buffer, sizeof buffer, 0);
        if (r.bytes > 0) {
            total += r.bytes;
            decoder_.Feed(buffer, r.bytes);
            if (!DrainFrames()) return;
        }
        if (!r.ok()) {
            if (r.status.timedOut()) break;
            const CString why = r.status.endOfStream() ? CString("Korvane closed the connection") : r.status.text;
            kova::link::Log(why);
            Lose(why);
            return;
        }
        if (r.bytes == 0) break;
    }
    if (watchHeartbeat_ && NowMs() - lastHeartbeat_ > uint64_t(kSilentIntervals) * heartbeatMs_) {
        const CString why = CString::Formatted("no heartbeat from Korvane for %llu ms",
                                               static_cast<unsigned long long>(NowMs() - lastHeartbeat_));
        kova::link::Log(why);
        Lose(why);
    }
}

bool QuickSock::SendFrame(const std::vector<uint8_t>& frame) {
    if (!stream_.IsOpen()) return false;
    fw::net::IoResult r = stream_.SendAll(frame.data(), frame.size(), kSendTimeoutMs);
    if (!r.ok()) {
        kova::link::Log("send to Korvane failed: " + r.status.text);
        Lose("send failed: " + r.status.text);
        return false;
    }
    return true;
}

int QuickSock::SendPacket(const KovaPacket& packet) {
    if (!stream_.IsOpen()) return 0;
    return SendFrame(kova::protocol::EncodeFrame(MessageKind::Packet, kova::protocol::EncodePacket(packet))) ? 1 : 0;
}

int QuickSock::SendPacket(const KovaPacket* packet) { return packet ? SendPacket(*packet) : 0; }

int QuickSock::SendPackets(const std::vector<const KovaPacket*>& packets) {
    if (!stream_.IsOpen()) return 0;
    return SendFrame(kova::protocol::EncodeFrame(MessageKind::Packets, kova::protocol::EncodePackets(packets))) ? 1 : 0;
}

int QuickSock::SendPackets(std::initializer_list<const KovaPacket*> packets) {
    return SendPackets(std::vector<const KovaPacket*>(packets));
}
