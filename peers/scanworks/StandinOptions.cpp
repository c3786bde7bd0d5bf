#include "peers/scanworks/StandinOptions.h"

#include <charconv>

#include "devices/ScanWorksProtocol.h"
#include "platform/net/Net.h"

namespace scanworks_standin {

namespace {

template <class T> bool Number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

const char* StandinUsage() {
    return "usage: scanworks [options]\n"
           "  --command-port N     port of the command connection (default 2003; 0: any free port)\n"
           "  --data-port N        the interface's data port to connect to (default 2002)\n"
           "  --data-host ADDRESS  the interface's address (default 127.0.0.1)\n"
           "  --log FILE           one line per command received and record sent\n"
           "  --script FILE        actions at given moments or after commands (README.md)\n"
           "  --rate HZ            scan lines per second while streaming (default 20)\n"
           "  --points N           points per scan line (default 400)\n"
           "  --probe N            the answer to QueryProbeSettings (default 1: scanner active)\n"
           "  --no-auto-connect    ConnectMover does not open the data connection\n"
           "  --no-auto-stream     StartModel does not start the stream\n"
           "  --max-run-ms N       end after N ms whatever happens (exit code 3)\n"
           "  --quiet              no console lines\n";
}

bool ParseStandinOptions(const std::vector<std::string>& args, StandinOptions& out, std::string& error) {
    StandinOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        auto number = [&](auto& target) {
            if (!value(v)) return false;
            if (!Number(v, target)) {
                error = a + ": not a number in range: " + v;
                return false;
            }
            return true;
        };
        if (a == "--command-port") { if (!number(o.commandPort)) return false; }
        else if (a == "--data-port") {
            if (!number(o.dataPort)) return false;
            if (o.dataPort == 0) {
                error = "--data-port must be above 0";
                return false;
            }
        }
        else if (a == "--data-host") {
            if (!value(o.dataHost)) return false;
            fw::net::Ipv4Address ignored;
            if (!fw::net::Ipv4Address::Parse(o.dataHost.c_str(), ignored)) {
                error = "--data-host needs a dotted address, got " + o.dataHost;
                return false;
            }
        }
        else if (a == "--log") { if (!value(o.logPath)) return false; }
        else if (a == "--script") { if (!value(o.scriptPath)) return false; }
        else if (a == "--rate") {
            if (!number(o.rate)) return false;
            if (!(o.rate > 0 && o.rate <= 1000)) {
                error = "--rate must be above 0 and at most 1000";
                return false;
            }
        }
        else if (a == "--points") {
            if (!number(o.points)) return false;
            if (o.points < 0 || o.points > scanworks::kMaxScanPoints) {
                error = "--points must be 0 to " + std::to_string(scanworks::kMaxScanPoints);
                return false;
            }
        }
        else if (a == "--probe") { if (!number(o.probeAnswer)) return false; }
        else if (a == "--no-auto-connect") o.autoConnect = false;
        else if (a == "--no-auto-stream") o.autoStream = false;
        else if (a == "--max-run-ms") { if (!number(o.maxRunMs)) return false; }
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else {
            error = "unknown option " + a;
            return false;
        }
    }
    out = o;
    return true;
}

}  // namespace scanworks_standin
