#include "peers/host/InProcessHost.h"

#include <chrono>
#include <utility>

namespace kova::host {

InProcessHost::InProcessHost(std::string logPath, const std::vector<std::string>& args, const std::string& script)
    : log_(std::move(logPath)) {
    std::vector<std::string> all = {"--port", "0", "--log", log_, "--quiet", "--max-run-ms", "120000"};
    all.insert(all.end(), args.begin(), args.end());
    HostOptions options;
    Script parsed;
    if (!ParseHostOptions(all, options, error_) || !ParseScript(script, parsed, error_)) return;
    server_ = std::make_unique<HostServer>(options, std::move(parsed));
    thread_ = std::thread([this] { server_->Run(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (port_ == 0 && std::chrono::steady_clock::now() < end) {
        for (const protocol::JsonValue& l : Record())
            if (l.Find("kind")->AsString() == "listening")
                port_ = static_cast<uint16_t>(l.Find("fields")->Find("port")->AsInt64());
        if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (port_ == 0) error_ = "the stand-in was not listening within 10 s";
}

InProcessHost::~InProcessHost() {
    if (server_) server_->RequestStop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace kova::host
