/*
 * Runs the main options dialog and applies its results along several paths. RunOptionsDialogOn
 * copies the caller's values into the dialog and, on OK, back out; OnOkButton writes a few
 * settings straight to the store; OnDefault writes a larger group to the store without closing.
 * The sub-dialogs and the unit list change the store, the units or the arm without waiting for
 * this dialog's OK. Lengths are shown in the user's unit and multiplied by Factor when stored.
 * OnInitDialog fits the controls to the kind of arm, and OnTimer follows probe changes on
 * trigger-scan arms.
 */
#include "tools/DOptions.h"

#include <string>

#include "app/TarrowApp.h"
#include "app/ToolDialogs.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "res/SettingsDialogs.h"
#include "settings/Store.h"
#include "settings/Units.h"
#include "tools/DFitOptions.h"
#include "tools/DFrameDrive.h"
#include "tools/DJointDrive.h"
#include "tools/DJtJog.h"
#include "tools/DSpeech.h"
#include "tools/DTextViewer.h"
#include "tools/DVoxelSettings.h"
#include "tools/SettingsUnits.h"

using namespace res::options;
using namespace settings_units;

namespace {

// The position in this list is the function number kept in the store, so the order must not
// change.
const char* const kButtonFunctions[] = {
    "None", "Record / Accept", "Delete Last / Mouse Toggle", "Delete Last / Cancel", "Record / Delete Last",
    " Accept / Cancel", " Next / Previous",
};
// In the order of LengthUnit in the units, which takes the list index as it is. ValidUnit holds
// the count, so a new unit must be added to both.
const char* const kUnitItems[] = {"inches", "meters", "millimeters", "centimeters", "feet"};

bool ValidUnit(int index) { return index >= 0 && index < 5; }

}  // namespace

// Store and Units must be set on the link: the constructor already reads the store, and Factor and
// UnitName read the units. RunOptionsDialogOn checks both before it builds the dialog.
DOptions::DOptions(ArmBase& arm, KovaArm& link, CWnd* parent)
    : CDialog(res::OptionsDialogTemplate(), parent), m_arm(arm), m_link(link) {
    Button1 = link.Store->Button1Function;
    Button2 = link.Store->Button2Function;
    Button3 = link.Store->Button3Function;
    ProbeNumber = static_cast<unsigned>(arm.GetSensedProbeId());

    MapCommand(IDOK, [this] { OnOkButton(); });
    MapCommand(kApply, [this] { OnApplyProbe(); });
    MapCommand(kAutoDetect, [this] { OnAutoDetectProbe(); });
    MapCommand(kStripeClouds, [this] { OnStripeClouds(); });
    MapNotification(kUnits, CBN_SELCHANGE, [this] { OnUnitsChanged(); });
    MapCommand(kFitOptions, [this] { OnFitMeasOptions(); });
    MapCommand(kSoundOptions, [this] { OnSoundOptions(); });
    MapCommand(kVoxels, [this] { OnVoxels(); });
    MapCommand(kJogJoints, [this] {
        DJtJog jog(m_arm, this);
        jog.DoModal();
    });
    MapCommand(kFrameDrive, [this] { OnFrameDrive(); });
    MapCommand(kJointDrive, [this] { OnJtDrive(); });
    MapCommand(kArmSettings, [this] { m_arm.ShowArmUtility(); });
    MapCommand(kCalSet, [this] { m_arm.ShowCalSet(); });
    MapCommand(kResetModel, [this] { m_arm.ResetModelCorrection(); });
    MapCommand(kUdpStream, [this] { m_link.BlastUDPProperties(); });
    MapCommand(kChangeLanguage, [] { TevLang.ChangeLanguage(); });
    MapCommand(kUserNotes, [this] { OnViewUserNotes(); });
    MapCommand(kDefault, [this] { OnDefault(); });
}

