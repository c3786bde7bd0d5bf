/*
 * Carries one connection to Korvane from log-on to goodbye and turns what arrives on it into
 * virtual calls. ConnectToKova leaves an accepted stream and its decoder pending, and
 * ActivateInstQuickSock hands both to the channel, which then calls back OnChannelMessage and
 * OnChannelLost. Configurations and packets update the stored state before or while the program's
 * handlers run, and requests that need an answer are answered in the same dispatch. Waits for the
 * host pump messages, so handlers can run inside them. Settings go through the virtual Serialize,
 * and position datagrams go out beside the channel on a UDP socket of their own.
 */
#include "platform/kova/link/KovaInstBase.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/archive/CArchive.h"
#include "platform/kova/link/KovaFolders.h"
#include "platform/kova/link/KovaLinkLog.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/protocol/KovaInstNotifications.h"
#include "platform/kova/protocol/PacketCodec.h"
#include "platform/kova/protocol/UdpDatagram.h"
#include "platform/kova/util/DebugOutput.h"
#include "platform/ui/System.h"
#include "platform/ui/WindowSystem.h"

using namespace kova::protocol;
using kova::link::Log;

FW_IMPLEMENT_DYNAMIC(KovaInstBase, CObject)

namespace {

// Reads one whole frame within the time left; false with `why` on a timeout,
// a closed connection or a refused header.
bool ReadFrame(fw::net::TcpStream& stream, FrameDecoder& decoder, Frame& frame, int timeoutMs, CString& why) {
    // The deadline is fixed once, so a frame that trickles in over many reads cannot stretch the
    // wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint8_t buffer[4096];
    for (;;) {
        // The decoder is asked before the socket, because an earlier read may have brought more
        // than one frame; a complete one is then returned without waiting for new bytes.
        switch (decoder.Next(frame)) {
        case FrameDecoder::Result::FrameReady: return true;
        case FrameDecoder::Result::Error: why = decoder.ErrorText().c_str(); return false;
        case FrameDecoder::Result::NeedMore: break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            why = "no answer in time";
            return false;
        }
        fw::net::IoResult r = stream.Receive(buffer, sizeof buffer, static_cast<int>(left.count()));
        if (r.bytes) decoder.Feed(buffer, r.bytes);
        // A receive that timed out is no error here: the loop goes round, lets the decoder look
        // once more, and the deadline test gives the reason.
        if (!r.ok() && !r.status.timedOut()) {
            why = r.status.endOfStream() ? CString("the connection was closed") : r.status.text;
            return false;
        }
    }
}

}  // namespace

// The switches come in as integers and any nonzero value turns them on, so 2 counts the same as 1.
KovaInstBase::KovaInstBase(int udpStream, int watchHeartbeat)
    : UdpStreamEnabled(udpStream != 0), WatchHeartbeat(watchHeartbeat != 0) {}

KovaInstBase::~KovaInstBase() = default;

// Both branches must keep the same order of fields, version byte first. A program's override
// appends its own data after this part, so a change of length here shifts everything that follows
// it.
void KovaInstBase::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kSettingsVersion << UdpStreamEnabled;
        return;
    }
    BYTE version = 0;
    ar >> version;
    // With kSettingsVersion at 1 only version 1 passes: 0 is not a version the storing branch
    // writes, and 2 would have a layout this code does not know.
    if (version == 0 || version > kSettingsVersion) {
        ar.Fail(CArchiveException::badSchema,
                "host link settings of version " + std::to_string(version) + ", this program reads version 1");
    }
    // The value is read into a local first, so a read that throws leaves UdpStreamEnabled as it
    // was.
    bool udp = true;
    ar >> udp;
    UdpStreamEnabled = udp;
}

// --- library defaults of the program's virtuals --------------------------------

