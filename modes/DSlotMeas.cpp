/*
 * Measures a slot in three stages, with the arm's CurrentPointArray as the stage number: 0 for the
 * plane, 1 and 2 for the end circles. A point change refits the points of the current stage, and
 * the outcome decides whether accept is enabled. Accepting a stage keeps its result and moves on;
 * accepting the last one sends the slot and goes back to stage 1 with the plane kept.
 * CircleAFitted and FitValid carry the outcome from the fits to the accept, because a circle keeps
 * its old numbers after a refused fit.
 */
#include "modes/DSlotMeas.h"

#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "res/SlotDialog.h"
#include "settings/Store.h"

using namespace res;

namespace {

PlaneStageOptions SlotOptions() {
    PlaneStageOptions o;
    PlaneStageControls& c = o.controls;
    c.groupBox = kSlotPlaneBox;
    c.equation = kSlotPlaneEquation;
    c.samples = kSlotPlaneSamples;
    c.maxError = kSlotPlaneMaxError;
    c.rmsError = kSlotPlaneRmsError;
    c.tip = kSlotTip;
    c.patchShift = kSlotPatchShift;
    // The slot dialog shows its waiting texts on the status line.
    c.prompt = kSlotStatus;
    c.groupEdit = kSlotGroupEdit;
    c.targetEdit = kSlotTargetEdit;
    c.select = kSlotSelect;
    c.namesDefault = kSlotNamesDefault;
    c.b1Short = kSlotB1Short;
    c.b1Long = kSlotB1Long;
    c.b2Short = kSlotB2Short;
    c.b2Long = kSlotB2Long;
    o.plane = modes::StoredPlaneKind::Projection;
    o.placeKey = DSlotMeas::kPlaceKey;
    o.fitPrompt = "***Fitting Plane, Please Wait***";
    o.translateFitPrompt = false;
    // The template's caption stays.
    o.captionFromTitle = false;
    return o;
}

struct EndControls {
    int samples, centre, radius, maxError, rmsError;
};
// Indexed by the end number, 0 for circle A and 1 for circle B; the matching point group is the
// index plus one, since group 0 holds the plane points.
constexpr EndControls kEnds[2] = {
    {kSlotCircleASamples, kSlotCircleACentre, kSlotCircleARadius, kSlotCircleAMaxError, kSlotCircleARmsError},
    {kSlotCircleBSamples, kSlotCircleBCentre, kSlotCircleBRadius, kSlotCircleBMaxError, kSlotCircleBRmsError},
};

const char* const kNotEnough = "Not enough app.kovaarm.Data.";

}  // namespace

DSlotMeas::DSlotMeas(CWnd* parent) : DPlaneFirstMeas(SlotDialogTemplate(), parent, SlotOptions()) {}

BOOL DSlotMeas::InitModeDisplay() {
    const BOOL result = InitPlaneStageDisplay();
    ShowResults();
    return result;
}

void DSlotMeas::ShowModeCaptions() { SetAcceptText("Accept Plane"); }

// The circle fits start again from the whole point group, so a recorded and a deleted point take
// the same path and differ only in nameIncrement.
int DSlotMeas::OnPointsChanged(int nameIncrement) {
    switch (Arm().CurrentPointArray) {
    case 0: return FitPlanePoints(nameIncrement);
    case 1: return FitCircleA(nameIncrement);
    case 2: return FitCircleB(nameIncrement);
    default: return 0;
    }
}

void DSlotMeas::ShowResults() {
    DPlaneFirstMeas::ShowResults();
    const CircleObj* circles[2] = {&CircleA, &CircleB};
    const CString* samples[2] = {&CircleASamplesText, &CircleBSamplesText};
    for (int end = 0; end < 2; ++end) {
        const EndControls& c = kEnds[end];
        SetDlgItemText(c.samples, *samples[end]);
        SetDlgItemText(c.centre, circles[end]->CentreText);
        SetDlgItemText(c.radius, circles[end]->RadiusText);
        SetDlgItemText(c.rmsError, circles[end]->RmsText);
        SetDlgItemText(c.maxError, circles[end]->MaxErrorText);
    }
    // This control is also the prompt of the plane stage, so the write comes last and replaces
    // whatever prompt stood there.
    SetDlgItemText(kSlotStatus, StatusText);
}

