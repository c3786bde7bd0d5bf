#include "devices/ScanWorksLink.h"

#include <chrono>
#include <vector>

#include "arm/ArmBase.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/kova/util/CriticalSectionWrapper.h"
#include "platform/net/TcpListener.h"

using namespace scanworks;
using fw::net::Error;
using fw::net::Status;

namespace {

constexpr const char* kConnectFailedText =
    "Unable to connect tcp/ip.  Is ScanWorks running??\n\nBe sure to set 'Start ScanWorks on Console Startup' in "
    "Console Options if running ScanWorks v.5.";
constexpr const char* kMoverFailedText =
    "Unable to connect ScanWorks to mover.  Is ScanWorks running??\n\nBe sure to set 'Start ScanWorks on Console "
    "Startup' in Console Options if running ScanWorks v.5.";
constexpr const char* kErrorReading = "Error reading data";
// How often the listener looks up from an accept to see whether the link ends.
constexpr int kAcceptSliceMs = 100;

void Sleep(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool SendInt(fw::net::TcpStream& s, int32_t value) {
    uint8_t bytes[4];
    WriteInt32(bytes, value);
    int sent = 0;
    return SocketSendAll(s, bytes, 4, sent) && sent == 4;
}

}  // namespace

ScanWorksLink::ScanWorksLink(ScanWorksDriver& driver) : ScanWorksLink(driver, Settings()) {}

ScanWorksLink::ScanWorksLink(ScanWorksDriver& driver, Settings settings)
    : driver_(driver), settings_(std::move(settings)) {}

ScanWorksLink::~ScanWorksLink() {
    DeleteScanWorksListenerThread();
    std::lock_guard<std::mutex> hold(commandLock_);
    command_.Close();
}

// --- command operations ---------------------------------------------------------

void ScanWorksLink::ErrorBox(const CString& text, bool translate) {
    driver_.ShowMessageBox(translate ? TevLang(text) : text, MB_OK | MB_ICONERROR);
}

void ScanWorksLink::CloseLocked() {
    if (command_.IsOpen()) SocketClose(command_);
    // The handle is given up even when the shutdown failed: the connection is
    // not used again, and the next start opens a new one.
    command_.Close();
}

void ScanWorksLink::CloseScanWorksSocket() {
    std::lock_guard<std::mutex> hold(commandLock_);
    CloseLocked();
}

bool ScanWorksLink::IsCommandOpen() const {
    std::lock_guard<std::mutex> hold(commandLock_);
    return command_.IsOpen();
}

bool ScanWorksLink::OpenCommandConnection() {
    std::lock_guard<std::mutex> hold(commandLock_);
    return SocketConnect(command_, settings_.commandHost.c_str(), settings_.commandPort);
}

// The box is shown after the lock is given back, so that the listener's
// stop is not held up by a box the user has not closed yet.
bool ScanWorksLink::SendCommand(int32_t code, const char* errorBox, bool translate) {
    bool ok;
    {
        std::lock_guard<std::mutex> hold(commandLock_);
        ok = SendInt(command_, code);
        if (!ok) CloseLocked();
    }
    if (!ok && errorBox) ErrorBox(errorBox, translate);
    return ok;
}

bool ScanWorksLink::StartScanWorksModel() { return SendCommand(kStartModel, "ScanWorks unable to start model.", false); }

bool ScanWorksLink::StopScanWorksModel() {
    if (SendCommand(kStopModel, nullptr, false)) return true;
    driver_.ShowStatusText("ScanWorks unable to stop model.");
    return false;
}

bool ScanWorksLink::SetScanWorksUnits() {
    const char* failure = nullptr;
    {
        std::lock_guard<std::mutex> hold(commandLock_);
        if (!SendInt(command_, kSetUnits)) {
            CloseLocked();
            failure =
                "Unable to set ScanWorks units.\nEither upgrade to ScanWorks v. 4.4 or later,\nor set units to Inches "
                "in ScanWorks";
        } else if (!SendInt(command_, kUnitsInches)) {
            CloseLocked();
            failure = "Unable to set ScanWorks units.\nEnsure units are set to Inches in ScanWorks.";
        }
    }
    if (failure) ErrorBox(failure, false);
    return failure == nullptr;
}

bool ScanWorksLink::ShowScanWorksToolbar() {
    return SendCommand(kShowToolbar, "Unable to show ScanWorks toolbar", false);
}

void ScanWorksLink::HideScanWorksToolbar() { SendCommand(kHideToolbar, "Unable to hide ScanWorks toolbar", false); }

bool ScanWorksLink::ConnectScanWorksMover() { return SendCommand(kConnectMover, kMoverFailedText, true); }

bool ScanWorksLink::DisconnectScanWorksMover() {
    return SendCommand(kDisconnectMover, "unable to disconnect ScanWorks from mover", false);
}

bool ScanWorksLink::IsScanWorksScannerActive() {
    enum { kSendFailed, kNoAnswer, kAnswered } result;
    int32_t answer = 0;
    {
        std::lock_guard<std::mutex> hold(commandLock_);
        if (!SendInt(command_, kQueryProbeSettings)) {
            CloseLocked();
            result = kSendFailed;
        } else {
            // Bounded: a ScanWorks that takes the query and never answers
            // must not hold the user-interface thread for ever.
            uint8_t bytes[4] = {};
            int received = 0;
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.answerTimeoutMs);
            while (received < 4) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
                if (left.count() <= 0) break;
                fw::net::IoResult r = command_.Receive(bytes + received, static_cast<size_t>(4 - received),
                                                        static_cast<int>(left.count()));
                received += static_cast<int>(r.bytes);
                if (!r.ok()) {
                    if (!r.status.timedOut()) ConsolePrint("error reading %d\n", r.status.systemCode);
                    break;
                }
            }
            if (received < 4) {
                CloseLocked();
                result = kNoAnswer;
            } else {
                answer = ReadInt32(bytes);
                result = kAnswered;
            }
        }
    }
    switch (result) {
    case kSendFailed: ErrorBox("Unable to check for ScanWorks probe settings.", false); return false;
    case kNoAnswer: ErrorBox("Unable to get ScanWorks probe settings.", false); return false;
    case kAnswered: break;
    }
    if (answer == 0) {
        driver_.ShowMessageBox(
            "ScanWorks: Touch Probe is active or Sensor Power is Off.\nNeed to activate the Scanner to run ScanWorks.",
            MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return answer == kScannerActive;
}

bool ScanWorksLink::SetScanWorksDelayConnect(bool showErrors, UserRegistry& registry) {
    std::string error;
    std::unique_ptr<UserRegistryKey> key = registry.CreateKey(L"Software\\Perceptron\\GSE\\Settings", error);
    const char* failure = nullptr;
    if (!key) {
        failure = "Could not create/open Perceptron registry key.\n";
    } else if (!key->SetDword(L"DelayConnect", 1, error)) {
        failure = "Could not Set Perceptron registry key.\n";
    }
    if (!failure) return true;
    if (showErrors) ErrorBox(CString((failure + error).c_str()), false);
    return false;
}

// --- a run ------------------------------------------------------------------------

ScanWorksLink::RunStart ScanWorksLink::BeginRun() {
    if (!HasListenerThread()) {
        StartListenerThread();
        Sleep(settings_.listenerStartMs);
    }
    if (!IsCommandOpen()) {
        if (!OpenCommandConnection()) {
            ErrorBox(kConnectFailedText, true);
            return RunStart::Failed;
        }
        Sleep(settings_.afterConnectMs);
        SetScanWorksUnits();  // a failure has closed the connection: the test below sees it
    }
    if (HasListenerThread() && IsCommandOpen()) {
        Sleep(settings_.beforeMoverMs);
        if (!ConnectScanWorksMover()) return RunStart::Failed;
        if (!IsScanWorksScannerActive()) {
            DisconnectScanWorksMover();
            Sleep(settings_.afterRefusalMs);
            return RunStart::Failed;
        }
        Sleep(settings_.beforeModelMs);
        return StartScanWorksModel() ? RunStart::Started : RunStart::ModelNotStarted;
    }
    ErrorBox("Could not begin ScanWorks listening thread.", false);
    return RunStart::Failed;
}

void ScanWorksLink::StepPause(int milliseconds) {
    if (IsListenerThread()) {
        Pause(milliseconds);
    } else {
        Sleep(milliseconds);
    }
}

bool ScanWorksLink::EndRun() {
    if (!SendCommand(kStop, nullptr, false)) {
        driver_.ShowStatusText("ScanWorks unable to stop model.");
        return false;
    }
    StopScanWorksModel();
    driver_.ShowStatusText("Model Stopped");
    HideScanWorksToolbar();
    StepPause(settings_.stopStepMs);
    DisconnectScanWorksMover();
    driver_.ShowStatusText("Disconnected from Mover");
    StepPause(settings_.stopStepMs);
    CloseScanWorksSocket();
    if (IsListenerThread()) {
        Pause(settings_.afterCloseMs);
    } else {
        driver_.Delay(settings_.afterCloseMs);
    }
    return true;
}

// --- the listener ---------------------------------------------------------------

bool ScanWorksLink::HasListenerThread() const { return listener_ != nullptr; }

bool ScanWorksLink::IsListenerThread() const { return listenerId_.load() == std::this_thread::get_id(); }

void ScanWorksLink::StartListenerThread() {
    if (listener_) return;
    stop_ = false;
    listener_ = std::make_unique<std::thread>([this] { ListenerMain(); });
}

void ScanWorksLink::DeleteScanWorksListenerThread() {
    if (!listener_) return;
    {
        std::lock_guard<std::mutex> hold(pauseLock_);
        stop_ = true;
    }
    pauseWake_.notify_all();
    if (IsListenerThread()) {
        listener_->detach();  // the thread cannot wait for itself
    } else {
        listener_->join();
    }
    listener_.reset();
}

void ScanWorksLink::Pause(int milliseconds) {
    if (milliseconds <= 0) return;
    std::unique_lock<std::mutex> hold(pauseLock_);
    pauseWake_.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return stop_.load(); });
}

