#pragma once
// The platform side of a serial link: opening a port, its settings, waiting
// for received characters, reading and writing. The TTY layer (Tty.h) holds
// the link's logic and talks to a port only through this interface; the
// Windows build opens real ports (win32/Win32SerialPort.cpp), and
// MemorySerialPort feeds the layer from memory where no port exists.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Types.h"

namespace tty {

// Values as the Windows device-control block numbers them.
enum Parity : BYTE { kNoParity = 0, kOddParity = 1, kEvenParity = 2, kMarkParity = 3, kSpaceParity = 4 };
enum StopBits : BYTE { kOneStopBit = 0, kOne5StopBits = 1, kTwoStopBits = 2 };
enum DtrControl : BYTE { kDtrDisable = 0, kDtrEnable = 1, kDtrHandshake = 2 };
enum RtsControl : BYTE { kRtsDisable = 0, kRtsEnable = 1, kRtsHandshake = 2, kRtsToggle = 3 };

// The line settings the layer gives a port.
struct PortState {
    DWORD baudRate = 9600;
    BYTE byteSize = 8;
    BYTE parity = kNoParity;
    BYTE stopBits = kOneStopBit;
    bool binary = true;
    bool parityCheck = false;
    bool outxDsrFlow = false;
    BYTE dtrControl = kDtrEnable;
    bool outxCtsFlow = false;
    BYTE rtsControl = kRtsEnable;
    bool outX = false;  // XON/XOFF for what is sent
    bool inX = false;   // XON/XOFF for what is received
    WORD xonLimit = 0;
    WORD xoffLimit = 0;
    char xonChar = 0x11;
    char xoffChar = 0x13;

    bool operator==(const PortState&) const = default;
};

// The combinations a port accepts: 5 to 8 data bits, the five parities, the
// three stop-bit settings with 1.5 only for 5 bits and 2 not for 5 bits, a
// baud rate above 0, distinct XON and XOFF characters.
bool IsValidPortState(const PortState& state);

// Milliseconds, as the Windows COMMTIMEOUTS record gives them.
struct PortTimeouts {
    DWORD readInterval = 0;
    DWORD readTotalMultiplier = 0;
    DWORD readTotalConstant = 0;
    DWORD writeTotalMultiplier = 0;
    DWORD writeTotalConstant = 0;

    bool operator==(const PortTimeouts&) const = default;
};

// A read interval of this value with zero read totals: a read returns at
// once with what has arrived.
inline constexpr DWORD kReturnAtOnce = 0xFFFFFFFFu;

enum class WaitResult { Received, TimedOut, Cancelled, Failed };

class ISerialPort {
public:
    virtual ~ISerialPort() = default;

    // Opens the port for reading and writing, not shared, existing only.
    // On failure `error` says why, in words a user can act on.
    virtual bool Open(const std::string& name, std::string* error) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    virtual bool SetQueues(DWORD inBytes, DWORD outBytes) = 0;
    virtual bool SetTimeouts(const PortTimeouts& timeouts) = 0;
    virtual bool SetState(const PortState& state) = 0;
    // Received characters raise the port event (on), or nothing does (off).
    virtual bool SetReceiveEventMask(bool on) = 0;
    virtual void Purge(bool input, bool output) = 0;
    virtual bool SetDtr(bool raised) = 0;

    // The reader thread's own wait object, made and closed by the reader.
    virtual bool CreateReaderEvent() = 0;
    virtual void CloseReaderEvent() = 0;
    // Waits at most `milliseconds` for received characters. Cancelled once
    // CancelWait was called (from any thread) until the next SetReceiveEventMask(true).
    virtual WaitResult WaitForReceived(DWORD milliseconds) = 0;
    virtual void CancelWait() = 0;

    // Reads what has arrived, at most `max` bytes: the count (0 when nothing
    // is queued), or -1 when the read failed. `errors` gets the line's
    // error flags (0 for none) either way.
    virtual int ReadQueued(uint8_t* buffer, int max, DWORD* errors) = 0;
    // Writes all n bytes, waiting for a write that goes pending; false when
    // it fails, with the line's error flags in `errors`.
    virtual bool Write(const uint8_t* bytes, size_t n, DWORD* errors) = 0;
};

// The port each new TTY record gets: the platform's own (real ports on
// Windows; elsewhere a memory port with no ports at all) unless a factory
// is installed. Installing an empty function restores the platform's.
using SerialPortFactory = std::function<std::unique_ptr<ISerialPort>()>;
void SetSerialPortFactory(SerialPortFactory factory);
std::unique_ptr<ISerialPort> CreateSerialPort();
std::unique_ptr<ISerialPort> CreatePlatformSerialPort();

}  // namespace tty
