// The client against the stand-in KreonServer, which the client starts as
// a separate program: its settings file beside it names the port, its log
// tells what reached it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devices/kreon/KreonClient.h"
#include "platform/net/TcpListener.h"

#ifdef _WIN32
#include "testing/winauto/WinAuto.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

std::string ServerPath() {
#ifdef _WIN32
    return winauto::WindowsPath(KREON_SERVER_EXE);
#else
    return KREON_SERVER_EXE;
#endif
}

uint16_t FreePort() {
    fw::net::TcpListener probe;
    EXPECT_TRUE(probe.Listen(0).ok());
    return probe.Port();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class KreonServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fw::net::Startup().ok());
        port = FreePort();
        logPath = (std::filesystem::temp_directory_path() / "kreon_server_test.log").string();
        std::remove(logPath.c_str());
        settingsPath = KreonServerSettingsPath(ServerPath().c_str()).str();
        // The second instance's port; the first's would be a port nobody uses.
        std::ofstream(settingsPath, std::ios::binary)
            << "[SOCKET]\nPORT=1\nPORT2=" << port << "\n[STANDIN]\nLOG=" << logPath << "\nMAXRUNMS=30000\nSPLIT=1\n";
    }
    void TearDown() override {
        client.Close();
        std::remove(settingsPath.c_str());
        fw::net::Shutdown();
    }
    // Reads until `count` packets came or a few seconds passed.
    void ReadPackets(size_t count) {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (opcodes.size() < count && client.IsConnected() && Clock::now() < end)
            if (!client.OnRead()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The server's log once it has ended.
    std::string ServerLog() {
        const auto end = Clock::now() + std::chrono::seconds(10);
        std::string log;
        while (Clock::now() < end) {
            log = ReadAll(logPath);
            if (log.find("sent closing") != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return log;
    }

    uint16_t port = 0;
    std::string logPath, settingsPath;
    KreonClient client;
    std::vector<int> opcodes;
    std::vector<int> acknowledged;  // the opcodes the server acknowledged
};

}  // namespace

TEST_F(KreonServerTest, StartsTheServerExchangesPacketsAndEndsWhenTheServerCloses) {
    const int started = client.Start(
        [&](const uint8_t* opcode, int payloadBytes) {
            opcodes.push_back(*opcode);
            if (*opcode == 1 && payloadBytes == 5) acknowledged.push_back(opcode[1]);
        },
        nullptr, 0, ServerPath().c_str(), 2);
    ASSERT_EQ(started, KreonClient::kStartedOk);

    std::vector<kreon::Point> points(2500);
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] = {i * 0.5, -1.25, 2.0};
        sum += points[i].x + points[i].y + points[i].z;
    }
    ASSERT_TRUE(client.SendByte(18, 1));
    ASSERT_TRUE(client.SendPointBlocks(points.data(), static_cast<int>(points.size())));
    ASSERT_TRUE(client.SendCounts(0));  // nothing goes
    ReadPackets(5);
    EXPECT_EQ(acknowledged, (std::vector<int>{18, 70, 71, 71, 71}));

    ASSERT_TRUE(client.SendEmpty(10));  // the stand-in's end of a session
    ReadPackets(7);
    EXPECT_EQ(opcodes.size(), 7u);
    ASSERT_FALSE(opcodes.empty());
    EXPECT_EQ(opcodes.back(), kreon::kServerClosing);
    EXPECT_FALSE(client.IsConnected());

    const std::string log = ServerLog();
    EXPECT_NE(log.find("listening port=" + std::to_string(port) + " instance=2"), std::string::npos) << log;
    char total[64];
    std::snprintf(total, sizeof total, "points total=2500 sum=%.3f", sum);
    EXPECT_NE(log.find(total), std::string::npos) << log;
    EXPECT_EQ(log.find("malformed"), std::string::npos) << log;
}
