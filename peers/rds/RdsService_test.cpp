// The stand-in and the real client in one process on the headless backend:
// announcement, the registration check, replies to requests, scripted events
// and the log.
#include "peers/rds/RdsService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devices/rds/ClientTestSupport.h"
#include "devices/rds/ReturnCodes.h"
#include "platform/ui/headless/Harness.h"

namespace {

using namespace rds_standin;
using fw::headless::Harness;
using rds_test::RecordingClient;

const Rds::Api::ClientKey kKey = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};

struct StandIn : ::testing::Test {
    Harness h;
    ServiceLog log;
    RecordingClient client{kKey};
    std::unique_ptr<RdsService> service;
    int ended = -1;

    void Serve(const std::string& scriptText = "", ServiceOptions options = {}) {
        options.clientKey = kKey;
        options.clientKeyText = "1032547698badcfe";
        options.streamMs = 0;
        Script script;
        std::string error;
        ASSERT_TRUE(ParseScript(scriptText, script, error)) << error;
        service = std::make_unique<RdsService>(options, script, log);
        service->onEnd = [this](int code) { ended = code; };
        ASSERT_TRUE(service->Start());
        h.RunUntilIdle();
    }
    void StartClient() { ASSERT_EQ(client.Start(0, nullptr, 0, true), Rds::Api::RdsSuccess); }
    void Settle(DWORD ms = 20) { h.Advance(ms); }

    size_t Count(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(client.calls.begin(), client.calls.end(), [&](const std::string& c) {
            return c.rfind(prefix, 0) == 0;
        }));
    }
    bool Logged(const std::string& fragment) const {
        for (const std::string& line : log.Lines()) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    void TearDown() override {
        if (service) service->DestroyWindow();
    }
};

TEST_F(StandIn, AnnouncesChecksTheRegistrationAndSendsStatusAndProbe) {
    StartClient();
    Serve();
    Settle();
    ASSERT_TRUE(client.IsRegistered());
    EXPECT_EQ(client.calls,
              (std::vector<std::string>{"OnServerAvailable", "OnRegistered",
                                        "OnArmStatus name=Stand-in Arm kind=0 state=1 mouse=0 display=0 b699=0",
                                        "OnProbeChanged [6mm type=2 name=Ball 6 mm]"}));
    EXPECT_TRUE(Logged(" recv id=2000 p1=0 p2=0 size=300 bytes=332 client="));
    EXPECT_TRUE(Logged(" note registered client="));
    EXPECT_TRUE(Logged(" sent id=1000 p1=0 p2=0 bytes=732 "));
    ASSERT_EQ(service->Clients().size(), 1u);
}