// Looked up on each call rather than kept, because OnUnitsChanged can change the unit while the
// dialog is open.
double DOptions::Factor() const { return MetresPerUnit(*m_link.Units); }
CString DOptions::UnitName() const { return settings_units::UnitName(*m_link.Units); }
// Arms of either kind choose the probe by number; the rest give its diameter. This test decides
// which of the two groups of controls is shown and what Apply does with the entry.
bool DOptions::RomerOrProbeId() { return m_arm.IsRomerArm() || m_arm.IsProbeIdArm(); }

// Changes visibility alone. A control that is disabled needs EnableWindow too, as OnInitDialog
// does for kCalSet.
void DOptions::ShowControl(int id, bool show) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Hidden and disabled controls take part in the exchange like the others, so their members must
// hold values within the ranges given here, or the handlers that read the fields first would stop.
void DOptions::DoDataExchange(CDataExchange* dx) {
    DDX_CBIndex(dx, kFunction1, Button1);
    DDX_CBIndex(dx, kFunction2, Button2);
    DDX_CBIndex(dx, kFunction3, Button3);
    DDX_CBIndex(dx, kUnits, UnitIndex);
    DDX_Text(dx, kTargetStart, TargetStartIndex);
    DDX_Text(dx, kSampleInterval, SampleInterval);
    DDV_MinMaxDouble(dx, SampleInterval, kMinPositiveLength, kMaxLength);
    DDX_Text(dx, kSampleUnit, SampleUnit);
    DDX_Check(dx, kSendIntermediate, SendIntermediate);
    DDX_Check(dx, kSendGeometries, SendGeometries);
    DDX_Check(dx, kSendAllAsCloud, SendAllAsCloud);
    DDX_Check(dx, kStripeClouds, StripeClouds);
    DDX_Text(dx, kMeasureRate, MeasureRate);
    DDV_MinMaxDouble(dx, MeasureRate, kMinRate, kMaxRate);
    DDX_Text(dx, kUpdateRate, UpdateRate);
    DDV_MinMaxDouble(dx, UpdateRate, kMinRate, kMaxRate);
    DDX_Check(dx, kUpdateGraphics, UpdateGraphics);
    DDX_Text(dx, kJointThreshold, JointThreshold);
    DDV_MinMaxDouble(dx, JointThreshold, 0.0, 360.0);
    DDX_Check(dx, kAutoCorrect, AutoCorrect);
    DDX_Text(dx, kPointIncrement, PointIncrement);
    DDX_Check(dx, kIncrementGroup, IncrementGroup);
    DDX_Check(dx, kAddPatchShift, AddPatchShift);
    DDX_Text(dx, kPatchOffset, PatchOffset);
    DDV_MinMaxDouble(dx, PatchOffset, -kMaxLength, kMaxLength);
    DDX_Text(dx, kPatchUnit, PatchUnit);
    DDX_Text(dx, kDiameter, Diameter);
    DDV_MinMaxDouble(dx, Diameter, 0.0, kMaxLength);
    DDX_Text(dx, kDiameterUnit, DiameterUnit);
    DDX_Check(dx, kAutoDetect, AutoDetect);
    DDX_Text(dx, kProbeNumber, ProbeNumber);
    DDX_Check(dx, kUseShank, UseShank);
    DDX_Text(dx, kShankDiameter, ShankDiameter);
    DDV_MinMaxDouble(dx, ShankDiameter, 0.0, kMaxLength);
    DDX_Text(dx, kShankUnit, ShankUnit);
    DDX_Check(dx, kAuxPort, AuxPort);
    DDX_Check(dx, kSoftwareButtons, SoftwareButtons);
    DDX_Text(dx, kHint, Hint);
}

