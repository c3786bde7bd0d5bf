#pragma once
// The program's host link logged on to the stand-in Korvane run in a thread
// of the test, and the packets it received read back between the markers a
// fixture sends.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hostlink/KovaArm.h"
#include "peers/host/InProcessHost.h"
#include "platform/kova/link/LinkTestSupport.h"

namespace hostedtest {

using kova::host::InProcessHost;
using linktest::JsonValue;

// Starts the stand-in with its record in dir (no heartbeats: a test holds
// the program paused for as long as it likes), then logs the link on as
// instrument 1 "Arm 1", opens the channel and pumps until configured()
// (by default the link's own Configured). A failed step is a fatal failure.
inline void LogOn(std::unique_ptr<InProcessHost>& host, const std::filesystem::path& dir, KovaArm& link,
                  std::vector<std::string> args = {}, const std::string& script = "",
                  std::function<bool()> configured = nullptr) {
    args.insert(args.begin(), "--no-heartbeat");
    host = std::make_unique<InProcessHost>((dir / "host.jsonl").string(), args, script);
    ASSERT_NE(host->Port(), 0) << host->Error();
    link.WatchHeartbeat = false;
    link.HostPort = host->Port();
    link.InstrumentId = 1;
    link.InstrumentName = "Arm 1";
    ASSERT_EQ(link.ConnectToKova(), 1) << link.LastLogOnError.str();
    ASSERT_EQ(link.ActivateInstQuickSock(), 1);
    if (!configured) configured = [&link] { return link.Configured; };
    ASSERT_TRUE(linktest::PumpUntil(configured));
}

// The packets Korvane received, in order, as (class, fields).
struct Received {
    std::string cls;
    JsonValue fields;
};

// The packets recorded after marker number markers - 1 (or from the start)
// and before marker number `markers`, once that one is in the record (or
// after 5 s); the markers themselves are left out.
inline std::vector<Received> PacketsBeforeMarker(const InProcessHost& host, int markers,
                                                 const std::function<bool(const JsonValue&)>& isMarker) {
    std::vector<JsonValue> lines;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        lines = host.Record();
        int seen = 0;
        for (const JsonValue& l : lines) seen += isMarker(l) ? 1 : 0;
        if (seen >= markers || std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<Received> out;
    int seen = 0;
    for (const JsonValue& l : lines) {
        if (isMarker(l)) {
            ++seen;
            continue;
        }
        if (seen != markers - 1 || l.Find("dir")->AsString() != "in" || l.Find("kind")->AsString() != "Packet")
            continue;
        const JsonValue* cls = l.Find("class");
        const JsonValue* fields = l.Find("fields");
        out.push_back({cls ? cls->AsString() : std::string(), fields ? *fields : JsonValue()});
    }
    return out;
}

inline std::vector<Received> OfClass(const std::vector<Received>& packets, const std::string& cls) {
    std::vector<Received> out;
    for (const Received& p : packets)
        if (p.cls == cls) out.push_back(p);
    return out;
}

}  // namespace hostedtest