TEST_F(StandIn, RegistrationUnderAnotherKeyIsRefused) {
    const Rds::Api::ClientKey wrong = {1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(client.Start(0, wrong.data(), 0, true), Rds::Api::RdsSuccess);
    Serve();
    Settle();
    EXPECT_TRUE(client.IsServerAvailable());
    EXPECT_FALSE(client.IsRegistered());
    EXPECT_TRUE(Logged("note registration refused: the time block does not decrypt"));
    EXPECT_EQ(client.Register(), Rds::Api::RdsExecutionFailed);
    EXPECT_TRUE(service->Clients().empty());
}

TEST_F(StandIn, ClientStartedAfterTheServiceHearsTheNextAnnouncement) {
    Serve();
    StartClient();
    EXPECT_FALSE(client.IsServerAvailable());
    h.Advance(1000);
    EXPECT_TRUE(client.IsRegistered());
}

struct Exchange {
    const char* what;
    std::function<int32_t(Rds::Api::Client&)> request;
    std::vector<std::string> calls;
};

TEST_F(StandIn, AnswersRequestsWithTheirReplyRecords) {
    StartClient();
    Serve();
    Settle();
    const Exchange exchanges[] = {
        {"probes", [](auto& c) { return c.GetProbes(); },
         {"OnProbeList rc=0 n=2 [6mm type=2 name=Ball 6 mm] [0mm type=12 name=Integrated scanner]"}},
        {"version", [](auto& c) { return c.GetParameter(2015, 0, 0); },
         {"OnParameterValue rc=0 id=2015 value=36002e0036002e0030002e0031000000"}},
        {"unknown parameter", [](auto& c) { return c.GetParameter(4, 0, 0); }, {"OnParameterValue rc=5 id=0 value="}},
        {"read-only parameter", [](auto& c) {
             const uint8_t v[4] = {};
             return c.SetParameter(2015, 0, 0, v, 4);
         },
         {"OnReply2016 rc=20"}},
        {"connect", [](auto& c) { return c.Connect(3, 12, 3, u"10.0.0.7"); },
         {"OnConnectReply rc=0", "OnArmStatus name=Stand-in Arm kind=0 state=1 mouse=0 display=0 b699=0"}},
        {"automatic connection", [](auto& c) { return c.AutoConnect(); },
         {"OnAutoConnectReply rc=0 device=3 pack=12 connection=3 address=10.0.0.7",
          "OnConnectionConfig device=3 pack=12 connection=3 address=10.0.0.7"}},
        {"scanner", [](auto& c) { return c.SwitchProbe(2); },
         {"OnSwitchProbeReply rc=0", "OnProbeChanged [0mm type=12 name=Integrated scanner]"}},
        {"mouse", [](auto& c) { return c.SetMouseMode(true, 0); },
         {"OnSetMouseModeReply rc=0", "OnArmStatus name=Stand-in Arm kind=0 state=1 mouse=1 display=0 b699=0"}},
        {"beep", [](auto& c) { return c.Beep(900, 100, 100, 0); }, {"OnBeepReply rc=0"}},
        {"calibration", [](auto& c) { return c.StartCalibration(0, 0, 0, 0); }, {"OnStartCalibrationReply rc=0 word=1"}},
        {"2081", [](auto& c) { return c.Request2081(); }, {"OnReply2081 rc=0 text=RDS stand-in"}},
        {"2216", [](auto& c) { return c.Request2216(); }, {"OnReply2216 rc=0 n=1"}},
        {"2220", [](auto& c) { return c.Request2220(); }, {"OnReply2220 rc=0 flag=1"}},
        {"1022", [](auto& c) { return c.Request1022("hello"); }, {"OnReply1022 rc=0"}},
        {"not offered", [](auto& c) { return c.GetCore().Execute(2999, nullptr, 0, 0, 0); },
         {"OnGenericReply request=2999 rc=9 payload= null"}},
    };
    for (const Exchange& e : exchanges) {
        client.calls.clear();
        ASSERT_EQ(e.request(client), Rds::Api::RdsSuccess) << e.what;
        EXPECT_TRUE(client.calls.empty()) << e.what << ": the answer comes later, not inside the send";
        Settle();
        EXPECT_EQ(client.calls, e.calls) << e.what;
    }
}

TEST_F(StandIn, DisplayRequestsAreAnswered) {
    StartClient();
    Serve();
    Settle();
    struct Seen : Rds::Api::Display::IObserver {
        std::vector<std::string> calls;
        void OnDisplayInfo(int32_t rc, const Rds::Api::Display::DisplayInfo& info) override {
            calls.push_back("info rc=" + std::to_string(rc) + " words=" + std::to_string(info.words.size()));
        }
        void OnShowPageReply(int32_t rc) override { calls.push_back("page rc=" + std::to_string(rc)); }
    } seen;
    client.GetDisplayObservable().Subscribe(&seen);
    client.GetDisplay().GetDisplayInfo();
    client.GetDisplay().ShowPage({});
    Settle();
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"info rc=0 words=2", "page rc=0"}));
    client.GetDisplayObservable().Unsubscribe(&seen);
}

