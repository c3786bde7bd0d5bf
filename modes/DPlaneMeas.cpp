/*
 * Fits a plane to probed points, then either sends it to the host or compares it with a nominal
 * plane. The two plane callbacks copy the result from WorkingPlane into the dialog's own fields,
 * and an accept reads those. AcceptFeature closes the stage, writes the notes and branches on
 * Inspection: an inspection shows a report, an ordinary run sends the plane and clears for the
 * next one. The launchers at the end set the dialog's fields before running it, because its title,
 * name handling and branch depend on them.
 */
#include "modes/DPlaneMeas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "res/PlaneFitDialogs.h"
#include "settings/Store.h"

using namespace res;

namespace {

PlaneStageOptions PlaneOptions() {
    PlaneStageOptions o;
    PlaneStageControls& c = o.controls;
    c.samples = kPlaneSamples;
    c.maxError = kPlaneMaxError;
    c.rmsError = kPlaneRmsError;
    c.patchShift = kPlanePatchShift;
    // The template keeps Select hidden and disabled; nothing offers the pick.
    c.select = 0;
    c.b1Short = kPlaneB1Short;
    c.b1Long = kPlaneB1Long;
    c.b2Short = kPlaneB2Short;
    c.b2Long = kPlaneB2Long;
    o.plane = modes::StoredPlaneKind::Projection;
    o.placeKey = DPlaneMeas::kPlaceKey;
    return o;
}

}  // namespace

DPlaneMeas::DPlaneMeas(CWnd* parent) : DPlaneFirstMeas(PlaneDialogTemplate(), parent, PlaneOptions()) {
    Title = "Plane Measurement";
}

BOOL DPlaneMeas::InitModeDisplay() {
    StoredPlaneReused = 0;
    return InitPlaneStageDisplay();
}

int DPlaneMeas::OnPointsChanged(int nameIncrement) { return FitPlanePoints(nameIncrement); }

void DPlaneMeas::OnPlaneFitted() {
    FitValid = 1;
    MaxError = WorkingPlane.MaxError;
    RmsError = WorkingPlane.RmsError;
    ResultFrame = WorkingPlane.Frame;
    MaxErrorText = WorkingPlane.MaxErrorText;
    RmsErrorText = WorkingPlane.RmsText;
    SetDlgItemText(kPlaneEquation, WorkingPlane.EquationText);
    // The transfer to the controls comes after the copies, or the dialog would show the texts of
    // the previous fit. The equation goes straight to its control instead.
    UpdateData(FALSE);
}

// The errors come with the texts: a plane accepted again without new points
// reports its own errors in its notes, not those of an earlier fit.
void DPlaneMeas::OnStoredPlaneLoaded() {
    MaxErrorText = WorkingPlane.MaxErrorText;
    RmsErrorText = WorkingPlane.RmsText;
    MaxError = WorkingPlane.MaxError;
    RmsError = WorkingPlane.RmsError;
    ResultFrame = WorkingPlane.Frame;
}

// With ShowNames at 0 the base class refresh is skipped and both name edits are disabled; an edit
// the dialog does not have is passed over.
void DPlaneMeas::RefreshNames() {
    if (ShowNames) {
        DPlaneFirstMeas::RefreshNames();
        return;
    }
    if (CWnd* edit = GetDlgItem(kPlaneGroupEdit)) edit->EnableWindow(FALSE);
    if (CWnd* edit = GetDlgItem(kPlaneTargetEdit)) edit->EnableWindow(FALSE);
}

