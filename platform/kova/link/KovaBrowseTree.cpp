/*
 * Connects to a host, sends one browse request and reads frames until a reply, an error or the
 * deadline ends the exchange. Received bytes pass through FrameDecoder, which is asked for a frame
 * before each receive, since a read need not end where a frame does.
 */
#include "platform/kova/link/KovaBrowseTree.h"

#include <chrono>

#include "platform/kova/protocol/Frame.h"
#include "platform/kova/protocol/SessionMessages.h"
#include "platform/kova/protocol/Wire.h"
#include "platform/net/TcpStream.h"

using namespace kova::protocol;

bool KovaBrowseTree::BrowseHost(const CString& host, uint16_t port, KovaBrowseResult& result, CString& error,
                                int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Every network step gets what remains of one deadline, not a fresh timeout: if connecting
    // takes 1200 of 3000 ms, sending gets at most 1800. Once the time has passed this gives 0,
    // never a negative wait.
    auto left = [&] {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        return ms > 0 ? static_cast<int>(ms) : 0;
    };
    fw::net::TcpStream stream;
    fw::net::Status status = stream.Connect(host.IsEmpty() ? CString("127.0.0.1") : host, port, left());
    if (!status) {
        error = status.text;
        return false;
    }
    const std::vector<uint8_t> request = EncodeMessageFrame(BrowseRequestMessage());
    if (!stream.SendAll(request.data(), request.size(), left()).ok()) {
        error = "the browse request could not be sent";
        return false;
    }
    FrameDecoder decoder;
    uint8_t buffer[4096];
    for (;;) {
        Frame frame;
        const FrameDecoder::Result r = decoder.Next(frame);
        if (r == FrameDecoder::Result::Error) {
            error = decoder.ErrorText().c_str();
            return false;
        }
        if (r == FrameDecoder::Result::FrameReady) {
            // Frames of other kinds are skipped, and the decoder is asked again before more is
            // received.
            if (frame.kind != static_cast<uint16_t>(MessageKind::BrowseReply)) continue;
            try {
                BrowseReplyMessage reply = DecodeMessage<BrowseReplyMessage>(frame.payload);
                KovaBrowseResult out;
                out.HostComputer = reply.hostComputer;
                for (const BrowseInstrument& i : reply.instruments) out.Instruments.push_back({i.instrumentId, i.name, i.typeCode});
                // The caller's result is assigned only once the whole reply has been decoded and
                // copied, so a DecodeError leaves it untouched.
                result = out;
                return true;
            } catch (const DecodeError& e) {
                error = CString("the host's answer does not decode: ") + e.what();
                return false;
            }
        }
        const int wait = left();
        if (wait == 0) {
            error = "the host did not answer in time";
            return false;
        }
        fw::net::IoResult got = stream.Receive(buffer, sizeof buffer, wait);
        if (got.bytes) decoder.Feed(buffer, got.bytes);
        // A timeout is not reported here; the loop goes round and the check of the remaining time
        // gives the message.
        if (!got.ok() && !got.status.timedOut()) {
            error = got.status.endOfStream() ? CString("the host closed the connection without an answer") : got.status.text;
            return false;
        }
    }
}
