#pragma once
// The face of the RDS client that the arm driver sees: one request operation
// per RDS request and one virtual callback per reply or event, each received
// payload decoded into its record first. Requests return the int32 return
// code of the send (0 sent, 2 not registered, 10 no window, 3 or 4 from the
// window); the answer comes later through the callback named after the
// request, or through OnGenericReply.
//
// Every byte from the service is outside input. A payload that does not fit
// its record (too short for a record that must be whole, a count larger than
// the bytes that follow, a text without its terminator, a list that is not a
// whole number of records) makes no callback: it is reported through
// OnInternalError with the message id instead. The reply-list kinds report a
// length that is not a whole number of records as return code 7 instead, and
// a parameter reply shorter than its head likewise.
//
// The callbacks do nothing by default, except the five a derived class must
// give and OnScanLine, which widens the line for OnScanLineWithIntensity.
// References and views given to a callback are valid only during the call.
// Everything runs on the thread that started the client; callbacks run
// inside the window's message handling and may send requests.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devices/rds/ArmDataRecord.h"
#include "devices/rds/Chunk.h"
#include "devices/rds/ConnectionConfig.h"
#include "devices/rds/Core.h"
#include "devices/rds/DcScript.h"
#include "devices/rds/Display.h"
#include "devices/rds/Entry2232.h"
#include "devices/rds/EventRecords.h"
#include "devices/rds/InternalErrorHandler.h"
#include "devices/rds/ParameterRecords.h"
#include "devices/rds/ParameterTable.h"
#include "devices/rds/Payload1100.h"
#include "devices/rds/Payload2202.h"
#include "devices/rds/Payload2206.h"
#include "devices/rds/Payload2215.h"
#include "devices/rds/Payload2218.h"
#include "devices/rds/Registration.h"
#include "devices/rds/ReplyRecords.h"
#include "devices/rds/ScanRecords.h"
#include "devices/rds/Wrtl.h"

namespace Rds::Api {

class Client : public IInternalErrorHandler {
public:
    // `defaultKey` is the client key a Start without a key registers with:
    // the service's key comes from the settings, not from the program.
    explicit Client(const ClientKey& defaultKey = ClientKey{});
    ~Client() override;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // --- life cycle -----------------------------------------------------------
    // Installs the handlers and starts the core: 0, 25 already started, 7 no
    // memory. `key` (8 bytes) or null for the default key.
    int32_t Start(int32_t kind, const uint8_t* key, int32_t startValue, bool autoRegister);
    int32_t Stop();
    int32_t Register();
    int32_t Unregister();
    bool IsStarted() const;
    bool IsRegistered() const;
    bool IsServerAvailable() const;

    Display::ICommands& GetDisplay();
    Events::IObservable<Display::IObserver>& GetDisplayObservable();
    Events::IObservable<Display::ITouchScreenObserver>& GetTouchScreenObservable();
    // The script and Wrtl sub-clients: their requests, and the observables
    // their events and replies reach.
    DcScript::ICommands& GetDcScriptClient();
    Events::IObservable<DcScript::IObserver>& GetDcScriptObservable();
    Wrtl::ICommands& GetWrtlClient();
    Events::IObservable<Wrtl::IObserver>& GetWrtlObservable();
    const ParameterMap& GetParameterTable() const { return parameters_; }
    // Throws std::out_of_range for an id that is not in the table.
    const RdsParameter& GetParameterInfo(int32_t id) const;
    static const char* GetReturnCodeText(int32_t code);

    // The core, for sub-clients and tests.
    Core& GetCore() { return core_; }

