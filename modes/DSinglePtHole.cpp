#include "modes/DSinglePtHole.h"

#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "res/SinglePtHoleDialog.h"
#include "settings/Store.h"

using namespace res;

namespace {

PlaneStageOptions SinglePtHoleOptions() {
    PlaneStageOptions o;
    PlaneStageControls& c = o.controls;
    c.samples = kSinglePtHolePlaneSamples;
    c.maxError = kSinglePtHolePlaneMaxError;
    c.rmsError = kSinglePtHolePlaneRmsError;
    c.select = kSinglePtHoleSelect;
    c.b1Short = kSinglePtHoleB1Short;
    c.b1Long = kSinglePtHoleB1Long;
    c.b2Short = kSinglePtHoleB2Short;
    c.b2Long = kSinglePtHoleB2Long;
    o.plane = modes::StoredPlaneKind::SinglePtHole;
    o.placeKey = DSinglePtHole::kPlaceKey;
    o.notEnoughText = "Not enough Data.";
    o.translateFitPrompt = true;
    return o;
}

}  // namespace

DSinglePtHole::DSinglePtHole(CWnd* parent)
    : DPlaneFirstMeas(SinglePtHoleDialogTemplate(), parent, SinglePtHoleOptions()) {
    MapCommand(kSinglePtHoleLockRadius, [this] { OnLockRadius(); });
}

BOOL DSinglePtHole::InitModeDisplay() { return InitPlaneStageDisplay(); }

void DSinglePtHole::ShowModeCaptions() {
    SetAcceptText(TevLang("Accept Plane"));
    SetDlgItemText(kSinglePtHoleUnits, CurrentUnitName());
    OnLockRadius();
}

void DSinglePtHole::DoDataExchange(CDataExchange* dx) {
    DPlaneFirstMeas::DoDataExchange(dx);
    DDX_Check(dx, kSinglePtHoleLockRadius, LockRadius);
    DDX_Text(dx, kSinglePtHoleLockedRadius, LockedRadius);
}

void DSinglePtHole::ShowResults() {
    DPlaneFirstMeas::ShowResults();
    SetDlgItemText(kSinglePtHoleName, HoleText);
}

void DSinglePtHole::OnLockRadius() {
    UpdateData(TRUE);
    if (CWnd* edit = GetDlgItem(kSinglePtHoleLockedRadius)) edit->EnableWindow(LockRadius ? TRUE : FALSE);
}

int DSinglePtHole::OnPointsChanged(int nameIncrement) {
    switch (Arm().CurrentPointArray) {
    case 0: return FitPlanePoints(nameIncrement);
    case 1:
        // A hole is where the ball rested when the point was recorded; a
        // deleted point must not make one from wherever the probe is now.
        if (CurrentPointChange() == PointChange::Recorded) CreateHoleFromPoint();
        return 0;
    default: return 0;
    }
}

void DSinglePtHole::StartHoles(const KovaIPGeomPlane& plane) {
    Engine.SetPlane(plane);
    EnableAccept(false);
    DGenMeas::AcceptFeature();
}

void DSinglePtHole::AcceptFeature() {
    if (Arm().CurrentPointArray != 0) {
        // Holes need no accept; the next accept must not find the guard set.
        AcceptGuard = 0;
        return;
    }
    if (ClosePlaneStage() == PlaneStageClose::TooFew) return;
    // Reused or kept, the stored plane is now the plane of the holes.
    KovaIPGeomPlane plane;
    StoredPlane().FillHostPlane(plane);
    StartHoles(plane);
}

void DSinglePtHole::OnPlanePicked(const KovaIPGeomPlane& picked) {
    StartHoles(picked);
    // Picked while the holes were already being measured, the mode stays
    // on them.
    Arm().CurrentPointArray = 1;
}

bool DSinglePtHole::CreateHoleFromPoint() {
    // A locked radius that does not read as a number is not replaced by an
    // earlier value: the user has been told, and no hole is made.
    if (!UpdateData(TRUE) && LockRadius) return false;
    ArmBase& arm = Arm();
    ::Store& store = Settings();
    const double unitFactor = Context().UnitFactor;

    Transform frame;
    double radius = 0.0;
    if (!Engine.MakeCircleFromPoint(arm.Position, store.ProbeDiameter / 2.0, LockedRadius * unitFactor,
                                    LockRadius != 0, frame, radius))
        return false;

    Notes.clear();
    Notes.Add(TevLang("Single Pt. Hole created by ") + Link().InstrumentShortName);
    Notes.Add(TevLang("Plane ") + WorkingPlane.CreationText);
    FeatureName = modes::TakeFeatureName(store.GroupName, store.PointName);
    store.MeasurementNotes = Notes;
    arm.SendPointNamed(frame.GetTranslation(), store.GroupName, store.PointName, true, false);
    if (store.SendGeometries) Link().Geometry->SendCircle(frame, radius, FeatureName, Notes);

    SetDlgItemText(kSinglePtHoleName, FeatureName);
    SetDlgItemText(kSinglePtHoleRadius, TevLang("Radius") + CString::Formatted("%f", radius / unitFactor));
    modes::AdvanceNamesAfterFeature(true);
    if (ArmPointArray* holePoints = arm.GetPointArray(1)) holePoints->RemoveAll();
    arm.RefreshTargetNames();
    return true;
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunSinglePtHoleMode() {
    DSinglePtHole dialog(nullptr);
    dialog.Title = "Single Point Hole Measurement";
    const std::optional<int> result = modes::RunCommonSequence(*this, dialog);
    return result && *result == IDOK ? 1 : 0;
}
