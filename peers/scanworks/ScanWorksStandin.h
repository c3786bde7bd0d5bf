#pragma once
// The stand-in's server: one thread polling its command listener, the
// command connection and the data connection every millisecond. Plays
// ScanWorks' side of the protocol in devices/ScanWorksProtocol.h and writes
// every command it receives and every record it sends to its log.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "peers/scanworks/StandinOptions.h"
#include "peers/scanworks/StandinScript.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpStream.h"

namespace scanworks_standin {

class ScanWorksStandin {
public:
    ScanWorksStandin(StandinOptions options, Script script);
    ~ScanWorksStandin();

    // Opens the log and the command port; false (with a line on stderr)
    // when either cannot be opened.
    bool Start();
    // Runs until the end (script quit, the time bound, a stop request);
    // returns the exit code.
    int Run();
    // Safe to call from a signal handler: the loop ends at its next turn.
    static void RequestStopFromSignal();

private:
    struct Pending {
        uint64_t due;
        size_t line;
    };

    uint64_t Now() const;
    void Poll();
    void PollCommand();
    void HandleCommand(int32_t code, int32_t value);
    void PollData();
    void FlushData();
    void StreamFrames();
    void RunScript();
    void RunAction(const ScriptAction& action);

    bool OpenData();
    void CloseData(const std::string& why);
    void CloseCommand(const std::string& why);
    void StartStream(double rate, int32_t points);
    void StopStream(bool sendScanStop);

    // Queues a message for the data connection and logs it; false when
    // there is no data connection.
    bool SendData(int32_t code, const std::vector<uint8_t>& body, const std::string& fields);
    bool SendRecordMessage(int32_t code, const std::string& text, int32_t first, int32_t second);
    void SendFrame(int32_t points);

    void Log(const std::string& line);
    void Note(const std::string& text) { Log("note " + text); }

    StandinOptions options_;
    Script script_;
    std::chrono::steady_clock::time_point start_;
    FILE* log_ = nullptr;

    fw::net::TcpListener listener_;
    fw::net::TcpStream command_;
    std::vector<uint8_t> commandIn_;
    fw::net::TcpStream data_;
    std::vector<uint8_t> dataIn_;
    std::vector<uint8_t> dataOut_;
    size_t dataOutSent_ = 0;
    uint64_t closeDataAt_ = 0;  // a Disconnected was sent: the connection goes then

    bool answerProbe_ = true;
    int32_t probeAnswer_ = 1;
    bool streaming_ = false;
    double rate_ = 20.0;
    int32_t streamPoints_ = 400;
    uint64_t streamStart_ = 0;
    uint64_t framesSent_ = 0;
    uint64_t lineNumber_ = 0;  // scan lines sent in all, for the simulated motion

    std::vector<bool> fired_;
    std::vector<Pending> pending_;
    bool quit_ = false;
};

}  // namespace scanworks_standin
