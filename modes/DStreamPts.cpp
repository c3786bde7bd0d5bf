/*
 * Collects arm positions into batches of points for Korvane. The launcher at the end checks the
 * arm, takes over polling and runs the dialog; each sample goes through OnPointsChanged, which
 * adds kept ones to the current point group and calls SendBatch when a batch is due. SendBatch
 * empties the group and moves the point name on, so group size, point name and LastSendTick link
 * one batch to the next. StopContinuous flushes a part-filled group, and OnOK and AcceptFeature
 * both pass through it.
 */
#include "modes/DStreamPts.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/GenMeasDialog.h"
#include "res/PointModeDialogs.h"
#include "settings/Store.h"

using namespace res;

DStreamPts::DStreamPts(CWnd* parent) : DGenMeas(StreamDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey, Placement::MinimiseWhenHostDrivenAndArm);
    BindSoftwareButtons(kModeB1Short, kModeB1Long, kModeB2Short, kModeB2Long);
    MapCommand(kModeGroupPlus, [this] {
        Arm().IncrementName(Settings().GroupName, +1);
        RefreshNames();
    });
    MapNotification(kModeGroupPlus, BN_RCLICKED, [this] {
        Arm().IncrementName(Settings().GroupName, -1);
        Arm().RefreshTargetNames();
        RefreshNames();
    });
    MapCommand(kModeTargetPlus, [this] {
        Arm().IncrementName(Settings().PointName, Settings().PointNameIncrement);
        Arm().RefreshTargetNames();
        RefreshNames();
    });
    MapNotification(kModeTargetPlus, BN_RCLICKED, [this] {
        Arm().IncrementName(Settings().PointName, -Settings().PointNameIncrement);
        Arm().RefreshTargetNames();
        RefreshNames();
    });
    MapCommand(kModeDefault, [this] { OnDefaultButton(); });
}

void DStreamPts::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kModeRecording, m_indicator);
    DDX_Control(dx, kModeGroupPlus, m_groupInc);
    DDX_Control(dx, kModeTargetPlus, m_targInc);
    DDX_Text(dx, kModeGroupName, DialogGroupName);
    DDX_Text(dx, kModePointName, DialogPointName);
    DDX_Text(dx, kModeTip, TipText);
    DDX_Text(dx, kModeCount, CountText);
}

BOOL DStreamPts::InitModeDisplay() {
    if (SoftwareButtonsWanted()) ShowSoftwareButtons(true);
    TipText = TipDiameterText();
    ContinuousCapable = 1;
    SendEachPoint = 1;
    CountsSentBatches = 1;
    RefreshNames();
    ShowRecording(false);
    const ::Store& store = Settings();
    const CString mode =
        store.StreamSpacingMode
            ? CString::Formatted("SPATIAL Stream Points Meas. - %f %s Spacing", InCurrentUnit(store.StreamSpatialIncrement),
                                 CurrentUnitName().c_str())
            : CString("TEMPORAL Stream Points Measurement");
    Settings().MeasurementNotes.clear();
    Settings().MeasurementNotes.Add(mode);
    SetWindowText(mode);
    DGenMeas::InitModeDisplay();
    if (!Arm().Connected) MakeTopmost();
    // The 500 ms are counted from here. Left at 0, LastSendTick would normally make the first
    // sample look late and send it as a batch of one.
    LastSendTick = GetTickCount();
    return TRUE;
}

// One sample of a running stream (the first one when recording starts).
// The poll timer stands still for the step, which may send a batch.
int DStreamPts::OnPointsChanged(int n) {
    StopPollTimer();
    ArmBase& arm = Arm();
    const ::Store& store = Settings();
    const Vector position = arm.Position;
    if (store.StreamSpacingMode) {
        // The first sample is kept without a distance test, since LastKeptPosition holds no sample
        // yet. Later a move of exactly the spacing is kept and a shorter one dropped. The distance
        // runs from the last kept position, so slow movement adds up until it reaches the spacing.
        if (FirstSample) {
            FirstSample = 0;
        } else if ((position - LastKeptPosition).Length() < store.StreamSpatialIncrement) {
            StartPollTimer();
            return 0;
        }
        LastKeptPosition = position;
    }
    arm.AddPoint(position, arm.ProbeDirection, arm.Joints);
    CountText = CString::Formatted("%d Pts Measured", LastPointIndex + 1);
    ++LastPointIndex;

    ArmPointArray* group = arm.GetCurrentPointArray();
    const int count = group ? group->GetSize() : 0;
    // With samples arriving quickly, counts 1 to 4 wait and the fifth goes out. A slower stream
    // sends a smaller batch once 500 ms have passed, but this is tested when a sample is kept: a
    // probe at rest in spatial mode returns earlier and leaves its samples waiting.
    if (count % kBatchSize != 0) {
        // Unsigned subtraction keeps the elapsed time right when the tick counter wraps round to
        // 0.
        const bool late = GetTickCount() - LastSendTick >= SendIntervalMs;
        if (!late || count == 0) {
            StartPollTimer();
            return 1;
        }
    }
    // Every call here is a sample of the stream; the argument is the name
    // step per point, which may be 0 (the points then share one name) but
    // must not keep the batch from Korvane.
    if (CurrentPointChange() == PointChange::Recorded && count > 0) SendBatch(n);
    LastSendTick = GetTickCount();
    UpdateData(FALSE);
    StartPollTimer();
    return 1;
}

