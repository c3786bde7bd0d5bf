#pragma once
// The stand-in's command line (README.md lists every option).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kova/protocol/SessionMessages.h"

namespace kova::host {

struct KnownInstrument {
    int32_t id = 1;
    std::string name = "Arm 1";
    uint16_t typeCode = 117;
};

struct HostOptions {
    uint16_t port = protocol::kDefaultPort;
    std::string bindAddress = "127.0.0.1";
    bool udp = true;
    uint16_t udpPort = 0;  // 0: the system picks one, announced in the Welcome
    std::string computerName = "KORVANE-STANDIN";
    std::vector<KnownInstrument> instruments;  // empty: instrument 1 "Arm 1", type 117

    // The Configuration sent after the Activate; the fields left at their
    // "unset" values come from the instrument that logged on.
    int typeCode = -1;
    int secondCode = 0;
    std::string typeText;
    std::string instrumentName;
    std::string fullName;
    double scaleFactor = 1.0;
    std::string frameName = "World";
    bool autoConfigure = true;

    uint32_t heartbeatMs = 1000;
    bool heartbeat = true;

    std::string logPath;
    std::string scriptPath;
    bool exitOnDisconnect = false;
    uint64_t maxRunMs = 0;  // 0: no bound
    bool quiet = false;
    bool help = false;
};

// False with a message for a bad command line.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);
const char* HostUsage();

}  // namespace kova::host
