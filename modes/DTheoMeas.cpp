/*
 * Turns a stream of arm positions into crossings of a section plane, and two lines fitted to them
 * into a corner point. OnPointsChanged compares successive samples in the working frame and stores
 * each crossing in the current point group, group 0 for the first line and group 1 for the second.
 * AcceptFeature is driven by Stage: the first successful accept moves on to the second line, the
 * next one fits both groups, sends the point and the lines, and closes the dialog.
 */
#include "modes/DTheoMeas.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "geometry/FitLine.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/DSectionMeas.h"
#include "modes/SectionGeometry.h"
#include "platform/ui/DataExchange.h"
#include "res/SectionDialogs.h"
#include "settings/Store.h"

using namespace res;

namespace {
constexpr int kPatternDelete = 101;
constexpr int kPatternNothing = 102;
}  // namespace

DTheoMeas::DTheoMeas(CWnd* parent) : DGenMeas(TheoDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    BindSoftwareButtons(kTheoB1Short, kTheoB1Long, kTheoB2Short, kTheoB2Long);
}

void DTheoMeas::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kTheoFirstLine, FirstLineText);
    DDX_Text(dx, kTheoSecondLine, SecondLineText);
}

BOOL DTheoMeas::InitModeDisplay() {
    if (!Arm().Connected) ShowSoftwareButtons(true);
    SendEachPoint = 1;
    // A delete comes here: the crossing goes from the line as well as from
    // Korvane, and a record press that crossed nothing is not counted.
    DeleteRefreshOnly = 1;
    // ShowRecordedCounts enables the button again; the first sample returns before reaching that
    // call.
    if (CWnd* accept = GetDlgItem(IDOK)) accept->EnableWindow(FALSE);
    FirstLineText = CString::Formatted("%d Points Recorded", 0);
    SecondLineText = CString::Formatted("%d Points Recorded", 0);
    UpdateData(FALSE);
    Link().Speech.TextToSpeech("Scan First Line");
    return DGenMeas::InitModeDisplay();
}

int DTheoMeas::GroupSize(int group) const {
    // A group that does not exist yet counts as empty, so the second line can be asked about
    // before its first crossing.
    const ArmPointArray* points = Arm().GetPointArray(group);
    return points ? points->GetSize() : 0;
}

bool DTheoMeas::FindAxisCrossing(const Vector& a, const Vector& b, double value, int axis, Vector& out) const {
    return modes::FindAxisCrossing(a, b, value, axis, out);
}

void DTheoMeas::DeleteLastCrossing() {
    ArmBase& arm = Arm();
    ArmPointArray* group = arm.GetCurrentPointArray();
    if (!group || group->IsEmpty()) {
        arm.PlayBeepPattern(kPatternNothing);
        return;
    }
    arm.RemoveLastPoint();
    // Undoes one name step, matching the one point removed.
    arm.IncrementName(Settings().PointName, -Settings().PointNameIncrement);
    Link().RemoveLastMeasurementInKova(true);
    arm.PlayBeepPattern(kPatternDelete);
}

int DTheoMeas::OnPointsChanged(int) {
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    if (CurrentPointChange() == PointChange::Deleted) {
        DeleteLastCrossing();
        ShowRecordedCounts();
        return 1;
    }
    const Vector q = modes::ToWorkingFrame(link.WorkingFrame, link.MetresToHost, arm.Position);
    // A crossing needs two samples, so the first one is just remembered.
    if (FirstSample) {
        FirstSample = 0;
        LastSample = q;
        return 1;
    }
    Vector crossing, point;
    // With Axis 0 and SectionValue 0.1, a step from x = 0.098 to x = 0.103 passes the plane and
    // gives a crossing at x = 0.1. The crossing is in the working frame; if it cannot be brought
    // back to the arm's frame, nothing is stored or sent.
    if (FindAxisCrossing(LastSample, q, SectionValue, Axis, crossing) &&
        modes::FromWorkingFrame(link.WorkingFrame, link.MetresToHost, crossing, point)) {
        // With a negative index nothing is stored, but the crossing is still sent. With index 1
        // and a single group, one more is appended first.
        if (arm.CurrentPointArray >= 0) {
            while (arm.GetPointArrayCount() <= arm.CurrentPointArray) arm.AppendPointArray();
            // Kept as measured, like the points sent: the lines fitted to
            // them go to Korvane in the same scale.
            arm.GetCurrentPointArray()->Add(ArmPoint(point, arm.ProbeDirection, arm.Joints));
        }
        arm.Position = point;
        arm.SendPoint(point, false, true);
    }
    ShowRecordedCounts();
    // The measured sample is kept, not the crossing written to arm.Position, so the next step
    // begins where the probe really was.
    LastSample = q;
    return 1;
}

