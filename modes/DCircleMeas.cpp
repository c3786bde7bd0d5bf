/*
 * Fits a circle to the current point group after each change and sends it on accept.
 * OnPointsChanged keeps the outcome in Circle and in the Result members, and FitValid tells
 * whether they belong to the present points. AcceptFeature sends from these members without
 * fitting again, then clears for the next circle. RunCircleMode runs the dialog as an ordinary
 * mode, while RunCircleModeNamed runs it under a caller's title and hands the figures back.
 */
#include "modes/DCircleMeas.h"

#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/FitModeSupport.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/ui/DataExchangeTev.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "res/PlaneFitDialogs.h"
#include "settings/Store.h"

using namespace res;

DCircleMeas::DCircleMeas(CWnd* parent) : DGenMeas(CircleDialogTemplate(), parent) {
    Title = TevLang("Circle Measurement");
    SetPlacementKey(kPlaceKey);
    BindSoftwareButtons(kCircleB1Short, kCircleB1Long, kCircleB2Short, kCircleB2Long);
    MapCommand(kCircleNamesDefault, [this] { OnNamesEdited(); });
}

DCircleMeas::~DCircleMeas() = default;

void DCircleMeas::DoDataExchange(CDataExchange* dx) {
    DDX_TextTev(dx, kCircleGroupEdit, GroupText);
    DDX_TextTev(dx, kCircleTargetEdit, TargetText);
    DDX_Radio(dx, kCircleInside, ProbeSide);
}

BOOL DCircleMeas::InitModeDisplay() {
    if (!Arm().Connected) ShowSoftwareButtons(true);
    EnableAccept(false);
    TipText = TipDiameterText();
    SetDlgItemText(kCircleTip, TipText);
    SetWindowText(Title);
    RefreshNames();
    // Loaded before UpdateData(FALSE), which picks the radio button from it; the initial -1 would
    // leave the group with none selected.
    ProbeSide = Settings().CircleProbeSide;
    UpdateData(FALSE);
    return DGenMeas::InitModeDisplay();
}

void DCircleMeas::RefreshNames() {
    // With the names hidden, the texts are not loaded from the settings either.
    if (!ShowNames) {
        if (CWnd* edit = GetDlgItem(kCircleGroupEdit)) edit->ShowWindow(SW_HIDE);
        if (CWnd* edit = GetDlgItem(kCircleTargetEdit)) edit->ShowWindow(SW_HIDE);
        return;
    }
    GroupText = Settings().GroupName;
    TargetText = Settings().PointName;
    SetDlgItemText(kCircleGroupEdit, GroupText);
    SetDlgItemText(kCircleTargetEdit, TargetText);
}

void DCircleMeas::OnNamesEdited() {
    // The edits must be read first; otherwise the old member texts would be written over the
    // settings.
    UpdateData(TRUE);
    Settings().GroupName = GroupText;
    Settings().PointName = TargetText;
    Arm().RefreshTargetNames();
}

int DCircleMeas::OnPointsChanged(int nameIncrement) {
    ArmBase& arm = Arm();
    // LastPointIndex counts from zero, so an index of 4 reads "5 Samples".
    SetDlgItemText(kCircleSamples, CString::Formatted("%d Samples", LastPointIndex + 1));
    arm.IncrementName(TargetText, nameIncrement);
    // The advanced name has to be in the edit before UpdateData(TRUE) below reads the edits back,
    // or the step would be lost.
    SetDlgItemText(kCircleTargetEdit, TargetText);

    const ArmPointArray* group = arm.GetCurrentPointArray();
    // Three points are the fewest that determine a circle. Deletes can bring the group back under
    // that number, so the plain labels replace the earlier figures and accept is switched off
    // again.
    if (!group || group->GetSize() <= 2) {
        SetDlgItemText(kCircleCentre, TevLang("Center"));
        SetDlgItemText(kCircleNormal, TevLang("Normal"));
        SetDlgItemText(kCircleRadius, TevLang("Radius"));
        SetDlgItemText(kCircleMaxError, TevLang("Max Err"));
        SetDlgItemText(kCircleRmsError, TevLang("RMS Err"));
        EnableAccept(false);
        FitValid = 0;
        return 0;
    }

    // The timer rests during the fit so that no poll adds points meanwhile; success and failure
    // both run on to StartPollTimer.
    StopPollTimer();
    SetDlgItemText(kCirclePrompt, "Fitting Circle, Please Wait");
    // Fetches the probe side as the radio group stands now, since the user may have changed it
    // after the last fit.
    UpdateData(TRUE);
    VectorArray positions;
    group->GetPositions(positions);
    int result = 0;
    if (Circle.Fit(positions, ProbeSide, modes::MakeGeometryContext())) {
        FitValid = 1;
        EnableAccept(true);
        SetDlgItemText(kCircleCentre, Circle.CentreText);
        SetDlgItemText(kCircleNormal, Circle.NormalText);
        SetDlgItemText(kCircleRadius, Circle.RadiusText);
        SetDlgItemText(kCircleMaxError, Circle.MaxErrorText);
        SetDlgItemText(kCircleRmsError, Circle.RmsText);
        // AcceptFeature sends these copies, and RunCircleModeNamed reads the size and the errors
        // from them.
        ResultPoint = Circle.Point;
        ResultSize = Circle.Size;
        ResultFrame = Circle.Frame;
        MaxError = Circle.MaxError;
        RmsError = Circle.RmsError;
        result = 1;
    } else {
        // The circle of fewer points is not this group's: an accept must
        // not send it.
        FitValid = 0;
        EnableAccept(false);
    }
    SetDlgItemText(kCirclePrompt, CString());
    StartPollTimer();
    return result;
}

