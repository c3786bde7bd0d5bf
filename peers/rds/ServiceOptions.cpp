#include "peers/rds/ServiceOptions.h"

#include "peers/common/CommandLine.h"
#include "peers/rds/ServiceScript.h"

namespace rds_standin {

const char* ServiceUsage() {
    return "usage: rds_service [options]\n"
           "  --log FILE              every chunk received and sent, one line each\n"
           "  --script FILE           events and answers at given moments (README.md)\n"
           "  --client-key HEX        the key registrations are encrypted with (16 hex digits; default none)\n"
           "  --time-tolerance-min N  how far a registration's time may be from the local time (default 2)\n"
           "  --announce-ms N         announce again every N ms while no client is registered (default 1000; 0: once)\n"
           "  --stream-ms N           a position every N ms while a client is registered (default 100; 0: none)\n"
           "  --disconnected          the arm starts disconnected (connection state 0) until a connect request\n"
           "  --arm-name TEXT         the arm's name in the status (default \"Stand-in Arm\")\n"
           "  --rds-version TEXT      the version text of parameter 2015 (default 6.6.0.1)\n"
           "  --exit-on-unregister    end when a client unregisters\n"
           "  --max-run-ms N          end after N ms whatever happens (exit code 3)\n"
           "  --stdin                 read script actions from standard input, one per line\n"
           "  --quiet                 no console lines\n"
           "  --help\n";
}

bool ParseServiceOptions(const std::vector<std::string>& args, ServiceOptions& out, std::string& error) {
    ServiceOptions options;
    standin::OptionReader r(args, error);
    // A count in the script's number form, 0 to `most`.
    const auto number = [&](uint64_t& into, uint64_t most) {
        std::string text;
        if (!r.Value(text)) return false;
        int64_t parsed = 0;
        if (!ParseInteger(text, parsed) || parsed < 0 || static_cast<uint64_t>(parsed) > most) {
            return r.Fail("bad number '" + text + "' for " + r.Option());
        }
        into = static_cast<uint64_t>(parsed);
        return true;
    };
    while (r.Next()) {
        uint64_t n = 0;
        if (r.Is("--log")) {
            if (!r.Value(options.logPath)) return false;
        } else if (r.Is("--script")) {
            if (!r.Value(options.scriptPath)) return false;
        } else if (r.Is("--client-key")) {
            if (!r.Value(options.clientKeyText)) return false;
            const auto key = Rds::Api::ClientKeyFromText(options.clientKeyText.c_str());
            if (!key) return r.Fail("the client key is 16 hexadecimal digits");
            options.clientKey = *key;
        } else if (r.Is("--time-tolerance-min")) {
            if (!number(n, 24 * 60)) return false;
            options.timeToleranceMinutes = static_cast<uint32_t>(n);
        } else if (r.Is("--announce-ms")) {
            if (!number(n, UINT32_MAX)) return false;
            options.announceMs = static_cast<uint32_t>(n);
        } else if (r.Is("--stream-ms")) {
            if (!number(n, UINT32_MAX)) return false;
            options.streamMs = static_cast<uint32_t>(n);
        } else if (r.Is("--disconnected")) {
            options.armConnected = false;
        } else if (r.Is("--arm-name")) {
            if (!r.Value(options.armName)) return false;
        } else if (r.Is("--rds-version")) {
            if (!r.Value(options.rdsVersion)) return false;
        } else if (r.Is("--exit-on-unregister")) {
            options.exitOnUnregister = true;
        } else if (r.Is("--max-run-ms")) {
            if (!number(options.maxRunMs, UINT32_MAX)) return false;
        } else if (r.Is("--stdin")) {
            options.readStdin = true;
        } else if (r.Is("--quiet")) {
            options.quiet = true;
        } else if (r.Is("--help") || r.Is("-h") || r.Is("/?")) {
            options.help = true;
        } else {
            return r.Unknown();
        }
    }
    out = std::move(options);
    return true;
}

}  // namespace rds_standin
