#include "hostlink/KovaArm.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "geometry/GeomTriggerWrapper.h"
#include "hostlink/ArmModels.h"
#include "hostlink/DLogon2.h"
#include "hostlink/SocketGeometry.h"
#include "hostlink/StepLog.h"
#include "platform/archive/CArchive.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/ui/AudibleError.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/System.h"
#include "settings/Store.h"
#include "settings/Units.h"

FW_IMPLEMENT_SERIAL(KovaArm, KovaInstBase, 0)

namespace {

const char kCouldNotConnect[] = "Could not connect to Korvane.";
const char kCouldNotConnectSocket[] = "Could not connect socket to Korvane.";
const char kIncompatible[] =
    "Korvane Closed the port due to\nInstrument compatibility.  Check the instrument\ntype in Korvane.";
const char kNoConfiguration[] =
    "Korvane did not send the instrument configuration.\nCheck the instrument in Korvane and start the interface again.";
const char kLostBeforeConfiguration[] =
    "Korvane closed the connection before it sent the instrument configuration.";

std::filesystem::path FsPath(const CString& path) {
    const std::string& p = path.str();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(p.data()), p.size()));
}

// A name beside `path` that no file has yet: path + suffix, else with a
// number after it. Empty when every name tried is taken.
CString FreeNameBeside(const CString& path, const char* suffix) {
    std::error_code ec;
    for (int n = 1; n < 100; ++n) {
        const CString candidate = n == 1 ? path + suffix : path + suffix + CString::Formatted(".%d", n);
        if (!std::filesystem::exists(FsPath(candidate), ec)) return candidate;
    }
    return CString();
}

}  // namespace

KovaArm::KovaArm() : KovaInstBase(1, 1), ArmJoints(6), LastArmJoints(6) {
    Store = new ::Store;
    Units = new ::Units;
    GeomTriggers = new GeomTriggerWrapper;
    Store->AttachGeometryTriggers(GeomTriggers);
    Audible = new AudibleError;
    HostPlane = new KovaIPGeomPlane;
    HostLine = new KovaIPGeomLine;
    HostCylinder = new KovaIPGeomCylinder;
    HostSphere = new KovaIPGeomSphere;
    Geometry = new SocketGeometry(this);
    HostToMetres = Units->LengthFactors[0];  // "in."
    MetresToHost = 1.0 / HostToMetres;
    SettingsKey = kSimulationSettingsKey;
    Store->EasyPadAvailable = true;
}

KovaArm::~KovaArm() {
    Store->AttachGeometryTriggers(nullptr);
    delete Store;
    delete Units;
    delete Audible;
    delete HostPlane;
    delete HostLine;
    delete HostCylinder;
    delete HostSphere;
    delete Geometry;
    delete GeomTriggers;
}

// --- settings file -------------------------------------------------------------------

void KovaArm::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        KovaInstBase::Serialize(ar);
        Store->Serialize(ar);
        Units->Serialize(ar);
    } else {
        // Every part is read before any is put in force, so a file that
        // fails half way leaves the settings of this session whole.
        const bool udp = UdpStreamEnabled;
        try {
            KovaInstBase::Serialize(ar);
            ::Store::Reading store = Store->Read(ar);
            if (!store.result.IsReadable())
                throw CArchiveException(CArchiveException::generic, store.result.reason.str());
            ::Units units(*Units);
            const LoadResult unitsResult = units.LoadFrom(ar);
            if (!unitsResult.IsReadable())
                throw CArchiveException(CArchiveException::generic, unitsResult.reason.str());
            std::vector<CString> clamped = store.result.clamped;
            clamped.insert(clamped.end(), unitsResult.clamped.begin(), unitsResult.clamped.end());
            Store->Accept(std::move(store));
            *Units = units;
            LastClampedSettings = std::move(clamped);
        } catch (...) {
            UdpStreamEnabled = udp;
            throw;
        }
    }
    // FARO USB arms give their third button the continuous recording.
    if (ArmFamily == kFamilyFaroUsb) Store->Button3Function = 8;
}

