#pragma once
// The client's end of the link with the RDS service: one hidden top-level
// window titled "RDS_SERVICEMESSAGEWINDOW". The service announces its own
// window by the registered message "RDS_SERVERAVAILABLE" (lParam: the
// service's window handle); from then on a 500 ms timer checks that the
// service window still exists. Requests go out as WM_COPYDATA, one chunk per
// message, synchronously; every chunk that comes in goes to the Listener.
//
// Everything here runs on the thread that created the window.

#include <cstdint>
#include <functional>

#include "devices/rds/Registration.h"
#include "devices/rds/TimeStamp.h"
#include "platform/ui/CWnd.h"

namespace Rds::Api {

// What the window reports to its owner (the Core).
class Listener {
public:
    virtual ~Listener() = default;
    // Every incoming message of at least 32 bytes. The data is valid only
    // during the call.
    virtual void OnChunk(const COPYDATASTRUCT* data) = 0;
    virtual void OnServerAvailable() = 0;
    virtual void OnRegistered() = 0;
    virtual void OnUnregistered() = 0;
    virtual void OnServerLost() = 0;
};

class WindowsMessagingWindow : public CWnd {
public:
    static constexpr const char* WindowTitle = "RDS_SERVICEMESSAGEWINDOW";
    static constexpr const char* ServerAvailableMessage = "RDS_SERVERAVAILABLE";
    static constexpr UINT_PTR LivenessTimerId = 0x500;
    static constexpr UINT LivenessPeriodMs = 500;
    static constexpr int MessageFilterAttempts = 6;

    using LocalClock = std::function<TimeStamp()>;

    // Creates the window at once. A failure to create it is not reported:
    // the object then has no window, and sends fail with 4 (no service).
    WindowsMessagingWindow(Listener* listener, const StartConfig& config, int32_t kind);
    ~WindowsMessagingWindow() override;

    // 0 registered (or already), 10 no service known, else the send's code.
    int32_t Register();
    // Always 0; sends the unregistration only while registered, and turns the
    // automatic registration off until the next Register.
    int32_t Unregister();
    // One request to the service: 0 delivered, 3 the service's window
    // procedure returned 0, 4 no service window known, 5 a negative length
    // or a length without a payload.
    int32_t Send(int32_t id, const void* payload, int32_t length, int32_t param1, int32_t param2);
    // Header, stamp (when given) and payload (only with a stamp) in one
    // block to `target`. 4 for no target, 5 for no header; else as Send.
    static int32_t SendCopyData(HWND target, const void* header, unsigned headerLength, const void* stamp,
                                unsigned stampLength, const void* payload, unsigned payloadLength);

    bool IsServerAvailable() const { return serverAvailable_; }
    bool IsRegistered() const { return registered_; }
    HWND ServiceWindow() const { return serviceWindow_; }
    UINT RegisteredMessage() const { return registeredMessage_; }
    bool MessageFilterApplied() const { return messageFilterApplied_; }
    bool AutoRegister() const { return autoRegister_; }
    int32_t Kind() const { return kind_; }

    // The clock whose local time goes into the registration (the system's
    // by default).
    void SetLocalClock(LocalClock clock) { clock_ = std::move(clock); }

    // Ends a window its owner no longer wants: the window is destroyed now,
    // forgets its service and listener, and is deleted now or, when one of
    // its own message handlers is still running further up the stack (an
    // owner stopped from inside a callback), once that handler returns.
    static void Dispose(WindowsMessagingWindow* window);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnTimer(UINT_PTR id) override;
    BOOL OnCopyData(HWND sender, const COPYDATASTRUCT* data) override;

private:
    LRESULT OnServerAnnounced(LPARAM serviceWindow);
    void AllowMessages();
    void CheckServer();
    void HandleServerLost();
    void ResetServerState();

    bool serverAvailable_ = false;
    UINT registeredMessage_ = 0;
    bool messageFilterApplied_ = false;
    Listener* listener_;
    bool registered_ = false;
    HWND serviceWindow_ = nullptr;
    int32_t startValue_ = 0;
    ClientKey clientKey_{};
    bool autoRegister_ = false;
    bool savedAutoRegister_ = false;
    int32_t kind_ = 0;
    LocalClock clock_;
    int handling_ = 0;  // depth of this window's message handlers on the stack
    bool deleteWhenIdle_ = false;
};

// The computer's local time, as the registration record carries it.
TimeStamp CurrentLocalTime();

}  // namespace Rds::Api
