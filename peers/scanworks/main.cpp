// scanworks: a stand-in for Perceptron ScanWorks on its two TCP connections,
// for tests and by hand. See README.md.

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    if (!options.scriptPath.empty()) {
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "scanworks: cannot read the script %s\n", options.scriptPath.c_str());
            return kExitUsage;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (!ParseScript(text.str(), script, error)) {
            std::fprintf(stderr, "scanworks: %s: %s\n", options.scriptPath.c_str(), error.c_str());
            return kExitUsage;
        }
    }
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
