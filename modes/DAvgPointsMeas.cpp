/*
 * Gathers readings poll by poll until the settings' number is reached, then shows their average
 * and sends it on accept. SampleCount steers this: below the wanted number OnPointsChanged adds a
 * reading, at or above it the average is computed. The readings themselves lie in the arm's point
 * array 0, so that array and the counter have to be emptied together, after an accept as after a
 * rejection.
 */
#include "modes/DAvgPointsMeas.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/ui/DataExchange.h"
#include "res/GenMeasDialog.h"
#include "res/PointModeDialogs.h"
#include "settings/Store.h"

using namespace res;

DAvgPointsMeas::DAvgPointsMeas(CWnd* parent) : DGenMeas(AveragedDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    BindSoftwareButtons(kModeB1Short, kModeB1Long, kModeB2Short, kModeB2Long);
    // Enter must not end the mode: the default button does nothing.
    MapCommand(kModeDefault, [] {});
}

void DAvgPointsMeas::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kModeRecording, m_indicator);
    DDX_Control(dx, kModeSampleBar, m_bar);
    DDX_Text(dx, kModeTip, TipText);
}

int DAvgPointsMeas::SamplesWanted() const { return Settings().SamplesPerPoint; }

BOOL DAvgPointsMeas::InitModeDisplay() {
    if (!Arm().Connected) ShowSoftwareButtons(true);
    TipText = TipDiameterText();
    ContinuousCapable = 1;
    SendEachPoint = 1;
    DeleteRefreshOnly = 1;
    ShowRecording(false);
    // The range equals the number of readings, so SampleCount serves directly as the bar's
    // position: 25 of 50 stands at half.
    m_bar.SetRange(0, SamplesWanted());
    DGenMeas::InitModeDisplay();
    return TRUE;
}

int DAvgPointsMeas::OnPointsChanged(int) {
    // No poll may come in while the readings are being worked on. Each branch below must reach
    // StartPollTimer, so an early return here would end the polling.
    StopPollTimer();
    ArmBase& arm = Arm();
    const int wanted = SamplesWanted();
    // A delete is told by the dispatch, not by the sign of the argument
    // (the name increment may be 0).
    const bool deleted = CurrentPointChange() == PointChange::Deleted;
    if (deleted && SampleCount >= wanted) {
        // A finished average is rejected.
        Recording = 0;
        ShowRecording(false);
        if (ArmPointArray* first = arm.GetPointArray(0)) first->RemoveAll();
        ResetSamples();
    } else if (SampleCount < wanted) {
        // The call gives the index of the added reading, hence the 1. With three wanted, three
        // calls bring the count to 1, 2 and 3, and the fourth goes to the last branch and shows
        // the average.
        SampleCount = arm.AddCurrentPoint() + 1;
        ShowSampleCount();
    } else {
        Recording = 0;
        ShowRecording(false);
        ComputeAndShowAverage();
    }
    StartPollTimer();
    return 1;
}

void DAvgPointsMeas::ComputeAndShowAverage() {
    double spread = 0.0;
    // When no average can be had, the texts on show stay as they were.
    if (!Arm().GetAveragePoint(0, Average, spread)) return;
    // Only this copy is converted for display; Average keeps the scale of the readings, which
    // AcceptFeature relies on.
    const Vector shown = InHostFrameAndUnit(Average);
    AverageText[0] = CString::Formatted("%6.3f", shown.x);
    AverageText[1] = CString::Formatted("%6.3f", shown.y);
    AverageText[2] = CString::Formatted("%6.3f", shown.z);
    SetDlgItemText(kModeSpread, CString::Formatted("RMS Err = %3.6f", InCurrentUnit(spread)));
    ShowAverage();
}

void DAvgPointsMeas::AcceptFeature() {
    if (SampleCount >= SamplesWanted()) {
        // The average of the readings gathered now: an accept that comes
        // before the poll that shows the result must not send the previous
        // point's average (or none).
        ComputeAndShowAverage();
        Recording = 0;
        ShowRecording(false);
        ArmBase& arm = Arm();
        // The readings may go now because the average has already been taken from them; left in
        // place, they would be mixed into the next point.
        if (ArmPointArray* first = arm.GetPointArray(0)) first->RemoveAll();
        ::Store& store = Settings();
        store.MeasurementNotes.clear();
        store.MeasurementNotes.Add("Averaged Point Measurement");
        store.MeasurementNotes.Add(CString::Formatted("%d samples", SamplesWanted()));
        // The readings were kept at the instrument's scale.
        const Vector point = Average * (1.0 / Link().GetInstrumentScaleFactor());
        arm.SendPoint(point, false, true);
        ResetSamples();
        ++SentPoints;
        SetDlgItemText(kModeCount, CString::Formatted("%d Pts Sent", static_cast<int>(SentPoints)));
    }
    // Too early an accept is simply ignored.
    AcceptGuard = 0;
}

// Resets the counter and the display only; both callers empty the point array themselves
// beforehand.
void DAvgPointsMeas::ResetSamples() {
    SampleCount = 0;
    ShowSampleCount();
    for (CString& text : AverageText) text.Empty();
    SetDlgItemText(kModeSpread, "RMS Error: ");
    ShowAverage();
}

void DAvgPointsMeas::ShowSampleCount() {
    if (m_bar.m_hWnd) m_bar.SetPos(SampleCount);
    SetDlgItemText(kModeSampleCount, CString::Formatted("%d", SampleCount));
}

void DAvgPointsMeas::ShowAverage() {
    UpdateData(FALSE);
    // The data exchange carries only the tip text, so the three coordinates are written to their
    // controls here.
    SetDlgItemText(kModeAverageX, AverageText[0]);
    SetDlgItemText(kModeAverageY, AverageText[1]);
    SetDlgItemText(kModeAverageZ, AverageText[2]);
}

void DAvgPointsMeas::ShowRecording(bool on) {
    // Without a window behind the indicator there is nothing to colour, so the call does nothing.
    if (!m_indicator.m_hWnd) return;
    m_indicator.SetBkColor(on ? NewColorStatic::kGreen : NewColorStatic::kRed);
    m_indicator.SetTextColor(NewColorStatic::kBlack);
    m_indicator.SetWindowText(on ? "ON" : "OFF");
}

int DAvgPointsMeas::SimulatePoint(int) { return SimulateRandomPoint(); }

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunAverageMode() {
    DAvgPointsMeas dialog(nullptr);
    // An empty result means that the sequence yielded no dialog result; like any ending but IDOK,
    // it starts no new group.
    const std::optional<int> result = modes::RunCommonSequence(*this, dialog);
    if (!result) return 0;
    if (*result != IDOK) return 0;
    modes::StartNewGroupAfterMeasurement(*this);
    return 1;
}
