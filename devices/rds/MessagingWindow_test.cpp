// The message window and the core on the headless backend, with the service
// played by a window in the same process.
#include "devices/rds/WindowsMessagingWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devices/rds/ClientTestSupport.h"
#include "devices/rds/Core.h"
#include "devices/rds/Des.h"
#include "devices/rds/ReturnCodes.h"
#include "devices/rds/TestBytes.h"
#include "platform/ui/headless/Harness.h"

namespace {

using namespace Rds::Api;
using fw::headless::Harness;
using rds_test::FakeService;
using rds_test::Wire;

class RecordingListener : public Listener {
public:
    std::vector<std::string> events;
    std::vector<Bytes> chunks;
    std::function<void()> onLost;
    void OnChunk(const COPYDATASTRUCT* data) override {
        const auto* bytes = static_cast<const uint8_t*>(data->lpData);
        chunks.emplace_back(bytes, bytes + data->cbData);
        events.push_back("chunk " + std::to_string(ReadField<int32_t>(chunks.back(), 0)));
    }
    void OnServerAvailable() override { events.push_back("available"); }
    void OnRegistered() override { events.push_back("registered"); }
    void OnUnregistered() override { events.push_back("unregistered"); }
    void OnServerLost() override {
        events.push_back("lost");
        if (onLost) onLost();
    }
};

const ClientKey kKey = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
const TimeStamp kNoon = {2024, 3, 0, 17, 12, 5, 0, 0};

StartConfig Config(bool autoRegister) {
    StartConfig config;
    config.autoRegister = autoRegister;
    config.startValue = 77;
    config.clientKey = kKey;
    return config;
}

struct WindowFixture : ::testing::Test {
    Harness harness;
    FakeService service;
    RecordingListener listener;
    std::unique_ptr<WindowsMessagingWindow> window;

    void Make(bool autoRegister, int32_t kind = 0) {
        window = std::make_unique<WindowsMessagingWindow>(&listener, Config(autoRegister), kind);
        window->SetLocalClock([] { return kNoon; });
    }
};

TEST_F(WindowFixture, HiddenWindowWithItsTitleAndTheRegisteredMessage) {
    Make(true);
    ASSERT_NE(window->GetSafeHwnd(), nullptr);
    EXPECT_EQ(FakeService::ClientWindow(), window->GetSafeHwnd());
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(window->RegisteredMessage(), ::RegisterWindowMessage("RDS_SERVERAVAILABLE"));
    EXPECT_NE(window->RegisteredMessage(), 0u);
    EXPECT_FALSE(window->IsServerAvailable());
    EXPECT_FALSE(window->MessageFilterApplied());  // no such filter off Windows
}

TEST_F(WindowFixture, AnnouncementRegistersWithTheTwoHundredSeventyTwoByteRecord) {
    Make(true);
    service.Announce();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"available", "registered"}));
    EXPECT_TRUE(window->IsServerAvailable());
    EXPECT_TRUE(window->IsRegistered());
    EXPECT_EQ(window->ServiceWindow(), service.GetSafeHwnd());
    ASSERT_EQ(service.received.size(), 1u);
    const Bytes& message = service.received[0];
    ASSERT_EQ(message.size(), 332u);
    const OutgoingMessage parsed = ParseOutgoingMessage(message);
    EXPECT_EQ(parsed.header.id, 2000);
    EXPECT_EQ(parsed.header.size, 300);
    EXPECT_EQ(parsed.header.param1, 0);
    EXPECT_EQ(parsed.header.param2, 0);
    EXPECT_EQ(parsed.stamp.clientWindow,
              static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window->GetSafeHwnd())));
    const std::array<uint8_t, 8> timeBlock = {17, 3, 12, 5, 0, 0, 0, 0};
    // Encrypted with the library's DES under the key, independently of the
    // registration code.
    DesKeySchedule schedule;
    DesSetKey(schedule, kKey.data(), DesEncrypt);
    std::array<uint8_t, 8> cipher{};
    DesEncryptBlock(schedule, timeBlock.data(), cipher.data());
    const Bytes expected = Wire()
                               .u8(0x00).u8(0x00).u8(0x06).u8(0x06)
                               .raw(Bytes(cipher.begin(), cipher.end()))
                               .u32(77)
                               .u8(1)
                               .zeros(255)
                               .bytes;
    EXPECT_EQ(Bytes(parsed.payload.begin(), parsed.payload.end()), expected);
}

