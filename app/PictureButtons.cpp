/*
 * Turns left and right clicks on the picture buttons into calls on the arm driver, the Kova link,
 * the help viewer or the main dialog. Most mode buttons go through Run, SelectOnly or PickNominal,
 * which share NamesAndMode as their gate: it commits the names, sets the mode and reports whether
 * there is an arm. The handlers keep no state of their own; they read the driver and link from
 * theApp at each click and drop the click, or the rest of it, when a needed pointer is null.
 */
#include "app/PictureButtons.h"

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "app/ToolDialogs.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "hostlink/StepLog.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/System.h"
#include "settings/Store.h"

namespace {

ArmBase* Arm() { return theApp.ArmDriver; }

// Commits the main dialog's name fields, then selects the mode; false when
// there is no arm to measure with.
bool NamesAndMode(int mode) {
    ArmBase* arm = Arm();
    if (!arm) return false;
    arm->CommitDialogNames();
    // A negative mode leaves the current one alone, so TheoButton's -1 still commits the names; 0
    // counts as a real mode.
    if (mode >= 0) arm->SetMeasureMode(mode);
    return true;
}

// MessageBeep takes this value as the plain beep instead of a system event sound.
void SimpleBeep() { MessageBeep(0xFFFFFFFF); }

void SelectOnly(int mode) {
    if (!NamesAndMode(mode)) return;
    LogStep(CString::Formatted("mode button mode=%d select", mode));
    SimpleBeep();
}

// Korvane lets the user pick the nominal that the next inspection measures.
void PickNominal(int mode, int pick, int kind, const char* prompt) {
    if (!NamesAndMode(mode)) return;
    LogStep(CString::Formatted("mode button mode=%d select", mode));
    // The pick is stored before the link is checked, so without a link the mode and pick still
    // change, but no request goes out and no prompt is spoken.
    Arm()->InspectionPick = pick;
    KovaArm* link = theApp.HostLink;
    if (!link) return;
    KovaIPInspectObject request;
    // Pin and hole both send kind 1 with the circle prompt and differ only in the pick, 0 against
    // 1; plane uses 2 for both.
    request.Kind = kind;
    link->SendPacket(request);
    link->Speech.TextToSpeech(TevLang(prompt));
}

template <class Launch> void Run(int mode, Launch launch) {
    if (!NamesAndMode(mode)) return;
    // No "select" in this text, which is how the step log tells a run from a right click's
    // selection.
    LogStep(CString::Formatted("mode button mode=%d", mode));
    // The driver can be passed by reference because NamesAndMode has already turned away a null
    // one.
    launch(*Arm());
}

}  // namespace

void PointButton::HandleLButton() { Run(kMeasureModeDiscrete, [](ArmBase& a) { a.RunPointMode(); }); }
void PointButton::HandleRButton() { SelectOnly(kMeasureModeDiscrete); }

void StreamButton::HandleLButton() { Run(kMeasureModeStream, [](ArmBase& a) { a.RunStreamMode(); }); }
void StreamButton::HandleRButton() {
    if (!NamesAndMode(kMeasureModeStream)) return;
    SimpleBeep();
    Arm()->ShowStreamSettings();
}

void PatchButton::HandleLButton() { Run(kMeasureModePatch, [](ArmBase& a) { a.RunPatchMode(); }); }
void PatchButton::HandleRButton() { SelectOnly(kMeasureModePatch); }

void PinButton::HandleLButton() { Run(kMeasureModePin, [](ArmBase& a) { a.RunPinMode(); }); }
void PinButton::HandleRButton() { PickNominal(kMeasureModePin, 0, 1, "Pick Circle in Kova"); }

void HoleButton::HandleLButton() { Run(kMeasureModeHole, [](ArmBase& a) { a.RunHoleMode(); }); }
void HoleButton::HandleRButton() { PickNominal(kMeasureModeHole, 1, 1, "Pick Circle in Kova"); }

void SlotButton::HandleLButton() { Run(kMeasureModeSlot, [](ArmBase& a) { a.RunSlotMode(); }); }
// Selects the mode with neither beep nor log entry; the result can be dropped because nothing
// follows that needs the arm.
void SlotButton::HandleRButton() { NamesAndMode(kMeasureModeSlot); }

void LineButton::HandleLButton() { Run(kMeasureModeLine, [](ArmBase& a) { a.RunLineMode(); }); }
void LineButton::HandleRButton() { SelectOnly(kMeasureModeLine); }

void CircleButton::HandleLButton() { Run(kMeasureModeCircle, [](ArmBase& a) { a.RunCircleMode(); }); }
void CircleButton::HandleRButton() { SelectOnly(kMeasureModeCircle); }

void PlaneButton::HandleLButton() { Run(kMeasureModePlane, [](ArmBase& a) { a.RunPlaneMode(); }); }
void PlaneButton::HandleRButton() { PickNominal(kMeasureModePlane, 2, 2, "Pick Plane in Kova"); }

void SphereButton::HandleLButton() { Run(kMeasureModeSphere, [](ArmBase& a) { a.RunSphereMode(); }); }
void SphereButton::HandleRButton() { SelectOnly(kMeasureModeSphere); }

