// The socket manager over loopback: connecting, batches in both directions
// oldest first, batches cut and joined on the stream, hostile bytes and a
// peer that goes away.

#include "tools/remote/SocketManagerPDA.h"

#include <gtest/gtest.h>

#include "platform/archive/ArchiveTestBytes.h"
#include "tools/remote/RemoteTestSupport.h"
#include "tools/remote/StatusMessage.h"
#include "tools/remote/UIMessage.h"

namespace {

using namespace remotetest;

const fw::DialogTemplate kOwnerTemplate{5101, "Socket manager owner", 80, 40, fw::kDialogNoStyle, {}};

std::unique_ptr<CRemoteMessage> Status(const char* text) { return std::make_unique<CStatusMessage>(text); }

// Drains the incoming queue through TakeIncoming until it gives null, so a second call returns an
// empty list. A message of another class becomes a placeholder text, which makes the comparison
// fail instead of dereferencing a null cast.
std::vector<CString> Texts(SocketManagerPDA& manager) {
    std::vector<CString> texts;
    while (std::unique_ptr<CRemoteMessage> m = manager.TakeIncoming()) {
        auto* s = dynamic_cast<CStatusMessage*>(m.get());
        texts.push_back(s ? s->Text : CString("(not a status)"));
    }
    return texts;
}

// The messages are unique_ptrs, which a braced list could not hand over without copying, so they
// are made from the texts and pushed one by one, keeping the order given.
Batch StatusBatch(std::initializer_list<const char*> texts) {
    Batch batch;
    for (const char* t : texts) batch.push_back(Status(t));
    return batch;
}

class SocketManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(owner.Create());
        server.SetOwner(&owner);
        // Port 0 lets the system pick a free port, which is why the real one is read back
        // afterwards.
        ASSERT_TRUE(server.ListenOn(0, fw::net::Ipv4Address::Loopback()));
        port = server.ListeningPort();
        ASSERT_NE(port, 0);
    }
    void TearDown() override { owner.DestroyWindow(); }

    // Counts notices since the list was last cleared, so it waits for the first connection only.
    // With an older notice still recorded it returns true at once.
    bool Accepted() {
        return pump.Until([&] { return owner.Count(WM_REMOTE_CONNECTED) > 0; });
    }

    // Members are destroyed in reverse order: server, which was given a pointer to owner, goes
    // before owner does.
    Pump pump;
    LogCapture log;
    RecordingDialog owner{kOwnerTemplate};
    SocketManagerPDA server;
    uint16_t port = 0;
};

TEST_F(SocketManagerTest, BatchesTravelBothWaysOldestFirst) {
    RecordingDialog clientOwner{kOwnerTemplate};
    ASSERT_TRUE(clientOwner.Create());
    SocketManagerPDA client;
    client.SetOwner(&clientOwner);
    ASSERT_TRUE(client.ConnectTo("127.0.0.1", port));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_FALSE(client.ConnectTo("127.0.0.1", port));  // it has its connection
    EXPECT_FALSE(server.ListenOn(0));                   // it listens already
    // The client already counts as connected here; the server side is asked only after pumping has
    // brought its notice.
    ASSERT_TRUE(Accepted());
    EXPECT_TRUE(server.IsConnected());
    EXPECT_EQ(owner.Of(WM_REMOTE_CONNECTED)[0].wParam, 0u);

    client.QueueOutgoing(Status("a"));
    client.QueueOutgoing(Status("b"));
    client.QueueOutgoing(Status("c"));
    EXPECT_TRUE(client.SendQueuedMessages());
    EXPECT_EQ(client.OutgoingCount(), 0u);
    ASSERT_TRUE(pump.Until([&] { return owner.Count(WM_REMOTE_MESSAGES) > 0; }));
    EXPECT_EQ(owner.Of(WM_REMOTE_MESSAGES)[0].wParam, 3u);  // the messages waiting
    EXPECT_EQ(Texts(server), (std::vector<CString>{"a", "b", "c"}));
    EXPECT_EQ(server.TakeIncoming(), nullptr);

    server.QueueOutgoing(Status("back"));
    EXPECT_TRUE(server.SendQueuedMessages());
    // Waits on the queue itself rather than on a notice to clientOwner.
    ASSERT_TRUE(pump.Until([&] { return client.IncomingCount() == 1; }));
    EXPECT_EQ(Texts(client), (std::vector<CString>{"back"}));
    EXPECT_TRUE(server.SendQueuedMessages());  // nothing queued: nothing sent, no failure
    clientOwner.DestroyWindow();
}

