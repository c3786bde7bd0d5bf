#pragma once
// The bridge between the RDS arm driver and the RDS service client. It is a
// Client whose callbacks write what the service reports (positions, probe
// directions, joint angles, button states, the arm's connection, probe
// changes, scanner lines) into the driver's ArmBase members, and it offers
// the driver request operations that send one request and wait for the
// answer. It also owns a hidden window, the user-interface thread's mailbox
// for the ScanWorks listener thread (RdsWindowMessages.h).
//
// Waits: a request is sent, then its reply flag is polled in 0.01 s Delay
// steps with message pumping against the tick count, so the service's
// events (and every other message of the program) keep arriving while the
// driver waits. A request operation refuses to be entered again from a
// callback that its own wait is running (it then returns its failure value
// at once): the inner call would reset the flags the outer one waits for.
//
// The client key of the registration is a setting of the computer, not of
// the settings file: the profile entry ClientKeyEntry of section
// ProfileSection (on Windows HKCU\Software\Ostvane\Tarrow\RDS, value
// ClientKey), sixteen hexadecimal digits. Empty or missing (the default)
// is the all-zero key, which is also what the RDS stand-in expects unless
// it is given --client-key; a value that is no key is not used (the
// all-zero key then too).
//
// User-interface thread only, except for the posts to the window.

#include <cstdint>
#include <memory>

#include "devices/rds/Client.h"
#include "devices/rds/ConnectionConfig.h"
#include "devices/rds/DisplayRecords.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/util/CriticalSectionWrapper.h"
#include "platform/ui/CWnd.h"

class RdsArm;

class RDSWindowsMessenger : public CWnd, public Rds::Api::Client {
public:
    static constexpr const char* WindowTitle = "RDSWinMessengerWnd";
    static constexpr const char* ProfileSection = "RDS";
    static constexpr const char* ClientKeyEntry = "ClientKey";

    // How long each request waits for its answer.
    static constexpr DWORD ConnectTimeoutMs = 17000;
    static constexpr DWORD AutoConnectTimeoutMs = 12000;
    static constexpr DWORD VersionTimeoutMs = 10000;
    // A probe switch that the service never answers must not hold the
    // program for ever; a switch takes the arm well under a second.
    static constexpr DWORD SwitchProbeTimeoutMs = 10000;

    static constexpr int32_t RdsVersionParameter = 2015;
    static constexpr int32_t TouchProbeTarget = 1;
    static constexpr int32_t ScannerTarget = 2;
    static constexpr int32_t ScanWorksProbeType = 11;
    static constexpr int32_t TriggeredPointProbeType = 10;
    static constexpr int32_t TrackerDeviceKind = 4;
    static constexpr int LiveUpdateEvery = 20;

    // The key of the profile entry; the all-zero key when the entry is
    // empty, missing or not a key.
    static Rds::Api::ClientKey ClientKeyFromProfile();

    // Starts the client at once (it registers as soon as the service is
    // there); the window comes with CreateMessageWindow.
    explicit RDSWindowsMessenger(RdsArm* owner);
    ~RDSWindowsMessenger() override;