int KovaInstBase::ShowLogOnDialog() {
    Log("no log-on dialog: the program gives none");
    return 0;
}
// With this default the base's ConnectLoop ends in 0 even after a good log-on; a program has to
// override it to get a nonzero result.
bool KovaInstBase::ConnectHardware() { return false; }
bool KovaInstBase::DisconnectHardware() { return true; }
void KovaInstBase::OnScaleFactorChanged() {}
bool KovaInstBase::SetMeasurementProfile(const CString& profile, CString& errorText) {
    errorText = "No measurement profile \"" + profile + "\" in this interface.";
    return false;
}
int KovaInstBase::GetCloudSendInterval(double& seconds) {
    seconds = 0.0;
    return 0;
}
int KovaInstBase::OnCommandString(const CString&) { return 0; }
void KovaInstBase::OnConfigureAndMeasure(KovaHostConfigureAndMeasure& request) {
    request.Result = 0;
    request.ErrorText = "This interface does not configure and measure.";
}
void KovaInstBase::OnShowFrameModeRequest(const KovaHostShowFrameMode&) {}
void KovaInstBase::SetCollectionGroupTarget(const CString& collection, const CString& group, const CString& target) {
    collection_ = collection;
    group_ = group;
    target_ = target;
}
void KovaInstBase::OnSendFrameRequest(const KovaHostSendFrame&) {}
void KovaInstBase::OnGeometryFromKova(const KovaIPGeom&) {}
// The count is for a direct caller or an override; HandlePacket ignores it and sends no answer.
int KovaInstBase::OnGeometriesFromKova(const KovaHostGeometries& geometries) { return geometries.GetCount(); }
void KovaInstBase::OnMeasurementGroup(const KovaIPMeasGroup&) {}
void KovaInstBase::OnStartStopMeasuring(const KovaHostStartStop&) {}
void KovaInstBase::OnMeasureRequest(const KovaHostMeasure&) {}
void KovaInstBase::OnMeasurePointRequest(const KovaHostMeasurePoint&) {}
void KovaInstBase::OnUnitsChanged(const KovaHostUnits&) {}
void KovaInstBase::OnAutoMeasProximity(const KovaPacket&) {}
void KovaInstBase::OnInstrumentConfiguration(const KovaInstrumentConfiguration&) {}
// Reached through OnChannelLost, at most once per connection. The channel may already be closed by
// then, hence the test before Close.
void KovaInstBase::OnHeartbeatStopped() {
    if (Channel.IsOpen()) Channel.Close();
    KovaConnected = false;
    Log("Korvane has stopped answering; the channel is closed");
}
void KovaInstBase::GetInterfaceCodes(int& a, int& b) {
    a = 0;
    b = 0;
}
void KovaInstBase::GetCollectionGroupTarget(CString& collection, CString& group, CString& target) {
    collection = collection_;
    group = group_;
    target = target_;
}
void KovaInstBase::ActivateInterface(bool) {}
void KovaInstBase::OnKovaIRCAction(const KovaIRCAction&) {}
bool KovaInstBase::QueryEnabled() { return true; }

// The program's own folder is the fallback for both data and persistence, so neither is left unset
// when no better folder is found. Persistence takes the first candidate that exists or can be
// created; on Windows the D: folder is tried only after the C: one fails.
int KovaInstBase::FindFolders() {
    ProgramFolder = FolderOfPath(fw::System().ModulePath());
    DataFolder = ProgramFolder;
    CString data;
    if (FindKovaDir("Data Files", data)) DataFolder = data;
    PersistenceFolder = ProgramFolder;
    for (const CString& folder : DefaultPersistenceFolders()) {
        if (EnsureDirectoryExists(folder)) {
            PersistenceFolder = folder;
            break;
        }
    }
    return 1;
}

