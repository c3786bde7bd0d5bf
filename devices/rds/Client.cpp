#include "devices/rds/Client.h"

#include <ctime>
#include <limits>

#include "devices/rds/DecodeError.h"
#include "devices/rds/Reply2081.h"
#include "devices/rds/RequestPayloads.h"
#include "devices/rds/RequestRecords.h"
#include "devices/rds/ReturnCodes.h"

namespace Rds::Api {
namespace {

int32_t Rc(const sRDSChunk& header) { return ScreenReturnCode(header.param2); }

int32_t InternalErrorFor(DecodeFault fault) {
    return fault == DecodeFault::MissingPayload ? PayloadMissing : PayloadNotDecoded;
}

}  // namespace

Client::Client(const ClientKey& defaultKey)
    : display_(&core_, this), dcScript_(&core_, this), wrtl_(&core_, this), defaultKey_(defaultKey) {
    InitParameterTable(parameters_);
    InstallStateHandlers();
}

Client::~Client() {
    // The core stops while the client's members are all still there: the
    // unregistration it sends may still run a state handler.
    core_.Stop();
}

// --- life cycle --------------------------------------------------------------------

void Client::InstallStateHandlers() {
    core_.AddStateHandler(StateServerAvailable, [this] { OnServerAvailable(); });
    core_.AddStateHandler(StateRegistered, [this] { OnRegistered(); });
    core_.AddStateHandler(StateServerLost, [this] { OnServerLost(); });
    core_.AddStateHandler(StateUnregistered, [this] { OnUnregistered(); });
}

int32_t Client::Start(int32_t kind, const uint8_t* key, int32_t startValue, bool autoRegister) {
    InstallHandlers();
    StartConfig config;
    config.autoRegister = autoRegister;
    config.startValue = startValue;
    config.clientKey = defaultKey_;
    if (key) std::copy(key, key + config.clientKey.size(), config.clientKey.begin());
    return core_.Start(kind, &config);
}

int32_t Client::Stop() { return core_.Stop(); }
int32_t Client::Register() { return core_.Register(); }
int32_t Client::Unregister() { return core_.Unregister(); }
bool Client::IsStarted() const { return core_.IsStarted(); }
bool Client::IsRegistered() const { return core_.IsRegistered(); }
bool Client::IsServerAvailable() const { return core_.IsServerAvailable(); }

Display::ICommands& Client::GetDisplay() { return display_; }
Events::IObservable<Display::IObserver>& Client::GetDisplayObservable() { return display_.GetObservable(); }
Events::IObservable<Display::ITouchScreenObserver>& Client::GetTouchScreenObservable() {
    return display_.GetTouchScreenObservable();
}

DcScript::ICommands& Client::GetDcScriptClient() { return dcScript_; }
Events::IObservable<DcScript::IObserver>& Client::GetDcScriptObservable() { return dcScript_.GetObservable(); }
Wrtl::ICommands& Client::GetWrtlClient() { return wrtl_; }
Events::IObservable<Wrtl::IObserver>& Client::GetWrtlObservable() { return wrtl_.GetObservable(); }

const RdsParameter& Client::GetParameterInfo(int32_t id) const { return Rds::Api::GetParameterInfo(parameters_, id); }

const char* Client::GetReturnCodeText(int32_t code) { return ReturnCodeText(code); }

// --- handlers ------------------------------------------------------------------------

void Client::InstallHandlers() {
    core_.ClearChunkHandlers();
    display_.InstallHandlers();
    dcScript_.InstallHandlers();
    wrtl_.InstallHandlers();

    // Decodes the payload with `decode` and hands the record to `deliver`; a
    // payload that does not decode is reported instead, and nothing is
    // delivered. Only the decoding is guarded: what the callback throws is
    // the callback's.
    const auto decoded = [this](int32_t id, auto decode, auto deliver) {
        core_.AddChunkHandler(id, [this, id, decode, deliver](const sRDSChunk& header, char* payload, size_t length) {
            auto record = TryDecode([&] { return decode(AsBytes(payload, length)); });
            if (!record) {
                OnInternalError(InternalErrorFor(record.Fault()), id);
                return;
            }
            deliver(header, record.Value());
        });
    };
    const auto codeOnly = [this](int32_t id, void (Client::*callback)(int32_t)) {
        core_.AddChunkHandler(id, [this, callback](const sRDSChunk& header, char*, size_t) { (this->*callback)(Rc(header)); });
    };

    // Fixed-size events: a short payload reads as its record with a zero tail.
    decoded(ArmStatusEventId, DecodeArmStatusRecord, [this](const sRDSChunk&, const ArmStatusRecord& r) { OnArmStatus(r); });
    decoded(ProbeChangedEventId, DecodeProbeRecord, [this](const sRDSChunk&, const ProbeRecord& r) { OnProbeChanged(r); });
    decoded(TooLOKEventId, DecodeTooLOKRecord, [this](const sRDSChunk&, const TooLOKRecord& r) { OnTooLOKStatus(r); });
    decoded(Event1009Id, DecodeEvent1009Record, [this](const sRDSChunk&, const Event1009Record& r) { OnEvent1009(r); });

    // A position must be whole; its flags choose the callback.
    decoded(PositionEventId, DecodeArmDataRecord, [this](const sRDSChunk&, const ArmDataRecord& r) {
        if (r.IsTriggered()) {
            OnTriggeredPosition(r);
        } else {
            OnCurrentPosition(r);
        }
    });

    // Scanner events: a head and the items its count promises, all present.
    decoded(ScanLineEventId, DecodeScanLine, [this](const sRDSChunk&, const ScanLine& l) { OnScanLine(l); });
    decoded(ScanPointsEventId, DecodeScanPoints, [this](const sRDSChunk&, const ScanPoints& p) { OnScanPoints(p); });
    decoded(ScanLineExEventId, DecodeScanLineEx, [this](const sRDSChunk&, const ScanLineEx& l) { OnScanLineWithIntensity(l); });
    decoded(CameraFrameEventId, DecodeCameraFrame, [this](const sRDSChunk&, const CameraFrame& f) { OnCameraFrame(f); });

    // Structured events.
    decoded(Event1100Id, Parse1100Payload, [this](const sRDSChunk&, const Payload1100& p) { OnEvent1100(p); });
    decoded(Event2202Id, Parse2202Payload, [this](const sRDSChunk&, const Payload2202& p) { OnEvent2202(p); });
    decoded(ConnectionConfigEventId, static_cast<ConnectionConfig (*)(ByteSpan)>(ParseConnectionConfig),
            [this](const sRDSChunk&, const ConnectionConfig& c) { OnConnectionConfig(c); });
    decoded(Event2215Id, Parse2215Payload, [this](const sRDSChunk&, const Payload2215& p) { OnEvent2215(p); });
    decoded(Event2218Id, Parse2218Payload, [this](const sRDSChunk&, const Payload2218& p) { OnEvent2218(p); });
    decoded(Event2225Id, Parse2216Payload, [this](const sRDSChunk&, const std::vector<Entry2232>& e) { OnEvent2225(e); });
    decoded(Event2232Id, Parse2232Payload, [this](const sRDSChunk&, const Entry2232& e) { OnEvent2232(e); });

    // Raw events: the bytes as they came.
    const auto bytes = [](ByteSpan payload) { return payload; };
    decoded(Event2210Id, bytes, [this](const sRDSChunk& h, ByteSpan p) { OnEvent2210(h.param1 != 0, p); });
    decoded(Event2231Id, bytes, [this](const sRDSChunk& h, ByteSpan p) { OnEvent2231(h, p); });

    // Replies that carry their return code only.
    codeOnly(BeepId, &Client::OnBeepReply);
    codeOnly(SetMouseModeId, &Client::OnSetMouseModeReply);
    codeOnly(ShowControlPanelId, &Client::OnShowControlPanelReply);
    codeOnly(Request2007Id, &Client::OnReply2007);
    codeOnly(Request2008Id, &Client::OnReply2008);
    codeOnly(Request2011Id, &Client::OnReply2011);
    codeOnly(2012, &Client::OnReply2012);
    codeOnly(2013, &Client::OnReply2013);
    codeOnly(2014, &Client::OnReply2014);
    codeOnly(SetParameterId, &Client::OnReply2016);
    codeOnly(Request2017Id, &Client::OnReply2017);
    codeOnly(SwitchProbeId, &Client::OnSwitchProbeReply);
    codeOnly(2020, &Client::OnReply2020);
    codeOnly(2021, &Client::OnReply2021);
    codeOnly(Request2022Id, &Client::OnReply2022);
    codeOnly(2023, &Client::OnReply2023);
    codeOnly(2024, &Client::OnReply2024);
    codeOnly(2030, &Client::OnReply2030);
    codeOnly(2031, &Client::OnReply2031);
    codeOnly(2082, &Client::OnReply2082);
    codeOnly(2083, &Client::OnReply2083);
    codeOnly(Request2100Id, &Client::OnReply2100);
    codeOnly(2200, &Client::OnReply2200);
    codeOnly(2201, &Client::OnReply2201);
    codeOnly(Request2203Id, &Client::OnReply2203);
    codeOnly(Request2204Id, &Client::OnReply2204);
    codeOnly(Request2205Id, &Client::OnReply2205);
    codeOnly(ConnectId, &Client::OnConnectReply);
    codeOnly(Request2209Id, &Client::OnReply2209);
    codeOnly(2211, &Client::OnReply2211);
    codeOnly(Request2212Id, &Client::OnReply2212);
    codeOnly(Request2214Id, &Client::OnReply2214);
    codeOnly(2217, &Client::OnReply2217);
    codeOnly(Request1022Id, &Client::OnReply1022);

    // A code and a word or flag. A reply that failed may come without them
    // (they then read as 0); one that succeeded must carry them.
    const auto codeAnd = [this](int32_t id, size_t size, auto read, auto deliver) {
        core_.AddChunkHandler(id, [this, id, size, read, deliver](const sRDSChunk& header, char* payload, size_t length) {
            const int32_t rc = Rc(header);
            if (length < size) {
                if (rc == RdsSuccess) {
                    OnInternalError(PayloadNotDecoded, id);
                    return;
                }
                deliver(rc, decltype(read(ByteSpan{})){});
                return;
            }
            const auto value = TryDecode([&] { return read(AsBytes(payload, length)); });
            if (!value) {
                OnInternalError(InternalErrorFor(value.Fault()), id);
                return;
            }
            deliver(rc, value.Value());
        });
    };
    codeAnd(StartCalibrationId, 4, DecodeReplyWord, [this](int32_t rc, uint32_t w) { OnStartCalibrationReply(rc, w); });
    codeAnd(Request1021Id, 4, DecodeReplyWord, [this](int32_t rc, uint32_t w) { OnReply1021(rc, w); });
    codeAnd(Request2220Id, 1, DecodeReplyFlag, [this](int32_t rc, bool f) { OnReply2220(rc, f); });
    codeAnd(Request2223Id, 1, DecodeReplyFlag, [this](int32_t rc, bool f) { OnReply2223(rc, f); });

    // Lists of fixed records: a length that is no whole number of records is
    // answered as code 7 with no records, whatever the header says.
    const auto records = [this](int32_t id, size_t recordSize, auto decode, auto deliver) {
        core_.AddChunkHandler(id, [this, id, recordSize, decode, deliver](const sRDSChunk& header, char* payload,
                                                                           size_t length) {
            using List = decltype(decode(ByteSpan{}));
            if (length % recordSize != 0) {
                deliver(RdsInternalError, List{});
                return;
            }
            const int32_t rc = Rc(header);
            if (rc != RdsSuccess || length == 0) {
                deliver(rc, List{});
                return;
            }
            const auto list = TryDecode([&] { return decode(AsBytes(payload, length)); });
            if (!list) {
                OnInternalError(InternalErrorFor(list.Fault()), id);
                return;
            }
            deliver(rc, list.Value());
        });
    };
    records(Request2080Id, Reply2080Record::Size, DecodeReply2080List,
            [this](int32_t rc, const std::vector<Reply2080Record>& r) { OnReply2080(rc, r); });
    records(GetProbesId, ProbeRecord::Size, DecodeProbeList,
            [this](int32_t rc, const std::vector<ProbeRecord>& p) { OnProbeList(rc, p); });

    // Replies with one record that is read only when the reply succeeded;
    // otherwise the callback gets an empty record.
    const auto reply = [this](int32_t id, auto decode, auto deliver) {
        core_.AddChunkHandler(id, [this, id, decode, deliver](const sRDSChunk& header, char* payload, size_t length) {
            using Record = decltype(decode(ByteSpan{}));
            const int32_t rc = Rc(header);
            if (rc != RdsSuccess) {
                deliver(rc, Record{});
                return;
            }
            const auto record = TryDecode([&] { return decode(AsBytes(payload, length)); });
            if (!record) {
                OnInternalError(InternalErrorFor(record.Fault()), id);
                return;
            }
            deliver(rc, record.Value());
        });
    };
    reply(Request2009Id, DecodeReply2009Record, [this](int32_t rc, const Reply2009Record& r) { OnReply2009(rc, r); });
    reply(Request2081Id, Parse2081Payload, [this](int32_t rc, const std::u16string& t) { OnReply2081(rc, t); });
    reply(Request2206Id, Parse2206Payload, [this](int32_t rc, const Payload2206& p) { OnReply2206(rc, p); });
    reply(Request2216Id, Parse2216Payload, [this](int32_t rc, const std::vector<Entry2232>& e) { OnReply2216(rc, e); });
    reply(Request2221Id, Parse2215Payload, [this](int32_t rc, const Payload2215& p) { OnReply2221(rc, p); });
    reply(AutoConnectId, static_cast<ConnectionConfig (*)(ByteSpan)>(ParseConnectionConfig),
          [this](int32_t rc, const ConnectionConfig& c) { OnAutoConnectReply(rc, c); });
    reply(Request2224Id, Parse2202Payload, [this](int32_t rc, const Payload2202& p) { OnReply2224(rc, p); });
    reply(Request2233Id, Parse2232Payload, [this](int32_t rc, const Entry2232& e) { OnReply2233(rc, e); });

    // The parameter reply: its head, then the value.
    core_.AddChunkHandler(GetParameterId, [this](const sRDSChunk& header, char* payload, size_t length) {
        const int32_t rc = Rc(header);
        if (rc != RdsSuccess) {
            OnParameterValue(rc, ParameterReplyHead{}, ByteSpan{});
            return;
        }
        if (length < ParameterReplyHead::Size) {
            OnParameterValue(RdsInternalError, ParameterReplyHead{}, ByteSpan{});
            return;
        }
        const auto parsed = TryDecode([&] { return DecodeParameterReply(AsBytes(payload, length)); });
        if (!parsed) {
            OnInternalError(InternalErrorFor(parsed.Fault()), GetParameterId);
            return;
        }
        OnParameterValue(RdsSuccess, parsed.Value().head, parsed.Value().value);
    });

    // The generic reply, for requests without a handler of their own.
    core_.AddChunkHandler(GenericReplyId, [this](const sRDSChunk& header, char* payload, size_t length) {
        const auto bytes = TryDecode([&] { return AsBytes(payload, length); });
        if (!bytes) {
            OnInternalError(InternalErrorFor(bytes.Fault()), GenericReplyId);
            return;
        }
        // An empty payload is given as no payload at all.
        OnGenericReply(header.param1, Rc(header), length == 0 ? ByteSpan{} : bytes.Value());
    });
}

void Client::OnScanLine(const ScanLine& line) {
    std::vector<ScanLinePointEx> points;
    points.reserve(line.Count());
    for (size_t i = 0; i < line.Count(); ++i) points.push_back(ScanLinePointEx::FromPoint(line.Point(i)));
    const Bytes widened = EncodeScanLineEx(ScanLineHeaderEx::FromHeader(line.header), points);
    OnScanLineWithIntensity(DecodeScanLineEx(widened));
}

// --- requests --------------------------------------------------------------------

int32_t Client::Execute(int32_t id, const Bytes& payload, int32_t param1, int32_t param2) {
    if (payload.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return RdsBadParameter;
    return core_.Execute(id, payload.empty() ? nullptr : payload.data(), static_cast<int32_t>(payload.size()), param1,
                         param2);
}

int32_t Client::Request1021() { return Execute(Request1021Id, {}); }

int32_t Client::Request1022(std::string_view text) {
    const auto seconds = static_cast<int64_t>(std::time(nullptr));
    return Execute(Request1022Id, SerializeRequest1022Payload(MakePayload1022(seconds, text)));
}

int32_t Client::Beep(int32_t frequency, int32_t duration, int32_t volume, int32_t extra) {
    return Execute(BeepId, EncodeBeepRequest(BeepRequest::Tone(frequency, duration, volume, extra)));
}

int32_t Client::Request2002Variant(int32_t a, int32_t b) {
    return Execute(BeepId, EncodeBeepRequest(BeepRequest::Variant(a, b)));
}

int32_t Client::SetMouseMode(bool on, int32_t value) { return Execute(SetMouseModeId, {}, on ? 1 : 0, value); }

int32_t Client::SendStartCalibrationRequest(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
    StartCalibrationRequest request;
    request.words = {a, b, c, d, e};
    return Execute(StartCalibrationId, EncodeStartCalibrationRequest(request));
}

int32_t Client::StartCalibration(int32_t a, int32_t b, int32_t c, int32_t d) {
    return SendStartCalibrationRequest(a, b, c, d, 1);
}

int32_t Client::SendStartCalibrationRequestLast(int32_t e) { return SendStartCalibrationRequest(0, 0, 0, 0, e); }

int32_t Client::ShowControlPanel(int32_t page) { return Execute(ShowControlPanelId, {}, page); }

int32_t Client::Request2007(uint32_t value, const std::u16string& text) {
    return Execute(Request2007Id, EncodeRequest2007Record(Request2007Record{value, text}));
}

int32_t Client::Request2008() { return Execute(Request2008Id, {}); }
int32_t Client::Request2009(int32_t a) { return Execute(Request2009Id, {}, a); }
int32_t Client::GetProbes() { return Execute(GetProbesId, {}); }

int32_t Client::Request2011(int64_t a) { return Execute(Request2011Id, EncodeRequest2011Record(Request2011Record{a})); }

int32_t Client::Request2012() { return Execute(2012, {}); }
int32_t Client::Request2013() { return Execute(2013, {}); }
int32_t Client::Request2014() { return Execute(2014, {}); }

int32_t Client::GetParameter(int32_t parameterId, int32_t b, int32_t c) {
    return Execute(GetParameterId, EncodeParameterRequestHead(ParameterRequestHead{parameterId, b, c}));
}

int32_t Client::SetParameter(int32_t parameterId, int32_t b, int32_t c, const void* value, int32_t length) {
    if (length < 0 || (length > 0 && !value)) return RdsBadParameter;
    const ByteSpan bytes = AsBytes(value, static_cast<size_t>(length));
    return Execute(SetParameterId, EncodeSetParameterRequest(ParameterRequestHead{parameterId, b, c}, bytes));
}

int32_t Client::Request2017(int32_t a, uint8_t b) { return Execute(Request2017Id, {}, a, b); }
int32_t Client::SwitchProbe(int32_t target) { return Execute(SwitchProbeId, {}, target); }
int32_t Client::Request2020() { return Execute(2020, {}); }
int32_t Client::Request2021() { return Execute(2021, {}); }

int32_t Client::Request2022(int32_t a) { return Execute(Request2022Id, EncodeRequest2022Record(Request2022Record{a})); }

int32_t Client::Request2023() { return Execute(2023, {}); }
int32_t Client::Request2024() { return Execute(2024, {}); }
int32_t Client::Request2030() { return Execute(2030, {}); }
int32_t Client::Request2031() { return Execute(2031, {}); }
int32_t Client::Request2080() { return Execute(Request2080Id, {}); }
int32_t Client::Request2081() { return Execute(Request2081Id, {}); }
int32_t Client::Request2082() { return Execute(2082, {}); }
int32_t Client::Request2083() { return Execute(2083, {}); }

int32_t Client::Request2100(const std::array<uint8_t, 2>& bytes) {
    return Execute(Request2100Id, EncodeRequest2100Record(Request2100Record{bytes}));
}

int32_t Client::Request2200() { return Execute(2200, {}); }
int32_t Client::Request2201() { return Execute(2201, {}); }

int32_t Client::Request2203(const std::u16string& text) {
    return Execute(Request2203Id, SerializeRequest2203Payload(Payload2203{text}));
}

int32_t Client::Request2204(const std::u16string& text, double a, double b, double c, bool flag) {
    return Execute(Request2204Id, SerializeRequest2204Payload(Payload2204{a, b, c, flag, text}));
}

int32_t Client::Request2205(const std::u16string& text, double a, double b, double c, bool flag) {
    return Execute(Request2205Id, SerializeRequest2204Payload(Payload2204{a, b, c, flag, text}));
}

int32_t Client::Request2206() { return Execute(Request2206Id, {}); }

int32_t Client::Connect(int32_t deviceKind, int32_t controlPack, int32_t connection,
                        const std::u16string& trackerAddress) {
    ConnectionConfig config;
    config.deviceKind = deviceKind;
    config.controlPack = controlPack;
    config.connection = connection;
    config.trackerAddress = trackerAddress;
    return Execute(ConnectId, SerializeConnectionConfig(config));
}

int32_t Client::Request2209(uint8_t a) { return Execute(Request2209Id, {}, a); }
int32_t Client::Request2211() { return Execute(2211, {}); }

int32_t Client::Request2212(const std::u16string& text) {
    return Execute(Request2212Id, SerializeRequest2212Payload(Payload2212{text}));
}

int32_t Client::Request2214(int32_t a, double b) {
    return Execute(Request2214Id, SerializeRequest2214Payload(Payload2214{a, b}));
}

int32_t Client::Request2216() { return Execute(Request2216Id, {}); }
int32_t Client::Request2217() { return Execute(2217, {}); }
int32_t Client::Request2220() { return Execute(Request2220Id, {}); }
int32_t Client::Request2220WithFlag() { return Execute(Request2220Id, {}, 1); }
int32_t Client::Request2221() { return Execute(Request2221Id, {}); }
int32_t Client::AutoConnect() { return Execute(AutoConnectId, {}); }
int32_t Client::Request2223() { return Execute(Request2223Id, {}); }
int32_t Client::Request2224() { return Execute(Request2224Id, {}); }
int32_t Client::Request2233() { return Execute(Request2233Id, {}); }

}  // namespace Rds::Api
