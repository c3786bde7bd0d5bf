#include "modes/DKovaReq_SinglePtMeas.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/ui/DataExchange.h"
#include "res/GenMeasDialog.h"
#include "res/PointModeDialogs.h"
#include "settings/Store.h"

using namespace res;

DKovaReq_SinglePtMeas::DKovaReq_SinglePtMeas(CWnd* parent) : DGenMeas(PointRequestDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    BindSoftwareButtons(kModeB1Short, kModeB1Long, kModeB2Short, kModeB2Long);
    MapCommand(kModeDefault, [] {});
}

void DKovaReq_SinglePtMeas::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, kModeTip, TipText); }

BOOL DKovaReq_SinglePtMeas::InitModeDisplay() {
    if (!Arm().Connected) ShowSoftwareButtons(true);
    TipText = TipDiameterText();
    // The base keeps the readings in the point group itself (with the tone)
    // and deletes them there.
    ContinuousCapable = 0;
    SendEachPoint = 0;
    ShowNames = 0;
    DGenMeas::InitModeDisplay();
    return TRUE;
}

int DKovaReq_SinglePtMeas::OnPointsChanged(int) {
    ArmBase& arm = Arm();
    arm.ClearButtonEvent();
    const ArmPointArray* first = arm.GetPointArray(0);
    if (!first || first->IsEmpty()) {
        for (CString& text : CoordinateText) text.Empty();
    } else {
        const Vector shown = InHostFrameAndUnit(first->GetAt(first->GetSize() - 1).GetPosition());
        CoordinateText[0] = CString::Formatted("%6.2f", shown.x);
        CoordinateText[1] = CString::Formatted("%6.2f", shown.y);
        CoordinateText[2] = CString::Formatted("%6.2f", shown.z);
    }
    ShowCoordinates();
    return 1;
}

void DKovaReq_SinglePtMeas::ShowCoordinates() {
    UpdateData(FALSE);
    SetDlgItemText(kModeCurrentX, CoordinateText[0]);
    SetDlgItemText(kModeCurrentY, CoordinateText[1]);
    SetDlgItemText(kModeCurrentZ, CoordinateText[2]);
}

void DKovaReq_SinglePtMeas::AcceptFeature() {
    StartNotesWithUser();
    Notes.Add("Kova Single Point Request");
    if (ArmPointArray* first = Arm().GetPointArray(0); first && !first->IsEmpty()) {
        const ArmPoint last = first->GetAt(first->GetSize() - 1);
        first->RemoveAll();
        first->Add(last);
    }
    DGenMeas::OnOK();
}

int DKovaReq_SinglePtMeas::SimulatePoint(int) { return SimulateRandomPoint(); }

// ============================================================================
// The launcher
// ============================================================================

// Only a dialog ended with Done or an accept answers Korvane with a point.
// A cancelled one ("Measurement cancelled." spoken, the mode closed by a
// cancel press, the program stopping or Korvane's own cancel) reports the
// request failed and sends none of its readings, which are cleared so that
// the next request cannot find them.
int ArmBase::RunKovaPointRequestMode() {
    if (!modes::ProbeCheckPassed(*this)) {
        modes::GiveBackPolling();
        return 0;
    }
    modes::AnnounceMeasurement(*this);
    modes::TakeOverPolling();
    DKovaReq_SinglePtMeas dialog(nullptr);
    const int result = modes::RunModeDialog(dialog);
    const ArmPointArray* first = GetPointArray(0);
    if (result == IDOK && first && !first->IsEmpty()) {
        KovaArm* link = theApp.HostLink;
        ScalePointArrays(1.0 / link->GetInstrumentScaleFactor());
        SendPoint(GetPointArray(0)->GetAt(0).GetPosition(), false, true);
        modes::FinishModeRun(*this);
        return IDOK;
    }
    DeletePointArrays();
    modes::GiveBackPolling();
    return 0;
}
