#include "peers/scanworks/ScanWorksStandin.h"

#include <cmath>
#include <csignal>
#include <thread>

#include "devices/ScanWorksProtocol.h"

namespace scanworks_standin {

using namespace scanworks;

namespace {

volatile std::sig_atomic_t g_signalStop = 0;

// Bytes queued for an interface that does not read: past this, scan lines
// are dropped instead of piling up in memory.
constexpr size_t kMaxQueuedBytes = 1u << 20;
// How long a Disconnected waits for its acknowledgement before the data
// connection is closed anyway.
constexpr uint64_t kDisconnectGraceMs = 1000;
constexpr const char* kRecordText = "ScanWorks stand-in";

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            out += '?';
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string Name(const char* name) { return name ? name : "?"; }

// The size of a reply of the interface on the data connection; 0 for a code
// that is no reply.
size_t ReplyBytes(int32_t code) {
    switch (code) {
    case kOpen + 1:
    case kScanStart + 1:
    case kClosing + 1:
    case kScanStop + 1: return kAckABytes;
    case kConnected + 1:
    case kDisconnected + 1: return kAckBBytes;
    default: return 0;
    }
}

int32_t HeaderCode(const std::string& kind) {
    return kind == "touch" ? kTouchHeader : kind == "model" ? kModelHeader : kScanHeader;
}

int32_t PointsCode(const std::string& kind) {
    return kind == "touch" ? kTouchPoints : kind == "model" ? kModelPoints : kScanPoints;
}

}  // namespace

void ScanWorksStandin::RequestStopFromSignal() { g_signalStop = 1; }

ScanWorksStandin::ScanWorksStandin(StandinOptions options, Script script)
    : options_(std::move(options)), script_(std::move(script)), start_(std::chrono::steady_clock::now()) {
    fired_.assign(script_.lines.size(), false);
    probeAnswer_ = options_.probeAnswer;
    rate_ = options_.rate;
    streamPoints_ = options_.points;
}

ScanWorksStandin::~ScanWorksStandin() {
    if (log_) std::fclose(log_);
}

uint64_t ScanWorksStandin::Now() const {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

void ScanWorksStandin::Log(const std::string& line) {
    const std::string text = std::to_string(Now()) + " " + line;
    if (log_) {
        std::fputs(text.c_str(), log_);
        std::fputc('\n', log_);
        std::fflush(log_);
    }
    if (!options_.quiet) {
        std::printf("%s\n", text.size() > 200 ? (text.substr(0, 197) + "...").c_str() : text.c_str());
        std::fflush(stdout);
    }
}

bool ScanWorksStandin::Start() {
    if (!options_.logPath.empty()) {
        // Binary: the same LF-ended lines on every system.
        log_ = std::fopen(options_.logPath.c_str(), "wb");
        if (!log_) {
            std::fprintf(stderr, "scanworks: cannot write the log %s\n", options_.logPath.c_str());
            return false;
        }
    }
    fw::net::Status status = listener_.Listen(options_.commandPort);
    if (!status) {
        std::fprintf(stderr, "scanworks: %s\n", status.text.c_str());
        return false;
    }
    Note("listening command=" + listener_.LocalAddress().ToString().str() + " data=" + options_.dataHost + ":" +
         std::to_string(options_.dataPort));
    return true;
}

int ScanWorksStandin::Run() {
    for (;;) {
        Poll();
        if (quit_ || g_signalStop) break;
        if (options_.maxRunMs && Now() >= options_.maxRunMs) {
            Note("end code=3 time bound");
            return kExitTimeBound;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    CloseData("the stand-in ends");
    CloseCommand("the stand-in ends");
    Note(std::string("end code=0 ") + (quit_ ? "quit" : "stopped"));
    return kExitOk;
}

void ScanWorksStandin::Poll() {
    if (!command_.IsOpen()) {
        fw::net::TcpStream next;
        if (listener_.Accept(next, 0).ok()) {
            command_ = std::move(next);
            commandIn_.clear();
            Note("command connected peer=" + command_.PeerAddress().ToString().str());
        }
    }
    if (command_.IsOpen()) PollCommand();
    if (data_.IsOpen()) PollData();
    if (data_.IsOpen() && closeDataAt_ && Now() >= closeDataAt_) CloseData("after Disconnected");
    StreamFrames();
    if (data_.IsOpen()) FlushData();
    RunScript();
}

void ScanWorksStandin::PollCommand() {
    uint8_t buffer[4096];
    bool ended = false;
    std::string why;
    for (;;) {
        fw::net::IoResult r = command_.Receive(buffer, sizeof buffer, 0);
        commandIn_.insert(commandIn_.end(), buffer, buffer + r.bytes);
        if (!r.ok()) {
            if (!r.status.timedOut()) {
                ended = true;
                why = r.status.endOfStream() ? "closed by the interface" : r.status.text.str();
            }
            break;
        }
    }
    // What arrived before a close is still handled.
    while (command_.IsOpen() && commandIn_.size() >= 4) {
        const int32_t code = ReadInt32(commandIn_.data());
        // SetUnits brings its unit as a second int32, which may come later.
        if (code == kSetUnits && commandIn_.size() < 8) break;
        const int32_t value = code == kSetUnits ? ReadInt32(commandIn_.data() + 4) : 0;
        commandIn_.erase(commandIn_.begin(), commandIn_.begin() + (code == kSetUnits ? 8 : 4));
        HandleCommand(code, value);
    }
    if (ended) CloseCommand(why);
}

void ScanWorksStandin::HandleCommand(int32_t code, int32_t value) {
    std::string line = "recv command code=" + std::to_string(code) + " name=" + Name(CommandName(code));
    if (code == kSetUnits) line += " value=" + std::to_string(value);
    Log(line);
    switch (code) {
    case kConnectMover:
        if (options_.autoConnect && !data_.IsOpen()) OpenData();
        break;
    case kDisconnectMover:
        if (data_.IsOpen()) {
            StopStream(false);
            SendRecordMessage(kDisconnected, kRecordText, 1, 0);
            closeDataAt_ = Now() + kDisconnectGraceMs;
        }
        break;
    case kStartModel:
        if (options_.autoStream) StartStream(rate_, streamPoints_);
        break;
    case kStopModel: StopStream(true); break;
    case kStop: StopStream(true); break;
    case kQueryProbeSettings:
        if (answerProbe_ && command_.IsOpen()) {
            uint8_t answer[4];
            WriteInt32(answer, probeAnswer_);
            fw::net::IoResult r = command_.SendAll(answer, 4, 2000);
            Log("sent answer code=" + std::to_string(code) + " value=" + std::to_string(probeAnswer_) +
                (r.ok() ? "" : " failed=" + Quoted(r.status.text.str())));
        }
        break;
    default: break;
    }
    for (size_t i = 0; i < script_.lines.size(); ++i) {
        const ScriptLine& s = script_.lines[i];
        if (s.trigger == ScriptLine::Trigger::After && !fired_[i] && s.after == code) {
            fired_[i] = true;
            pending_.push_back({Now() + s.ms, i});
        }
    }
}

bool ScanWorksStandin::OpenData() {
    fw::net::Ipv4Address address;
    fw::net::Ipv4Address::Parse(options_.dataHost.c_str(), address);
    fw::net::Status status = data_.Connect(fw::net::Endpoint{address, options_.dataPort}, 3000);
    if (!status) {
        Note("data connection failed: " + status.text.str());
        return false;
    }
    dataIn_.clear();
    dataOut_.clear();
    dataOutSent_ = 0;
    closeDataAt_ = 0;
    Note("data connected to=" + data_.PeerAddress().ToString().str());
    SendRecordMessage(kOpen, kRecordText, 1, 0);
    SendRecordMessage(kConnected, kRecordText, 1, 0);
    return true;
}

void ScanWorksStandin::CloseData(const std::string& why) {
    if (!data_.IsOpen()) return;
    FlushData();
    data_.Close();
    streaming_ = false;
    closeDataAt_ = 0;
    Note("data closed: " + why + (dataOut_.size() > dataOutSent_
                                      ? " (" + std::to_string(dataOut_.size() - dataOutSent_) + " bytes unsent)"
                                      : std::string()));
    dataOut_.clear();
    dataOutSent_ = 0;
}

void ScanWorksStandin::CloseCommand(const std::string& why) {
    if (!command_.IsOpen()) return;
    command_.Close();
    commandIn_.clear();
    Note("command closed: " + why);
}

void ScanWorksStandin::PollData() {
    uint8_t buffer[4096];
    bool ended = false;
    std::string why;
    for (;;) {
        fw::net::IoResult r = data_.Receive(buffer, sizeof buffer, 0);
        dataIn_.insert(dataIn_.end(), buffer, buffer + r.bytes);
        if (!r.ok()) {
            if (!r.status.timedOut()) {
                ended = true;
                why = r.status.endOfStream() ? "closed by the interface" : r.status.text.str();
            }
            break;
        }
    }
    while (dataIn_.size() >= 4) {
        const int32_t code = ReadInt32(dataIn_.data());
        const size_t bytes = ReplyBytes(code);
        if (bytes == 0) {
            Log("recv data code=" + std::to_string(code) + " name=? unexpected");
            dataIn_.clear();
            CloseData("the interface sent a code that is no reply");
            return;
        }
        if (dataIn_.size() < 4 + bytes) break;
        const uint8_t* body = dataIn_.data() + 4;
        std::string line = "recv data code=" + std::to_string(code) + " name=" + Name(MessageName(code)) +
                           " bytes=" + std::to_string(bytes);
        if (bytes == kAckABytes) {
            IdentityA a;
            if (DecodeAckA(body, bytes, a)) {
                line += " first=" + std::to_string(a.first) + " text=" + Quoted(FieldText(a.text)) +
                        " second=" + std::to_string(a.second);
            } else {
                line += " malformed=" + standin::HexText(body, bytes, true);
            }
        } else {
            IdentityB b;
            if (DecodeAckB(body, bytes, b)) {
                line += " value=" + std::to_string(b.value) + " text=" + Quoted(FieldText(b.text));
            } else {
                line += " malformed=" + standin::HexText(body, bytes, true);
            }
        }
        Log(line);
        dataIn_.erase(dataIn_.begin(), dataIn_.begin() + static_cast<std::ptrdiff_t>(4 + bytes));
        if (code == kDisconnected + 1 && closeDataAt_) {
            CloseData("after Disconnected");
            return;
        }
    }
    if (ended) {
        if (!dataIn_.empty()) Note("data ended inside a reply: " + std::to_string(dataIn_.size()) + " bytes");
        CloseData(why);
    }
}

void ScanWorksStandin::FlushData() {
    while (dataOutSent_ < dataOut_.size()) {
        fw::net::IoResult r = data_.SendAll(dataOut_.data() + dataOutSent_, dataOut_.size() - dataOutSent_, 0);
        dataOutSent_ += r.bytes;
        if (!r.ok()) {
            if (r.status.timedOut()) return;  // the interface is not reading now
            dataOutSent_ = dataOut_.size();
            CloseData("send failed: " + r.status.text.str());
            return;
        }
    }
    dataOut_.clear();
    dataOutSent_ = 0;
}

bool ScanWorksStandin::SendData(int32_t code, const std::vector<uint8_t>& body, const std::string& fields) {
    std::string line = "sent data code=" + std::to_string(code) + " name=" + Name(MessageName(code)) +
                       " bytes=" + std::to_string(body.size()) + (fields.empty() ? "" : " " + fields);
    if (!data_.IsOpen()) {
        Note("no data connection for " + line.substr(5));
        return false;
    }
    AppendInt32(dataOut_, code);
    dataOut_.insert(dataOut_.end(), body.begin(), body.end());
    Log(line);
    return true;
}

bool ScanWorksStandin::SendRecordMessage(int32_t code, const std::string& text, int32_t first, int32_t second) {
    const BodyKind kind = RuleFor(code).body;
    if (kind == BodyKind::IdentityA) {
        IdentityA a;
        a.first = first;
        a.text = MakeField(text);
        a.second = second;
        return SendData(code, EncodeIdentityA(a),
                        "first=" + std::to_string(first) + " text=" + Quoted(text) + " second=" + std::to_string(second));
    }
    if (kind == BodyKind::IdentityB) {
        IdentityB b;
        b.value = first;
        b.text = MakeField(text);
        return SendData(code, EncodeIdentityB(b), "value=" + std::to_string(first) + " text=" + Quoted(text));
    }
    return SendData(code, {}, "");
}

void ScanWorksStandin::SendFrame(int32_t points) {
    if (!data_.IsOpen()) {
        Note("no data connection for a scan line");
        return;
    }
    if (dataOut_.size() - dataOutSent_ > kMaxQueuedBytes) {
        Note("scan line dropped: " + std::to_string(dataOut_.size() - dataOutSent_) + " bytes wait for the interface");
        return;
    }
    // A line across the scanner's field, in inches (the interface sets the
    // units to inches): 3 inches wide, 4 inches from the sensor, over a
    // gentle wave that moves as the arm sweeps along y.
    const double y = 0.02 * static_cast<double>(lineNumber_ % 500);
    std::vector<ScanPoint> line;
    line.reserve(static_cast<size_t>(points));
    for (int32_t i = 0; i < points; ++i) {
        const double x = points > 1 ? -1.5 + 3.0 * i / (points - 1) : 0.0;
        const double z = 4.0 + 0.25 * std::sin(2.0 * x + y);
        line.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    }
    ++lineNumber_;
    SendData(kScanHeader, EncodePointsHeader(points), "count=" + std::to_string(points));
    SendData(kScanPoints, EncodeScanPoints(line),
             "count=" + std::to_string(points) + " line=" + std::to_string(lineNumber_));
}

void ScanWorksStandin::StartStream(double rate, int32_t points) {
    if (!data_.IsOpen()) {
        Note("no data connection to stream on");
        return;
    }
    if (!streaming_) SendRecordMessage(kScanStart, kRecordText, 1, 0);
    streaming_ = true;
    rate_ = rate;
    streamPoints_ = points;
    streamStart_ = Now();
    framesSent_ = 0;
}

void ScanWorksStandin::StopStream(bool sendScanStop) {
    const bool was = streaming_;
    streaming_ = false;
    if (was && sendScanStop) SendRecordMessage(kScanStop, kRecordText, 1, 0);
}

void ScanWorksStandin::StreamFrames() {
    if (!streaming_) return;
    if (!data_.IsOpen()) {
        streaming_ = false;
        return;
    }
    // Lines due since the stream started, so that a slow turn catches up
    // instead of drifting; at most a few per turn.
    const uint64_t due = static_cast<uint64_t>(static_cast<double>(Now() - streamStart_) * rate_ / 1000.0) + 1;
    for (int n = 0; n < 4 && framesSent_ < due; ++n) {
        SendFrame(streamPoints_);
        ++framesSent_;
    }
    if (framesSent_ < due) framesSent_ = due;
}

void ScanWorksStandin::RunScript() {
    const uint64_t now = Now();
    for (size_t i = 0; i < script_.lines.size(); ++i) {
        const ScriptLine& s = script_.lines[i];
        if (s.trigger == ScriptLine::Trigger::At && !fired_[i] && now >= s.ms) {
            fired_[i] = true;
            pending_.push_back({now, i});
        }
    }
    // In due order, file order among equals.
    for (;;) {
        size_t best = pending_.size();
        for (size_t k = 0; k < pending_.size(); ++k) {
            if (pending_[k].due > now) continue;
            if (best == pending_.size() || pending_[k].due < pending_[best].due ||
                (pending_[k].due == pending_[best].due && pending_[k].line < pending_[best].line)) {
                best = k;
            }
        }
        if (best == pending_.size()) break;
        const ScriptLine& line = script_.lines[pending_[best].line];
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(best));
        Note("script line " + std::to_string(line.lineNumber) + ": " + line.action.source);
        RunAction(line.action);
        if (quit_) return;
    }
}

void ScanWorksStandin::RunAction(const ScriptAction& action) {
    using Kind = ScriptAction::Kind;
    switch (action.kind) {
    case Kind::Connect:
        if (data_.IsOpen()) {
            Note("data connection already open");
        } else {
            OpenData();
        }
        break;
    case Kind::StartStream:
        StartStream(action.Real("rate", rate_), static_cast<int32_t>(action.Int("points", streamPoints_)));
        break;
    case Kind::StopStream: StopStream(true); break;
    case Kind::Frame: SendFrame(static_cast<int32_t>(action.Int("points", streamPoints_))); break;
    case Kind::Message: {
        const int32_t code = MessageCode(action.words[0]);
        SendRecordMessage(code, action.Text("text", kRecordText), static_cast<int32_t>(action.Int("first", 1)),
                          static_cast<int32_t>(action.Int("second", 0)));
        if (code == kDisconnected) closeDataAt_ = Now() + kDisconnectGraceMs;
        break;
    }
    case Kind::Header: {
        const int32_t count = static_cast<int32_t>(action.Int("count", 0));
        SendData(HeaderCode(action.Text("kind", "scan")), EncodePointsHeader(count), "count=" + std::to_string(count));
        break;
    }
    case Kind::Points: {
        // A body sized for the count (as far as the buffer goes), or cut to
        // the bytes asked for: the interface must not take more than came.
        const std::string kind = action.Text("kind", "scan");
        const int64_t count = action.Int("count", 0);
        const int64_t units = count < 0 ? 0 : (kind == "scan" ? count + 1 : count);
        const int64_t full = units * int64_t(kPointBytes) > int64_t(kReceiveBufferBytes)
                                 ? int64_t(kReceiveBufferBytes)
                                 : units * int64_t(kPointBytes);
        const size_t bytes = static_cast<size_t>(action.Named("bytes") ? action.Int("bytes", 0) : full);
        std::vector<uint8_t> body(bytes, 0);
        for (size_t i = 0; i + 4 <= bytes; i += 4) WriteInt32(body.data() + i, 0x3F800000);  // 1.0f
        SendData(PointsCode(kind), body, "count=" + std::to_string(count));
        break;
    }
    case Kind::Raw: {
        std::vector<uint8_t> bytes;
        ParseHex(action.words[0], bytes);
        if (!data_.IsOpen()) {
            Note("no data connection for raw bytes");
            break;
        }
        dataOut_.insert(dataOut_.end(), bytes.begin(), bytes.end());
        Log("sent data raw bytes=" + std::to_string(bytes.size()) + " hex=" + standin::HexText(bytes, true));
        break;
    }
    case Kind::Probe:
        if (action.words[0] == "none") {
            answerProbe_ = false;
        } else {
            int64_t v = 0;
            ParseInteger(action.words[0], v);
            answerProbe_ = true;
            probeAnswer_ = static_cast<int32_t>(v);
        }
        break;
    case Kind::Close:
        if (action.words[0] == "data") {
            CloseData("script");
        } else {
            CloseCommand("script");
        }
        break;
    case Kind::Quit: quit_ = true; break;
    }
}

}  // namespace scanworks_standin
