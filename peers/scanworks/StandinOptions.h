#pragma once
// The stand-in's command line (README.md lists every option).

#include <cstdint>
#include <string>
#include <vector>

namespace scanworks_standin {

enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 1,        // a bad command line or script
    kExitStartFailed = 2,  // the log or the command port could not be opened
    kExitTimeBound = 3,    // --max-run-ms reached
};

struct StandinOptions {
    uint16_t commandPort = 2003;  // 0: any free port, named in the log's first line
    uint16_t dataPort = 2002;
    std::string dataHost = "127.0.0.1";
    std::string logPath;
    std::string scriptPath;
    double rate = 20.0;         // scan lines per second while streaming
    int32_t points = 400;       // points per scan line
    int32_t probeAnswer = 1;    // the answer to QueryProbeSettings
    bool autoConnect = true;    // ConnectMover opens the data connection
    bool autoStream = true;     // StartModel starts the stream
    uint64_t maxRunMs = 0;      // 0: no bound
    bool quiet = false;
    bool help = false;
};

// False with a message for a bad command line.
bool ParseStandinOptions(const std::vector<std::string>& args, StandinOptions& out, std::string& error);
const char* StandinUsage();

}  // namespace scanworks_standin