TEST_F(WindowFixture, SecondAnnouncementChangesNothing) {
    Make(true);
    service.Announce();
    FakeService other("Other service");
    other.Announce();
    EXPECT_EQ(window->ServiceWindow(), service.GetSafeHwnd());
    EXPECT_EQ(service.received.size(), 1u);
    EXPECT_TRUE(other.received.empty());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"available", "registered"}));
}

TEST_F(WindowFixture, AnnouncementNamingNoWindowIsIgnored) {
    Make(true);
    ::SendMessage(window->GetSafeHwnd(), window->RegisteredMessage(), 0, 0x7FFF0);
    EXPECT_FALSE(window->IsServerAvailable());
    service.Announce();
    EXPECT_TRUE(window->IsRegistered());
}

TEST_F(WindowFixture, WithoutAutomaticRegistrationItWaitsForRegister) {
    Make(false);
    EXPECT_EQ(window->Register(), RdsNotInitialized);
    service.Announce();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"available"}));
    EXPECT_TRUE(service.received.empty());
    EXPECT_EQ(window->Register(), RdsSuccess);
    EXPECT_EQ(window->Register(), RdsSuccess);  // already registered: nothing sent
    EXPECT_EQ(service.received.size(), 1u);
}

TEST_F(WindowFixture, OtherClientKindRegistersWithId100) {
    Make(true, 3);
    service.Announce();
    ASSERT_EQ(service.received.size(), 1u);
    EXPECT_EQ(service.Last().header.id, 100);
}

TEST_F(WindowFixture, RefusedRegistrationLeavesTheClientUnregistered) {
    Make(true);
    service.answer = 0;
    service.Announce();
    EXPECT_FALSE(window->IsRegistered());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"available"}));
    EXPECT_EQ(window->Register(), RdsExecutionFailed);
    service.answer = 1;
    EXPECT_EQ(window->Register(), RdsSuccess);
}

TEST_F(WindowFixture, UnregisterSendsTwoThousandOneAndStopsAutomaticRegistration) {
    Make(true);
    EXPECT_EQ(window->Unregister(), RdsSuccess);  // not registered: nothing sent
    service.Announce();
    EXPECT_EQ(window->Unregister(), RdsSuccess);
    ASSERT_EQ(service.received.size(), 2u);
    EXPECT_EQ(service.received[1].size(), 60u);
    EXPECT_EQ(service.Last().header.id, 2001);
    EXPECT_EQ(service.Last().header.size, 28);
    EXPECT_FALSE(window->IsRegistered());
    EXPECT_FALSE(window->AutoRegister());
    EXPECT_EQ(listener.events.back(), "unregistered");

    // A service that comes back does not register the client by itself; an
    // explicit Register brings the automatic registration back.
    service.DestroyWindow();
    harness.Advance(500);
    FakeService next("Next service");
    next.Announce();
    EXPECT_TRUE(next.received.empty());
    EXPECT_EQ(window->Register(), RdsSuccess);
    EXPECT_TRUE(window->AutoRegister());
}

TEST_F(WindowFixture, RequestWithoutPayloadIsSixtyBytesWithSizeTwentyEight) {
    Make(true);
    EXPECT_EQ(window->Send(2010, nullptr, 0, 0, 0), RdsInvalidHandle);  // no service yet
    service.Announce();
    EXPECT_EQ(window->Send(2010, nullptr, 0, 5, -6), RdsSuccess);
    const Bytes& message = service.received.back();
    const auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window->GetSafeHwnd()));
    EXPECT_EQ(message, Wire().u32(2010).u32(5).u32(0xFFFFFFFA).u32(28).zeros(16).u32(handle).zeros(24).bytes);

    const uint8_t payload[] = {9, 8, 7};
    EXPECT_EQ(window->Send(2100, payload, 3, 0, 0), RdsSuccess);
    EXPECT_EQ(service.received.back().size(), 63u);
    EXPECT_EQ(service.Last().header.size, 31);
    EXPECT_EQ(window->Send(2100, nullptr, 3, 0, 0), RdsBadParameter);
    EXPECT_EQ(window->Send(2100, payload, -1, 0, 0), RdsBadParameter);
    service.answer = 0;
    EXPECT_EQ(window->Send(2008, nullptr, 0, 0, 0), RdsExecutionFailed);
}

