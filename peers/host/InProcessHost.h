#pragma once
// The stand-in's server in a thread of the calling process, for tests that
// run the program on their own thread: options as on the command line, the
// script as text, and what it recorded read back.

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "peers/host/HostRecord.h"
#include "peers/host/HostServer.h"

namespace kova::host {

class InProcessHost {
public:
    // Listens on a port the system picks, records to logPath, prints nothing
    // and ends by itself after 120 s; args follow (a later option wins).
    InProcessHost(std::string logPath, const std::vector<std::string>& args = {}, const std::string& script = "");
    ~InProcessHost();
    InProcessHost(const InProcessHost&) = delete;
    InProcessHost& operator=(const InProcessHost&) = delete;

    // 0 when the options or the script did not parse (Error says why) or
    // the server was not listening within 10 s.
    uint16_t Port() const { return port_; }
    const std::string& Error() const { return error_; }

    std::vector<protocol::JsonValue> Record() const { return ReadRecord(log_); }
    std::vector<protocol::JsonValue> Find(const std::string& dir, const std::string& kind,
                                          const std::string& cls = "") const {
        return FindInRecord(Record(), dir, kind, cls);
    }

private:
    std::string log_;
    std::string error_;
    std::unique_ptr<HostServer> server_;
    std::thread thread_;
    uint16_t port_ = 0;
};

}  // namespace kova::host
