/*
 * Fits a cone to the current point group after each change, shows its figures and sends it on
 * accept with the fit's reports as notes. The ConeFit object lives in the settings, so
 * AcceptFeature reads the very result that OnPointsChanged left there. Two flags guard it:
 * FitValid says that there are enough points, m_fitDone that the last fit succeeded. The fit runs
 * in Korvane's unit; its frame and length are turned into metres right after it, the cardinal
 * points only on accept.
 */
#include "modes/DConeMeas.h"

#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/FitModeSupport.h"
#include "modes/ModeLauncher.h"
#include "platform/fit/ConeFit.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/ui/DataExchange.h"
#include "res/StandaloneModeDialogs.h"
#include "settings/Store.h"
#include "settings/Units.h"

using namespace res;

namespace {

// The simulated arm's points lie on a half circle, one plane; this point
// off that plane gives the first fit of a cone its apex side.
const Vector kSimulationSeed(0.7, 0.0, 0.0);

}  // namespace

DConeMeas::DConeMeas(CWnd* parent) : DGenMeas(ConeDialogTemplate(), parent), m_summary(std::make_unique<FitSummary>()) {
    SetPlacementKey(kPlaceKey);
    BindSoftwareButtons(kFitB1Short, kFitB1Long, kFitB2Short, kFitB2Long);
}

DConeMeas::~DConeMeas() = default;

void DConeMeas::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kConeTip, TipText);
    DDX_Text(dx, kConeSamples, SamplesText);
    DDX_Text(dx, kConeVertex, VertexText);
    DDX_Text(dx, kConeAxis, AxisText);
    DDX_Text(dx, kConeAngle, AngleText);
    DDX_Text(dx, kConeMaxError, MaxErrText);
    DDX_Text(dx, kConeRmsError, RmsErrText);
}

void DConeMeas::OnDestroy() {
    DGenMeas::OnDestroy();
    // OnPointsChanged makes a new summary if it ever finds none, so releasing it here leaves no
    // null pointer for a later fit.
    m_summary.reset();
}

BOOL DConeMeas::InitModeDisplay() {
    if (!Arm().Connected) ShowSoftwareButtons(true);
    EnableAccept(false);
    TipText = TipDiameterText();
    VertexText = "Apex";
    AxisText = "Axis";
    AngleText = "Included Angle";
    MaxErrText = "Max Error";
    RmsErrText = "RMS Error";
    SamplesText = "Samples: (12 required)";
    FitValid = 0;
    RefreshNames();
    return DGenMeas::InitModeDisplay();
}

void DConeMeas::RefreshNames() { ShowSettingsNames(DialogGroupName, DialogPointName); }

void DConeMeas::SetPrompt(const CString& text) { SetDlgItemText(kFitPrompt, text); }

// Sets the members only; the callers follow with UpdateData(FALSE) to bring them on screen.
void DConeMeas::ShowLabels() {
    VertexText = "Vertex";
    AxisText = "Axis";
    AngleText = "Included Angle";
    MaxErrText = "Max Error";
    RmsErrText = "RMS Error";
}

// Expects metres in the arm's frame; the working frame and the unit are applied here, so callers
// must not convert beforehand.
CString DConeMeas::VertexLine(const Vector& vertex) const {
    const Vector shown = InHostFrameAndUnit(vertex);
    return CString::Formatted("Vertex: %f, %f, %f %s", shown.x, shown.y, shown.z, CurrentUnitName().c_str());
}

CString DConeMeas::AxisLine(const Vector& axis) const {
    // A direction has neither place nor length, so it is only turned into the working frame and
    // gets no unit.
    const Vector shown = Link().WorkingFrame.TransformDirection(axis);
    return CString::Formatted("Axis: %f %f %f", shown.x, shown.y, shown.z);
}

