#include "modes/DOffsetLine.h"

#include <cmath>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/solve/SolverMath.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/OffsetLineDialog.h"
#include "settings/Store.h"
#include "settings/Units.h"

using namespace res;

namespace {

PlaneStageOptions OffsetLineOptions() {
    PlaneStageOptions o;
    PlaneStageControls& c = o.controls;
    c.groupBox = kOffsetLineGroupBox;
    c.equation = kOffsetLineEquation;
    c.samples = kOffsetLineSamples;
    c.maxError = kOffsetLineMaxError;
    c.rmsError = kOffsetLineRmsError;
    c.tip = kOffsetLineTip;
    c.prompt = kOffsetLinePrompt;
    c.groupEdit = kOffsetLineGroupEdit;
    c.targetEdit = kOffsetLineTargetEdit;
    c.select = kOffsetLineSelect;
    // Enter in a name edit commits nothing here.
    c.namesDefault = 0;
    o.plane = modes::StoredPlaneKind::OffsetLine;
    o.notEnoughText = "Not enough data.";
    o.translateFitPrompt = true;
    return o;
}

// Below this (metres) two edge points, or the plane's origin and the edge,
// are taken as one place.
constexpr double kCoincident = 1e-9;

}  // namespace

DOffsetLine::DOffsetLine(CWnd* parent) : DPlaneFirstMeas(OffsetLineDialogTemplate(), parent, OffsetLineOptions()) {}

DOffsetLine::~DOffsetLine() = default;

void DOffsetLine::DoDataExchange(CDataExchange* dx) {
    DPlaneFirstMeas::DoDataExchange(dx);
    DDX_Control(dx, kOffsetLineRecording, m_indicator);
}

double DOffsetLine::InchFactor() { return Link().Units->LengthFactors[0]; }

Vector DOffsetLine::InHostFrameInches(const Vector& metres) { return Context().ToWorkingFrame(metres) / InchFactor(); }

CString DOffsetLine::PointText(const char* label, const Vector& shown) {
    const int p = Settings().DisplayPrecision;
    return CString::Formatted("%s = %8.*f %8.*f %8.*f", label, p, shown.x, p, shown.y, p, shown.z);
}

// ============================================================================
// Display
// ============================================================================

BOOL DOffsetLine::InitModeDisplay() {
    // Without an arm there is nothing to drag over an edge.
    if (!Arm().Connected) return 0;
    InitPlaneStageDisplay();
    // The plane's points are stored as usual; recording starts with the edge.
    ContinuousCapable = 0;
    SendEachPoint = 0;
    return 1;
}

void DOffsetLine::ShowModeCaptions() {
    SetDlgItemText(kOffsetLineP1, "P1");
    SetDlgItemText(kOffsetLineP2, "P2");
    SetDlgItemText(kOffsetLineDelta, "Delta");
    SetAcceptText(TevLang("Accept Plane"));
    ShowRecording(false);
}

void DOffsetLine::ShowRecording(bool on) {
    if (!m_indicator.m_hWnd) return;
    m_indicator.SetBkColor(on ? NewColorStatic::kGreen : NewColorStatic::kRed);
    m_indicator.SetTextColor(NewColorStatic::kBlack);
    m_indicator.SetWindowText(on ? "ON" : "OFF");
}

void DOffsetLine::StopRecording() {
    Recording = 0;
    ShowRecording(false);
}

void DOffsetLine::ResetEdgePoints() {
    P1Found = 0;
    P2Found = 0;
    SetDlgItemText(kOffsetLineP1, "P1");
    SetDlgItemText(kOffsetLineP2, "P2");
    SetDlgItemText(kOffsetLineDelta, "Delta");
}

// ============================================================================
// Points
// ============================================================================

int DOffsetLine::OnPointsChanged(int nameIncrement) {
    switch (Arm().CurrentPointArray) {
    case 0: return FitPlanePoints(nameIncrement);
    case 1: return RecordEdgePoint(nameIncrement);
    default: return 0;
    }
}

