// The serial TTY link on a port in memory: opening and the settings the port
// gets, packets collected from untrusted bytes and handed to a window by the
// reader thread, the consumer's acknowledgement and discard, closing, block
// reads and writes, and the reader's own failures.
#include "devices/serial/Tty.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "devices/serial/MemorySerialPort.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/headless/Harness.h"

namespace {

using namespace tty;
using fw::headless::Harness;
using namespace std::chrono_literals;

// Takes packets as the link's consumer does: copies the buffer, then
// acknowledges (unless told to hold on), discarding when asked.
class Consumer : public CWnd {
public:
    // One entry for each WM_TTY_DATA handled, in order of arrival, with the terminator byte still
    // at its end.
    std::vector<std::string> packets;
    // When false, the handler returns without acknowledging, so the reader stays blocked on the
    // first packet and can hand over no second one.
    bool acknowledge = true;
    bool discard = false;

    Consumer() {
        CreateMessageWindow("TTY consumer");
        MapMessage(WM_TTY_DATA, [this](WPARAM, LPARAM lParam) {
            const TtyInfo* info = reinterpret_cast<const TtyInfo*>(lParam);
            // The copy has to come before the acknowledgement, because after it the reader may
            // overwrite the buffer. The length comes from receiveCount, so a zero byte inside a
            // packet does not cut it short.
            packets.emplace_back(reinterpret_cast<const char*>(info->receiveBuffer.data()),
                                 static_cast<size_t>(info->receiveCount));
            if (acknowledge) AcknowledgeTtyPacket(discard);
            return LRESULT{0};
        });
    }
};

// Gives each test a fresh record whose port lives in memory, and a window that collects packets.
// Tests act as the far end of the line through `port` and as the window's message loop through
// `h`.
struct Link : ::testing::Test {
    Harness h;
    MemorySerialPort* port = nullptr;
    Consumer consumer;

    void SetUp() override {
        SetSerialPortFactory([this] {
            // Only these two names can be opened, so port numbers 2 and 4 work while 3 ("com3:")
            // and 5 (the TELNET name) fail.
            auto made = std::make_unique<MemorySerialPort>(std::set<std::string>{"com2:", "com4:"});
            // The record owns the port object. This raw pointer is a side door for the test and is
            // good only until DestroyTtyInfo.
            port = made.get();
            return made;
        });
        // The factory has to be set before this call, which takes the record's port object from
        // it.
        ASSERT_EQ(CreateTtyInfo(this), 1);
        g_ttyNotifyWindow = consumer.GetSafeHwnd();
    }
    void TearDown() override {
        // The record goes first: this closes a port that a test left open and so ends the reader
        // while the consumer's window still exists.
        DestroyTtyInfo();
        SetSerialPortFactory(nullptr);
        g_ttyNotifyWindow = nullptr;
    }
    void Terminate(const std::string& bytes) {
        // Only the first terminatorCount entries are compared, and the array holds 20. The tests
        // call this before OpenTtyPort, because the reader thread reads these plain fields without
        // a lock.
        g_ttyInfo->terminatorCount = static_cast<int8_t>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), g_ttyInfo->terminators.begin());
    }
    // Handles the packets the reader posts, until `count` have come.
    bool Receive(size_t count) {
        // The limit of two seconds applies to each post, not to the whole count, so a packet that
        // never comes fails the test instead of hanging it. The acknowledgement happens inside the
        // handler, so the reader moves on only while messages are handled here.
        while (consumer.packets.size() < count)
            if (!h.WaitForPost(2000ms)) return false;
        return true;
    }
};

TEST(TtyPortName, ComBelowFiveTelnetFromFive) {
    // The numbers are int rather than BYTE so that a failure prints "5" and not a control
    // character. The pair 4 and 5 pins the boundary between the two kinds of name.
    const std::pair<int, const char*> cases[] = {{0, "com0:"}, {2, "com2:"}, {4, "com4:"},
                                                 {5, "\\\\.\\TELNET"}, {9, "\\\\.\\TELNET"}, {255, "\\\\.\\TELNET"}};
    for (const auto& [number, name] : cases) EXPECT_EQ(TtyPortName(static_cast<BYTE>(number)), name) << number;
}