int DConeMeas::OnPointsChanged(int n) {
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    ::Store& store = Settings();
    const ArmPointArray* group = arm.GetCurrentPointArray();
    const int count = group ? group->GetSize() : 0;
    SamplesText = CString::Formatted("%d Samples", count);
    arm.IncrementName(DialogPointName, n);
    // Also reached when deletes shrink the group or an accept has emptied it: the old figures give
    // way to labels, and FitValid drops so that an accept is refused.
    if (count < kMinimumPoints) {
        ShowLabels();
        EnableAccept(false);
        FitValid = 0;
        if (count == 0) SamplesText = "Samples: (12 required)";
        UpdateData(FALSE);
        return 0;
    }
    // Says only that the points suffice. Whether the fit worked is kept in m_fitDone.
    FitValid = 1;
    EnableAccept(true);
    // Stopped so that no poll changes the group during the fit; both exits below start it again.
    StopPollTimer();
    SetPrompt("Fitting Cone, Please Wait");

    // The points' data name; a geometry name from the settings is taken
    // (and advanced) by every fit, as it is by the accept.
    FeatureName = modes::TakeFeatureName(DialogGroupName, DialogPointName);

    ConeFit& fit = store.ConeFitSettings;
    // The data set is rebuilt from the whole group each time, so deleted points drop out and none
    // is counted twice.
    fit.DataSet.Clear();
    // The fit works in Korvane's unit; its reports say so and map positions
    // by Korvane's working frame, as the dialog shows them.
    fit.UnitName = link.Units->LengthNames[0];
    fit.WorkingFrame = link.WorkingFrame;
    const double toHost = link.MetresToHost;
    // Half the tip diameter in Korvane's unit: 0.006 m at 1000 units to the metre gives 3.0.
    const double radius = store.ProbeDiameter * toHost * 0.5;
    // As the data set is cleared on every call, the flag keeps the seed in the first fit alone;
    // later fits hold measured points only. AcceptFeature lowers the flag for the next cone.
    if (!arm.Connected && !m_seedAdded) {
        fit.AddData(DialogPointName, kSimulationSeed, radius, radius);
        m_seedAdded = 1;
    }
    for (int i = 0; i < count; ++i) fit.AddData(FeatureName, group->GetAt(i).GetPosition() * toHost, radius, radius);

    if (!m_summary) m_summary = std::make_unique<FitSummary>();
    if (fit.Fit(GeomFit::kLeastSquares, m_summary.get())) {
        m_fitDone = 1;
        // Back from Korvane's unit to metres: the frame and the length go
        // to Korvane and the vertex is shown from them.
        const double toMetres = link.HostToMetres;
        // Changes the stored fit itself, so it may happen only once per fit, and AcceptFeature
        // uses the frame and length without scaling them. At 0.001 metres to the unit, a length of
        // 250 becomes 0.25.
        fit.ResultFrame.Scale(toMetres);
        fit.Length *= toMetres;
        Transform frame;
        double angle = 0.0;
        // Read after the scaling, since VertexLine expects a vertex in metres. The angle does not
        // depend on the unit.
        fit.GetGeometry(frame, angle);
        AxisText = AxisLine(frame.GetZAxis());
        VertexText = VertexLine(frame.GetTranslation());
        AngleText = CString::Formatted("Included Angle: %f %s", angle, "deg.");
        // The summary stays in Korvane's unit, so its errors are converted on the spot.
        RmsErrText = CString::Formatted("RMS Err %f", InCurrentUnit(m_summary->RmsError * toMetres));
        MaxErrText = CString::Formatted("Max Err %f", InCurrentUnit(m_summary->MaxError * toMetres));
        UpdateData(FALSE);
        SetPrompt(CString());
        StartPollTimer();
        return 1;
    }
    m_fitDone = 0;
    // The last cone must not stay on show beside the failure.
    ShowLabels();
    UpdateData(FALSE);
    // The reason stays in the prompt until the next fit replaces it.
    SetPrompt(fit.GetLastError());
    StartPollTimer();
    return 0;
}

// The base class is not called, so OK sends the cone and leaves the dialog open for the next one.
void DConeMeas::OnOK() { AcceptFeature(); }