// Empties the texts alone. Centre, frame and size of the circle stay as they were, so callers must
// also drop CircleAFitted or FitValid.
void DSlotMeas::ClearCircleTexts(int end) {
    CircleObj& circle = end == 0 ? CircleA : CircleB;
    circle.CentreText.Empty();
    circle.RadiusText.Empty();
    circle.RmsText.Empty();
    circle.MaxErrorText.Empty();
}

int DSlotMeas::FitCircleA(int nameIncrement) { return FitEndCircle(0, nameIncrement); }
int DSlotMeas::FitCircleB(int nameIncrement) { return FitEndCircle(1, nameIncrement); }

// Shared by both ends. Returns 0 when there are fewer than three points and 1 once a fit was
// tried, even if it was refused.
int DSlotMeas::FitEndCircle(int end, int nameIncrement) {
    ArmBase& arm = Arm();
    CircleObj& circle = end == 0 ? CircleA : CircleB;
    CString& samples = end == 0 ? CircleASamplesText : CircleBSamplesText;
    // LastPointIndex counts from zero and is -1 for an empty group, which gives 0 samples.
    samples = FormatSamples(LastPointIndex + 1);
    SetDlgItemText(kEnds[end].samples, samples);
    arm.IncrementName(TargetText, nameIncrement);
    SetDlgItemText(kSlotTargetEdit, TargetText);
    // Accept stays off until this call has a good fit, so a result from before the change cannot
    // be accepted.
    EnableAccept(false);

    const ArmPointArray* group = arm.GetCurrentPointArray();
    if (!group || group->GetSize() < 3) {
        ClearCircleTexts(end);
        StatusText.Empty();
        // Circle B and the slot build on circle A, so losing A's points clears B's texts as well.
        if (end == 0) {
            CircleAFitted = false;
            CircleBSamplesText.Empty();
            ClearCircleTexts(1);
        }
        // A slot computed from points that are gone is not this slot.
        FitValid = 0;
        ShowResults();
        return 0;
    }

    // Polling pauses during the fit. Both outcomes must reach StartPollTimer below; a return in
    // between would leave the mode without polls.
    StopPollTimer();
    StatusText = end == 0 ? "***Fitting Circle A, Please Wait***" : "***Fitting Circle B, Please Wait***";
    SetDlgItemText(kSlotStatus, StatusText);
    VectorArray positions;
    if (const ArmPointArray* points = arm.GetPointArray(end + 1)) points->GetPositions(positions);
    VectorArray& projected = end == 0 ? ProjectedA : ProjectedB;
    // If the projection fails, the && skips the fit, and the case is handled like a refused fit.
    const bool fitted =
        WorkingPlane.ProjectPoints(positions, projected) && circle.Fit(projected, CircleObj::kInside, Context());
    StatusText.Empty();
    // A refused fit (points on one line) leaves the circle as it was; its
    // texts and the slot are not these points'.
    if (!fitted) ClearCircleTexts(end);
    // Circle A alone makes no slot, so its fit enables accept but leaves FitValid untouched.
    // FitValid is set to 1 after circle B's fit, once ComputeSlot has run.
    if (end == 0) {
        CircleAFitted = fitted;
        EnableAccept(fitted);
    } else if (fitted) {
        ComputeSlot();
        FitValid = 1;
        EnableAccept(true);
    } else {
        FitValid = 0;
    }
    StartPollTimer();
    ShowResults();
    return 1;
}