void DCircleMeas::AcceptFeature() {
    ArmBase& arm = Arm();
    ::Store& store = Settings();
    if (RefuseAcceptWithoutFit("Not enough app.kovaarm.Data.")) return;
    UpdateData(TRUE);
    FeatureName = modes::TakeFeatureName(GroupText, TargetText);
    const ArmPointArray* group = arm.GetCurrentPointArray();
    StartNotesWithUser();
    Notes.Add(CString::Formatted("Circle fit %s  %d samples", FeatureName.c_str(), group ? group->GetSize() : 0));
    Notes.Add(Circle.RadiusText);
    switch (ProbeSide) {
    case CircleObj::kInside: Notes.Add("Measured Inside Radius"); break;
    case CircleObj::kOutside: Notes.Add("Measured Outside Radius"); break;
    case CircleObj::kFace: Notes.Add("Measured on Face Radius"); break;
    default: break;
    }
    Notes.Add(Circle.RmsText);

    arm.Position = Circle.Point;
    // A copy, so that the raw points go under the name as it stood before the centre was sent.
    const CString pointName = store.PointName;
    if (store.SendGeometries) Link().Geometry->SendCircle(ResultFrame, ResultSize, FeatureName, Notes);
    store.MeasurementNotes = Notes;
    arm.SendPoint(modes::AtArmScale(ResultPoint), true, false);
    if (store.SendIntermediatePoints) modes::SendIntermediatePointGroups(pointName, {{0, pointName}});
    // Advanced only after the circle, its centre and the raw points have gone out, so that all of
    // them belong to the same feature.
    modes::AdvanceNamesAfterFeature(false);

    ClearForNextFeature();
    AcceptGuard = 0;
}

void DCircleMeas::OnOK() {
    // A second OK during a running accept is dropped; AcceptFeature lowers the guard once the
    // circle is sent.
    if (AcceptGuard) return;
    AcceptGuard = 1;
    AcceptFeature();
}

int DCircleMeas::SimulatePoint(int) {
    Delay(0.0005, 1);
    // Tested after the delay because a stop may be asked for during the wait.
    if (theApp.StopRequest) return 0;
    ArmBase& arm = Arm();
    // Spreads the angle over 0 to 180 degrees, so the points lie on a half circle of radius 0.2 m:
    // a random value of half RAND_MAX gives 90 degrees.
    const double phi = 180.0 * std::rand() / static_cast<double>(RAND_MAX);
    arm.Position = Vector(0.7, 0.7, 0.0) + Vector::RTPtoXYZ(0.2, 0.0, phi);
    // The transform must carry the same place as Position, or readers of the two would see
    // different probes.
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

// ============================================================================
// The launchers
// ============================================================================

int ArmBase::RunCircleMode() {
    DCircleMeas dialog(nullptr);
    const std::optional<int> result = modes::RunCommonSequence(*this, dialog);
    return result && *result == IDOK ? 1 : 0;
}

int ArmBase::RunCircleModeNamed(const CString& name, int& count, double& radius, double& rms, double& maxError) {
    if (!modes::ProbeCheckPassed(*this)) return 0;
    DCircleMeas dialog(nullptr);
    dialog.Title = name;
    dialog.ShowNames = 0;
    // Must be set before the dialog runs, because InitModeDisplay loads the probe side from the
    // settings.
    theApp.HostLink->Store->CircleProbeSide = 0;
    // The callback copies the figures out of the dialog. When the probe check above fails, the
    // caller's variables are left untouched.
    const bool measured = modes::RunNamedModeDialog(*this, dialog, [&] {
        count = dialog.LastPointIndex + 1;
        radius = dialog.ResultSize;
        rms = dialog.RmsError;
        maxError = dialog.MaxError;
    });
    return measured ? 1 : 0;
}