void DPlaneMeas::AcceptFeature() {
    ArmBase& arm = Arm();
    ::Store& store = Settings();
    const PlaneStageClose closed = ClosePlaneStage();
    // Too few points end the accept here, before a name is taken or a note written.
    if (closed == PlaneStageClose::TooFew) return;
    StoredPlaneReused = closed == PlaneStageClose::Reused ? 1 : 0;

    FeatureName = modes::TakeFeatureName(GroupText, TargetText);
    const ArmPointArray* current = arm.GetCurrentPointArray();
    const int count = current ? current->GetSize() : 0;
    const CString unit = CurrentUnitName();
    StartNotesWithUser();
    Notes.Add(CString::Formatted("Plane fit %s  %d samples", FeatureName.c_str(), count));
    Notes.Add(WorkingPlane.CreationText);
    Notes.Add(CString::Formatted("Max Error = %f, RMS Error = %f %s", InCurrentUnit(MaxError), InCurrentUnit(RmsError),
                                 unit.c_str()));
    if (store.AddPatchShift)
        Notes.Add(CString::Formatted("Patch Shift: %f %s", InCurrentUnit(store.PatchShiftOffset), unit.c_str()));
    StoredPlaneDefined() = true;

    if (Inspection) {
        ShowInspectionReport();
        AcceptGuard = 0;
        return;
    }

    // The group's outline in the plane's frame goes with the plane.
    arm.ProjectPointsToFrame(Transform(ResultFrame));
    VectorArray outline;
    // Only x and y are kept: z is set to 0 so that the outline lies exactly in the plane, even if
    // a projected point still has a height. (0.2, 0.1, 0.0004) becomes (0.2, 0.1, 0).
    for (const auto& p : arm.OutlinePoints) outline.Add(Vector(p->x, p->y, 0.0));
    Link().Geometry->SendPlane(ResultFrame, outline, FeatureName, Notes);
    store.MeasurementNotes = Notes;
    if (store.SendIntermediatePoints) {
        modes::SendIntermediatePointGroups(store.PointName, {{0, store.PointName}});
        arm.IncrementName(store.PointName, store.PointNameIncrement);
    }
    // The names move on only after the plane and its points have gone out under the old ones.
    modes::AdvanceNamesAfterFeature(false);

    ClearForNextFeature();
    AcceptGuard = 0;
}

CString DPlaneMeas::BuildInspectionReport() const {
    const GeometryContext context = Context();
    const int p = context.DisplayPrecision;
    const char* unit = context.UnitName.c_str();
    const Vector location = context.ToWorkingFrame(NominalFrame.GetTranslation()) / context.UnitFactor;
    const Vector n = NominalFrame.GetZAxis();
    Vector a = ComparisonFrame.GetZAxis();
    // The fitted normal may point to either side of the plane. With n = (0, 0, 1) and a = (0, 0,
    // -1) the dot product is -1, so a is turned to (0, 0, 1) and the deviation is 0 instead of
    // half a turn.
    if (a.Dot(n) < 0.0) a = -a;
    const double deviation = std::fabs(Vector::AngleBetween(a, n));

    // The points are ball centres: the surface lies the probe radius (and
    // the patch shift) beyond them along the approach. A reused plane's
    // points were compensated when it was fitted.
    double offset = WorkingPlane.PatchShift;
    if (!StoredPlaneReused) offset += Settings().ProbeDiameter / 2.0;
    Vector v = n.Unit() * offset;
    const double along = context.ApproachDirection.Dot(v);
    // A positive offset has to shift along the approach, a negative one against it. With n = (0,
    // 0, 1), an approach of (0, 0, -1) and an offset of 0.003, along is -0.003, so v becomes (0,
    // 0, -0.003).
    if ((along < 0.0 && offset > 0.0) || (along > 0.0 && offset < 0.0)) v = -v;
    const double d = n.Dot(NominalFrame.GetTranslation());
    double maximum = 0.0, sum = 0.0, squares = 0.0;
    int count = 0;
    if (const ArmPointArray* group = Arm().GetPointArray(0)) {
        count = group->GetSize();
        for (int i = 0; i < count; ++i) {
            // Signed distance from the nominal plane, positive on the normal's side. Continuing
            // the example with the plane at z = 0, a centre at z = 0.0031 gives 0.0031 - 0.003 - 0
            // = 0.0001.
            const double u = (group->GetAt(i).GetPosition() + v).Dot(n) - d;
            maximum = std::max(maximum, std::fabs(u));
            sum += u;
            squares += u * u;
        }
    }
    // The RMS divides by N - 1; a mean needs a point and an RMS two.
    double mean = count > 0 ? sum / count : 0.0;
    double rms = count > 1 ? std::sqrt(squares / (count - 1)) : 0.0;
    // A reused plane was accepted without new points, so its three point figures print as 0; the
    // comparison of the normals still applies.
    if (StoredPlaneReused) maximum = mean = rms = 0.0;

    CString text = CString::Formatted("Plane Inspection   -  %s\n", NominalName.c_str());
    text += CString::Formatted("Reference Location   = %8.*f %8.*f %8.*f\n", p, location.x, p, location.y, p, location.z);
    text += CString::Formatted("Max Deviation   = %8.*f %s\n", p, context.InUnit(maximum), unit);
    text += CString::Formatted("Mean Deviation  = %8.*f %s\n", p, context.InUnit(mean), unit);
    text += CString::Formatted("RMS Deviation   = %8.*f %s\n\n", p, context.InUnit(rms), unit);
    const int q = p + 1;
    text += CString::Formatted("Nominal ijk = %8.*f %8.*f %8.*f\n", q, n.x, q, n.y, q, n.z);
    text += CString::Formatted("Actual  ijk = %8.*f %8.*f %8.*f\n", q, a.x, q, a.y, q, a.z);
    text += CString::Formatted("Normal Direction Deviation = %6.4f  degrees\n", deviation);
    return text;
}

