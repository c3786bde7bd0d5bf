#include "peers/rds/ServiceOptions.h"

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
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        const auto number = [&](uint64_t& into, uint64_t most) {
            std::string text;
            if (!value(text)) return false;
            int64_t parsed = 0;
            if (!ParseInteger(text, parsed) || parsed < 0 || static_cast<uint64_t>(parsed) > most) {
                error = "bad number '" + text + "' for " + arg;
                return false;
            }
            into = static_cast<uint64_t>(parsed);
            return true;
        };
        uint64_t n = 0;
        if (arg == "--log") {
            if (!value(options.logPath)) return false;
        } else if (arg == "--script") {
            if (!value(options.scriptPath)) return false;
        } else if (arg == "--client-key") {
            if (!value(options.clientKeyText)) return false;
            const auto key = Rds::Api::ClientKeyFromText(options.clientKeyText.c_str());
            if (!key) {
                error = "the client key is 16 hexadecimal digits";
                return false;
            }
            options.clientKey = *key;
        } else if (arg == "--time-tolerance-min") {
            if (!number(n, 24 * 60)) return false;
            options.timeToleranceMinutes = static_cast<uint32_t>(n);
        } else if (arg == "--announce-ms") {
            if (!number(n, UINT32_MAX)) return false;
            options.announceMs = static_cast<uint32_t>(n);
        } else if (arg == "--stream-ms") {
            if (!number(n, UINT32_MAX)) return false;
            options.streamMs = static_cast<uint32_t>(n);
        } else if (arg == "--disconnected") {
            options.armConnected = false;
        } else if (arg == "--arm-name") {
            if (!value(options.armName)) return false;
        } else if (arg == "--rds-version") {
            if (!value(options.rdsVersion)) return false;
        } else if (arg == "--exit-on-unregister") {
            options.exitOnUnregister = true;
        } else if (arg == "--max-run-ms") {
            if (!number(options.maxRunMs, UINT32_MAX)) return false;
        } else if (arg == "--stdin") {
            options.readStdin = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--help" || arg == "-h" || arg == "/?") {
            options.help = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    out = std::move(options);
    return true;
}

}  // namespace rds_standin
