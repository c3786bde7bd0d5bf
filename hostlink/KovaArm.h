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
#include "platform/kova/ui/TTS_Client.h"
#include "settings/LoadResult.h"

class AudibleError;
class CDialog;
class GeomTriggerWrapper;
class KovaIPGeomCylinder;
class KovaIPGeomLine;
class KovaIPGeomPlane;
class KovaIPGeomSphere;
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

    // What the last settings load set back to defaults (names of fields).
    std::vector<CString> LastClampedSettings;
    // A file that could not be read stayed in place: saving is refused.
    bool SettingsSaveBlocked = false;

private:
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
