#include "peers/host/HostOptions.h"

#include "peers/common/CommandLine.h"

namespace kova::host {

namespace {

using standin::ParseNumber;

bool ParseInstrument(const std::string& text, KnownInstrument& out) {
    // ID[:NAME[:TYPE]]
    KnownInstrument k;
    const size_t first = text.find(':');
    if (!ParseNumber(text.substr(0, first), k.id)) return false;
    if (first != std::string::npos) {
        const size_t second = text.find(':', first + 1);
        k.name = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos && !ParseNumber(text.substr(second + 1), k.typeCode)) return false;
    } else {
        k.name = "Arm " + std::to_string(k.id);
    }
    out = k;
    return true;
}

}  // namespace

const char* HostUsage() {
    return "usage: kova_host [options]\n"
           "  --port N               TCP port to listen on (default 52100; 0: any free port)\n"
           "  --bind ADDRESS         address to listen on (default 127.0.0.1)\n"
           "  --udp-port N           UDP port for the position stream (default 0: any free port)\n"
           "  --no-udp               take no UDP stream (the Welcome announces port 0)\n"
           "  --computer-name NAME   the host computer's name in Welcome and BrowseReply\n"
           "  --instrument ID[:NAME[:TYPE]]  an instrument this host knows (repeatable;\n"
           "                         default 1:Arm 1:117)\n"
           "  --type-code N --second-code N --type-text TEXT --instrument-name NAME\n"
           "  --full-name NAME --scale F --frame-name NAME\n"
           "                         the Configuration sent after the Activate\n"
           "  --no-configure         send no Configuration by itself (a script may)\n"
           "  --heartbeat-ms N       heartbeat interval (default 1000)\n"
           "  --no-heartbeat         send no heartbeats\n"
           "  --log FILE             record every message as one JSON object per line\n"
           "  --script FILE          run the requests of a script (README.md)\n"
           "  --exit-on-disconnect   end when the logged-on instrument disconnects\n"
           "  --max-run-ms N         end after N ms whatever happens (exit code 3)\n"
           "  --quiet                no console lines\n";
}

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    HostOptions o;
    standin::OptionReader r(args, error);
    while (r.Next()) {
        std::string v;
        if (r.Is("--port")) { if (!r.Number(o.port)) return false; }
        else if (r.Is("--bind")) { if (!r.Value(o.bindAddress)) return false; }
        else if (r.Is("--udp-port")) { if (!r.Number(o.udpPort)) return false; }
        else if (r.Is("--no-udp")) o.udp = false;
        else if (r.Is("--computer-name")) { if (!r.Value(o.computerName)) return false; }
        else if (r.Is("--instrument")) {
            KnownInstrument k;
            if (!r.Value(v)) return false;
            if (!ParseInstrument(v, k)) return r.Fail("--instrument: expected ID[:NAME[:TYPE]], got " + v);
            o.instruments.push_back(k);
        }
        else if (r.Is("--type-code")) {
            uint16_t code = 0;
            if (!r.Number(code)) return false;
            o.typeCode = code;
        }
        else if (r.Is("--second-code")) {
            uint16_t code = 0;
            if (!r.Number(code)) return false;
            o.secondCode = code;
        }
        else if (r.Is("--type-text")) { if (!r.Value(o.typeText)) return false; }
        else if (r.Is("--instrument-name")) { if (!r.Value(o.instrumentName)) return false; }
        else if (r.Is("--full-name")) { if (!r.Value(o.fullName)) return false; }
        else if (r.Is("--scale")) { if (!r.Number(o.scaleFactor)) return false; }
        else if (r.Is("--frame-name")) { if (!r.Value(o.frameName)) return false; }
        else if (r.Is("--no-configure")) o.autoConfigure = false;
        else if (r.Is("--heartbeat-ms")) {
            if (!r.Number(o.heartbeatMs)) return false;
            if (o.heartbeatMs == 0) return r.Fail("--heartbeat-ms must be above 0");
        }
        else if (r.Is("--no-heartbeat")) o.heartbeat = false;
        else if (r.Is("--log")) { if (!r.Value(o.logPath)) return false; }
        else if (r.Is("--script")) { if (!r.Value(o.scriptPath)) return false; }
        else if (r.Is("--exit-on-disconnect")) o.exitOnDisconnect = true;
        else if (r.Is("--max-run-ms")) { if (!r.Number(o.maxRunMs)) return false; }
        else if (r.Is("--quiet")) o.quiet = true;
        else if (r.Is("--help") || r.Is("-h")) o.help = true;
        else return r.Unknown();
    }
    if (o.instruments.empty()) o.instruments.push_back(KnownInstrument());
    out = o;
    return true;
}

}  // namespace kova::host