TEST(TtyPortState, DefaultsRunXonXoffWithDtrAndRtsEnabledSevenEvenOne) {
    TtyInfo info;
    const PortState s = BuildTtyPortState(info);
    EXPECT_EQ(s.baudRate, 9600u);
    EXPECT_EQ(s.byteSize, 7);
    EXPECT_EQ(s.parity, kEvenParity);
    EXPECT_EQ(s.stopBits, kOneStopBit);
    EXPECT_TRUE(s.outX);
    EXPECT_TRUE(s.inX);
    // With XON/XOFF as the only flow control, DTR and RTS are not used for handshaking and are
    // simply held raised.
    EXPECT_EQ(s.dtrControl, kDtrEnable);
    EXPECT_EQ(s.rtsControl, kRtsEnable);
    EXPECT_FALSE(s.outxDsrFlow);
    EXPECT_FALSE(s.outxCtsFlow);
    EXPECT_TRUE(s.binary);
    EXPECT_TRUE(s.parityCheck);
    EXPECT_EQ(s.xonLimit, 100);
    EXPECT_EQ(s.xoffLimit, 100);
    EXPECT_EQ(s.xonChar, 0x11);
    EXPECT_EQ(s.xoffChar, 0x13);
    EXPECT_TRUE(IsValidPortState(s));
}

TEST(TtyPortState, EachFlowBitSwitchesItsHandshake) {
    struct Case {
        BYTE flow;
        bool dsr;
        BYTE dtr;
        bool cts;
        BYTE rts;
        bool xon;
    };
    // The flow value is a sum of bits: 7 is 1 + 2 + 4, so all three kinds of flow control are on
    // together. With 0 both lines stay enabled, without handshake.
    const Case cases[] = {{0, false, kDtrEnable, false, kRtsEnable, false},
                          {1, true, kDtrHandshake, false, kRtsEnable, false},
                          {2, false, kDtrEnable, true, kRtsHandshake, false},
                          {7, true, kDtrHandshake, true, kRtsHandshake, true}};
    for (const Case& c : cases) {
        TtyInfo info;
        info.flowControl = c.flow;
        info.baudRate = 19200;
        info.byteSize = 8;
        info.parity = kNoParity;
        info.stopBits = kTwoStopBits;
        const PortState s = BuildTtyPortState(info);
        EXPECT_EQ(s.outxDsrFlow, c.dsr) << int(c.flow);
        EXPECT_EQ(s.dtrControl, c.dtr) << int(c.flow);
        EXPECT_EQ(s.outxCtsFlow, c.cts) << int(c.flow);
        EXPECT_EQ(s.rtsControl, c.rts) << int(c.flow);
        EXPECT_EQ(s.outX && s.inX, c.xon) << int(c.flow);
        EXPECT_EQ(s.baudRate, 19200u);
        EXPECT_EQ(s.stopBits, kTwoStopBits);
    }
}

TEST(TtyPortState, PortsRefuseImpossibleLines) {
    PortState s;
    EXPECT_TRUE(IsValidPortState(s));
    // The first values on either side of the accepted range of 5 to 8 data bits.
    for (BYTE bits : {4, 9}) {
        PortState bad = s;
        bad.byteSize = bits;
        EXPECT_FALSE(IsValidPortState(bad)) << int(bits);
    }
    PortState parity = s;
    parity.parity = 5;
    EXPECT_FALSE(IsValidPortState(parity));
    PortState five = s;
    // Two stop bits are refused with five data bits, while one and a half are accepted. Only
    // stopBits changes between the two checks, so it is the combination that is refused and not
    // the five bits.
    five.byteSize = 5;
    five.stopBits = kTwoStopBits;
    EXPECT_FALSE(IsValidPortState(five));
    five.stopBits = kOne5StopBits;
    EXPECT_TRUE(IsValidPortState(five));
    PortState still = s;
    still.baudRate = 0;
    EXPECT_FALSE(IsValidPortState(still));
}

