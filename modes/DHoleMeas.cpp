/*
 * Measures a hole or a pin in two stages: points on a plane first, then points on the circle,
 * which are projected onto that plane and fitted. The arm's CurrentPointArray (0 plane, 1 circle)
 * selects the stage, both for new points in OnPointsChanged and for an accept in AcceptFeature.
 * FitCirclePoints leaves its outcome in FitValid and the result fields, and AcceptFeature sends
 * from these or, in an inspection, compares them with the nominal. The launchers set Pin,
 * Inspection and the nominal before the dialog runs, because its captions and fit depend on them.
 */
#include "modes/DHoleMeas.h"

#include <cmath>
#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "res/PlaneFitDialogs.h"
#include "settings/Store.h"

using namespace res;

namespace {

PlaneStageOptions HoleOptions() {
    PlaneStageOptions o;
    PlaneStageControls& c = o.controls;
    c.samples = kHolePlaneSamples;
    c.maxError = kHolePlaneMaxError;
    c.rmsError = kHolePlaneRmsError;
    c.patchShift = kHolePatchShift;
    c.select = kHoleSelect;
    c.b1Short = kHoleB1Short;
    c.b1Long = kHoleB1Long;
    c.b2Short = kHoleB2Short;
    c.b2Long = kHoleB2Long;
    o.plane = modes::StoredPlaneKind::Projection;
    o.placeKey = DHoleMeas::kPlaceKey;
    o.translateFitPrompt = true;
    return o;
}

}  // namespace

DHoleMeas::DHoleMeas(CWnd* parent) : DPlaneFirstMeas(HoleDialogTemplate(), parent, HoleOptions()) {}

BOOL DHoleMeas::InitModeDisplay() { return InitPlaneStageDisplay(); }

void DHoleMeas::ShowModeCaptions() {
    // The side must be set before the first circle fit, since FitCirclePoints passes it to
    // Circle.Fit: inside for a hole, outside for a pin.
    ProbeSide = CircleObj::kInside;
    if (Pin) {
        ProbeSide = CircleObj::kOutside;
        SetDlgItemText(kHoleCircleBox, TevLang("Pin"));
    }
    SetAcceptText(TevLang("Accept Plane"));
}

int DHoleMeas::OnPointsChanged(int nameIncrement) {
    switch (Arm().CurrentPointArray) {
    case 0: return FitPlanePoints(nameIncrement);
    case 1: return FitCirclePoints(nameIncrement);
    default: return 0;
    }
}

void DHoleMeas::ShowResults() {
    DPlaneFirstMeas::ShowResults();
    SetDlgItemText(kHoleCircleSamples, CircleSamplesText);
    SetDlgItemText(kHoleCircleRadius, Circle.RadiusText);
    SetDlgItemText(kHoleCircleMaxError, Circle.MaxErrorText);
    SetDlgItemText(kHoleCircleRmsError, Circle.RmsText);
}

// Refits from all circle points after each change. Below three points no circle is determined, so
// the old figures are blanked and accept is disabled; FitValid is what AcceptFeature later relies
// on.
int DHoleMeas::FitCirclePoints(int nameIncrement) {
    CircleSamplesText = FormatSamples(LastPointIndex + 1);
    SetDlgItemText(kHoleCircleSamples, CircleSamplesText);
    Arm().IncrementName(TargetText, nameIncrement);
    SetDlgItemText(kPlaneTargetEdit, TargetText);

    const ArmPointArray* group = Arm().GetCurrentPointArray();
    if (!group || group->GetSize() < 3) {
        FitValid = 0;
        SetDlgItemText(kHoleCircleRadius, CString());
        SetDlgItemText(kHoleCircleMaxError, CString());
        SetDlgItemText(kHoleCircleRmsError, CString());
        EnableAccept(false);
        return 0;
    }

    // Polling rests during the fit and starts again below whether or not the fit succeeds; a
    // return added in between would leave the arm unpolled.
    StopPollTimer();
    SetPrompt(TevLang("Projecting Pt. and Fitting Circle, Please Wait"));
    CircleSamplesText = FormatSamples(LastPointIndex + 1);
    VectorArray positions;
    if (const ArmPointArray* circlePoints = Arm().GetPointArray(1)) circlePoints->GetPositions(positions);
    // The fit runs only if the projection succeeded, so Circle is not fitted to projected points
    // left from an earlier call.
    const bool fitted =
        WorkingPlane.ProjectPoints(positions, ProjectedPoints) && Circle.Fit(ProjectedPoints, ProbeSide, Context());
    if (fitted) {
        FitValid = 1;
        EnableAccept(true);
        ActualRadius = Circle.Size;
        ResultSize = Circle.Size;
        ResultPoint = Circle.Point;
        ResultFrame = Circle.Frame;
        MaxError = Circle.MaxError;
        RmsError = Circle.RmsError;
        // From here the arm's position is the circle's centre, no longer the point last probed.
        Arm().Position = Circle.Point;
    } else {
        // The last good circle is not these points' circle: an accept must
        // not send it.
        FitValid = 0;
        EnableAccept(false);
    }
    StartPollTimer();
    SetPrompt(CString());
    ShowResults();
    return 1;
}

