#include "peers/rds/RdsService.h"

#include <cmath>
#include <ctime>

#include "devices/rds/Chunk.h"
#include "devices/rds/DcScriptRecords.h"
#include "devices/rds/DisplayRecords.h"
#include "devices/rds/Entry2232.h"
#include "devices/rds/ParameterRecords.h"
#include "devices/rds/ParameterTable.h"
#include "devices/rds/Payload2202.h"
#include "devices/rds/Payload2206.h"
#include "devices/rds/Payload2215.h"
#include "devices/rds/Registration.h"
#include "devices/rds/Reply2081.h"
#include "devices/rds/ReplyRecords.h"
#include "devices/rds/ReturnCodes.h"
#include "devices/rds/ScanRecords.h"
#include "devices/rds/WindowsMessagingWindow.h"
#include "devices/rds/WrtlRecords.h"
#include "platform/ui/System.h"

namespace rds_standin {
namespace {

using Rds::Api::Bytes;
using Rds::Api::ByteSpan;

// Every top-level window of the desktop receives a message posted here.
const HWND kBroadcast = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xFFFF));

constexpr uint32_t kTriggered = Rds::Api::ArmDataRecord::TriggeredPositionFlag;
constexpr uint32_t kScanStarted = Rds::Api::ArmDataRecord::ScanStartedFlag;
constexpr uint32_t kScanTrigger = Rds::Api::ArmDataRecord::ScanTriggerActiveFlag;
constexpr uint32_t kScanEnded = Rds::Api::ArmDataRecord::ScanEndedFlag;

// Window handles are 32-bit values, sign-extended in 64-bit programs.
HWND HandleFromStamp(uint32_t stamp) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(stamp)));
}

std::string HandleText(HWND hwnd) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd)));
    return text;
}

std::u16string Wide(const std::string& text) { return fw::Utf8ToUtf16(text); }

// The four bytes of a registration's time block at a local time.
std::array<uint8_t, 4> TimeBytes(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    return {static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_mon + 1),
            static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min)};
}

}  // namespace

// --- the log ---------------------------------------------------------------------------

ServiceLog::~ServiceLog() {
    if (file_) std::fclose(file_);
}

