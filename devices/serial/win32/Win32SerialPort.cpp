// Serial ports of Windows: CreateFileW with overlapped I/O, the device-control
// block, COMMTIMEOUTS, and WaitCommEvent for received characters.
#include <windows.h>

#include "devices/serial/SerialPort.h"
#include "devices/win32/Win32Text.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace tty {
namespace {

using devices::win32::Wide;

// The code is kept in the text either way: "system error 2" when the system has no message for it,
// otherwise the message followed by "(error 2)".
std::string SystemText(DWORD code) {
    const std::string message = devices::win32::SystemMessage(code);
    return message.empty() ? "system error " + std::to_string(code) : message + " (error " + std::to_string(code) + ")";
}

// One overlapped handle serves the reader's wait, a read and a write, which may run at the same
// time on different threads. Reads and writes finish within their call and keep their OVERLAPPED
// on the stack; the wait can outlast a call, so its state is held in members.
class Win32SerialPort : public ISerialPort {
public:
    // The read and write operations each have an event of their own,
    // manual-reset as overlapped I/O needs; the cancel event wakes the
    // reader's wait from another thread.
    bool Init() {
        readEvent_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        writeEvent_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        cancelEvent_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // On failure the destructor closes whichever events were created.
        return readEvent_ && writeEvent_ && cancelEvent_;
    }
    ~Win32SerialPort() override {
        // The handle goes before the events, since operations on the handle signal them.
        Close();
        CloseReaderEvent();
        for (HANDLE h : {readEvent_, writeEvent_, cancelEvent_})
            if (h) CloseHandle(h);
    }

    bool Open(const std::string& name, std::string* error) override {
        // Opening again would overwrite the handle and leak it.
        if (handle_ != INVALID_HANDLE_VALUE) {
            if (error) *error = "the port is already open";
            return false;
        }
        // Share mode 0 keeps other programs off the port while it is open. The overlapped flag is
        // what lets a wait, a read and a write be pending together on one handle.
        handle_ = CreateFileW(Wide(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            if (error) *error = SystemText(GetLastError());
            return false;
        }
        name_ = name;
        waitPending_ = false;
        // The cancel event stays set until it is reset, so a cancel left from the last session
        // would end the first wait of this one.
        ResetEvent(cancelEvent_);
        return true;
    }
    bool IsOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }
    void Close() override {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        CancelIo(handle_);
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        waitPending_ = false;
    }

    bool SetQueues(DWORD inBytes, DWORD outBytes) override { return IsOpen() && SetupComm(handle_, inBytes, outBytes); }

    bool SetTimeouts(const PortTimeouts& t) override {
        if (!IsOpen()) return false;
        COMMTIMEOUTS timeouts{t.readInterval, t.readTotalMultiplier, t.readTotalConstant, t.writeTotalMultiplier,
                              t.writeTotalConstant};
        return SetCommTimeouts(handle_, &timeouts) != FALSE;
    }

    bool SetState(const PortState& s) override {
        if (!IsOpen()) return false;
        DCB dcb{};
        dcb.DCBlength = sizeof(dcb);
        // Reading the current block first supplies the fields that are not assigned below.
        if (!GetCommState(handle_, &dcb)) return false;
        // The state carries every field the layer sets (its defaults are
        // those of the port description it starts from); the rest stays as
        // the driver has it.
        dcb.BaudRate = s.baudRate;
        dcb.ByteSize = s.byteSize;
        dcb.Parity = s.parity;
        dcb.StopBits = s.stopBits;
        dcb.fBinary = s.binary;
        dcb.fParity = s.parityCheck;
        dcb.fOutxDsrFlow = s.outxDsrFlow;
        dcb.fDtrControl = s.dtrControl;
        dcb.fOutxCtsFlow = s.outxCtsFlow;
        dcb.fRtsControl = s.rtsControl;
        dcb.fOutX = s.outX;
        dcb.fInX = s.inX;
        dcb.XonLim = s.xonLimit;
        dcb.XoffLim = s.xoffLimit;
        dcb.XonChar = s.xonChar;
        dcb.XoffChar = s.xoffChar;
        return SetCommState(handle_, &dcb) != FALSE;
    }

