#pragma once
// Fixtures of the remote panel link's tests: a real-time bounded pump over
// whichever backend the test links (the headless harness natively, real
// windows under Wine), the link's log lines, a window that records what the
// link posts to it, and a raw peer that speaks the wire form itself.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/archive/CArchive.h"
#include "platform/archive/ObjectList.h"
#include "platform/kova/util/LogCaptureTestSupport.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpStream.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/System.h"
#include "tools/remote/RemoteMessage.h"
#ifndef _WIN32
#include "platform/ui/headless/Harness.h"
#endif

namespace remotetest {

using Batch = std::vector<std::unique_ptr<CRemoteMessage>>;

// The window system for the test's life, and a pump bounded in real time:
// the peer is a socket, whose bytes take real time to cross.
class Pump {
public:
    Pump() { fw::net::Startup(); }
    ~Pump() { fw::net::Shutdown(); }

    void Once() {
#ifndef _WIN32
        harness.RunUntilIdle();
#else
        fw::ProcessPendingMessages();
#endif
    }
    template <class F> bool Until(F done, int limitMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        for (;;) {
            Once();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void For(int ms) {
        Until([] { return false; }, ms);
    }

#ifndef _WIN32
    fw::headless::Harness harness;
#endif
};

// The link's log lines while it lives.
using kova::testing::LogCapture;

// What the link posted to a window.
struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    CString text;  // WM_REMOTE_REPLY: the text it carried
};

// A dialog that records the link's messages; it takes over (deletes) the
// reply texts, as a host must.
class RecordingDialog : public CDialog {
public:
    explicit RecordingDialog(const fw::DialogTemplate& dialog) : CDialog(dialog) {
        for (UINT m : {UINT(WM_REMOTE_CONNECTED), UINT(WM_REMOTE_COMMAND), UINT(WM_REMOTE_REPLY),
                       UINT(WM_REMOTE_MESSAGES)}) {
            MapMessage(m, [this, m](WPARAM wParam, LPARAM lParam) {
                Posted p{m, wParam, lParam, CString()};
                if (m == WM_REMOTE_REPLY) {
                    auto* text = reinterpret_cast<CString*>(lParam);
                    p.text = *text;
                    delete text;
                }
                posted.push_back(p);
                return LRESULT{0};
            });
        }
    }
    size_t Count(UINT message) const {
        size_t n = 0;
        for (const Posted& p : posted) n += p.message == message ? 1 : 0;
        return n;
    }
    std::vector<Posted> Of(UINT message) const {
        std::vector<Posted> of;
        for (const Posted& p : posted)
            if (p.message == message) of.push_back(p);
        return of;
    }
    std::vector<Posted> posted;
};

// Takes the whole batches off the front of `bytes`; false when the bytes
// hold a malformed batch.
inline bool TakeBatches(std::vector<uint8_t>& bytes, std::vector<Batch>& batches) {
    while (!bytes.empty()) {
        CArchive ar = CArchive::ForLoading(bytes);
        Batch batch;
        try {
            fw::ReadObjectList(ar, batch);
        } catch (const CArchiveException& e) {
            return e.GetCause() == CArchiveException::endOfFile;
        }
        bytes.erase(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(ar.GetRemaining()));
        batches.push_back(std::move(batch));
    }
    return true;
}

inline std::vector<uint8_t> BatchBytes(const Batch& batch) {
    CArchive ar = CArchive::ForStoring();
    fw::WriteObjectList(ar, batch);
    return ar.GetBytes();
}

// One end of a connection driven by the test itself.
class RawPeer {
public:
    bool Connect(uint16_t port) { return stream.Connect("127.0.0.1", port, 2000).ok(); }
    bool Send(const std::vector<uint8_t>& bytes) { return stream.SendAll(bytes.data(), bytes.size(), 5000).ok(); }
    // Reads what has arrived; notes the end of the stream.
    void Read() {
        uint8_t buffer[65536];
        for (;;) {
            fw::net::IoResult r = stream.Receive(buffer, sizeof buffer, 0);
            received.insert(received.end(), buffer, buffer + r.bytes);
            if (!r.ok()) {
                if (!r.status.timedOut()) ended = true;
                break;
            }
            if (r.bytes == 0) break;
        }
        malformed = malformed || !TakeBatches(received, batches);
    }

    fw::net::TcpStream stream;
    std::vector<uint8_t> received;
    std::vector<Batch> batches;
    bool ended = false;
    bool malformed = false;
};

}  // namespace remotetest
