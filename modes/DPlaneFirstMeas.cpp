/*
 * Settles a reference plane for the modes built on it. Recorded points arrive in FitPlanePoints,
 * which fits WorkingPlane once group 0 holds three; a stored or picked plane arrives through
 * LoadStoredPlane instead. Accept runs from OnOK through the mode's AcceptFeature to
 * ClosePlaneStage, which either reuses the stored plane or replaces it with the fitted one.
 * PlaneFitted links these paths: it tells whether WorkingPlane belongs to the points now in group
 * 0, and it must be true before a measured plane can be kept.
 */
#include "modes/DPlaneFirstMeas.h"

#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/DCompareResults.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/ui/DataExchangeTev.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "settings/Store.h"

DPlaneFirstMeas::DPlaneFirstMeas(const fw::DialogTemplate& dialog, CWnd* parent, const PlaneStageOptions& options)
    : DGenMeas(dialog, parent), m_options(options) {
    const PlaneStageControls& c = m_options.controls;
    if (m_options.placeKey) SetPlacementKey(m_options.placeKey);
    // The four buttons are bound together or not at all; one id left at 0 leaves all of them
    // unbound.
    if (c.b1Short && c.b1Long && c.b2Short && c.b2Long) BindSoftwareButtons(c.b1Short, c.b1Long, c.b2Short, c.b2Long);
    // The lambda calls the virtual method at click time, so a mode's override of OnSelectPlane is
    // reached although the binding is made in the base constructor.
    if (c.select) MapCommand(c.select, [this] { OnSelectPlane(); });
    if (c.namesDefault) MapCommand(c.namesDefault, [this] { OnNamesEdited(); });
}

// ============================================================================
// Helpers
// ============================================================================

PlaneObj& DPlaneFirstMeas::StoredPlane() { return modes::StoredPlane(Settings(), m_options.plane); }
bool& DPlaneFirstMeas::StoredPlaneDefined() { return modes::StoredPlaneDefined(Settings(), m_options.plane); }

GeometryContext DPlaneFirstMeas::Context() { return modes::MakeGeometryContext(); }

void DPlaneFirstMeas::SetAcceptText(const CString& text) { SetDlgItemText(IDOK, text); }

void DPlaneFirstMeas::SetPrompt(const CString& text) {
    if (m_options.controls.prompt) SetDlgItemText(m_options.controls.prompt, text);
}

void DPlaneFirstMeas::Speak(const CString& text) { Link().Speech.TextToSpeech(text); }

CString DPlaneFirstMeas::FormatPatchShift(double shift) {
    if (shift == 0.0) return "No Patch Shift";
    return CString::Formatted("Patch Shift: %f %s", InCurrentUnit(shift), CurrentUnitName().c_str());
}

// Differs from FormatPatchShift in its source and its test: this one reads the settings' switch,
// so an enabled shift of 0 is shown as a number, while a plane's own shift of 0 reads "No Patch
// Shift".
CString DPlaneFirstMeas::PatchShiftFromSettings() {
    const ::Store& store = Settings();
    if (!store.AddPatchShift) return "No Patch Shift";
    return CString::Formatted("Patch Shift: %f %s", InCurrentUnit(store.PatchShiftOffset), CurrentUnitName().c_str());
}

CString DPlaneFirstMeas::FormatSamples(int count) { return CString::Formatted("%d Samples", count); }

void DPlaneFirstMeas::ShowPlaneLabels() {
    const PlaneStageControls& c = m_options.controls;
    SetDlgItemText(c.groupBox, TevLang("Plane"));
    SetDlgItemText(c.equation, TevLang("ABCD"));
    if (c.maxError) SetDlgItemText(c.maxError, TevLang("Max Err"));
    if (c.rmsError) SetDlgItemText(c.rmsError, TevLang("RMS Err"));
}

// ============================================================================
// The plane stage
// ============================================================================