TEST_F(WindowFixture, SendCopyDataCodes) {
    const uint8_t header[32] = {1};
    const uint8_t stamp[28] = {};
    const uint8_t payload[4] = {1, 2, 3, 4};
    EXPECT_EQ(WindowsMessagingWindow::SendCopyData(nullptr, header, 32, stamp, 28, payload, 4), RdsInvalidHandle);
    EXPECT_EQ(WindowsMessagingWindow::SendCopyData(service.GetSafeHwnd(), nullptr, 32, stamp, 28, payload, 4),
              RdsBadParameter);
    EXPECT_EQ(WindowsMessagingWindow::SendCopyData(service.GetSafeHwnd(), header, 0, stamp, 28, payload, 4),
              RdsBadParameter);
    // Without a stamp the payload is not sent either.
    EXPECT_EQ(WindowsMessagingWindow::SendCopyData(service.GetSafeHwnd(), header, 32, nullptr, 28, payload, 4),
              RdsSuccess);
    EXPECT_EQ(service.received.back().size(), 32u);
    EXPECT_EQ(WindowsMessagingWindow::SendCopyData(service.GetSafeHwnd(), header, 32, stamp, 28, payload, 4),
              RdsSuccess);
    EXPECT_EQ(service.received.back().size(), 64u);
}

TEST_F(WindowFixture, MessagesOfThirtyTwoBytesArriveShorterOnesAreDropped) {
    Make(true);
    service.Announce();
    Bytes header = Wire().u32(1000).zeros(28).bytes;
    service.Deliver(header);
    header.pop_back();
    service.Deliver(header);
    service.Deliver({});
    EXPECT_EQ(listener.chunks.size(), 1u);
    EXPECT_EQ(listener.chunks[0].size(), 32u);
}

TEST_F(WindowFixture, GoingAwayChunkResetsFirstAndIsStillDelivered) {
    Make(true);
    service.Announce();
    listener.events.clear();
    service.Send(ServiceGoingAwayId, 0, 0);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"lost", "chunk 1005"}));
    EXPECT_FALSE(window->IsServerAvailable());
    EXPECT_FALSE(window->IsRegistered());
    EXPECT_EQ(window->ServiceWindow(), nullptr);
    EXPECT_EQ(window->Send(2010, nullptr, 0, 0, 0), RdsInvalidHandle);
    // The announcement of a new service is taken at once.
    FakeService next("Next service");
    next.Announce();
    EXPECT_TRUE(window->IsRegistered());
    EXPECT_EQ(next.received.size(), 1u);
}

TEST_F(WindowFixture, ServiceWindowThatVanishesIsNoticedWithinFiveHundredMilliseconds) {
    Make(true);
    service.Announce();
    harness.Advance(1200);
    EXPECT_TRUE(window->IsRegistered());
    const uint64_t gone = harness.Elapsed();
    uint64_t noticed = 0;
    listener.onLost = [&] { noticed = harness.Elapsed(); };
    service.DestroyWindow();
    harness.Advance(1000);
    ASSERT_NE(noticed, 0u);
    EXPECT_LE(noticed - gone, 500u);
    EXPECT_FALSE(window->IsServerAvailable());
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "lost"), 1);  // the timer stopped
}

// --- the core ---------------------------------------------------------------------

struct CoreFixture : ::testing::Test {
    Harness harness;
    FakeService service;
    std::vector<std::string> seen;  // before the core, whose end may still run a handler
    Core core;

    ChunkHandler Record(const std::string& name) {
        return [this, name](const sRDSChunk& header, char* payload, size_t length) {
            seen.push_back(name + " id=" + std::to_string(header.id) + " length=" + std::to_string(length) +
                           (length > 0 ? " first=" + std::to_string(static_cast<uint8_t>(payload[0])) : ""));
        };
    }
    void StartRegistered() {
        StartConfig config;
        config.autoRegister = true;
        ASSERT_EQ(core.Start(0, &config), RdsSuccess);
        service.Announce();
        ASSERT_TRUE(core.IsRegistered());
    }
};

TEST_F(CoreFixture, ChunksGoToTheHandlerOfTheirId) {
    StartRegistered();
    core.AddChunkHandler(1000, Record("status"));
    core.AddChunkHandler(2010, Record("probes"));
    service.Send(1000, 0, 0, {5, 6});
    service.Send(2010, 0, 0);
    service.Send(2999, 0, 0, {1});  // no handler, no default: dropped
    EXPECT_EQ(seen, (std::vector<std::string>{"status id=1000 length=2 first=5", "probes id=2010 length=0"}));
}

TEST_F(CoreFixture, GenericReplyGoesToTheHandlerOfTheRequestItAnswers) {
    StartRegistered();
    core.AddChunkHandler(2010, Record("probes"));
    core.AddChunkHandler(GenericReplyId, Record("generic"));
    service.Send(GenericReplyId, 2010, 0, {4});
    service.Send(GenericReplyId, 2222, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"probes id=1004 length=1 first=4", "generic id=1004 length=0"}));
}