TEST_F(SocketManagerTest, BatchesCutAndJoinedOnTheStreamArriveWhole) {
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_TRUE(Accepted());
    const std::vector<uint8_t> first = BatchBytes(StatusBatch({"one", "two"}));
    const std::vector<uint8_t> second = BatchBytes(StatusBatch({"three"}));

    // Byte by byte up to the last of the first batch: nothing is whole yet.
    for (size_t i = 0; i + 1 < first.size(); ++i) {
        ASSERT_TRUE(peer.Send({first[i]}));
        pump.Once();
    }
    // Gives a notice that is merely late time to arrive; a count of zero taken at once would prove
    // little.
    pump.For(50);
    EXPECT_EQ(owner.Count(WM_REMOTE_MESSAGES), 0u);
    // Its last byte and the whole second batch in one piece.
    std::vector<uint8_t> rest{first.back()};
    rest.insert(rest.end(), second.begin(), second.end());
    ASSERT_TRUE(peer.Send(rest));
    // Two messages from the first batch plus one from the second make 3. How many notices announce
    // them depends on how the stream is read, hence only a lower bound below.
    ASSERT_TRUE(pump.Until([&] { return server.IncomingCount() == 3; }));
    EXPECT_GE(owner.Count(WM_REMOTE_MESSAGES), 1u);
    EXPECT_EQ(Texts(server), (std::vector<CString>{"one", "two", "three"}));
    EXPECT_TRUE(server.IsConnected());
}

// One refused input: what labels the round in failure output, bytes go between two good batches,
// and logged is a fragment the log must contain.
struct BadBytes {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* logged;
};

TEST_F(SocketManagerTest, HostileBytesAreRefusedAndCloseTheConnection) {
    using fw::testing::ByteBuilder;
    ByteBuilder wrongKind;
    // The last I32 before the text is the kind: 2 here, while CStatusMessage is kind 0. Class name
    // and kind therefore disagree, and the log must name the 2.
    wrongKind.Count(1).NewClass("CStatusMessage").U8(0).I32(0).I32(2).Str("x");
    ByteBuilder unknown;
    unknown.Count(1).NewClass("CArmPoint").U8(0);
    ByteBuilder garbage;
    garbage.U16(1).U16(0x1234).U16(0x5678);
    const std::vector<BadBytes> cases = {
        {"a kind that is not its class's", wrongKind.Get(), "carries kind 2"},
        {"a class that is no message", unknown.Get(), "refused a malformed batch"},
        {"bytes that are no record", garbage.Get(), "refused a malformed batch"},
    };
    for (const BadBytes& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner outlives the round. Notices left from the round before would satisfy Accepted
        // too early and spoil the count of exactly one message notice.
        owner.posted.clear();
        RawPeer peer;
        ASSERT_TRUE(peer.Connect(port));
        ASSERT_TRUE(Accepted());
        // A good batch first: it is delivered, what follows is not.
        std::vector<uint8_t> bytes = BatchBytes(StatusBatch({"good"}));
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        const std::vector<uint8_t> after = BatchBytes(StatusBatch({"after"}));
        bytes.insert(bytes.end(), after.begin(), after.end());
        ASSERT_TRUE(peer.Send(bytes));
        ASSERT_TRUE(pump.Until([&] { return !server.IsConnected(); }));
        EXPECT_TRUE(LogCapture::Contains(c.logged)) << LogCapture::All();
        EXPECT_EQ(Texts(server), (std::vector<CString>{"good"}));
        EXPECT_EQ(owner.Count(WM_REMOTE_MESSAGES), 1u);
        // The peer notices the close only by reading, so each pass reads again until the stream
        // has ended.
        EXPECT_TRUE(pump.Until([&] {
            peer.Read();
            return peer.ended;
        }));
        // Sends fail now; what was queued stays.
        server.QueueOutgoing(Status("kept"));
        EXPECT_FALSE(server.SendQueuedMessages());
        EXPECT_EQ(server.OutgoingCount(), 1u);
        // Unlike a connection lost to bad bytes, an explicit Disconnect empties the outgoing
        // queue: 1 before, 0 after. The manager can then listen again, on a new port for the next
        // round.
        server.Disconnect();
        EXPECT_EQ(server.OutgoingCount(), 0u);
        ASSERT_TRUE(server.ListenOn(0, fw::net::Ipv4Address::Loopback()));
        port = server.ListeningPort();
    }
}

// Nothing is taken while the 2000 messages arrive, so the last notice must carry 2000. At most 20
// notices means at least 100 messages per notice on average.
TEST_F(SocketManagerTest, AFloodOfBatchesIsOneNoticePerRead) {
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_TRUE(Accepted());
    std::vector<uint8_t> flood;
    for (int i = 0; i < 2000; ++i) {
        const std::vector<uint8_t> one = BatchBytes(StatusBatch({"x"}));
        flood.insert(flood.end(), one.begin(), one.end());
    }
    ASSERT_TRUE(peer.Send(flood));
    ASSERT_TRUE(pump.Until([&] { return server.IncomingCount() == 2000; }));
    // Lets notices still under way arrive, so that the upper bound counts them too.
    pump.For(20);
    EXPECT_LE(owner.Count(WM_REMOTE_MESSAGES), 20u);
    EXPECT_EQ(owner.Of(WM_REMOTE_MESSAGES).back().wParam, 2000u);
}

