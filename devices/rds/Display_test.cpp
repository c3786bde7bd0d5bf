// The display sub-client through the client, on the headless backend.
#include "devices/rds/Display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/rds/ClientTestSupport.h"
#include "devices/rds/ReturnCodes.h"
#include "devices/rds/TestBytes.h"
#include "platform/ui/headless/Harness.h"

namespace {

using namespace Rds::Api;
using namespace Rds::Api::Display;
using fw::headless::Harness;
using rds_test::FakeService;
using rds_test::RecordingClient;
using rds_test::Wire;

struct Watcher : IObserver, ITouchScreenObserver {
    std::vector<std::string>& log;
    std::string name;
    Watcher(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
    void Note(const std::string& s) { log.push_back(name + " " + s); }
    void OnEvent2062(uint32_t v) override { Note("2062 " + std::to_string(v)); }
    void OnReply2065(int32_t rc) override { Note("2065 rc=" + std::to_string(rc)); }
    void OnEvent2075(bool v) override { Note("2075 " + std::to_string(v)); }
    void OnReply2061(int32_t rc) override { Note("2061 rc=" + std::to_string(rc)); }
    void OnShowPageReply(int32_t rc) override { Note("2066 rc=" + std::to_string(rc)); }
    void OnDisplayInfo(int32_t rc, const DisplayInfo& info) override {
        Note("2067 rc=" + std::to_string(rc) + " words=" + std::to_string(info.words.size()));
    }
    void OnTouch2068() override { Note("touch 2068"); }
    void OnTouch2069() override { Note("touch 2069"); }
    void OnTouch2070() override { Note("touch 2070"); }
    void OnTouch2071() override { Note("touch 2071"); }
    void OnTouch2072() override { Note("touch 2072"); }
    void OnTouch2073() override { Note("touch 2073"); }
    void OnTouch2074() override { Note("touch 2074"); }
};

struct DisplayFixture : ::testing::Test {
    Harness harness;
    FakeService service;
    RecordingClient client;
    std::vector<std::string> log;

    void SetUp() override {
        ASSERT_EQ(client.Start(0, nullptr, 0, true), RdsSuccess);
        service.Announce();
        client.calls.clear();
        service.received.clear();
    }
};

TEST_F(DisplayFixture, RequestsGoOutWithTheirPayloads) {
    ICommands& display = client.GetDisplay();
    EXPECT_EQ(display.GetDisplayInfo(), RdsSuccess);
    EXPECT_EQ(service.Last().header.id, 2067);
    EXPECT_TRUE(service.Last().payload.empty());
    EXPECT_EQ(display.Request2061(), RdsSuccess);
    EXPECT_EQ(service.Last().header.id, 2061);

    DisplayPage page;
    TextElement line;
    line.text = u"C1";
    page.texts.push_back(line);
    EXPECT_EQ(display.ShowPage(page), RdsSuccess);
    EXPECT_EQ(service.Last().header.id, 2066);
    EXPECT_EQ(Bytes(service.Last().payload.begin(), service.Last().payload.end()), SerializeDisplayPage(page));

    // Request 2065 needs a client name.
    EXPECT_FALSE(display.HasClientName());
    const size_t sent = service.received.size();
    EXPECT_EQ(display.Request2065(u"hello"), RdsBadParameter);
    EXPECT_EQ(service.received.size(), sent);
    display.SetClientName(u"Kova");
    EXPECT_TRUE(display.HasClientName());
    EXPECT_EQ(display.Request2065(u"hello"), RdsSuccess);
    EXPECT_EQ(Bytes(service.Last().payload.begin(), service.Last().payload.end()),
              Wire().u8(0).wstr(u"Kova").wstr(u"hello").bytes);
    display.ClearClientName();
    EXPECT_EQ(display.Request2065(u"hello"), RdsBadParameter);

    client.Unregister();
    EXPECT_EQ(display.GetDisplayInfo(), RdsNotRegistered);
}

TEST_F(DisplayFixture, EventsReachEveryObserverOnceInAddressOrder) {
    Watcher watchers[2] = {{log, "first"}, {log, "second"}};
    client.GetDisplayObservable().Subscribe(&watchers[1]);
    client.GetDisplayObservable().Subscribe(&watchers[0]);
    client.GetDisplayObservable().Subscribe(&watchers[0]);  // twice: still once
    client.GetTouchScreenObservable().Subscribe(&watchers[0]);

    service.Send(2062, 0, 0, Wire().u32(12).bytes);
    service.Send(2075, 0x100, 0);  // only the low byte counts
    service.Send(2075, 0x101, 0);
    service.Send(2066, 0, 9999);
    service.Send(2070, 0, 0, {1, 2, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"first 2062 12", "second 2062 12", "first 2075 0", "second 2075 0",
                                             "first 2075 1", "second 2075 1", "first 2066 rc=1", "second 2066 rc=1",
                                             "first touch 2070"}));
    log.clear();
    client.GetDisplayObservable().Unsubscribe(&watchers[0]);
    service.Send(2061, 0, 3);
    service.Send(2065, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"second 2061 rc=3", "second 2065 rc=0"}));
    EXPECT_TRUE(client.calls.empty());
}

TEST_F(DisplayFixture, EveryTouchHasItsOwnOperation) {
    Watcher watcher(log, "w");
    client.GetTouchScreenObservable().Subscribe(&watcher);
    for (int32_t id = 2068; id <= 2074; ++id) service.Send(id, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"w touch 2068", "w touch 2069", "w touch 2070", "w touch 2071",
                                             "w touch 2072", "w touch 2073", "w touch 2074"}));
}

TEST_F(DisplayFixture, DisplayInfoDecodedOrRefused) {
    Watcher watcher(log, "w");
    client.GetDisplayObservable().Subscribe(&watcher);
    DisplayInfo info;
    info.words = {1, 2, 3};
    service.Send(2067, 0, 0, SerializeDisplayInfo(info));
    service.Send(2067, 0, 8, {0xFF});  // failed: not read
    Bytes cut = SerializeDisplayInfo(info);
    cut.pop_back();
    service.Send(2067, 0, 0, cut);
    service.Send(2067, 0, 0, Wire().u8(0).u32(0xFFFFFFFF).u32(1).bytes);
    EXPECT_EQ(log, (std::vector<std::string>{"w 2067 rc=0 words=3", "w 2067 rc=8 words=0"}));
    EXPECT_EQ(client.calls, (std::vector<std::string>{"OnInternalError code=1 id=2067", "OnInternalError code=1 id=2067"}));
}

TEST_F(DisplayFixture, ShortEvent2062IsRefused) {
    Watcher watcher(log, "w");
    client.GetDisplayObservable().Subscribe(&watcher);
    service.Send(2062, 0, 0, {1, 2, 3});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(client.calls, (std::vector<std::string>{"OnInternalError code=1 id=2062"}));
}

TEST(Observable, SubscribeUnsubscribeClear) {
    std::vector<std::string> log;
    Watcher a(log, "a"), b(log, "b");
    Events::Observable<IObserver> observers;
    observers.Subscribe(&a);
    observers.Subscribe(&b);
    observers.Subscribe(nullptr);
    EXPECT_EQ(observers.Count(), 2u);
    observers.Clear();
    observers.Notify(&IObserver::OnReply2061, 0);
    EXPECT_TRUE(log.empty());
}

}  // namespace
