#include "peers/host/HostServer.h"

#include <csignal>
#include <thread>

#include "peers/common/ScriptReader.h"
#include "platform/kova/protocol/KovaHostRequests.h"
#include "platform/kova/protocol/PacketCodec.h"
#include "platform/kova/protocol/SessionMessages.h"
#include "platform/kova/protocol/UdpDatagram.h"

namespace kova::host {

using namespace kova::protocol;

namespace {
volatile std::sig_atomic_t g_signalStop = 0;
}

void HostServer::RequestStopFromSignal() { g_signalStop = 1; }

HostServer::HostServer(HostOptions options, Script script)
    : options_(std::move(options)), script_(std::move(script)), start_(std::chrono::steady_clock::now()) {
    fired_.assign(script_.lines.size(), false);
}

HostServer::~HostServer() {
    if (log_) std::fclose(log_);
}

uint64_t HostServer::Now() const {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

void HostServer::Log(const char* dir, const char* via, int session, const std::string& kind, const JsonValue* fields,
                     const std::string& className, const JsonValue* extra, const char* extraName) {
    JsonValue line = JsonValue::Object();
    line.Set("ms", JsonValue::Number(static_cast<double>(Now())));
    line.Set("dir", JsonValue::String(dir));
    line.Set("via", JsonValue::String(via));
    if (session) line.Set("session", JsonValue::Number(session));
    line.Set("kind", JsonValue::String(kind));
    if (!className.empty()) line.Set("class", JsonValue::String(className));
    if (fields) line.Set("fields", *fields);
    if (extra) line.Set(extraName, *extra);
    const std::string text = line.Text();
    if (log_) {
        std::fputs(text.c_str(), log_);
        std::fputc('\n', log_);
        std::fflush(log_);
    }
    if (!options_.quiet) {
        const char* arrow = std::string(dir) == "in" ? "<-" : std::string(dir) == "out" ? "->" : "==";
        std::string summary = kind + (className.empty() ? "" : " " + className);
        std::string detail = fields ? fields->Text() : (extra ? extra->Text() : "");
        if (detail.size() > 160) detail = detail.substr(0, 157) + "...";
        std::printf("[%8llu ms] %s %s%s %s %s\n", static_cast<unsigned long long>(Now()), arrow, via,
                    session ? ("#" + std::to_string(session)).c_str() : "", summary.c_str(), detail.c_str());
        std::fflush(stdout);
    }
}

void HostServer::Event(const std::string& kind, const std::string& text, int session) {
    JsonValue fields = JsonValue::Object();
    fields.Set("text", JsonValue::String(text));
    Log("event", "host", session, kind, &fields);
}

bool HostServer::Start() {
    if (!options_.logPath.empty()) {
        log_ = std::fopen(options_.logPath.c_str(), "w");
        if (!log_) {
            std::fprintf(stderr, "kova_host: cannot write the log %s\n", options_.logPath.c_str());
            return false;
        }
    }
    fw::net::Ipv4Address address;
    if (!fw::net::Ipv4Address::Parse(options_.bindAddress.c_str(), address)) {
        std::fprintf(stderr, "kova_host: --bind needs a dotted address, got %s\n", options_.bindAddress.c_str());
        return false;
    }
    fw::net::Status status = listener_.Listen(options_.port, address);
    if (!status) {
        std::fprintf(stderr, "kova_host: %s\n", status.text.c_str());
        return false;
    }
    if (options_.udp) {
        status = udp_.Bind(options_.udpPort, address);
        if (!status) {
            std::fprintf(stderr, "kova_host: %s\n", status.text.c_str());
            return false;
        }
    }
    JsonValue fields = JsonValue::Object();
    fields.Set("address", JsonValue::String(options_.bindAddress));
    fields.Set("port", JsonValue::Number(listener_.Port()));
    fields.Set("udpPort", JsonValue::Number(options_.udp ? udp_.Port() : 0));
    Log("event", "host", 0, "listening", &fields);
    return true;
}

int HostServer::Run() {
    if (!Start()) return kExitStartFailed;
    for (;;) {
        Poll();
        if (quit_ || stopRequested_ || g_signalStop) break;
        if (instrumentGone_ && options_.exitOnDisconnect) break;
        if (options_.maxRunMs && Now() >= options_.maxRunMs) {
            Event("exit", "time limit reached");
            return kExitTimeLimit;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto& s : sessions_) {
        if (s->open) CloseSession(*s, "stand-in ends");
    }
    Event("exit", quit_ ? "quit" : instrumentGone_ ? "instrument disconnected" : "stopped");
    return kExitOk;
}

void HostServer::Poll() {
    for (;;) {
        auto session = std::make_unique<Session>();
        fw::net::Status status = listener_.Accept(session->stream, 0);
        if (!status) break;
        session->id = nextSession_++;
        session->peer = session->stream.PeerAddress().ToString().str();
        Event("connected", session->peer, session->id);
        sessions_.push_back(std::move(session));
    }
    for (size_t i = 0; i < sessions_.size(); ++i) {
        if (sessions_[i]->open) PollSession(*sessions_[i]);
    }
    std::erase_if(sessions_, [](const std::unique_ptr<Session>& s) { return !s->open; });
    PollUdp();
    SendHeartbeats();
    RunScript();
}

void HostServer::PollSession(Session& s) {
    uint8_t buffer[65536];
    for (int round = 0; round < 16 && s.open; ++round) {
        fw::net::IoResult r = s.stream.Receive(buffer, sizeof buffer, 0);
        if (r.bytes > 0) s.decoder.Feed(buffer, r.bytes);
        Frame frame;
        for (;;) {
            FrameDecoder::Result result = s.decoder.Next(frame);
            if (result == FrameDecoder::Result::NeedMore) break;
            if (result == FrameDecoder::Result::Error) {
                Event("protocol-error", s.decoder.ErrorText(), s.id);
                CloseSession(s, "protocol error");
                return;
            }
            HandleFrame(s, frame);
            if (!s.open) return;
        }
        if (!r.ok()) {
            if (r.status.timedOut()) return;
            CloseSession(s, r.status.endOfStream() ? "closed by the peer" : r.status.text.str());
            return;
        }
        if (r.bytes == 0) return;
    }
}

void HostServer::HandleFrame(Session& s, const Frame& frame) {
    const auto kind = static_cast<MessageKind>(frame.kind);
    if (!IsKnownKind(frame.kind)) {
        Event("skipped", "frame of unknown " + KindName(frame.kind) + ", " + std::to_string(frame.payload.size()) +
                             " bytes", s.id);
        return;
    }
    try {
        switch (kind) {
        case MessageKind::Hello: {
            HelloMessage hello = DecodeMessage<HelloMessage>(frame.payload);
            JsonValue fields = MessageToJson(hello);
            Log("in", "tcp", s.id, "Hello", &fields);
            HandleHello(s, hello);
            break;
        }
        case MessageKind::Activate: {
            ActivateMessage m = DecodeMessage<ActivateMessage>(frame.payload);
            JsonValue fields = MessageToJson(m);
            Log("in", "tcp", s.id, "Activate", &fields);
            if (s.role == Role::Instrument) HandleActivate(s);
            else Event("ignored", "Activate before an accepted log-on", s.id);
            break;
        }
        case MessageKind::Heartbeat: {
            HeartbeatMessage m = DecodeMessage<HeartbeatMessage>(frame.payload);
            JsonValue fields = MessageToJson(m);
            Log("in", "tcp", s.id, "Heartbeat", &fields);
            break;
        }
        case MessageKind::Goodbye: {
            GoodbyeMessage m = DecodeMessage<GoodbyeMessage>(frame.payload);
            JsonValue fields = MessageToJson(m);
            Log("in", "tcp", s.id, "Goodbye", &fields);
            break;
        }
        case MessageKind::BrowseRequest: {
            BrowseRequestMessage m = DecodeMessage<BrowseRequestMessage>(frame.payload);
            JsonValue fields = MessageToJson(m);
            Log("in", "tcp", s.id, "BrowseRequest", &fields);
            BrowseReplyMessage reply;
            reply.hostComputer = options_.computerName.c_str();
            for (const KnownInstrument& k : options_.instruments)
                reply.instruments.push_back({k.id, k.name.c_str(), k.typeCode});
            s.role = Role::Browse;
            Send(s, reply);
            CloseSession(s, "browse answered");
            return;
        }
        case MessageKind::Packet: {
            DecodedPacket d = DecodePacket(frame.payload);
            if (d.unknownClass) {
                Event("skipped", "packet of unknown class " + d.className.str(), s.id);
                return;
            }
            JsonValue fields = FieldsToJson(*d.packet);
            Log("in", "tcp", s.id, "Packet", &fields, d.packet->ClassName());
            Received("Packet");
            Received(d.packet->ClassName());
            return;
        }
        case MessageKind::Packets: {
            std::vector<DecodedPacket> packets = DecodePackets(frame.payload);
            JsonValue list = JsonValue::Array();
            for (const DecodedPacket& d : packets) {
                if (d.unknownClass) {
                    JsonValue unknown = JsonValue::Object();
                    unknown.Set("unknownClass", JsonValue::String(d.className.str()));
                    list.Push(unknown);
                } else {
                    list.Push(PacketToJson(*d.packet));
                }
            }
            Log("in", "tcp", s.id, "Packets", nullptr, "", &list, "packets");
            Received("Packets");
            for (const DecodedPacket& d : packets)
                if (d.packet) Received(d.packet->ClassName());
            return;
        }
        case MessageKind::Welcome:
        case MessageKind::Configuration:
        case MessageKind::BrowseReply:
            Event("ignored", KindName(frame.kind) + " is the host's own message", s.id);
            return;
        }
        Received(KindName(frame.kind));
        if (kind == MessageKind::Goodbye) CloseSession(s, "goodbye received");
    } catch (const DecodeError& e) {
        Event("protocol-error", KindName(frame.kind) + " payload does not decode: " + e.what(), s.id);
        CloseSession(s, "protocol error");
    }
}

void HostServer::HandleHello(Session& s, const HelloMessage& hello) {
    WelcomeMessage welcome;
    welcome.hostComputer = options_.computerName.c_str();
    welcome.heartbeatIntervalMs = options_.heartbeatMs;
    welcome.udpPort = options_.udp ? udp_.Port() : 0;
    const KnownInstrument* known = nullptr;
    for (const KnownInstrument& k : options_.instruments)
        if (k.id == hello.instrumentId) known = &k;
    if (!known) {
        welcome.reason.Format("unknown instrument id %d", hello.instrumentId);
    } else if (Instrument()) {
        welcome.reason = "another instrument is logged on";
    } else {
        welcome.accepted = true;
    }
    Send(s, welcome);
    if (!welcome.accepted) {
        CloseSession(s, "log-on refused");
        return;
    }
    s.role = Role::Instrument;
    instrumentSession_ = s.id;
    instrument_ = known;
    everLoggedOn_ = true;
}

void HostServer::HandleActivate(Session& s) {
    if (activated_) return;
    activated_ = true;
    activatedAt_ = Now();
    if (options_.autoConfigure) SendConfiguration(JsonValue::Object());
    heartbeatOn_ = options_.heartbeat;
    nextHeartbeat_ = Now() + options_.heartbeatMs;
}

void HostServer::SendConfiguration(const JsonValue& overrides) {
    Session* s = Instrument();
    if (!s) {
        Event("script-error", "configure: no instrument is logged on");
        return;
    }
    ConfigurationMessage config;
    config.typeCode = options_.typeCode >= 0 ? static_cast<uint16_t>(options_.typeCode) : instrument_->typeCode;
    config.secondCode = static_cast<uint16_t>(options_.secondCode);
    config.typeText = options_.typeText.c_str();
    config.instrumentName = (options_.instrumentName.empty() ? instrument_->name : options_.instrumentName).c_str();
    config.fullName = (options_.fullName.empty() ? std::string(config.instrumentName.str()) : options_.fullName).c_str();
    config.scaleFactor = options_.scaleFactor;
    config.workingFrameName = options_.frameName.c_str();
    FillMessageFromJson(config, overrides);
    Send(*s, config);
}

void HostServer::SendHeartbeats() {
    Session* s = Instrument();
    if (!s || !heartbeatOn_ || Now() < nextHeartbeat_) return;
    HeartbeatMessage hb;
    hb.sequence = ++heartbeatSequence_;
    Send(*s, hb);
    nextHeartbeat_ += options_.heartbeatMs;
    if (nextHeartbeat_ < Now()) nextHeartbeat_ = Now() + options_.heartbeatMs;
}

void HostServer::PollUdp() {
    if (!udp_.IsOpen()) return;
    uint8_t buffer[2048];
    for (int i = 0; i < 256; ++i) {
        fw::net::DatagramResult r = udp_.ReceiveFrom(buffer, sizeof buffer, 0);
        if (!r.ok()) {
            if (r.status.error == fw::net::Error::MessageTooLarge) Event("udp-error", "datagram too large, dropped");
            return;
        }
        DecodedDatagram d = DecodeDatagram(buffer, r.bytes);
        if (!d.ok) {
            Event("udp-error", d.error + " (from " + r.from.ToString().str() + ")");
            continue;
        }
        JsonWriteVisitor writer;
        uint32_t sequence = 0;
        int32_t instrument = 0;
        std::string kind;
        if (d.kind == DatagramKind::Blast3d) {
            sequence = d.blast3d.sequence;
            instrument = d.blast3d.instrumentId;
            d.blast3d.VisitFields(writer);
            kind = "Blast3d";
        } else {
            sequence = d.blast6d.sequence;
            instrument = d.blast6d.instrumentId;
            d.blast6d.VisitFields(writer);
            kind = "Blast6d";
        }
        JsonValue fields = JsonValue::Object();
        fields.Set("sequence", JsonValue::Number(sequence));
        fields.Set("instrumentId", JsonValue::Number(instrument));
        const JsonValue values = writer.Take();
        for (const auto& [name, value] : values.Members()) fields.Set(name, value);
        Log("in", "udp", 0, kind, &fields);
        Received(kind);
    }
}

void HostServer::Received(const std::string& kindOrClass) {
    const uint64_t now = Now();
    for (size_t i = 0; i < script_.lines.size(); ++i) {
        const ScriptLine& line = script_.lines[i];
        if (fired_[i] || line.trigger != ScriptLine::Trigger::After || line.after != kindOrClass) continue;
        fired_[i] = true;
        pending_.push_back({now + line.ms, &line});
    }
}

void HostServer::RunScript() {
    const uint64_t now = Now();
    if (activated_) {
        for (size_t i = 0; i < script_.lines.size(); ++i) {
            const ScriptLine& line = script_.lines[i];
            if (fired_[i] || line.trigger != ScriptLine::Trigger::At || now < activatedAt_ + line.ms) continue;
            fired_[i] = true;
            pending_.push_back({now, &line});
        }
    }
    // Actions run in the order they became due; an action may add more.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].due <= now) {
            const ScriptLine* line = pending_[i].line;
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            RunAction(*line);
            if (quit_) return;
        } else {
            ++i;
        }
    }
}

void HostServer::RunAction(const ScriptLine& line) {
    Event("script", "line " + std::to_string(line.lineNumber) + ": " + line.source);
    const ScriptAction& a = line.action;
    if (a.kind == ScriptAction::Kind::Quit) {
        quit_ = true;
        return;
    }
    Session* s = Instrument();
    if (!s) {
        Event("script-error", "line " + std::to_string(line.lineNumber) + ": no instrument is logged on");
        return;
    }
    try {
        switch (a.kind) {
        case ScriptAction::Kind::Configure:
            SendConfiguration(a.fields);
            break;
        case ScriptAction::Kind::StopHeartbeat:
            heartbeatOn_ = false;
            Event("heartbeat-stopped", "no more heartbeats", s->id);
            break;
        case ScriptAction::Kind::Close:
            CloseSession(*s, "closed by the script");
            break;
        case ScriptAction::Kind::Goodbye: {
            GoodbyeMessage bye;
            bye.reason = a.text.c_str();
            Send(*s, bye);
            CloseSession(*s, "goodbye sent");
            break;
        }
        case ScriptAction::Kind::Packet: {
            std::unique_ptr<KovaPacket> p = CreatePacket(a.className.c_str());
            FillFromJson(*p, a.fields);
            SendPacket(*s, *p);
            break;
        }
        case ScriptAction::Kind::Command: {
            KovaHostCommandString command;
            command.Text = a.text.c_str();
            SendPacket(*s, command);
            break;
        }
        case ScriptAction::Kind::Raw: {
            JsonValue fields = JsonValue::Object();
            fields.Set("bytes", JsonValue::Number(static_cast<double>(a.bytes.size())));
            fields.Set("hex", JsonValue::String(standin::HexText(a.bytes, true)));
            Log("out", "tcp", s->id, "raw", &fields);
            SendRaw(*s, a.bytes);
            break;
        }
        case ScriptAction::Kind::Frame: {
            JsonValue fields = JsonValue::Object();
            fields.Set("frameKind", JsonValue::Number(a.frameKind));
            fields.Set("payloadBytes", JsonValue::Number(static_cast<double>(a.bytes.size())));
            fields.Set("hex", JsonValue::String(standin::HexText(a.bytes, true)));
            Log("out", "tcp", s->id, "frame", &fields);
            SendRaw(*s, EncodeFrame(a.frameKind, a.bytes));
            break;
        }
        case ScriptAction::Kind::Quit:
            break;
        }
    } catch (const JsonError& e) {
        Event("script-error", "line " + std::to_string(line.lineNumber) + ": " + e.what());
    }
}

HostServer::Session* HostServer::Instrument() {
    for (auto& s : sessions_) {
        if (s->open && s->id == instrumentSession_) return s.get();
    }
    return nullptr;
}

void HostServer::CloseSession(Session& s, const std::string& why) {
    if (!s.open) return;
    s.open = false;
    s.stream.Close();
    Event("disconnected", why, s.id);
    if (s.id == instrumentSession_) {
        instrumentSession_ = 0;
        activated_ = false;
        heartbeatOn_ = false;
        instrumentGone_ = true;
    }
}

bool HostServer::SendRaw(Session& s, const std::vector<uint8_t>& bytes) {
    if (!s.open) return false;
    fw::net::IoResult r = s.stream.SendAll(bytes.data(), bytes.size(), 2000);
    if (!r.ok()) {
        CloseSession(s, "send failed: " + r.status.text.str());
        return false;
    }
    return true;
}

template <class M> void HostServer::Send(Session& s, const M& message) {
    JsonValue fields = MessageToJson(message);
    Log("out", "tcp", s.id, KindName(static_cast<uint16_t>(M::kKind)), &fields);
    SendRaw(s, EncodeMessageFrame(message));
}

void HostServer::SendPacket(Session& s, const KovaPacket& packet) {
    JsonValue fields = FieldsToJson(packet);
    Log("out", "tcp", s.id, "Packet", &fields, packet.ClassName());
    SendRaw(s, EncodeFrame(MessageKind::Packet, EncodePacket(packet)));
}

}  // namespace kova::host