bool DOffsetLine::CheckEdgeDrop(const Vector& c, const Vector& d) {
    if (!StoredPlaneDefined()) return false;
    double h = WorkingPlane.HeightAbovePlane(c);
    // The frame's z axis is the side the probe comes from for a fitted
    // plane (it is turned against the approach, as its direction is); a
    // plane picked in Korvane has only its frame to say which side is up.
    if (d.Dot(WorkingPlane.Frame.GetZAxis()) > 0.0) h = -h;
    const double r = Settings().ProbeDiameter / 2.0;
    // A NaN height (a frame that cannot be inverted) passes neither test.
    if (!(r - h > 0.0 && r - h >= kMinimumDropInches * InchFactor())) return false;
    const double drop = r - std::fabs(h);
    if (!P1Found && !P2Found) Drop1 = drop;
    else if (P1Found && !P2Found) Drop2 = drop;
    Beep(800, 100);
    return true;
}

int DOffsetLine::RecordEdgePoint(int nameIncrement) {
    StopPollTimer();
    ArmBase& arm = Arm();
    const Vector c = arm.Position * Link().GetInstrumentScaleFactor();
    const Vector d = arm.ProbeDirection;
    SetPrompt(TevLang("Evaluating, Please Wait"));
    if (nameIncrement < 0 || CurrentPointChange() == PointChange::Deleted) {
        if (P2Found) {
            P2Found = 0;
            StopRecording();
            SetDlgItemText(kOffsetLineP2, CString());
        } else if (P1Found) {
            P1Found = 0;
            StopRecording();
            SetDlgItemText(kOffsetLineP1, CString());
        }
    } else if (!P1Found && !P2Found && CheckEdgeDrop(c, d)) {
        StopRecording();
        P1 = c;
        P1Found = 1;
        P1Display = InHostFrameInches(P1);
        P1Text = PointText("P1", P1Display);
        SetDlgItemText(kOffsetLineP1, P1Text);
        UpdateData(TRUE);
    } else if (P1Found && !P2Found && CheckEdgeDrop(c, d)) {
        StopRecording();
        P2 = c;
        P2Found = 1;
        const Vector shown = InHostFrameInches(P2);
        P2Text = PointText("P2", shown);
        DeltaText = PointText("Delta", shown - P1Display);
        SetDlgItemText(kOffsetLineP2, P2Text);
        SetDlgItemText(kOffsetLineDelta, DeltaText);
        EnableAccept(true);
        ShowResults();
    }
    SetPrompt(CString());
    StartPollTimer();
    return 1;
}

bool DOffsetLine::EdgeOffsetFromDrop(double drop, double& offset) const {
    const double r = Settings().ProbeDiameter / 2.0;
    const double q = 2.0 * drop / r - drop * drop / (r * r);
    // Without a probe radius there is no ball to rest on the edge.
    if (!(q >= 0.0) || !std::isfinite(q)) return false;
    offset = SafeSqrt(q) * r;
    return true;
}

bool DOffsetLine::GetOffsetDirection(const Vector& e0, const Vector& e1, Vector& direction) const {
    const Vector o = WorkingPlane.Frame.GetTranslation();
    const Vector edge = e1 - e0;
    const Vector n = (e0 - o).Cross(e1 - o);
    // |n| is the edge's length times the origin's distance from the edge.
    const double length = edge.Length();
    if (!(length >= kCoincident) || !(n.Length() >= kCoincident * length)) return false;
    direction = n.Cross(edge).Unit();
    return true;
}

// ============================================================================
// Accept
// ============================================================================