bool DPlaneFirstMeas::LoadStoredPlane() {
    const PlaneStageControls& c = m_options.controls;
    if (!StoredPlaneDefined()) {
        SetDlgItemText(c.groupBox, TevLang("Plane"));
        EnableAccept(false);
        return false;
    }
    const PlaneObj& stored = StoredPlane();
    WorkingPlane = stored;
    // Keeps ClosePlaneStage from storing this copy as if it had been fitted to the points in group
    // 0.
    PlaneFitted = false;
    PlaneSamplesText = FormatSamples(stored.PointCount);
    if (c.patchShift) {
        PatchShiftString = FormatPatchShift(WorkingPlane.PatchShift);
        SetDlgItemText(c.patchShift, PatchShiftString);
    }
    SetDlgItemText(c.groupBox, TevLang("Plane ") + WorkingPlane.CreationText);
    // The hook comes before ShowResults so that a mode's result fields already match the new plane
    // when they are written to the dialog.
    OnStoredPlaneLoaded();
    ShowResults();
    EnableAccept(true);
    return true;
}

void DPlaneFirstMeas::OnSelectPlane() {
    KovaIPGeomPlane picked;
    if (!Link().SelectPlaneInKova(picked)) return;
    StoredPlane().SetFromHostPlane(picked, Context());
    // Must be set before LoadStoredPlane, which otherwise turns the plane down and disables
    // Accept.
    StoredPlaneDefined() = true;
    LoadStoredPlane();
    OnPlanePicked(picked);
}

int DPlaneFirstMeas::FitPlanePoints(int nameIncrement) {
    const PlaneStageControls& c = m_options.controls;
    // LastPointIndex counts from zero: index 2 gives "3 Samples", and -1, with no point left,
    // gives "0 Samples".
    PlaneSamplesText = FormatSamples(LastPointIndex + 1);
    if (c.samples) SetDlgItemText(c.samples, PlaneSamplesText);
    Arm().IncrementName(TargetText, nameIncrement);
    SetDlgItemText(c.targetEdit, TargetText);

    if (LastPointIndex < 0) {
        // Every plane point deleted: the stored plane is offered again.
        PlaneFitted = false;
        LoadStoredPlane();
        return 0;
    }
    const ArmPointArray* group = Arm().GetPointArray(0);
    if (!group || group->GetSize() < 3) {
        PlaneFitted = false;
        ShowPlaneLabels();
        if (c.patchShift) {
            PatchShiftString = PatchShiftFromSettings();
            SetDlgItemText(c.patchShift, PatchShiftString);
        }
        EnableAccept(false);
        return 0;
    }

    // Polling pauses for the fit and resumes below whether the fit succeeded or not; a return
    // added in between would have to restart the timer.
    StopPollTimer();
    SetPrompt(m_options.translateFitPrompt ? TevLang(m_options.fitPrompt) : CString(m_options.fitPrompt));
    PlaneFitted = WorkingPlane.FitFromArmPoints(*group, Context());
    EnableAccept(PlaneFitted);
    if (PlaneFitted) OnPlaneFitted();
    ShowResults();
    // A refused fit (points on one line) leaves the working plane as it
    // was; its texts are not this group's results.
    if (!PlaneFitted) ShowPlaneLabels();
    StartPollTimer();
    SetPrompt(CString());
    return PlaneFitted ? 1 : 0;
}

DPlaneFirstMeas::PlaneStageClose DPlaneFirstMeas::ClosePlaneStage() {
    ArmBase& arm = Arm();
    if (!arm.GetPointArray(0)) arm.AppendPointArray();
    ArmPointArray& group = *arm.GetPointArray(0);
    // Reuse needs an empty group. With a stored plane defined and two new points measured, this
    // test fails and the next one ends in TooFew; the points must be deleted before the stored
    // plane can be accepted.
    if (StoredPlaneDefined() && group.IsEmpty()) {
        group = StoredPlane().ArmPoints;
        WorkingPlane = StoredPlane();
        return PlaneStageClose::Reused;
    }
    if (group.GetSize() < 3 || !PlaneFitted) {
        Speak(m_options.notEnoughText);
        // OnOK set the guard before coming here; while it stays set, further accepts are ignored,
        // so the user could not try again after measuring more points.
        AcceptGuard = 0;
        return PlaneStageClose::TooFew;
    }
    SetDlgItemText(m_options.controls.groupBox, TevLang("Plane ") + WorkingPlane.CreationText);
    PlaneObj& stored = StoredPlane();
    // The whole plane is copied first, because this assignment would overwrite the count and arm
    // points set after it. The defined flag is left to the mode.
    stored = WorkingPlane;
    stored.PointCount = group.GetSize();
    stored.ArmPoints = group;
    return PlaneStageClose::Kept;
}