BOOL DOptions::OnInitDialog() {
    // The lists first, so that the framework's first exchange finds the
    // items that the indices select.
    const int functionIds[3] = {kFunction1, kFunction2, kFunction3};
    for (int i = 0; i < 3; ++i) {
        m_functions[i].SubclassDlgItem(functionIds[i], this);
        for (const char* item : kButtonFunctions) m_functions[i].AddString(item);
    }
    m_units.SubclassDlgItem(kUnits, this);
    for (const char* item : kUnitItems) m_units.AddString(item);

    CDialog::OnInitDialog();
    Hint = TevLang(kHintText);
    const CString unit = UnitName();
    SampleUnit = unit;
    PatchUnit = unit;

    Store& store = *m_link.Store;
    // A colour-button arm with fewer than three buttons is left out here: it loses the first list
    // further down instead of the third.
    if (m_arm.GetButtonCount() < 3 && !m_arm.IsColourButtonArm()) {
        ShowControl(kFunction3Label, false);
        ShowControl(kFunction3, false);
        // The hidden list still goes through the exchange, so it is given the stored function
        // rather than the caller's.
        Button3 = store.Button3Function;
    }
    if (!m_arm.IsFaroArm() && !m_arm.IsSensorArm()) ShowControl(kAuxPort, false);
    if (!RomerOrProbeId()) {
        ShowControl(kAutoDetect, false);
        ShowControl(kProbeNumber, false);
        ShowControl(kProbeNumberLabel, false);
    } else {
        ShowControl(kDiameter, false);
        ShowControl(kDiameterLabel, false);
        ShowControl(kDiameterUnit, false);
    }
    // The framework has no read-only switch for an edit after creation; a
    // disabled edit shows its value and refuses typing alike.
    auto readOnlyDiameter = [this] {
        if (CWnd* edit = GetDlgItem(kDiameter)) edit->EnableWindow(FALSE);
    };
    auto hideApply = [this] {
        if (CWnd* apply = GetDlgItem(kApply)) {
            apply->EnableWindow(FALSE);
            apply->ShowWindow(SW_HIDE);
        }
    };
    // The blocks for the arm kinds are not exclusive. For an arm that answers to more than one,
    // labels set later replace earlier ones, while the hints add up, so the order of the blocks
    // matters.
    if (m_arm.IsSensorArm()) {
        SetDlgItemText(kFunction3Label, "Sensor");
        readOnlyDiameter();
        Hint += TevLang("\nScanning: Press Green button to Pause/Resume. Press Red button to stop.");
    }
    if (m_arm.IsColourButtonArm()) {
        ShowControl(kCalSet, true);
        if (CWnd* calSet = GetDlgItem(kCalSet)) calSet->EnableWindow(TRUE);
        readOnlyDiameter();
        hideApply();
        SetDlgItemText(kFunction1Label, "Blue");
        SetDlgItemText(kFunction2Label, "Yellow");
        SetDlgItemText(kFunction3Label, "Green");
        if (m_arm.GetButtonCount() < 3) {
            ShowControl(kFunction1Label, false);
            ShowControl(kFunction1, false);
        }
    }
    if (m_arm.IsTriggerScanArm()) {
        ShowControl(kCalSet, true);
        if (CWnd* calSet = GetDlgItem(kCalSet)) calSet->EnableWindow(TRUE);
        readOnlyDiameter();
        hideApply();
        SetDlgItemText(kFunction1Label, "0");
        SetDlgItemText(kFunction2Label, "1");
        Hint += TevLang(
            "\nScanning: Pull and hold Trigger or Green button to Pause. Push Trigger or press Yellow button to stop.");
    }
    // The drive tools work on the application's joint-set library and drive
    // the connected arm.
    if (theApp.JointSetLibrary && m_arm.Connected) {
        ShowControl(kFrameDrive, true);
        ShowControl(kJointDrive, true);
    }
    // Jogging writes straight into the arm's joint angles, so the button is withdrawn once a real
    // arm is connected.
    if (m_arm.Connected || m_arm.IsSensorArm()) ShowControl(kJogJoints, false);
    const bool armTools =
        m_arm.IsSensorArm() || m_arm.IsFaroArm() || m_arm.IsProbeIdArm() || m_arm.IsRdsArm();
    if (armTools && (m_arm.Connected || m_arm.TrackArmActive)) ShowControl(kArmSettings, true);
    if (InterfaceActive) {
        for (int id : {kFunctionGroup, kFunction1Label, kFunction2Label, kFunction3Label, kFunction1, kFunction2, kFunction3})
            ShowControl(id, false);
    }

    // These come from the store after the base class has run, and replace what RunOptionsDialogOn
    // put in StripeClouds. The UpdateData below brings them to the screen.
    PointIncrement = store.PointNameIncrement;
    IncrementGroup = store.IncrementGroupAfterMeasurement;
    AutoCorrect = store.AutoCorrectModel;
    StripeClouds = store.SendScanStripeClouds ? 1 : 0;
    if (CWnd* voxels = GetDlgItem(kVoxels)) voxels->EnableWindow(!StripeClouds);
    ShankUnit = unit;
    DiameterUnit = unit;
    UpdateData(FALSE);

    // The controls hold exactly the values just shown, so the auto-detect
    // rule runs on them without reading them back.
    ApplyAutoDetect();

    SetIcon(128);
    // Comes after the button labels have been set, so that the texts chosen for this arm are in
    // place when the controls are translated.
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    if (store.EasyPadAvailable) ShowControl(kHint, true);
    // OnTimer uses this to follow the stored probe diameter; on these arms the diameter field is
    // disabled, so its refresh does not disturb typing.
    if (m_arm.IsTriggerScanArm()) SetTimer(kProbeTimer, kProbeTimerMs);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, fw::kNoMove | fw::kNoSize);
    return TRUE;
}

