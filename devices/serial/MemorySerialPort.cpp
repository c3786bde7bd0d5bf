#include "devices/serial/MemorySerialPort.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tty {

MemorySerialPort::MemorySerialPort(std::set<std::string> existingPorts) : existing_(std::move(existingPorts)) {}

bool MemorySerialPort::Open(const std::string& name, std::string* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (open_) {
        if (error) *error = "the port " + name + " is already open";
        return false;
    }
    if (existing_.count(name) == 0) {
        if (error) *error = "there is no serial port " + name;
        return false;
    }
    open_ = true;
    cancelled_ = false;
    record_.openedName = name;
    ++record_.opens;
    return true;
}

bool MemorySerialPort::IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

void MemorySerialPort::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!open_) return;
        open_ = false;
        ++record_.closes;
        incoming_.clear();
    }
    changed_.notify_all();
}

bool MemorySerialPort::SetQueues(DWORD inBytes, DWORD outBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return false;
    record_.inQueue = inBytes;
    record_.outQueue = outBytes;
    return true;
}

bool MemorySerialPort::SetTimeouts(const PortTimeouts& timeouts) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return false;
    record_.timeouts = timeouts;
    return true;
}

bool MemorySerialPort::SetState(const PortState& state) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_ || failState_ || !IsValidPortState(state)) return false;
    record_.state = state;
    ++record_.statesApplied;
    return true;
}

bool MemorySerialPort::SetReceiveEventMask(bool on) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!open_ || (on && failEventMask_)) return false;
        record_.receiveMask = on;
        if (on) cancelled_ = false;
    }
    changed_.notify_all();
    return true;
}

void MemorySerialPort::Purge(bool input, bool output) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (input) {
        incoming_.clear();
        ++record_.inputPurges;
    }
    if (output) ++record_.outputPurges;
}

bool MemorySerialPort::SetDtr(bool raised) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return false;
    record_.dtr.push_back(raised);
    return true;
}

bool MemorySerialPort::CreateReaderEvent() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failReaderEvent_) return false;
    ++record_.readerEvents;
    return true;
}

void MemorySerialPort::CloseReaderEvent() {
    std::lock_guard<std::mutex> lock(mutex_);
    --record_.readerEvents;
}

WaitResult MemorySerialPort::WaitForReceived(DWORD milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!open_) return WaitResult::Failed;
    const bool woken = changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] {
        return cancelled_ || !open_ || !record_.receiveMask || !incoming_.empty();
    });
    if (cancelled_ || !open_ || !record_.receiveMask) return WaitResult::Cancelled;
    return woken ? WaitResult::Received : WaitResult::TimedOut;
}

void MemorySerialPort::CancelWait() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancelled_ = true;
    }
    changed_.notify_all();
}

int MemorySerialPort::ReadQueued(uint8_t* buffer, int max, DWORD* errors) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (errors) *errors = readErrors_ ? readErrors_ : lineErrors_;
    lineErrors_ = 0;
    if (!open_ || readErrors_) return -1;
    const int n = std::min(max, static_cast<int>(std::min<size_t>(incoming_.size(), 0x7FFFFFFF)));
    if (n <= 0) return 0;
    std::copy(incoming_.begin(), incoming_.begin() + n, buffer);
    incoming_.erase(incoming_.begin(), incoming_.begin() + n);
    return n;
}

bool MemorySerialPort::Write(const uint8_t* bytes, size_t n, DWORD* errors) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (errors) *errors = writeErrors_;
    if (!open_ || writeErrors_) return false;
    record_.written.insert(record_.written.end(), bytes, bytes + n);
    return true;
}

void MemorySerialPort::Feed(const std::vector<uint8_t>& bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!open_) return;
        incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
    }
    changed_.notify_all();
}

MemorySerialPort::Record MemorySerialPort::Snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return record_;
}

size_t MemorySerialPort::Queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return incoming_.size();
}

#ifndef _WIN32
// Builds without serial ports: a port that names none, so every open fails
// with a clear reason.
std::unique_ptr<ISerialPort> CreatePlatformSerialPort() { return std::make_unique<MemorySerialPort>(); }
#endif

}  // namespace tty
