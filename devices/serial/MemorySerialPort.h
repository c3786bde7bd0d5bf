#pragma once
// A serial port in memory: the names it lets open, the bytes that "arrive"
// (Feed, from any thread) and everything the layer did to it, for tests and
// for builds without serial ports. Each failure a real port can have can be
// switched on.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "devices/serial/SerialPort.h"

namespace tty {

class MemorySerialPort : public ISerialPort {
public:
    explicit MemorySerialPort(std::set<std::string> existingPorts = {});

    bool Open(const std::string& name, std::string* error) override;
    bool IsOpen() const override;
    void Close() override;
    bool SetQueues(DWORD inBytes, DWORD outBytes) override;
    bool SetTimeouts(const PortTimeouts& timeouts) override;
    bool SetState(const PortState& state) override;
    bool SetReceiveEventMask(bool on) override;
    void Purge(bool input, bool output) override;
    bool SetDtr(bool raised) override;
    bool CreateReaderEvent() override;
    void CloseReaderEvent() override;
    WaitResult WaitForReceived(DWORD milliseconds) override;
    void CancelWait() override;
    int ReadQueued(uint8_t* buffer, int max, DWORD* errors) override;
    bool Write(const uint8_t* bytes, size_t n, DWORD* errors) override;

    // Bytes arriving on the line.
    void Feed(const std::vector<uint8_t>& bytes);
    void Feed(const std::string& text) { Feed(std::vector<uint8_t>(text.begin(), text.end())); }

    // What the layer did, read after the fact.
    struct Record {
        std::string openedName;
        int opens = 0;
        int closes = 0;
        DWORD inQueue = 0, outQueue = 0;
        PortTimeouts timeouts;
        PortState state;
        int statesApplied = 0;
        bool receiveMask = false;
        int inputPurges = 0, outputPurges = 0;
        std::vector<bool> dtr;  // every change, in order
        std::vector<uint8_t> written;
        int readerEvents = 0;   // made and not yet closed
    };
    Record Snapshot() const;
    size_t Queued() const;

    // Failures to give the layer.
    void FailState(bool fail) { Set(failState_, fail); }
    void FailReaderEvent(bool fail) { Set(failReaderEvent_, fail); }
    void FailEventMask(bool fail) { Set(failEventMask_, fail); }
    void FailWrite(DWORD errors) { Set(writeErrors_, errors); }
    void FailRead(DWORD errors) { Set(readErrors_, errors); }
    // Line errors reported with the next read, which still succeeds.
    void LineErrors(DWORD errors) { Set(lineErrors_, errors); }

private:
    template <class T>
    void Set(T& field, T value) {
        std::lock_guard<std::mutex> lock(mutex_);
        field = value;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> existing_;
    bool open_ = false;
    bool cancelled_ = false;
    std::deque<uint8_t> incoming_;
    Record record_;
    bool failState_ = false;
    bool failReaderEvent_ = false;
    bool failEventMask_ = false;
    DWORD writeErrors_ = 0;
    DWORD readErrors_ = 0;
    DWORD lineErrors_ = 0;
};

}  // namespace tty
