#include "peers/host/HostOptions.h"

#include <charconv>

namespace kova::host {

namespace {

template <class T> bool Number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseInstrument(const std::string& text, KnownInstrument& out) {
    // ID[:NAME[:TYPE]]
    KnownInstrument k;
    const size_t first = text.find(':');
    if (!Number(text.substr(0, first), k.id)) return false;
    if (first != std::string::npos) {
        const size_t second = text.find(':', first + 1);
        k.name = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos && !Number(text.substr(second + 1), k.typeCode)) return false;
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
        if (a == "--port") { if (!number(o.port)) return false; }
        else if (a == "--bind") { if (!value(o.bindAddress)) return false; }
        else if (a == "--udp-port") { if (!number(o.udpPort)) return false; }
        else if (a == "--no-udp") o.udp = false;
        else if (a == "--computer-name") { if (!value(o.computerName)) return false; }
        else if (a == "--instrument") {
            KnownInstrument k;
            if (!value(v)) return false;
            if (!ParseInstrument(v, k)) {
                error = "--instrument: expected ID[:NAME[:TYPE]], got " + v;
                return false;
            }
            o.instruments.push_back(k);
        }
        else if (a == "--type-code") {
            uint16_t code = 0;
            if (!number(code)) return false;
            o.typeCode = code;
        }
        else if (a == "--second-code") {
            uint16_t code = 0;
            if (!number(code)) return false;
            o.secondCode = code;
        }
        else if (a == "--type-text") { if (!value(o.typeText)) return false; }
        else if (a == "--instrument-name") { if (!value(o.instrumentName)) return false; }
        else if (a == "--full-name") { if (!value(o.fullName)) return false; }
        else if (a == "--scale") { if (!number(o.scaleFactor)) return false; }
        else if (a == "--frame-name") { if (!value(o.frameName)) return false; }
        else if (a == "--no-configure") o.autoConfigure = false;
        else if (a == "--heartbeat-ms") {
            if (!number(o.heartbeatMs)) return false;
            if (o.heartbeatMs == 0) {
                error = "--heartbeat-ms must be above 0";
                return false;
            }
        }
        else if (a == "--no-heartbeat") o.heartbeat = false;
        else if (a == "--log") { if (!value(o.logPath)) return false; }
        else if (a == "--script") { if (!value(o.scriptPath)) return false; }
        else if (a == "--exit-on-disconnect") o.exitOnDisconnect = true;
        else if (a == "--max-run-ms") { if (!number(o.maxRunMs)) return false; }
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (o.instruments.empty()) o.instruments.push_back(KnownInstrument());
    out = o;
    return true;
}

}  // namespace kova::host