    bool CreateMessageWindow();
    bool HasWindow() const { return WindowCreated; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // --- requests -----------------------------------------------------------
    // True only for a connect reply with return code 0: a reply that reports
    // an error is no connection.
    bool ConnectArm(const Rds::Api::ConnectionConfig& config);
    bool ReconnectArm();
    bool AutoConnectAndWait();
    // The major version of the service (the digit the text begins with);
    // -1 when nothing came or the text is empty; 0 when it does not begin
    // with a digit.
    int QueryRdsVersion();
    bool SwitchToProbe();
    bool SwitchToScanner();
    void OpenControlPanel();
    void OpenConnectionControlPanel();
    void StartArmCalibration();
    void ArmBeep(int frequency, int milliseconds);
    void PlayBeepPattern(int pattern);
    void StartRdsClient();
    void StopRdsClient();
    void CloseRdsClient();
    bool HasArmDisplay() const { return ArmHasDisplay; }
    bool IsTrackerConfigured() const { return TrackerConfigured; }
    int GetProbeType() const { return ProbeType; }
    void ReportRdsError(int32_t code, const CString& title);
    void ReportArmInfo();
    void ShowArmDisplayText(const CString& line1, const CString& line2, const CString& line3);
    static Rds::Api::Display::TextElement MakeDisplayLine(int position, const CString& text);
    void ReleaseArmDisplay();
    void DebugLog(int category, const char* format, ...) {}

    static bool IsScannerProbe(const Rds::Api::ProbeRecord& probe);

    // --- what the driver reads ------------------------------------------------
    // Button 1, 2 or 3 is down.
    bool IsButtonHeld(int button) const;
    // The tick count at which the service last reported the button up.
    DWORD ButtonReleaseTick(int button) const;
    bool IsRemoteMouseOn() const { return RemoteMouseState != 0; }
    void SetAutoConnectRunning(bool running) { AutoConnectRunning = running; }
    void ClearStatusSeen() { StatusSeen = false; }
    const Rds::Api::ConnectionConfig& GetConnection() const { return Connection; }
    const CString& GetRdsVersionText() const { return RdsVersionText; }
    const CString& GetProbeName() const { return ProbeName; }
    const Transform& GetOrientation() const { return Orientation; }
    int32_t GetConnectReplyCode() const { return ConnectReplyCode; }

    // --- callbacks ----------------------------------------------------------------
    void OnScanPoints(const Rds::Api::ScanPoints& points) override;
    void OnRegistered() override {}
    void OnEvent1009(const Rds::Api::Event1009Record&) override {}
    void OnConnectionConfig(const Rds::Api::ConnectionConfig& config) override;
    void OnArmStatus(const Rds::Api::ArmStatusRecord& status) override;
    void OnProbeChanged(const Rds::Api::ProbeRecord& probe) override;
    void OnTooLOKStatus(const Rds::Api::TooLOKRecord& record) override;
    void OnTriggeredPosition(const Rds::Api::ArmDataRecord& position) override;
    void OnParameterValue(int32_t rc, const Rds::Api::ParameterReplyHead& head, Rds::Api::ByteSpan value) override;
    void OnConnectReply(int32_t rc) override;
    void OnSwitchProbeReply(int32_t rc) override;
    void OnScanLineWithIntensity(const Rds::Api::ScanLineEx& line) override;
    void OnServerLost() override;
    void OnCurrentPosition(const Rds::Api::ArmDataRecord& position) override;
    void OnCameraFrame(const Rds::Api::CameraFrame&) override {}
    void OnScanLine(const Rds::Api::ScanLine& line) override;

private:
    class Busy;

    void ApplyPositionUpdate(bool triggered, const Rds::Api::ArmDataRecord& record);
    // Polls `flag` until it is set or `timeoutMs` has passed; false also when
    // the program is quitting.
    bool WaitFor(const bool& flag, DWORD timeoutMs);
    bool SwitchProbe(int32_t target);
    // The probe change's mode switch for a touch probe: a scanner run of
    // the arm that is still going ends here.
    void EndScannerRunForTouchProbe();
    template <class Line>
    void TakeScanLine(const Line& line, bool withIntensity);
    void SetStripeLineTransform(bool e57);
    bool StripeMode() const;

    // In this order.
    bool WindowCreated = false;
    bool AutoConnectRunning = false;
    Rds::Api::ConnectionConfig Connection;
    BYTE SwitchProbePending = 0;
    BYTE SwitchProbeResult = 0;
    CString RdsVersionText;
    bool StatusSeen = false;
    bool DisconnectQuestionOpen = false;
    int ButtonHeld[3] = {0, 0, 0};
    int RemoteMouseState = 0;
    Transform Orientation;
    std::unique_ptr<CriticalSectionWrapper> ScanLineLock;
    int ProbeType = -1;
    int HandledProbeType = 0;
    CString ProbeName;
    RdsArm* Owner;
    bool TrackerConfigured = false;
    bool ArmHasDisplay = false;
    bool ScanTriggerActive = false;
    bool ConfigReceived = false;
    bool ConnectReplyReceived = false;
    bool VersionReceived = false;

    int32_t ConnectReplyCode = 0;
    DWORD ReleaseTick[3] = {0, 0, 0};
    int PositionEvents = 0;
    bool VersionReported = false;
    // Request operations whose wait is running.
    unsigned BusyRequests = 0;
};