// Without an instrument on the command line the dialog comes back after each failed log-on until
// the user cancels it. With one, attempts 0, 1 and 2 are made, each failure shows its message, and
// the third ends the loop with 0.
int KovaInstBase::ConnectLoop() {
    configured_ = false;
    for (int attempt = 0;; ++attempt) {
        if (!CommandLine.InstrumentGiven && !ShowLogOnDialog()) return 0;
        if (ConnectToKova()) break;
        AfxMessageBox("Could not connect to Korvane.\n" + LastLogOnError, MB_OK | MB_ICONSTOP);
        // A command-line instrument is not retried for ever: Korvane may
        // simply not be running.
        if (CommandLine.InstrumentGiven && attempt >= 2) return 0;
    }
    if (!ActivateInstQuickSock()) {
        AfxMessageBox("Could not connect socket to Korvane.", MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The configuration arrives through the channel while Delay pumps messages, so this wait must
    // not become a plain sleep. It also ends early when KovaConnected falls, for instance because
    // the channel was lost or a handler disconnected.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ConfigurationTimeoutMs);
    while (!configured_ && KovaConnected && std::chrono::steady_clock::now() < end) Delay(0.05, 1);
    if (!configured_) {
        Log("Korvane sent no instrument configuration");
        DisconnectFromKova();
        return 0;
    }
    // The result is not tested: a missing or unreadable file does not stop the start-up. Loading
    // comes before ConnectHardware, so the hardware is connected with the stored settings in
    // place.
    LoadSettings(true);
    return ConnectHardware() ? 1 : 0;
}

// --- command line --------------------------------------------------------------

bool KovaInstBase::ParseCommandLine() { return ParseCommandLine(fw::System().CommandLineArguments()); }

// Values are taken over even when the parser reports an error. An empty host, port 0 or an absent
// instrument leaves the member alone, so without a port option HostPort keeps its default 52100.
bool KovaInstBase::ParseCommandLine(const std::vector<CString>& args) {
    CString error;
    const bool ok = ParseKovaCommandLine(args, CommandLine, error);
    if (!ok) Log("command line: " + error);
    if (!CommandLine.HostComputer.IsEmpty()) HostComputerName = CommandLine.HostComputer;
    if (CommandLine.Port) HostPort = CommandLine.Port;
    if (CommandLine.InstrumentGiven) InstrumentId = CommandLine.InstrumentId;
    return ok;
}

// --- log-on and channel --------------------------------------------------------

int KovaInstBase::ConnectToKova() {
    // An earlier log-on that was accepted but not activated is dropped together with its decoder;
    // bytes left from the old connection would otherwise be parsed as the start of the new one.
    pending_.Close();
    pendingDecoder_ = FrameDecoder();
    LastLogOnError.Empty();
    const CString host = HostComputerName.IsEmpty() ? CString("127.0.0.1") : HostComputerName;
    fw::net::Ipv4Address address;
    fw::net::Status status = fw::net::ResolveIpv4(host, address);
    if (!status) {
        LastLogOnError = "Korvane's computer " + host + " is not known: " + status.text;
        Log(LastLogOnError);
        return 0;
    }
    fw::net::TcpStream stream;
    status = stream.Connect(fw::net::Endpoint{address, HostPort}, kConnectTimeoutMs);
    if (!status) {
        LastLogOnError = CString::Formatted("Korvane does not answer at %s:%u (%s)", host.c_str(), unsigned(HostPort),
                                            status.text.c_str());
        Log(LastLogOnError);
        return 0;
    }
    HelloMessage hello;
    hello.instrumentId = InstrumentId;
    hello.instrumentName = InstrumentName;
    hello.userName = UserName;
    // The codes come from a virtual, so a program's override decides what the host sees; the base
    // sends 0 and 0.
    GetInterfaceCodes(hello.interfaceCodeA, hello.interfaceCodeB);
    hello.programVersion = ProgramVersion;
    const std::vector<uint8_t> frame = EncodeMessageFrame(hello);
    if (!stream.SendAll(frame.data(), frame.size(), kConnectTimeoutMs).ok()) {
        LastLogOnError = "the log-on could not be sent to Korvane";
        Log(LastLogOnError);
        return 0;
    }
    FrameDecoder decoder;
    Frame reply;
    CString why;
    // Frames other than the Welcome are logged and skipped. Each call gets the full
    // kWelcomeTimeoutMs, so a skipped frame starts a new wait of 3000 ms.
    for (;;) {
        if (!ReadFrame(stream, decoder, reply, kWelcomeTimeoutMs, why)) {
            LastLogOnError = "Korvane did not answer the log-on: " + why;
            Log(LastLogOnError);
            return 0;
        }
        if (reply.kind == static_cast<uint16_t>(MessageKind::Welcome)) break;
        Log(CString("skipped ") + KindName(reply.kind).c_str() + " before Korvane's answer to the log-on");
    }
    WelcomeMessage welcome;
    try {
        welcome = DecodeMessage<WelcomeMessage>(reply.payload);
    } catch (const DecodeError& e) {
        LastLogOnError = CString("Korvane's answer to the log-on does not decode: ") + e.what();
        Log(LastLogOnError);
        return 0;
    }
    // A refusal leaves by return before anything is stored: pending_ stays closed, and the local
    // stream goes out of scope with this call.
    if (!welcome.accepted) {
        LastLogOnError = "Korvane refused the log-on: " + welcome.reason;
        Log(LastLogOnError);
        return 0;
    }
    KovaComputerName = welcome.hostComputer;
    // A Welcome that names no interval (0) gets 1000 ms; a given one, say 250, is used as it is.
    heartbeatMs_ = welcome.heartbeatIntervalMs ? welcome.heartbeatIntervalMs : 1000;
    // Datagrams go to the address already resolved for the log-on, at the port the Welcome names.
    // Port 0 means that the host takes no stream, and the Blast methods then return 0.
    udpTarget_ = fw::net::Endpoint{address, welcome.udpPort};
    pending_ = std::move(stream);
    // The decoder has to travel with its stream: one read may have brought the Welcome and the
    // first bytes of the next frame, and those bytes exist only in this decoder.
    pendingDecoder_ = std::move(decoder);
    Log(CString::Formatted("logged on to Korvane on %s as instrument %d", KovaComputerName.c_str(), InstrumentId));
    return 1;
}

// Picks up the log-on that ConnectToKova left in pending_, or makes a new one when there is none.
// Afterwards the stream belongs to Channel, and a later reconnection has to log on again.
int KovaInstBase::ActivateInstQuickSock() {
    if (Channel.IsOpen() && KovaConnected) return 1;
    if (!pending_.IsOpen() && !ConnectToKova()) return 0;
    ActivateMessage activate;
    activate.instrumentId = InstrumentId;
    const std::vector<uint8_t> frame = EncodeMessageFrame(activate);
    if (!pending_.SendAll(frame.data(), frame.size(), QuickSock::kSendTimeoutMs).ok()) {
        LastLogOnError = "the channel could not be opened";
        Log(LastLogOnError);
        pending_.Close();
        return 0;
    }
    // Cleared before the channel is attached, so that the first configuration on this connection
    // counts as the first and reaches OnInstrumentConfiguration, also after a reconnection.
    configured_ = false;
    if (!Channel.Attach(std::move(pending_), std::move(pendingDecoder_), heartbeatMs_, WatchHeartbeat, this)) return 0;
    // The old decoder has been moved from; a fresh one puts the member back into a defined state.
    pendingDecoder_ = FrameDecoder();
    // Arms the loss report for this connection; until here the flag is true, so a loss is not
    // reported for a connection that was not opened.
    heartbeatReported_ = false;
    KovaConnected = true;
    return 1;
}

void KovaInstBase::DisconnectFromKova() {
    pending_.Close();
    if (Channel.IsOpen()) {
        GoodbyeMessage bye;
        bye.reason = "the instrument disconnects";
        // The goodbye must go out before Close. Its result is ignored, since the channel is closed
        // either way.
        Channel.SendFrame(EncodeMessageFrame(bye));
        Channel.Close();
        Log("disconnected from Korvane");
    }
    KovaConnected = false;
    heartbeatReported_ = true;  // an ending we chose is no loss of Korvane
}

// KovaConnected falls in every case, which ends the waiting loop in ConnectLoop. The report to the
// program follows only if none was made for this connection.
void KovaInstBase::OnChannelLost(const CString& why) {
    KovaConnected = false;
    if (heartbeatReported_) return;
    // Set before the handler runs: OnHeartbeatStopped closes the channel and may be overridden,
    // and a second loss notice arising from that would return at the test above.
    heartbeatReported_ = true;
    Log("channel to Korvane lost: " + why);
    OnHeartbeatStopped();
}

// Decodes by message kind and hands on. The try block spans decoding and handling, so a
// DecodeError from either ends the connection, whereas an unexpected kind is only logged.
void KovaInstBase::OnChannelMessage(const Frame& frame) {
    try {
        switch (static_cast<MessageKind>(frame.kind)) {
        case MessageKind::Configuration:
            HandleConfiguration(DecodeMessage<ConfigurationMessage>(frame.payload));
            return;
        case MessageKind::Packet: {
            DecodedPacket d = DecodePacket(frame.payload);
            // A class this program does not know is skipped and the channel stays open; only data
            // that fails to decode counts as a broken connection.
            if (d.unknownClass) {
                Log("skipped a packet of unknown class \"" + d.className + "\" from Korvane");
                return;
            }
            HandlePacket(*d.packet);
            return;
        }
        case MessageKind::Packets: {
            std::vector<DecodedPacket> packets = DecodePackets(frame.payload);
            for (DecodedPacket& d : packets) {
                if (d.unknownClass) {
                    Log("skipped a packet of unknown class \"" + d.className + "\" from Korvane");
                    continue;
                }
                HandlePacket(*d.packet);
                // The handler just called may have closed the channel, by disconnecting for
                // example. The remaining packets of the batch are then dropped instead of being
                // acted on without a host.
                if (!Channel.IsOpen()) return;
            }
            return;
        }
        default:
            Log(CString("ignored ") + KindName(frame.kind).c_str() + " from Korvane on the open channel");
            return;
        }
    } catch (const DecodeError& e) {
        Log(CString(KindName(frame.kind).c_str()) + " from Korvane does not decode (" + e.what() +
            "); closing the channel");
        Channel.Lose(CString("a message that does not decode: ") + e.what());
    }
}

// Returns true only for a real change, so callers can tie OnScaleFactorChanged to it. Starting
// from 1.0, a factor 2.0 gives true, 2.0 again gives false, and 0 gives false with 2.0 kept.
bool KovaInstBase::SetScaleFactor(double factor, const char* source) {
    // Every raw point sent to Korvane is divided by this factor: a 0, a
    // negative or a non-finite factor would send infinite or wrong points.
    if (!std::isfinite(factor) || factor <= 0.0) {
        Log(CString::Formatted("refused the instrument scale factor %g from %s; keeping %g", factor, source,
                               scaleFactor_));
        return false;
    }
    if (factor == scaleFactor_) return false;
    scaleFactor_ = factor;
    return true;
}

// Stores the whole configuration before any handler runs, so an override reads the new names,
// codes, frame and scale from the members. Later configurations on the same connection update the
// members too, but only the first calls OnInstrumentConfiguration.
void KovaInstBase::HandleConfiguration(const ConfigurationMessage& config) {
    InstrumentTypeCode = config.typeCode;
    InstrumentSecondCode = config.secondCode;
    InstrumentTypeText = config.typeText;
    ConfiguredInstrumentName = config.instrumentName;
    InstrumentFullName = config.fullName;
    WorkingFrame = config.workingFrame;
    WorkingFrameName = config.workingFrameName;
    const bool scaleChanged = SetScaleFactor(config.scaleFactor, "the configuration");
    const bool first = !configured_;
    // Set before the handler: if that pumps messages and another configuration arrives meanwhile,
    // it is not taken for the first one.
    configured_ = true;
    if (first) OnInstrumentConfiguration(config);
    // A handler that refused the instrument has closed the channel: nothing
    // more is delivered for this configuration.
    if (scaleChanged && KovaConnected) OnScaleFactorChanged();
}

// The shared way out for notifications and answers; the channel's result goes back unchanged, and
// callers treat 0 as not sent.
int KovaInstBase::Send(const KovaPacket& packet) { return Channel.SendPacket(packet); }

// The casts are tried from top to bottom and the first match wins, so a class derived from another
// one in this chain would have to stand before its base. Answers are sent after the handler has
// returned, which means a slow handler delays its answer.
void KovaInstBase::HandlePacket(KovaPacket& packet) {
    // Packets that only an instrument sends are dropped here, before the chain, so an echoed
    // notification cannot reach a handler.
    if (packet.GetDirection() == PacketDirection::ToHost) {
        Log(CString("ignored ") + packet.ClassName() + " from Korvane: only the instrument sends it");
        return;
    }
    if (auto* p = dynamic_cast<KovaHostCommandString*>(&packet)) {
        KovaInstCommandResult result;
        result.Text = p->Text;
        result.Result = OnCommandString(p->Text);
        Send(result);
    } else if (auto* p = dynamic_cast<KovaHostConfigureAndMeasure*>(&packet)) {
        // Cleared so that values that came in with the request cannot go back as the answer when
        // an override writes neither field.
        p->Result = 0;
        p->ErrorText.Empty();
        OnConfigureAndMeasure(*p);
        KovaInstConfigureAndMeasureResult result;
        result.Result = p->Result;
        result.ErrorText = p->ErrorText;
        Send(result);
    } else if (auto* p = dynamic_cast<KovaHostMeasurementProfile*>(&packet)) {
        KovaInstMeasurementProfileResult result;
        result.Profile = p->Profile;
        // The handler writes its error text straight into the answer, so the text travels with the
        // verdict.
        result.Accepted = SetMeasurementProfile(p->Profile, result.ErrorText);
        Send(result);
    } else if (auto* p = dynamic_cast<KovaHostShowFrameMode*>(&packet)) {
        OnShowFrameModeRequest(*p);
    } else if (auto* p = dynamic_cast<KovaHostSetCGTarget*>(&packet)) {
        SetCollectionGroupTarget(p->CollectionName, p->GroupName, p->TargetName);
    } else if (auto* p = dynamic_cast<KovaHostSendFrame*>(&packet)) {
        OnSendFrameRequest(*p);
    } else if (auto* p = dynamic_cast<KovaIPGeom*>(&packet)) {
        OnGeometryFromKova(*p);
    } else if (auto* p = dynamic_cast<KovaHostGeometries*>(&packet)) {
        OnGeometriesFromKova(*p);
    } else if (auto* p = dynamic_cast<KovaIPMeasGroup*>(&packet)) {
        OnMeasurementGroup(*p);
    } else if (auto* p = dynamic_cast<KovaHostStartStop*>(&packet)) {
        OnStartStopMeasuring(*p);
    } else if (auto* p = dynamic_cast<KovaHostMeasure*>(&packet)) {
        OnMeasureRequest(*p);
    } else if (auto* p = dynamic_cast<KovaHostMeasurePoint*>(&packet)) {
        OnMeasurePointRequest(*p);
    } else if (auto* p = dynamic_cast<KovaHostUnits*>(&packet)) {
        OnUnitsChanged(*p);
    } else if (dynamic_cast<KovaIPAutoMeasProximity*>(&packet)) {
        OnAutoMeasProximity(packet);
    } else if (auto* p = dynamic_cast<KovaHostActivate*>(&packet)) {
        ActivateInterface(p->Toggle);
    } else if (auto* p = dynamic_cast<KovaIRCAction*>(&packet)) {
        OnKovaIRCAction(*p);
    } else if (auto* p = dynamic_cast<KovaHostScaleFactor*>(&packet)) {
        if (SetScaleFactor(p->ScaleFactor, "Korvane")) OnScaleFactorChanged();
    } else if (auto* p = dynamic_cast<KovaHostWorkingFrame*>(&packet)) {
        // Only the members change; no virtual is called, so a program sees the new frame the next
        // time it reads WorkingFrame.
        WorkingFrame = p->Frame;
        WorkingFrameName = p->Name;
    } else if (dynamic_cast<KovaHostQueryState*>(&packet)) {
        KovaInstState state;
        state.Enabled = QueryEnabled();
        double seconds = 0.0;
        // The interval is copied only when the program gives one; otherwise the field keeps the
        // packet's own default.
        if (GetCloudSendInterval(seconds)) state.CloudSendInterval = seconds;
        GetCollectionGroupTarget(state.CollectionName, state.GroupName, state.TargetName);
        Send(state);
    } else if (auto* p = dynamic_cast<KovaHostInstrumentSelected*>(&packet)) {
        // Copied, because SelectInstrumentInKova reads the answer after this dispatch has
        // returned. The flag is what ends its wait.
        selectAnswer_ = *p;
        selectAnswered_ = true;
    } else if (auto* p = dynamic_cast<KovaHostJumpResult*>(&packet)) {
        jumpAccepted_ = p->Accepted;
        jumpAnswered_ = true;
    } else {
        Log(CString("ignored ") + packet.ClassName() + " from Korvane: no handler");
    }
}

// --- notifications ---------------------------------------------------------------

int KovaInstBase::OnMeasurementInitiated(const CString& collection, const CString& group, const CString& point,
                                         const CString& modeName) {
    // The caller's point name goes out in the TargetName field, the same field name the
    // collection, group and target packets use.
    KovaInstMeasurementInitiated p;
    p.CollectionName = collection;
    p.GroupName = group;
    p.TargetName = point;
    p.ModeName = modeName;
    return Send(p);
}

int KovaInstBase::OnMeasurementDone(int result) {
    KovaInstMeasurementDone p;
    p.Result = result;
    return Send(p);
}

int KovaInstBase::ProcessCompleted(int result) {
    KovaInstProcessCompleted p;
    p.Result = result;
    return Send(p);
}

int KovaInstBase::RemoveLastMeasurementInKova(bool flag) {
    KovaInstRemoveLastMeasurement p;
    p.Flag = flag;
    return Send(p);
}

int KovaInstBase::SignalInterfaceReady() { return Send(KovaInstInterfaceReady()); }

int KovaInstBase::OnHardwareConnected(const CString& armName, const CStringArray& details) {
    KovaInstHardwareConnected p;
    p.ArmName = armName;
    p.Details = details;
    return Send(p);
}

int KovaInstBase::OnCGTargetNameChanged() {
    KovaInstCGTargetNameChanged p;
    // Asked through the virtual, so an override's names are sent; the base gives those last stored
    // by SetCollectionGroupTarget.
    GetCollectionGroupTarget(p.CollectionName, p.GroupName, p.TargetName);
    return Send(p);
}

int KovaInstBase::SetInterfaceBusy(bool busy) {
    KovaInstInterfaceBusy p;
    p.Busy = busy;
    return Send(p);
}

int KovaInstBase::SendKovaIRCPacket(const KovaIRCPacket& packet) { return Send(packet); }

int KovaInstBase::OnToolbarActivationButtonPressed() { return Send(KovaInstToolbarActivation()); }

// The flag is taken by reference because HandlePacket sets the member while Delay pumps messages;
// a copy would stay false until the timeout. The default of 120.0 seconds becomes 120000 ms. A
// lost channel, or a false from Delay, ends the wait early.
bool KovaInstBase::WaitForAnswer(const bool& answered) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long long>(HostAnswerTimeoutSeconds * 1000.0));
    while (!answered && Channel.IsOpen() && std::chrono::steady_clock::now() < end) {
        if (!Delay(0.05, 1)) return false;
    }
    return answered;
}

