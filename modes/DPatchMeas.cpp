#include "modes/DPatchMeas.h"

#include <cstdlib>

#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "res/PatchDialog.h"
#include "settings/Store.h"

using namespace res;

namespace {

PlaneStageOptions PatchOptions() {
    PlaneStageOptions o;
    PlaneStageControls& c = o.controls;
    c.groupBox = kPatchGroupBox;
    c.equation = kPatchEquation;
    c.samples = kPatchSamples;
    c.maxError = kPatchMaxError;
    c.rmsError = kPatchRmsError;
    c.tip = kPatchTip;
    c.patchShift = kPatchShift;
    c.prompt = kPatchPrompt;
    c.groupEdit = kPatchGroupEdit;
    c.targetEdit = kPatchTargetEdit;
    c.select = kPatchSelect;
    c.namesDefault = kPatchNamesDefault;
    c.b1Short = kPatchB1Short;
    c.b1Long = kPatchB1Long;
    c.b2Short = kPatchB2Short;
    c.b2Long = kPatchB2Long;
    o.plane = modes::StoredPlaneKind::Projection;
    o.placeKey = DPatchMeas::kPlaceKey;
    // The template's caption "Surf Point Measurement" stays.
    o.captionFromTitle = false;
    return o;
}

}  // namespace

DPatchMeas::DPatchMeas(CWnd* parent) : DPlaneFirstMeas(PatchDialogTemplate(), parent, PatchOptions()) {}

BOOL DPatchMeas::InitModeDisplay() {
    const ArmPointArray* plane = Arm().GetPointArray(0);
    PlaneSamplesText = FormatSamples(plane ? plane->GetSize() : 0);
    return InitPlaneStageDisplay();
}

void DPatchMeas::OnPlaneFitted() {
    MaxError = WorkingPlane.MaxError;
    RmsError = WorkingPlane.RmsError;
    ResultFrame = WorkingPlane.Frame;
    MaxErrorText = WorkingPlane.MaxErrorText;
    RmsErrorText = WorkingPlane.RmsText;
}

void DPatchMeas::OnStoredPlaneLoaded() { ResultFrame = WorkingPlane.Frame; }

void DPatchMeas::ShowResults() {
    UpdateData(FALSE);
    DPlaneFirstMeas::ShowResults();
    SetDlgItemText(kPatchProjected, ProjectedText);
}

int DPatchMeas::OnPointsChanged(int nameIncrement) {
    if (Arm().CurrentPointArray == 0) return FitPlanePoints(nameIncrement);
    return OnSurfacePointsChanged();
}

void DPatchMeas::BuildNotes() {
    const ::Store& store = Settings();
    const ArmPointArray* plane = Arm().GetPointArray(0);
    StartNotesWithUser();
    Notes.Add(CString::Formatted("Patch Plane fit %s  %d samples", FeatureName.c_str(), plane ? plane->GetSize() : 0));
    Notes.Add(TevLang("Plane ") + WorkingPlane.CreationText);
    Notes.Add(CString::Formatted("%s, %s", WorkingPlane.MaxErrorText.c_str(), WorkingPlane.RmsText.c_str()));
    if (store.AddPatchShift)
        Notes.Add(CString::Formatted("Patch Shift: %f %s", InCurrentUnit(store.PatchShiftOffset),
                                     CurrentUnitName().c_str()));
}