// Rules for a settings file that cannot be used as it stands. Its content
// must never be lost to this session's defaults, and the user hears of it
// once:
// - unreadable (cut short, a version above the store's, a count larger than
//   the file, a record of another class, a damaged base or units part):
//   nothing of it is used (the settings in force stay as they were before
//   the load); the file is renamed to <name>.unreadable (.unreadable.2 ...
//   when that exists) so the next save writes a new file beside it. When it
//   cannot be renamed or copied, it stays in place and this session saves
//   nothing over it.
// - readable, with values out of range: those values are set back to their
//   defaults, the rest is used; a copy of the file as it was is kept as
//   <name>.out-of-range before the next save replaces it.
SettingsLoadResult KovaArm::LoadSettingsFile() {
    LastClampedSettings.clear();
    SettingsSaveBlocked = false;
    const CString path = SettingsPath();
    const SettingsLoadResult result = LoadSettings(true);
    std::error_code ec;
    switch (result) {
    case SettingsLoadResult::Missing:
        LogStep("settings missing file=\"" + path + "\"; defaults in force");
        return result;
    case SettingsLoadResult::Loaded: {
        if (LastClampedSettings.empty()) {
            LogStep("settings loaded file=\"" + path + "\"");
            return result;
        }
        CString fields;
        for (const CString& name : LastClampedSettings) fields += (fields.IsEmpty() ? "" : ", ") + name;
        const CString kept = FreeNameBeside(path, kOutOfRangeSuffix);
        const bool copied = !kept.IsEmpty() && std::filesystem::copy_file(FsPath(path), FsPath(kept), ec);
        LogStep("settings loaded file=\"" + path + "\" out-of-range=\"" + fields + "\" kept=\"" +
                (copied ? kept : CString()) + "\"");
        CString text = TevLang("Some values in the arm settings file") + "\n" + path + "\n" +
                       TevLang("were out of range and have been set back to their defaults:") + "\n" + fields;
        if (copied) text += "\n\n" + TevLang("The file as it was is kept as") + "\n" + kept;
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        return result;
    }
    case SettingsLoadResult::Unreadable: {
        const CString reason = LastSettingsError();
        CString kept = FreeNameBeside(path, kUnreadableSuffix);
        bool keptAside = false;
        if (!kept.IsEmpty()) {
            std::filesystem::rename(FsPath(path), FsPath(kept), ec);
            keptAside = !ec;
            if (!keptAside) keptAside = std::filesystem::copy_file(FsPath(path), FsPath(kept), ec);
        }
        SettingsSaveBlocked = !keptAside;
        LogStep("settings unreadable file=\"" + path + "\" reason=\"" + reason + "\" kept=\"" +
                (keptAside ? kept : CString()) + "\"");
        CString text = TevLang("The arm settings file") + "\n" + path + "\n" + TevLang("could not be read") + " (" +
                       reason + ").\n\n" + TevLang("The interface goes on with its default settings.");
        if (keptAside)
            text += "\n" + TevLang("The file is kept as") + "\n" + kept;
        else
            text += "\n" + TevLang("The file could not be kept aside; it stays as it is and the settings of this "
                                   "session will not be saved.");
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        return result;
    }
    }
    return result;
}

bool KovaArm::SaveSettings() {
    if (SettingsSaveBlocked) {
        LogStep("settings not saved file=\"" + SettingsPath() + "\": the unreadable file stays in place");
        return false;
    }
    return KovaInstBase::SaveSettings();
}

// --- log-on and connection ---------------------------------------------------------------

int KovaArm::ShowLogOnDialog() {
    DLogon2 dialog;
    dialog.HostComputerName = HostComputerName;
    dialog.HostPort = HostPort;
    dialog.InstrumentName = InstrumentName;
    dialog.UserName = Store->UserName;
    dialog.InstrumentId = InstrumentId;
    dialog.ConnectToArm = Store->UseHardware;
    if (dialog.DoModal() != IDOK) {
        PostQuitMessage(0);
        return 0;
    }
    HostComputerName = dialog.HostComputerName;
    InstrumentName = dialog.InstrumentName;
    Store->UserName = dialog.UserName;
    UserName = dialog.UserName;  // sent with the log-on
    InstrumentId = dialog.InstrumentId;
    Store->UseHardware = dialog.ConnectToArm;
    ConfigureInstrumentRequest = dialog.ConfigureInstrument != 0;
    return 1;
}

