#include "modes/DGeomTriggerPts.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "geometry/GeomTriggerWrapper.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/TriggerDialogs.h"
#include "settings/Store.h"

using namespace res;

DGeomTriggerPts::DGeomTriggerPts(CWnd* parent) : DGenMeas(GeomTriggerDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    BindSoftwareButtons(kTriggerB1Short, kTriggerB1Long, kTriggerB2Short, kTriggerB2Long);
    MapCommand(kTriggerGroupPlus, [this] { StepGroup(+1); });
    MapNotification(kTriggerGroupPlus, BN_RCLICKED, [this] { StepGroup(-1); });
    MapCommand(kTriggerTargetPlus, [this] { StepTarget(+1); });
    MapNotification(kTriggerTargetPlus, BN_RCLICKED, [this] { StepTarget(-1); });
    MapCommand(kTriggerDefault, [this] { OnDefaultButton(); });
}

void DGeomTriggerPts::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kTriggerRecording, m_indicator);
    DDX_Control(dx, kTriggerGroupPlus, m_groupInc);
    DDX_Control(dx, kTriggerTargetPlus, m_targInc);
    DDX_Text(dx, kTriggerGroupName, DialogGroupName);
    DDX_Text(dx, kTriggerPointName, DialogPointName);
    DDX_Text(dx, kTriggerTip, TipText);
    DDX_Text(dx, kTriggerCount, CountText);
}

BOOL DGeomTriggerPts::InitModeDisplay() {
    if (!Arm().Connected) ShowSoftwareButtons(true);
    TipText = TipDiameterText();
    ContinuousCapable = 1;
    SendEachPoint = 1;
    CountsSentBatches = 1;
    RefreshNames();
    ShowRecording(false);
    Settings().MeasurementNotes.clear();
    Settings().MeasurementNotes.Add(kTitle);
    SetWindowText(kTitle);
    return DGenMeas::InitModeDisplay();
}

// One poll of a recording path. The first poll after recording starts only
// sets the path's start.
int DGeomTriggerPts::OnPointsChanged(int n) {
    StopPollTimer();
    ArmBase& arm = Arm();
    const Vector live = arm.Position;
    if (!HavePrevious) {
        PreviousPosition = live;
        HavePrevious = 1;
        StartPollTimer();
        return 1;
    }
    KovaArm& link = Link();
    const double probeRadius = Settings().ProbeDiameter / 2.0 * link.MetresToHost;  // the engine's inches
    VectorNamedArray hits;
    if (!link.GeomTriggers || !link.GeomTriggers->Check(PreviousPosition, live, probeRadius, hits)) {
        PreviousPosition = live;
        arm.SendLiveUpdate(false);
        StartPollTimer();
        return 0;
    }
    SignalHit();
    PreviousPosition = live;
    // Only a hit that reached Korvane as a measurement is one a delete may
    // withdraw; hits sent as cloud are none.
    const bool asCloud = Settings().SendAllPointsAsCloud != 0;
    for (int i = 0; i < hits.GetSize(); ++i) {
        arm.IncrementName(DialogPointName, n);
        ++TriggerPointsSent;
        CountText = CString::Formatted("%d Pts Measured", TriggerPointsSent);
        if (arm.SendPointWithGroupSuffix(hits.GetAt(i), hits.GetName(i), false, false) && !asCloud) ++SentCount;
    }
    // The count shows at once rather than at whatever exchange comes next.
    UpdateData(FALSE);
    StartPollTimer();
    return 1;
}

void DGeomTriggerPts::SignalHit() {
    ArmBase& arm = Arm();
    if ((arm.IsRomerArm() || arm.IsProbeIdArm()) && Settings().SoundForSectionsAndTriggers) {
        arm.PlayBeepPattern(kHitPattern);
        return;
    }
    // Without a system sound the speaker still tells the user of the hit.
    if (!MessageBeep(MB_ICONASTERISK)) Beep(kToneHz, kToneMs);
}

// Every start or stop begins a new path.
void DGeomTriggerPts::ShowRecording(bool on) {
    HavePrevious = 0;
    if (!m_indicator.m_hWnd) return;
    m_indicator.SetBkColor(on ? NewColorStatic::kGreen : NewColorStatic::kRed);
    m_indicator.SetTextColor(NewColorStatic::kBlack);
    m_indicator.SetWindowText(on ? "ON" : "OFF");
}

void DGeomTriggerPts::RefreshNames() { ShowSettingsNames(DialogGroupName, DialogPointName); }

void DGeomTriggerPts::OnDefaultButton() { StoreEditedNames(DialogGroupName, DialogPointName); }

void DGeomTriggerPts::AcceptFeature() {
    FeatureName = CString::Formatted("%s_%s", DialogGroupName.c_str(), DialogPointName.c_str());
    StartNotesWithUser();
    DGenMeas::OnOK();
}

int DGeomTriggerPts::SimulatePoint(int) { return SimulateRandomPoint(); }

// The dialog's copies follow, so that Enter does not write the names from
// before the step back into the settings.
void DGeomTriggerPts::StepGroup(int delta) {
    Arm().IncrementName(Settings().GroupName, delta);
    if (delta < 0) Arm().RefreshTargetNames();
    RefreshNames();
}

void DGeomTriggerPts::StepTarget(int sign) {
    Arm().IncrementName(Settings().PointName, sign * Settings().PointNameIncrement);
    Arm().RefreshTargetNames();
    RefreshNames();
}

// ============================================================================
// The launcher
// ============================================================================

namespace {

// The mode polls faster while it is open (a sweep through a trigger is
// short); the settings' own interval comes back however the run ends.
class PollIntervalDuringMode {
public:
    PollIntervalDuringMode(Store& store, double seconds) : m_store(store), m_saved(store.MeasureQueryInterval) {
        store.MeasureQueryInterval = seconds;
    }
    ~PollIntervalDuringMode() { m_store.MeasureQueryInterval = m_saved; }
    PollIntervalDuringMode(const PollIntervalDuringMode&) = delete;
    PollIntervalDuringMode& operator=(const PollIntervalDuringMode&) = delete;

private:
    Store& m_store;
    double m_saved;
};

constexpr double kTriggerPollSeconds = 0.02;

}  // namespace

int ArmBase::RunGeomTriggerMode() {
    if (modes::RefuseWhileScannerMounted(*this)) return 0;
    KovaArm* link = theApp.HostLink;
    if (!link || !link->GeomTriggers) return 0;
    GeomTriggerWrapper& triggers = *link->GeomTriggers;
    if (!triggers.HasTriggersDefined()) {
        AfxMessageBox(TevLang("There are no Triggers defined.\nAdd triggers by right-clicking (or in Fit/Meas "
                              "Options) and try again."),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!triggers.CheckScaleUnchanged()) return 0;
    if (!modes::ProbeCheckPassed(*this)) return 0;
    modes::AnnounceMeasurement(*this);
    modes::TakeOverPolling();
    PollIntervalDuringMode interval(*link->Store, kTriggerPollSeconds);
    DGeomTriggerPts dialog(nullptr);
    const int result = modes::RunModeDialog(dialog);
    if (result == IDOK) modes::StartNewGroupAfterMeasurement(*this);
    modes::FinishModeRun(*this);
    return result == IDOK ? 1 : 0;
}