bool KovaInstBase::SelectInstrumentInKova(int64_t& instrumentId, uint16_t& kind) {
    // Cleared before the request goes out, so an answer left from an earlier question that ran
    // into its timeout does not end this wait at once.
    selectAnswered_ = false;
    if (!Send(KovaInstSelectInstrument())) return false;
    if (!WaitForAnswer(selectAnswered_)) return false;
    if (!selectAnswer_.Accepted) return false;
    // The caller's variables are written only here, after acceptance; on each false return they
    // keep their values.
    instrumentId = selectAnswer_.InstrumentId;
    kind = selectAnswer_.Kind;
    return true;
}

bool KovaInstBase::InitiateInstrumentJumpFromInterface(int64_t instrumentId, const Transform& frame, bool flag) {
    jumpAnswered_ = false;
    KovaInstJumpInstrument p;
    p.InstrumentId = instrumentId;
    p.Frame = frame;
    p.Flag = flag;
    if (!Send(p)) return false;
    // The order matters: jumpAccepted_ is not reset for a new request, so it is read only once an
    // answer has arrived.
    return WaitForAnswer(jumpAnswered_) && jumpAccepted_;
}

// --- UDP stream ------------------------------------------------------------------

namespace {

// The socket is opened by the first datagram and reused afterwards. The counter rises only for
// datagrams the socket took, not for failed ones.
template <class D>
int SendDatagram(fw::net::UdpSocket& udp, const fw::net::Endpoint& to, const D& d, uint32_t& sent) {
    if (!udp.IsOpen() && !udp.Open()) return 0;
    const std::vector<uint8_t> bytes = EncodeDatagram(d);
    if (!udp.SendTo(to, bytes.data(), bytes.size()).ok()) return 0;
    ++sent;
    return 1;
}

}  // namespace