void DPlaneMeas::ShowInspectionReport() {
    ShowComparisonReport([this] {
        // BuildInspectionReport reads ComparisonFrame, not ResultFrame, so this copy must come
        // first.
        ComparisonFrame = ResultFrame;
        return BuildInspectionReport();
    });
}

// The simulated probe stays on the plane z = -0.3 whatever the stage.
int DPlaneMeas::SimulatePoint(int) {
    if (theApp.StopRequest) return 0;
    const double top = static_cast<double>(RAND_MAX);
    const double x = std::rand() / top;
    const double y = std::rand() / top;
    ArmBase& arm = Arm();
    arm.Position = Vector(x, y, -0.3);
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

// ============================================================================
// The launchers
// ============================================================================

int ArmBase::RunPlaneMode() {
    DPlaneMeas dialog(nullptr);
    dialog.Inspection = 0;
    const std::optional<int> result = modes::RunCommonSequence(*this, dialog);
    // An empty result and any result but IDOK both give 0; the optional is tested before it is
    // read.
    return result && *result == IDOK ? 1 : 0;
}

// Korvane sends the nominal in inches.
int ArmBase::RunPlaneInspectionMode(const KovaIPGeomPlane& nominal) {
    if (modes::RefuseWhileScannerMounted(*this)) return 0;
    if (!modes::ProbeCheckPassed(*this)) return 0;
    modes::TakeOverPolling();
    DPlaneMeas dialog(nullptr);
    dialog.NominalName = nominal.Name;
    dialog.NominalFrame = nominal.Frame;
    // Only the translation is a length; the axes carry no unit and stay as sent. At 0.0254 metres
    // per host unit, 10 becomes 0.254.
    dialog.NominalFrame.SetTranslation(nominal.Frame.GetTranslation() * theApp.HostLink->HostToMetres);
    dialog.Title = CString("Plane Inspection: ") + nominal.Name;
    dialog.Inspection = 1;
    modes::RunModeDialog(dialog);
    modes::FinishModeRun(*this);
    return 1;
}

int ArmBase::RunPlaneModeNamed(const CString& name, int& count, double& rms, double& maxError) {
    if (!modes::ProbeCheckPassed(*this)) return 0;
    DPlaneMeas dialog(nullptr);
    dialog.Title = name;
    dialog.ShowNames = 0;
    const bool measured = modes::RunNamedModeDialog(*this, dialog, [&] {
        // LastPointIndex counts from 0, so four points leave it at 3 and give 4. The three results
        // are written only in this callback; a failed probe check leaves the caller's variables as
        // they were.
        count = dialog.LastPointIndex + 1;
        rms = dialog.RmsError;
        maxError = dialog.MaxError;
    });
    return measured ? 1 : 0;
}
