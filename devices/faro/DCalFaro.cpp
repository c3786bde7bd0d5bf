#include "devices/faro/DCalFaro.h"

#include "devices/faro/FaroArmLibrary.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/System.h"

using namespace faro;

DCalFaro::DCalFaro(CWnd* parent) : CDialog(Template(), parent) {
    MapCommand(IDC_RUN_PROBE_CAL, [this] { OnRunProbeCal(); });
}

BOOL DCalFaro::OnInitDialog() {
    CDialog::OnInitDialog();
    switch (LoadFaroArmLibrary()) {
    case FaroLoad::Loaded: break;
    case FaroLoad::LibraryMissing: AfxMessageBox(TevLang("FaroArm.dll not found")); break;
    case FaroLoad::EntryMissing: AfxMessageBox(TevLang("FaroArm.dll has no CmmSpecific entry")); break;
    }
    // The arm may take a moment to answer: ask again until it opens or the
    // time is up, leaving it a breath between the tries.
    const DWORD start = ::GetTickCount();
    int answer = 0;
    for (;;) {
        FaroBlock open = MakeOpenBlock(m_hWnd);
        answer = SendFaroCommand(open);
        if (answer == 1 || ::GetTickCount() - start >= kOpenTimeoutMs) break;
        ::Sleep(kOpenRetryMs);
    }
    g_faroArm.open = answer == 1;
    if (!g_faroArm.open) {
        AfxMessageBox(TevLang("Open failed"));
    } else {
        FaroBlock information(kFaroArmInformation);
        SendFaroCommand(information);
        const FaroArmInformation arm = ReadArmInformation(information);
        SetDlgItemText(IDC_SERIAL_NUMBER, arm.serialNumber);
        SetDlgItemText(IDC_CALIBRATION_DATE, arm.calibrationDate);
        SetDlgItemText(IDC_VERSION, FormatFaroVersion(arm.versionTimes100));
    }
    // Also without an arm: the dialog still speaks the user's language.
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

void DCalFaro::OnRunProbeCal() {
    FaroBlock start(kFaroStartProbeCalibration);
    const int kind = SendFaroCommand(start);
    if (kind != kFaroProbeCalibration10 && kind != kFaroProbeCalibration11 && kind != kFaroProbeCalibration12) return;
    FaroBlock run(kind);
    if (SendFaroCommand(run) != 1) return;
    FaroBlock again(kFaroStartProbeCalibration);
    SendFaroCommand(again);
}

void DCalFaro::OnCancel() { CDialog::OnCancel(); }

void DCalFaro::OnDestroy() {
    PersistentWnd::SaveWndRect("windows", kPlacementKey, this, PersistentWnd::kDialog);
    FaroBlock close(kFaroClose);
    SendFaroCommand(close);
    FreeFaroArmLibrary();
    CDialog::OnDestroy();
}

void DCalFaro::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlacementKey, this, PersistentWnd::kDialog);
}
