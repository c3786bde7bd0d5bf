#pragma once
// The stand-in's server: one thread, polling its listener, its connections
// and its UDP socket every millisecond. Plays Korvane's side of
// docs/host-protocol.md and records everything it receives and sends.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "peers/host/HostOptions.h"
#include "peers/host/HostScript.h"
#include "platform/kova/protocol/Frame.h"
#include "platform/kova/protocol/Json.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpStream.h"
#include "platform/net/UdpSocket.h"

namespace kova::host {

// Exit codes of the stand-in.
enum ExitCode { kExitOk = 0, kExitUsage = 1, kExitStartFailed = 2, kExitTimeLimit = 3 };

class HostServer {
public:
    HostServer(HostOptions options, Script script);
    ~HostServer();

    // Runs until the end (quit action, the instrument's disconnect with
    // exitOnDisconnect, the time limit, or RequestStop); returns the exit code.
    int Run();
    void RequestStop() { stopRequested_ = true; }
    // Safe to call from a signal handler (Ctrl+C): the loop ends at its next turn.
    static void RequestStopFromSignal();

private:
    enum class Role { Unknown, Browse, Instrument, Closing };
    struct Session {
        int id = 0;
        fw::net::TcpStream stream;
        protocol::FrameDecoder decoder;
        Role role = Role::Unknown;
        std::string peer;
        bool open = true;
    };
    struct Pending {
        uint64_t due;
        const ScriptLine* line;
    };

    uint64_t Now() const;
    bool Start();
    void Poll();
    void PollSession(Session& s);
    void HandleFrame(Session& s, const protocol::Frame& frame);
    void HandleHello(Session& s, const protocol::HelloMessage& hello);
    void HandleActivate(Session& s);
    void Received(const std::string& kindOrClass);
    void RunScript();
    void RunAction(const ScriptLine& line);
    void SendConfiguration(const protocol::JsonValue& overrides);
    void SendHeartbeats();
    void PollUdp();
    void CloseSession(Session& s, const std::string& why);
    Session* Instrument();

    // Sending and logging.
    bool SendRaw(Session& s, const std::vector<uint8_t>& bytes);
    template <class M> void Send(Session& s, const M& message);
    void SendPacket(Session& s, const KovaPacket& packet);
    void Log(const char* dir, const char* via, int session, const std::string& kind, const protocol::JsonValue* fields,
             const std::string& className = "", const protocol::JsonValue* extra = nullptr,
             const char* extraName = nullptr);
    void Event(const std::string& kind, const std::string& text, int session = 0);

    HostOptions options_;
    Script script_;
    std::chrono::steady_clock::time_point start_;
    FILE* log_ = nullptr;
    fw::net::TcpListener listener_;
    fw::net::UdpSocket udp_;
    std::vector<std::unique_ptr<Session>> sessions_;
    int nextSession_ = 1;
    int instrumentSession_ = 0;
    const KnownInstrument* instrument_ = nullptr;
    bool everLoggedOn_ = false;
    bool activated_ = false;
    uint64_t activatedAt_ = 0;
    bool heartbeatOn_ = false;
    uint64_t nextHeartbeat_ = 0;
    uint32_t heartbeatSequence_ = 0;
    std::vector<bool> fired_;
    std::vector<Pending> pending_;
    bool stopRequested_ = false;
    bool quit_ = false;
    bool instrumentGone_ = false;
};

}  // namespace kova::host
