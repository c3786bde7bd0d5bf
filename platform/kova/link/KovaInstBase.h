#pragma once
// The host-link base: what an instrument program derives its one host link
// from. It logs on to Korvane, opens the host channel, turns Korvane's
// messages into calls of the virtuals below (on the user-interface thread,
// also inside the program's pumping waits), sends the program's
// notifications, streams positions over UDP, and reads and writes the
// program's settings file. The protocol is docs/host-protocol.md.
//
// Start-up, in the order the program calls it: the command line
// (ParseCommandLine), FindFolders, ConnectToKova, ActivateInstQuickSock, the
// configuration (OnInstrumentConfiguration arrives), LoadSettings,
// OnHardwareConnected, SignalInterfaceReady; at the end SaveSettings.
//
// Units: the protocol is inches; HostToMetres and MetresToHost convert.
// Korvane's working frame is in inches too.

#include <cstdint>
#include <vector>

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/link/KovaCommandLine.h"
#include "platform/kova/link/QuickSock.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/protocol/KovaHostRequests.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/protocol/SessionMessages.h"
#include "platform/net/TcpStream.h"
#include "platform/net/UdpSocket.h"

class CArchive;

using KovaInstrumentConfiguration = kova::protocol::ConfigurationMessage;

// What LoadSettings found.
enum class SettingsLoadResult {
    Loaded,      // the file was read through Serialize
    Missing,     // no file: the program keeps its defaults
    Unreadable,  // the file did not parse: treated as missing (what Serialize
                 // read before the fault stays); the file is left as it was
};

class KovaInstBase : public CObject, private QuickSockListener {
    FW_DECLARE_DYNAMIC(KovaInstBase)
public:
    // Waits of the log-on, in milliseconds (docs/host-protocol.md, limits).
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kWelcomeTimeoutMs = 3000;
    // Version of the base's own part of the settings file.
    static constexpr BYTE kSettingsVersion = 1;

    // udpStream: send the UDP position stream (it can be switched in
    // BlastUDPProperties and is kept in the settings file); watchHeartbeat:
    // report Korvane's silence through OnHeartbeatStopped.
    KovaInstBase(int udpStream, int watchHeartbeat);
    ~KovaInstBase() override;
    KovaInstBase(const KovaInstBase&) = delete;
    KovaInstBase& operator=(const KovaInstBase&) = delete;

    // The base's part of the settings file: a version byte, then whether the
    // UDP stream is on. A program's override calls this first.
    void Serialize(CArchive& ar) override;

    // === virtuals the program overrides ====================================
    // The log-on dialog: fills HostComputerName, InstrumentName, InstrumentId;
    // nonzero on OK. The library has no dialog of its own: 0.
    virtual int ShowLogOnDialog();
    virtual bool ConnectHardware();
    virtual bool DisconnectHardware();
    // Korvane's instrument scale factor changed (GetInstrumentScaleFactor).
    virtual void OnScaleFactorChanged();
    virtual bool SetMeasurementProfile(const CString& profile, CString& errorText);
    // The interval at which the program sends scanner clouds; nonzero when given.
    virtual int GetCloudSendInterval(double& seconds);
    // 1 when the command was handled, 0 when not; Korvane is told which.
    virtual int OnCommandString(const CString& text);
    // Writes Result and ErrorText into the request; both go back to Korvane.
    virtual void OnConfigureAndMeasure(KovaHostConfigureAndMeasure& request);
    virtual void OnShowFrameModeRequest(const KovaHostShowFrameMode& request);
    // The base keeps the names for GetCollectionGroupTarget.
    virtual void SetCollectionGroupTarget(const CString& collection, const CString& group, const CString& target);
    virtual void OnSendFrameRequest(const KovaHostSendFrame& request);
    virtual void OnGeometryFromKova(const KovaIPGeom& geometry);
    virtual int OnGeometriesFromKova(const KovaHostGeometries& geometries);
    virtual void OnMeasurementGroup(const KovaIPMeasGroup& group);
    virtual void OnStartStopMeasuring(const KovaHostStartStop& request);
    virtual void OnMeasureRequest(const KovaHostMeasure& request);
    virtual void OnMeasurePointRequest(const KovaHostMeasurePoint& request);
    virtual void OnUnitsChanged(const KovaHostUnits& units);
    // Any object Korvane sends as an auto-proximity message; the program acts
    // on a KovaIPAutoMeasProximity.
    virtual void OnAutoMeasProximity(const KovaPacket& message);
    // Once after the channel opened; the base has already stored the codes,
    // names, scale factor and working frame.
    virtual void OnInstrumentConfiguration(const KovaInstrumentConfiguration& configuration);
    // Once per connection when Korvane stops answering (heartbeat silence,
    // the connection closed or refused). The base's version closes the
    // channel; an override calls it last.
    virtual void OnHeartbeatStopped();
    // Two codes of the instrument program, sent with the log-on.
    virtual void GetInterfaceCodes(int& a, int& b);
    virtual void GetCollectionGroupTarget(CString& collection, CString& group, CString& target);
    virtual void ActivateInterface(bool toggle);
    virtual void OnKovaIRCAction(const KovaIRCAction& action);
    // The whole log-on. The base's version: the command line's instrument or
    // the dialog, ConnectToKova, ActivateInstQuickSock, the configuration
    // (waited for at most ConfigurationTimeoutMs), LoadSettings,
    // ConnectHardware; nonzero when the hardware connected.
    virtual int ConnectLoop();
    // Whether the interface takes Korvane's requests (sent in KovaInstState).
    virtual bool QueryEnabled();
    // Program, data and persistence folders (KovaFolders.h); returns 1.
    virtual int FindFolders();

