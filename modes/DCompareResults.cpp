/*
 * Shows a finished report text and closes with IDOK through the base class, whether the arm's
 * accept or the OK button asks for it.
 */
#include "modes/DCompareResults.h"

#include "platform/kova/ui/DataExchangeTev.h"
#include "res/PlaneFitDialogs.h"

DCompareResults::DCompareResults(CWnd* parent) : DGenMeas(res::CompareResultsDialogTemplate(), parent) {
    SetPlacementKey(kPlaceKey);
    MapCommand(IDOK, [this] { OnDoneButton(); });
}

void DCompareResults::DoDataExchange(CDataExchange* dx) { DDX_TextTev(dx, res::kCompareReport, ReportText); }

BOOL DCompareResults::InitModeDisplay() {
    // Starts lowered so that no earlier accept holds back the first one here.
    AcceptGuard = 0;
    return DGenMeas::InitModeDisplay();
}

void DCompareResults::AcceptFeature() { DGenMeas::OnOK(); }

void DCompareResults::OnDoneButton() { DGenMeas::OnOK(); }