TEST(TtyRecord, OneRecordAtATime) {
    // This test does without the fixture, so it installs its own factory and has to put the
    // default back itself.
    SetSerialPortFactory([] { return std::make_unique<MemorySerialPort>(); });
    int owner = 0;
    ASSERT_EQ(CreateTtyInfo(&owner), 1);
    EXPECT_EQ(g_ttyInfo->owner, &owner);
    EXPECT_EQ(g_ttyInfo->portNumber, 2);
    EXPECT_EQ(g_ttyInfo->minimumCount, 1000);
    EXPECT_EQ(g_ttyInfo->showErrors, 1);
    TtyInfo* first = g_ttyInfo;
    // The refused call must not replace or free the existing record, which the pointer comparison
    // below confirms.
    EXPECT_EQ(CreateTtyInfo(nullptr), -1);
    EXPECT_EQ(g_ttyInfo, first);
    EXPECT_TRUE(DestroyTtyInfo());
    EXPECT_EQ(g_ttyInfo, nullptr);
    EXPECT_FALSE(DestroyTtyInfo());
    // Without a port object nothing stays allocated.
    SetSerialPortFactory([] { return std::unique_ptr<ISerialPort>(); });
    EXPECT_EQ(CreateTtyInfo(nullptr), -1);
    EXPECT_EQ(g_ttyInfo, nullptr);
    // A null factory brings the platform's own ports back for the last part.
    SetSerialPortFactory(nullptr);
    // The native platform has no ports: opening fails and says so.
    ASSERT_EQ(CreateTtyInfo(nullptr), 1);
    EXPECT_FALSE(OpenTtyPort());
    // Find gives a position, or -1 when the text is absent, so this asks only that the message
    // names the port.
    EXPECT_NE(g_ttyInfo->openError.Find("com2:"), -1) << g_ttyInfo->openError.str();
    EXPECT_TRUE(DestroyTtyInfo());
}

TEST_F(Link, OpenSetsThePortUpAndCloseTakesItDown) {
    ASSERT_TRUE(OpenTtyPort());
    EXPECT_EQ(g_ttyInfo->connected.load(), 1);
    EXPECT_TRUE(g_ttyInfo->readerRunning.load());
    // The snapshot is a copy of the port's history at this moment, so it has to be taken again
    // after closing.
    MemorySerialPort::Record r = port->Snapshot();
    EXPECT_EQ(r.openedName, "com2:");
    EXPECT_EQ(r.inQueue, 4096u);
    EXPECT_EQ(r.outQueue, 4096u);
    EXPECT_EQ(r.timeouts, (PortTimeouts{0xFFFFFFFFu, 0, 1000, 0, 1000}));
    EXPECT_EQ(r.state, BuildTtyPortState(*g_ttyInfo));
    EXPECT_TRUE(r.receiveMask);
    EXPECT_EQ(r.inputPurges, 1);
    EXPECT_EQ(r.outputPurges, 1);
    // The port keeps each DTR change in order: opening raises the line once, and closing adds one
    // drop.
    EXPECT_EQ(r.dtr, std::vector<bool>{true});
    EXPECT_FALSE(OpenTtyPort()) << "a second open of an open port";

    ASSERT_TRUE(CloseTtyPort());
    r = port->Snapshot();
    EXPECT_EQ(g_ttyInfo->connected.load(), 0);
    EXPECT_FALSE(g_ttyInfo->readerRunning.load());
    // CloseTtyPort must have joined the thread. Assigning a new thread to one that is still
    // joinable ends the program, so the second open below depends on this.
    EXPECT_FALSE(g_ttyInfo->reader.joinable());
    EXPECT_EQ(r.dtr, (std::vector<bool>{true, false}));
    EXPECT_EQ(r.closes, 1);
    // Counts the reader events still held, so zero means that the reader closed the one it
    // created.
    EXPECT_EQ(r.readerEvents, 0);
    EXPECT_FALSE(port->IsOpen());
    // And again, as a program that reconnects does.
    g_ttyInfo->portNumber = 4;
    ASSERT_TRUE(OpenTtyPort());
    EXPECT_EQ(port->Snapshot().openedName, "com4:");
}