// Needs both circles fitted; the accept of stage 1 lets nobody reach circle B without a fitted
// circle A.
void DSlotMeas::ComputeSlot() {
    const GeometryContext context = Context();
    // Size is a radius, so the sum of both is the mean diameter. Radii of 0.010 and 0.011 m give a
    // width of 0.021 m; with the centres 0.2 m apart the length is 0.221 m, one radius being added
    // beyond each centre.
    Width = CircleA.Size + CircleB.Size;
    Length = (CircleB.Point - CircleA.Point).Length() + Width;
    ResultPoint = (CircleA.Point + CircleB.Point) * 0.5;
    const int p = context.DisplayPrecision;
    const char* unit = context.UnitName.c_str();
    // Converted for display only; ResultPoint keeps the frame of the circles, which the sending
    // code expects.
    const Vector centre = context.ToWorkingFrame(ResultPoint) / context.UnitFactor;
    // Each %6.*f takes two arguments, the precision and then the value. With precision 3 a value
    // of 40 prints as 40.000. A value added without its own p would shift all arguments after it.
    StatusText = CString::Formatted("Width=%6.*f %s, Length=%6.*f %s\nCenter: X=%6.*f, Y=%6.*f, Z=%6.*f %s", p,
                                    context.InUnit(Width), unit, p, context.InUnit(Length), unit, p, centre.x, p,
                                    centre.y, p, centre.z, unit);
    // A second copy for the notes: StatusText is emptied by the next fit, SlotText is not.
    SlotText = StatusText;
    ShowResults();
}

// Stages 0 and 1 end in the base's accept, which moves to the next point group. Stage 2 does not
// call it, but sends the slot and sets up the next round itself, so the dialog stays open. Paths
// that stay in the current stage clear AcceptGuard, or the next accept would find it set.
void DSlotMeas::AcceptFeature() {
    ArmBase& arm = Arm();
    ::Store& store = Settings();
    const int stage = arm.CurrentPointArray;
    if (stage == 0) {
        if (ClosePlaneStage() == PlaneStageClose::TooFew) return;
        EnableAccept(false);
        SetAcceptText("Accept Circle A");
        Speak("Measure at least three Points on Circle A");
        DGenMeas::AcceptFeature();
        return;
    }
    if (stage == 1) {
        const ArmPointArray* points = arm.GetPointArray(1);
        // Three points on one line fit no circle: its frame and radius
        // would be an earlier circle's.
        if (!points || points->GetSize() < 3 || !CircleAFitted) {
            Speak(kNotEnough);
            AcceptGuard = 0;
            return;
        }
        // Circle A's result is set aside here and sent together with circle B's when the slot is
        // accepted.
        ResultSize = CircleA.Size;
        ResultFrame = CircleA.Frame;
        SetAcceptText("Accept Slot");
        EnableAccept(false);
        Speak("Measure at least three Points on Circle B");
        DGenMeas::AcceptFeature();
        return;
    }
    if (stage != 2) {
        AcceptGuard = 0;
        return;
    }

    ArmPointArray* endB = arm.GetPointArray(2);
    if (!endB || endB->GetSize() < 3) {
        Speak(kNotEnough);
        AcceptGuard = 0;
        return;
    }
    // Three or more points can still lie on one line; then there is no slot to send although the
    // count is sufficient.
    if (!FitValid) {
        AcceptGuard = 0;
        return;
    }

    FeatureName = modes::TakeFeatureName(store.GroupName, store.PointName);
    // Copied before anything is sent, so that the centre and the raw point groups go out under the
    // same name.
    const CString pointName = store.PointName;
    const CString unit = CurrentUnitName();
    Notes.clear();
    Notes.Add("Slot created by " + Link().InstrumentShortName);
    Notes.Add(SlotText);
    Notes.Add(TevLang("Plane ") + WorkingPlane.CreationText);
    Notes.Add(PlaneSamplesText + " for Plane   -" + CircleASamplesText + " for CircleA" + CircleBSamplesText +
              " for CircleB");
    Notes.Add("Plane - " + WorkingPlane.MaxErrorText + "   " + WorkingPlane.RmsText + " " + unit);
    Notes.Add("CircleA - " + CircleA.MaxErrorText + "   " + CircleA.RmsText + " " + unit);
    Notes.Add(CircleA.RadiusText);
    Notes.Add("CircleB - " + CircleB.MaxErrorText + "   " + CircleB.RmsText + " " + unit);
    Notes.Add(CircleB.RadiusText);

    SecondFrame = CircleB.Frame;
    SecondSize = CircleB.Size;
    StoredPlaneDefined() = true;
    Speak("Slot accepted");

    if (CompareWithNominal) {
        StopPollTimer();
        Speak("Comparison Results");
        AcceptGuard = 0;
        return;
    }

    // Stored ahead of the sends, so that the settings hold this slot's notes when the centre goes
    // out.
    store.MeasurementNotes = Notes;
    arm.SendPointNamed(modes::AtArmScale(ResultPoint), store.GroupName, pointName, true, false);
    if (store.SendGeometries) {
        Link().Geometry->SendCircle(ResultFrame, ResultSize, FeatureName + TevLang("_SlotA"), Notes);
        Link().Geometry->SendCircle(SecondFrame, SecondSize, FeatureName + TevLang("_SlotB"), Notes);
    }
    // Has to come before groups 1 and 2 are emptied below.
    if (store.SendIntermediatePoints)
        modes::SendIntermediatePointGroups(
            pointName, {{0, TevLang("PlanePoint")}, {1, TevLang("CircleAPoint")}, {2, TevLang("CircleBPoint")}});
    modes::AdvanceNamesAfterFeature(true);

    // The next slot on the same plane, from circle A.
    if (ArmPointArray* endA = arm.GetPointArray(1)) endA->RemoveAll();
    // Both end groups must be empty and the stage back at 1 before the two fit calls below. Those
    // then take the branch for too few points, which clears the circle texts, CircleAFitted and
    // FitValid and leaves accept disabled.
    endB->RemoveAll();
    arm.CurrentPointArray = 1;
    SetAcceptText("Accept Circle A");
    LoadStoredPlane();
    LastPointIndex = -1;
    // An increment of 0 leaves the target name where it is.
    FitCircleA(0);
    FitCircleB(0);
    CircleASamplesText = FormatSamples(0);
    CircleBSamplesText = FormatSamples(0);
    ShowResults();
    arm.RefreshTargetNames();
    AcceptGuard = 0;
}