int DPatchMeas::OnSurfacePointsChanged() {
    ArmBase& arm = Arm();
    ::Store& store = Settings();
    UpdateData(TRUE);
    // The change is told by the dispatch, not by the sign of the increment:
    // with a point-name increment of 0 a delete would otherwise project and
    // send the remaining newest point once more.
    switch (CurrentPointChange()) {
    case PointChange::Deleted:
        arm.IncrementName(store.PointName, -store.PointNameIncrement);
        Link().RemoveLastMeasurementInKova(true);
        return 0;
    case PointChange::Idle: return 0;
    case PointChange::Recorded: break;
    }

    arm.ClearButtonEvent();
    ProjectedText.Empty();
    // The plane goes out only while the projection plane is not yet
    // defined; it is named before its notes are written so that they name
    // it too.
    const bool sendPlane = store.SendGeometries && !StoredPlaneDefined();
    if (sendPlane) FeatureName = modes::TakeFeatureName(store.GroupName, store.PointName);
    BuildNotes();
    if (sendPlane) {
        arm.ProjectPointsToFrame(Transform(ResultFrame));
        VectorArray outline;
        for (const auto& p : arm.OutlinePoints) outline.Add(Vector(p->x, p->y, 0.0));
        Link().Geometry->SendPlane(ResultFrame, outline, FeatureName, Notes);
    }

    StoredPlaneDefined() = true;
    LoadStoredPlane();
    LastPointIndex = -1;
    arm.RefreshTargetNames();
    ProjectedText.Empty();
    ProjectAndSendPoint();
    ShowResults();
    return 1;
}

int DPatchMeas::ProjectAndSendPoint() {
    ArmBase& arm = Arm();
    ::Store& store = Settings();
    StopPollTimer();
    SetPrompt("Evaluating Point, Please Wait");
    ArmPointArray* group = arm.GetCurrentPointArray();
    Vector onSurface;
    // The plane was moved onto the surface by the probe radius and patch
    // shift when it was fitted, so the ball centre drops onto the surface.
    const bool projected = group && !group->IsEmpty() &&
                           WorkingPlane.ProjectPoint(group->GetAt(group->GetSize() - 1).GetPosition(), onSurface);
    if (!projected) {
        // A plane that cannot take the point (a damaged stored plane) sends
        // nothing; the reading leaves the group, so that every point kept
        // there was sent and a delete withdraws its own measurement.
        if (group && !group->IsEmpty()) LastPointIndex = arm.RemoveLastPoint();
        SetPrompt(CString());
        StartPollTimer();
        return 0;
    }

    const GeometryContext context = Context();
    const int p = context.DisplayPrecision;
    const Vector shown = context.ToWorkingFrame(onSurface) / context.UnitFactor;
    ProjectedText = CString::Formatted("%8.*f  %8.*f  %8.*f", p, shown.x, p, shown.y, p, shown.z);
    arm.Position = onSurface;

    store.MeasurementNotes = Notes;
    ProjectedPoint = modes::AtArmScale(onSurface);
    const CString target = store.PointName;
    arm.SendPointNamed(ProjectedPoint, store.GroupName, target, true, true);
    modes::AdvanceNamesAfterFeature(true);

    Speak("Patch Point Sent");
    SetPrompt(CString());
    StartPollTimer();
    return 1;
}

void DPatchMeas::AcceptFeature() {
    ArmBase& arm = Arm();
    if (arm.CurrentPointArray == 0) {
        if (ClosePlaneStage() == PlaneStageClose::TooFew) return;
        Speak("Measure point to project onto surface");
        SetAcceptText(TevLang("Done"));
        DGenMeas::AcceptFeature();
        return;
    }
    // Done: every point went to Korvane as it was measured.
    if (ArmPointArray* group = arm.GetCurrentPointArray()) group->RemoveAll();
    DGenMeas::OnOK();
    AcceptGuard = 0;
}

int DPatchMeas::SimulatePoint(int groupIndex) {
    if (groupIndex == 0) return SimulatePlanePoint();
    ArmBase& arm = Arm();
    if (groupIndex == 1) {
        const double top = static_cast<double>(RAND_MAX);
        const double x = std::rand() / top;
        const double y = std::rand() / top;
        const double z = -(std::rand() / top);
        arm.Position = Vector(x, y, z);
    }
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunPatchMode() {
    DPatchMeas dialog(nullptr);
    if (!modes::RunCommonSequence(*this, dialog)) return 0;
    return 1;
}