// Ends by writing the members to all controls, so the caller must have read the fields just
// before, as OnAutoDetectProbe does, or just shown them, as OnInitDialog does. Otherwise typed
// entries would be lost.
void DOptions::ApplyAutoDetect() {
    if (RomerOrProbeId()) {
        CWnd* number = GetDlgItem(kProbeNumber);
        CWnd* apply = GetDlgItem(kApply);
        if (AutoDetect) {
            // Detection is switched on and the probe checked before the ID is read, so that the
            // number shown is the probe sensed now. The number and Apply are closed because the
            // arm now decides.
            m_arm.SetProbeAutoDetect(true);
            m_arm.CheckProbe();
            ProbeNumber = static_cast<unsigned>(m_arm.GetSensedProbeId());
            if (number) number->EnableWindow(FALSE);
            if (apply) apply->EnableWindow(FALSE);
        } else {
            m_arm.SetProbeAutoDetect(false);
            if (number) number->EnableWindow(TRUE);
            if (apply) apply->EnableWindow(TRUE);
        }
    }
    UpdateData(FALSE);
}

void DOptions::OnAutoDetectProbe() {
    if (!UpdateData(TRUE)) return;
    ApplyAutoDetect();
}

// Handles three kinds of arm. A sensor arm gets a message and nothing changes. An arm without
// probe IDs has its diameter stored. On the others the typed number is set and checked; if the
// check fails, the user decides between that number and the one the arm senses.
void DOptions::OnApplyProbe() {
    if (!UpdateData(TRUE)) return;
    Store& store = *m_link.Store;
    if (m_arm.IsSensorArm()) {
        AfxMessageBox(TevLang("Close Options and run Arm Cal. to Create/Select Probe definition."));
        return;
    }
    if (!RomerOrProbeId()) {
        store.ProbeDiameter = Diameter * Factor();
        return;
    }
    const int probe = static_cast<int>(ProbeNumber);
    m_arm.SetProbe(probe);
    if (!m_arm.CheckProbe()) {
        // Detection is switched on for a moment to learn which probe is mounted, then off again,
        // and the typed number is put back before the question. With 7 typed and 3 sensed, Yes
        // keeps 7 and No sets 3.
        m_arm.SetProbeAutoDetect(true);
        m_arm.CheckProbe();
        const int sensed = m_arm.GetSensedProbeId();
        m_arm.SetProbeAutoDetect(false);
        m_arm.SetProbe(probe);
        const CString question =
            CString::Formatted(" Probe %d unrecognized\n\t Sensed Probe ID = %d\nUse Anyway?", probe, sensed);
        if (AfxMessageBox(question, MB_YESNO) == IDYES) {
            m_arm.SetProbe(probe);
        } else {
            m_arm.SetProbe(sensed);
            m_arm.CheckProbe();
        }
    }
    store.SendScanStripeClouds = StripeClouds != 0;
}

