// The host link on Windows: the Win32 backend's message pump and Winsock,
// against the stand-in's server running in a thread of this test (the link
// itself starts none).

#include <gtest/gtest.h>

#include <thread>

#include "peers/host/HostServer.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/kova/protocol/KovaInstNotifications.h"

using namespace linktest;

namespace {

class InProcessHost {
public:
    InProcessHost(const std::string& name, std::vector<std::string> args, const std::string& script) {
        dir_ = TempDir(name);
        log_ = (dir_ / "host.jsonl").string();
        std::vector<std::string> all = {"--port", "0", "--log", log_, "--quiet", "--max-run-ms", "60000"};
        all.insert(all.end(), args.begin(), args.end());
        kova::host::HostOptions options;
        std::string error;
        kova::host::Script parsed;
        ok_ = kova::host::ParseHostOptions(all, options, error) && kova::host::ParseScript(script, parsed, error);
        if (!ok_) return;
        server_ = std::make_unique<kova::host::HostServer>(options, std::move(parsed));
        thread_ = std::thread([this] { server_->Run(); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (port_ == 0 && std::chrono::steady_clock::now() < end) {
            for (const JsonValue& l : ReadRecord(log_))
                if (l.Find("kind")->AsString() == "listening")
                    port_ = static_cast<uint16_t>(l.Find("fields")->Find("port")->AsInt64());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~InProcessHost() {
        if (server_) server_->RequestStop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    uint16_t Port() const { return port_; }
    std::vector<JsonValue> Find(const std::string& dir, const std::string& kind, const std::string& cls = "") const {
        return FindInRecord(ReadRecord(log_), dir, kind, cls);
    }

private:
    std::filesystem::path dir_;
    std::string log_;
    bool ok_ = false;
    std::unique_ptr<kova::host::HostServer> server_;
    std::thread thread_;
    uint16_t port_ = 0;
};

class HostLinkOnWindows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fw::net::Startup().ok()); }
    void TearDown() override { fw::net::Shutdown(); }
};

}  // namespace

TEST_F(HostLinkOnWindows, LogOnConfigurationAndARequestGoThroughTheWin32MessagePump) {
    InProcessHost host("win_requests", {"--type-code", "117"},
                       "after KovaInstInterfaceReady command \"Calibrate\"\n"
                       "after KovaInstCommandResult packet KovaHostMeasure collectionName=C1 groupName=G1 targetName=P2\n");
    ASSERT_NE(host.Port(), 0);
    RecordingInstrument link;
    link.HostPort = host.Port();
    ASSERT_EQ(link.ConnectToKova(), 1) << link.LastLogOnError.str();
    ASSERT_EQ(link.ActivateInstQuickSock(), 1);
    ASSERT_TRUE(PumpUntil([&] {
        link.PumpingDelay(0.05);
        return link.IsConfigured();
    }));
    EXPECT_EQ(link.configurationsInsideDelay, 1);
    EXPECT_EQ(link.InstrumentTypeCode, 117);
    EXPECT_NE(link.SignalInterfaceReady(), 0);
    ASSERT_TRUE(PumpUntil([&] { return link.Called("measure:C1/G1/P2"); })) << ::testing::PrintToString(link.calls);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"command:Calibrate", "measure:C1/G1/P2"}));
    const auto results = host.Find("in", "Packet", "KovaInstCommandResult");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Find("fields")->Text(), R"({"text":"Calibrate","result":1})");
}

TEST_F(HostLinkOnWindows, HeartbeatLossIsReportedOnce) {
    InProcessHost host("win_heartbeat", {"--heartbeat-ms", "100"}, "at 400 stop-heartbeat\n");
    ASSERT_NE(host.Port(), 0);
    RecordingInstrument link;
    link.HostPort = host.Port();
    ASSERT_EQ(link.ConnectToKova(), 1) << link.LastLogOnError.str();
    ASSERT_EQ(link.ActivateInstQuickSock(), 1);
    ASSERT_TRUE(PumpUntil([&] { return link.heartbeatStops > 0; }, 8000));
    PumpFor(700);
    EXPECT_EQ(link.heartbeatStops, 1);
    EXPECT_FALSE(link.KovaConnected);
    EXPECT_GE(host.Find("in", "Heartbeat").size(), 2u);
}
