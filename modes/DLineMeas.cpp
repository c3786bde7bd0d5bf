#include "modes/DLineMeas.h"

#include <cstdlib>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "modes/FitModeSupport.h"
#include "modes/ModeLauncher.h"
#include "platform/fit/LineFit.h"
#include "platform/kova/ui/DataExchangeTev.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "res/StandaloneModeDialogs.h"
#include "settings/Store.h"
#include "settings/Units.h"

using namespace res;

namespace {

// The data-set name every point of the line fit goes under; the fit's
// reports are not used, so the name plays no part.
constexpr const char* kLineDataName = "whoCares";

}  // namespace

DLineMeas::DLineMeas(CWnd* parent) : DGenMeas(LineDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    BindSoftwareButtons(kLineB1Short, kLineB1Long, kLineB2Short, kLineB2Long);
    MapCommand(kFitDefault, [this] { OnNamesEdited(); });
}

void DLineMeas::DoDataExchange(CDataExchange* dx) {
    DDX_TextTev(dx, kFitGroupName, DialogGroupName);
    DDX_TextTev(dx, kFitPointName, DialogPointName);
}

BOOL DLineMeas::InitModeDisplay() {
    if (!Arm().Connected) ShowSoftwareButtons(true);
    EnableAccept(false);
    TipText = TipDiameterText();
    SetDlgItemText(kFitTip, TipText);
    RefreshNames();
    FitLinePoints();
    Link().Speech.TextToSpeech("Measure Two Line Points");
    return DGenMeas::InitModeDisplay();
}

int DLineMeas::OnPointsChanged(int) {
    UpdateData(TRUE);
    Arm().ClearButtonEvent();
    return FitLinePoints();
}

void DLineMeas::RefreshNames() { ShowSettingsNames(DialogGroupName, DialogPointName); }

void DLineMeas::OnNamesEdited() { StoreEditedNames(DialogGroupName, DialogPointName); }

// Korvane's working frame is kept in inches; the mapped position comes back
// in metres and is then expressed in inches by the units table's first
// entry, so the line reads the same whichever unit the user picked.
Vector DLineMeas::InHostFrameInches(const Vector& metres) {
    KovaArm& link = Link();
    const Vector mapped = link.WorkingFrame.TransformPoint(metres * link.MetresToHost) * link.HostToMetres;
    return mapped / link.Units->LengthFactors[0];
}

CString DLineMeas::PointText(const char* label, const Vector& shown) {
    const int precision = Settings().DisplayPrecision;
    return CString::Formatted("%s = %8.*f %8.*f %8.*f", label, precision, shown.x, precision, shown.y, precision,
                              shown.z);
}

int DLineMeas::FitLinePoints() {
    P1Text.Empty();
    P2Text.Empty();
    DeltaText.Empty();
    LengthText.Empty();
    const ArmPointArray* group = Arm().GetPointArray(0);
    const int count = group ? group->GetSize() : 0;
    SetDlgItemText(kLineSamples, CString::Formatted("%d ", count) + TevLang("Samples"));
    SetDlgItemText(kLineMaxError, TevLang("Max Err"));
    SetDlgItemText(kLineRmsError, TevLang("RMS Err"));
    if (count == 0) {
        SetDlgItemText(kLineSamples, TevLang("Samples"));
        EnableAccept(false);
        ShowResults();
        return 0;
    }
    const int precision = Settings().DisplayPrecision;
    P1 = group->GetAt(0).GetPosition();
    P1Text = PointText("P1", InHostFrameInches(P1));
    if (count < 2) {
        EnableAccept(false);
        ShowResults();
        return 0;
    }
    const char* deltaLabel = "delta";
    if (count == 2) {
        P2 = group->GetAt(1).GetPosition();
        SetDlgItemText(kLineMaxError, TevLang("Max Err 0.0"));
        SetDlgItemText(kLineRmsError, TevLang("RMS Err 0.0"));
    } else {
        LineFit fit;
        const double radius = Settings().ProbeDiameter / 2.0;
        for (int i = 0; i < count; ++i) fit.AddData(kLineDataName, group->GetAt(i).GetPosition(), radius, radius);
        fit.ShowProgress(1);
        if (!fit.Fit(GeomFit::kLeastSquares, nullptr)) {
            // Points that fix no line (all taken at one place): the previous
            // line must not stay on show with Accept still enabled.
            EnableAccept(false);
            ShowResults();
            return 0;
        }
        FitSummary summary;
        if (fit.Stats(summary)) {
            // The points went in as metres; the errors are shown in inches.
            const double inch = Link().Units->LengthFactors[0];
            SetDlgItemText(kLineMaxError, TevLang("Max Err ") + CString::Formatted("%f", summary.MaxError / inch));
            SetDlgItemText(kLineRmsError, TevLang("RMS Err ") + CString::Formatted("%f", summary.RmsError / inch));
        }
        P1 = fit.FirstEnd;
        P2 = fit.SecondEnd;
        P1Text = PointText("P1", InHostFrameInches(P1));
        deltaLabel = "Delta";
    }
    const Vector shown1 = InHostFrameInches(P1);
    const Vector shown2 = InHostFrameInches(P2);
    P2Text = PointText("P2", shown2);
    const Vector delta = shown2 - shown1;
    DeltaText = PointText(deltaLabel, delta);
    LengthText = CString::Formatted("Length = %8.*f", precision, delta.Length());
    EnableAccept(true);
    ShowResults();
    return 1;
}