void DOptions::OnStripeClouds() {
    if (!UpdateData(TRUE)) return;
    if (CWnd* voxels = GetDlgItem(kVoxels)) voxels->EnableWindow(!StripeClouds);
}

// Stores the settings that RunOptionsDialogOn does not carry back, and the stripe cloud switch,
// which goes both ways. A field that does not read keeps the dialog open.
void DOptions::OnOkButton() {
    if (!UpdateData(TRUE)) return;
    Store& store = *m_link.Store;
    store.PointNameIncrement = PointIncrement;
    store.IncrementGroupAfterMeasurement = IncrementGroup;
    store.AutoCorrectModel = AutoCorrect;
    store.SendScanStripeClouds = StripeClouds != 0;
    CDialog::OnOK();
}

void DOptions::OnUnitsChanged() {
    // Every length shown is read again from the settings in the new unit,
    // so a value that does not read is replaced, not kept: the switch goes on
    // after the user has been told about it.
    UpdateData(TRUE);
    const int selected = m_units.GetCurSel();
    if (!ValidUnit(selected)) return;
    UnitIndex = selected;
    // The unit must change before Factor and UnitName are called, as both read it. With a factor
    // of 0.001 a stored 0.0254 then shows as 25.4. The change takes effect at once, without
    // waiting for OK.
    m_link.Units->LengthUnit = selected;
    const Store& store = *m_link.Store;
    const double f = Factor();
    const CString unit = UnitName();
    SampleUnit = unit;
    PatchUnit = unit;
    SampleInterval = store.SampleIntervalDistance / f;
    PatchOffset = store.PatchShiftOffset / f;
    if (!RomerOrProbeId()) {
        Diameter = store.ProbeDiameter / f;
        DiameterUnit = unit;
    }
    // The store keeps a radius and the dialog shows a diameter: 0.003 stored gives 6 at a factor
    // of 0.001, and OnDefault halves it again.
    ShankDiameter = 2.0 * store.ShankRadius / f;
    ShankUnit = unit;
    UpdateData(FALSE);
}

// Writes the values on screen to the store. Lengths are multiplied by the factor of the selected
// unit, so the unit is set before Factor is called.
void DOptions::OnDefault() {
    if (!UpdateData(TRUE)) return;
    Store& store = *m_link.Store;
    if (ValidUnit(UnitIndex)) m_link.Units->LengthUnit = UnitIndex;
    const double f = Factor();
    store.SendIntermediatePoints = SendIntermediate;
    store.UpdateGraphicsWhenIdle = UpdateGraphics;
    store.SampleIntervalDistance = SampleInterval * f;
    store.TargetNameStartIndex = TargetStartIndex;
    // A list without a selection gives -1; the stored function then stays, as it may be one the
    // lists do not offer.
    if (Button1 >= 0) store.Button1Function = Button1;
    if (Button2 >= 0) store.Button2Function = Button2;
    if (Button3 >= 0) store.Button3Function = Button3;
    store.AutoDetectProbe = AutoDetect;
    store.AddPatchShift = AddPatchShift;
    store.PatchShiftOffset = PatchOffset * f;
    if (!RomerOrProbeId()) store.ProbeDiameter = Diameter * f;
    store.AutoProxUseShank = UseShank != 0;
    store.ShankRadius = ShankDiameter * 0.5 * f;
    store.AutoCorrectModel = AutoCorrect;
    store.SendScanStripeClouds = StripeClouds != 0;
}