TEST_F(CoreFixture, DefaultHandlerTakesChunksWithoutAHandler) {
    StartRegistered();
    core.SetDefaultHandler(Record("default"));
    core.AddChunkHandler(1000, Record("status"));
    core.AddChunkHandler(1000, Record("replaced"));
    service.Send(1000, 0, 0);
    service.Send(1234, 0, 0, {9});
    core.RemoveChunkHandler(1000);
    service.Send(1000, 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"replaced id=1000 length=0", "default id=1234 length=1 first=9",
                                              "default id=1000 length=0"}));
}

TEST_F(CoreFixture, ClearingChunkHandlersLeavesStateHandlers) {
    core.AddStateHandler(StateServerAvailable, [this] { seen.push_back("available"); });
    core.AddStateHandler(StateRegistered, [this] { seen.push_back("registered"); });
    core.AddStateHandler(StateUnregistered, [this] { seen.push_back("unregistered"); });
    core.AddStateHandler(StateServerLost, [this] { seen.push_back("lost"); });
    core.AddChunkHandler(1000, Record("status"));
    core.ClearChunkHandlers();
    StartRegistered();
    service.Send(1000, 0, 0);
    EXPECT_EQ(core.Unregister(), RdsSuccess);
    EXPECT_EQ(core.Register(), RdsSuccess);
    service.Send(ServiceGoingAwayId, 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"available", "registered", "unregistered", "registered", "lost"}));
    EXPECT_FALSE(core.IsServerAvailable());
}

TEST_F(CoreFixture, ExecuteNeedsRegistrationAndStartTwiceIsRefused) {
    EXPECT_EQ(core.Execute(2010, nullptr, 0, 0, 0), RdsNotRegistered);
    EXPECT_EQ(core.Register(), RdsNotInitialized);  // before Start
    StartConfig config;
    EXPECT_EQ(core.Start(0, &config), RdsSuccess);
    WindowsMessagingWindow* first = core.Window();
    EXPECT_EQ(core.Start(0, &config), RdsAlreadyStarted);
    EXPECT_EQ(core.Window(), first);
    service.Announce();
    EXPECT_FALSE(core.IsRegistered());  // no automatic registration asked for
    EXPECT_TRUE(core.IsServerAvailable());
    EXPECT_EQ(core.Execute(2010, nullptr, 0, 0, 0), RdsNotRegistered);
    EXPECT_TRUE(service.received.empty());
    EXPECT_EQ(core.Register(), RdsSuccess);
    EXPECT_EQ(core.Execute(2010, nullptr, 0, 0, 0), RdsSuccess);
    EXPECT_EQ(service.received.size(), 2u);
}

TEST_F(CoreFixture, StopUnregistersDestroysTheWindowAndStartMakesANewOne) {
    core.AddStateHandler(StateUnregistered, [this] { seen.push_back("unregistered"); });
    StartRegistered();
    EXPECT_EQ(core.Stop(), RdsSuccess);
    EXPECT_EQ(seen, (std::vector<std::string>{"unregistered"}));
    EXPECT_EQ(service.Last().header.id, 2001);
    EXPECT_FALSE(core.IsStarted());
    EXPECT_FALSE(core.IsServerAvailable());
    EXPECT_EQ(FakeService::ClientWindow(), nullptr);
    EXPECT_EQ(core.Execute(2010, nullptr, 0, 0, 0), RdsNotRegistered);
    const size_t sent = service.received.size();
    harness.Advance(1000);  // no timer of the old window is left
    EXPECT_EQ(service.received.size(), sent);
    StartRegistered();
    EXPECT_EQ(service.Last().header.id, 2000);
}

TEST_F(CoreFixture, StopFromInsideAHandlerEndsTheWindowSafely) {
    StartRegistered();
    core.AddChunkHandler(1000, [this](const sRDSChunk&, char*, size_t) {
        core.Stop();
        seen.push_back("stopped");
    });
    core.AddStateHandler(StateServerLost, [this] {
        core.Stop();
        seen.push_back("stopped on loss");
    });
    service.Send(1000, 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"stopped"}));
    EXPECT_FALSE(core.IsStarted());
    StartRegistered();
    service.Send(ServiceGoingAwayId, 0, 0);  // stopped while the 1005 chunk is being handled
    EXPECT_EQ(seen.back(), "stopped on loss");
    EXPECT_FALSE(core.IsStarted());
}

}  // namespace