void DTheoMeas::ShowRecordedCounts() {
    FirstLineText = CString::Formatted("%d Points Recorded", GroupSize(0));
    if (CWnd* accept = GetDlgItem(IDOK)) accept->EnableWindow(TRUE);
    if (Arm().GetPointArrayCount() > 1) {
        SetDlgItemText(IDOK, "Done");
        SecondLineText = CString::Formatted("%d Points Recorded", GroupSize(1));
    }
    UpdateData(FALSE);
}

bool DTheoMeas::FitScanLine(int group, Vector& firstEnd, Vector& secondEnd) const {
    const ArmPointArray* points = Arm().GetPointArray(group);
    if (!points || points->IsEmpty()) return false;
    VectorArray positions;
    points->GetPositions(positions);
    FitLine fit;
    // The fit reads the positions through this pointer, so the array must live until Fit returns.
    fit.Points = &positions;
    if (!fit.Fit()) return false;
    firstEnd = fit.FirstEnd;
    secondEnd = fit.SecondEnd;
    return true;
}

bool DTheoMeas::ComputeTheoreticalPoint(Vector& p) {
    return modes::ComputeTheoreticalPoint(LineA[0], LineA[1], LineB[0], LineB[1], 0.5 * Settings().ProbeDiameter, p);
}

// The base name is taken on every accept, the geometry name advancing
// each time it is set. A line of fewer than two crossings, or two lines
// that give no corner (a line through one place, parallel lines), accepts
// nothing: the arm's accept stays usable and nothing is sent.
void DTheoMeas::AcceptFeature() {
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    ::Store& store = Settings();
    CString base;
    if (!store.GeometryName.IsEmpty()) {
        base = store.GeometryName;
        arm.IncrementName(store.GeometryName, 1);
    } else {
        base = CString::Formatted("%s_%s", store.GroupName.c_str(), store.PointName.c_str());
    }
    if (Stage == 1) {
        if (GroupSize(0) > 1) {
            Stage = 2;
            link.Speech.TextToSpeech("Scan Second Line");
            DGenMeas::AcceptFeature();
        } else {
            AcceptGuard = 0;
        }
        return;
    }
    Vector p;
    // The order matters: the fits fill LineA and LineB, which ComputeTheoreticalPoint reads, and a
    // second line of fewer than two crossings stops before any fit.
    if (GroupSize(1) <= 1 || !FitScanLine(0, LineA[0], LineA[1]) || !FitScanLine(1, LineB[0], LineB[1]) ||
        !ComputeTheoreticalPoint(p)) {
        AcceptGuard = 0;
        return;
    }
    FeatureName = base;
    arm.Position = p;
    store.MeasurementNotes.clear();
    store.MeasurementNotes.Add("Theoretical Point");
    store.MeasurementNotes.Add(CString::Formatted("%s = %f", SectionAxisName(Axis), SectionValue));
    arm.SendPoint(p, true, false);
    CStringArray notesA;
    notesA.Add("Line From " + link.InstrumentShortName + " Theoretical Point");
    link.Geometry->SendLine(LineA[0], LineA[1], 0, base + "_LineA", notesA);
    CStringArray notesB;
    notesB.Add("Line From" + link.InstrumentShortName + " Theoretical Point");
    link.Geometry->SendLine(LineB[0], LineB[1], 0, base + "_LineB", notesB);
    link.Speech.TextToSpeech("Theoretical Point Measurement ended");
    // The base class is called directly because this class's OnOK leads back into AcceptFeature
    // and would recurse.
    DGenMeas::OnOK();
}

void DTheoMeas::OnOK() { AcceptFeature(); }

int DTheoMeas::SimulatePoint(int) { return SimulateOnSectionPlane(Axis, SectionValue); }
