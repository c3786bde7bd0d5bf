// The serial link on Windows ports. The machines the tests run on have no
// serial hardware, and under Wine a COM port may not exist at all, so this
// asserts the clear failure: no port opens, the record says which port and
// why, nothing stays open or running.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "devices/serial/Tty.h"

namespace {

using namespace tty;

TEST(TtyOnWindows, APortThatDoesNotExistFailsClearly) {
    ASSERT_EQ(CreateTtyInfo(nullptr), 1);
    // com0: never exists; 5 and above name the TELNET device, which no machine here has.
    for (BYTE number : {0, 5}) {
        g_ttyInfo->portNumber = number;
        EXPECT_FALSE(OpenTtyPort()) << int(number);
        EXPECT_EQ(g_ttyInfo->connected.load(), 0);
        EXPECT_FALSE(g_ttyInfo->readerRunning.load());
        EXPECT_FALSE(g_ttyInfo->port->IsOpen());
        const std::string error = g_ttyInfo->openError.str();
        std::printf("port %d: %s\n", int(number), error.c_str());
        EXPECT_NE(error.find("Cannot open the serial port \"" + TtyPortName(number) + "\": "), std::string::npos) << error;
        EXPECT_NE(error.find("error "), std::string::npos) << error;  // the system's code for it
    }
    EXPECT_FALSE(WriteTtyBlock(reinterpret_cast<const uint8_t*>("x"), 1));
    uint8_t buffer[4];
    EXPECT_EQ(ReadTtyBlock(buffer, 4), 0);
    EXPECT_TRUE(DestroyTtyInfo());
}

}  // namespace
