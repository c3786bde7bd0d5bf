#include "devices/rds/WindowsMessagingWindow.h"

#include <ctime>
#include <new>
#include <vector>

#include "devices/rds/Chunk.h"
#include "devices/rds/Des.h"
#include "devices/rds/MessageFilter.h"
#include "devices/rds/ReturnCodes.h"
#include "platform/ui/System.h"

namespace Rds::Api {

TimeStamp CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    TimeStamp time;
    time.year = static_cast<uint16_t>(local.tm_year + 1900);
    time.month = static_cast<uint16_t>(local.tm_mon + 1);
    time.dayOfWeek = static_cast<uint16_t>(local.tm_wday);
    time.day = static_cast<uint16_t>(local.tm_mday);
    time.hour = static_cast<uint16_t>(local.tm_hour);
    time.minute = static_cast<uint16_t>(local.tm_min);
    time.second = static_cast<uint16_t>(local.tm_sec);
    return time;
}

WindowsMessagingWindow::WindowsMessagingWindow(Listener* listener, const StartConfig& config, int32_t kind)
    : listener_(listener),
      startValue_(config.startValue),
      clientKey_(config.clientKey),
      autoRegister_(config.autoRegister),
      savedAutoRegister_(config.autoRegister),
      kind_(kind),
      clock_(CurrentLocalTime) {
    CreateMessageWindow(WindowTitle);
    registeredMessage_ = ::RegisterWindowMessage(ServerAvailableMessage);
    // Message 0 would catch WM_NULL: a failed registration maps nothing, and
    // the client then simply never hears of a service.
    if (registeredMessage_ != 0) {
        MapMessage(registeredMessage_, [this](WPARAM, LPARAM lParam) { return OnServerAnnounced(lParam); });
    }
    for (int attempt = 0; attempt < MessageFilterAttempts && !messageFilterApplied_; ++attempt) AllowMessages();
}

WindowsMessagingWindow::~WindowsMessagingWindow() = default;

void WindowsMessagingWindow::Dispose(WindowsMessagingWindow* window) {
    if (!window) return;
    window->listener_ = nullptr;
    window->autoRegister_ = false;
    window->savedAutoRegister_ = false;
    window->ResetServerState();
    window->DestroyWindow();
    if (window->handling_ > 0) {
        window->deleteWhenIdle_ = true;
    } else {
        delete window;
    }
}

LRESULT WindowsMessagingWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    ++handling_;
    LRESULT result = 0;
    try {
        result = CWnd::WindowProc(message, wParam, lParam);
    } catch (...) {
        if (--handling_ == 0 && deleteWhenIdle_) delete this;
        throw;
    }
    if (--handling_ == 0 && deleteWhenIdle_) delete this;
    return result;
}

void WindowsMessagingWindow::AllowMessages() {
    if (messageFilterApplied_ || !m_hWnd) return;
    messageFilterApplied_ = AllowMessagesThroughFilter(m_hWnd, registeredMessage_);
}

LRESULT WindowsMessagingWindow::OnServerAnnounced(LPARAM serviceWindow) {
    if (serverAvailable_) return 0;
    HWND service = reinterpret_cast<HWND>(serviceWindow);
    // The announcement is a broadcast any program can send: one that names no
    // live window would make the client wait for a service that is not there
    // and ignore the real one's announcement until the liveness check.
    if (!::IsWindow(service)) return 0;
    serviceWindow_ = service;
    serverAvailable_ = true;
    SetTimer(LivenessTimerId, LivenessPeriodMs);
    if (listener_) listener_->OnServerAvailable();
    if (autoRegister_) Register();
    return 0;
}

void WindowsMessagingWindow::OnTimer(UINT_PTR id) {
    if (id == LivenessTimerId) {
        CheckServer();
        return;
    }
    CWnd::OnTimer(id);
}

void WindowsMessagingWindow::CheckServer() {
    if (!::IsWindow(serviceWindow_)) HandleServerLost();
}

void WindowsMessagingWindow::ResetServerState() {
    serviceWindow_ = nullptr;
    serverAvailable_ = false;
    registered_ = false;
}

void WindowsMessagingWindow::HandleServerLost() {
    ResetServerState();
    KillTimer(LivenessTimerId);
    if (listener_) listener_->OnServerLost();
}