int KovaInstBase::Blast3dUDPData(const Vector& position, double inchFactor, double probeRadius) {
    if (!UdpStreamEnabled || !KovaConnected || udpTarget_.port == 0) return 0;
    Blast3dDatagram d;
    // Advanced before the send and shared by both kinds of datagram: after a 3D one with 1, a 6D
    // one carries 2. A failed send still uses up its number, so the sequence can run ahead of
    // DatagramsSent.
    d.sequence = ++datagramSequence_;
    d.instrumentId = InstrumentId;
    d.position = position;
    d.inchFactor = inchFactor;
    d.probeRadius = probeRadius;
    return SendDatagram(udp_, udpTarget_, d, datagramsSent_);
}

int KovaInstBase::Blast6dUDPData(const Transform& probingTransform, double inchFactor, double quality,
                                 double probeRadius) {
    // Checked before the sequence number is taken, so calls made while the stream is off or the
    // host is away leave no gap in the numbering.
    if (!UdpStreamEnabled || !KovaConnected || udpTarget_.port == 0) return 0;
    Blast6dDatagram d;
    d.sequence = ++datagramSequence_;
    d.instrumentId = InstrumentId;
    d.probingTransform = probingTransform;
    d.inchFactor = inchFactor;
    d.quality = quality;
    d.probeRadius = probeRadius;
    return SendDatagram(udp_, udpTarget_, d, datagramsSent_);
}

