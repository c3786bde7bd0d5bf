#pragma once
// The stand-in's command line (README.md lists every option).

#include <cstdint>
#include <string>
#include <vector>

#include "devices/rds/Registration.h"

namespace rds_standin {

enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 1,        // a bad command line or script
    kExitStartFailed = 2,  // the log or the window could not be made
    kExitTimeBound = 3,    // --max-run-ms reached
};

struct ServiceOptions {
    std::string logPath;
    std::string scriptPath;
    // The key registrations must be encrypted with: 16 hexadecimal digits,
    // or empty for the all-zero key (the client's setting, the same way).
    std::string clientKeyText;
    Rds::Api::ClientKey clientKey{};
    // How far the time in a registration may be from the local time.
    uint32_t timeToleranceMinutes = 2;
    // Announcements while no client is registered (0: only the first).
    uint32_t announceMs = 1000;
    // Positions while a client is registered and the arm connected (0: none).
    uint32_t streamMs = 100;
    bool armConnected = true;
    std::string armName = "Stand-in Arm";
    std::string rdsVersion = "6.6.0.1";
    bool exitOnUnregister = false;
    uint64_t maxRunMs = 0;  // 0: no bound
    bool readStdin = false;
    bool quiet = false;
    bool help = false;
};

// False with a message for a bad command line.
bool ParseServiceOptions(const std::vector<std::string>& args, ServiceOptions& out, std::string& error);
const char* ServiceUsage();

}  // namespace rds_standin
