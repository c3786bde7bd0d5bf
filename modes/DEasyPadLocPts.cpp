/*
 * Calibrates the pad from three probed points. The launcher disables the pad, starts its
 * calibration and runs the dialog; the base's button dispatch then reports each reading through
 * OnPointsChanged, which counts the stored readings to choose the next prompt. The third reading
 * hands all three to the pad. Only an IDOK result makes the launcher enable the pad; any other
 * leaves it disabled.
 */
#include "modes/DEasyPadLocPts.h"

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/ui/CAppLauncher.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/EasyPadDialogs.h"
#include "settings/Store.h"
#include "tools/EasyPadActions.h"

using namespace res;

namespace {
constexpr int kCalibrationPoints = 3;
}  // namespace

DEasyPadLocPts::DEasyPadLocPts(EasyPadWrapper& pad, CWnd* parent)
    : DGenMeas(EasyPadLocationDialogTemplate(), parent), m_pad(pad) {
    SetPlacementKey(kPlaceKey);
    MapCommand(kPadPrint, [this] { OnPrintPad(); });
    // Bypasses the accept path: the dialog ends without IDOK, so the launcher disables the pad.
    MapCommand(kPadDisable, [this] { DGenMeas::OnCancel(); });
}

BOOL DEasyPadLocPts::InitModeDisplay() {
    m_picture.SubclassDlgItem(kPadPicture, this);
    // Both the pad's calibration points and the current readings are dropped, so that a new run
    // starts counting at A.
    m_pad.ClearCalPoints();
    Arm().RemoveCurrentPointArray();
    ShowLocationPrompt(0);
    return DGenMeas::InitModeDisplay();
}

// The count of readings names the next point: 0 asks for A, 1 for B, 2 for C. With three or more
// there is nothing left to ask for and the window stays as it is.
void DEasyPadLocPts::ShowLocationPrompt(int taken) {
    const char* prompt = nullptr;
    int bitmap = 0;
    if (taken <= 0) {
        prompt = "Measure Location Point A";
        bitmap = kLocationPointABitmap;
    } else if (taken == 1) {
        prompt = "Measure Location Point B";
        bitmap = kLocationPointBBitmap;
    } else if (taken == 2) {
        prompt = "Measure Location Point C";
        bitmap = kLocationPointCBitmap;
    } else {
        return;
    }
    SetDlgItemText(kPadPrompt, TevLang(prompt));
    CBitmap picture;
    if (picture.LoadBitmap(bitmap)) m_picture.SetBitmap(&picture);
}

// Called by the dispatch after each reading it took into the current group
// and after each one it deleted there.
int DEasyPadLocPts::OnPointsChanged(int) {
    ArmBase& arm = Arm();
    ArmPointArray* readings = arm.GetPointArray(0);
    const int taken = readings ? readings->GetSize() : 0;
    // Whether this call is for a delete comes from the dispatch: the name
    // step it passes is 0 for a reading too when the point-name increment
    // is 0, and the third reading would then never calibrate.
    if (taken < kCalibrationPoints || CurrentPointChange() == PointChange::Deleted) {
        ShowLocationPrompt(taken);
        return 1;
    }
    KovaArm& link = Link();
    // The pad works in inches.
    arm.ScalePointArrays(link.MetresToHost);
    // The setting is a diameter in metres: a 6 mm tip, 0.006, gives 0.003 m, about 0.118 inch.
    const double probeRadius = Settings().ProbeDiameter / 2.0 * link.MetresToHost;
    for (int i = 0; i < kCalibrationPoints; ++i) m_pad.AddCalPoint(readings->GetAt(i).GetPosition(), probeRadius);
    if (m_pad.Calibrate()) {
        // Runs OnOK, which stops the poll timer and ends the dialog with IDOK.
        EndMode();
        return 1;
    }
    MessageBox(TevLang("Pad Cal failed. Try again."), CString(), MB_OK | MB_ICONSTOP);
    // A refused calibration keeps its points; they must not stay behind for
    // the next attempt.
    m_pad.ClearCalPoints();
    // These readings are already scaled to inches. Left in the group, they would be counted with
    // the next attempt's metre readings and scaled again.
    readings->RemoveAll();
    ShowLocationPrompt(0);
    return 0;
}

// A separator is added only where the folder lacks one, so "C:\Kova" and "C:\Kova\" give the same
// path. Without a link or a folder the bare file name is returned.
CString DEasyPadLocPts::PadDocumentPath() {
    CString folder = theApp.HostLink ? theApp.HostLink->ProgramFolder : CString();
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\' && folder[folder.GetLength() - 1] != '/')
        folder += "\\";
    return folder + kPadDocument;
}

void DEasyPadLocPts::OnPrintPad() {
    if (CAppLauncher::Launch(PadDocumentPath(), nullptr, nullptr, kShowDocument, 0, 0)) return;
    MessageBox(TevLang("Could not open the pad pdf.  Please make sure you have Acrobat Reader installed."), CString(),
               MB_OK | MB_ICONINFORMATION);
}

// ============================================================================
// The launcher
// ============================================================================

int ArmBase::RunEasyPadLocationMode() {
    if (modes::RefuseWhileScannerMounted(*this)) return 0;
    if (!modes::ProbeCheckPassed(*this)) {
        modes::GiveBackPolling();
        return 0;
    }
    EasyPadArmInterface* pad = ProgramEasyPad();
    if (!pad) return 0;
    // The dialog polls the arm with its own timer, so the main dialog's timers are stopped first;
    // GiveBackPolling at the end is their counterpart.
    if (CTarrowDlg* main = MainDialog()) main->StopPollTimers();
    MessageBeep(MB_ICONASTERISK);
    Delay(0.05, 1);
    Sleep(0);
    DEasyPadLocPts dialog(*pad, nullptr);
    // The dialog's ticks call UpdateEasyPad while it runs, so the pad is disabled before the first
    // of them.
    pad->Disable();
    pad->StartCalibration();
    int result = 0;
    if (modes::RunModeDialog(dialog, false) == IDOK) {
        pad->Enable();
        result = 1;
    } else {
        pad->Disable();
    }
    // After a success the groups still hold readings in inches, so they are deleted whatever the
    // outcome.
    DeletePointArrays();
    modes::GiveBackPolling();
    return result;
}