void KovaInstBase::BlastUDPProperties() {
    CString text;
    if (udpTarget_.port == 0) {
        text = "Korvane takes no UDP data stream.";
    } else {
        text.Format("UDP data stream to %s\n%u datagrams sent.\n\nSend the stream?", udpTarget_.ToString().c_str(),
                    unsigned(datagramsSent_));
    }
    const int answer = AfxMessageBox(text, udpTarget_.port == 0 ? MB_OK : MB_YESNO | MB_ICONQUESTION);
    // Anything but Yes switches the stream off. When the host takes no stream the box only
    // informs, and the user's setting stays as it is.
    if (udpTarget_.port != 0) UdpStreamEnabled = answer == IDYES;
}

// --- settings ----------------------------------------------------------------------

CString KovaInstBase::SettingsPath() const { return WithTrailingSeparator(PersistenceFolder) + SettingsKey; }

// The error text is cleared first, so after a Missing result it is empty, and only Unreadable
// leaves a reason in it.
SettingsLoadResult KovaInstBase::LoadSettings(bool logResult) {
    lastSettingsError_.Empty();
    const CString path = SettingsPath();
    std::error_code ec;
    const std::string& p = path.str();
    // The bytes are handed over as UTF-8, so a folder name with other than ASCII letters is found
    // on Windows too.
    const std::filesystem::path fsPath(std::u8string(reinterpret_cast<const char8_t*>(p.data()), p.size()));
    // The key is tested first: without it the path would name just the persistence folder. Any
    // error of the file query also counts as missing.
    if (SettingsKey.IsEmpty() || !std::filesystem::is_regular_file(fsPath, ec)) {
        if (logResult) Log("no settings file " + path + "; the defaults stay");
        return SettingsLoadResult::Missing;
    }
    try {
        CArchive ar = CArchive::FromFile(path);
        Serialize(ar);
        return SettingsLoadResult::Loaded;
    } catch (const CException& e) {
        lastSettingsError_ = e.what();
    } catch (const std::exception& e) {
        // Serialize of a program may raise its own errors (a bad count, an
        // allocation refused); a damaged file must never end the program.
        lastSettingsError_ = e.what();
    }
    if (logResult) Log("the settings file " + path + " does not read (" + lastSettingsError_ + "); it counts as missing");
    return SettingsLoadResult::Unreadable;
}

// Serialize fills an archive that is given a path only at the end, so a Serialize that throws does
// so before the settings file is touched.
bool KovaInstBase::SaveSettings() {
    lastSettingsError_.Empty();
    if (SettingsKey.IsEmpty()) {
        lastSettingsError_ = "no settings key";
        return false;
    }
    // Checked again at each save, since the folder may have been removed after FindFolders chose
    // it.
    if (!EnsureDirectoryExists(PersistenceFolder)) {
        lastSettingsError_ = "the folder " + PersistenceFolder + " cannot be made";
        Log(lastSettingsError_);
        return false;
    }
    try {
        CArchive ar = CArchive::ForStoring();
        Serialize(ar);
        ar.SaveToFile(SettingsPath());
        return true;
    } catch (const std::exception& e) {
        // The reason is kept for LastSettingsError and the caller gets false; the exception does
        // not leave this method, so a failed save cannot end the program's shutdown.
        lastSettingsError_ = e.what();
        Log("the settings file " + SettingsPath() + " could not be written: " + lastSettingsError_);
        return false;
    }
}