    // --- requests ---------------------------------------------------------------
    int32_t Request1021();
    // The text signed with the time: SHA-256 of "<seconds since 1970>:<text>".
    int32_t Request1022(std::string_view text);
    int32_t Beep(int32_t frequency, int32_t duration, int32_t volume, int32_t extra);
    int32_t Request2002Variant(int32_t a, int32_t b);
    int32_t SetMouseMode(bool on, int32_t value);
    int32_t SendStartCalibrationRequest(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
    int32_t StartCalibration(int32_t a, int32_t b, int32_t c, int32_t d);
    int32_t SendStartCalibrationRequestLast(int32_t e);
    // Page -1: the arm's control panel; 1: its connection page.
    int32_t ShowControlPanel(int32_t page);
    // The text is cut to 256 characters.
    int32_t Request2007(uint32_t value, const std::u16string& text);
    int32_t Request2008();
    int32_t Request2009(int32_t a);
    int32_t GetProbes();
    int32_t Request2011(int64_t a);
    int32_t Request2012();
    int32_t Request2013();
    int32_t Request2014();
    int32_t GetParameter(int32_t parameterId, int32_t b, int32_t c);
    int32_t SetParameter(int32_t parameterId, int32_t b, int32_t c, const void* value, int32_t length);
    int32_t Request2017(int32_t a, uint8_t b);
    // 1 touch probe, 2 scanner.
    int32_t SwitchProbe(int32_t target);
    int32_t Request2020();
    int32_t Request2021();
    int32_t Request2022(int32_t a);
    int32_t Request2023();
    int32_t Request2024();
    int32_t Request2030();
    int32_t Request2031();
    int32_t Request2080();
    int32_t Request2081();
    int32_t Request2082();
    int32_t Request2083();
    int32_t Request2100(const std::array<uint8_t, 2>& bytes);
    int32_t Request2200();
    int32_t Request2201();
    int32_t Request2203(const std::u16string& text);
    int32_t Request2204(const std::u16string& text, double a, double b, double c, bool flag);
    int32_t Request2205(const std::u16string& text, double a, double b, double c, bool flag);
    int32_t Request2206();
    int32_t Connect(int32_t deviceKind, int32_t controlPack, int32_t connection, const std::u16string& trackerAddress);
    int32_t Request2209(uint8_t a);
    int32_t Request2211();
    int32_t Request2212(const std::u16string& text);
    int32_t Request2214(int32_t a, double b);
    int32_t Request2216();
    int32_t Request2217();
    int32_t Request2220();
    int32_t Request2220WithFlag();
    int32_t Request2221();
    int32_t AutoConnect();
    int32_t Request2223();
    int32_t Request2224();
    int32_t Request2233();

    // --- callbacks ----------------------------------------------------------------
    // 1: a payload did not decode; 2: a payload length without payload bytes.
    void OnInternalError(int32_t code, int32_t messageId) override {}

    virtual void OnScanPoints(const ScanPoints& points) {}                          // 1010
    virtual void OnRegistered() = 0;                                                // state 1
    virtual void OnEvent1009(const Event1009Record& record) {}                      // 1009
    virtual void OnConnectionConfig(const ConnectionConfig& config) {}              // 2208
    virtual void OnArmStatus(const ArmStatusRecord& status) = 0;                    // 1000
    virtual void OnEvent1100(const Payload1100& payload) {}                         // 1100
    virtual void OnEvent2215(const Payload2215& payload) {}                         // 2215
    virtual void OnEvent2210(bool flag, ByteSpan payload) {}                        // 2210: param1 != 0
    virtual void OnProbeChanged(const ProbeRecord& probe) {}                        // 1001
    virtual void OnEvent2232(const Entry2232& entry) {}                             // 2232
    virtual void OnTooLOKStatus(const TooLOKRecord& record) {}                      // 1006
    virtual void OnTriggeredPosition(const ArmDataRecord& position) = 0;            // 1002 with 0x200000
    virtual void OnEvent2231(const sRDSChunk& header, ByteSpan payload) {}          // 2231
    virtual void OnReply2216(int32_t rc, const std::vector<Entry2232>& entries) {}  // 2216
    virtual void OnReply2221(int32_t rc, const Payload2215& payload) {}
    virtual void OnAutoConnectReply(int32_t rc, const ConnectionConfig& config) {}  // 2222
    virtual void OnReply2013(int32_t rc) {}
    virtual void OnReply2224(int32_t rc, const Payload2202& payload) {}
    virtual void OnReply2223(int32_t rc, bool flag) {}
    virtual void OnReply2081(int32_t rc, const std::u16string& text) {}
    virtual void OnReply2082(int32_t rc) {}
    virtual void OnReply2083(int32_t rc) {}
    virtual void OnReply2200(int32_t rc) {}
    virtual void OnReply2201(int32_t rc) {}
    virtual void OnReply2220(int32_t rc, bool flag) {}
    // 2015: the 48-byte head and the value bytes after it.
    virtual void OnParameterValue(int32_t rc, const ParameterReplyHead& head, ByteSpan value) {}
    virtual void OnReply2030(int32_t rc) {}
    virtual void OnReply2031(int32_t rc) {}
    virtual void OnConnectReply(int32_t rc) {}                                // 2207
    virtual void OnStartCalibrationReply(int32_t rc, uint32_t word) {}        // 2004
    virtual void OnSwitchProbeReply(int32_t rc) {}                            // 2019
    virtual void OnReply2017(int32_t rc) {}
    virtual void OnReply2100(int32_t rc) {}
    virtual void OnSetMouseModeReply(int32_t rc) {}                           // 2003
    virtual void OnShowControlPanelReply(int32_t rc) {}                       // 2005
    virtual void OnReply2011(int32_t rc) {}
    virtual void OnReply2080(int32_t rc, const std::vector<Reply2080Record>& records) {}
    virtual void OnProbeList(int32_t rc, const std::vector<ProbeRecord>& probes) {}  // 2010
    virtual void OnReply2014(int32_t rc) {}
    virtual void OnReply2233(int32_t rc, const Entry2232& entry) {}
    virtual void OnReply2009(int32_t rc, const Reply2009Record& record) {}
    virtual void OnBeepReply(int32_t rc) {}                                   // 2002
    virtual void OnReply2008(int32_t rc) {}
    virtual void OnReply2012(int32_t rc) {}
    virtual void OnReply2217(int32_t rc) {}
    virtual void OnReply2203(int32_t rc) {}
    virtual void OnReply2211(int32_t rc) {}
    virtual void OnReply2204(int32_t rc) {}
    virtual void OnReply2205(int32_t rc) {}
    virtual void OnReply2206(int32_t rc, const Payload2206& payload) {}
    virtual void OnReply2212(int32_t rc) {}
    virtual void OnReply2214(int32_t rc) {}
    virtual void OnReply2007(int32_t rc) {}
    virtual void OnReply2016(int32_t rc) {}
    virtual void OnReply2020(int32_t rc) {}
    virtual void OnReply2021(int32_t rc) {}
    virtual void OnReply2023(int32_t rc) {}
    virtual void OnReply2024(int32_t rc) {}
    virtual void OnReply2022(int32_t rc) {}
    virtual void OnReply2209(int32_t rc) {}
    virtual void OnReply1022(int32_t rc) {}
    virtual void OnReply1021(int32_t rc, uint32_t word) {}
    virtual void OnScanLineWithIntensity(const ScanLineEx& line) {}           // 1011
    virtual void OnEvent2202(const Payload2202& payload) {}                   // 2202
    virtual void OnServerLost() = 0;                                          // state 3
    virtual void OnUnregistered() {}                                          // state 2
    virtual void OnServerAvailable() {}                                       // state 0
    virtual void OnEvent2225(const std::vector<Entry2232>& entries) {}        // 2225
    virtual void OnEvent2218(const Payload2218& payload) {}                   // 2218
    virtual void OnCurrentPosition(const ArmDataRecord& position) = 0;        // 1002 without 0x200000
    virtual void OnCameraFrame(const CameraFrame& frame) {}                   // 1020
    // 1004: the id of the request answered, its code, the payload (empty when none).
    virtual void OnGenericReply(int32_t requestId, int32_t rc, ByteSpan payload) {}
    // 1008. By default: the line widened to intensity 0 for OnScanLineWithIntensity.
    virtual void OnScanLine(const ScanLine& line);

protected:
    int32_t Execute(int32_t id, const Bytes& payload, int32_t param1 = 0, int32_t param2 = 0);

private:
    void InstallStateHandlers();
    void InstallHandlers();

    Core core_;
    Display::DisplayClient display_;
    DcScript::Client dcScript_;
    Wrtl::Client wrtl_;
    ParameterMap parameters_;
    ClientKey defaultKey_;
};

// Message ids of the client's requests, replies and events.
enum MessageId : int32_t {
    ArmStatusEventId = 1000,
    ProbeChangedEventId = 1001,
    PositionEventId = 1002,
    TooLOKEventId = 1006,
    ScanLineEventId = 1008,
    Event1009Id = 1009,
    ScanPointsEventId = 1010,
    ScanLineExEventId = 1011,
    CameraFrameEventId = 1020,
    Request1021Id = 1021,
    Request1022Id = 1022,
    Event1100Id = 1100,
    BeepId = 2002,
    SetMouseModeId = 2003,
    StartCalibrationId = 2004,
    ShowControlPanelId = 2005,
    Request2007Id = 2007,
    Request2008Id = 2008,
    Request2009Id = 2009,
    GetProbesId = 2010,
    Request2011Id = 2011,
    GetParameterId = 2015,
    SetParameterId = 2016,
    Request2017Id = 2017,
    SwitchProbeId = 2019,
    Request2022Id = 2022,
    Request2080Id = 2080,
    Request2081Id = 2081,
    Request2100Id = 2100,
    Event2202Id = 2202,
    Request2203Id = 2203,
    Request2204Id = 2204,
    Request2205Id = 2205,
    Request2206Id = 2206,
    ConnectId = 2207,
    ConnectionConfigEventId = 2208,
    Request2209Id = 2209,
    Event2210Id = 2210,
    Request2212Id = 2212,
    Request2214Id = 2214,
    Event2215Id = 2215,
    Request2216Id = 2216,
    Event2218Id = 2218,
    Request2220Id = 2220,
    Request2221Id = 2221,
    AutoConnectId = 2222,
    Request2223Id = 2223,
    Request2224Id = 2224,
    Event2225Id = 2225,
    Event2231Id = 2231,
    Event2232Id = 2232,
    Request2233Id = 2233,
};

}  // namespace Rds::Api