    // === services ============================================================
    // The command line into CommandLine; a given host and instrument also go
    // to HostComputerName, HostPort and InstrumentId. False for a bad option
    // (logged); what was read stays.
    bool ParseCommandLine();
    bool ParseCommandLine(const std::vector<CString>& args);

    // Logs on to Korvane at HostComputerName (loopback when empty) and
    // HostPort with InstrumentId. Nonzero when Korvane accepted; otherwise
    // LastLogOnError says why (not reachable, refused with its reason).
    int ConnectToKova();
    // Opens the channel on the accepted log-on; safe on an open channel
    // (nothing happens) and on a lost one (logs on again first). Nonzero
    // when the channel is open.
    int ActivateInstQuickSock();
    // Says goodbye and closes the channel; OnHeartbeatStopped is not called.
    void DisconnectFromKova();
    bool IsConfigured() const { return configured_; }

    // The settings file PersistenceFolder + SettingsKey, through Serialize.
    SettingsLoadResult LoadSettings(bool logResult = true);
    bool SaveSettings();
    CString SettingsPath() const;
    const CString& LastSettingsError() const { return lastSettingsError_; }

    // Notifications; each returns nonzero when it was sent.
    int OnMeasurementInitiated(const CString& collection, const CString& group, const CString& point,
                               const CString& modeName);
    int OnMeasurementDone(int result);
    int ProcessCompleted(int result);
    int RemoveLastMeasurementInKova(bool flag);
    int SignalInterfaceReady();
    int OnHardwareConnected(const CString& armName, const CStringArray& details);
    // Sends the names GetCollectionGroupTarget gives.
    int OnCGTargetNameChanged();
    int SetInterfaceBusy(bool busy);
    int SendKovaIRCPacket(const KovaIRCPacket& packet);
    int OnToolbarActivationButtonPressed();

    // Asks Korvane and waits for its answer, pumping messages, at most
    // HostAnswerTimeoutSeconds; false when refused, not answered or the
    // channel is lost meanwhile.
    bool SelectInstrumentInKova(int64_t& instrumentId, uint16_t& kind);
    bool InitiateInstrumentJumpFromInterface(int64_t instrumentId, const Transform& frame, bool flag);

    double GetInstrumentScaleFactor() const { return scaleFactor_; }
    const CString& GetInstrumentFullName() const { return InstrumentFullName; }

    // The UDP stream (docs/host-protocol.md, section 6): nonzero when sent.
    int Blast3dUDPData(const Vector& position, double inchFactor, double probeRadius);
    int Blast6dUDPData(const Transform& probingTransform, double inchFactor, double quality, double probeRadius);
    // Shows where the stream goes and lets the user switch it on or off.
    void BlastUDPProperties();
    uint32_t DatagramsSent() const { return datagramsSent_; }

    // === data ==================================================================
    QuickSock Channel;                  // the host channel
    Transform WorkingFrame;             // Korvane's working frame, inches
    CString WorkingFrameName;
    WORD InstrumentTypeCode = 0;
    WORD InstrumentSecondCode = 0;
    CString InstrumentTypeText;
    CString ConfiguredInstrumentName;   // the instrument's name in Korvane
    CString InstrumentFullName;
    KovaCommandLine CommandLine;
    CString ProgramFolder;
    CString DataFolder;
    CString PersistenceFolder;
    CString HostComputerName;           // where Korvane runs; empty: this computer
    uint16_t HostPort = 52100;
    CString InstrumentName;
    int InstrumentId = 0;
    CString UserName;                   // sent with the log-on
    CString ProgramVersion;             // sent with the log-on
    CString SettingsKey;                // the settings file's name
    bool KovaConnected = false;         // the channel is open and Korvane answers
    double HostToMetres = 0.0254;
    double MetresToHost = 1.0 / 0.0254;
    bool UdpStreamEnabled = true;
    bool WatchHeartbeat = true;
    CString KovaComputerName;           // as Korvane's Welcome named it
    CString LastLogOnError;
    double HostAnswerTimeoutSeconds = 120.0;
    int ConfigurationTimeoutMs = 30000;

private:
    void OnChannelMessage(const kova::protocol::Frame& frame) override;
    void OnChannelLost(const CString& why) override;
    void HandleConfiguration(const kova::protocol::ConfigurationMessage& config);
    void HandlePacket(KovaPacket& packet);
    bool SetScaleFactor(double factor, const char* source);
    int Send(const KovaPacket& packet);
    bool WaitForAnswer(const bool& answered);

    fw::net::TcpStream pending_;        // accepted log-on, channel not yet open
    kova::protocol::FrameDecoder pendingDecoder_;  // what came after the Welcome
    uint32_t heartbeatMs_ = 1000;
    fw::net::Endpoint udpTarget_;
    fw::net::UdpSocket udp_;
    uint32_t datagramSequence_ = 0;
    uint32_t datagramsSent_ = 0;
    double scaleFactor_ = 1.0;
    bool configured_ = false;
    bool heartbeatReported_ = true;
    CString collection_, group_, target_;
    CString lastSettingsError_;
    // Answers to SelectInstrumentInKova / InitiateInstrumentJumpFromInterface.
    bool selectAnswered_ = false;
    KovaHostInstrumentSelected selectAnswer_;
    bool jumpAnswered_ = false;
    bool jumpAccepted_ = false;
};
