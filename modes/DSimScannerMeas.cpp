#include "modes/DSimScannerMeas.h"

#include <algorithm>
#include <cstdlib>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/ui/RandomDataGenerator.h"
#include "platform/ui/DataExchange.h"
#include "res/ScannerSimDialog.h"
#include "settings/Store.h"

using namespace res;

double DSimScannerMeas::X0 = 5.0;
double DSimScannerMeas::Y0 = 0.0;

namespace {

// Cloud sends after which the simulation moves to a new band.
constexpr int kSendsPerBand = 100;

}  // namespace

DSimScannerMeas::DSimScannerMeas(CWnd* parent)
    : DGenMeas(ScannerSimDialogTemplate(), parent), Lock(std::make_unique<CriticalSectionWrapper>()) {
    MapCommand(kScannerSimStart, [this] { OnStartScan(); });
    MapCommand(kScannerSimStop, [this] { StopSimulation(); });
    MapCommand(IDOK, [this] { OnDoneButton(); });
    MapCommand(kScannerSimDefault, [] {});
}

DSimScannerMeas::~DSimScannerMeas() = default;

void DSimScannerMeas::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kScannerSimPointsPerLine, PointsPerLine);
    DDX_Text(dx, kScannerSimVaryBy, VaryBy);
    DDX_Text(dx, kScannerSimLinesPerSecond, LinesPerSecond);
}

BOOL DSimScannerMeas::OnInitDialog() {
    CDialog::OnInitDialog();
    DGenMeas::InitModeDisplay();
    UpdateData(FALSE);
    ArmBase& arm = Arm();
    if (!arm.Connected) MakeTopmost();
    arm.MeasurementActive = 1;
    return TRUE;
}

void DSimScannerMeas::OnStartScan() {
    if (Running) return;
    StopFlag = 0;
    if (CTarrowDlg* main = MainDialog()) main->StopPollTimers();
    Delay(0.5, 1);
    // Stopped, or the dialog ended, while waiting: nothing to start.
    if (StopFlag) return;
    if (CTarrowDlg* main = MainDialog()) main->StartCloudSendTimer(Settings().CloudSendInterval);
    RunScanSimulation();
}

void DSimScannerMeas::StopSimulation() {
    StopFlag = 1;
    if (CTarrowDlg* main = MainDialog()) {
        main->StopCloudSendTimer();
        main->StartPollTimers(Settings().UpdateQueryInterval);
    }
}

void DSimScannerMeas::OnDoneButton() {
    if (CTarrowDlg* main = MainDialog()) main->StopPollTimers();
    StopSimulation();
    DGenMeas::OnOK();
}

void DSimScannerMeas::OnClose() {
    if (CTarrowDlg* main = MainDialog()) main->StopPollTimers();
    StopSimulation();
    DGenMeas::OnClose();
}

// A cancel from outside (another mode taking over, the program ending)
// must end the line loop too, or the dialog's modal run could not return.
void DSimScannerMeas::OnCancel() {
    StopSimulation();
    DGenMeas::OnCancel();
}

void DSimScannerMeas::RunScanSimulation() {
    if (!UpdateData(TRUE)) {
        StopSimulation();
        return;
    }
    // A line rate below one would wait for ever between lines; a variation
    // beyond the line length would make a negative length.
    PointsPerLine = std::clamp(PointsPerLine, 0, kMaxPointsPerLine);
    VaryBy = std::clamp(VaryBy, 0, kMaxPointsPerLine);
    LinesPerSecond = std::max(LinesPerSecond, 1);
    UpdateData(FALSE);
    Running = 1;
    ArmBase& arm = Arm();
    arm.ScanPassHook();
    while (!StopFlag) {
        // Stop, Done and the timers are handled here; a quit ends the loop.
        if (!ProcessWaitingMessages() || StopFlag) break;
        const bool stripes = Settings().SendScanStripeClouds && arm.ScanToCloud;
        if (arm.PointCounter > kSendsPerBand) {
            arm.PointCounter = 1;
            X0 = 5.0;
            Y0 += 3.0;
            arm.ScanPassHook();
        }
        MakeLine(stripes);
        if (StopFlag) break;
    }
    if (Settings().Voxelize) arm.ClearClouds();
    Running = 0;
    arm.ResetStripeCloud();
    arm.AdvanceGroupName();
}

// One line: the wait between lines, then its positions along y at x = X0,
// every ThinningFactor-th of them a cloud point. Generated in metres; the
// clouds take Korvane's inches.
void DSimScannerMeas::MakeLine(bool stripes) {
    ArmBase& arm = Arm();
    const double toHost = Link().MetresToHost;
    Transform lineFrame;
    if (stripes) {
        arm.AddStripe();
        lineFrame.SetRotation(180, 0, 0);
    }
    if (!Delay(1.0 / LinesPerSecond, 1) || StopFlag) return;
    const int n = std::max(0, PointsPerLine - RandomDataGenerator().RandomInt(VaryBy));
    X0 += 0.1;
    const int thinning = arm.GetThinningFactor();
    const int middle = PointsPerLine / 2;
    const double top = static_cast<double>(RAND_MAX);
    for (int i = 0; i < n; ++i) {
        if ((i + 1) % thinning != 0) continue;
        const double x = X0 + 0.01 * std::rand() / top;
        const double y = i / 200.0 + Y0 + std::rand() / top;
        const double z = 0.5 - 0.01 * std::rand() / top;
        if (stripes) {
            if (i == middle) lineFrame.SetTranslation(Vector(x, y, z) * toHost);
            KovaIPScanStripePoint point;
            point.x = x * toHost;
            point.y = y * toHost;
            point.z = z * toHost;
            arm.AddStripePoint(point);
        } else {
            arm.AddCloudPoint(KovaIPCloudBlockPt(x * toHost, y * toHost, z * toHost));
        }
    }
    if (stripes) {
        CriticalSectionWrapper::Hold hold(*arm.CloudLock);
        arm.StripeCloud->SetCurrentLineTransform(lineFrame);
    }
    ++LinesMade;
}

int RunSimulatedScanner() {
    DSimScannerMeas dialog(nullptr);
    modes::RunModeDialog(dialog);
    return 1;
}
