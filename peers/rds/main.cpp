// rds_service: a stand-in for the RDS arm service, for tests and by hand.
// See README.md.

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "peers/common/CommandLine.h"
#include "peers/rds/RdsService.h"
#include "platform/ui/System.h"

int main(int argc, char** argv) {
    using namespace rds_standin;
    std::vector<std::string> args(argv + 1, argv + argc);
    ServiceOptions options;
    std::string error;
    if (!ParseServiceOptions(args, options, error)) {
        std::fprintf(stderr, "rds_service: %s\n%s", error.c_str(), ServiceUsage());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(ServiceUsage(), stdout);
        return kExitOk;
    }
    Script script;
    if (!standin::LoadScript("rds_service", options.scriptPath, ParseScript, script)) return kExitUsage;
    ServiceLog log;
    if (!options.logPath.empty() && !log.Open(options.logPath)) {
        std::fprintf(stderr, "rds_service: cannot write the log %s\n", options.logPath.c_str());
        return kExitStartFailed;
    }
    log.SetEcho(!options.quiet);
    const bool readStdin = options.readStdin;
    int exitCode = kExitOk;
    RdsService service(std::move(options), std::move(script), log);
    service.onEnd = [&exitCode](int code) {
        exitCode = code;
        ::PostQuitMessage(code);
    };
    if (!service.Start()) {
        std::fprintf(stderr, "rds_service: cannot create the service window\n");
        return kExitStartFailed;
    }
    if (readStdin) {
        // Blocks in the read for the program's whole life; the process ends
        // without waiting for it.
        std::thread([&service] {
            std::string line;
            while (std::getline(std::cin, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty()) service.PostAction(line);
            }
        }).detach();
    }
    while (fw::PumpMessage(true)) {
    }
    return exitCode;
}