TEST_F(Link, OpenFailsClearlyAndLeavesNothingOpen) {
    for (BYTE number : {3, 5}) {
        g_ttyInfo->portNumber = number;
        EXPECT_FALSE(OpenTtyPort());
        EXPECT_EQ(g_ttyInfo->connected.load(), 0);
        EXPECT_NE(g_ttyInfo->openError.Find(TtyPortName(number).c_str()), -1) << g_ttyInfo->openError.str();
    }
    g_ttyInfo->portNumber = 2;
    // The name can be opened here, so the failure comes later, when the line settings are refused.
    // The open port must then be closed again, hence the single close, and DTR must not have been
    // touched.
    g_ttyInfo->byteSize = 9;  // no port takes it
    EXPECT_FALSE(OpenTtyPort());
    EXPECT_EQ(g_ttyInfo->connected.load(), 0);
    EXPECT_FALSE(g_ttyInfo->readerRunning.load());
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(port->Snapshot().closes, 1);
    EXPECT_TRUE(port->Snapshot().dtr.empty());
    g_ttyInfo->byteSize = 8;
    // The same record and port object open normally once the setting is right, so the failed
    // attempts left nothing behind.
    EXPECT_TRUE(OpenTtyPort());
}

TEST_F(Link, PacketsEndAtTerminatorsAndReachTheWindow) {
    Terminate("\r\n");
    ASSERT_TRUE(OpenTtyPort());
    // Packet limits do not follow the feeds: "CD" from the first and "E\n" from the second make
    // one packet, and "F" stays in the buffer until the next "\r" completes it.
    port->Feed("AB\rCD");
    port->Feed("E\nF");
    ASSERT_TRUE(Receive(2));
    EXPECT_EQ(consumer.packets, (std::vector<std::string>{"AB\r", "CDE\n"}));
    port->Feed("\r");
    ASSERT_TRUE(Receive(3));
    EXPECT_EQ(consumer.packets.back(), "F\r");
}