// The first accept closes the plane stage, the next ones each finish a circle. Paths that keep the
// dialog open for another try clear AcceptGuard before they return.
void DHoleMeas::AcceptFeature() {
    ArmBase& arm = Arm();
    ::Store& store = Settings();
    if (arm.CurrentPointArray == 0) {
        if (ClosePlaneStage() == PlaneStageClose::TooFew) return;
        SetAcceptText(TevLang(Pin ? "Accept Pin" : "Accept Hole"));
        // Stays disabled until FitCirclePoints has a valid circle from at least three points.
        EnableAccept(false);
        Speak(Pin ? "Measure at least three Points on Pin" : "Measure at least three Points in hole");
        DGenMeas::AcceptFeature();
        return;
    }

    ArmPointArray* circlePoints = arm.GetPointArray(1);
    if (!circlePoints || circlePoints->GetSize() < 3) {
        Speak("Not enough points for circle.");
        AcceptGuard = 0;
        return;
    }
    if (!FitValid) {
        AcceptGuard = 0;
        return;
    }

    const CString unit = CurrentUnitName();
    Notes.clear();
    Notes.Add(TevLang(Pin ? "Pin/Circle created by " : "Hole/Circle created by ") + Link().InstrumentShortName);
    Notes.Add(TevLang("Plane ") + WorkingPlane.CreationText);
    Notes.Add(PlaneSamplesText + TevLang(" for Plane   ") + CircleSamplesText + TevLang(" for Circle"));
    Notes.Add(TevLang("Plane: ") + WorkingPlane.MaxErrorText + "   " + WorkingPlane.RmsText + " " + unit);
    Notes.Add(TevLang("Circle: ") + Circle.MaxErrorText + "   " + Circle.RmsText + " " + unit);
    Notes.Add(Circle.RadiusText);

    StoredPlaneDefined() = true;
    Speak(TevLang(Pin ? "Pin accepted" : "Hole accepted"));

    // An inspection stops here: the names are not advanced and the circle points are kept, so more
    // points can still refine the same circle.
    if (Inspection) {
        ShowInspectionReport();
        AcceptGuard = 0;
        return;
    }

    // Copied before TakeFeatureName and the sends, so the intermediate groups keep the name this
    // accept began with.
    const CString pointName = store.PointName;
    FeatureName = modes::TakeFeatureName(store.GroupName, store.PointName);
    // The notes must be in the settings before the point goes out, because a sent point carries
    // them.
    store.MeasurementNotes = Notes;
    arm.SendPointNamed(modes::AtArmScale(ResultPoint), store.GroupName, store.PointName, true, false);
    if (store.SendGeometries) Link().Geometry->SendCircle(ResultFrame, ResultSize, FeatureName, Notes);
    if (store.SendIntermediatePoints)
        modes::SendIntermediatePointGroups(pointName, {{0, "PlanePoint"}, {1, "CirclePoint"}});
    modes::AdvanceNamesAfterFeature(true);

    // The next hole or pin on the same plane.
    circlePoints->RemoveAll();
    LoadStoredPlane();
    // With -1 the sample count shows -1 + 1 = 0. FitCirclePoints(0) then finds no points, leaves
    // the target name unstepped, blanks the circle's figures and disables accept. The plane's
    // points in array 0 are not cleared here.
    LastPointIndex = -1;
    FitCirclePoints(0);
    arm.RefreshTargetNames();
    AcceptGuard = 0;
}

CString DHoleMeas::BuildInspectionReport() const {
    const GeometryContext context = Context();
    const int p = context.DisplayPrecision;
    const char* unit = context.UnitName.c_str();
    const Vector actual = context.ToWorkingFrame(ComparisonFrame.GetTranslation()) / context.UnitFactor;
    const Vector nominal = context.ToWorkingFrame(NominalFrame.GetTranslation()) / context.UnitFactor;
    const Vector delta = actual - nominal;
    Vector a = ComparisonFrame.GetZAxis();
    const Vector n = NominalFrame.GetZAxis();
    // A fitted normal may point either way along its axis. Without the flip, (0,0,-1) against a
    // nominal (0,0,1) would be reported as 180 degrees instead of 0.
    if (a.Dot(n) < 0.0) a = -a;
    const double deviation = std::fabs(Vector::AngleBetween(a, n));

    CString text = CString::Formatted(Pin ? "Pin Inspection   -  %s" : "Hole Inspection   -  %s", NominalName.c_str());
    text += "\n";
    text += CString::Formatted("Nominal Center   = %8.*f %8.*f %8.*f %s", p, nominal.x, p, nominal.y, p, nominal.z, unit);
    text += "\n";
    text += CString::Formatted("Actual Center   = %8.*f %8.*f %8.*f %s", p, actual.x, p, actual.y, p, actual.z, unit);
    text += "\n";
    text += CString::Formatted("Delta Center    = %8.*f %8.*f %8.*f %s", p, delta.x, p, delta.y, p, delta.z, unit);
    text += "\n\n";
    text += CString::Formatted("Nominal Diameter  = %8.*f %s", p, context.InUnit(2.0 * NominalRadius), unit);
    text += "\n";
    text += CString::Formatted("Actual Diameter   = %8.*f %s", p, context.InUnit(2.0 * ActualRadius), unit);
    text += "\n";
    // Radii are doubled before conversion: nominal 5.0 and actual 5.1 give a diameter delta of
    // 0.2, positive when the feature is larger than nominal.
    text += CString::Formatted("Delta Diameter    = %8.*f %s", p, context.InUnit(2.0 * (ActualRadius - NominalRadius)),
                               unit);
    text += "\n\n";
    text += CString::Formatted("Normal Direction Deviation   = %6.4f  degrees", deviation);
    return text;
}