int KovaArm::ConnectLoop() {
    const CString couldNotConnect = TevLang(kCouldNotConnect);
    Configured = false;
    for (;;) {
        if (CommandLine.InstrumentGiven) {
            HostComputerName = CommandLine.HostComputer;
            InstrumentId = CommandLine.InstrumentId;
        } else if (!ShowLogOnDialog()) {
            LogStep("log-on cancelled");
            return 0;
        }
        LogStep(CString::Formatted("log-on host=\"%s\" port=%u instrument=%d", HostComputerName.c_str(),
                                   unsigned(HostPort), InstrumentId));
        if (ConnectToKova()) break;
        LogStep("log-on failed: " + LastLogOnError);
        if (CommandLine.InstrumentGiven) {
            // Without a dialog the same host is tried again and again; the
            // user must be able to stop that when Korvane is not running.
            if (AfxMessageBox(couldNotConnect, MB_RETRYCANCEL | MB_ICONSTOP) != IDRETRY) {
                LogStep("log-on given up");
                PostQuitMessage(0);
                return 0;
            }
        } else {
            AfxMessageBox(couldNotConnect, MB_OK | MB_ICONSTOP);
        }
    }
    if (!ActivateInstQuickSock()) {
        AfxMessageBox(TevLang(kCouldNotConnectSocket), MB_OK | MB_ICONSTOP);
        PostQuitMessage(0);
        return 0;
    }
    LogStep("channel open");
    if (!WaitForConfiguration()) return 0;
    if (!CreateArmDriver()) {
        LogStep(CString::Formatted("no driver for family=%d", ArmFamily));
        return 0;
    }
    const bool fileHasFactor = LoadSettingsFile() == SettingsLoadResult::Loaded && Store->LoadedVersion >= 23;
    const bool connected = ConnectHardware();
    // The stored planes were measured at the factor the file was saved with.
    // The library reports a change only against its own start value of 1.0,
    // so a file that carries its factor is compared with the current one;
    // otherwise the reported change stands.
    if (fileHasFactor) ScaleChanged = !(Store->ScaleFactor == SavedScaleFactor);
    if (ScaleChanged) {
        Store->ScaleFactor = SavedScaleFactor;
        Store->ClearPlanes();
    }
    if (connected && !KovaConnected) {
        // Korvane went while the arm connected (the driver's waits and
        // questions pump messages): there is nobody to run the main dialog
        // for, and its heartbeat can no longer close it.
        LogStep("korvane lost while the arm connected");
        return 0;
    }
    if (connected) {
        const CString armName = theApp.ArmDriver ? theApp.ArmDriver->ArmName : CString();
        OnHardwareConnected(armName, CStringArray());
        LogStep("hardware connected arm=\"" + armName + "\"");
    } else {
        LogStep("hardware not connected");
    }
    return connected ? 1 : 0;
}

bool KovaArm::WaitForConfiguration() {
    // Korvane sends the configuration right after the channel opens; one
    // that keeps the channel open without sending it would otherwise hold
    // the program here for ever.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ConfigurationTimeoutMs);
    while (!Configured) {
        if (!KovaConnected) {
            LogStep("channel lost before the configuration");
            AfxMessageBox(TevLang(kLostBeforeConfiguration), MB_OK | MB_ICONSTOP);
            PostQuitMessage(0);
            return false;
        }
        if (std::chrono::steady_clock::now() >= end) {
            LogStep(CString::Formatted("no configuration within %d ms", ConfigurationTimeoutMs));
            DisconnectFromKova();
            AfxMessageBox(TevLang(kNoConfiguration), MB_OK | MB_ICONSTOP);
            PostQuitMessage(0);
            return false;
        }
        if (!Delay(0.1, 1) && !Configured) return false;  // the program is quitting
        Sleep(10);
    }
    return true;
}

bool KovaArm::LookUpArmModel(int typeCode) {
    ArmFamily = kFamilyNone;
    const ArmModel* model = FindArmModel(typeCode);
    if (!model) return false;
    ArmFamily = model->family;
    AxisCount = model->axes;
    InstrumentShortName = model->name;
    return true;
}

void KovaArm::OnInstrumentConfiguration(const KovaInstrumentConfiguration& configuration) {
    // The base has kept the codes, the type text and the names.
    LogStep(CString::Formatted("configuration type=%u second=%u text=\"%s\" name=\"%s\"", unsigned(InstrumentTypeCode),
                               unsigned(InstrumentSecondCode), InstrumentTypeText.c_str(),
                               ConfiguredInstrumentName.c_str()));
    if (!LookUpArmModel(InstrumentTypeCode)) {
        LogStep(CString::Formatted("instrument refused type=%u", unsigned(InstrumentTypeCode)));
        DisconnectFromKova();
        AfxMessageBox(TevLang(kIncompatible), MB_OK | MB_ICONSTOP);
        PostQuitMessage(0);
    } else {
        LogStep(CString::Formatted("arm family=%d axes=%d name=\"%s\"", ArmFamily, AxisCount,
                                   InstrumentShortName.c_str()));
    }
    ShowToolbarSwitch = true;
    if (CTarrowDlg* dialog = MainDialog()) dialog->SetStatusText(ConfiguredInstrumentName);
    Configured = true;
}