void DStreamPts::SendBatch(int perPoint) {
    ArmBase& arm = Arm();
    ArmPointArray* group = arm.GetCurrentPointArray();
    if (!group || group->IsEmpty()) return;
    const int count = group->GetSize();
    // The group holds the samples at the instrument's scale.
    group->Scale(1.0 / Link().GetInstrumentScaleFactor());
    // Only a batch that reached Korvane as a measurement is one a delete
    // may withdraw; points sent as cloud are none.
    const bool asCloud = Settings().SendAllPointsAsCloud != 0;
    if (arm.SendPointArray(*group, DialogPointName, false) && !asCloud) ++SentCount;
    // Five samples with a step of 1 move the name on by 5, so P1 is followed by P6; a step of 0
    // leaves it.
    arm.IncrementName(Settings().PointName, perPoint * count);
    DialogPointName = Settings().PointName;
    // The points were rescaled in place and must not be scaled or sent again; an empty group also
    // restarts the count towards the next five.
    group->RemoveAll();
}

void DStreamPts::StopContinuous() {
    ArmPointArray* group = Arm().GetCurrentPointArray();
    if (!group || group->IsEmpty()) return;
    SendBatch(Settings().PointNameIncrement);
    UpdateData(FALSE);
}

void DStreamPts::OnOK() {
    // An accept or OK while samples wait for their batch (fewer than five,
    // younger than half a second) would drop them with the point groups.
    StopContinuous();
    DGenMeas::OnOK();
}

void DStreamPts::ShowRecording(bool on) {
    // The packet goes out before the window test, so the tracker is told even when the indicator
    // has no window. InitModeDisplay's call with false sends one too when the setting is on.
    if (Settings().StreamControlsTracker) {
        KovaIPTrackArm tracker;
        tracker.Recording = on;
        Link().Channel.SendPacket(tracker);
    }
    if (!m_indicator.m_hWnd) return;
    m_indicator.SetBkColor(on ? NewColorStatic::kGreen : NewColorStatic::kRed);
    m_indicator.SetTextColor(NewColorStatic::kBlack);
    m_indicator.SetWindowText(on ? "ON" : "OFF");
}

void DStreamPts::RefreshNames() { ShowSettingsNames(DialogGroupName, DialogPointName); }

void DStreamPts::OnDefaultButton() { StoreEditedNames(DialogGroupName, DialogPointName); }

void DStreamPts::AcceptFeature() {
    // Taken before OnOK, because the final SendBatch moves DialogPointName on. With G, P6 and
    // three waiting samples at step 1 the feature is G_P6 while the next name is P9.
    FeatureName = CString::Formatted("%s_%s", DialogGroupName.c_str(), DialogPointName.c_str());
    StartNotesWithUser();
    // Through this class's OnOK: the pending samples go first.
    OnOK();
}

int DStreamPts::SimulatePoint(int) { return SimulateRandomPoint(); }

void DStreamPts::ShowCoordinates(const Vector& current, const Vector& last) {
    const Vector c = InHostFrameAndUnit(current);
    const Vector l = InHostFrameAndUnit(last);
    SetDlgItemText(kModeCurrentX, CString::Formatted("%6.3f", c.x));
    SetDlgItemText(kModeCurrentY, CString::Formatted("%6.3f", c.y));
    SetDlgItemText(kModeCurrentZ, CString::Formatted("%6.3f", c.z));
    SetDlgItemText(kModeLastX, CString::Formatted("%6.3f", l.x));
    SetDlgItemText(kModeLastY, CString::Formatted("%6.3f", l.y));
    SetDlgItemText(kModeLastZ, CString::Formatted("%6.3f", l.z));
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunStreamMode() {
    // Both refusals come before polling is taken over, so they have nothing to give back.
    if (modes::RefuseWhileScannerMounted(*this)) return 0;
    if (!modes::ProbeCheckPassed(*this)) return 0;
    modes::AnnounceMeasurement(*this);
    modes::TakeOverPolling();
    DStreamPts dialog(nullptr);
    const int result = modes::RunModeDialog(dialog);
    if (result == IDOK) {
        // This counts groups, not points: SendBatch empties a group without removing it, so a
        // stream whose samples have all gone out still counts as a result.
        if (GetPointArrayCount() > 0) {
            modes::StartNewGroupAfterMeasurement(*this);
            modes::FinishModeRun(*this);
            return 1;
        }
        modes::GiveBackPolling();
        return 0;
    }
    modes::FinishModeRun(*this);
    return 0;
}