TEST_F(StandIn, ScriptAndWrtlRequestsAreAnsweredAndLogged) {
    StartClient();
    Serve();
    Settle();
    std::vector<std::string> seen;
    rds_test::SubClientWatcher watcher(seen);
    client.GetDcScriptObservable().Subscribe(&watcher);
    client.GetWrtlObservable().Subscribe(&watcher);
    client.calls.clear();
    ASSERT_EQ(client.GetDcScriptClient().RunScriptWithParameters(12, {{1, 5}, {2, -6}}), Rds::Api::RdsSuccess);
    ASSERT_EQ(client.GetDcScriptClient().Request2229(true), Rds::Api::RdsSuccess);
    ASSERT_EQ(client.GetDcScriptClient().Request2228(), Rds::Api::RdsSuccess);
    ASSERT_EQ(client.GetDcScriptClient().Request2230(), Rds::Api::RdsSuccess);
    ASSERT_EQ(client.GetWrtlClient().Request2301(5, 7), Rds::Api::RdsSuccess);
    ASSERT_EQ(client.GetWrtlClient().Request2300(5), Rds::Api::RdsSuccess);
    ASSERT_EQ(client.GetWrtlClient().Request2300(6), Rds::Api::RdsSuccess);
    Settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"w 2226", "w script rc=0 flag=0 status=0 entries=1 [12 flag=1 1:5 2:"
                                                        "18446744073709551610]",
                                              "w 2229 rc=0", "w 2228 rc=0", "w 2230 rc=0", "w 2301 rc=0",
                                              "w 2302 n=1 1,0,5,7", "w 2300 rc=0 item=1,0,5,7",
                                              "w 2300 rc=0 item=1,0,6,0"}));
    EXPECT_TRUE(client.calls.empty()) << ::testing::PrintToString(client.calls);
    EXPECT_TRUE(Logged(" recv id=2227 p1=0 p2=0 size=53 bytes=85 client="));
    EXPECT_TRUE(Logged("note script 12 run with 2 parameter(s)"));
    EXPECT_TRUE(Logged("note script flag 1"));
    EXPECT_TRUE(Logged(" recv id=2301 p1=0 p2=0 size=38 bytes=70 client="));
    EXPECT_TRUE(Logged(" payload=00000500000007000000"));
    EXPECT_TRUE(Logged("note wrtl item c=5 d=7 stored"));
    EXPECT_TRUE(Logged(" recv id=2300 p1=5 p2=0 size=28 bytes=60 client="));
    // A script request that does not decode is refused with code 5.
    ASSERT_EQ(client.GetCore().Execute(2227, "\x00\x01", 2, 0, 0), Rds::Api::RdsSuccess);
    Settle();
    EXPECT_EQ(seen.back(), "w script rc=5 flag=0 status=0 entries=0");
    EXPECT_TRUE(Logged("note script request refused: "));
    client.GetDcScriptObservable().Unsubscribe(&watcher);
    client.GetWrtlObservable().Unsubscribe(&watcher);
}

TEST_F(StandIn, ScriptedButtonPressShowsInThePositions) {
    StartClient();
    Serve("after register +100 press 2 1600\n");
    client.calls.clear();
    h.Advance(90);
    EXPECT_EQ(Count("OnCurrentPosition"), 0u);
    h.Advance(20);
    ASSERT_EQ(Count("OnCurrentPosition"), 1u);
    EXPECT_NE(client.Last().find("buttons=010"), std::string::npos) << client.Last();
    h.Advance(1600);
    ASSERT_EQ(Count("OnCurrentPosition"), 2u);
    EXPECT_NE(client.Last().find("buttons=000"), std::string::npos) << client.Last();
    EXPECT_TRUE(Logged("note script line 1: press 2 1600"));
}

