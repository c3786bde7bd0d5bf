/*
 * Exercises the fw::net address, name-lookup, TCP and UDP classes against the system's real
 * network stack over loopback. A global environment starts the library before the tests and shuts
 * it down after them, so a test body can open sockets right away. Most TCP tests take a connected
 * pair from one helper, act on one end and check what the other end sees. Listening ports come
 * from the system through port 0, so no fixed number can collide with another program. Where one
 * end must act while the other waits, a second thread drives it and is joined before the outcome
 * is checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/net/Net.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpStream.h"
#include "platform/net/UdpSocket.h"

using namespace fw::net;

namespace {

// A fatal failure in SetUp makes googletest skip the tests altogether, so a system without working
// sockets gives one clear failure instead of one for each test.
class SocketEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(Startup().ok()); }
    void TearDown() override { Shutdown(); }
};
// Runs during static initialisation, which puts the registration ahead of RUN_ALL_TESTS.
// Googletest takes ownership of the object, so it must not be deleted here; the constant exists
// only to give the call a place to run.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SocketEnvironment);

using Clock = std::chrono::steady_clock;

// The steady clock cannot jump when the system time is set. The cast drops fractions, so 199.9 ms
// reads as 199, one reason why lower bounds on a wait should sit below the nominal time.
long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The first term alone would repeat every 256 bytes and hide a block that was lost or swapped.
// Adding i / 251 breaks that period: index 0 gives 0, while index 256 gives (33536 + 1) & 0xFF =
// 1.
std::vector<char> Pattern(size_t size) {
    std::vector<char> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return data;
}

// A connected pair over loopback: `client` connected, `server` accepted.
void Connect(TcpListener& listener, TcpStream& client, TcpStream& server) {
    // The ASSERT macros need a function that returns void, which is why the pair goes back through
    // reference parameters.
    ASSERT_TRUE(listener.Listen(0).ok());
    // One thread is enough for both ends: the system completes the handshake for a listening
    // socket by itself, so Connect can return before Accept has been called.
    Status connected = client.Connect("127.0.0.1", listener.Port(), 5000);
    ASSERT_TRUE(connected.ok()) << connected.text.c_str();
    Status accepted = listener.Accept(server, 5000);
    ASSERT_TRUE(accepted.ok()) << accepted.text.c_str();
}

// A port that nobody listens on (for a moment at least).
uint16_t UnusedPort() {
    // The system picks a free port, and the probe gives it up when it is destroyed on return.
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    TcpListener probe;
    EXPECT_TRUE(probe.Listen(0).ok());
    return probe.Port();
}

}  // namespace

TEST(Ipv4Address, ParsesOnlyStrictDottedQuads) {
    struct Case {
        const char* text;
        bool valid;
        uint32_t value;
    } cases[] = {
        {"127.0.0.1", true, 0x7F000001},     {"0.0.0.0", true, 0},
        {"255.255.255.255", true, 0xFFFFFFFF}, {"10.20.30.40", true, 0x0A141E28},
        {"256.0.0.1", false, 0},             {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},             {"1.2.3.4 ", false, 0},
        {" 1.2.3.4", false, 0},              {"01.2.3.4", false, 0},
        {"1..3.4", false, 0},                {"1.2.3.-4", false, 0},
        {"1000.2.3.4", false, 0},            {"localhost", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        Ipv4Address a(9, 9, 9, 9);
        EXPECT_EQ(Ipv4Address::Parse(c.text, a), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(a.Value(), c.value) << c.text;
            EXPECT_EQ(a.ToString(), c.text);
        } else {
            EXPECT_EQ(a, Ipv4Address(9, 9, 9, 9)) << c.text << " changed the address";
        }
    }
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ((Endpoint{Ipv4Address::Loopback(), 2002}.ToString()), "127.0.0.1:2002");
}

TEST(ResolveIpv4, TakesAddressesAndNamesAndRefusesBadInput) {
    Ipv4Address a;
    ASSERT_TRUE(ResolveIpv4("localhost", a).ok());
    EXPECT_TRUE(a.IsLoopback()) << a.ToString().c_str();
    // An address in dotted form must come back as it is. This one belongs to a range reserved for
    // documentation, so it stands for no real host.
    ASSERT_TRUE(ResolveIpv4("192.0.2.7", a).ok());
    EXPECT_EQ(a, Ipv4Address(192, 0, 2, 7));

    EXPECT_EQ(ResolveIpv4("", a).error, Error::InvalidArgument);
    // A zero byte would make the system see "127.0.0.1" alone.
    EXPECT_EQ(ResolveIpv4(CString("127.0.0.1\0.evil", 15), a).error, Error::InvalidArgument);
}

TEST(TcpStream, RoundTripWithPartialReads) {
    TcpListener listener;
    ASSERT_TRUE(listener.Listen(0).ok());
    // Listen was given a port and no address, and must then bind to loopback, out of reach of
    // other machines.
    EXPECT_EQ(listener.LocalAddress().address, Ipv4Address::Loopback());
    EXPECT_NE(listener.Port(), 0);

    TcpStream client, server;
    Status connected = client.Connect("localhost", listener.Port(), 5000);
    ASSERT_TRUE(connected.ok()) << connected.text.c_str();
    ASSERT_TRUE(listener.Accept(server, 5000).ok());
    // Each end must name the other's address and port. The client never chose a port, so this also
    // checks that the one the system gave it is reported the same way on both sides.
    EXPECT_EQ(client.PeerAddress(), listener.LocalAddress());
    EXPECT_EQ(server.PeerAddress(), client.LocalAddress());

    const std::vector<char> sent = Pattern(1000);
    IoResult out = client.SendAll(sent.data(), sent.size(), 5000);
    ASSERT_TRUE(out.ok()) << out.status.text.c_str();
    EXPECT_EQ(out.bytes, sent.size());

    // A reader with a small buffer gets the stream in pieces, none larger
    // than asked for, together exactly what was sent.
    std::vector<char> received;
    while (received.size() < sent.size()) {
        // Seven does not divide 1000 (142 * 7 = 994), so even with full pieces the last read is a
        // short one and the loop takes at least 143 rounds.
        char piece[7];
        IoResult in = server.Receive(piece, sizeof piece, 5000);
        ASSERT_TRUE(in.ok()) << in.status.text.c_str();
        ASSERT_GT(in.bytes, 0u);
        ASSERT_LE(in.bytes, sizeof piece);
        received.insert(received.end(), piece, piece + in.bytes);
    }
    EXPECT_EQ(received, sent);

    // Back in two sends with a pause between: ReceiveAll waits for both.
    std::thread echo([&] {
        // The thread reads `received` without a lock, so the test must not change that vector
        // before the join.
        server.SendAll(received.data(), 300, 5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.SendAll(received.data() + 300, received.size() - 300, 5000);
    });
    std::vector<char> back(sent.size());
    // The first 300 bytes are not enough to return on; the call has to go on waiting for the other
    // 700.
    IoResult all = client.ReceiveAll(back.data(), back.size(), 5000);
    // Joined ahead of the ASSERT lines: a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable ends the whole program.
    echo.join();
    ASSERT_TRUE(all.ok()) << all.status.text.c_str();
    EXPECT_EQ(all.bytes, back.size());
    EXPECT_EQ(back, sent);
}

TEST(TcpStream, NonBlockingReceiveReturnsAtOnceAndBlockingWaits) {
    TcpListener listener;
    TcpStream client, server;
    Connect(listener, client, server);

    client.SetBlocking(false);
    char buffer[16];
    auto start = Clock::now();
    // Without a timeout argument, the stream's blocking mode decides whether Receive waits. Having
    // nothing to read is reported as TimedOut, the same as a wait that ran out.
    IoResult none = client.Receive(buffer, sizeof buffer);
    EXPECT_LT(MsSince(start), 500);
    EXPECT_EQ(none.status.error, Error::TimedOut);
    EXPECT_EQ(none.bytes, 0u);

    // Blocking mode: the receive waits for data that comes late.
    client.SetBlocking(true);
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        server.SendAll("abc", 3, 5000);
    });
    start = Clock::now();
    IoResult got = client.Receive(buffer, sizeof buffer);
    // Taken before the join, so that the time the other thread needs to finish does not count as
    // waiting.
    const long long waited = MsSince(start);
    late.join();
    ASSERT_TRUE(got.ok()) << got.status.text.c_str();
    // The bound is below the 150 ms pause because the thread may start its sleep before the clock
    // here is read.
    EXPECT_GE(waited, 100);
    EXPECT_EQ(std::string(buffer, got.bytes), "abc");
}

TEST(TcpStream, WaitReadableTellsOfDataAndEndWithoutTakingAnything) {
    TcpListener listener;
    TcpStream client, server;
    Connect(listener, client, server);

    // A timeout of 0 only looks and returns. Nothing has been sent on the new connection, so this
    // cannot be ready by chance.
    EXPECT_EQ(client.WaitReadable(0).error, Error::TimedOut);
    ASSERT_TRUE(server.SendAll("xy", 2, 5000).ok());
    ASSERT_TRUE(client.WaitReadable(5000).ok());
    ASSERT_TRUE(client.WaitReadable(0).ok());  // still there: nothing was taken
    char buffer[4];
    IoResult got = client.Receive(buffer, sizeof buffer, 5000);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(std::string(buffer, got.bytes), "xy");

    server.Close();
    EXPECT_TRUE(client.WaitReadable(5000).ok());  // the end of the stream is there to be read
    // An orderly close by the peer is not a failure, so it must leave no error pending on the
    // socket.
    EXPECT_TRUE(client.TakePendingError().ok());
    TcpStream closed;
    EXPECT_EQ(closed.WaitReadable(0).error, Error::NotOpen);
    EXPECT_EQ(closed.TakePendingError().error, Error::NotOpen);
}

TEST(TcpStream, ConnectToClosedPortFailsFast) {
    const uint16_t port = UnusedPort();
    TcpStream client;
    auto start = Clock::now();
    Status s = client.Connect("127.0.0.1", port, 10000);
    // Half the connect timeout: a failure inside this bound comes from the refusal, not from the
    // timer running out.
    EXPECT_LT(MsSince(start), 5000);
    EXPECT_EQ(s.error, Error::Refused) << s.text.c_str();
    EXPECT_NE(s.systemCode, 0);
    // The message has to name the port that was tried. The cast matches the %u in the format,
    // since a uint16_t would be passed as an int.
    EXPECT_NE(s.text.Find(CString::Formatted(":%u", unsigned(port)).c_str()), -1) << s.text.c_str();
    EXPECT_FALSE(client.IsOpen());
}

TEST(TcpListener, AcceptWithTimeoutReturnsNoneAndLeavesClientAsItWas) {
    TcpListener listener;
    TcpStream client, server;
    Connect(listener, client, server);

    auto start = Clock::now();
    // The listener's one connection was already taken by Connect, so its queue is empty and both
    // calls below have nothing to return.
    Status polled = listener.Accept(server, 0);
    EXPECT_LT(MsSince(start), 500);
    EXPECT_EQ(polled.error, Error::TimedOut);

    start = Clock::now();
    Status waited = listener.Accept(server, 200);
    const long long elapsed = MsSince(start);
    EXPECT_EQ(waited.error, Error::TimedOut);
    // The bounds are wide on both sides of 200 ms, leaving room for coarse timers below and a busy
    // machine above.
    EXPECT_GE(elapsed, 150);
    EXPECT_LT(elapsed, 3000);

    // The connection `server` held is still there.
    ASSERT_TRUE(server.IsOpen());
    ASSERT_TRUE(client.SendAll("x", 1, 5000).ok());
    char c = 0;
    EXPECT_EQ(server.Receive(&c, 1, 5000).bytes, 1u);
    EXPECT_EQ(c, 'x');
}

TEST(TcpListener, RebindsItsPortAfterCloseButNotWhileListening) {
    TcpListener first;
    TcpStream client, server;
    Connect(first, client, server);
    const uint16_t port = first.Port();

    TcpListener second;
    // `first` is still listening here, so sharing the port must be refused even though listeners
    // are allowed to reuse addresses.
    EXPECT_EQ(second.Listen(port).error, Error::AddressInUse);

    // The server closes first, so its end of the connection lingers on the
    // port; a new listener must get the port all the same.
    server.Close();
    char c;
    // Reading the end of the stream proves that the server's close has arrived before the client
    // closes. Without this step the two closes could cross, and the lingering state might not be
    // on the server's side alone.
    EXPECT_EQ(client.Receive(&c, 1, 5000).status.error, Error::EndOfStream);
    client.Close();
    first.Close();
    Status again = second.Listen(port);
    EXPECT_TRUE(again.ok()) << again.text.c_str();
    EXPECT_EQ(second.Port(), port);
}

TEST(TcpStream, PeerCloseIsEndOfStreamAndLaterSendsFail) {
    TcpListener listener;
    TcpStream client, server;
    Connect(listener, client, server);

    ASSERT_TRUE(server.SendAll("0123456789", 10, 5000).ok());
    server.Close();

    // What was sent before the close still arrives, then the end.
    char record[264];
    // Asks for 264 bytes when only 10 will ever come. The result must carry both facts, the end of
    // the stream and the 10 bytes that arrived before it.
    IoResult r = client.ReceiveAll(record, sizeof record, 5000);
    EXPECT_EQ(r.status.error, Error::EndOfStream);
    EXPECT_EQ(r.bytes, 10u);
    EXPECT_EQ(std::string(record, 10), "0123456789");
    // The end is a lasting state: a second read reports it again, at once, even with a timeout of
    // 0.
    IoResult again = client.Receive(record, sizeof record, 0);
    EXPECT_EQ(again.status.error, Error::EndOfStream);
    EXPECT_EQ(again.bytes, 0u);

    // Sending to the closed peer becomes an error (and does not raise SIGPIPE).
    Status failed;
    // The first sends may succeed, because the system accepts the bytes before the peer's reset
    // comes back. The loop gives the reset time to arrive and is bounded: the pauses add up to 2
    // seconds at most.
    for (int i = 0; i < 100 && failed.ok(); ++i) {
        failed = client.SendAll(record, sizeof record, 1000).status;
        if (failed.ok()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(failed.error, Error::ConnectionReset) << failed.text.c_str();
}

TEST(TcpStream, LargeBufferArrivesWhole) {
    struct Case {
        const char* name;
        int sendBufferBytes;  // 0: the system's size
        size_t size;
    } cases[] = {
        {"system buffers", 0, 6 * 1024 * 1024 + 77},
        // Smaller: Linux waits on delayed acknowledgements with a send buffer this small.
        {"8 KiB send buffer, no delay", 8192, 512 * 1024 + 77},
    };
    // The odd 77 bytes keep the totals off any round buffer size, so the last piece is a partial
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char> data = Pattern(c.size);
        TcpListener listener;
        TcpStream client, server;
        Connect(listener, client, server);
        if (c.sendBufferBytes) {
            // A small send buffer makes the sender go round its loop many
            // times. (The receive side keeps a normal size: Linux crawls on
            // loopback with a receive window below its 64 KiB segment size.)
            ASSERT_TRUE(client.SetBufferSizes(c.sendBufferBytes, 65536).ok());
            ASSERT_TRUE(client.SetNoDelay(true).ok());
        }
        IoResult sent;
        // The sender needs its own thread because the data can exceed what the system buffers:
        // SendAll could then not finish until the other end reads.
        std::thread sender([&] { sent = client.SendAll(data.data(), data.size(), 60000); });
        std::vector<char> received(data.size());
        IoResult got = server.ReceiveAll(received.data(), received.size(), 60000);
        // `sent` is written by the thread and may be read only after this join.
        sender.join();
        ASSERT_TRUE(sent.ok()) << sent.status.text.c_str();
        EXPECT_EQ(sent.bytes, data.size());
        ASSERT_TRUE(got.ok()) << got.status.text.c_str();
        EXPECT_EQ(got.bytes, data.size());
        EXPECT_TRUE(received == data);
    }
}

TEST(TcpStream, SendAllStopsAtItsTimeoutWhenThePeerDoesNotRead) {
    TcpListener listener;
    TcpStream client, server;
    Connect(listener, client, server);

    // 64 MiB is meant to be far more than both ends buffer, so with nobody reading the send must
    // stall.
    const std::vector<char> data(64 * 1024 * 1024);
    auto start = Clock::now();
    IoResult r = client.SendAll(data.data(), data.size(), 300);
    const long long elapsed = MsSince(start);
    EXPECT_EQ(r.status.error, Error::TimedOut);
    // A send that times out still reports how much the system took, which lies strictly between
    // nothing and everything here.
    EXPECT_GT(r.bytes, 0u);
    EXPECT_LT(r.bytes, data.size());
    EXPECT_GE(elapsed, 250);
    EXPECT_LT(elapsed, 5000);
}

TEST(UdpSocket, DatagramRoundTrip) {
    UdpSocket receiver, sender;
    ASSERT_TRUE(receiver.Bind(0).ok());
    ASSERT_NE(receiver.Port(), 0);
    ASSERT_TRUE(sender.Open().ok());

    char buffer[64];
    // Nothing has been sent yet. Called without a timeout, the receive must come back with
    // TimedOut instead of hanging the test.
    DatagramResult none = receiver.ReceiveFrom(buffer, sizeof buffer);
    EXPECT_EQ(none.status.error, Error::TimedOut);

    IoResult out = sender.SendTo(Endpoint{Ipv4Address::Loopback(), receiver.Port()}, "hello", 5);
    ASSERT_TRUE(out.ok()) << out.status.text.c_str();
    EXPECT_EQ(out.bytes, 5u);
    DatagramResult in = receiver.ReceiveFrom(buffer, sizeof buffer, 5000);
    ASSERT_TRUE(in.ok()) << in.status.text.c_str();
    EXPECT_EQ(std::string(buffer, in.bytes), "hello");
    EXPECT_EQ(in.from.address, Ipv4Address::Loopback());
    // The sender never asked for a port, so the one it reports must be the one the system put on
    // the datagram.
    EXPECT_EQ(in.from.port, sender.Port());

    // By name; and answered to the sender's address.
    ASSERT_TRUE(sender.SendTo("localhost", receiver.Port(), "again", 5).ok());
    in = receiver.ReceiveFrom(buffer, sizeof buffer, 5000);
    ASSERT_TRUE(in.ok()) << in.status.text.c_str();
    EXPECT_EQ(std::string(buffer, in.bytes), "again");
    // The address taken from a received datagram must work as a destination without any change.
    ASSERT_TRUE(receiver.SendTo(in.from, "reply", 5).ok());
    in = sender.ReceiveFrom(buffer, sizeof buffer, 5000);
    ASSERT_TRUE(in.ok()) << in.status.text.c_str();
    EXPECT_EQ(std::string(buffer, in.bytes), "reply");
}

TEST(UdpSocket, OversizedDatagramIsDroppedWholeAndTheNextOneArrives) {
    UdpSocket receiver, sender;
    ASSERT_TRUE(receiver.Bind(0).ok());
    ASSERT_TRUE(sender.Open().ok());
    const Endpoint to{Ipv4Address::Loopback(), receiver.Port()};

    const std::vector<char> big = Pattern(100);
    ASSERT_TRUE(sender.SendTo(to, big.data(), big.size()).ok());
    ASSERT_TRUE(sender.SendTo(to, "next", 4).ok());

    char buffer[10];
    DatagramResult r = receiver.ReceiveFrom(buffer, sizeof buffer, 5000);
    EXPECT_EQ(r.status.error, Error::MessageTooLarge);
    // The 10 bytes that did fit are not passed off as a message: the count is 0 and the error
    // tells why.
    EXPECT_EQ(r.bytes, 0u);
    // A receive uses up one datagram whole, so the other 90 bytes must not turn up here.
    r = receiver.ReceiveFrom(buffer, sizeof buffer, 5000);
    ASSERT_TRUE(r.ok()) << r.status.text.c_str();
    EXPECT_EQ(std::string(buffer, r.bytes), "next");
}

TEST(UdpSocket, SendingToAPortNobodyListensOnDoesNotBreakReceiving) {
    UdpSocket a, b;
    ASSERT_TRUE(a.Bind(0).ok());
    ASSERT_TRUE(b.Open().ok());
    uint16_t deadPort;
    {
        // The inner scope destroys this socket, which frees the port before anything is sent to
        // it.
        UdpSocket gone;
        ASSERT_TRUE(gone.Bind(0).ok());
        deadPort = gone.Port();
    }
    // The send itself succeeds, since UDP does not learn during the call whether anyone is
    // listening.
    ASSERT_TRUE(a.SendTo(Endpoint{Ipv4Address::Loopback(), deadPort}, "lost", 4).ok());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // time for the ICMP answer
    ASSERT_TRUE(b.SendTo(Endpoint{Ipv4Address::Loopback(), a.Port()}, "here", 4).ok());
    char buffer[16];
    // Here a late "port unreachable" from the lost datagram could surface as an error, in place of
    // the good datagram that is waiting.
    DatagramResult r = a.ReceiveFrom(buffer, sizeof buffer, 5000);
    ASSERT_TRUE(r.ok()) << r.status.text.c_str();
    EXPECT_EQ(std::string(buffer, r.bytes), "here");
}

TEST(TcpStream, MovedStreamKeepsTheConnection) {
    TcpListener listener;
    TcpStream client, server;
    Connect(listener, client, server);

    TcpStream moved(std::move(client));
    EXPECT_FALSE(client.IsOpen());
    ASSERT_TRUE(moved.IsOpen());
    TcpStream assigned;
    // Move assignment is checked apart from move construction, as both must empty their source.
    assigned = std::move(moved);
    EXPECT_FALSE(moved.IsOpen());
    client.Close();  // the moved-from object must not close the connection it gave away
    moved.Close();
    // Sent after both moved-from objects were closed, so it fails if either still held the
    // connection.
    ASSERT_TRUE(assigned.SendAll("ok", 2, 5000).ok());
    char buffer[2];
    IoResult r = server.ReceiveAll(buffer, 2, 5000);
    ASSERT_TRUE(r.ok()) << r.status.text.c_str();
    EXPECT_EQ(std::string(buffer, 2), "ok");
    EXPECT_EQ(assigned.PeerAddress(), listener.LocalAddress());
}

TEST(Sockets, ClosedObjectsReportNotOpen) {
    TcpStream stream;
    TcpListener listener;
    UdpSocket udp;
    char buffer[4] = {};
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.SendAll(buffer, 4, 0).status.error, Error::NotOpen);
    EXPECT_EQ(stream.Receive(buffer, 4).status.error, Error::NotOpen);
    EXPECT_EQ(stream.ReceiveAll(buffer, 4, 0).status.error, Error::NotOpen);
    EXPECT_EQ(stream.SetNoDelay(true).error, Error::NotOpen);
    // The stream is a valid target; it is the closed listener that must be reported.
    EXPECT_EQ(listener.Accept(stream, 0).error, Error::NotOpen);
    EXPECT_EQ(udp.SendTo(Endpoint{Ipv4Address::Loopback(), 9}, buffer, 4).status.error, Error::NotOpen);
    EXPECT_EQ(udp.ReceiveFrom(buffer, 4).status.error, Error::NotOpen);
    stream.Close();  // harmless on a closed object
    // Port 0 means "any port" when binding and cannot be connected to, so it is refused as an
    // argument even though the stream is closed and could otherwise be opened.
    EXPECT_EQ(stream.Connect(Endpoint{Ipv4Address::Loopback(), 0}, 100).error, Error::InvalidArgument);
}