    bool SetReceiveEventMask(bool on) override {
        if (!IsOpen()) return false;
        if (on) ResetEvent(cancelEvent_);
        // Changing the mask also ends a pending WaitCommEvent, which then reports an empty mask;
        // Result turns that into Cancelled.
        return SetCommMask(handle_, on ? EV_RXCHAR : 0) != FALSE;
    }

    void Purge(bool input, bool output) override {
        if (!IsOpen()) return;
        DWORD flags = 0;
        // ABORT ends transfers under way and CLEAR empties the queue, so a read that is waiting in
        // ReadQueued returns as failed.
        if (input) flags |= PURGE_RXABORT | PURGE_RXCLEAR;
        if (output) flags |= PURGE_TXABORT | PURGE_TXCLEAR;
        PurgeComm(handle_, flags);
    }

    bool SetDtr(bool raised) override { return IsOpen() && EscapeCommFunction(handle_, raised ? SETDTR : CLRDTR); }

    bool CreateReaderEvent() override {
        // An existing event is kept, since a pending wait may be using it.
        if (!waitEvent_) waitEvent_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        return waitEvent_ != nullptr;
    }
    void CloseReaderEvent() override {
        if (!waitEvent_) return;
        if (waitPending_ && IsOpen()) {
            // The pending wait writes into this object: it must be over first.
            SetCommMask(handle_, 0);
            DWORD ignored = 0;
            // TRUE blocks until the driver is done with waitOverlapped_ and eventMask_. Clearing
            // the mask above is what ends the wait; otherwise this could block until a byte came.
            GetOverlappedResult(handle_, &waitOverlapped_, &ignored, TRUE);
        }
        waitPending_ = false;
        CloseHandle(waitEvent_);
        waitEvent_ = nullptr;
    }

    WaitResult WaitForReceived(DWORD milliseconds) override {
        if (!IsOpen() || !waitEvent_) return WaitResult::Failed;
        // A new wait is started only when none is pending, because the driver is still writing to
        // the members reset here.
        if (!waitPending_) {
            ResetEvent(waitEvent_);
            waitOverlapped_ = OVERLAPPED{};
            waitOverlapped_.hEvent = waitEvent_;
            eventMask_ = 0;
            // The event had already happened, so nothing is pending and the mask is valid at once.
            if (WaitCommEvent(handle_, &eventMask_, &waitOverlapped_)) return Result(eventMask_);
            if (GetLastError() != ERROR_IO_PENDING) return WaitResult::Failed;
            waitPending_ = true;
        }
        // A pending wait stays pending across time-outs: the next call goes on with it.
        const HANDLE waits[2] = {waitEvent_, cancelEvent_};
        // When both events are set, the lower index wins, so received data is reported ahead of a
        // cancel.
        const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, milliseconds);
        if (woken == WAIT_TIMEOUT) return WaitResult::TimedOut;
        // The cancel event is not reset and the wait stays pending. Later calls report Cancelled
        // too unless data is ready, and CloseReaderEvent settles the wait.
        if (woken == WAIT_OBJECT_0 + 1) return WaitResult::Cancelled;
        if (woken != WAIT_OBJECT_0) return WaitResult::Failed;
        // The operation is over whether or not it succeeded, so the flag is cleared before the
        // result is checked.
        waitPending_ = false;
        DWORD ignored = 0;
        if (!GetOverlappedResult(handle_, &waitOverlapped_, &ignored, FALSE)) return WaitResult::Failed;
        return Result(eventMask_);
    }

    // The event stays set, so a cancel that comes just before the reader starts to wait is not
    // lost.
    void CancelWait() override { SetEvent(cancelEvent_); }