void DConeMeas::AcceptFeature() {
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    ::Store& store = Settings();
    if (RefuseAcceptWithoutFit("Not enough data to fit.")) return;
    // There are enough points but the last fit failed, so there is no cone to send. The guard is
    // lowered so that the next press is heard.
    if (!m_fitDone) {
        AcceptGuard = 0;
        return;
    }
    ConeFit& fit = store.ConeFitSettings;
    const ArmPointArray* group = arm.GetCurrentPointArray();
    const int count = group ? group->GetSize() : 0;
    FeatureName = CString::Formatted("%s_%s", DialogGroupName.c_str(), DialogPointName.c_str());

    StartNotesWithUser();
    Notes.Add(CString::Formatted("Cone fit %s  %d samples", FeatureName.c_str(), count));
    CStringArray stats, pointResults, geometry, inputs, pointsUsed, frameAndUnits;
    fit.ReportStats(stats);
    fit.ReportPointResults(pointResults, 100);
    fit.ReportGeom(geometry);
    fit.ReportInputParams(inputs);
    fit.ReportPtsUsed(pointsUsed, 100);
    fit.ReportWorkingFrameAndUnits(frameAndUnits);
    Transform frame;
    double angle = 0.0;
    // The frame is already in metres, so it goes to the notes and to SendCone as it is.
    fit.GetGeometry(frame, angle);
    Notes.Add(CString::Formatted("Included Angle = %f deg.", angle));
    Notes.Add(VertexLine(frame.GetTranslation()));
    Notes.Add(AxisLine(frame.GetZAxis()));
    for (const CString& line : stats) Notes.Add(line);
    for (const CString& line : inputs) Notes.Add(line);
    store.MeasurementNotes = Notes;

    const CString sentName = modes::TakeFeatureName(store.GroupName, store.PointName);
    // Copied before the names advance, so that the raw points keep the name of this cone.
    const CString pointName = store.PointName;
    if (store.SendGeometries && link.Geometry) link.Geometry->SendCone(frame, angle, fit.Length, sentName, Notes);

    VectorNamedArray cardinal;
    if (fit.GetCardinalPts(true, cardinal)) {
        // The fit's own points are in Korvane's unit.
        cardinal.Scale(link.HostToMetres);
        // The names below depend on the order: the vertex comes first, the point on the axis
        // second. Any other number of points is not sent.
        if (cardinal.GetSize() == 2) {
            arm.SendPointNamed(cardinal.GetAt(0), store.GroupName, "Vertex", true, false);
            arm.SendPointNamed(cardinal.GetAt(1), store.GroupName, "Pt. On Axis", true, false);
        }
    }
    // Has to come before the point array is emptied further down.
    if (store.SendIntermediatePoints) modes::SendRawPointsScaledInPlace(pointName);
    modes::AdvanceNamesAfterFeature(false);
    fit.DataSet.Clear();
    m_fitDone = 0;
    arm.RefreshTargetNames();
    m_seedAdded = 0;
    if (ArmPointArray* points = arm.GetPointArray(0)) points->RemoveAll();
    // -1 stands for no points, as the index of the last one counts from zero.
    LastPointIndex = -1;
    // The next cone's points go under the names it will be sent with.
    RefreshNames();
    // With the points gone this takes the short branch: it restores the labels, disables accept
    // and clears FitValid, and the 0 leaves the new name as it is.
    OnPointsChanged(0);
    AcceptGuard = 0;
}

// A point of a half circle of radius 0.2 m around (0.7, 0.7, 0) in the
// plane y = 0.7.
int DConeMeas::SimulatePoint(int) {
    Delay(0.0005, 1);
    // Looked at after the delay, so that a stop asked for during the wait yields no further point.
    if (theApp.StopRequest) return 0;
    ArmBase& arm = Arm();
    const double u = std::rand() / static_cast<double>(RAND_MAX);
    arm.Position = Vector(0.7, 0.7, 0.0) + Vector::RTPtoXYZ(0.2, 0.0, 180.0 * u);
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunConeMode() {
    DConeMeas dialog(nullptr);
    const std::optional<int> result = modes::RunCommonSequence(*this, dialog);
    // An empty result counts like a cancel: only IDOK gives 1.
    return result && *result == IDOK ? 1 : 0;
}
