#include "devices/serial/Tty.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <new>
#include <system_error>
#include <vector>

#include "platform/ui/System.h"
#include "platform/ui/WindowSystem.h"

namespace tty {

TtyInfo* g_ttyInfo = nullptr;
std::atomic<HWND> g_ttyNotifyWindow{nullptr};

namespace {

void KeepLineError(TtyInfo& info, DWORD errors) {
    if (errors == 0 || !info.showErrors) return;
    std::lock_guard<std::mutex> lock(info.mutex);
    info.lastError = CString::Formatted("<CE-%u>", static_cast<unsigned>(errors));
}

// Waits until the consumer has taken the packet, or the link is closing.
void WaitForAcknowledgement(TtyInfo& info) {
    std::unique_lock<std::mutex> lock(info.mutex);
    info.changed.wait(lock, [&] { return info.acknowledged.load() != 0 || info.connected.load() == 0; });
}

// Hands a complete packet to the window; false when no window was told
// (none set, or it is gone), and the packet is then dropped.
bool DeliverPacket(TtyInfo& info) {
    info.acknowledged = 0;
    info.discard = 0;
    const HWND window = g_ttyNotifyWindow.load();
    if (!window || !::PostMessage(window, WM_TTY_DATA, 0, reinterpret_cast<LPARAM>(&info))) {
        ++info.droppedPackets;
        return false;
    }
    WaitForAcknowledgement(info);
    return true;
}

void Pause(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

std::string TtyPortName(BYTE portNumber) {
    if (portNumber >= 5) return "\\\\.\\TELNET";
    return "com" + std::to_string(portNumber) + ":";
}

PortState BuildTtyPortState(const TtyInfo& info) {
    // "com%1d:9600,n,8,2" first, then the record's own values over it.
    PortState s;
    s.baudRate = 9600;
    s.parity = kNoParity;
    s.byteSize = 8;
    s.stopBits = kTwoStopBits;
    s.baudRate = info.baudRate;
    s.byteSize = info.byteSize;
    s.parity = info.parity;
    s.stopBits = info.stopBits;
    const bool dsrDtr = (info.flowControl & kFlowDsrDtr) != 0;
    s.outxDsrFlow = dsrDtr;
    s.dtrControl = dsrDtr ? kDtrHandshake : kDtrEnable;
    const bool ctsRts = (info.flowControl & kFlowCtsRts) != 0;
    s.outxCtsFlow = ctsRts;
    s.rtsControl = ctsRts ? kRtsHandshake : kRtsEnable;
    const bool xonXoff = (info.flowControl & kFlowXonXoff) != 0;
    s.outX = xonXoff;
    s.inX = xonXoff;
    s.binary = true;
    s.parityCheck = true;
    s.xonLimit = 100;
    s.xoffLimit = 100;
    s.xonChar = 0x11;
    s.xoffChar = 0x13;
    return s;
}

bool CollectTtyByte(TtyInfo& info, uint8_t byte) {
    constexpr int kCapacity = static_cast<int>(kReceiveBufferSize);
    if (info.receiveCount < 0 || info.receiveCount >= kCapacity) {
        // A count the buffer cannot hold (set from outside): start afresh.
        info.receiveCount = 0;
        ++info.overruns;
    }
    if (info.receiveCount == 0) info.headerMode = (byte == 'U' || byte == 'H') ? 1 : 0;
    info.receiveBuffer[static_cast<size_t>(info.receiveCount++)] = byte;

    const int terminators = std::clamp<int>(info.terminatorCount, 0, static_cast<int>(kMaxTerminators));
    bool complete = false;
    if (terminators > 0) {
        complete = std::find(info.terminators.begin(), info.terminators.begin() + terminators, byte) !=
                   info.terminators.begin() + terminators;
        if (!complete && info.headerMode)
            complete = info.receiveCount >= std::clamp(info.minimumCount, 1, kCapacity);
    }
    if (!complete && info.receiveCount >= kCapacity) {
        // Full without an end in sight: drop what was collected.
        info.receiveCount = 0;
        ++info.overruns;
    }
    return complete;
}

int CreateTtyInfo(void* owner) {
    if (g_ttyInfo) return -1;
    TtyInfo* info = new (std::nothrow) TtyInfo;
    if (!info) return -1;
    try {
        info->port = CreateSerialPort();
    } catch (const std::bad_alloc&) {
        info->port.reset();
    }
    if (!info->port) {
        delete info;
        return -1;
    }
    info->owner = owner;
    g_ttyInfo = info;
    return 1;
}

bool DestroyTtyInfo() {
    if (!g_ttyInfo) return false;
    if (g_ttyInfo->connected.load()) CloseTtyPort();
    if (g_ttyInfo->reader.joinable()) g_ttyInfo->reader.join();
    delete g_ttyInfo;
    g_ttyInfo = nullptr;
    return true;
}

bool SetupTtyPortState() {
    if (!g_ttyInfo || !g_ttyInfo->port) return false;
    return g_ttyInfo->port->SetState(BuildTtyPortState(*g_ttyInfo));
}

bool OpenTtyPort() {
    TtyInfo* info = g_ttyInfo;
    if (!info || !info->port) return false;
    if (info->connected.load() || info->port->IsOpen()) {
        info->openError = "the port is already open";
        return false;
    }
    if (info->reader.joinable()) info->reader.join();  // the reader of an earlier opening
    const std::string name = TtyPortName(info->portNumber);
    std::string error;
    if (!info->port->Open(name, &error)) {
        info->openError = CString(("Cannot open the serial port \"" + name + "\": " + error).c_str());
        return false;
    }
    ISerialPort& port = *info->port;
    port.SetReceiveEventMask(true);
    port.SetQueues(kQueueBytes, kQueueBytes);
    port.Purge(true, true);
    port.SetTimeouts(PortTimeouts{kReturnAtOnce, 0, kPortTimeoutMs, 0, kPortTimeoutMs});

    if (SetupTtyPortState()) {
        info->connected = 1;
        try {
            info->readerRunning = true;
            info->reader = std::thread(TtyReaderProc, info);
            port.SetDtr(true);
            info->openError.Empty();
            return true;
        } catch (const std::system_error&) {
            info->readerRunning = false;
            info->openError = "the reader thread could not be started";
        }
    } else {
        info->openError = CString(("The serial port \"" + name + "\" refused its settings").c_str());
    }
    info->connected = 0;
    port.Close();
    return false;
}

bool CloseTtyPort() {
    TtyInfo* info = g_ttyInfo;
    if (!info || !info->port) return false;
    ISerialPort& port = *info->port;
    info->connected = 0;
    port.SetReceiveEventMask(false);
    port.CancelWait();
    info->changed.notify_all();  // a reader waiting for its packet's consumer stops waiting
    // Until the reader has ended, this thread's messages go on being
    // handled (a consumer may be in the middle of a packet), and what
    // arrives is dropped.
    while (info->readerRunning.load()) {
        fw::ProcessPendingMessages();
        port.Purge(true, false);
        Pause(1);
    }
    if (info->reader.joinable()) info->reader.join();
    port.SetDtr(false);
    port.Purge(true, true);
    port.Close();
    return true;
}

int ReadTtyBlock(uint8_t* buffer, int max) {
    TtyInfo* info = g_ttyInfo;
    if (!info || !info->port || !buffer || max <= 0) return 0;
    DWORD errors = 0;
    const int n = info->port->ReadQueued(buffer, max, &errors);
    KeepLineError(*info, errors);
    return n < 0 ? 0 : std::min(n, max);
}

bool WriteTtyBlock(const uint8_t* bytes, int n) {
    TtyInfo* info = g_ttyInfo;
    if (!info || !info->port || n < 0 || (n > 0 && !bytes)) return false;
    if (n == 0) return true;
    DWORD errors = 0;
    const bool written = info->port->Write(bytes, static_cast<size_t>(n), &errors);
    if (!written) KeepLineError(*info, errors);
    return written;
}

void AcknowledgeTtyPacket(bool discard) {
    TtyInfo* info = g_ttyInfo;
    if (!info) return;
    {
        std::lock_guard<std::mutex> lock(info->mutex);
        info->discard = discard ? 1 : 0;
        info->acknowledged = 1;
    }
    info->changed.notify_all();
}

void TtyReaderProc(TtyInfo* info) {
    if (!info || !info->port) return;
    ISerialPort& port = *info->port;
    info->readerId = std::this_thread::get_id();
    const auto finish = [&] {
        info->readerId = std::thread::id();
        info->readerRunning = false;
    };
    if (!port.CreateReaderEvent()) {
        fw::System().MessageBox(nullptr, "Failed to create event for thread!", "TTY Error!", MB_OK | MB_ICONWARNING);
        finish();
        return;
    }
    if (!port.SetReceiveEventMask(true)) {
        port.CloseReaderEvent();
        finish();
        return;
    }
    std::vector<uint8_t> block(static_cast<size_t>(kReadBlockSize));
    while (info->connected.load()) {
        const WaitResult waited = port.WaitForReceived(kReaderWaitMs);
        if (waited == WaitResult::TimedOut) continue;
        if (waited != WaitResult::Received) {
            Pause(10);  // a port that keeps failing is not asked again at once
            continue;
        }
        bool dropRest = false;
        while (!dropRest && info->connected.load()) {
            const int n = ReadTtyBlock(block.data(), kReadBlockSize);
            if (n <= 0) break;
            for (int i = 0; i < n && info->connected.load(); ++i) {
                if (!CollectTtyByte(*info, block[static_cast<size_t>(i)])) continue;
                const bool discard = DeliverPacket(*info) && info->discard.load();
                // The next packet starts empty also after a discard: kept,
                // the taken packet's bytes would lead the next one.
                info->receiveCount = 0;
                if (discard) {
                    port.Purge(true, false);
                    dropRest = true;
                    break;
                }
            }
        }
    }
    port.CloseReaderEvent();
    finish();
}

}  // namespace tty