BOOL WindowsMessagingWindow::OnCopyData(HWND, const COPYDATASTRUCT* data) {
    if (data && data->lpData && data->cbData >= ChunkHeaderSize) {
        const ByteSpan bytes = AsBytes(data->lpData, data->cbData);
        // The going-away chunk resets the link first and is then delivered
        // like any other chunk.
        if (ReadField<int32_t>(bytes, 0) == ServiceGoingAwayId) HandleServerLost();
        if (listener_) listener_->OnChunk(data);
    }
    return static_cast<BOOL>(Default());
}

int32_t WindowsMessagingWindow::Send(int32_t id, const void* payload, int32_t length, int32_t param1,
                                     int32_t param2) {
    if (length < 0 || (length > 0 && !payload)) return RdsBadParameter;
    if (static_cast<uint64_t>(length) + ClientStampSize > static_cast<uint64_t>(INT32_MAX)) return RdsBadParameter;
    sRDSChunk header;
    header.id = id;
    header.param1 = param1;
    header.param2 = param2;
    header.size = length + static_cast<int32_t>(ClientStampSize);
    const Bytes headerBytes = EncodeChunkHeader(header);
    // Only the low 32 bits of the handle travel: window handles are 32-bit
    // values on every Windows, also in 64-bit programs.
    const auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_hWnd));
    const Bytes stampBytes = EncodeClientStamp(ClientStamp{handle});
    return SendCopyData(serviceWindow_, headerBytes.data(), static_cast<unsigned>(headerBytes.size()),
                        stampBytes.data(), static_cast<unsigned>(stampBytes.size()), payload,
                        static_cast<unsigned>(length));
}

int32_t WindowsMessagingWindow::SendCopyData(HWND target, const void* header, unsigned headerLength,
                                             const void* stamp, unsigned stampLength, const void* payload,
                                             unsigned payloadLength) {
    if (!target) return RdsInvalidHandle;
    if (!header || headerLength == 0) return RdsBadParameter;
    if (!stamp) stampLength = 0;
    if (!stamp || !payload) payloadLength = 0;
    const uint64_t total = uint64_t{headerLength} + stampLength + payloadLength;
    if (total > UINT32_MAX) return RdsBadParameter;
    std::vector<uint8_t> block;
    try {
        block.resize(static_cast<size_t>(total));
    } catch (const std::bad_alloc&) {
        return RdsInternalError;
    }
    const auto* h = static_cast<const uint8_t*>(header);
    std::copy(h, h + headerLength, block.begin());
    if (stampLength > 0) {
        const auto* s = static_cast<const uint8_t*>(stamp);
        std::copy(s, s + stampLength, block.begin() + headerLength);
        if (payloadLength > 0) {
            const auto* p = static_cast<const uint8_t*>(payload);
            std::copy(p, p + payloadLength, block.begin() + headerLength + stampLength);
        }
    }
    COPYDATASTRUCT data{};
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(block.size());
    data.lpData = block.data();
    // The client's handle travels in the stamp only; wParam stays 0.
    const LRESULT result = ::SendMessage(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    return result == 0 ? RdsExecutionFailed : RdsSuccess;
}

int32_t WindowsMessagingWindow::Register() {
    if (!serverAvailable_) return RdsNotInitialized;
    if (registered_) return RdsSuccess;
    autoRegister_ = savedAutoRegister_;
    StartConfig config;
    config.startValue = startValue_;
    config.clientKey = clientKey_;
    const Bytes record = EncodeRegistrationRecord(MakeRegistrationRecord(config, clock_()));
    const int32_t result = Send(RegistrationRequestId(kind_), record.data(), static_cast<int32_t>(record.size()), 0, 0);
    if (result != RdsSuccess) return result;
    registered_ = true;
    if (listener_) listener_->OnRegistered();
    return RdsSuccess;
}

int32_t WindowsMessagingWindow::Unregister() {
    if (!registered_) return RdsSuccess;
    Send(UnregisterRequestId, nullptr, 0, 0, 0);
    savedAutoRegister_ = autoRegister_;
    autoRegister_ = false;
    registered_ = false;
    if (listener_) listener_->OnUnregistered();
    return RdsSuccess;
}

}  // namespace Rds::Api
