// kova_host: a stand-in for Korvane on the host protocol. See README.md.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "peers/common/CommandLine.h"
#include "peers/host/HostOptions.h"
#include "peers/host/HostScript.h"
#include "peers/host/HostServer.h"
#include "platform/net/Net.h"

int main(int argc, char** argv) {
    using namespace kova::host;
    std::vector<std::string> args(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(args, options, error)) {
        std::fprintf(stderr, "kova_host: %s\n%s", error.c_str(), HostUsage());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(HostUsage(), stdout);
        return kExitOk;
    }
    Script script;
    if (!standin::LoadScript("kova_host", options.scriptPath, ParseScript, script)) return kExitUsage;
    fw::net::Status status = fw::net::Startup();
    if (!status) {
        std::fprintf(stderr, "kova_host: %s\n", status.text.c_str());
        return kExitStartFailed;
    }
    std::signal(SIGINT, [](int) { HostServer::RequestStopFromSignal(); });
    std::signal(SIGTERM, [](int) { HostServer::RequestStopFromSignal(); });
    int code;
    {
        HostServer server(options, std::move(script));
        code = server.Run();
    }
    fw::net::Shutdown();
    return code;
}