void SectionButton::HandleLButton() { Run(kMeasureModeSection, [](ArmBase& a) { a.RunSectionMode(); }); }
void SectionButton::HandleRButton() { SelectOnly(kMeasureModeSection); }

void FrameButton::HandleLButton() { Run(kMeasureModeFrame, [](ArmBase& a) { a.RunFrameMode(); }); }
void FrameButton::HandleRButton() {
    // Opens the settings without committing names or changing the mode.
    if (ArmBase* arm = Arm()) arm->ShowOffsetFrameSettings();
}

void GuideButton::HandleLButton() { Run(kMeasureModeBatch, [](ArmBase& a) { a.RunBatchMode(); }); }
void GuideButton::HandleRButton() { SelectOnly(kMeasureModeBatch); }

void ScanButton::HandleLButton() { Run(kMeasureModeScanner, [](ArmBase& a) { a.StartScanner(); }); }
void ScanButton::HandleRButton() {
    if (ArmBase* arm = Arm()) arm->ShowControlPanel();
}

void AvgPointsButton::HandleLButton() { Run(kMeasureModeAverage, [](ArmBase& a) { a.RunAverageMode(); }); }
void AvgPointsButton::HandleRButton() { SelectOnly(kMeasureModeAverage); }

void GeomTriggerButton::HandleLButton() {
    Run(kMeasureModeGeomTrigger, [](ArmBase& a) { a.RunGeomTriggerMode(); });
}
void GeomTriggerButton::HandleRButton() {
    KovaArm* link = theApp.HostLink;
    // NamesAndMode stands first in the condition, so names and mode take effect even when there is
    // no link; with the tests swapped, a missing link would skip both.
    if (!NamesAndMode(kMeasureModeGeomTrigger) || !link) return;
    link->DefineGeometryTriggersWithPicks();
}

void ConeButton::HandleLButton() { Run(kMeasureModeCone, [](ArmBase& a) { a.RunConeMode(); }); }
void ConeButton::HandleRButton() {
    KovaArm* link = theApp.HostLink;
    if (!NamesAndMode(kMeasureModeCone) || !link) return;
    // Scales the stored diameter to the host's unit as text: 0.006 with a factor of 1000 gives
    // "6.000000". %f keeps six decimals, so finer digits are rounded away.
    const CString diameter = CString::Formatted("%f", link->Store->ProbeDiameter * link->MetresToHost);
    link->Store->ConeFitSettings.SetProbeDiameterInput(diameter, diameter, true, false);
}

void SinglePtHoleButton::HandleLButton() {
    Run(kMeasureModeSinglePtHole, [](ArmBase& a) { a.RunSinglePtHoleMode(); });
}
void SinglePtHoleButton::HandleRButton() { SelectOnly(kMeasureModeSinglePtHole); }

// With -1 the measure mode stays as it was, and the log line reads mode=-1.
void TheoButton::HandleLButton() { Run(-1, [](ArmBase& a) { a.RunTheoPointMode(); }); }
void TheoButton::HandleRButton() { SelectOnly(-1); }

void ArmPadButton::HandleLButton() {
    // Bypasses Run, so this click commits no names, sets no mode and logs nothing here.
    if (ArmBase* arm = Arm()) arm->RunEasyPadLocationMode();
}
void ArmPadButton::HandleRButton() {}

void JxCommandHelpButton::HandleLButton() {
    // Only the title goes through translation; the help path is passed as it stands.
    ToolDialogs::Help(TevLang("Jx Commands"), "Arms\\Arm Jx Commands.htm");
}
void JxCommandHelpButton::HandleRButton() {
    ToolDialogs::Help(TevLang("Jx Commands"), "Arms\\Arms_Jx OpCheck_Command Strings.htm");
}

void CalButton::HandleLButton() {
    // Needs the main dialog but makes no arm check here; a null dialog drops the click.
    if (CTarrowDlg* dialog = MainDialog()) dialog->RunArmCalibration();
}

void OptionButton::HandleLButton() {
    if (CTarrowDlg* dialog = MainDialog()) dialog->RunOptionsDialog();
}

void ToggleArmButtonsButton::HandleLButton() {
    if (CTarrowDlg* dialog = MainDialog()) dialog->ToggleArmButtons();
}

void GroupInc::HandleRButton() {
    KovaArm* link = theApp.HostLink;
    ArmBase* arm = Arm();
    if (!link || !arm) return;
    // What the user typed into the field counts, not the name last stored.
    arm->CommitDialogNames();
    // The group name steps back by a fixed 1, unlike the point name, which follows a setting.
    arm->IncrementName(link->Store->GroupName, -1);
    arm->RefreshTargetNames();
}

void TargInc::HandleRButton() {
    KovaArm* link = theApp.HostLink;
    ArmBase* arm = Arm();
    if (!link || !arm) return;
    arm->CommitDialogNames();
    // Negating the setting makes this a step back: an increment of 5 passes -5. The refresh comes
    // afterwards so that it works from the changed name.
    arm->IncrementName(link->Store->PointName, -link->Store->PointNameIncrement);
    arm->RefreshTargetNames();
}
