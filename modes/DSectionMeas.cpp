/*
 * Watches the stream of probe positions and records a point wherever the path between two
 * successive samples crosses a section plane. Each sample is turned into the working frame and
 * tested against the one before; a crossing is turned back into the arm's frame, stored in the
 * current point group and sent. The previous sample, the last written crossing and the displayed
 * texts carry over from call to call, and SectionAxis and SectionValue must be set before the
 * dialog runs.
 */
#include "modes/DSectionMeas.h"

#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/SectionGeometry.h"
#include "platform/ui/DataExchange.h"
#include "res/SectionDialogs.h"
#include "settings/Store.h"

using namespace res;

namespace {
constexpr int kPatternCrossing = 100;
}  // namespace

const char* SectionAxisName(int axis) {
    switch (axis) {
    case 0: return "X-Axis";
    case 1: return "Y-Axis";
    case 2: return "Z-Axiz";
    default: return "";
    }
}

DSectionMeas::DSectionMeas(CWnd* parent) : DGenMeas(SectionDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    BindSoftwareButtons(kSectionB1Short, kSectionB1Long, kSectionB2Short, kSectionB2Long);
}

void DSectionMeas::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kSectionRecording, m_indicator);
    DDX_Text(dx, kSectionCount, CountText);
    DDX_Text(dx, kSectionTip, TipText);
}

BOOL DSectionMeas::InitModeDisplay() {
    if (!Arm().Connected) ShowSoftwareButtons(true);
    TipText = TipDiameterText();
    ContinuousCapable = 1;
    SendEachPoint = 1;
    CountsSentBatches = 1;
    UpdateData(FALSE);
    Link().Speech.TextToSpeech("Cross Section Plane");
    ShowRecording(false);
    // The base class call comes last so that it finds the mode flags above already set.
    return DGenMeas::InitModeDisplay();
}

bool DSectionMeas::FindSectionCrossing(const Vector& prev, const Vector& cur, double value, int axis, Vector& point,
                                       CString& suffix) {
    // Metres per display unit (the unit's factor is always positive).
    const double unitMetres = 1.0 / InCurrentUnit(1.0);
    if (!modes::FindSectionCrossing(prev, cur, value, axis, unitMetres, CurrentUnitName(), point, suffix)) return false;
    if (Settings().SoundForSectionsAndTriggers) Arm().PlayBeepPattern(kPatternCrossing);
    return true;
}