BOOL DPlaneFirstMeas::InitPlaneStageDisplay() {
    const PlaneStageControls& c = m_options.controls;
    if (!Arm().Connected) ShowSoftwareButtons(true);
    EnableAccept(false);
    TipText = TipDiameterText();
    SetDlgItemText(c.tip, TipText);
    if (c.patchShift) {
        PatchShiftString = PatchShiftFromSettings();
        SetDlgItemText(c.patchShift, PatchShiftString);
    }
    ShowModeCaptions();
    if (m_options.captionFromTitle) SetWindowText(Title);
    // Follows EnableAccept(false) and ShowModeCaptions, so that a defined stored plane enables
    // Accept again and its results replace the captions.
    LoadStoredPlane();
    RefreshNames();
    Speak(StoredPlaneDefined() ? "Measure at least three Points on Plane, or accept Plane."
                               : "Measure at least three Points on Plane.");
    return DGenMeas::InitModeDisplay();
}

void DPlaneFirstMeas::OnNamesEdited() {
    // Pulls the edits into GroupText and TargetText first; without it the previous names would go
    // back into the settings.
    UpdateData(TRUE);
    Settings().GroupName = GroupText;
    Settings().PointName = TargetText;
    Arm().RefreshTargetNames();
}

void DPlaneFirstMeas::RefreshNames() {
    GroupText = Settings().GroupName;
    TargetText = Settings().PointName;
    SetDlgItemText(m_options.controls.groupEdit, GroupText);
    SetDlgItemText(m_options.controls.targetEdit, TargetText);
}

int DPlaneFirstMeas::SimulatePlanePoint() {
    if (theApp.StopRequest) return 0;
    // RAND_MAX is 32767 on Windows; dividing by it keeps the patch the same
    // on every runtime.
    const double top = static_cast<double>(RAND_MAX);
    const double u = std::rand() / top;
    const double v = std::rand() / top;
    ArmBase& arm = Arm();
    // Height is constant, so the simulated points share one plane: u = v = 0.5 gives (0.75, 0.05,
    // -0.3).
    arm.Position = Vector(0.7 + 0.1 * u, 0.1 * v, -0.3);
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

// An accept already running (a report shown from it) is not started again.
void DPlaneFirstMeas::OnOK() {
    if (AcceptGuard) return;
    // Set before the call, so an OnOK arriving during AcceptFeature returns at once. It is not
    // cleared here: the accept path has to do that when the mode stays open.
    AcceptGuard = 1;
    AcceptFeature();
}

void DPlaneFirstMeas::DoDataExchange(CDataExchange* dx) {
    DDX_TextTev(dx, m_options.controls.groupEdit, GroupText);
    DDX_TextTev(dx, m_options.controls.targetEdit, TargetText);
}

void DPlaneFirstMeas::ShowResults() {
    const PlaneStageControls& c = m_options.controls;
    if (c.samples) SetDlgItemText(c.samples, PlaneSamplesText);
    SetDlgItemText(c.equation, WorkingPlane.EquationText);
    if (c.maxError) SetDlgItemText(c.maxError, WorkingPlane.MaxErrorText);
    if (c.rmsError) SetDlgItemText(c.rmsError, WorkingPlane.RmsText);
}

void DPlaneFirstMeas::ShowComparisonReport(const std::function<CString()>& buildText) {
    StopPollTimer();
    Speak("Comparison Results");
    DCompareResults report(this);
    report.ReportText = buildText();
    if (report.DoModal() == IDOK) {
        KovaIPFitQueryBlock query;
        Link().Channel.SendPacket(query);
    }
    // Called with its class name because this class's OnOK would accept again instead of closing.
    // It runs however the report was closed; only the query depends on IDOK.
    DGenMeas::OnOK();
}
