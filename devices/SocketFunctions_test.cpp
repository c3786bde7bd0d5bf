#include "devices/SocketFunctions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using fw::net::TcpListener;
using fw::net::TcpStream;

namespace {

class SocketFunctions : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SocketStartup()); }
    void TearDown() override { SocketCleanup(); }

    // A listener on a free loopback port, and a client connected to it with
    // SocketConnect; `server` is the accepted end.
    void Connect(TcpStream& client, TcpStream& server, const wchar_t* host = L"127.0.0.1") {
        ASSERT_TRUE(listener.Listen(0).ok());
        ASSERT_TRUE(SocketConnect(client, host, listener.Port(), 0));
        ASSERT_TRUE(listener.Accept(server, 5000).ok());
    }

    TcpListener listener;
};

// A port nobody listens on: one that was free a moment ago.
uint16_t ClosedPort() {
    TcpListener l;
    EXPECT_TRUE(l.Listen(0).ok());
    return l.Port();
}

std::string Captured(const std::function<void()>& action) {
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace

TEST_F(SocketFunctions, ConnectsByNameAndByDottedAddress) {
    for (const wchar_t* host : {L"localhost", L"127.0.0.1"}) {
        TcpStream client, server;
        std::string out = Captured([&] { Connect(client, server, host); });
        EXPECT_TRUE(client.IsOpen());
        EXPECT_EQ(out, "");
        listener.Close();
    }
}

TEST_F(SocketFunctions, ConnectFailuresPrintTheirLineAndLeaveNoConnection) {
    struct Case {
        const wchar_t* host;
        int port;
        std::string line;  // the start of the console line
    } cases[] = {
        {nullptr, 1, "Invalid parameter 'Host Name'\n"},
        {L"127.0.0.1", ClosedPort(), "Cannot connect to host [0x"},
        // Characters above 0xFF would be cut to other bytes: another name.
        {L"loc\u0101lhost", 2003, "Cannot find host address [0x"},
    };
    for (const Case& c : cases) {
        TcpStream s;
        bool ok = true;
        std::string out = Captured([&] { ok = SocketConnect(s, c.host, c.port); });
        EXPECT_FALSE(ok);
        EXPECT_FALSE(s.IsOpen());
        EXPECT_EQ(out.substr(0, c.line.size()), c.line);
        EXPECT_EQ(out.back(), '\n');
    }
    std::wstring longName(1024, L'a');
    TcpStream s;
    std::string out = Captured([&] { EXPECT_FALSE(SocketConnect(s, longName.c_str(), 2003)); });
    EXPECT_EQ(out.rfind("Cannot find host address [0x", 0), 0u) << out;
}

TEST_F(SocketFunctions, ReceiveAllReturnsWhatCameBeforeThePeerClosed) {
    TcpStream client, server;
    Connect(client, server);
    std::vector<uint8_t> ten(10, 0x5A);
    ASSERT_TRUE(server.SendAll(ten.data(), ten.size(), 5000).ok());
    server.Close();
    std::vector<uint8_t> buffer(264, 0);
    int received = -1;
    EXPECT_TRUE(SocketReceiveAll(client, buffer.data(), 264, received));
    EXPECT_EQ(received, 10);
    EXPECT_EQ(buffer[9], 0x5A);
    EXPECT_EQ(buffer[10], 0);
}

TEST_F(SocketFunctions, ReceiveAllOfNothingReceivesNothing) {
    TcpStream client, server;
    Connect(client, server);
    uint8_t byte = 1;
    ASSERT_TRUE(server.SendAll(&byte, 1, 5000).ok());
    int received = -1;
    uint8_t target = 0;
    EXPECT_TRUE(SocketReceiveAll(client, &target, 0, received));
    EXPECT_TRUE(SocketReceiveAll(client, &target, -4, received));
    EXPECT_EQ(received, 0);
    EXPECT_EQ(target, 0);
}

TEST_F(SocketFunctions, SendAllMovesALargeBufferInPiecesWhole) {
    EXPECT_EQ(SocketPieceSize(20000, 0), 8192);
    EXPECT_EQ(SocketPieceSize(20000, 8192), 8192);
    EXPECT_EQ(SocketPieceSize(20000, 16384), 3616);
    TcpStream client, server;
    Connect(client, server);
    std::vector<uint8_t> data(20000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + i / 256);
    int sent = 0;
    std::thread sender([&] { EXPECT_TRUE(SocketSendAll(client, data.data(), 20000, sent)); });
    std::vector<uint8_t> got(20000, 0);
    int received = 0;
    EXPECT_TRUE(SocketReceiveAll(server, got.data(), 20000, received));
    sender.join();
    EXPECT_EQ(sent, 20000);
    EXPECT_EQ(received, 20000);
    EXPECT_EQ(got, data);
}

TEST_F(SocketFunctions, AReceiveAbandonedFromAnotherThreadEnds) {
    TcpStream client, server;
    Connect(client, server);
    std::atomic<bool> abandon{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        abandon = true;
    });
    uint8_t buffer[4];
    int received = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(SocketReceiveAll(client, buffer, 4, received, &abandon));
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(SocketFunctions, CloseEndsTheConnectionAndPrintsOnlyWhenItCannotShutDown) {
    TcpStream client, server;
    Connect(client, server);
    std::string out = Captured([&] { EXPECT_TRUE(SocketClose(client)); });
    EXPECT_EQ(out, "");
    EXPECT_FALSE(client.IsOpen());
    uint8_t byte;
    EXPECT_TRUE(server.Receive(&byte, 1, 5000).status.endOfStream());

    TcpStream never;
    out = Captured([&] { EXPECT_TRUE(SocketClose(never)); });
    EXPECT_EQ(out.rfind("Error shutting down socket [0x", 0), 0u) << out;
}

TEST_F(SocketFunctions, ListenAcceptTakesOneClientAndKeepsListening) {
    const uint16_t port = ClosedPort();
    TcpListener listening;
    TcpStream accepted;
    std::thread client([&] {
        TcpStream c;
        for (int i = 0; i < 200 && !c.IsOpen(); ++i) {
            if (!c.Connect("127.0.0.1", port, 1000).ok()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(c.IsOpen());
        uint8_t byte = 0;
        c.Receive(&byte, 1, 5000);
    });
    bool ok = false;
    std::string out = Captured([&] { ok = SocketListenAccept(listening, accepted, port); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, "Listening on port " + std::to_string(port) + "\nAccepted connection from 127.0.0.1\n");
    EXPECT_TRUE(accepted.IsOpen());
    EXPECT_TRUE(listening.IsOpen());
    accepted.Close();
    client.join();
}
