/*
 * Fits a sphere to the recorded points and sends it to Korvane. A point change refits the whole
 * group and leaves centre, radius, RMS error and coverage in members, with FitValid telling
 * whether they may be used. The accept takes those members as they are, sends them without fitting
 * again, and then clears the mode for the next sphere. The dialog texts are members too and reach
 * the controls through UpdateData(FALSE), while the prompt is written directly.
 */
#include "modes/DSphereMeas.h"

#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "geometry/FitBall.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/FitModeSupport.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/kova/ui/DataExchangeTev.h"
#include "platform/ui/DataExchange.h"
#include "res/StandaloneModeDialogs.h"
#include "settings/Store.h"
#include "settings/Units.h"

using namespace res;

DSphereMeas::DSphereMeas(CWnd* parent) : DGenMeas(SphereDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    BindSoftwareButtons(kFitB1Short, kFitB1Long, kFitB2Short, kFitB2Long);
    MapCommand(kFitDefault, [this] { OnNamesEdited(); });
}

void DSphereMeas::DoDataExchange(CDataExchange* dx) {
    DDX_TextTev(dx, kFitGroupName, DialogGroupName);
    DDX_TextTev(dx, kFitPointName, DialogPointName);
    DDX_Text(dx, kFitTip, TipText);
    DDX_Text(dx, kSphereCentre, CentreText);
    DDX_Text(dx, kSphereRadius, RadiusText);
    DDX_Text(dx, kSphereSamples, SamplesText);
    // MaxErrorText carries the coverage percentage in this mode, not an error.
    DDX_Text(dx, kSphereCoverage, MaxErrorText);
    DDX_Text(dx, kSphereRmsError, RmsErrorText);
}

BOOL DSphereMeas::InitModeDisplay() {
    if (!Arm().Connected) ShowSoftwareButtons(true);
    EnableAccept(false);
    TipText = TipDiameterText();
    SamplesText = "Samples";
    ShowLabels();
    RefreshNames();
    return DGenMeas::InitModeDisplay();
}

void DSphereMeas::RefreshNames() { ShowSettingsNames(DialogGroupName, DialogPointName); }

void DSphereMeas::OnNamesEdited() { StoreEditedNames(DialogGroupName, DialogPointName); }

// Writes straight to the control, so the waiting text can be set without a transfer of the other
// fields.
void DSphereMeas::SetPrompt(const CString& text) { SetDlgItemText(kFitPrompt, text); }

// Puts the bare labels back in place of results that no longer hold. It changes members only;
// OnPointsChanged follows it with UpdateData(FALSE).
void DSphereMeas::ShowLabels() {
    CentreText = "Center";
    RadiusText = "Radius";
    MaxErrorText = "Pct Coverage";
    RmsErrorText = "RMS Error";
}

// Returns 1 when a sphere was fitted, 0 for too few points or a failed fit.
int DSphereMeas::OnPointsChanged(int n) {
    ArmBase& arm = Arm();
    const ArmPointArray* group = arm.GetCurrentPointArray();
    const int count = group ? group->GetSize() : 0;
    SamplesText = CString::Formatted("%d Samples", count);
    arm.IncrementName(DialogPointName, n);
    // This test also catches a missing group, whose count is 0, before the group is used below.
    if (count < kMinimumPoints) {
        ShowLabels();
        EnableAccept(false);
        FitValid = 0;
        UpdateData(FALSE);
        return 0;
    }
    FitValid = 1;
    EnableAccept(true);
    // Both ways out from here on restart the timer; a new return must do the same.
    StopPollTimer();
    SetPrompt("Fitting Sphere, Please Wait");

    const ::Store& store = Settings();
    VectorArray positions;
    group->GetPositions(positions);
    FitBall fit;
    fit.Tolerance = store.SphereFitTolerance;
    fit.Points = &positions;
    // The fit's RMS comes out in the unit it is shown in.
    fit.UnitFactor = 1.0 / InCurrentUnit(1.0);
    int used = 0;
    const double nominal = 0.0;
    // The recorded positions are probe centres, one ball radius off the touched surface. A 6 mm
    // ball gives 0.003 m.
    const double probeRadius = store.ProbeDiameter / 2.0;
    if (!fit.Fit(used, nominal, probeRadius)) {
        // Points that fix no sphere (four in one plane): nothing may be
        // offered for sending; the prompt says why.
        FitValid = 0;
        EnableAccept(false);
        ShowLabels();
        UpdateData(FALSE);
        SetPrompt(fit.Error);
        StartPollTimer();
        return 0;
    }
    // The lock replaces the radius after the fit and is not passed to it, so centre, RMS error and
    // coverage remain those of the free fit.
    const bool locked = store.LockSphereRadius != 0;
    ResultSize = locked ? store.SphereRadius : fit.Radius;
    ResultPoint = fit.Centre;
    RmsError = fit.RmsError;
    Coverage = fit.CoveragePercent;

    const CString unit = CurrentUnitName();
    const Vector shown = InHostFrameAndUnit(ResultPoint);
    CentreText = CString::Formatted("Center: %f, %f, %f %s", shown.x, shown.y, shown.z, unit.c_str());
    RadiusText = CString::Formatted(locked ? "Radius[locked]: %f %s" : "Radius: %f %s", InCurrentUnit(ResultSize),
                                    unit.c_str());
    MaxErrorText = CString::Formatted("Pct Coverage: %0.3f", Coverage);
    // RmsError is already in the display unit and must not go through InCurrentUnit, unlike the
    // radius. In millimetres the fit's UnitFactor is 1 / 1000 = 0.001.
    RmsErrorText = CString::Formatted("RMS Error: %f %s", RmsError, unit.c_str());
    UpdateData(FALSE);
    SetPrompt(CString());
    StartPollTimer();
    return 1;
}