void DOptions::OnTimer(UINT_PTR id) {
    if (id == kProbeTimer) {
        // Only the two diameters are shown again: whatever the user typed
        // into the other fields since stays as typed.
        const Store& store = *m_link.Store;
        const double f = Factor();
        const double diameter = store.ProbeDiameter / f;
        // Compared with the member, not with the text on screen, so nothing is redrawn while the
        // stored diameter still matches the one last held.
        if (diameter != Diameter) {
            Diameter = diameter;
            const double shank = 2.0 * store.ShankRadius / f;
            if (shank != ShankDiameter) ShankDiameter = shank;
            CDataExchange dx(this, FALSE);
            DDX_Text(&dx, kDiameter, Diameter);
            DDX_Text(&dx, kShankDiameter, ShankDiameter);
        }
    }
    CDialog::OnTimer(id);
}

void DOptions::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
}

void DOptions::OnDestroy() {
    PersistentWnd::SaveWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}

BOOL DOptions::PreTranslateMessage(MSG* msg) {
    // Returning TRUE marks the key as handled, so Escape does not reach the dialog and cancel it.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void DOptions::OnFitMeasOptions() {
    // Reads the fields first: UseShank decides the scanner box below, and the UpdateData at the
    // end writes all fields back.
    if (!UpdateData(TRUE)) return;
    Store& store = *m_link.Store;
    const double f = Factor();
    DFitOptions dialog(m_arm, m_link, this);
    dialog.LockCircle = store.LockCircleRadius;
    dialog.CircleRadius = store.CircleRadius / f;
    dialog.LockSphere = store.LockSphereRadius;
    dialog.SphereRadius = store.SphereRadius / f;
    dialog.SpacingMode = store.StreamSpacingMode;
    dialog.Increment = store.StreamSpatialIncrement / f;
    dialog.GoodThreshold = store.GuidedGoodThreshold / f;
    dialog.WorkingField = store.WorkingFieldThreshold / f;
    dialog.Samples = store.SamplesPerPoint;
    dialog.CloudInterval = store.CloudSendInterval;
    dialog.AutoIncrementCloud = store.AutoIncrementCloudName;
    // Shank and scanner exclude each other: with the shank box set, the scanner box starts clear
    // whatever the store says.
    dialog.ScannerAutoProx = UseShank ? 0 : (store.AutoProxUseScanner ? 1 : 0);
    dialog.Thinning = store.ThinningFactor;
    dialog.MinAngleFilter = store.MinAngleFilter ? 1 : 0;
    dialog.MinAngle = store.MinAngleDegrees;
    dialog.MaxDistance = store.MaxDistance / f;
    dialog.LineType = store.LineType;
    dialog.StartUpInMode = store.StartUpInMeasureMode;
    dialog.StartUpMode = store.StartUpMeasureMode;
    dialog.UnitName = UnitName();
    KovaArm& link = m_link;
    dialog.DefineTriggers = [&link] { link.DefineGeometryTriggersWithPicks(); };
    if (dialog.DoModal() != IDOK) return;

    store.LockCircleRadius = dialog.LockCircle;
    store.CircleRadius = dialog.CircleRadius * f;
    store.LockSphereRadius = dialog.LockSphere;
    store.SphereRadius = dialog.SphereRadius * f;
    if (dialog.SpacingMode >= 0) store.StreamSpacingMode = dialog.SpacingMode;
    store.StreamSpatialIncrement = dialog.Increment * f;
    store.GuidedGoodThreshold = dialog.GoodThreshold * f;
    store.WorkingFieldThreshold = dialog.WorkingField * f;
    store.SamplesPerPoint = dialog.Samples;
    // A period of no length (or one beyond the hour the timers take) would
    // re-arm the cloud timer at once, over and over: like a negative entry,
    // it keeps the period in force.
    if (dialog.CloudInterval > 0.0 && dialog.CloudInterval <= kMaxPeriod)
        store.CloudSendInterval = dialog.CloudInterval;
    store.AutoIncrementCloudName = dialog.AutoIncrementCloud;
    store.AutoProxUseScanner = dialog.ScannerAutoProx != 0;
    store.ThinningFactor = dialog.Thinning;
    store.MinAngleFilter = dialog.MinAngleFilter != 0;
    store.MinAngleDegrees = dialog.MinAngle;
    store.MaxDistance = dialog.MaxDistance * f;
    if (dialog.LineType >= 0) store.LineType = dialog.LineType;
    store.StartUpInMeasureMode = dialog.StartUpInMode;
    if (dialog.StartUpMode >= 0) store.StartUpMeasureMode = dialog.StartUpMode;
    // The other half of the exclusion: choosing the scanner clears the shank in the store and also
    // on screen, so that a later Default or OK does not bring it back.
    if (store.AutoProxUseScanner) {
        store.AutoProxUseShank = false;
        UseShank = 0;
        UpdateData(FALSE);
    }
}

