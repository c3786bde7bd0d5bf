#pragma once
// The steps every mode launcher (ArmBase::RunPointMode, RunCircleMode, ...)
// is made of. A launcher refuses touch modes while a scanner is mounted,
// checks the probe, tells Korvane that a measurement begins, takes the arm
// polling over from the main dialog, runs its dialog modally with the
// dialog registered as the running mode, and afterwards clears the point
// groups and hands the polling back. Launchers compose these steps in the
// order their mode needs; RunCommonSequence is the plain order.
//
// Steps, as the launchers' descriptions number them:
//   1 RefuseWhileScannerMounted   2 ProbeCheckPassed   3 AnnounceMeasurement
//   4 TakeOverPolling             5+6 RunModeDialog    7 FinishModeRun
// and NEWGROUP: StartNewGroupAfterMeasurement.

#include <functional>
#include <optional>

class ArmBase;
class CDialog;

namespace modes {

// Step 1. A mounted scanner refuses the touch mode: the measure mode becomes
// Scanner (Korvane's button legends follow while it drives the interface)
// and the stop sound plays. True when refused; the launcher then returns 0.
bool RefuseWhileScannerMounted(ArmBase& arm);

// Step 2. Arms that identify or validate their probe check it before a
// touch mode; false when a connected arm's check failed.
bool ProbeCheckPassed(ArmBase& arm);

// Step 3. Korvane is told that a measurement in the current mode begins,
// under the settings' collection, group and point names.
void AnnounceMeasurement(ArmBase& arm);

// Step 4. The main dialog's poll timers stop (the mode dialog polls now);
// 0.2 s with messages pumped, then 200 ms more.
void TakeOverPolling();

// Steps 5 and 6. The dialog is registered as the running mode (unless
// told not to) and run modally; its result. However the modal run ends,
// the dialog is not left registered afterwards.
int RunModeDialog(CDialog& dialog, bool registerAsRunningMode = true);

// Step 7. The point groups are deleted, the main dialog shows the current
// mode again and its poll timers run at the settings' update interval.
void FinishModeRun(ArmBase& arm);

// Only the main dialog's poll timers, at the update interval (the endings
// that leave the mode display alone).
void GiveBackPolling();

// NEWGROUP, after a successful measurement: with the settings'
// IncrementGroupAfterMeasurement, the point name starts at "P1" again and
// the group name advances by 1.
void StartNewGroupAfterMeasurement(ArmBase& arm);

// Steps 1 to 7 around one dialog: DoModal's result, or nothing when step 1
// or 2 refused the mode (the launcher returns 0).
std::optional<int> RunCommonSequence(ArmBase& arm, CDialog& dialog);

// The named measurements other parts of the program run (a plane or a
// circle under a given title, results handed back): steps 4 to 6, the
// point groups kept. Accepted with points in the current group:
// takeResults, then the main dialog shows the current mode; true. Not
// accepted: the main dialog shows the current mode; false. Accepted
// without points: false, the mode display left alone. The main dialog's
// polling is given back in every case.
bool RunNamedModeDialog(ArmBase& arm, CDialog& dialog, const std::function<void()>& takeResults);

}  // namespace modes