TEST_F(SocketManagerTest, ABatchThatOutgrowsTheLimitIsRefused) {
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_TRUE(Accepted());
    fw::testing::ByteBuilder head;
    // A status text announcing 0x7FFFFFF0 characters, which never end.
    head.Count(1).NewClass("CStatusMessage").U8(0).I32(0).I32(0).U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF).U32(
        0x7FFFFFF0);
    ASSERT_TRUE(peer.Send(head.Get()));
    const std::vector<uint8_t> chunk(64 * 1024, 'a');
    size_t sent = head.Size();
    // The bound lets the loop end one chunk or so past the limit even if the server never closes;
    // the wait below then fails instead of the test running forever. A failed Send also ends it,
    // since the server may already have closed.
    while (server.IsConnected() && sent <= SocketManagerPDA::kMaxBatchBytes + chunk.size()) {
        if (!peer.Send(chunk)) break;
        sent += chunk.size();
        pump.Once();
    }
    ASSERT_TRUE(pump.Until([&] { return !server.IsConnected(); }));
    EXPECT_TRUE(LogCapture::Contains("a batch larger than")) << LogCapture::All();
    // The refusal must not come early: more than the limit was sent before the connection went.
    EXPECT_GT(sent, SocketManagerPDA::kMaxBatchBytes);
    EXPECT_EQ(owner.Count(WM_REMOTE_MESSAGES), 0u);
}

TEST_F(SocketManagerTest, AfterThePeerClosesSendsFailAndTheQueueStays) {
    {
        SocketManagerPDA client;
        ASSERT_TRUE(client.ConnectTo("127.0.0.1", port));
        ASSERT_TRUE(Accepted());
        client.Disconnect();
        EXPECT_FALSE(client.IsConnected());
    }
    // The server learns of the close while being pumped, so the sends below must wait for it.
    ASSERT_TRUE(pump.Until([&] { return !server.IsConnected(); }));
    server.QueueOutgoing(Status("one"));
    server.QueueOutgoing(Status("two"));
    EXPECT_FALSE(server.SendQueuedMessages());
    EXPECT_EQ(server.OutgoingCount(), 2u);

    // A new panel takes the place of the old one; the queue goes to it.
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    // Waits for a count of 2 because the first client's notice is still recorded. No new ListenOn
    // was needed: the server kept accepting after its peer left.
    ASSERT_TRUE(pump.Until([&] { return owner.Count(WM_REMOTE_CONNECTED) == 2; }));
    EXPECT_TRUE(server.SendQueuedMessages());
    ASSERT_TRUE(pump.Until([&] {
        peer.Read();
        return !peer.batches.empty();
    }));
    // Both messages queued while disconnected leave as one batch of two, in the order they were
    // queued.
    ASSERT_EQ(peer.batches.size(), 1u);
    ASSERT_EQ(peer.batches[0].size(), 2u);
    EXPECT_EQ(static_cast<CStatusMessage*>(peer.batches[0][1].get())->Text, "two");
}

TEST_F(SocketManagerTest, WithoutAConnectionNothingIsSent) {
    SocketManagerPDA alone;
    alone.QueueOutgoing(Status("x"));
    EXPECT_FALSE(alone.SendQueuedMessages());
    // The failed send leaves the message in the queue.
    EXPECT_EQ(alone.OutgoingCount(), 1u);
    Batch batch = StatusBatch({"y"});
    EXPECT_FALSE(alone.WriteMessages(std::move(batch)));
    EXPECT_EQ(alone.TakeIncoming(), nullptr);
    EXPECT_FALSE(alone.ConnectTo("127.0.0.1", 0));
    // 70000 is above 65535; cut to 16 bits it would become port 4464, so it has to be refused, not
    // truncated.
    EXPECT_FALSE(alone.ConnectTo("127.0.0.1", 70000));
    // Nobody listens on a port just given up.
    uint16_t freePort = 0;
    {
        fw::net::TcpListener probe;
        ASSERT_TRUE(probe.Listen(0).ok());
        // Read while the probe still listens; the end of the scope then closes it.
        freePort = probe.Port();
    }
    EXPECT_FALSE(alone.ConnectTo("127.0.0.1", freePort));
    EXPECT_TRUE(LogCapture::Contains("cannot connect")) << LogCapture::All();
}

}  // namespace