void DHoleMeas::ShowInspectionReport() {
    // The report reads ComparisonFrame and ActualRadius, so the callback loads the latest fit into
    // them first.
    ShowComparisonReport([this] {
        ComparisonFrame = ResultFrame;
        ActualRadius = ResultSize;
        return BuildInspectionReport();
    });
}

int DHoleMeas::SimulatePoint(int groupIndex) {
    ArmBase& arm = Arm();
    if (groupIndex == 0) return SimulatePlanePoint();
    if (groupIndex == 1) {
        Delay(0.0005, 1);
        if (theApp.StopRequest) return 0;
        // The angle runs from 0 to 180 degrees, so simulated points lie on half a circle of radius
        // 0.02 m around (0.7, 0.1, -0.3). A stop request returns before the position changes.
        const double phi = 180.0 * std::rand() / static_cast<double>(RAND_MAX);
        arm.Position = Vector(0.7, 0.1, -0.3) + Vector::RTPtoXYZ(0.02, phi, 90.0);
    }
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

void DHoleMeas::BuildCircleFrame(Transform& frame) const {
    // The group's points and the circle are both metres in arm
    // coordinates; the first point gives the x axis as it is.
    const Vector z = Circle.Direction.Unit();
    Vector x;
    if (const ArmPointArray* group = Arm().GetCurrentPointArray(); group && !group->IsEmpty())
        x = (group->GetAt(0).GetPosition() - Circle.Point).Unit();
    // Two cross products make the axes perpendicular even if the first point lies off the circle's
    // plane. With z = (0,0,1) and x = (0.6,0,0.8), y becomes (0,1,0) and x becomes (1,0,0); z is
    // kept exactly.
    const Vector y = z.Cross(x).Unit();
    x = y.Cross(z).Unit();
    frame.SetAxes(x, y, z);
    frame.SetTranslation(Circle.Point);
}

// ============================================================================
// The launchers
// ============================================================================

namespace {

int RunHoleOrPin(ArmBase& arm, bool pin) {
    DHoleMeas dialog(nullptr);
    dialog.Title = pin ? "Pin Measurement" : "Hole Measurement";
    dialog.Inspection = 0;
    dialog.Pin = pin ? 1 : 0;
    // Title, Inspection and Pin have to be set by now, as the dialog reads them while it is being
    // shown.
    if (!modes::RunCommonSequence(arm, dialog)) return 0;
    return 1;
}

// Korvane sends the nominal in inches.
int RunCircleInspection(ArmBase& arm, const KovaIPGeomCircle& nominal, bool pin) {
    if (modes::RefuseWhileScannerMounted(arm)) return 0;
    if (!modes::ProbeCheckPassed(arm)) return 0;
    // Polling is taken over only after both checks, so a refused inspection leaves it alone;
    // FinishModeRun follows the dialog however it was closed.
    modes::TakeOverPolling();
    const double toMetres = theApp.HostLink->HostToMetres;
    DHoleMeas dialog(nullptr);
    dialog.Title = CString(pin ? "Pin Inspection: " : "Hole Inspection: ") + nominal.Name;
    dialog.NominalName = nominal.Name;
    dialog.NominalRadius = nominal.Radius * toMetres;
    dialog.NominalFrame = nominal.Frame;
    // Only lengths are scaled, the axes being pure directions: a radius of 0.5 inch becomes 0.0127
    // m, and the centre is converted the same way.
    dialog.NominalFrame.SetTranslation(nominal.Frame.GetTranslation() * toMetres);
    dialog.Inspection = 1;
    dialog.Pin = pin ? 1 : 0;
    modes::RunModeDialog(dialog);
    modes::FinishModeRun(arm);
    return 1;
}

}  // namespace

int ArmBase::RunPinMode() { return RunHoleOrPin(*this, true); }
int ArmBase::RunHoleMode() { return RunHoleOrPin(*this, false); }
int ArmBase::RunHoleInspectionMode(const KovaIPGeomCircle& nominal) { return RunCircleInspection(*this, nominal, false); }
int ArmBase::RunPinInspectionMode(const KovaIPGeomCircle& nominal) { return RunCircleInspection(*this, nominal, true); }