// The values come from two places, the speech settings of the link and the store. WriteRegistry is
// called after all three speech values have been set, so that they are saved together.
void DOptions::OnSoundOptions() {
    Store& store = *m_link.Store;
    DSpeech dialog(m_arm, m_link, this);
    dialog.SpeechOn = m_link.Speech.SpeechOn ? 1 : 0;
    dialog.Server = m_link.Speech.ServerComputer;
    dialog.Port = m_link.Speech.ServerPort;
    dialog.Volume = store.ArmBeepVolume;
    dialog.SectionsTriggers = store.SoundForSectionsAndTriggers;
    dialog.AutoProxAlarm = store.AutoProxAlarm;
    if (dialog.DoModal() != IDOK) return;
    m_link.Speech.SpeechOn = dialog.SpeechOn != 0;
    m_link.Speech.ServerComputer = dialog.Server;
    m_link.Speech.ServerPort = dialog.Port;
    m_link.Speech.WriteRegistry();
    store.ArmBeepVolume = dialog.Volume;
    store.SoundForSectionsAndTriggers = dialog.SectionsTriggers;
    store.AutoProxAlarm = dialog.AutoProxAlarm;
}

void DOptions::OnVoxels() {
    Store& store = *m_link.Store;
    DVoxelSettings dialog(m_link, this);
    dialog.LoadFrom(store);
    if (dialog.DoModal() != IDOK) return;
    // The clouds are cleared before the new voxel settings go in, and only when the user accepts;
    // Cancel leaves both alone.
    m_arm.ClearClouds();
    dialog.StoreInto(store);
}

void DOptions::OnFrameDrive() {
    // The button is shown when there is a library and a connected arm, but the pointer is
    // dereferenced here, so it is tested again.
    if (theApp.JointSetLibrary) RunFrameDriveDialog(*theApp.JointSetLibrary);
}

void DOptions::OnJtDrive() {
    if (theApp.JointSetLibrary) RunJointDriveDialog(*theApp.JointSetLibrary);
}

void DOptions::OnViewUserNotes() {
    CString name;
    if (m_arm.IsFaroArm()) name = "Faro_UserNotes.txt";
    else if (m_arm.IsRomerArm()) name = "Romer_UserNotes.txt";
    else if (m_arm.IsDrellanArm()) name = "Qorrel_UserNotes.txt";
    const CString path = m_link.ProgramFolder + name;
    AfxMessageBox(path);
    DTextViewer viewer(this);
    viewer.FilePath = path;
    viewer.Hint = UserNotesHint(name);
    viewer.DoModal();
}

CString DOptions::UserNotesHint(const CString& fileName) {
    // The translated text comes from a language file: it is no format, so
    // only its first "%s" is taken for the file name and any other '%'
    // stays as written.
    std::string hint = TevLang(kUserNotesHint).str();
    // The two characters of the mark are replaced: "Open %s at 100%" with A.txt becomes "Open
    // A.txt at 100%". A text without the mark is returned as it is.
    const size_t at = hint.find("%s");
    if (at != std::string::npos) hint.replace(at, 2, fileName.str());
    return CString(hint);
}