// Called for every sample of the stream (each poll while recording).
int DSectionMeas::OnPointsChanged(int) {
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    // No new reading since the last crossing: no sample.
    if (m_wroteCrossing && arm.Position.x == m_writtenCrossing.x && arm.Position.y == m_writtenCrossing.y &&
        arm.Position.z == m_writtenCrossing.z)
        return 1;
    // The exact comparison above works because a crossing is copied unchanged into both
    // arm.Position and m_writtenCrossing; a reading that differs clears the flag.
    m_wroteCrossing = false;
    const Vector c = modes::ToWorkingFrame(link.WorkingFrame, link.MetresToHost, arm.Position);
    if (FirstSample) {
        FirstSample = 0;
        // One position makes no path, so the first sample only supplies the start of the first
        // segment.
        PreviousCentre = c;
        return 1;
    }
    // Copied before the new texts are written, so at a crossing LastText holds the one before it.
    for (int i = 0; i < 3; ++i) LastText[i] = CurrentText[i];
    Vector crossing;
    CString suffix;
    Vector point;
    // The conversion back needs the crossing found first, and if it fails nothing is stored or
    // sent.
    if (FindSectionCrossing(PreviousCentre, c, SectionValue, SectionAxis, crossing, suffix) &&
        modes::FromWorkingFrame(link.WorkingFrame, link.MetresToHost, crossing, point)) {
        // Kept as measured: this mode sends its points itself and the group
        // is not sent again.
        if (arm.CurrentPointArray >= 0) {
            while (arm.GetPointArrayCount() <= arm.CurrentPointArray) arm.AppendPointArray();
            // Missing groups are appended first: index 2 with one group present adds two. Add
            // gives the new point's index, hence the + 1 in the count text.
            LastPointIndex = arm.GetCurrentPointArray()->Add(ArmPoint(point, arm.ProbeDirection, arm.Joints));
        }
        arm.Position = point;
        m_wroteCrossing = true;
        m_writtenCrossing = point;
        CountText = CString::Formatted("%d Points Sent", LastPointIndex + 1);
        CurrentText[0] = CString::Formatted("%6.2f", InCurrentUnit(point.x));
        CurrentText[1] = CString::Formatted("%6.2f", InCurrentUnit(point.y));
        CurrentText[2] = CString::Formatted("%6.2f", InCurrentUnit(point.z));
        // Every call but a delete's is a sample of the stream; the name
        // increment (which may be 0) cannot tell.
        if (CurrentPointChange() == PointChange::Recorded) {
            ::Store& store = Settings();
            store.MeasurementNotes.clear();
            store.MeasurementNotes.Add("Cross Section Measurement");
            store.MeasurementNotes.Add(CString::Formatted("%s = %f", SectionAxisName(SectionAxis), SectionValue));
            // Only a crossing that reached Korvane as a measurement is one a
            // delete may withdraw; crossings sent as cloud are none.
            const bool asCloud = store.SendAllPointsAsCloud != 0;
            // The send is the left operand, so it runs for cloud points too; only the count
            // depends on asCloud.
            if (arm.SendPointWithGroupSuffix(point, suffix, false, true) && !asCloud) ++SentCount;
        }
        // Index 1 is the second crossing, the first with an earlier one to show beside it.
        if (LastPointIndex > 0) ShowResults();
    }
    // The reading itself, not the crossing, starts the next segment; c was computed before
    // arm.Position was overwritten.
    PreviousCentre = c;
    return 1;
}

void DSectionMeas::ShowResults() {
    // Sends the count and tip texts; the six coordinates are not in DoDataExchange and are set one
    // by one.
    UpdateData(FALSE);
    SetDlgItemText(kSectionCurrentX, CurrentText[0]);
    SetDlgItemText(kSectionCurrentY, CurrentText[1]);
    SetDlgItemText(kSectionCurrentZ, CurrentText[2]);
    SetDlgItemText(kSectionLastX, LastText[0]);
    SetDlgItemText(kSectionLastY, LastText[1]);
    SetDlgItemText(kSectionLastZ, LastText[2]);
}

void DSectionMeas::AcceptFeature() {
    Link().Speech.TextToSpeech("Section Measurement ended");
    // The base class must be named here: a plain OnOK() would come back through the override below
    // and never end.
    DGenMeas::OnOK();
}

void DSectionMeas::OnOK() { AcceptFeature(); }

void DSectionMeas::ShowRecording(bool on) {
    if (!m_indicator.m_hWnd) return;
    m_indicator.SetBkColor(on ? NewColorStatic::kGreen : NewColorStatic::kRed);
    m_indicator.SetTextColor(NewColorStatic::kBlack);
    m_indicator.SetWindowText(on ? "ON" : "OFF");
}

int DSectionMeas::SimulatePoint(int) { return SimulateOnSectionPlane(SectionAxis, SectionValue); }

int SimulateOnSectionPlane(int axis, double value) {
    if (theApp.StopRequest || !theApp.ArmDriver) return 0;
    const double top = static_cast<double>(RAND_MAX);
    Vector p;
    switch (axis) {
    // The coordinate on the section axis is fixed and the other two lie between 0 and 1: axis 1
    // with 0.05 may give (0.3, 0.05, 0.7).
    case 0: p = Vector(value, std::rand() / top, std::rand() / top); break;
    case 1: p = Vector(std::rand() / top, value, std::rand() / top); break;
    case 2: p = Vector(std::rand() / top, std::rand() / top, value); break;
    default: return 0;
    }
    ArmBase& arm = *theApp.ArmDriver;
    arm.Position = p;
    arm.ProbeTransform.SetTranslation(p);
    return 1;
}