    int ReadQueued(uint8_t* buffer, int max, DWORD* errors) override {
        if (errors) *errors = 0;
        if (!IsOpen()) return -1;
        // Held from counting the queue to the end of the read, so two callers cannot count the
        // same bytes or share readEvent_ at once.
        std::lock_guard<std::mutex> lock(readMutex_);
        COMSTAT status{};
        DWORD lineErrors = 0;
        // Fetches the error flags and resets them, so each error is reported once, even when the
        // read that follows succeeds.
        ClearCommError(handle_, &lineErrors, &status);
        if (errors) *errors = lineErrors;
        // Asking only for what is queued keeps ReadFile from waiting for more: with max 8, ten
        // queued bytes give 8 and two give 2. max must not be negative, as the cast would make it
        // huge.
        const DWORD length = std::min<DWORD>(static_cast<DWORD>(max), status.cbInQue);
        if (length == 0) return 0;
        OVERLAPPED overlapped{};
        overlapped.hEvent = readEvent_;
        ResetEvent(readEvent_);
        DWORD read = 0;
        if (!ReadFile(handle_, buffer, length, &read, &overlapped)) {
            if (GetLastError() != ERROR_IO_PENDING) return Failure(errors);
            OutputDebugStringW(L"\n\rIO Pending");
            // TRUE waits for the end, which is needed because the driver uses the caller's buffer
            // and the OVERLAPPED on this stack until then.
            if (!GetOverlappedResult(handle_, &overlapped, &read, TRUE)) return Failure(errors);
        }
        return static_cast<int>(std::min<DWORD>(read, length));
    }

    bool Write(const uint8_t* bytes, size_t n, DWORD* errors) override {
        if (errors) *errors = 0;
        // WriteFile takes a 32-bit count, so a larger n would be cut off by the cast below.
        if (!IsOpen() || n > MAXDWORD) return false;
        std::lock_guard<std::mutex> lock(writeMutex_);
        OVERLAPPED overlapped{};
        overlapped.hEvent = writeEvent_;
        ResetEvent(writeEvent_);
        DWORD written = 0;
        if (!WriteFile(handle_, bytes, static_cast<DWORD>(n), &written, &overlapped)) {
            if (GetLastError() != ERROR_IO_PENDING || !GetOverlappedResult(handle_, &overlapped, &written, TRUE)) {
                Failure(errors);
                return false;
            }
        }
        // A write that times out can end without an error but short, for example 2 of 3 bytes;
        // that counts as failure, with the error flags left at 0.
        return written == n;
    }

private:
    static WaitResult Result(DWORD mask) { return (mask & EV_RXCHAR) ? WaitResult::Received : WaitResult::Cancelled; }

    // The line's error flags after a failed transfer; always -1.
    int Failure(DWORD* errors) {
        DWORD lineErrors = 0;
        COMSTAT status{};
        ClearCommError(handle_, &lineErrors, &status);
        if (errors) *errors = lineErrors;
        return -1;
    }

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::string name_;
    HANDLE readEvent_ = nullptr;
    HANDLE writeEvent_ = nullptr;
    HANDLE cancelEvent_ = nullptr;
    HANDLE waitEvent_ = nullptr;
    OVERLAPPED waitOverlapped_{};
    DWORD eventMask_ = 0;
    // True from the moment a wait goes pending until it completes or the port or reader event is
    // closed; it carries the wait across time-outs.
    bool waitPending_ = false;
    // Reads and writes have separate locks, so a slow write does not hold up a read.
    std::mutex readMutex_;
    std::mutex writeMutex_;
};

}  // namespace

std::unique_ptr<ISerialPort> CreatePlatformSerialPort() {
    auto port = std::make_unique<Win32SerialPort>();
    // Without all three events there is no port object, and CreateTtyInfo then answers -1.
    if (!port->Init()) return nullptr;
    return port;
}

}  // namespace tty
