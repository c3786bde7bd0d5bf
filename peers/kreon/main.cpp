// KreonServer: a stand-in for the Kreon server process, for the Kreon
// link's tests and by hand. See README.md.

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devices/kreon/KreonPackets.h"
#include "devices/kreon/KreonSettings.h"
#include "platform/net/Net.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpStream.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitStartFailed = 2;
constexpr int kExitTimeBound = 3;
constexpr int kExitMalformed = 4;
constexpr int32_t kMaxPacketBytes = 16 << 20;
constexpr uint8_t kAcknowledge = 1;
constexpr uint8_t kEndSession = 10;

using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();
FILE* g_log = nullptr;

long long Elapsed() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - kStart).count();
}

void Log(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::printf("%lld %s\n", Elapsed(), line);
    std::fflush(stdout);
    if (g_log) {
        std::fprintf(g_log, "%lld %s\n", Elapsed(), line);
        std::fflush(g_log);
    }
}

// "Port8000" -> 8000 for prefix "Port", compared without case; false for
// anything else.
bool NumberAfter(const char* arg, const char* prefix, unsigned long& value) {
    const size_t n = std::strlen(prefix);
    for (size_t i = 0; i < n; ++i)
        if (!arg[i] || (arg[i] | 0x20) != (prefix[i] | 0x20)) return false;
    const char* p = arg + n;
    if (!*p) return false;
    value = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9' || value > 1000000) return false;
        value = value * 10 + static_cast<unsigned long>(*p - '0');
    }
    return true;
}

long SettingNumber(const CString& settings, const char* key, long fallback) {
    CString text;
    if (!ReadSettingsValue(settings, "STANDIN", key, text)) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' && end != text.c_str() ? value : fallback;
}

class Session {
public:
    Session(fw::net::TcpStream& client, bool split) : client_(client), split_(split) {}

    // False once the session is over; `exitCode` then tells how.
    bool Handle(const uint8_t* packet, int32_t length, int& exitCode) {
        const uint8_t opcode = packet[4];
        const uint8_t* payload = packet + 5;
        const int32_t n = length - 5;
        Log("recv op=%d bytes=%d", opcode, static_cast<int>(length));
        if (opcode == 70) {
            if (n != 4) return Malformed("point total", exitCode);
            expected_ = kreon::ReadInt32(payload);
            received_ = 0;
            sum_ = 0;
        } else if (opcode == 71) {
            const int32_t count = n >= 4 ? kreon::ReadInt32(payload) : -1;
            if (count < 0 || count > kreon::kMaxPointsPerBlock || n != 4 + 24 * count)
                return Malformed("point block", exitCode);
            for (int32_t i = 0; i < 3 * count; ++i) {
                double v;
                std::memcpy(&v, payload + 4 + 8 * i, 8);
                sum_ += v;
            }
            received_ += count;
            if (received_ == expected_) Log("points total=%d sum=%.3f", static_cast<int>(received_), sum_);
        }
        uint8_t ack[5] = {opcode, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                          static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
        // An acknowledgement is no request of the client's table; it is
        // written by hand.
        kreon::Bytes reply{10, 0, 0, 0, kAcknowledge};
        reply.insert(reply.end(), ack, ack + 5);
        if (!Send(reply)) {
            exitCode = kExitOk;
            return false;
        }
        if (opcode == kEndSession) {
            Send(kreon::Bytes{5, 0, 0, 0, kreon::kServerClosing});
            Log("sent closing");
            exitCode = kExitOk;
            return false;
        }
        return true;
    }

private:
    bool Malformed(const char* what, int& exitCode) {
        Log("note malformed %s", what);
        exitCode = kExitMalformed;
        return false;
    }

    bool Send(const kreon::Bytes& bytes) {
        // Split replies make the client gather a packet from two receives.
        const size_t first = split_ ? 3 : bytes.size();
        if (!client_.SendAll(bytes.data(), first, 5000).ok()) return false;
        if (first == bytes.size()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return client_.SendAll(bytes.data() + first, bytes.size() - first, 5000).ok();
    }

    fw::net::TcpStream& client_;
    bool split_;
    int32_t expected_ = -1;
    int32_t received_ = 0;
    double sum_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    unsigned long port = 0, instance = 1;
    for (int i = 1; i < argc; ++i) {
        if (!NumberAfter(argv[i], "Port", port) && !NumberAfter(argv[i], "Instance", instance)) {
            std::fprintf(stderr, "KreonServer: unknown argument %s\nusage: KreonServer Port<N> [Instance<N>]\n", argv[i]);
            return kExitUsage;
        }
    }
    if (port == 0 || port > 65535) {
        std::fprintf(stderr, "usage: KreonServer Port<N> [Instance<N>]\n");
        return kExitUsage;
    }
    const CString settings = KreonServerSettingsPath(argv[0]);
    CString logPath;
    if (ReadSettingsValue(settings, "STANDIN", "LOG", logPath) && !logPath.IsEmpty()) {
        g_log = std::fopen(logPath.c_str(), "ab");
        if (!g_log) {
            std::fprintf(stderr, "KreonServer: cannot write the log %s\n", logPath.c_str());
            return kExitStartFailed;
        }
    }
    const long maxRunMs = SettingNumber(settings, "MAXRUNMS", 60000);
    const bool split = SettingNumber(settings, "SPLIT", 0) != 0;
    const auto end = kStart + std::chrono::milliseconds(maxRunMs);
    auto left = [&] {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        return ms > 0 ? static_cast<int>(ms) : 0;
    };

    if (!fw::net::Startup()) return kExitStartFailed;
    fw::net::TcpListener listener;
    const fw::net::Status listening = listener.Listen(static_cast<uint16_t>(port));
    if (!listening) {
        Log("note cannot listen: %s", listening.text.c_str());
        return kExitStartFailed;
    }
    Log("note listening port=%lu instance=%lu", port, instance);
    fw::net::TcpStream client;
    if (!listener.Accept(client, left())) {
        Log("end code=%d no client", kExitTimeBound);
        return kExitTimeBound;
    }
    Log("note client connected");
    Session session(client, split);
    std::vector<uint8_t> pending;
    int exitCode = kExitOk;
    for (;;) {
        uint8_t piece[4096];
        const fw::net::IoResult got = client.Receive(piece, sizeof piece, left());
        if (!got.ok()) {
            if (got.status.timedOut()) {
                exitCode = kExitTimeBound;
                Log("end code=%d time bound", exitCode);
            } else {
                Log("note client closed");
            }
            break;
        }
        pending.insert(pending.end(), piece, piece + got.bytes);
        bool goOn = true;
        size_t at = 0;
        while (goOn && pending.size() - at >= 5) {
            const int32_t length = kreon::ReadInt32(pending.data() + at);
            if (length < 5 || length > kMaxPacketBytes) {
                Log("note malformed length=%d", static_cast<int>(length));
                exitCode = kExitMalformed;
                goOn = false;
                break;
            }
            if (pending.size() - at < static_cast<size_t>(length)) break;
            goOn = session.Handle(pending.data() + at, length, exitCode);
            at += static_cast<size_t>(length);
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
        if (!goOn) break;
    }
    client.Close();
    listener.Close();
    fw::net::Shutdown();
    if (g_log) std::fclose(g_log);
    return exitCode;
}