TEST_F(StandIn, StreamScanAndGridEvents) {
    StartClient();
    Serve("after register stream 100\n"
          "after register +1000 stream off\n"
          "after register +1100 scan lines=3 points=4 period=50\n"
          "after register +1500 grid rows=2 columns=3\n");
    client.calls.clear();
    h.Advance(1050);
    EXPECT_GE(Count("OnCurrentPosition"), 9u);
    EXPECT_LE(Count("OnCurrentPosition"), 11u);
    client.calls.clear();
    h.Advance(400);
    const std::vector<std::string> expectedKinds = {
        "OnCurrentPosition flags=67108864",       // scan started
        "OnTriggeredPosition flags=136314880",    // triggered, scan trigger active
        "OnScanLineWithIntensity n=4 word=0",     // 1008, widened by the client
        "OnTriggeredPosition flags=136314880",
        "OnScanLineWithIntensity n=4 word=0",
        "OnTriggeredPosition flags=136314880",
        "OnScanLineWithIntensity n=4 word=0",
        "OnCurrentPosition flags=268435456",      // scan ended
    };
    ASSERT_EQ(client.calls.size(), expectedKinds.size()) << ::testing::PrintToString(client.calls);
    for (size_t i = 0; i < expectedKinds.size(); ++i) {
        EXPECT_EQ(client.calls[i].rfind(expectedKinds[i], 0), 0u) << client.calls[i];
    }
    h.Advance(100);
    EXPECT_EQ(client.Last(), "OnScanPoints rows=2 columns=3 n=6 z0=50");
    EXPECT_EQ(client.calls.size(), expectedKinds.size() + 1);
}

TEST_F(StandIn, RawChunksReplyCodesAndSilence) {
    StartClient();
    Serve("at 0 reply 2010 rc=8\n"
          "at 0 reply 2019 none\n"
          "after register +10 raw 1000 0102\n"
          "after register +20 raw 1002 0000\n");
    h.Advance(50);
    // A two-byte status reads as a whole one with a zero tail; a two-byte
    // position is refused.
    ASSERT_GE(client.calls.size(), 2u);
    EXPECT_EQ(client.calls[client.calls.size() - 2], "OnArmStatus name= kind=0 state=0 mouse=0 display=0 b699=0");
    EXPECT_EQ(client.calls.back(), "OnInternalError code=1 id=1002");
    client.calls.clear();
    client.GetProbes();
    client.SwitchProbe(1);
    Settle();
    EXPECT_EQ(client.calls, (std::vector<std::string>{"OnProbeList rc=8 n=0"}));
    EXPECT_TRUE(Logged("note no answer to 2019"));
}

TEST_F(StandIn, GoodbyeEndsTheServiceAndTheClientHearsOfIt) {
    StartClient();
    Serve("after register +30 goodbye\n");
    h.Advance(40);
    EXPECT_EQ(ended, kExitOk);
    EXPECT_FALSE(client.IsServerAvailable());
    EXPECT_EQ(Count("OnServerLost"), 1u);
    EXPECT_FALSE(service->IsWindow());
}

TEST_F(StandIn, UnregistrationEndsItWhenAsked) {
    StartClient();
    ServiceOptions options;
    options.exitOnUnregister = true;
    Serve("", options);
    Settle();
    client.Unregister();
    EXPECT_EQ(ended, kExitOk);
    EXPECT_TRUE(Logged(" recv id=2001 p1=0 p2=0 size=28 bytes=60 client="));
}

TEST_F(StandIn, TimeBoundEndsItWithCodeThree) {
    ServiceOptions options;
    options.maxRunMs = 300;
    Serve("", options);
    h.Advance(290);
    EXPECT_EQ(ended, -1);
    h.Advance(20);
    EXPECT_EQ(ended, kExitTimeBound);
}

TEST_F(StandIn, ActionsFromAnotherThreadRunOnTheWindowsThread) {
    StartClient();
    Serve();
    Settle();
    client.calls.clear();
    std::thread([this] {
        service->PostAction("probe type=12 name=Scanner");
        service->PostAction("fly away");
    }).join();
    ASSERT_TRUE(h.WaitForPost(std::chrono::milliseconds(2000)));
    Settle();
    EXPECT_EQ(client.calls, (std::vector<std::string>{"OnProbeChanged [6mm type=12 name=Scanner]"}));
    EXPECT_TRUE(Logged("note input refused: unknown action 'fly'"));
}

}  // namespace
