// scanworks: a stand-in for Perceptron ScanWorks on its two TCP connections,
// for tests and by hand. See README.md.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "peers/common/CommandLine.h"
#include "peers/scanworks/ScanWorksStandin.h"
#include "platform/net/Net.h"

int main(int argc, char** argv) {
    using namespace scanworks_standin;
    std::vector<std::string> args(argv + 1, argv + argc);
    StandinOptions options;
    std::string error;
    if (!ParseStandinOptions(args, options, error)) {
        std::fprintf(stderr, "scanworks: %s\n%s", error.c_str(), StandinUsage());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(StandinUsage(), stdout);
        return kExitOk;
    }
    Script script;
    if (!standin::LoadScript("scanworks", options.scriptPath, ParseScript, script)) return kExitUsage;
    fw::net::Status status = fw::net::Startup();
    if (!status) {
        std::fprintf(stderr, "scanworks: %s\n", status.text.c_str());
        return kExitStartFailed;
    }
    std::signal(SIGINT, [](int) { ScanWorksStandin::RequestStopFromSignal(); });
    std::signal(SIGTERM, [](int) { ScanWorksStandin::RequestStopFromSignal(); });
    int code = kExitStartFailed;
    {
        ScanWorksStandin standin(std::move(options), std::move(script));
        if (standin.Start()) code = standin.Run();
    }
    fw::net::Shutdown();
    return code;
}
