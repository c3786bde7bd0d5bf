#include "peers/scanworks/StandinOptions.h"

#include "devices/ScanWorksProtocol.h"
#include "peers/common/CommandLine.h"
#include "platform/net/Net.h"

namespace scanworks_standin {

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
    standin::OptionReader r(args, error);
    while (r.Next()) {
        if (r.Is("--command-port")) { if (!r.Number(o.commandPort)) return false; }
        else if (r.Is("--data-port")) {
            if (!r.Number(o.dataPort)) return false;
            if (o.dataPort == 0) return r.Fail("--data-port must be above 0");
        }
        else if (r.Is("--data-host")) {
            if (!r.Value(o.dataHost)) return false;
            fw::net::Ipv4Address ignored;
            if (!fw::net::Ipv4Address::Parse(o.dataHost.c_str(), ignored)) {
                return r.Fail("--data-host needs a dotted address, got " + o.dataHost);
            }
        }
        else if (r.Is("--log")) { if (!r.Value(o.logPath)) return false; }
        else if (r.Is("--script")) { if (!r.Value(o.scriptPath)) return false; }
        else if (r.Is("--rate")) {
            if (!r.Number(o.rate)) return false;
            if (!(o.rate > 0 && o.rate <= 1000)) return r.Fail("--rate must be above 0 and at most 1000");
        }
        else if (r.Is("--points")) {
            if (!r.Number(o.points)) return false;
            if (o.points < 0 || o.points > scanworks::kMaxScanPoints) {
                return r.Fail("--points must be 0 to " + std::to_string(scanworks::kMaxScanPoints));
            }
        }
        else if (r.Is("--probe")) { if (!r.Number(o.probeAnswer)) return false; }
        else if (r.Is("--no-auto-connect")) o.autoConnect = false;
        else if (r.Is("--no-auto-stream")) o.autoStream = false;
        else if (r.Is("--max-run-ms")) { if (!r.Number(o.maxRunMs)) return false; }
        else if (r.Is("--quiet")) o.quiet = true;
        else if (r.Is("--help") || r.Is("-h")) o.help = true;
        else return r.Unknown();
    }
    out = o;
    return true;
}

}  // namespace scanworks_standin