void ScanWorksLink::SetupFailed(const char* message, int code) {
    driver_.ShowStatusText(CString::Formatted("%s[%d]", message, code));
    Pause(settings_.setupFailureMs);
    driver_.PostCloseScannerDialog();
}

void ScanWorksLink::ListenerMain() {
    listenerId_ = std::this_thread::get_id();
    if (!SocketStartup()) return;
    fw::net::TcpListener listening;
    // Loopback only: ScanWorks runs on this computer, and a listener on every
    // address would take scan points from anyone on the network.
    Status status = listening.Listen(static_cast<uint16_t>(settings_.dataPort), fw::net::Ipv4Address::Loopback(),
                                     fw::net::TcpListener::kMaxBacklog);
    if (!status) {
        // The socket layer makes, binds and listens in one step; its error
        // kind tells which part failed.
        const char* message = status.error == Error::AddressInUse || status.error == Error::InvalidArgument
                                  ? "Could not bind to ScanWorks port. "
                              : status.error == Error::NotStarted ? "Cannot create socket to ScanWorks. "
                                                                  : "ScanWorks Could not listen. ";
        SetupFailed(message, status.systemCode);
        SocketCleanup();
        return;
    }
    dataPort_ = listening.Port();
    // One buffer for the thread's life, the size of the largest body taken:
    // no peer's count sizes an allocation.
    std::vector<uint8_t> buffer(kReceiveBufferBytes);
    while (!stop_) {
        fw::net::TcpStream data;
        status = listening.Accept(data, kAcceptSliceMs);
        if (status.timedOut()) continue;
        if (!status) {
            SetupFailed("Cannot create linkage socket to ScanWorks. ", status.systemCode);
            break;
        }
        if (settings_.dataBufferBytes > 0) {
            status = data.SetBufferSizes(settings_.dataBufferBytes, settings_.dataBufferBytes);
            if (!status) {
                SetupFailed("Failed to set sock options - SendBuffer ", status.systemCode);
                break;
            }
        }
        status = data.SetNoDelay(true);
        if (!status) {
            SetupFailed("Failed to set sock options - TCP_NODELAY ", status.systemCode);
            break;
        }
        data.SetBlocking(true);
        inRun_ = true;
        ServeRun(data, buffer);
        if (stop_) break;
        driver_.StopScanWorks();
        Pause(settings_.runEndMs);
        driver_.PostCloseScannerDialog();
        // The run's connection goes with it; ScanWorks opens a new one for
        // the next run.
        data.Close();
        inRun_ = false;
    }
    inRun_ = false;
    dataPort_ = 0;
    SocketCleanup();
}

