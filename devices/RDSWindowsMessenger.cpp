/*
 * Connects an RdsArm to the RDS service: it sends requests, takes the service's callbacks and
 * turns them into changes of the arm object. A blocking request clears its reply flag, sends, and
 * waits with Delay until a callback sets the flag or the time runs out. Position events keep the
 * probe's transform and the trigger state up to date; scan line events rely on both, as they are
 * dropped without a trigger and placed with the latest transform. Host settings are read through
 * HostLink, which may be null, at the moment they are needed.
 */
#include "devices/RDSWindowsMessenger.h"

#include <algorithm>
#include <vector>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "devices/RdsArm.h"
#include "devices/RdsWindowMessages.h"
#include "devices/rds/DecodeError.h"
#include "devices/rds/ParameterRecords.h"
#include "devices/rds/Registration.h"
#include "devices/rds/ReturnCodes.h"
#include "hostlink/KovaArm.h"
#include "hostlink/StepLog.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/math/Angles.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/kova/protocol/KovaIPCloud.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/System.h"
#include "res/MainDialog.h"
#include "settings/Store.h"

using namespace Rds::Api;

namespace {

KovaArm* HostLink() { return theApp.HostLink; }

// Scanner coordinates come in millimetres; the clouds are in inches.
constexpr double kMillimetresPerInch = 25.4;
// A grid cell at or beyond this z holds no point.
constexpr float kEmptyCellZ = ScanPointsHeader::EmptyCellZ;

// Each blocking request has its own bit, so different requests may nest while a second call of the
// same one is refused.
enum RequestBit : unsigned {
    kConnectBusy = 1u << 0,
    kAutoConnectBusy = 1u << 1,
    kVersionBusy = 1u << 2,
    kSwitchProbeBusy = 1u << 3,
};

CString Narrow(const std::u16string& text) { return CString(fw::Utf16ToUtf8(text)); }
std::u16string Wide(const CString& text) { return fw::Utf8ToUtf16(text.str()); }

}  // namespace