TEST_F(Link, DiscardDropsTheRestOfTheInputAndTheNextPacketStartsEmpty) {
    Terminate("\r");
    consumer.discard = true;
    ASSERT_TRUE(OpenTtyPort());
    // Opening purges the input once already, so the test counts from here.
    const int purges = port->Snapshot().inputPurges;
    // Only "AB\r" may reach the window. "CD\r" is a complete packet too, but it arrived before the
    // discard and must vanish along with "XY".
    port->Feed("AB\rCD\rXY");
    ASSERT_TRUE(Receive(1));
    // What arrives before the reader has purged is dropped with the rest.
    for (int i = 0; i < 400 && port->Snapshot().inputPurges == purges; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(port->Snapshot().inputPurges, purges + 1);
    port->Feed("EF\r");
    ASSERT_TRUE(Receive(2));
    EXPECT_EQ(consumer.packets, (std::vector<std::string>{"AB\r", "EF\r"}));
}

TEST_F(Link, WithoutAWindowPacketsAreDroppedAndCounted) {
    g_ttyNotifyWindow = nullptr;
    Terminate("\r");
    ASSERT_TRUE(OpenTtyPort());
    port->Feed("A\rB\r");
    // Nothing is posted without a window, so the test polls the counter, for about a second at
    // most. Reaching 2 also shows that the reader does not wait for an acknowledgement nobody can
    // give.
    for (int i = 0; i < 200 && g_ttyInfo->droppedPackets.load() < 2; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(g_ttyInfo->droppedPackets.load(), 2u);
    EXPECT_TRUE(CloseTtyPort());
}

TEST_F(Link, CloseEndsAReaderThatWaitsForItsConsumer) {
    Terminate("\r");
    consumer.acknowledge = false;
    ASSERT_TRUE(OpenTtyPort());
    // The reader blocks after "A\r", so "B\r" must never be seen, not even when closing wakes it.
    port->Feed("A\rB\r");
    ASSERT_TRUE(Receive(1));
    // Closing has to wake the waiting reader before joining it; otherwise this call would never
    // return.
    ASSERT_TRUE(CloseTtyPort());
    EXPECT_FALSE(g_ttyInfo->readerRunning.load());
    EXPECT_EQ(consumer.packets, std::vector<std::string>{"A\r"});
}

TEST_F(Link, BlockReadsAndWrites) {
    // The port is opened directly, so no reader thread competes with the test for the queued
    // bytes.
    ASSERT_TRUE(port->Open("com2:", nullptr));  // no reader: the test reads
    const uint8_t hello[] = {'h', 'i', 0};
    EXPECT_TRUE(WriteTtyBlock(hello, 3));
    EXPECT_EQ(port->Snapshot().written, (std::vector<uint8_t>{'h', 'i', 0}));
    // Writing nothing succeeds even with a null pointer, but a null pointer with a length, or a
    // negative length, is refused.
    EXPECT_TRUE(WriteTtyBlock(nullptr, 0));
    EXPECT_FALSE(WriteTtyBlock(nullptr, 2));
    EXPECT_FALSE(WriteTtyBlock(hello, -1));
    port->FailWrite(4);
    EXPECT_FALSE(WriteTtyBlock(hello, 3));
    EXPECT_EQ(g_ttyInfo->lastError, "<CE-4>");

    uint8_t buffer[8] = {};
    EXPECT_EQ(ReadTtyBlock(buffer, 8), 0);
    port->Feed("0123456789");
    // Ten bytes are queued and eight fit, so the next read finds the remaining two. That read also
    // meets a line error, which is recorded without holding the bytes back.
    EXPECT_EQ(ReadTtyBlock(buffer, 8), 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), "01234567");
    port->LineErrors(2);
    EXPECT_EQ(ReadTtyBlock(buffer, 8), 2);
    EXPECT_EQ(g_ttyInfo->lastError, "<CE-2>");
    EXPECT_EQ(ReadTtyBlock(buffer, 0), 0);
    port->Feed("x");
    port->FailRead(8);
    // A failed read looks like an empty queue to the caller; only lastError tells them apart.
    EXPECT_EQ(ReadTtyBlock(buffer, 8), 0);
    EXPECT_EQ(g_ttyInfo->lastError, "<CE-8>");
    // Errors are kept only while the record asks for them.
    g_ttyInfo->showErrors = 0;
    port->FailRead(16);
    ReadTtyBlock(buffer, 8);
    // Still the earlier error and not "<CE-16>", because showErrors is off.
    EXPECT_EQ(g_ttyInfo->lastError, "<CE-8>");
}

TEST_F(Link, ReaderWithoutItsEventWarnsAndEnds) {
    ASSERT_TRUE(port->Open("com2:", nullptr));
    // The reader body is called directly here, so the flag that OpenTtyPort would have set is set
    // by hand.
    g_ttyInfo->connected = 1;
    port->FailReaderEvent(true);
    h.Run([] { TtyReaderProc(g_ttyInfo); });
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.MessageBoxes()[0].text, "Failed to create event for thread!");
    EXPECT_EQ(h.MessageBoxes()[0].caption, "TTY Error!");
    EXPECT_EQ(h.MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    // Without its event mask it ends quietly, its event closed again.
    port->FailReaderEvent(false);
    port->FailEventMask(true);
    h.Run([] { TtyReaderProc(g_ttyInfo); });
    EXPECT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(port->Snapshot().readerEvents, 0);
    // Cleared so that TearDown does not find a record that claims to be connected.
    g_ttyInfo->connected = 0;
}

// --- collecting packets from untrusted bytes -----------------------------------------

struct Collected {
    int packets = 0;
    std::vector<int> endsAt;  // the count at each completion
};

// Plays the consumer: CollectTtyByte leaves a finished packet in the buffer, so the count is noted
// and reset here. Bytes after the last packet stay in the record and carry over into the next
// call.
Collected Collect(TtyInfo& info, const std::string& bytes) {
    Collected c;
    for (char b : bytes) {
        if (CollectTtyByte(info, static_cast<uint8_t>(b))) {
            ++c.packets;
            c.endsAt.push_back(info.receiveCount);
            info.receiveCount = 0;
        }
    }
    return c;
}

TEST(TtyPackets, WithoutTerminatorsNoPacketEverAndTheBufferNeverOverflows) {
    TtyInfo info;
    // The "U" starts header mode, yet with no terminators set the packet does not end at 1000
    // bytes either. Four full buffers are dropped, 4 * 1003 = 4012, and 989 bytes remain.
    const Collected c = Collect(info, "U" + std::string(5000, 'x'));
    EXPECT_EQ(c.packets, 0);
    EXPECT_EQ(info.overruns.load(), 4u);  // 5001 bytes in a buffer of 1003
    EXPECT_LT(info.receiveCount, 1003);
}

TEST(TtyPackets, HeaderPacketsEndAtTheMinimumCount) {
    for (char head : {'U', 'H'}) {
        TtyInfo info;
        info.terminators[0] = '\r';
        info.terminatorCount = 1;
        // Of 1201 bytes the first 1000 form the packet. The other 201 begin with "x", so they are
        // not in header mode and wait for a terminator.
        const Collected c = Collect(info, head + std::string(1200, 'x'));
        ASSERT_EQ(c.packets, 1) << head;
        EXPECT_EQ(c.endsAt[0], 1000);
    }
    TtyInfo plain;
    plain.terminators[0] = '\r';
    plain.terminatorCount = 1;
    // The packet runs past the minimum count of 1000, which means nothing without a header byte,
    // and ends at "\r" as byte 1002.
    const Collected c = Collect(plain, "X" + std::string(1000, 'x') + "\r");
    ASSERT_EQ(c.packets, 1);
    EXPECT_EQ(c.endsAt[0], 1002);
    // Longer than the buffer without an end: dropped, counted, collecting goes on.
    const Collected over = Collect(plain, std::string(1003, 'y') + "ab\r");
    ASSERT_EQ(over.packets, 1);
    EXPECT_EQ(over.endsAt[0], 3);
    EXPECT_EQ(plain.overruns.load(), 1u);
}

TEST(TtyPackets, HeaderModeBelongsToThePacketItStarts) {
    TtyInfo info;
    info.terminators[0] = '\r';
    info.terminatorCount = 1;
    info.minimumCount = 4;
    // "Uabc" ends at the minimum of 4. The next packet starts with "X" and passes 4 without
    // ending, so header mode was not carried over.
    const Collected c = Collect(info, "Uabc" "Xabcdef\r");
    EXPECT_EQ(c.endsAt, (std::vector<int>{4, 8}));
}

TEST(TtyPackets, CountsOutsideTheirRangeAreHeldToIt) {
    TtyInfo info;
    // Held to 0, so the "\r" in the first slot is not compared.
    info.terminatorCount = -3;
    info.terminators[0] = '\r';
    EXPECT_EQ(Collect(info, "a\r").packets, 0);
    info.receiveCount = 0;
    // Held to 20, which makes slot 19 the last one compared; the ";" placed there still ends a
    // packet.
    info.terminatorCount = 100;
    info.terminators[19] = ';';
    EXPECT_EQ(Collect(info, "b;").endsAt, std::vector<int>{2});
    // Held to 1, so the "H" is a whole packet by itself and "z" is left over, which is why the
    // count is cleared below.
    info.minimumCount = 0;
    EXPECT_EQ(Collect(info, "Hz").endsAt, (std::vector<int>{1}));
    info.minimumCount = 1 << 30;
    info.receiveCount = 0;
    // The minimum is held to 1003, so the packet completes exactly as it fills the buffer and does
    // not count as an overrun.
    EXPECT_EQ(Collect(info, "H" + std::string(1100, 'z')).endsAt, std::vector<int>{1003});
    // An impossible count must not be used as an index. Collecting starts afresh, so "c;" ends at
    // 2.
    info.receiveCount = 5000;  // a count no buffer holds
    EXPECT_EQ(Collect(info, "c;").endsAt, std::vector<int>{2});
}

}  // namespace
