#pragma once
// The RDS service stand-in: a window that announces itself with the
// registered broadcast "RDS_SERVERAVAILABLE", accepts registrations whose
// record it checks (API version, flag, the time block encrypted under the
// client key), answers every request with its reply record, sends arm status,
// probe, position, button and scanner events from a script or on cue, and
// writes every chunk it receives and sends to its log, one line each.
//
// It is written on the framework's windows, so the same class runs as the
// Windows program (main.cpp) and in process on the headless backend.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devices/rds/ConnectionConfig.h"
#include "devices/rds/EventRecords.h"
#include "devices/rds/WrtlRecords.h"
#include "peers/rds/ArmSimulator.h"
#include "peers/rds/ServiceOptions.h"
#include "peers/rds/ServiceScript.h"
#include "platform/ui/CWnd.h"

namespace rds_standin {

// The record: one line per chunk or event, flushed line by line, also echoed
// to the console unless quiet.
class ServiceLog {
public:
    ServiceLog() = default;
    ~ServiceLog();
    ServiceLog(const ServiceLog&) = delete;
    ServiceLog& operator=(const ServiceLog&) = delete;

    bool Open(const std::string& path);
    void SetEcho(bool echo) { echo_ = echo; }
    void Line(uint64_t ms, const std::string& text);
    const std::vector<std::string>& Lines() const { return lines_; }  // what was written, for tests

private:
    std::FILE* file_ = nullptr;
    bool echo_ = false;
    std::vector<std::string> lines_;
};

std::string HexBytes(const uint8_t* bytes, size_t length);

class RdsService : public CWnd {
public:
    static constexpr const char* kWindowTitle = "RDS Service Stand-in";
    static constexpr UINT_PTR kTickTimer = 1;
    static constexpr UINT kTickMs = 10;
    static constexpr UINT kSendQueued = WM_APP + 1;
    static constexpr UINT kRemoteAction = WM_APP + 2;

    RdsService(ServiceOptions options, Script script, ServiceLog& log);
    ~RdsService() override;

    // Creates the window, announces the service and starts its clock.
    bool Start();
    // Called once when the stand-in ends (script exit or goodbye, the time
    // bound, a client's unregistration with --exit-on-unregister), after
    // the window is gone.
    std::function<void(int exitCode)> onEnd;
    bool Ended() const { return ended_; }

    // Milliseconds since Start.
    uint64_t Now() const;
    // Runs one action now.
    void Perform(const ScriptAction& action);
    // An action from another thread (standard input): parsed and run on the
    // window's thread; a bad one is logged and dropped.
    void PostAction(const std::string& text);

    const std::vector<HWND>& Clients() const { return clients_; }

protected:
    BOOL OnCopyData(HWND sender, const COPYDATASTRUCT* data) override;
    void OnTimer(UINT_PTR id) override;

private:
    struct Outgoing {
        HWND target;
        std::vector<uint8_t> message;
    };
    struct Pending {
        uint64_t due;
        ScriptAction action;
        int lineNumber;
    };
    struct ScanRun {
        int linesLeft = 0;
        int points = 0;
        uint64_t periodMs = 50;
        uint64_t nextLine = 0;
        bool intensity = false;
    };

    void Note(const std::string& text);
    void Announce();
    void End(int exitCode);

    bool HandleRegistration(HWND client, const uint8_t* payload, size_t length, int32_t id);
    void HandleRequest(HWND client, int32_t id, int32_t param1, int32_t param2, const uint8_t* payload,
                       size_t length);
    void Reply(HWND client, int32_t id, int32_t param1, int32_t rc, std::vector<uint8_t> payload = {});
    // Sends to every registered client.
    void Event(int32_t id, int32_t param1, int32_t param2, const std::vector<uint8_t>& payload);
    void Queue(HWND target, int32_t id, int32_t param1, int32_t param2, const std::vector<uint8_t>& payload);
    void FlushQueue();
    bool HasClient(HWND client) const;
    void DropClient(HWND client, const char* why);

    std::vector<uint8_t> StatusPayload() const;
    std::vector<uint8_t> ProbePayload() const;
    std::vector<uint8_t> PositionPayload(uint32_t flags) const;
    std::vector<uint8_t> ScanLinePayload(bool intensity, int points) const;
    std::vector<uint8_t> ParameterReply(int32_t parameterId, int32_t& rc) const;
    void SendStatus() { Event(1000, 0, 0, StatusPayload()); }
    void SendProbe() { Event(1001, 0, 0, ProbePayload()); }
    void SendPosition(uint32_t flags) { Event(1002, 0, 0, PositionPayload(flags)); }
    void RunScripts(uint64_t now);
    void Trigger(int32_t id);

    ServiceOptions options_;
    Script script_;
    ServiceLog& log_;
    ArmSimulator arm_;
    UINT announceMessage_ = 0;
    uint32_t startTick_ = 0;
    bool started_ = false;
    bool ended_ = false;

    std::vector<HWND> clients_;
    std::deque<Outgoing> queue_;
    bool flushPosted_ = false;

    std::vector<bool> atDone_;
    std::set<int> afterTriggered_;
    std::vector<Pending> pending_;
    uint64_t nextAnnounce_ = 0;
    uint64_t streamMs_ = 0;
    uint64_t nextStream_ = 0;
    uint64_t nextRelease_ = 0;
    ScanRun scan_;
    std::map<int32_t, std::optional<int32_t>> replyCodes_;  // nullopt: no answer at all

    // The arm as reported.
    std::u16string armName_;
    int32_t configurationKind_ = 0;
    int32_t connectionState_ = 1;
    std::u16string stateText_;
    uint8_t mouseMode_ = 0;
    uint8_t hasDisplay_ = 0;
    double probeDiameter_ = 6.0;
    int32_t probeType_ = 2;
    int32_t probeSubtype_ = 0;
    std::u16string probeName_ = u"Ball 6 mm";
    Rds::Api::ConnectionConfig connection_;
    std::optional<std::array<double, 3>> fixedTip_;
    std::map<int32_t, std::vector<uint8_t>> parameterValues_;
    std::map<int32_t, Rds::Api::Wrtl::WrtlItem> wrtlItems_;  // by their c word

    std::mutex remoteMutex_;
    std::deque<std::string> remoteActions_;
};

}  // namespace rds_standin