// Marks a request operation as running for the time of its wait.
class RDSWindowsMessenger::Busy {
public:
    // The bit is taken only when it was clear, and entered_ remembers that. Without it, a refused
    // inner call would clear the outer call's bit when it returns.
    Busy(RDSWindowsMessenger& messenger, unsigned bit)
        : messenger_(messenger), bit_(bit), entered_((messenger.BusyRequests & bit) == 0) {
        if (entered_) messenger_.BusyRequests |= bit_;
    }
    ~Busy() {
        if (entered_) messenger_.BusyRequests &= ~bit_;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    // False when the same operation's wait is already running further up.
    bool Entered() const { return entered_; }

private:
    RDSWindowsMessenger& messenger_;
    unsigned bit_;
    bool entered_;
};

// Runs while the base class is being constructed, so it must not touch any member. A missing entry
// gives the default key silently; text that cannot be parsed gives the same key with a log line.
ClientKey RDSWindowsMessenger::ClientKeyFromProfile() {
    CString text;
    if (!fw::System().GetProfileString(ProfileSection, ClientKeyEntry, &text)) return ClientKey{};
    text.Trim();
    const std::optional<ClientKey> key = ClientKeyFromText(text);
    if (!key) {
        LogStep("rds client key in the profile is not 16 hexadecimal digits; the all-zero key is used");
        return ClientKey{};
    }
    return *key;
}

RDSWindowsMessenger::RDSWindowsMessenger(RdsArm* owner)
    : Client(ClientKeyFromProfile()), ScanLineLock(std::make_unique<CriticalSectionWrapper>()), Owner(owner) {
    // Starts the client last, once the lock and the owner that the callbacks use are in place.
    Start(0, nullptr, 0, true);
}

RDSWindowsMessenger::~RDSWindowsMessenger() {
    // Stops the client while the lock and the window still exist: SetStripeLineTransform
    // dereferences the lock, and WindowProc uses the owner.
    Stop();
    ScanLineLock.reset();
    if (m_hWnd) DestroyWindow();
}

bool RDSWindowsMessenger::CreateMessageWindow() {
    WindowCreated = CWnd::CreateMessageWindow(WindowTitle);
    return WindowCreated;
}

// Window messages are handled on the thread that created the window, so a WM_RDS message posted
// from another thread does its work on the owner there. Each message also goes on to the base
// class.
LRESULT RDSWindowsMessenger::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_RDS_CLOSE_SCANNER_DIALOG: Owner->DialogTracker.Close(); break;
    case WM_RDS_STATUS_TEXT: Owner->AppendScannerLogLine(); break;
    case WM_RDS_RESTORE_POLL_TIMER: Owner->RestoreNormalPollTimer(); break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- waits and requests ---------------------------------------------------------------

bool RDSWindowsMessenger::WaitFor(const bool& flag, DWORD timeoutMs) {
    // The flag is a reference to a member that a callback sets during Delay. The unsigned
    // difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const DWORD start = GetTickCount();
    while (!flag && GetTickCount() - start < timeoutMs) {
        if (!Delay(0.01, 1)) break;  // the program is quitting
    }
    // Reads the flag once more, so a reply that came in during the last Delay counts even if the
    // time is up.
    return flag;
}

bool RDSWindowsMessenger::ConnectArm(const ConnectionConfig& config) {
    Busy busy(*this, kConnectBusy);
    if (!busy.Entered()) return false;
    // Everything the reply and the first status will set is cleared before sending, so nothing
    // left from an earlier connection can pass for the answer. With StatusSeen false, OnArmStatus
    // treats the next status as the first and sets the name and Connected again.
    Owner->ArmName.Empty();
    StatusSeen = false;
    Owner->Connected = 0;
    ConnectReplyReceived = false;
    // An error until OnConnectReply stores the real code.
    ConnectReplyCode = RdsUnexpectedError;
    const int32_t sent = Connect(config.deviceKind, config.controlPack, config.connection, config.trackerAddress);
    if (sent == RdsSuccess) WaitFor(ConnectReplyReceived, ConnectTimeoutMs);
    // A reply is not a connection: the service answers a connection it could
    // not make with its error code.
    const bool connected = ConnectReplyReceived && ConnectReplyCode == RdsSuccess;
    // Remembered for ReconnectArm; a refused configuration leaves the last one in place.
    if (connected) Connection = config;
    if (ConnectReplyReceived && !connected)
        LogStep(CString::Formatted("rds connect refused code=%d \"%s\"", ConnectReplyCode,
                                   ReturnCodeText(ConnectReplyCode)));
    return connected;
}

bool RDSWindowsMessenger::ReconnectArm() {
    // A copy, because ConnectArm takes its argument by reference and OnConnectionConfig can assign
    // Connection during the wait.
    const ConnectionConfig config = Connection;
    return ConnectArm(config);
}

bool RDSWindowsMessenger::AutoConnectAndWait() {
    Busy busy(*this, kAutoConnectBusy);
    if (!busy.Entered()) return false;
    // Also opens OnConnectionConfig again, which ignores configurations while this flag is set.
    ConfigReceived = false;
    const int32_t sent = AutoConnect();
    // "Not registered" is waited on like success, as the configuration may still arrive; any other
    // code ends the request at once.
    if (sent == RdsSuccess || sent == RdsNotRegistered) WaitFor(ConfigReceived, AutoConnectTimeoutMs);
    return ConfigReceived;
}

// Returns -1 when no version came or its text is empty, and 0 when the text does not start with a
// digit; "4.2" gives 4.
int RDSWindowsMessenger::QueryRdsVersion() {
    Busy busy(*this, kVersionBusy);
    if (!busy.Entered()) return -1;
    RdsVersionText.Empty();
    VersionReceived = false;
    if (GetParameter(RdsVersionParameter, 0, 0) == RdsSuccess) WaitFor(VersionReceived, VersionTimeoutMs);
    if (!VersionReceived || RdsVersionText.IsEmpty()) return -1;
    // The first character alone is the major version the warning asks about.
    const char first = RdsVersionText.GetString()[0];
    return first >= '0' && first <= '9' ? first - '0' : 0;
}

bool RDSWindowsMessenger::SwitchProbe(int32_t target) {
    Busy busy(*this, kSwitchProbeBusy);
    if (!busy.Entered()) return false;
    SwitchProbeResult = 0;
    // Set before the request goes out, so that a reply arriving at any time after the send finds
    // it set and clears it.
    SwitchProbePending = 1;
    // The qualified name reaches the base class request; a plain SwitchProbe would call this
    // method again.
    if (Client::SwitchProbe(target) != RdsSuccess) {
        SwitchProbePending = 0;
    } else {
        const DWORD start = GetTickCount();
        while (SwitchProbePending) {
            Sleep(10);
            // Delay fails when the program is quitting, which ends the wait without the log line
            // for a timeout.
            if (!Delay(0.1, 1)) break;
            if (GetTickCount() - start >= SwitchProbeTimeoutMs) {
                LogStep("rds probe switch not answered");
                break;
            }
        }
        SwitchProbePending = 0;
    }
    // Runs after every outcome, even a failed send. The result is read afterwards, so a success
    // reply that arrives during this pause still counts.
    Delay(2.0, 1);
    return SwitchProbeResult != 0;
}

bool RDSWindowsMessenger::SwitchToProbe() { return SwitchProbe(TouchProbeTarget); }
bool RDSWindowsMessenger::SwitchToScanner() { return SwitchProbe(ScannerTarget); }

void RDSWindowsMessenger::OpenControlPanel() { ShowControlPanel(-1); }
void RDSWindowsMessenger::OpenConnectionControlPanel() { ShowControlPanel(1); }
void RDSWindowsMessenger::StartArmCalibration() { StartCalibration(0, 0, 0, 0); }

// A stored volume of 10 becomes 10 * 100 / 40 = 25. Without a host link there are no settings, and
// the beep is sent at 100.
void RDSWindowsMessenger::ArmBeep(int frequency, int milliseconds) {
    // The settings' volume runs to 40, the service's to 100.
    const int volume = HostLink() ? HostLink()->Store->ArmBeepVolume * 100 / 40 : 100;
    Beep(frequency, milliseconds, volume, 0);
}

// An unknown pattern number makes no sound. Pattern 104 is the one that waits, to separate its two
// tones.
void RDSWindowsMessenger::PlayBeepPattern(int pattern) {
    switch (pattern) {
    case 100: ArmBeep(1400, 120); break;
    case 101: ArmBeep(800, 200); break;
    case 102: ArmBeep(600, 100); break;
    case 103: ArmBeep(2000, 80); break;
    case 104:
        ArmBeep(3000, 250);
        Delay(0.1, 1);
        ArmBeep(2500, 250);
        break;
    default: break;
    }
}

void RDSWindowsMessenger::StartRdsClient() { Start(0, nullptr, 0, true); }
void RDSWindowsMessenger::StopRdsClient() { Stop(); }

void RDSWindowsMessenger::CloseRdsClient() {
    // The stop unregisters while the window is still there.
    Stop();
    Unregister();
}

void RDSWindowsMessenger::ReportRdsError(int32_t code, const CString& title) {
    KovaArm* link = HostLink();
    if (!link) return;
    CStringArray lines;
    lines.Add(ReturnCodeText(code));
    link->SendReportItemList(title, "", lines);
}

void RDSWindowsMessenger::ReportArmInfo() {
    if (CTarrowDlg* dialog = MainDialog(); dialog && dialog->m_hWnd) {
        // With the main dialog visible, the arm's name, or the probe's name while the arm has
        // none, goes into it; with it hidden, the host gets the button legends instead.
        if (dialog->IsWindowVisible()) {
            dialog->SetDlgItemText(res::kArmName, Owner->ArmName.IsEmpty() ? ProbeName : Owner->ArmName);
        } else if (KovaArm* link = HostLink()) {
            link->SendButtonLegends(false);
        }
    }
    // The version is sent once. VersionReported is set only when a host link took the text, so
    // without one a later call tries again.
    if (!VersionReported && !RdsVersionText.IsEmpty()) {
        if (KovaArm* link = HostLink()) {
            link->SendReportItem(CString("Installed End-User RDS Version"), CString(), RdsVersionText);
            VersionReported = true;
        }
    }
}

Display::TextElement RDSWindowsMessenger::MakeDisplayLine(int position, const CString& text) {
    Display::TextElement element;
    element.byte1 = 0;
    element.byte2 = 1;
    // The position has to fit in one byte; ShowArmDisplayText passes 20 to 40.
    element.triple1.bytes = {10, static_cast<uint8_t>(position), 0};
    element.triple2.bytes = {128, 10, 0};
    element.quad.bytes = {255, 255, 255, 0};
    element.text = Wide(text);
    return element;
}

// An empty first or second line takes no room: with line1 empty, line2 goes to position 20 and
// line3 to 30. The third line is added even when empty, so a page has at least one text.
void RDSWindowsMessenger::ShowArmDisplayText(const CString& line1, const CString& line2, const CString& line3) {
    if (!ArmHasDisplay) return;
    Display::DisplayPage page;
    page.leading = 0;
    int position = 20;
    if (!line1.IsEmpty()) {
        page.texts.push_back(MakeDisplayLine(position, line1));
        position += 10;
    }
    if (!line2.IsEmpty()) {
        page.texts.push_back(MakeDisplayLine(position, line2));
        position += 10;
    }
    page.texts.push_back(MakeDisplayLine(position, line3));
    GetDisplay().ShowPage(page);
}

void RDSWindowsMessenger::ReleaseArmDisplay() {
    if (ArmHasDisplay) GetDisplay().Request2061();
}

// Most types decide by themselves; type 32 is a scanner only with subtype 3, 4, 6 or 7.
// OnProbeChanged tests for ScanWorksProbeType separately, after this.
bool RDSWindowsMessenger::IsScannerProbe(const ProbeRecord& probe) {
    switch (probe.Type()) {
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 18:
    case 22:
    case 24:
    case 34:
    case 35: return true;
    case 32: {
        const int32_t subtype = probe.Subtype();
        return subtype == 3 || subtype == 4 || subtype == 6 || subtype == 7;
    }
    default: return false;
    }
}

bool RDSWindowsMessenger::IsButtonHeld(int button) const {
    // Callers number the buttons from 1, the arrays from 0. Any other number counts as not held,
    // and ButtonReleaseTick gives 0 for it.
    return button >= 1 && button <= 3 && ButtonHeld[button - 1] != 0;
}

DWORD RDSWindowsMessenger::ButtonReleaseTick(int button) const {
    return button >= 1 && button <= 3 ? ReleaseTick[button - 1] : 0;
}

// --- callbacks -------------------------------------------------------------------------

void RDSWindowsMessenger::OnConnectionConfig(const ConnectionConfig& config) {
    // Only the first configuration after AutoConnectAndWait clears the flag is taken; later ones
    // must not replace the connection in use.
    if (ConfigReceived) return;
    Connection = config;
    ConfigReceived = true;
    TrackerConfigured = config.deviceKind == TrackerDeviceKind;
}

void RDSWindowsMessenger::OnConnectReply(int32_t rc) {
    // The code is stored before the flag is set, because ConnectArm reads it as soon as it sees
    // the flag.
    ConnectReplyCode = rc;
    ConnectReplyReceived = true;
}

void RDSWindowsMessenger::OnParameterValue(int32_t rc, const ParameterReplyHead& head, ByteSpan value) {
    // Replies for other parameters and failed ones are passed over, so QueryRdsVersion runs into
    // its timeout and reports -1.
    if (head.ParameterId() != RdsVersionParameter || rc != RdsSuccess) return;
    try {
        RdsVersionText = Narrow(DecodeParameterText(value));
    } catch (const DecodeError&) {
        // A text without its terminator: no version.
        return;
    }
    // Set last, when the text is ready for the waiting QueryRdsVersion.
    VersionReceived = true;
}

void RDSWindowsMessenger::OnSwitchProbeReply(int32_t rc) {
    if (rc == RdsSuccess) {
        SwitchProbePending = 0;
        SwitchProbeResult = 1;
        return;
    }
    ReportRdsError(rc, "Auto Probe Switch Failed");
    SwitchProbePending = 0;
    SwitchProbeResult = 0;
}

void RDSWindowsMessenger::OnServerLost() { Owner->Connected = 0; }

void RDSWindowsMessenger::OnArmStatus(const ArmStatusRecord& status) {
    // The first status after ConnectArm tells what was connected. For a tracker configuration it
    // ends here, before the mouse and display state are taken.
    if (!StatusSeen) {
        StatusSeen = true;
        if (status.ConfigurationKind() == ArmStatusRecord::TrackerConfiguration) {
            TrackerConfigured = true;
            return;
        }
        TrackerConfigured = false;
        const int32_t state = status.ConnectionState();
        // States 1 and 2 both count as connected; state 0 in a later status is what raises the
        // question below.
        if (state == 1 || state == 2) {
            if (Owner->ArmName.IsEmpty()) {
                Owner->ArmName = Narrow(status.ArmName());
                ReportArmInfo();
            }
            Owner->Connected = 1;
        }
    } else if (Owner->Connected && status.ConnectionState() == 0 && !DisconnectQuestionOpen && !AutoConnectRunning) {
        // The message box runs its own message loop, so more statuses can arrive while it is open;
        // this flag keeps them from opening a second one.
        DisconnectQuestionOpen = true;
        if (AfxMessageBox(TevLang("Arm Disconnected! Shut down?"), MB_YESNO) == IDYES) PostQuitMessage(0);
        DisconnectQuestionOpen = false;
    }
    RemoteMouseState = status.MouseMode();
    ArmHasDisplay = status.HasDisplay() != 0;
}

void RDSWindowsMessenger::OnProbeChanged(const ProbeRecord& probe) {
    const int32_t type = probe.Type();
    // The diameter arrives in thousandths of the stored unit: 6.0 is stored as 0.006.
    if (KovaArm* link = HostLink()) link->Store->ProbeDiameter = probe.Diameter() / 1000.0;
    ProbeType = type;
    ProbeName = Narrow(probe.Name());
    ReportArmInfo();
    ReleaseArmDisplay();

    const bool scanner = IsScannerProbe(probe);
    Owner->ProbeValid = type != 0 && type != 11 && type != 12 && type != 13 && !scanner;

    bool changeMode = false;
    // A repeated record of the same type must not restart the scanner or reset the mode. The type
    // is noted only once the arm is connected and startup is complete, so a probe reported too
    // early is still handled when its record comes again.
    if (type != HandledProbeType && Owner->Connected && Owner->StartupComplete) {
        HandledProbeType = type;
        changeMode = true;
    }
    if (scanner) {
        // ScannerProbe follows every record, while the measuring mode changes only for a newly
        // handled type.
        Owner->ScannerProbe = 1;
        if (changeMode) {
            CancelRunningMode();
            Owner->SetMeasureModeByName("Scanner");
            Owner->StartScanner();
        }
    } else if (type == ScanWorksProbeType) {
        Owner->ScannerProbe = 1;
        if (changeMode) {
            CancelRunningMode();
            Owner->SetMeasureModeByName("Scanner");
            Owner->StartScanWorks();
        }
    } else {
        Owner->ScannerProbe = 0;
        if (changeMode) {
            Owner->ResetStripeCloud();
            EndScannerRunForTouchProbe();
            Owner->SetMeasureMode(kMeasureModeDiscrete);
        }
    }
}

void RDSWindowsMessenger::EndScannerRunForTouchProbe() {
    // The scanner is already off the arm, so no probe switch is asked for;
    // the run's timers and its last cloud still need ending.
    Owner->EndScannerRun();
}

void RDSWindowsMessenger::OnTooLOKStatus(const TooLOKRecord& record) {
    if (record.Kind() != TooLOKRecord::KindWithPartName) return;
    DebugLog(0, "TooLOK  ID: %I64lu Engaged: %d Part Name: %s");
}

void RDSWindowsMessenger::OnTriggeredPosition(const ArmDataRecord& position) { ApplyPositionUpdate(true, position); }
void RDSWindowsMessenger::OnCurrentPosition(const ArmDataRecord& position) { ApplyPositionUpdate(false, position); }

void RDSWindowsMessenger::ApplyPositionUpdate(bool triggered, const ArmDataRecord& record) {
    const uint32_t flags = record.StatusFlags();
    // The start flag is handled before the end flag, so a record that carries both leaves scanning
    // off.
    if (flags & ArmDataRecord::ScanStartedFlag) Owner->SetScanning(true);
    if (flags & ArmDataRecord::ScanEndedFlag) {
        Owner->SetScanning(false);
        if (KovaArm* link = HostLink(); link && link->Store->Voxelize) Owner->ClearClouds();
        Owner->AdvanceGroupName();
    }
    // Worked out anew for each record: a current position, or a triggered one without the flag,
    // switches it off, and scan lines are dropped until the next triggered record with the flag.
    ScanTriggerActive = triggered && (flags & ArmDataRecord::ScanTriggerActiveFlag) != 0;

    const auto p = record.Position();
    // Positions arrive in millimetres and are kept in metres: 250 becomes 0.25.
    Owner->Position = Vector(p[0], p[1], p[2]) / 1000.0;
    const auto a0 = record.Axis(0), a1 = record.Axis(1), a2 = record.Axis(2);
    const Vector x(a0[0], a0[1], a0[2]), y(a1[0], a1[1], a1[2]), z(a2[0], a2[1], a2[2]);
    Owner->ProbeDirection = -z;
    // Two axes are reversed, which is a half turn about x and keeps the frame right-handed;
    // reversing just one would mirror it. The third axis equals ProbeDirection.
    Orientation.SetAxes(x, -y, -z);
    Owner->ProbeTransform = Orientation.MultiplyRot(Owner->SensorTransform);
    // Set after the product, so the translation is the probe's position whatever the
    // multiplication left there.
    Owner->ProbeTransform.SetTranslation(Owner->Position);

    // The arm's joint zeros differ from Korvane's by these offsets and signs.
    double a[ArmDataRecord::JointCount];
    // Dividing by DTR turns radians into degrees, the unit of the offsets below.
    for (int i = 0; i < ArmDataRecord::JointCount; ++i) a[i] = record.JointAngle(i) / DTR;
    const int count = std::min(Owner->JointCount, Owner->Joints.GetSize());
    // With fewer than six joints, on the arm or in the array, the joint values stay as they were.
    if (Owner->JointCount >= 6 && count >= 6) {
        double j[7] = {a[0] + 180, a[1] + 90, a[2], a[3] + 90, -a[4], a[5], 0};
        // A seventh joint also reverses the sign of the sixth: a[5] = 20 and a[6] = 30 give -20
        // and 60, where a six-joint arm would keep 20.
        if (Owner->JointCount >= 7) {
            j[5] = -a[5];
            j[6] = 90 - a[6];
        }
        for (int i = 0; i < count && i < 7; ++i) Owner->Joints[i] = j[i];
    }

    const DWORD now = GetTickCount();
    for (int b = 0; b < ArmDataRecord::ButtonCount; ++b) {
        const int held = record.ButtonHeld(b);
        // The tick is taken only at the change from held to released, so ButtonReleaseTick keeps
        // giving the last release until the next one. It needs the old state, which is overwritten
        // right after.
        if (ButtonHeld[b] && !held) ReleaseTick[b] = now;
        ButtonHeld[b] = held;
    }

    if (++PositionEvents >= LiveUpdateEvery) {
        // The count starts again even when no update is sent. One suppressed by an active trigger
        // is not made up afterwards; the next chance comes after another LiveUpdateEvery records.
        PositionEvents = 0;
        if (Owner->ScannerProbe && !ScanTriggerActive) Owner->SendLiveUpdate(false);
    }
    if (ProbeType == TriggeredPointProbeType && (flags & ArmDataRecord::TriggeredPositionFlag))
        Owner->SendTriggeredPoint();
}

// --- scanner events ----------------------------------------------------------------------

bool RDSWindowsMessenger::StripeMode() const {
    // Stripes need the host link, its setting and ScanToCloud together; without any one of them,
    // points go to the plain cloud.
    KovaArm* link = HostLink();
    return link && link->Store->SendScanStripeClouds && Owner->ScanToCloud;
}

// Gives the newest line of the chosen cloud the frame that places its points. It applies to the
// current line, so it has to be called after the line is opened and before the next one is.
void RDSWindowsMessenger::SetStripeLineTransform(bool e57) {
    KovaArm* link = HostLink();
    Transform frame = Owner->ProbeTransform;
    // The transform is in metres and is scaled to the host's unit. Without a link the factor is 1
    // / 0.0254, about 39.37 inches to the metre.
    frame.Scale(link ? link->MetresToHost : 1.0 / 0.0254);
    // Held until the method returns; the frame is copied and scaled before, to keep the locked
    // part short.
    CriticalSectionWrapper::Hold hold(*ScanLineLock);
    if (e57) {
        Owner->StripeCloudE57->SetCurrentLineTransform(frame);
    } else {
        Owner->StripeCloud->SetCurrentLineTransform(frame);
    }
}

void RDSWindowsMessenger::OnScanPoints(const ScanPoints& points) {
    const size_t count = points.Count();
    if (count == 0) return;
    // Must be at least 1, as it serves both as a divisor and as a loop step below. A factor of 3
    // keeps the indices 0, 3, 6 and so on.
    const size_t thinning = static_cast<size_t>(Owner->GetThinningFactor());
    if (StripeMode()) {
        const size_t rows = points.header.RowCount();
        const size_t columns = points.header.ColumnCount();
        // Rows and columns come from the service as they are; only the
        // points that arrived are read, and the rows stop where they run out.
        for (size_t i = 0; i < rows && i * rows < count; ++i) {
            Owner->AddStripe();
            for (size_t j = 0; j < columns; ++j) {
                const size_t index = i * rows + j;
                if (index >= count) break;
                const std::array<float, 3> point = points.Point(index);
                // Written as "not below" so that a z that is not a number is dropped too, since
                // every comparison with it is false.
                if (!(point[2] < kEmptyCellZ) || index % thinning != 0) continue;
                KovaIPScanStripePoint stripe;
                stripe.x = point[0] / kMillimetresPerInch;
                stripe.y = point[1] / kMillimetresPerInch;
                stripe.z = point[2] / kMillimetresPerInch;
                Owner->AddStripePoint(stripe);
            }
            SetStripeLineTransform(false);
        }
        return;
    }
    for (size_t index = 0; index < count; index += thinning) {
        const std::array<float, 3> point = points.Point(index);
        Owner->AddCloudPoint(KovaIPCloudBlockPt(point[0] / kMillimetresPerInch, point[1] / kMillimetresPerInch,
                                                point[2] / kMillimetresPerInch));
    }
}

// Shared by lines with and without intensity. Points go straight to the cloud outside stripe mode;
// otherwise the line becomes one stripe, in the E57 cloud when withIntensity is set, with the
// probe's transform attached at the end.
template <class Line>
void RDSWindowsMessenger::TakeScanLine(const Line& line, bool withIntensity) {
    KovaArm* link = HostLink();
    const size_t count = line.Count();
    const size_t thinning = static_cast<size_t>(Owner->GetThinningFactor());
    auto inches = [&](size_t index) {
        const auto p = line.Point(index);
        return Vector(p.x, p.y, p.z) / kMillimetresPerInch;
    };
    auto intensity = [&](size_t index) -> uint8_t {
        // Decided at compile time, so a line type whose points have no intensity member still
        // compiles and gives 0.
        if constexpr (requires { line.Point(index).intensity; }) {
            return line.Point(index).intensity;
        } else {
            return 0;
        }
    };
    if (!StripeMode()) {
        for (size_t i = 0; i < count; i += thinning) {
            const Vector v = inches(i);
            Owner->AddCloudPoint(KovaIPCloudBlockPt(v.x, v.y, v.z));
        }
        return;
    }
    auto add = [&](const Vector& v, size_t index) {
        if (withIntensity) {
            KovaIPScanStripePointE57 point;
            point.x = v.x, point.y = v.y, point.z = v.z;
            // The intensity becomes a grey value: 200 sets red, green and blue to 200.
            point.r = point.g = point.b = intensity(index);
            Owner->AddStripePointE57(point);
        } else {
            KovaIPScanStripePoint point;
            point.x = v.x, point.y = v.y, point.z = v.z;
            Owner->AddStripePoint(point);
        }
    };
    if (withIntensity) {
        Owner->AddStripeE57();
    } else {
        Owner->AddStripe();
    }
    if (link && link->Store->MinAngleFilter) {
        VectorArray kept;
        // The original index of each point, needed to find its intensity after filtering. It must
        // stay in step with kept, since the loop below pairs the two by position.
        std::vector<int> indices;
        for (size_t i = 0; i < count; i += thinning) {
            kept.Add(inches(i));
            indices.push_back(static_cast<int>(i));
        }
        // The points are in inches, so the distance is turned from metres into inches as well:
        // 0.0508 becomes 2.
        Owner->LineFilter.MinAngleFilter(kept, indices, link->Store->MinAngleDegrees,
                                         link->Store->MaxDistance / 0.0254);
        for (int k = 0; k < kept.GetSize(); ++k) add(kept[k], static_cast<size_t>(indices[static_cast<size_t>(k)]));
    } else {
        for (size_t i = 0; i < count; i += thinning) add(inches(i), i);
    }
    // The argument must match the one that chose the stripe above, or the frame would go to a line
    // of the other cloud.
    SetStripeLineTransform(withIntensity);
}

void RDSWindowsMessenger::OnScanLine(const ScanLine& line) {
    // The trigger state comes from the latest position record, the same one that set the transform
    // this line will get.
    if (!ScanTriggerActive || line.Count() == 0 || !Owner->IsScanning()) return;
    TakeScanLine(line, false);
}

void RDSWindowsMessenger::OnScanLineWithIntensity(const ScanLineEx& line) {
    if (!ScanTriggerActive || line.Count() == 0 || !Owner->IsScanning()) return;
    // A zero intensity word means the line is stored as a plain stripe, although its type can
    // carry intensities.
    TakeScanLine(line, line.header.IntensityWord() != 0);
}
