#pragma once
// The serial TTY link for arms that talk over a COM port: one program-wide
// record with the port settings, opening and closing the port, a reader
// thread that collects received bytes into packets and hands each packet to
// a window, and block reads and writes.
//
// A packet ends at one of the record's terminator bytes or, when it began
// with "U" or "H" (header mode), once it holds the minimum count of bytes.
// Every byte from the port is outside input: the receive buffer never grows
// past its 1003 bytes. Input that fills it without completing a packet is
// dropped (an overrun) and collecting starts afresh, so a line that never
// sends a terminator costs nothing but lost bytes.
//
// The consumer of packets reads receiveBuffer/receiveCount only between
// WM_TTY_DATA and its call of AcknowledgeTtyPacket, while the reader waits.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devices/serial/SerialPort.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace tty {

// A packet is ready in the record's receive buffer.
inline constexpr UINT WM_TTY_DATA = WM_USER + 10;

enum FlowControl : BYTE {
    kFlowDsrDtr = 1,   // DSR output flow, DTR handshake
    kFlowCtsRts = 2,   // CTS output flow, RTS handshake
    kFlowXonXoff = 4,  // XON/XOFF both ways
};

inline constexpr size_t kMaxTerminators = 20;
inline constexpr size_t kReceiveBufferSize = 1003;
inline constexpr int kReadBlockSize = 1000;
inline constexpr DWORD kQueueBytes = 4096;
inline constexpr DWORD kPortTimeoutMs = 1000;
// How long the reader waits for port events before it looks at the
// connected flag again.
inline constexpr DWORD kReaderWaitMs = 100;

struct TtyInfo {
    std::unique_ptr<ISerialPort> port;  // the port object; open while connected
    BYTE portNumber = 2;                // below 5: "com%1d:", otherwise "\\.\TELNET"
    std::atomic<int> connected{0};      // the reader runs while set
    int showErrors = 1;                 // line errors are kept as "<CE-%u>" in lastError
    BYTE byteSize = 7;
    BYTE flowControl = kFlowXonXoff;
    BYTE parity = kEvenParity;
    BYTE stopBits = kOneStopBit;
    DWORD baudRate = 9600;
    void* owner = nullptr;

    std::array<uint8_t, kMaxTerminators> terminators{};
    int8_t terminatorCount = 0;
    std::array<uint8_t, kReceiveBufferSize> receiveBuffer{};
    int receiveCount = 0;
    int headerMode = 0;
    int minimumCount = 1000;

    // Set by the consumer: it has taken the packet (and, with discard, wants
    // the rest of the input dropped).
    std::atomic<uint8_t> acknowledged{0};
    std::atomic<uint8_t> discard{0};

    // The reader thread, its id while it runs.
    std::thread reader;
    std::atomic<bool> readerRunning{false};
    std::thread::id readerId;

    CString lastError;  // the last line error, "<CE-%u>"
    CString openError;  // why the last OpenTtyPort failed
    std::atomic<uint32_t> overruns{0};
    std::atomic<uint32_t> droppedPackets{0};  // complete packets no window could be told of

    std::mutex mutex;
    std::condition_variable changed;
};

// The program-wide record (null until CreateTtyInfo) and the window that
// receives WM_TTY_DATA (null: packets are dropped and counted).
extern TtyInfo* g_ttyInfo;
extern std::atomic<HWND> g_ttyNotifyWindow;

// "com%1d:" for port numbers below 5, "\\.\TELNET" for the others.
std::string TtyPortName(BYTE portNumber);
// The line settings for the record: "com%1d:9600,n,8,2", then the record's
// baud rate, data bits, parity and stop bits, its flow control, binary mode
// with parity checking, XON/XOFF limits of 100 bytes and the characters 0x11
// and 0x13.
PortState BuildTtyPortState(const TtyInfo& info);

// 1, or -1 when the record, its port object cannot be had or a record
// already exists (which then stays as it is).
int CreateTtyInfo(void* owner);
// Closes the port when connected and frees the record; false when there is none.
bool DestroyTtyInfo();
bool OpenTtyPort();
bool SetupTtyPortState();
bool CloseTtyPort();
// What the port has queued, at most max bytes; 0 when nothing is queued or
// after an error.
int ReadTtyBlock(uint8_t* buffer, int max);
bool WriteTtyBlock(const uint8_t* bytes, int n);
// The consumer has taken the packet; with discard the rest of the input is dropped.
void AcknowledgeTtyPacket(bool discard);
// The reader thread's body.
void TtyReaderProc(TtyInfo* info);
// Appends one received byte to the record's packet by the rules above; true
// when it completed the packet (left in the buffer for the consumer). A
// terminator count outside 0..20 counts as its nearest bound, a minimum
// count outside 1..1003 likewise.
bool CollectTtyByte(TtyInfo& info, uint8_t byte);

}  // namespace tty