void DOffsetLine::AcceptFeature() {
    ArmBase& arm = Arm();
    ::Store& store = Settings();
    const int stage = arm.CurrentPointArray;
    if (stage == 0) {
        const PlaneStageClose close = ClosePlaneStage();
        if (close == PlaneStageClose::TooFew) return;
        if (close == PlaneStageClose::Kept) StoredPlaneDefined() = true;
        SetAcceptText(TevLang("Accept Line"));
        // The edge stage keeps no points: no group is appended for it.
        arm.CurrentPointArray = 1;
        EnableAccept(false);
        Speak("Hit measure button, and drag over edge for line points.");
        AcceptGuard = 0;
        // A record press now starts a recording that stores nothing. A
        // delete drops the last edge point: nothing of this mode's is in
        // Korvane to be withdrawn, so a delete must not reach it.
        ContinuousCapable = 1;
        SendEachPoint = 1;
        DeleteRefreshOnly = 1;
        SetPrompt(CString());
        return;
    }
    if (stage != 1) {
        SetPrompt(CString());
        AcceptGuard = 0;
        return;
    }

    if (!P1Found || !P2Found) {
        Speak("Need two points for the line.");
        AcceptGuard = 0;
        return;
    }
    EnableAccept(false);
    ResetEdgePoints();

    Notes.RemoveAll();
    Notes.Add(TevLang("Edge Line created by ") + Link().InstrumentShortName);
    Notes.Add(TevLang("Plane ") + WorkingPlane.CreationText);
    Notes.Add(PlaneSamplesText + TevLang(" for Plane   "));
    Notes.Add(TevLang("Plane: ") + WorkingPlane.MaxErrorText + "   " + WorkingPlane.RmsText + " " +
              CurrentUnitName());

    SetPrompt(TevLang("Projecting Pts. and Evaluating, Please Wait"));
    Vector e0;
    Vector e1;
    double offset1 = 0.0;
    double offset2 = 0.0;
    Vector across;
    const bool projected = WorkingPlane.ProjectPoint(P1, e0) && WorkingPlane.ProjectPoint(P2, e1);
    const bool first = EdgeOffsetFromDrop(Drop1, offset1);
    const bool second = EdgeOffsetFromDrop(Drop2, offset2);
    if (!projected || !first || !second || !GetOffsetDirection(e0, e1, across)) {
        SetPrompt("Could not calculate offsets, re-scan.");
        AcceptGuard = 0;
        return;
    }
    // Named only once there is a line to send, so a re-scan keeps the name.
    FeatureName = modes::TakeFeatureName(store.GroupName, store.PointName);
    const Vector start = e0 + across * offset1;
    const Vector end = e1 + across * offset2;

    if (store.SendIntermediatePoints) {
        const CString group = store.GroupName;
        const CString pointName = store.PointName;
        store.GroupName = CString::Formatted("%s_%s-Meas", group.c_str(), pointName.c_str());
        // Both ends under the one point name, which then advances once.
        arm.SendPoint(modes::AtArmScale(start), true, false);
        store.PointName = pointName;
        arm.SendPoint(modes::AtArmScale(end), true, false);
        store.PointName = pointName;
        store.GroupName = group;
        arm.IncrementName(store.PointName, store.PointNameIncrement);
    }
    arm.RefreshTargetNames();
    // The line is this mode's only result: it goes whatever SendGeometries says.
    if (Link().Geometry) Link().Geometry->SendLine(start, end, 0, FeatureName, Notes);
    Speak("Line accepted");
    SetPrompt(CString());
    AcceptGuard = 0;
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunOffsetLineMode() {
    // Korvane was told of the measurement by the line launcher that hands
    // over to this one.
    if (modes::RefuseWhileScannerMounted(*this)) return 0;
    if (!modes::ProbeCheckPassed(*this)) return 0;
    modes::TakeOverPolling();
    DOffsetLine dialog(nullptr);
    dialog.Title = "Offset Line Measurement";
    const int result = modes::RunModeDialog(dialog);
    if (result == IDOK && GetPointArrayCount() == 0) {
        modes::GiveBackPolling();
        return 0;
    }
    if (result == IDOK) {
        ::Store& store = *theApp.HostLink->Store;
        store.MeasurementNotes = dialog.Notes;
        modes::StartNewGroupAfterMeasurement(*this);
        if (!store.GeometryName.IsEmpty()) IncrementName(store.GeometryName, 1);
    }
    modes::FinishModeRun(*this);
    return result == IDOK ? 1 : 0;
}