// Done and Enter accept the sphere rather than close the dialog, which stays open for the next
// one.
void DSphereMeas::OnOK() { AcceptFeature(); }

void DSphereMeas::AcceptFeature() {
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    ::Store& store = Settings();
    if (RefuseAcceptWithoutFit("Not enough data to fit.")) return;
    const ArmPointArray* group = arm.GetCurrentPointArray();
    const int count = group ? group->GetSize() : 0;
    const CString unit = CurrentUnitName();
    // This name, used in the notes, comes from the dialog's edits; the sphere itself is sent under
    // the name taken from the settings below.
    FeatureName = CString::Formatted("%s_%s", DialogGroupName.c_str(), DialogPointName.c_str());
    StartNotesWithUser();
    Notes.Add(CString::Formatted("Sphere fit %s  %d samples", FeatureName.c_str(), count));
    Notes.Add(CString::Formatted("Radius = %f %s", InCurrentUnit(ResultSize), unit.c_str()));
    Notes.Add(CString::Formatted("RMS Error = %f %s, %f pct. coverage", RmsError, unit.c_str(), Coverage));
    store.MeasurementNotes = Notes;

    const CString sentName = modes::TakeFeatureName(store.GroupName, store.PointName);
    // Copied now because SendPoint advances the name in the settings, and the raw points must
    // still go out under this sphere's name.
    const CString pointName = store.PointName;
    if (store.SendGeometries && link.Geometry) link.Geometry->SendSphere(ResultPoint, ResultSize, sentName, Notes);
    // The centre goes as a point at the arm's scale, under the settings'
    // names (the point name then advances).
    arm.SendPoint(modes::AtArmScale(ResultPoint), true, false);
    // Must run before ClearForNextFeature.
    if (store.SendIntermediatePoints) modes::SendRawPointsScaledInPlace(pointName);
    modes::AdvanceNamesAfterFeature(false);
    ClearForNextFeature();
    // The edits show the names the next sphere will get.
    RefreshNames();
    // The dialog lives on after an accept, so the guard is released for the next one.
    AcceptGuard = 0;
}

// A point at a distance of 0.10 to 0.11 m from (1, 0, 0) in a random
// direction.
int DSphereMeas::SimulatePoint(int) {
    if (theApp.StopRequest) return 0;
    ArmBase& arm = Arm();
    const double top = static_cast<double>(RAND_MAX);
    const double u1 = std::rand() / top;
    const double u2 = std::rand() / top;
    const double u3 = std::rand() / top;
    // The radius runs from 0.10 to 0.11 m, which gives the fit some scatter. With u1 = 0.5, u2 =
    // 0.5 and u3 = 0 the point is (1.105, 0, 0).
    arm.Position = Vector(1, 0, 0) + Vector::RTPtoXYZ(0.1 + 0.01 * u1, 360.0 * u3, 180.0 * u2);
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunSphereMode() {
    DSphereMeas dialog(nullptr);
    const std::optional<int> result = modes::RunCommonSequence(*this, dialog);
    // A missing result and any result other than IDOK both give 0.
    return result && *result == IDOK ? 1 : 0;
}
