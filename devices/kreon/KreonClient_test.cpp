/*
 * Tests the client over real loopback sockets, with the test playing the server, and the lookup of
 * the server's settings file and port. The Connected fixture connects a client without a window
 * and records the packets its handler gets, so those tests call OnRead themselves. The last test
 * uses a window and a message loop instead, and checks that arriving data leads to OnRead. Bytes
 * take their time even on loopback, so the tests poll against a deadline or pause briefly before
 * they check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devices/kreon/KreonClient.h"
#include "platform/net/TcpListener.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/headless/Harness.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string TempFile(const std::string& name, const std::string& text) {
    const std::string path = (std::filesystem::temp_directory_path() / ("kreon_client_test_" + name)).string();
    // Binary mode keeps the line ends as the test wrote them. The temporary stream closes at the
    // end of the statement, so the file is complete when the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Builds a packet as the client expects it: the length, lowest byte first and counting the 5-byte
// head, then opcode and payload. Three payload bytes give a length of 8, sent as 8, 0, 0, 0.
kreon::Bytes Packet(uint8_t opcode, const kreon::Bytes& payload) {
    const int32_t length = static_cast<int32_t>(5 + payload.size());
    kreon::Bytes bytes{uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24), opcode};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

struct Received {
    int opcode;
    kreon::Bytes payload;
    bool operator==(const Received& o) const { return opcode == o.opcode && payload == o.payload; }
};

// A client connected to a server socket of the test's own.
class Connected : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fw::net::Startup().ok());
        // Port 0 lets the system pick a free port, which Port() then reports.
        ASSERT_TRUE(listener.Listen(0).ok());
        // Message 0 means no poller, so nothing is read until a test calls OnRead. The connection
        // succeeds before Accept because the system completes it in the listener's queue; one
        // thread can therefore play both sides.
        ASSERT_EQ(client.Connect(Handler(), nullptr, 0, listener.Port(), 1), KreonClient::kStartedOk);
        ASSERT_TRUE(listener.Accept(server, 5000).ok());
    }
    void TearDown() override {
        client.Close();
        server.Close();
        listener.Close();
        fw::net::Shutdown();
    }
    KreonPacketHandler Handler() {
        return [this](const uint8_t* opcode, int payloadBytes) {
            // The payload is copied because the client reuses the memory behind the pointer for
            // later packets.
            packets.push_back({*opcode, kreon::Bytes(opcode + 1, opcode + 1 + payloadBytes)});
        };
    }
    void Send(const kreon::Bytes& bytes) { ASSERT_TRUE(server.SendAll(bytes.data(), bytes.size(), 5000).ok()); }
    // Reads until `done` holds or the time is up.
    void ReadUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto end = Clock::now() + limit;
        while (!done() && Clock::now() < end) {
            // Sleeps only when nothing came, so packets already waiting are taken without delay.
            if (!client.OnRead()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // True once the client's connection has gone: the server sees its end.
    bool ServerSeesClose() {
        char byte;
        // A connection that is still open would run into the timeout instead, which is not the end
        // of the stream.
        return server.Receive(&byte, 1, 5000).status.endOfStream();
    }

    fw::net::TcpListener listener;
    fw::net::TcpStream server;
    KreonClient client;
    std::vector<Received> packets;
};

}  // namespace

TEST(KreonSettings, TheSettingsFileIsBesideTheServer) {
    // Only the last extension is replaced: "Kreon.Server.exe" loses ".exe" and keeps ".Server". A
    // name without one gets ".ini" added.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Kreon\\KreonServer.exe", "C:\\Kreon\\KreonServer.ini"},
        {"/opt/kreon/KreonServer", "/opt/kreon/KreonServer.ini"},
        {"C:\\Kreon.v2\\KreonServer", "C:\\Kreon.v2\\KreonServer.ini"},  // a dot in a folder is not the name's
        {"C:\\Kreon\\Kreon.Server.exe", "C:\\Kreon\\Kreon.Server.ini"},
    };
    for (const auto& [server, settings] : cases) EXPECT_EQ(KreonServerSettingsPath(server), CString(settings)) << server;
}

TEST(KreonSettings, PortOfTheInstanceOrTheDefault) {
    struct Case {
        const char* text;
        unsigned instance;
        unsigned port;
    };
    // Instances 0 and 1 both read PORT, instance 2 reads PORT2. The limits 1024 and 65535 are
    // themselves accepted; a value outside them or a text that is no number gives 8000.
    const Case cases[] = {
        {"[SOCKET]\nPORT=9100\n", 1, 9100},
        {"[socket]\r\n port = 9100 \r\n", 0, 9100},
        {"[SOCKET]\nPORT=9100\nPORT2=9200\n", 2, 9200},
        {"[SOCKET]\nPORT=9100\n", 2, 8000},         // the instance's own key is missing
        {"[OTHER]\nPORT=9100\n", 1, 8000},
        {"[SOCKET]\nPORT=80\n", 1, 8000},           // below 1024
        {"[SOCKET]\nPORT=65536\n", 1, 8000},
        {"[SOCKET]\nPORT=99999999999999999999\n", 1, 8000},
        {"[SOCKET]\nPORT=-9100\n", 1, 8000},
        {"[SOCKET]\nPORT=port\n", 1, 8000},
        {"[SOCKET]\nPORT=1024\n", 1, 1024},
        {"[SOCKET]\nPORT=65535\n", 1, 65535},
    };
    for (const Case& c : cases) {
        const std::string path = TempFile("port.ini", c.text);
        EXPECT_EQ(ReadKreonServerPort(path, c.instance), c.port) << c.text;
        std::remove(path.c_str());
    }
    EXPECT_EQ(ReadKreonServerPort("/nonexistent/KreonServer.ini", 1), 8000u);
}

TEST(KreonClientStart, AServerThatCannotStartIs42AndNoServerToReachIs43) {
    KreonClient client;
    const CString notThere =
        (std::filesystem::temp_directory_path() / "kreon_client_test_missing" / "KreonServer.exe").string();
    EXPECT_EQ(client.Start(nullptr, nullptr, 0, notThere, 1), KreonClient::kServerNotStarted);
    // Only a path that names the program whatever the current folder is.
    EXPECT_EQ(client.Start(nullptr, nullptr, 0, "KreonServer.exe", 1), KreonClient::kServerNotStarted);
    // None beside this test program.
    EXPECT_EQ(client.Start(nullptr, nullptr, 0, CString(), 1), KreonClient::kServerNotStarted);

    ASSERT_TRUE(fw::net::Startup().ok());
    uint16_t unused = 0;
    {
        // The listener closes at the end of this block, which leaves a port number that nothing
        // listens on.
        fw::net::TcpListener probe;
        ASSERT_TRUE(probe.Listen(0).ok());
        unused = probe.Port();
    }
    EXPECT_EQ(client.Connect(nullptr, nullptr, 0, unused, 1), KreonClient::kNotConnected);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.SendEmpty(8));
    fw::net::Shutdown();
}

TEST_F(Connected, PacketsSplitOrJoinedReachTheHandlerWhole) {
    const kreon::Bytes first = Packet(1, {10, 20, 30});
    const kreon::Bytes second = Packet(2, {});
    kreon::Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    // The first packet in three pieces, the head itself cut.
    Send(kreon::Bytes(both.begin(), both.begin() + 2));
    // The condition never holds, so this reads for the full 100 ms and shows that two bytes of a
    // head yield no packet.
    ReadUntil([] { return false; }, std::chrono::milliseconds(100));  // nothing whole yet
    EXPECT_TRUE(packets.empty());
    // The 13 bytes are cut at 2 and 6, so the last piece carries the end of the first packet and
    // the whole second one.
    Send(kreon::Bytes(both.begin() + 2, both.begin() + 6));
    Send(kreon::Bytes(both.begin() + 6, both.end()));
    ReadUntil([&] { return packets.size() == 2; });
    EXPECT_EQ(packets, (std::vector<Received>{{1, {10, 20, 30}}, {2, {}}}));
    EXPECT_EQ(client.ReceiveBuffer().GetUsed(), 0);
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(client.IsSocketOk());
}

TEST_F(Connected, ALengthThatCannotBeAPacketClosesTheConnection) {
    // 0 and 4 are shorter than the head, -1 shows that the sign is kept, and the last is one more
    // than the longest packet accepted.
    const int32_t lengths[] = {0, 4, -1, KreonClient::kMaxPacketBytes + 1};
    for (int32_t length : lengths) {
        // The framework has already run SetUp once and will run TearDown once more at the end, so
        // the calls still pair up. Connect closes the client's earlier connection by itself.
        SetUp();  // a fresh connection for each
        // A failed ASSERT inside SetUp leaves only SetUp, so the test has to look for it here.
        if (HasFatalFailure()) return;
        packets.clear();
        Send({uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24), 7, 1, 2, 3});
        ReadUntil([&] { return !client.IsConnected(); });
        EXPECT_FALSE(client.IsConnected()) << length;
        EXPECT_TRUE(packets.empty()) << length;
        EXPECT_TRUE(ServerSeesClose()) << length;
        TearDown();
    }
}

TEST_F(Connected, TheServerClosingEndsTheConnectionAndNothingAfterItIsHandled) {
    kreon::Bytes bytes = Packet(3, {1});
    const kreon::Bytes closing = Packet(kreon::kServerClosing, {});
    const kreon::Bytes after = Packet(4, {});
    bytes.insert(bytes.end(), closing.begin(), closing.end());
    bytes.insert(bytes.end(), after.begin(), after.end());
    Send(bytes);
    ReadUntil([&] { return !client.IsConnected(); });
    // Packet 5 is the server's closing, which the handler still gets; packet 4 arrived behind it
    // and is dropped.
    EXPECT_EQ(packets, (std::vector<Received>{{3, {1}}, {5, {}}}));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.ReceiveBuffer().IsAllocated());
    EXPECT_TRUE(ServerSeesClose());
    EXPECT_FALSE(client.OnRead());
}

TEST_F(Connected, TheEndOfTheStreamReadsAsNothingAndSendsGoOut) {
    ASSERT_TRUE(client.SendByte(18, 9));
    uint8_t got[6] = {};
    ASSERT_TRUE(server.ReceiveAll(got, 6, 5000).ok());
    EXPECT_EQ(kreon::Bytes(got, got + 6), Packet(18, {9}));
    EXPECT_FALSE(client.SendByte(8, 9));  // 8 takes no payload: nothing goes
    server.Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(client.OnRead());
    EXPECT_TRUE(packets.empty());
    // Sends to a peer that has gone fail, rather than trying for ever.
    bool failed = false;
    // The first sends may still succeed, because the system accepts bytes before it learns that
    // the peer has gone. Hence up to 100 tries, a millisecond apart.
    for (int i = 0; i < 100 && !failed; ++i) {
        failed = !client.SendEmpty(8);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(failed);
}

namespace {

// A window whose notification message makes the client read.
class NotifiedWindow : public CWnd {
public:
    static constexpr UINT kMessage = WM_USER + 77;
    KreonClient* client = nullptr;
    int notices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMessage && client) {
            ++notices;
            // This call also lets the client post again; without it the first message would be the
            // last.
            client->OnRead();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(KreonClientNotification, DataThatArrivesIsAnnouncedToTheWindow) {
    NotifiedWindow window;
    KreonClient client;
    std::vector<int> opcodes;
    fw::headless::Harness h;
    ASSERT_TRUE(fw::net::Startup().ok());
    fw::net::TcpListener listener;
    ASSERT_TRUE(listener.Listen(0).ok());
    ASSERT_TRUE(window.CreateMessageWindow("kreon"));
    window.client = &client;
    ASSERT_EQ(client.Connect([&](const uint8_t* opcode, int) { opcodes.push_back(*opcode); }, window.GetSafeHwnd(),
                             NotifiedWindow::kMessage, listener.Port(), 1),
              KreonClient::kStartedOk);
    fw::net::TcpStream server;
    ASSERT_TRUE(listener.Accept(server, 5000).ok());

    h.RunUntilIdle();
    EXPECT_EQ(window.notices, 0);  // nothing to read, nothing announced
    for (uint8_t op : {11, 12}) {
        const kreon::Bytes bytes = Packet(op, {op});
        ASSERT_TRUE(server.SendAll(bytes.data(), bytes.size(), 5000).ok());
        const auto end = Clock::now() + std::chrono::seconds(5);
        // op - 10 is 1, then 2: the second packet is sent only after the first was handled or its
        // time ran out, so it needs a notice of its own.
        while (opcodes.size() < size_t(op - 10) && Clock::now() < end) {
            h.RunUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_EQ(opcodes, (std::vector<int>{11, 12}));
    // The peer's end is announced once; then the client stops asking.
    server.Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int before = window.notices;
    // Several rounds, because a client that went on polling the ended stream would post again and
    // raise the count by more than one.
    for (int i = 0; i < 5; ++i) h.RunUntilIdle();
    EXPECT_EQ(window.notices, before + 1);
    // Closed before the window goes, so that no poller is left to post to a destroyed window.
    client.Close();
    window.DestroyWindow();
    fw::net::Shutdown();
}