// Returns IDCANCEL without showing anything when the link, the arm, the store or the units are
// missing. The caller's values change when the result is IDOK and at no other time; settings
// written by the dialog's own handlers are not undone by a cancel.
int RunOptionsDialogOn(OptionsDialogValues& values, CWnd* parent) {
    KovaArm* link = theApp.HostLink;
    ArmBase* arm = theApp.ArmDriver;
    if (!link || !arm || !link->Store || !link->Units) return IDCANCEL;

    DOptions dialog(*arm, *link, parent);
    dialog.UnitIndex = values.LengthUnitIndex;
    dialog.SampleUnit = values.LengthUnitName;
    dialog.PatchUnit = values.LengthUnitName;
    // Lengths arrive already in the user's unit and are copied without a factor, unlike those
    // taken from the store.
    dialog.SampleInterval = values.SampleIntervalDistance;
    dialog.TargetStartIndex = values.TargetNameStartIndex;
    dialog.Button1 = values.Button1Function;
    dialog.Button2 = values.Button2Function;
    dialog.Button3 = values.Button3Function;
    dialog.AutoDetect = values.AutoDetectProbe;
    dialog.AddPatchShift = values.AddPatchShift;
    dialog.PatchOffset = values.PatchShiftOffset;
    dialog.SendIntermediate = values.SendIntermediatePoints;
    dialog.UpdateGraphics = values.UpdateGraphicsWhenIdle;
    dialog.Diameter = values.ProbeDiameter;
    dialog.UseShank = values.AutoProxUseShank ? 1 : 0;
    dialog.ShankDiameter = values.ShankDiameter;
    dialog.MeasureRate = values.MeasurementRate;
    dialog.UpdateRate = values.UpdateRate;
    dialog.JointThreshold = values.JointUpdateThreshold;
    dialog.SendGeometries = values.SendGeometries;
    dialog.AuxPort = values.AuxiliaryPort;
    dialog.SendAllAsCloud = values.SendAllPointsAsCloud;
    dialog.StripeClouds = values.SendScanStripeClouds;
    dialog.SoftwareButtons = values.SoftwareArmButtons;

    const int result = dialog.DoModal();
    if (result != IDOK) return result;

    if (ValidUnit(dialog.UnitIndex)) values.LengthUnitIndex = dialog.UnitIndex;
    values.SendIntermediatePoints = dialog.SendIntermediate;
    // The interval, like the patch offset, goes back in the unit selected last, as OnUnitsChanged
    // has recalculated it. LengthUnitIndex above tells the caller which one.
    values.SampleIntervalDistance = dialog.SampleInterval;
    values.TargetNameStartIndex = dialog.TargetStartIndex;
    // A function that the lists do not offer (7 and 8, which Korvane sets)
    // shows as no selection; it goes back as it came rather than as -1.
    if (dialog.Button1 >= 0) values.Button1Function = dialog.Button1;
    if (dialog.Button2 >= 0) values.Button2Function = dialog.Button2;
    if (dialog.Button3 >= 0) values.Button3Function = dialog.Button3;
    values.AutoDetectProbe = dialog.AutoDetect;
    values.AddPatchShift = dialog.AddPatchShift;
    values.PatchShiftOffset = dialog.PatchOffset;
    values.UpdateGraphicsWhenIdle = dialog.UpdateGraphics;
    values.UpdateRate = dialog.UpdateRate;
    values.JointUpdateThreshold = dialog.JointThreshold;
    values.MeasurementRate = dialog.MeasureRate;
    values.AuxiliaryPort = dialog.AuxPort;
    values.SendAllPointsAsCloud = dialog.SendAllAsCloud;
    values.SendScanStripeClouds = dialog.StripeClouds;
    values.ProbeDiameter = dialog.Diameter;
    values.AutoProxUseShank = dialog.UseShank != 0;
    values.ShankDiameter = dialog.ShankDiameter;
    values.SendGeometries = dialog.SendGeometries;
    values.SoftwareArmButtons = dialog.SoftwareButtons;
    return result;
}
