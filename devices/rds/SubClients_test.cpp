// The script and Wrtl sub-clients through the client, on the headless
// backend: their requests as the service sees them, every reply and event
// reaching the observers or refused through the client's internal-error
// report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/rds/ClientTestSupport.h"
#include "devices/rds/DcScript.h"
#include "devices/rds/ReturnCodes.h"
#include "devices/rds/TestBytes.h"
#include "devices/rds/Wrtl.h"
#include "platform/ui/headless/Harness.h"

namespace {

using namespace Rds::Api;
using fw::headless::Harness;
using rds_test::FakeService;
using rds_test::RecordingClient;
using rds_test::SubClientWatcher;
using rds_test::Wire;

struct SubClients : ::testing::Test {
    Harness harness;
    FakeService service;
    RecordingClient client;
    std::vector<std::string> log;
    SubClientWatcher watcher{log};

    void SetUp() override {
        ASSERT_EQ(client.Start(0, nullptr, 0, true), RdsSuccess);
        service.Announce();
        ASSERT_TRUE(client.IsRegistered());
        client.GetDcScriptObservable().Subscribe(&watcher);
        client.GetWrtlObservable().Subscribe(&watcher);
        client.calls.clear();
        service.received.clear();
    }
    Bytes LastPayload() const {
        const auto last = service.Last();
        return Bytes(last.payload.begin(), last.payload.end());
    }
};

TEST_F(SubClients, RequestsGoOutByteForByte) {
    DcScript::ICommands& scripts = client.GetDcScriptClient();
    Wrtl::ICommands& wrtl = client.GetWrtlClient();
    struct Sent {
        const char* what;
        std::function<int32_t()> send;
        int32_t id, param1;
        Bytes payload;
    };
    const std::vector<Sent> cases = {
        {"run script", [&] { return scripts.RunScript(7); }, 2227, 0, Wire().u8(0).u32(7).u32(0).bytes},
        {"run script with a parameter", [&] { return scripts.RunScriptWithParameters(8, {{2, 300}}); }, 2227, 0,
         Wire().u8(0).u32(8).u32(1).u32(2).u32(300).bytes},
        {"2228", [&] { return scripts.Request2228(); }, 2228, 0, {}},
        {"2229 on", [&] { return scripts.Request2229(true); }, 2229, 1, {}},
        {"2229 off", [&] { return scripts.Request2229(false); }, 2229, 0, {}},
        {"2230", [&] { return scripts.Request2230(); }, 2230, 0, {}},
        {"2300", [&] { return wrtl.Request2300(42); }, 2300, 42, {}},
        {"2301", [&] { return wrtl.Request2301(5, 7); }, 2301, 0, Bytes{0, 0, 5, 0, 0, 0, 7, 0, 0, 0}},
    };
    for (const Sent& c : cases) {
        service.received.clear();
        EXPECT_EQ(c.send(), RdsSuccess) << c.what;
        ASSERT_EQ(service.received.size(), 1u) << c.what;
        EXPECT_EQ(service.Last().header.id, c.id) << c.what;
        EXPECT_EQ(service.Last().header.param1, c.param1) << c.what;
        EXPECT_EQ(service.Last().header.param2, 0) << c.what;
        EXPECT_EQ(service.Last().header.size, static_cast<int32_t>(28 + c.payload.size())) << c.what;
        EXPECT_EQ(LastPayload(), c.payload) << c.what;
    }
    client.Unregister();
    service.received.clear();
    for (const Sent& c : cases) EXPECT_EQ(c.send(), RdsNotRegistered) << c.what;
    EXPECT_TRUE(service.received.empty());
}

struct Incoming {
    const char* what;
    int32_t id, param1, param2;
    Bytes payload;
    std::vector<std::string> observed;
    std::vector<std::string> refused;  // the client's internal-error reports
};

std::string Err(int32_t id) { return "OnInternalError code=1 id=" + std::to_string(id); }

Bytes Cut(Bytes bytes, size_t n) {
    bytes.resize(bytes.size() - n);
    return bytes;
}

Bytes OneResult() {
    return Wire().u8(1).u32(1).u32(3).u8(2).u32(1).u32(10).u64(99).u32(-5).bytes;
}

const Incoming kIncoming[] = {
    {"event 2226", 2226, 0, 0, {}, {"w 2226"}, {}},
    {"event 2226 with bytes", 2226, 0, 0, {1, 2}, {"w 2226"}, {}},
    {"script result", 2227, 0, 0, OneResult(), {"w script rc=0 flag=1 status=-5 entries=1 [3 flag=2 10:99]"}, {}},
    {"script result with an empty payload", 2227, 0, 0, {}, {}, {Err(2227)}},
    {"script result cut", 2227, 0, 0, Cut(OneResult(), 1), {}, {Err(2227)}},
    {"script result with a huge entry count", 2227, 0, 0, Wire().u8(0).u32(0xFFFFFFFF).u32(0).bytes, {}, {Err(2227)}},
    {"script failed, payload not read", 2227, 0, 8, {0xFF, 0xFF}, {"w script rc=8 flag=0 status=0 entries=0"}, {}},
    {"script code outside the known set", 2227, 0, 9999, {}, {"w script rc=1 flag=0 status=0 entries=0"}, {}},
    {"reply 2228", 2228, 0, 3, {}, {"w 2228 rc=3"}, {}},
    {"reply 2229 unknown code", 2229, 0, 1021, {}, {"w 2229 rc=1"}, {}},
    {"reply 2230", 2230, 0, 1020, {9}, {"w 2230 rc=1020"}, {}},
    {"event 2302", 2302, 0, 0, Wire().u32(2).u8(1).u8(2).u32(3).u32(4).u8(5).u8(6).u32(-7).u32(8).bytes,
     {"w 2302 n=2 1,2,3,4 5,6,-7,8"}, {}},
    {"event 2302 empty list", 2302, 0, 0, Wire().u32(0).bytes, {"w 2302 n=0"}, {}},
    {"event 2302 without payload", 2302, 0, 0, {}, {}, {Err(2302)}},
    {"event 2302 count beyond its items", 2302, 0, 0, Wire().u32(3).zeros(20).bytes, {}, {Err(2302)}},
    {"reply 2301", 2301, 0, 5, {}, {"w 2301 rc=5"}, {}},
    {"reply 2301 unknown code", 2301, 0, -1, {}, {"w 2301 rc=1"}, {}},
    {"reply 2300", 2300, 0, 0, Wire().u8(1).u8(2).u32(3).u32(4).bytes, {"w 2300 rc=0 item=1,2,3,4"}, {}},
    {"reply 2300 item cut", 2300, 0, 0, Bytes(9, 1), {}, {Err(2300)}},
    {"reply 2300 failed, item not read", 2300, 0, 4, Bytes(3, 1), {"w 2300 rc=4 item=0,0,0,0"}, {}},
    // A generic reply naming one of these requests reaches its handler.
    {"generic reply for 2301", 1004, 2301, 6, {}, {"w 2301 rc=6"}, {}},
};

class SubClientChunks : public SubClients, public ::testing::WithParamInterface<Incoming> {};

TEST_P(SubClientChunks, ReachTheObserversOrAreRefused) {
    const Incoming& c = GetParam();
    service.Send(c.id, c.param1, c.param2, c.payload);
    EXPECT_EQ(log, c.observed) << c.what;
    EXPECT_EQ(client.calls, c.refused) << c.what;
}

INSTANTIATE_TEST_SUITE_P(SubClients, SubClientChunks, ::testing::ValuesIn(kIncoming));

TEST_F(SubClients, EveryObserverOnceInAddressOrderAndNoneAfterUnsubscribing) {
    SubClientWatcher pair[2] = {SubClientWatcher{log, "a"}, SubClientWatcher{log, "b"}};
    client.GetDcScriptObservable().Unsubscribe(&watcher);
    client.GetWrtlObservable().Unsubscribe(&watcher);
    client.GetDcScriptObservable().Subscribe(&pair[1]);
    client.GetDcScriptObservable().Subscribe(&pair[0]);
    client.GetWrtlObservable().Subscribe(&pair[1]);
    service.Send(2226, 0, 0);
    service.Send(2301, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a 2226", "b 2226", "b 2301 rc=0"}));
    log.clear();
    client.GetDcScriptObservable().Clear();
    client.GetWrtlObservable().Unsubscribe(&pair[1]);
    service.Send(2226, 0, 0);
    service.Send(2302, 0, 0, Wire().u32(0).bytes);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(client.calls.empty());
}

TEST(SubClientHandlers, InstalledByEveryStart) {
    Harness harness;
    RecordingClient client;
    const int32_t ids[] = {2226, 2227, 2228, 2229, 2230, 2300, 2301, 2302};
    for (int32_t id : ids) EXPECT_FALSE(client.GetCore().HasChunkHandler(id)) << id;
    ASSERT_EQ(client.Start(0, nullptr, 0, true), RdsSuccess);
    for (int32_t id : ids) EXPECT_TRUE(client.GetCore().HasChunkHandler(id)) << id;
    client.Stop();
    client.GetCore().ClearChunkHandlers();
    ASSERT_EQ(client.Start(0, nullptr, 0, true), RdsSuccess);
    for (int32_t id : ids) EXPECT_TRUE(client.GetCore().HasChunkHandler(id)) << id;
}

}  // namespace