void DLineMeas::ShowResults() {
    SetDlgItemText(kLineP1, P1Text);
    SetDlgItemText(kLineP2, P2Text);
    SetDlgItemText(kLineDelta, DeltaText);
    SetDlgItemText(kLineLength, LengthText);
    SetDlgItemText(kFitTip, TipText);
}

void DLineMeas::OnOK() { AcceptFeature(); }

void DLineMeas::AcceptFeature() {
    if (!FitLinePoints()) {
        AcceptGuard = 0;
        return;
    }
    ArmBase& arm = Arm();
    KovaArm& link = Link();
    ::Store& store = Settings();
    FeatureName = modes::TakeFeatureName(store.GroupName, store.PointName);
    Notes.RemoveAll();
    Notes.Add(TevLang("Line created by ") + link.InstrumentShortName);
    // The line goes to Korvane whatever SendGeometries says: it is this
    // mode's only result.
    if (link.Geometry) link.Geometry->SendLine(P1, P2, 0, FeatureName, Notes);
    link.Speech.TextToSpeech("Line accepted");
    store.MeasurementNotes = Notes;
    if (store.SendIntermediatePoints) {
        modes::SendRawPointsScaledInPlace(store.PointName);
        arm.IncrementName(store.PointName, store.PointNameIncrement);
    }
    modes::AdvanceNamesAfterFeature(false);
    ClearForNextFeature();
    // The edits show the names the next line will get, not the last one's.
    RefreshNames();
    AcceptGuard = 0;
}

// A random point of the square x, y in 0..1 at z = -0.3 (metres).
int DLineMeas::SimulatePoint(int) {
    if (theApp.StopRequest) return 0;
    ArmBase& arm = Arm();
    const double top = static_cast<double>(RAND_MAX);
    const double x = std::rand() / top;
    const double y = std::rand() / top;
    arm.Position = Vector(x, y, -0.3);
    arm.ProbeTransform.SetTranslation(arm.Position);
    return 1;
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunLineMode() {
    if (modes::RefuseWhileScannerMounted(*this)) return 0;
    if (!modes::ProbeCheckPassed(*this)) return 0;
    // Korvane hears of the start once, under the current mode (Line), after
    // the refusals have passed; the edge-line launcher that takes over for
    // line type 0 announces nothing of its own, and its own scanner and
    // probe checks pass as they just did here.
    modes::AnnounceMeasurement(*this);
    if (theApp.HostLink && theApp.HostLink->Store->LineType == 0) return RunOffsetLineMode();
    modes::TakeOverPolling();
    DLineMeas dialog(nullptr);
    const int result = modes::RunModeDialog(dialog);
    modes::FinishModeRun(*this);
    return result == IDOK ? 1 : 0;
}
