// The host link on Windows: the Win32 backend's message pump and Winsock,
// against the stand-in's server running in a thread of this test (the link
// itself starts none).

#include <gtest/gtest.h>

#include <thread>

#include "peers/host/InProcessHost.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/kova/protocol/KovaInstNotifications.h"

using namespace linktest;

namespace {

// The stand-in's server in a thread of this test, its record in a folder
// of its own that goes with it.
class InProcessHost {
public:
    InProcessHost(const std::string& name, std::vector<std::string> args, const std::string& script)
        : dir_(TempDir(name)) {
        args.insert(args.begin(), {"--max-run-ms", "60000"});
        host_ = std::make_unique<kova::host::InProcessHost>((dir_ / "host.jsonl").string(), args, script);
    }
    ~InProcessHost() {
        host_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    uint16_t Port() const { return host_->Port(); }
    std::vector<JsonValue> Find(const std::string& dir, const std::string& kind, const std::string& cls = "") const {
        return host_->Find(dir, kind, cls);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<kova::host::InProcessHost> host_;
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
