#pragma once
// The host link: the program's one instrument object on the library's
// host-link base. It owns the settings and the objects every subsystem
// reaches through it, logs on to Korvane, waits for the instrument
// configuration, picks the arm family from Korvane's type code, creates the
// one arm driver and connects it. It keeps the settings file: the base's
// part, then Store, then Units.
//
// Lengths inside are metres; Korvane's protocol is inches (HostToMetres,
// MetresToHost of the base).

#include <cstdint>

#include "platform/kova/link/KovaInstBase.h"
#include "platform/kova/math/GenVec.h"
#include "platform/kova/ui/DockingControls.h"
#include "platform/kova/ui/TTS_Client.h"
#include "settings/LoadResult.h"

class AudibleError;
class CDialog;
class GeomTriggerWrapper;
class KovaIPGeomCylinder;
class KovaIPGeomLine;
class KovaIPGeomPlane;
class KovaIPGeomSphere;
class KovaPPViewControl;
class SocketGeometry;
class Store;
class Units;

class KovaArm : public KovaInstBase {
    FW_DECLARE_SERIAL(KovaArm)
public:
    static constexpr const char* kSimulationSettingsKey = "Kova_Simulation_ArmSettings";
    // Suffixes of the settings files kept aside when a file cannot be used
    // as it is (see LoadSettingsFile).
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    static constexpr const char* kOutOfRangeSuffix = ".out-of-range";

    KovaArm();
    ~KovaArm() override;

    // The settings file's parts, in order: the base's, Store, Units. Loading
    // is all or nothing: a part that cannot be read raises and leaves every
    // part as it was; values out of range are set back to their defaults.
    void Serialize(CArchive& ar) override;

    // --- library virtuals ------------------------------------------------------
    int ShowLogOnDialog() override;
    bool ConnectHardware() override;
    bool DisconnectHardware() override;
    void OnScaleFactorChanged() override;
    void OnInstrumentConfiguration(const KovaInstrumentConfiguration& configuration) override;
    void OnHeartbeatStopped() override;
    void GetInterfaceCodes(int& a, int& b) override;
    int ConnectLoop() override;
    bool QueryEnabled() override;
    int FindFolders() override;

    // --- Korvane's requests (on the user-interface thread; a request that
    // needs the main dialog does nothing while there is none) -----------------
    int OnCommandString(const CString& text) override;
    void OnConfigureAndMeasure(KovaHostConfigureAndMeasure& request) override;
    bool SetMeasurementProfile(const CString& profile, CString& errorText) override;
    void OnMeasureRequest(const KovaHostMeasure& request) override;
    void OnMeasurePointRequest(const KovaHostMeasurePoint& request) override;
    void OnMeasurementGroup(const KovaIPMeasGroup& group) override;
    void OnStartStopMeasuring(const KovaHostStartStop& request) override;
    void OnShowFrameModeRequest(const KovaHostShowFrameMode& request) override;
    void OnSendFrameRequest(const KovaHostSendFrame& request) override;
    void OnAutoMeasProximity(const KovaPacket& message) override;
    void ActivateInterface(bool toggle) override;
    void OnKovaIRCAction(const KovaIRCAction& action) override;
    void OnUnitsChanged(const KovaHostUnits& units) override;
    void SetCollectionGroupTarget(const CString& collection, const CString& group, const CString& target) override;
    void GetCollectionGroupTarget(CString& collection, CString& group, CString& target) override;
    int GetCloudSendInterval(double& seconds) override;
    void OnGeometryFromKova(const KovaIPGeom& geometry) override;
    int OnGeometriesFromKova(const KovaHostGeometries& geometries) override;

    // --- operations --------------------------------------------------------------
    // Arm family, axes and model name of a Korvane type code; false (family
    // -1, the rest unchanged) for a code this interface does not know.
    bool LookUpArmModel(int typeCode);
    // The driver for the configured family: the RDS families get one, with
    // their arm-button functions set before the settings load.
    bool CreateArmDriver();
    // The instrument short name and the settings file that the RDS driver
    // gives its arm family.
    void ApplyRdsArmType();
    // The main dialog's current measure mode; -1 while there is none.
    int GetCurrentMeasureMode();

    // Reads the settings file and deals with one that cannot be used as it
    // stands (see the .cpp for the rule of each case). The result of the
    // base's LoadSettings.
    SettingsLoadResult LoadSettingsFile();
    // Writes the settings file, unless a file that could not be read has
    // stayed in its place (it could not be kept aside): it is never
    // overwritten by this session's defaults.
    bool SaveSettings();

    // A report item for Korvane's report of the instrument; the title gets
    // the local time. The send result.
    int SendReportItem(const CString& title, const CString& text, const CString& line);
    int SendReportItemList(const CString& title, const CString& text, const CStringArray& lines);

    // Plain character-string forms of the two.
    int SendReportItem(const char* title, const char* text, const char* line);
    int SendReportItemList(const char* title, const char* text, const char* const* lines, int count);

