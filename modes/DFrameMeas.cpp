/*
 * Records probe frames and sends each to Korvane at once instead of collecting points. The base's
 * dispatch calls OnPointsChanged with the kind of change: a recorded press refreshes the texts
 * through RecordFrame, sends the frame and advances the name, while an idle tick answers a pending
 * frame request. Accepting only ends the dialog, as the frames have already gone out.
 */
#include "modes/DFrameMeas.h"

#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/ui/DataExchange.h"
#include "res/FrameModeDialog.h"
#include "settings/Store.h"

using namespace res;

DFrameMeas::DFrameMeas(CWnd* parent) : DGenMeas(FrameDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    // Maps all four buttons, so the empty handlers for the second pair must be mapped after it.
    BindSoftwareButtons(kFrameB1Short, kFrameB1Long, kFrameB2Short, kFrameB2Long);
    // This mode's second button pair does nothing.
    MapCommand(kFrameB2Short, [] {});
    MapCommand(kFrameB2Long, [] {});
    MapCommand(kFrameDefault, [this] { UpdateData(TRUE); });
}

// Reading in replaces all five strings, not just the name, so a text changed in a member must be
// shown before the next UpdateData(TRUE) or it is lost.
void DFrameMeas::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kFrameName, FrameName);
    DDX_Text(dx, kFrameCount, CountText);
    DDX_Text(dx, kFrameTip, TipText);
    DDX_Text(dx, kFrameCurrent, CurrentFrameText);
    DDX_Text(dx, kFrameLast, LastFrameText);
}

BOOL DFrameMeas::InitModeDisplay() {
    ArmBase& arm = Arm();
    arm.RemoveCurrentPointArray();
    if (!arm.Connected) ShowSoftwareButtons(true);
    TipText = TipDiameterText();
    // OnInitDialog clears this flag and IdleRefresh just before calling here, so setting them in
    // the constructor would have no effect. SendEachPoint keeps the base from storing points;
    // IdleRefresh brings the idle ticks to OnPointsChanged.
    SendEachPoint = 1;
    IdleRefresh = 1;
    SkipRecordLiveUpdate = 1;
    FrameName = Settings().PointName;
    UpdateData(FALSE);
    return DGenMeas::InitModeDisplay();
}

// Leaves out the name field, which the user may be editing.
void DFrameMeas::ShowTexts() {
    SetDlgItemText(kFrameCount, CountText);
    SetDlgItemText(kFrameTip, TipText);
    SetDlgItemText(kFrameCurrent, CurrentFrameText);
    SetDlgItemText(kFrameLast, LastFrameText);
}

int DFrameMeas::OnPointsChanged(int) {
    ArmBase& arm = Arm();
    arm.ClearButtonEvent();
    switch (CurrentPointChange()) {
    // With this mode's flags the base's Delete withdraws the last measurement in Korvane itself,
    // without calling here.
    case PointChange::Deleted:
        return 0;
    case PointChange::Idle:
        if (arm.FrameRequested) {
            arm.SendCurrentFrameMeasurement();
            // Cleared after the answer, so one request sends one frame.
            arm.FrameRequested = 0;
        }
        return 1;
    case PointChange::Recorded:
        break;
    }
    // The user may have edited the name.
    UpdateData(TRUE);
    // Must come before RecordFrame, which overwrites the current text.
    LastFrameText = CurrentFrameText;
    ++FramesRecorded;
    RecordFrame();
    ShowTexts();
    arm.SendFrame(FrameName, 0);
    // The frame has gone out under the old name. The step is +1 here, whatever the settings'
    // point-name increment is.
    if (Settings().AutoIncrementFrameName) arm.IncrementName(FrameName, +1);
    UpdateData(FALSE);
    return 1;
}

void DFrameMeas::RecordFrame() {
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    const ::Store& store = Settings();
    CountText = CString::Formatted("%d Frames Recorded", FramesRecorded);
    TipText = TipDiameterText();
    const Vector shown = InHostFrameAndUnit(arm.Position);
    // Only the rotation is read: the working frame's translation is inches,
    // the probe frame's metres.
    const Vector angles = link.WorkingFrame.Multiply(arm.ProbeTransform).GetRotation();
    // Precision applies to the text only: with 3, 1.23456 is shown as 1.235. Position is on the
    // first line, angles on the second.
    const int d = store.DisplayPrecision;
    CurrentFrameText = CString::Formatted("%6.*f %6.*f %6.*f\n%6.*f %6.*f %6.*f", d, shown.x, d, shown.y, d, shown.z, d,
                                          angles.x, d, angles.y, d, angles.z);
    UpdateData(FALSE);
    ShowTexts();
    Notes.clear();
    Notes.Add(CString::Formatted("Frame from %s interface", link.InstrumentShortName.c_str()));
}

void DFrameMeas::AcceptFeature() {
    // Accept set this guard before calling; while it stays set, further accept presses are
    // ignored.
    AcceptGuard = 0;
    EndMode();
}

// The probe points straight down: its z axis along -Z, as the simulated
// arm's probe direction (0, 0, -1) has it.
int DFrameMeas::SimulatePoint(int) {
    if (theApp.StopRequest) return 0;
    ArmBase& arm = Arm();
    const double top = static_cast<double>(RAND_MAX);
    const Vector position(std::rand() / top, std::rand() / top, -0.3);
    // Position and transform are set together because RecordFrame takes the place from one and the
    // angles from the other.
    arm.Position = position;
    arm.ProbeTransform.Set(position, Vector(0, 0, -1));
    return 1;
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunFrameMode() {
    // Both refusals return before polling is taken over, so they have nothing to give back.
    if (modes::RefuseWhileScannerMounted(*this)) return 0;
    if (!modes::ProbeCheckPassed(*this)) return 0;
    modes::AnnounceMeasurement(*this);
    modes::TakeOverPolling();
    DFrameMeas dialog(nullptr);
    FrameDialogOpen = 1;
    const int result = modes::RunModeDialog(dialog);
    FrameDialogOpen = 0;
    modes::FinishModeRun(*this);
    // Cancelling gives 0 even when frames were sent; those are not withdrawn here.
    return result == IDOK ? 1 : 0;
}