// Returns 0 without moving the probe for an unknown group or a stopping program. StopRequest is
// tested again after the delay because it can change during the wait.
int DSlotMeas::SimulatePoint(int groupIndex) {
    if (theApp.StopRequest) return 0;
    if (groupIndex == 0) return SimulatePlanePoint();
    if (groupIndex != 1 && groupIndex != 2) return 0;
    Delay(0.0005, 1);
    if (theApp.StopRequest) return 0;
    ArmBase& arm = Arm();
    // The two ends 0.2 m apart, their points on the half facing away from
    // the other end.
    const double u = std::rand() / static_cast<double>(RAND_MAX);
    const Vector centre = groupIndex == 1 ? Vector(0.7, 0.1, -0.3) : Vector(0.7, -0.1, -0.3);
    const double phi = (groupIndex == 1 ? 180.0 : -180.0) * u;
    // The polar angle of 90 degrees keeps the offset in the xy plane. With u = 0.5, end A gives
    // (0.7, 0.12, -0.3) and end B (0.7, -0.12, -0.3).
    arm.Position = centre + Vector::RTPtoXYZ(0.02, phi, 90.0);
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunSlotMode() {
    DSlotMeas dialog(nullptr);
    dialog.CompareWithNominal = 0;
    // Tests whether there is a result, not which one: a dialog that was cancelled but did return a
    // result also counts as 1.
    if (!modes::RunCommonSequence(*this, dialog)) return 0;
    return 1;
}