    // QuickSock::SendPacket on the host channel.
    int SendPacket(const KovaPacket& packet);
    // The arm-button legends for Korvane's remote panel, only while the
    // interface is active; noMode sends the mode as -1. The send result.
    bool SendButtonLegends(bool noMode);
    // The legend text of an arm family (untranslated); empty for families
    // without host-driven button functions.
    static CString ButtonLegend(int family);
    // A view command of the EasyPad, followed by a refresh unless it is one.
    int SendViewPacket(KovaPPViewControl& view);

    // Picks in Korvane, waiting with message pumping behind a progress
    // window until the answer arrives (true, the cached geometry copied out),
    // the user cancels, the channel to Korvane is lost, the program quits or
    // PickTimeoutSeconds pass (false). Lengths of the answers in metres.
    bool SelectPlaneInKova(KovaIPGeomPlane& plane);
    bool SelectLineInKova(KovaIPGeomLine& line);
    bool SelectCylinderInKova(KovaIPGeomCylinder& cylinder);
    bool SelectSpheresInKova();
    bool SelectSphereInKova(KovaIPGeomSphere& sphere);
    bool SelectPlanesInKova();
    bool SelectCylindersInKova();

    bool SelectTrackerInKova();
    void JumpSelectedInstrument(const Transform& frame, bool flag);

    void SetAudibleError(double distance);
    void SetAudibleErrorParams(double good, double workingField);
    void StartAudibleError();
    void LoadAudibleErrorParams();
    // The triggers' definition (GeomTriggerWrapper::DefineTriggers) again
    // and again while it asks for reference geometry by its request flags:
    // each pick in Korvane (planes, then cylinders, then spheres) answers
    // into the triggers while they wait, and the definition goes on with it.
    void DefineGeometryTriggersWithPicks();
    void StopAudibleError();

    // --- members, in this order ----------------------------------------------------
    ::Store* Store = nullptr;
    ::Units* Units = nullptr;
    GeomTriggerWrapper* GeomTriggers = nullptr;
    bool Configured = false;
    CString InstrumentShortName = "PCMM";
    int ArmFamily = -1;
    int AxisCount = 6;
    GenVec ArmJoints;       // sized to six; kept for the joint tools
    GenVec LastArmJoints;   // sized to six
    GenVec HomeJoints;      // empty
    CString SavedModeName;
    bool ShowToolbarSwitch = false;
    bool ConfigureInstrumentRequest = false;
    int64_t TrackerInstrumentId = 0;
    AudibleError* Audible = nullptr;
    bool WaitingForPlane = false;
    bool WaitingForLine = false;
    bool WaitingUnused = false;
    bool WaitingForCylinder = false;
    bool WaitingForSphere = false;
    bool WaitingForGeometries = false;
    KovaIPGeomPlane* HostPlane = nullptr;
    KovaIPGeomLine* HostLine = nullptr;
    KovaIPGeomCylinder* HostCylinder = nullptr;
    KovaIPGeomSphere* HostSphere = nullptr;
    bool ScaleChanged = false;
    double SavedScaleFactor = 1.0;
    CString AutoProxCollectionName;
    CString AutoProxGroupName;
    // The speech client (its on/off flag and server live in the profile).
    TTS_Client Speech;
    // The fitted features' sender.
    SocketGeometry* Geometry = nullptr;
    // The main dialog's docking; its dock button is handed over at start-up.
    DockWrapper Dock;
    DockWrapper* GetDockWrapper() { return &Dock; }
    // Longest wait for a pick in Korvane. Korvane tells nothing when its
    // user walks away from the pick; without a bound the program would sit
    // in the pick's progress window for ever.
    double PickTimeoutSeconds = 600.0;
    // OnMeasurementDone reports made by the main dialog's measurements, so a
    // waiting configure-and-measure request sees its measurement end.
    int MeasurementReports = 0;

    // What the last settings load set back to defaults (names of fields).
    std::vector<CString> LastClampedSettings;
    // A file that could not be read stayed in place: saving is refused.
    bool SettingsSaveBlocked = false;

private:
    // One pick: the request sent, then the wait on `waiting`.
    bool RequestAndWait(KovaPacket& request, bool& waiting, const char* title, const char* message);
    void HandleAutoMeasProximity(const KovaIPAutoMeasProximity& message);
    // The cached geometries from an answer, lengths to metres.
    void TakePlane(const KovaIPGeomPlane& plane);
    void TakeCylinder(const KovaIPGeomCylinder& cylinder);
    void TakeSphere(const KovaIPGeomSphere& sphere);

    // Pumps until the configuration has arrived; false (the user told, the
    // program ending) when Korvane closed the channel, did not send it in
    // time, or the program is quitting.
    bool WaitForConfiguration();
};

// Closes the running mode dialog through its cancel path (OnCancel),
// swallowing framework exceptions; false when one was raised.
bool CancelModeDialog(CDialog* dialog);
// Closes the running mode dialog when a measurement is active; true when one
// was closed.
bool CancelRunningMode();

// Korvane's host-driven arm-button functions, and back. Save keeps the
// current functions in the settings' saved copies before it sets the
// family's host-driven ones.
void SaveButtonFunctions();
void RestoreButtonFunctions();
// The main dialog measures in the current mode 250 ms from now.
void RequestDeferredMeasure();
// A configure-and-measure request is being handled.
extern bool ConfigureAndMeasureBusy;