void ScanWorksLink::ServeRun(fw::net::TcpStream& data, std::vector<uint8_t>& buffer) {
    ArmBase& arm = driver_.ScanArm();
    // ScanWorks' points are in its sensor's frame: through the scanner's
    // mounting on the arm first, then ScanWorks' own axes. It was set to
    // inches, so no unit changes.
    const Transform toCloud = driver_.ScanWorksSensorTransform().Multiply(arm.SensorTransform);
    const int thinning = arm.GetThinningFactor();
    DataSession session;
    for (;;) {
        uint8_t codeBytes[4];
        int received = 0;
        // The whole code, not one receive's worth: a stream split inside a
        // code would otherwise be read from the wrong byte on.
        if (!SocketReceiveAll(data, codeBytes, 4, received, &stop_) || received < 4) {
            if (!stop_) driver_.ShowStatusText(kErrorReading);
            return;
        }
        const int32_t code = ReadInt32(codeBytes);
        const BodyPlan plan = session.Plan(code);
        if (!plan.ok) {
            // A count the buffer cannot hold means the stream cannot be
            // followed any further: the run ends here.
            driver_.ShowStatusText(plan.why.c_str());
            return;
        }
        if (plan.bytes > 0) {
            const int want = static_cast<int>(plan.bytes);
            if (!SocketReceiveAll(data, buffer.data(), want, received, &stop_) || received < want) {
                // A body cut short is never acted on: its tail would be what an
                // earlier message left in the buffer.
                if (!stop_) driver_.ShowStatusText(kErrorReading);
                return;
            }
        }
        MessageOutcome out;
        if (code == kScanPoints) {
            CriticalSectionWrapper::Hold hold(*arm.CloudLock);
            out = session.Take(code, buffer.data(), plan.bytes, thinning, [&](const ScanPoint& p) {
                const Vector v = toCloud.TransformPoint(Vector(p.x, p.y, p.z));
                arm.AddCloudPoint(KovaIPCloudBlockPt(v.x, v.y, v.z));
            });
        } else {
            out = session.Take(code, buffer.data(), plan.bytes, thinning, nullptr);
        }
        if (out.replyCode) {
            // Two sends, the code and then the record.
            int sent = 0;
            if (SendInt(data, out.replyCode)) {
                SocketSendAll(data, out.reply.data(), static_cast<int>(out.reply.size()), sent, &stop_);
            }
        }
        if (out.status) driver_.ShowStatusText(out.status);
        if (out.endsRun) return;
    }
}