bool ServiceLog::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void ServiceLog::Line(uint64_t ms, const std::string& text) {
    const std::string line = std::to_string(ms) + " " + text;
    lines_.push_back(line);
    if (file_) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (echo_) {
        std::fputs(line.size() > 200 ? (line.substr(0, 197) + "...").c_str() : line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

// --- life cycle ---------------------------------------------------------------------------

RdsService::RdsService(ServiceOptions options, Script script, ServiceLog& log)
    : options_(std::move(options)), script_(std::move(script)), log_(log), atDone_(script_.lines.size(), false) {
    armName_ = Wide(options_.armName);
    connectionState_ = options_.armConnected ? 1 : 0;
    streamMs_ = options_.streamMs;
    connection_.deviceKind = 3;
    connection_.controlPack = 10;
    connection_.connection = 1;
    MapMessage(kSendQueued, [this](WPARAM, LPARAM) {
        flushPosted_ = false;
        FlushQueue();
        return LRESULT{0};
    });
    MapMessage(kRemoteAction, [this](WPARAM, LPARAM) {
        std::deque<std::string> actions;
        {
            std::lock_guard<std::mutex> lock(remoteMutex_);
            actions.swap(remoteActions_);
        }
        for (const std::string& text : actions) {
            ScriptAction action;
            std::string error;
            if (!ParseAction(text, action, error)) {
                Note("input refused: " + error);
                continue;
            }
            Note("input " + action.source);
            Perform(action);
        }
        return LRESULT{0};
    });
}

RdsService::~RdsService() = default;

uint64_t RdsService::Now() const { return started_ ? static_cast<uint32_t>(::GetTickCount() - startTick_) : 0; }

void RdsService::Note(const std::string& text) { log_.Line(Now(), "note " + text); }

bool RdsService::Start() {
    if (!CreateMessageWindow(kWindowTitle)) return false;
    announceMessage_ = ::RegisterWindowMessage(Rds::Api::WindowsMessagingWindow::ServerAvailableMessage);
    startTick_ = static_cast<uint32_t>(::GetTickCount());
    started_ = true;
    Note("started window=" + HandleText(m_hWnd) + " key=" +
         (options_.clientKeyText.empty() ? std::string("none") : options_.clientKeyText));
    Announce();
    SetTimer(kTickTimer, kTickMs);
    return true;
}

void RdsService::Announce() {
    nextAnnounce_ = Now() + options_.announceMs;
    if (::PostMessage(kBroadcast, announceMessage_, 0, reinterpret_cast<LPARAM>(m_hWnd))) {
        Note("announced");
        return;
    }
    // A window system without broadcasts (the in-process one of the tests):
    // the client's window by its title.
    if (HWND client = ::FindWindow(Rds::Api::WindowsMessagingWindow::WindowTitle)) {
        ::PostMessage(client, announceMessage_, 0, reinterpret_cast<LPARAM>(m_hWnd));
        Note("announced to " + HandleText(client));
    } else {
        Note("announced to nobody");
    }
}

void RdsService::End(int exitCode) {
    if (ended_) return;
    ended_ = true;
    Note("end code=" + std::to_string(exitCode));
    KillTimer(kTickTimer);
    DestroyWindow();
    if (onEnd) onEnd(exitCode);
}

void RdsService::PostAction(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(remoteMutex_);
        remoteActions_.push_back(text);
    }
    PostMessage(kRemoteAction);
}

// --- clients -------------------------------------------------------------------------------

bool RdsService::HasClient(HWND client) const {
    for (HWND c : clients_) {
        if (c == client) return true;
    }
    return false;
}

void RdsService::DropClient(HWND client, const char* why) {
    for (auto it = clients_.begin(); it != clients_.end(); ++it) {
        if (*it == client) {
            clients_.erase(it);
            Note(std::string("client ") + HandleText(client) + " " + why);
            break;
        }
    }
    if (clients_.empty()) nextAnnounce_ = Now() + options_.announceMs;
}

void RdsService::Queue(HWND target, int32_t id, int32_t param1, int32_t param2, const Bytes& payload) {
    Rds::Api::sRDSChunk header;
    header.id = id;
    header.param1 = param1;
    header.param2 = param2;
    header.size = static_cast<int32_t>(payload.size());
    queue_.push_back(Outgoing{target, Rds::Api::BuildIncomingMessage(header, payload)});
    // Answers go out after the request's own message has returned, as
    // messages of their own: the client's send is synchronous and must not
    // get its answer inside it.
    if (!flushPosted_) flushPosted_ = PostMessage(kSendQueued) != FALSE;
}

void RdsService::FlushQueue() {
    while (!queue_.empty()) {
        Outgoing out = std::move(queue_.front());
        queue_.pop_front();
        if (!::IsWindow(out.target)) {
            DropClient(out.target, "gone");
            continue;
        }
        const ByteSpan bytes(out.message);
        const Rds::Api::IncomingMessage parsed = Rds::Api::ParseIncomingMessage(bytes);
        log_.Line(Now(), "sent id=" + std::to_string(parsed.header.id) + " p1=" + std::to_string(parsed.header.param1) +
                             " p2=" + std::to_string(parsed.header.param2) + " bytes=" +
                             std::to_string(out.message.size()) + " to=" + HandleText(out.target) +
                             " payload=" + standin::HexText(parsed.payload.data(), parsed.payload.size(), false));
        COPYDATASTRUCT data{};
        data.cbData = static_cast<DWORD>(out.message.size());
        data.lpData = out.message.data();
        ::SendMessage(out.target, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
        if (ended_) return;
    }
}

void RdsService::Reply(HWND client, int32_t id, int32_t param1, int32_t rc, Bytes payload) {
    // A failed request is answered with its code only.
    if (rc != Rds::Api::RdsSuccess) payload.clear();
    Queue(client, id, param1, rc, payload);
}

void RdsService::Event(int32_t id, int32_t param1, int32_t param2, const Bytes& payload) {
    if (clients_.empty()) {
        Note("no client for event " + std::to_string(id));
        return;
    }
    for (HWND client : clients_) Queue(client, id, param1, param2, payload);
}

// --- incoming ------------------------------------------------------------------------------

BOOL RdsService::OnCopyData(HWND, const COPYDATASTRUCT* data) {
    if (ended_ || !data) return FALSE;
    const auto* bytes = static_cast<const uint8_t*>(data->lpData);
    const size_t length = bytes ? data->cbData : 0;
    const auto parsed = Rds::Api::TryDecode([&] { return Rds::Api::ParseOutgoingMessage(ByteSpan(bytes, length)); });
    if (!parsed) {
        log_.Line(Now(), "recv bytes=" + std::to_string(length) +
                             " malformed=" + standin::HexText(bytes, length, false) + " fault=" + parsed.Message());
        return FALSE;
    }
    const Rds::Api::OutgoingMessage& message = parsed.Value();
    const HWND client = HandleFromStamp(message.stamp.clientWindow);
    log_.Line(Now(), "recv id=" + std::to_string(message.header.id) + " p1=" + std::to_string(message.header.param1) +
                         " p2=" + std::to_string(message.header.param2) + " size=" +
                         std::to_string(message.header.size) + " bytes=" + std::to_string(length) +
                         " client=" + HandleText(client) +
                         " payload=" + standin::HexText(message.payload.data(), message.payload.size(), false));
    const int32_t id = message.header.id;
    BOOL result = TRUE;
    if (id == Rds::Api::RegisterRequestId || id == Rds::Api::RegisterRequestIdOtherKind) {
        result = HandleRegistration(client, message.payload.data(), message.payload.size(), id) ? TRUE : FALSE;
    } else if (id == Rds::Api::UnregisterRequestId) {
        if (HasClient(client)) {
            DropClient(client, "unregistered");
            if (options_.exitOnUnregister) {
                Trigger(id);
                End(kExitOk);
                return TRUE;
            }
        }
    } else if (!HasClient(client)) {
        Note("request " + std::to_string(id) + " from an unregistered client");
        if (::IsWindow(client)) Queue(client, id, 0, Rds::Api::RdsNotRegistered, {});
    } else {
        HandleRequest(client, id, message.header.param1, message.header.param2, message.payload.data(),
                      message.payload.size());
    }
    Trigger(id);
    return result;
}

bool RdsService::HandleRegistration(HWND client, const uint8_t* payload, size_t length, int32_t id) {
    const auto refuse = [&](const std::string& why) {
        Note("registration refused: " + why);
        return false;
    };
    if (length != Rds::Api::RegistrationRecord::Size) {
        return refuse("the record has " + std::to_string(length) + " bytes, not 272");
    }
    const Rds::Api::RegistrationRecord record = Rds::Api::DecodeRegistrationRecord(ByteSpan(payload, length));
    if (record.apiVersion != Rds::Api::RdsApiVersion) return refuse("API version is not 6.6");
    if (record.flag != 1) return refuse("byte 16 is not 1");
    for (size_t i = 17; i < length; ++i) {
        if (payload[i] != 0) return refuse("byte " + std::to_string(i) + " is not zero");
    }
    const auto block = Rds::Api::DecryptTimeBlock(record.timeBlock, options_.clientKey);
    bool timeMatches = block[4] == 0 && block[5] == 0 && block[6] == 0 && block[7] == 0;
    if (timeMatches) {
        timeMatches = false;
        const std::time_t now = std::time(nullptr);
        const int tolerance = static_cast<int>(options_.timeToleranceMinutes);
        for (int minutes = -tolerance; minutes <= tolerance && !timeMatches; ++minutes) {
            const auto expected = TimeBytes(now + minutes * 60);
            timeMatches = std::equal(expected.begin(), expected.end(), block.begin());
        }
    }
    if (!timeMatches) return refuse("the time block does not decrypt to the local time under the client key");
    if (!::IsWindow(client)) return refuse("the stamp names no window");
    char when[32];
    std::snprintf(when, sizeof when, "%02u/%02u %02u:%02u", block[0], block[1], block[2], block[3]);
    if (!HasClient(client)) clients_.push_back(client);
    Note("registered client=" + HandleText(client) + " kind=" + (id == Rds::Api::RegisterRequestId ? "0" : "other") +
         " start=" + std::to_string(record.startValue) + " time=" + when);
    // A new client hears the arm's state and probe first.
    Queue(client, 1000, 0, 0, StatusPayload());
    Queue(client, 1001, 0, 0, ProbePayload());
    nextStream_ = Now() + streamMs_;
    return true;
}

void RdsService::HandleRequest(HWND client, int32_t id, int32_t param1, int32_t param2, const uint8_t* payload,
                               size_t length) {
    using namespace Rds::Api;
    // A scripted answer replaces the request's work: no answer at all, or
    // only the code given.
    if (auto code = replyCodes_.find(id); code != replyCodes_.end()) {
        if (!code->second) {
            Note("no answer to " + std::to_string(id));
        } else if (*code->second != RdsSuccess) {
            Reply(client, id, 0, *code->second);
        }
        if (!code->second || *code->second != RdsSuccess) return;
    }
    const ByteSpan bytes(payload, length);
    switch (id) {
    case 2003:  // mouse mode: the status tells the new state
        mouseMode_ = param1 != 0 ? 1 : 0;
        Reply(client, id, 0, RdsSuccess);
        SendStatus();
        return;
    case 2004:
        Reply(client, id, 0, RdsSuccess, EncodeReplyWord(1));
        return;
    case 2009:
        Reply(client, id, 0, RdsSuccess, Bytes(Reply2009Record::Size, 0));
        return;
    case 2010: {
        ProbeRecord touch;
        touch.SetDiameter(6.0);
        touch.SetType(2);
        touch.SetName(u"Ball 6 mm");
        ProbeRecord scanner;
        scanner.SetType(12);
        scanner.SetName(u"Integrated scanner");
        Reply(client, id, 0, RdsSuccess, EncodeProbeList({touch, scanner}));
        return;
    }
    case 2015: {
        const auto head = TryDecode([&] { return DecodeParameterRequestHead(bytes); });
        if (!head) {
            Reply(client, id, 0, RdsBadParameter);
            return;
        }
        int32_t rc = RdsSuccess;
        Bytes value = ParameterReply(head.Value().parameterId, rc);
        Reply(client, id, 0, rc, std::move(value));
        return;
    }
    case 2016: {
        const auto request = TryDecode([&] { return DecodeSetParameterRequest(bytes); });
        ParameterMap table;
        InitParameterTable(table);
        if (!request) {
            Reply(client, id, 0, RdsBadParameter);
            return;
        }
        const auto found = table.find(request.Value().head.parameterId);
        if (found == table.end()) {
            Reply(client, id, 0, RdsBadParameter);
        } else if (found->second.access != ParameterSettable) {
            Reply(client, id, 0, 20);  // access denied
        } else {
            parameterValues_[found->first] = Bytes(request.Value().value.begin(), request.Value().value.end());
            Reply(client, id, 0, RdsSuccess);
        }
        return;
    }
    case 2019:  // switch probe: 1 touch probe, 2 scanner
        if (param1 != 1 && param1 != 2) {
            Reply(client, id, 0, RdsBadParameter);
            return;
        }
        probeType_ = param1 == 1 ? 2 : 12;
        probeDiameter_ = param1 == 1 ? 6.0 : 0.0;
        probeName_ = param1 == 1 ? u"Ball 6 mm" : u"Integrated scanner";
        Reply(client, id, 0, RdsSuccess);
        SendProbe();
        return;
    case 2080:
        Reply(client, id, 0, RdsSuccess, Bytes(Reply2080Record::Size, 0));
        return;
    case 2081:
        Reply(client, id, 0, RdsSuccess, Serialize2081Payload(u"RDS stand-in"));
        return;
    case 2206: {
        Payload2206 reply;
        reply.items.push_back(Item2206{1, 2, 3, 4, 5, 6, 7, 8, 9, u"item"});
        Reply(client, id, 0, RdsSuccess, Serialize2206Payload(reply));
        return;
    }
    case 2207: {  // connect with the record given
        const auto config = TryDecode([&] { return ParseConnectionConfig(bytes); });
        if (!config) {
            Reply(client, id, 0, RdsBadParameter);
            return;
        }
        connection_ = config.Value();
        connectionState_ = 1;
        Reply(client, id, 0, RdsSuccess);
        SendStatus();
        return;
    }
    case 2216:
        Reply(client, id, 0, RdsSuccess, Serialize2216Payload({Entry2232{}}));
        return;
    case 2220:
    case 2223:
        Reply(client, id, 0, RdsSuccess, EncodeReplyFlag(true));
        return;
    case 2221: {
        Payload2215 reply;
        reply.text1 = u"stand-in";
        Reply(client, id, 0, RdsSuccess, Serialize2215Payload(reply));
        return;
    }
    case 2222:  // automatic connection: the record in force, then the configuration event
        Reply(client, id, 0, RdsSuccess, SerializeConnectionConfig(connection_));
        Event(2208, 0, 0, SerializeConnectionConfig(connection_));
        return;
    case 2224: {
        Payload2202 reply;
        reply.items.push_back(Item2202{1, u"stand-in"});
        Reply(client, id, 0, RdsSuccess, Serialize2202Payload(reply));
        return;
    }
    case 2233:
        Reply(client, id, 0, RdsSuccess, Serialize2232Payload(Entry2232{}));
        return;
    case 1021:
        Reply(client, id, 0, RdsSuccess, EncodeReplyWord(1));
        return;
    case 2067: {
        Display::DisplayInfo info;
        info.words = {128, 64};
        Reply(client, id, 0, RdsSuccess, Display::SerializeDisplayInfo(info));
        return;
    }
    case 2227: {  // a data-collector script: each parameter comes back as a value of its entry
        const auto request = TryDecode([&] { return DcScript::ParseScriptRequest(bytes); });
        if (!request) {
            Note("script request refused: " + std::string(request.Message()));
            Reply(client, id, 0, RdsBadParameter);
            return;
        }
        const DcScript::ScriptRequest& r = request.Value();
        Note("script " + std::to_string(r.scriptId) + " run with " + std::to_string(r.parameters.size()) +
             " parameter(s)");
        DcScript::ScriptResult result;
        DcScript::ScriptResultEntry& entry = result.entries[r.scriptId];
        entry.id = r.scriptId;
        entry.flag = 1;
        for (const auto& [key, value] : r.parameters) entry.values[key] = static_cast<uint64_t>(static_cast<int64_t>(value));
        Queue(client, DcScript::Event2226Id, 0, 0, {});  // the script has started
        Reply(client, id, 0, RdsSuccess, DcScript::SerializeScriptResult(result));
        return;
    }
    case 2228: case 2230:
        Reply(client, id, 0, RdsSuccess);
        return;
    case 2229:
        Note("script flag " + std::to_string(param1 != 0 ? 1 : 0));
        Reply(client, id, 0, RdsSuccess);
        return;
    case 2300: {  // the item stored under the value, or an empty one with that value
        Wrtl::WrtlItem item{1, 0, param1, 0};
        if (const auto stored = wrtlItems_.find(param1); stored != wrtlItems_.end()) item = stored->second;
        Reply(client, id, 0, RdsSuccess, Wrtl::SerializeWrtlItem(item));
        return;
    }
    case 2301: {  // stores the item and tells every client the whole list
        const auto item = TryDecode([&] { return Wrtl::ParseWrtlItem(bytes); });
        if (!item) {
            Note("wrtl request refused: " + std::string(item.Message()));
            Reply(client, id, 0, RdsBadParameter);
            return;
        }
        Wrtl::WrtlItem stored = item.Value();
        stored.a = 1;
        wrtlItems_[stored.c] = stored;
        Note("wrtl item c=" + std::to_string(stored.c) + " d=" + std::to_string(stored.d) + " stored");
        Reply(client, id, 0, RdsSuccess);
        std::vector<Wrtl::WrtlItem> list;
        for (const auto& [c, each] : wrtlItems_) list.push_back(each);
        Event(Wrtl::Event2302Id, 0, 0, Wrtl::SerializeWrtlItemList(list));
        return;
    }
    case 2002: case 2005: case 2007: case 2008: case 2011: case 2012: case 2013: case 2014: case 2017:
    case 2020: case 2021: case 2022: case 2023: case 2024: case 2030: case 2031: case 2082: case 2083:
    case 2100: case 2200: case 2201: case 2203: case 2204: case 2205: case 2209: case 2211: case 2212:
    case 2214: case 2217: case 1022: case 2061: case 2065: case 2066:
        Reply(client, id, 0, RdsSuccess);
        return;
    default:
        // A request this service does not offer, answered as a generic reply.
        (void)param2;
        Reply(client, GenericReplyId, id, 9);
        return;
    }
}

Rds::Api::Bytes RdsService::ParameterReply(int32_t parameterId, int32_t& rc) const {
    using namespace Rds::Api;
    ParameterMap table;
    InitParameterTable(table);
    const auto found = table.find(parameterId);
    if (found == table.end()) {
        rc = RdsBadParameter;
        return {};
    }
    ParameterReplyHead head;
    head.SetParameterId(parameterId);
    Bytes value;
    const auto stored = parameterValues_.find(parameterId);
    if (stored != parameterValues_.end()) {
        value = stored->second;
    } else {
        switch (found->second.type) {
        case ParameterWideText: {
            std::u16string text = u"stand-in";
            if (parameterId == 2015) text = Wide(options_.rdsVersion);
            if (parameterId == 2016) text = u"2024-01-15";
            if (parameterId == 1) text = u"en";
            value = EncodeParameterText(text);
            break;
        }
        case ParameterInt32: value = EncodeParameterInt32(0); break;
        case ParameterDouble: value = EncodeParameterDouble(0.5); break;
        case ParameterFourDoubles: value = EncodeParameterFourDoubles({1, 2, 3, 4}); break;
        case ParameterList: value = EncodeParameterList({{1, u"Fine"}, {2, u"Fast"}}); break;
        default: value = Bytes(16, 0); break;
        }
    }
    rc = RdsSuccess;
    return EncodeParameterReply(head, value);
}

// --- events --------------------------------------------------------------------------------

Rds::Api::Bytes RdsService::StatusPayload() const {
    Rds::Api::ArmStatusRecord status;
    status.SetArmName(armName_);
    status.SetConfigurationKind(configurationKind_);
    status.SetConnectionState(connectionState_);
    status.SetStateText(stateText_);
    status.SetMouseMode(mouseMode_);
    status.SetHasDisplay(hasDisplay_);
    return status.Encode();
}

Rds::Api::Bytes RdsService::ProbePayload() const {
    Rds::Api::ProbeRecord probe;
    probe.SetDiameter(probeDiameter_);
    probe.SetType(probeType_);
    probe.SetName(probeName_);
    probe.SetSubtype(probeSubtype_);
    return probe.Encode();
}

Rds::Api::Bytes RdsService::PositionPayload(uint32_t flags) const {
    Rds::Api::ArmDataRecord record = arm_.Record(Now(), flags);
    if (fixedTip_) record.SetPosition(*fixedTip_);
    return record.Encode();
}

Rds::Api::Bytes RdsService::ScanLinePayload(bool intensity, int points) const {
    // A line of points across the probe's view, 0.5 mm apart, a little below the tip.
    const auto pose = arm_.PoseAt(Now());
    std::vector<Rds::Api::ScanLinePointEx> line;
    for (int i = 0; i < points; ++i) {
        const double offset = 0.5 * (i - points / 2);
        Rds::Api::ScanLinePointEx p;
        p.word1 = static_cast<uint32_t>(i);
        p.x = pose.tip[0] + offset * pose.frame[0][0] + 60 * pose.frame[2][0];
        p.y = pose.tip[1] + offset * pose.frame[0][1] + 60 * pose.frame[2][1];
        p.z = pose.tip[2] + offset * pose.frame[0][2] + 60 * pose.frame[2][2];
        p.intensity = static_cast<uint8_t>(100 + (i * 7) % 150);
        line.push_back(p);
    }
    if (intensity) {
        Rds::Api::ScanLineHeaderEx head;
        head.SetIntensityWord(1);
        return Rds::Api::EncodeScanLineEx(head, line);
    }
    std::vector<Rds::Api::ScanLinePoint> plain;
    for (const auto& p : line) plain.push_back({p.word1, p.word2, p.word3, p.x, p.y, p.z});
    return Rds::Api::EncodeScanLine({}, plain);
}

void RdsService::Perform(const ScriptAction& action) {
    using Kind = ScriptAction::Kind;
    switch (action.kind) {
    case Kind::Status:
        connectionState_ = static_cast<int32_t>(action.Int("state", connectionState_));
        configurationKind_ = static_cast<int32_t>(action.Int("kind", configurationKind_));
        if (auto name = action.Named("name")) armName_ = Wide(*name);
        if (auto text = action.Named("text")) stateText_ = Wide(*text);
        mouseMode_ = static_cast<uint8_t>(action.Int("mouse", mouseMode_));
        hasDisplay_ = static_cast<uint8_t>(action.Int("display", hasDisplay_));
        SendStatus();
        return;
    case Kind::Probe:
        probeType_ = static_cast<int32_t>(action.Int("type", probeType_));
        probeDiameter_ = action.Real("diameter", probeDiameter_);
        probeSubtype_ = static_cast<int32_t>(action.Int("subtype", probeSubtype_));
        if (auto name = action.Named("name")) probeName_ = Wide(*name);
        SendProbe();
        return;
    case Kind::Connection:
        connection_.deviceKind = static_cast<int32_t>(action.Int("device", connection_.deviceKind));
        connection_.controlPack = static_cast<int32_t>(action.Int("pack", connection_.controlPack));
        connection_.connection = static_cast<int32_t>(action.Int("connection", connection_.connection));
        if (auto address = action.Named("address")) connection_.trackerAddress = Wide(*address);
        Event(2208, 0, 0, Rds::Api::SerializeConnectionConfig(connection_));
        return;
    case Kind::Position: {
        if (action.Named("x") || action.Named("y") || action.Named("z")) {
            const auto pose = arm_.PoseAt(Now());
            fixedTip_ = std::array<double, 3>{action.Real("x", pose.tip[0]), action.Real("y", pose.tip[1]),
                                              action.Real("z", pose.tip[2])};
        }
        uint32_t flags = static_cast<uint32_t>(action.Int("flags", 0));
        if (action.Has("triggered")) flags |= kTriggered;
        SendPosition(flags);
        return;
    }
    case Kind::Stream: {
        int64_t period = 0;
        if (action.words[0] != "off") ParseInteger(action.words[0], period);
        streamMs_ = static_cast<uint64_t>(period < 0 ? 0 : period);
        nextStream_ = Now() + streamMs_;
        return;
    }
    case Kind::Press: {
        int64_t hold = 200;
        if (action.words.size() == 2) ParseInteger(action.words[1], hold);
        arm_.Press(action.words[0][0] - '0', Now(), static_cast<uint64_t>(hold < 0 ? 0 : hold));
        nextRelease_ = arm_.NextRelease(Now());
        SendPosition(0);
        return;
    }
    case Kind::Scan:
        scan_.linesLeft = static_cast<int>(action.Int("lines", 5));
        scan_.points = static_cast<int>(action.Int("points", 10));
        scan_.periodMs = static_cast<uint64_t>(action.Int("period", 50));
        scan_.intensity = action.Has("intensity");
        scan_.nextLine = Now() + scan_.periodMs;
        SendPosition(kScanStarted);
        return;
    case Kind::Grid: {
        const int rows = static_cast<int>(action.Int("rows", 4));
        const int columns = static_cast<int>(action.Int("columns", 4));
        Rds::Api::ScanPointsHeader head;
        head.SetRowCount(static_cast<uint16_t>(rows));
        head.SetColumnCount(static_cast<uint16_t>(columns));
        std::vector<std::array<float, 3>> points;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                // The last cell holds no point.
                const bool empty = i == rows - 1 && j == columns - 1;
                points.push_back({static_cast<float>(j), static_cast<float>(i), empty ? 10000.0f : 50.0f});
            }
        Event(1010, 0, 0, Rds::Api::EncodeScanPoints(head, points));
        return;
    }
    case Kind::Raw: {
        int64_t id = 0;
        ParseInteger(action.words[0], id);
        std::vector<uint8_t> bytes;
        if (action.words.size() == 2) ParseHex(action.words[1], bytes);
        Event(static_cast<int32_t>(id), static_cast<int32_t>(action.Int("p1", 0)),
              static_cast<int32_t>(action.Int("p2", 0)), bytes);
        return;
    }
    case Kind::Reply: {
        int64_t id = 0;
        ParseInteger(action.words[0], id);
        if (action.Has("none")) {
            replyCodes_[static_cast<int32_t>(id)] = std::nullopt;
        } else if (action.Named("rc")) {
            replyCodes_[static_cast<int32_t>(id)] = static_cast<int32_t>(action.Int("rc", 0));
        } else {
            replyCodes_.erase(static_cast<int32_t>(id));
        }
        return;
    }
    case Kind::Announce:
        Announce();
        return;
    case Kind::Goodbye:
        Event(Rds::Api::ServiceGoingAwayId, 0, 0, {});
        FlushQueue();
        End(kExitOk);
        return;
    case Kind::Exit:
        End(kExitOk);
        return;
    }
}

void RdsService::Trigger(int32_t id) {
    const int32_t key = id == Rds::Api::RegisterRequestIdOtherKind ? Rds::Api::RegisterRequestId : id;
    for (size_t i = 0; i < script_.lines.size(); ++i) {
        const ScriptLine& line = script_.lines[i];
        if (line.trigger != ScriptLine::Trigger::After || line.after != key) continue;
        if (!afterTriggered_.insert(static_cast<int>(i)).second) continue;
        pending_.push_back(Pending{Now() + line.ms, line.action, line.lineNumber});
    }
}

void RdsService::RunScripts(uint64_t now) {
    for (size_t i = 0; i < script_.lines.size() && !ended_; ++i) {
        const ScriptLine& line = script_.lines[i];
        if (line.trigger != ScriptLine::Trigger::At || atDone_[i] || now < line.ms) continue;
        atDone_[i] = true;
        Note("script line " + std::to_string(line.lineNumber) + ": " + line.action.source);
        Perform(line.action);
    }
    // Due actions in the order they were triggered.
    for (size_t i = 0; i < pending_.size() && !ended_;) {
        if (now < pending_[i].due) {
            ++i;
            continue;
        }
        const Pending due = pending_[i];
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        Note("script line " + std::to_string(due.lineNumber) + ": " + due.action.source);
        Perform(due.action);
    }
}

void RdsService::OnTimer(UINT_PTR id) {
    if (id != kTickTimer || ended_) {
        CWnd::OnTimer(id);
        return;
    }
    const uint64_t now = Now();
    if (options_.maxRunMs != 0 && now >= options_.maxRunMs) {
        End(kExitTimeBound);
        return;
    }
    for (size_t i = 0; i < clients_.size();) {
        if (::IsWindow(clients_[i])) {
            ++i;
        } else {
            DropClient(clients_[i], "gone");
        }
    }
    if (clients_.empty() && options_.announceMs != 0 && now >= nextAnnounce_) Announce();
    RunScripts(now);
    if (ended_ || clients_.empty()) return;
    if (nextRelease_ != 0 && now >= nextRelease_) {
        nextRelease_ = arm_.NextRelease(now);
        SendPosition(0);
    }
    if (scan_.linesLeft > 0 && now >= scan_.nextLine) {
        SendPosition(kTriggered | kScanTrigger);
        Event(scan_.intensity ? 1011 : 1008, 0, 0, ScanLinePayload(scan_.intensity, scan_.points));
        scan_.nextLine = now + scan_.periodMs;
        if (--scan_.linesLeft == 0) SendPosition(kScanEnded);
    }
    if (streamMs_ != 0 && connectionState_ != 0 && now >= nextStream_) {
        nextStream_ = now + streamMs_;
        SendPosition(0);
    }
}

}  // namespace rds_standin