void KovaArm::OnScaleFactorChanged() {
    const double factor = GetInstrumentScaleFactor();
    // A stored factor that is not a number never equals anything.
    if (!(factor == Store->ScaleFactor)) {
        Store->ClearPlanes();
        ScaleChanged = true;
    }
    Store->ScaleFactor = factor;
    SavedScaleFactor = factor;
    LogStep(CString::Formatted("scale factor %.9g", factor));
}

bool KovaArm::CreateArmDriver() {
    switch (ArmFamily) {
    case kFamilyMultiGage:
    case kFamilyAbsoluteSeven:
    case kFamilyAbsoluteSix:
        theApp.CreateRdsArm();
        // Before the settings load, so that a stored file replaces them.
        Store->Button1Function = 3;
        Store->Button2Function = 1;
        Store->Button3Function = 6;
        if (ArmFamily == kFamilyAbsoluteSeven) Store->CloudSendInterval = 0.1;
        LogStep(CString::Formatted("driver created family=%d settings=\"%s\"", ArmFamily, SettingsKey.c_str()));
        return true;
    default:
        return false;
    }
}

void KovaArm::ApplyRdsArmType() {
    const RdsArmType type = RdsArmTypeForFamily(ArmFamily);
    InstrumentShortName = type.shortName;
    SettingsKey = type.settingsFile;
}

bool KovaArm::ConnectHardware() { return theApp.ArmDriver && theApp.ArmDriver->Connect(AxisCount); }

// The RDS link is closed by the driver's destructor.
bool KovaArm::DisconnectHardware() { return true; }

int KovaArm::FindFolders() {
    KovaInstBase::FindFolders();
    Speech.CheckSpeechSettings();
    LogStep("folders program=\"" + ProgramFolder + "\" persistence=\"" + PersistenceFolder + "\"");
    return 1;
}

void KovaArm::OnHeartbeatStopped() {
    LogStep("heartbeat stopped");
    theApp.StopRequest = 1;
    // The driver exists only once the configuration has arrived; Korvane may
    // go away before that.
    if (ArmBase* arm = theApp.ArmDriver) arm->StopScanner();
    Delay(1.0, 1);
    if (ArmBase* arm = theApp.ArmDriver) arm->FinishHostRequest();
    Delay(0.2, 1);
    Sleep(200);
    if (CancelRunningMode()) LogStep("mode dialog closed");
    if (ArmBase* arm = theApp.ArmDriver; arm && arm->IsSensorArm()) arm->Disconnect();
    if (CTarrowDlg* dialog = MainDialog(); dialog && dialog->m_hWnd) {
        dialog->PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        LogStep("main dialog asked to close");
    }
    KovaInstBase::OnHeartbeatStopped();
}

void KovaArm::GetInterfaceCodes(int& a, int& b) {
    a = 1;
    b = 2;
}

bool KovaArm::QueryEnabled() { return true; }

int KovaArm::GetCurrentMeasureMode() {
    CTarrowDlg* dialog = MainDialog();
    return dialog ? dialog->MeasureMode : -1;
}

// --- report items -----------------------------------------------------------------------

int KovaArm::SendReportItem(const CString& title, const CString& text, const CString& line) {
    CStringArray lines;
    lines.Add(line);
    return SendReportItemList(title, text, lines);
}

int KovaArm::SendReportItemList(const CString& title, const CString& text, const CStringArray& lines) {
    char buffer[128] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    const bool haveTime = localtime_s(&local, &now) == 0;
#else
    const bool haveTime = localtime_r(&now, &local) != nullptr;
#endif
    if (!haveTime || std::strftime(buffer, sizeof buffer, "(%c)", &local) == 0) buffer[0] = '\0';
    KovaIPInstReportItem item;
    item.Title = CString::Formatted("%s %s", title.c_str(), buffer);
    item.Text = text;
    item.Lines = lines;
    return Channel.SendPacket(item);
}

void KovaArm::StopAudibleError() { Audible->Stop(); }

// --- running mode -------------------------------------------------------------------------

bool CancelModeDialog(CDialog* dialog) {
    if (!dialog) return false;
    try {
        dialog->OnCancel();
        return true;
    } catch (const CException&) {
        return false;
    }
}

bool CancelRunningMode() {
    CDialog* dialog = theApp.CurrentModeDialog;
    ArmBase* arm = theApp.ArmDriver;
    if (!dialog || !arm || !arm->MeasurementActive) return false;
    return CancelModeDialog(dialog);
}
