/*
 * Provides the shared behaviour of a measuring arm, with a simulated arm as the default driver.
 * Poll refreshes the pose and joints; measuring code gathers readings in point groups or cloud
 * buffers, and the senders convert them with the link's factors, wrap them in packets and hand
 * them to the link's channel. Position, ProbeTransform, Joints and the stored names are shared by
 * these steps, so a send reports what the latest reading left there. CloudLock guards the cloud
 * buffers, and cloud packets that could not go are queued and retried before the next cloud.
 * Without a host link the senders return zero.
 */
#include "arm/ArmBase.h"

#include <algorithm>
#include <exception>

#include "platform/base/CException.h"

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "hostlink/KovaArm.h"
#include "modes/DSimScannerMeas.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/protocol/KovaIPMeasurement.h"
#include "platform/kova/util/DebugOutput.h"
#include "platform/kova/util/StringHelper.h"
#include "platform/ui/System.h"
#include "res/MainDialog.h"
#include "settings/Store.h"
#include "settings/Units.h"
#include "tools/EasyPadArmInterface.h"

FW_IMPLEMENT_DYNAMIC(ArmBase, CObject)

namespace {

// Unsent clouds are counted by points; a cloud without points is not worth
// keeping (the plain cloud goes out every tick, empty or not), and the list
// is bounded by entries as well.
constexpr size_t kMaxUnsentClouds = 256;
constexpr int kModelSamples = 30;

// Indexed by mode number, so the order is fixed: "Discrete" is 0, "Scanner" 13 and "Single Pt.
// Hole" 17. SetMeasureModeByName searches the same table. Too few strings would compile but leave
// null entries at the end.
const char* const kModeNames[kMeasureModeCount] = {
    "Discrete", "Stream", "Patch",   "Pin",   "Hole",    "Slot",         "Line", "Circle", "Plane",
    "Sphere",   "Section", "Frame",  "Batch", "Scanner", "Average", "Geom Trigger", "Cone", "Single Pt. Hole",
};

// Read from the application at each call and not cached. The result can be null, which is why
// callers leave early or fall back to fixed factors.
KovaArm* Link() { return theApp.HostLink; }

// The first count joint angles (zeros past the end of joints).
GenVec JointsOf(const GenVec& joints, int count) {
    // Asking for 6 from a three-joint vector gives the three angles and then three zeros; a
    // negative count gives an empty vector.
    GenVec out(count > 0 ? count : 0);
    for (int i = 0; i < out.GetSize() && i < joints.GetSize(); ++i) out[i] = joints[i];
    return out;
}

// Keeps a bad unit index from breaking off a send. By the time the factor is needed the packet has
// already been handed to the channel, and an exception here would cost the caller its result.
double UnitsPerInch(const KovaArm& link) {
    try {
        return link.Units->GetInchFactor();
    } catch (const CException&) {
        return 1.0;  // an index outside the table: Korvane's own unit
    }
}

}  // namespace

// ============================================================================
// Construction
// ============================================================================

ArmBase::ArmBase() {
    // The pose needs a defined value from the start, because HostProbingTransform copies it
    // without asking whether a reading has arrived.
    ProbeTransform.SetRotation(180, 0, 0);
    ProbeTransform.SetTranslation(Position);
    LastSentJoints.SetSize(JointCount);
    ::Store* store = Link() ? Link()->Store : nullptr;
    // The choice is made once, at construction: for the buttons to use the functions in the
    // settings, the host link must exist before the arm is created.
    if (store) {
        Buttons = std::make_unique<ArmButtons>(store->Button1Function, store->Button2Function, store->Button3Function);
    } else {
        Buttons = std::make_unique<ArmButtons>(m_unboundFunctions[0], m_unboundFunctions[1], m_unboundFunctions[2]);
    }
    CloudLock = std::make_unique<CriticalSectionWrapper>();
    Cloud = std::make_unique<KovaIPCloud>();
    StripeCloud = std::make_unique<KovaIPScanStripeCloud>();
    StripeCloudE57 = std::make_unique<KovaIPScanStripeCloudE57>();
    ModelCorrection = std::make_unique<ModelInfo>(kModelSamples);
}

// Scanner workers must have ended before this runs. The lock goes first and the clouds after it,
// so a late AddCloudPoint would go through an empty pointer.
ArmBase::~ArmBase() {
    DeletePointArrays();
    CloudLock.reset();
    Cloud->Empty();
    Cloud.reset();
    StripeCloud->Empty();
    StripeCloud.reset();
    StripeCloudE57->Empty();
    StripeCloudE57.reset();
    m_unsentClouds.clear();
    ModelCorrection.reset();
    Buttons.reset();
}

// ============================================================================
// Driver interface: the simulated arm
// ============================================================================

bool ArmBase::Connect(int jointCount) {
    // Korvane's table knows three-, six- and seven-axis arms; anything else
    // in a configuration is not an arm this program can drive.
    JointCount = jointCount > 0 && jointCount <= 16 ? jointCount : 6;
    // These sizes have to change together with JointCount: JointsMoved, JointsOf and the stored
    // points rely on them. A request for 7 gives 7 joints, while 0, -1 or 17 gives 6.
    Joints.SetSize(JointCount);
    LastSentJoints.SetSize(JointCount);
    ArmPoint::SetJointCount(JointCount);
    return true;
}

int ArmBase::Disconnect() { return 0; }

// Returns 0 when a stop is requested and 1 otherwise; the results of the individual reads are not
// consulted.
int ArmBase::Poll() {
    if (theApp.StopRequest) return 0;
    ReadPosition();
    // Without a link the family is -1, which matches none of the three numbers below, so joints,
    // buttons and status are read separately.
    const int family = Link() ? Link()->ArmFamily : -1;
    // These families deliver joints, buttons and status with the position.
    if (family != 8 && family != 12 && family != 13) {
        ReadJoints(true);
        ReadButtons();
        ReadStatus();
    }
    return 1;
}

bool ArmBase::IsReady() { return true; }
int ArmBase::ReadPosition() { return 1; }

// True advances the simulation. False asks whether joints are available along with a scan; the
// answer here is 0, which makes the cloud senders skip their live update unless the arm is a
// trigger-scan arm.
int ArmBase::ReadJoints(bool step) {
    if (!step) return 0;
    // The angle is kept in a member, so successive polls keep moving the joints by 0.1 and
    // JointsMoved sees a change once its threshold is passed.
    const double t = SimJointAngle += 0.1;
    const int c = Link() ? Link()->InstrumentTypeCode : 0;
    double j[6];
    int count = 6;
    auto set = [&](double a, double b, double c3, double d, double e, double f) {
        j[0] = a, j[1] = b, j[2] = c3, j[3] = d, j[4] = e, j[5] = f;
    };
    // Instrument types differ in zero offsets and turning directions. With t = 10, code 86 gives
    // 170, 80, -10, 80, 10, 10. Unlisted codes, and the 0 used without a link, take the last
    // branch: 100, 100, 190, 100, -10, -10.
    if (c == 13 || c == 14) {
        set(t + 90, -t - 90, t, t + 270, t, t);
    } else if (c == 10 || c == 25 || c == 26 || c == 27 || c == 34 || c == 35) {
        set(t - 90, t - 90, t, t - 90, -t, -t);
    } else if (c == 5) {
        set(t - 90, t - 90, t - 90, t, t, t + 90);
    } else if (c == 38) {
        set(t, t, t + 15, 0, 0, 0);
        // Limits the copy below to the first three angles, although set fills six.
        count = 3;
    } else if (c >= 47 && c <= 56) {
        set(t, t + 90, t, t + 90, -t, t);
    } else if (c == 86) {
        set(180 - t, 90 - t, -t, 90 - t, t, t);
    } else if ((c >= 79 && c <= 84) || (c >= 92 && c <= 103)) {
        set(t + 90, t + 90, t, t + 90, -t, -t);
    } else {
        set(t + 90, t + 90, t + 180, t + 90, -t, -t);
    }
    // Both limits are needed: a three-joint arm must not be written past its end, and a
    // seven-joint arm keeps its seventh value because at most six are simulated.
    for (int i = 0; i < count && i < Joints.GetSize(); ++i) Joints[i] = j[i];
    return 1;
}

int ArmBase::ReadStatus() { return 1; }
int ArmBase::ReadButtons() { return 1; }
int ArmBase::GetButtonPress(int, int*) { return 0; }

// These answers steer shared code elsewhere. With all of them false, a mode change stops no
// scanner, model samples carry the probe transform, and a cloud is followed by a live update when
// ReadJoints(false) says so.
bool ArmBase::IsRomerArm() { return false; }
bool ArmBase::IsFaroArm() { return false; }
bool ArmBase::IsSensorArm() { return false; }
bool ArmBase::IsProbeIdArm() { return false; }
bool ArmBase::IsDrellanArm() { return false; }
bool ArmBase::IsLiveUpdateArm() { return false; }
bool ArmBase::IsColourButtonArm() { return false; }
bool ArmBase::IsTriggerScanArm() { return false; }
bool ArmBase::IsRdsArm() { return false; }

void ArmBase::ReportArmInfo() {}
int ArmBase::ShowControlPanel() { return 0; }

// Without a scanner of its own the arm runs the simulated scanner, modally.
int ArmBase::StartScanner() { return RunSimulatedScanner(); }

int ArmBase::StopScanner() { return 0; }
void ArmBase::ShowStatusText(CString) {}
bool ArmBase::SwitchToProbe() { return false; }
bool ArmBase::SwitchToScanner() { return false; }

void ArmBase::EditArmSettings() {
    // The same path as the user's click, so the button's own action runs.
    CTarrowDlg* dialog = MainDialog();
    // The dialog object can exist without a window. SendMessage is synchronous, so this method
    // returns after the button's command has been handled.
    if (!dialog || !dialog->m_hWnd) return;
    CWnd* button = dialog->GetDlgItem(res::kEditSettings);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(res::kEditSettings, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
}

// ShowStreamSettings and ShowOffsetFrameSettings run their dialogs and are
// defined with them (tools/).

bool ArmBase::StartPipeProbe() { return false; }
bool ArmBase::StopPipeProbe() { return false; }
int ArmBase::PipeProbeCommand() { return 0; }
int ArmBase::GetSensedProbeId() { return 0; }
int ArmBase::GetButtonCount() { return 2; }
void ArmBase::SetProbe(int) {}

// Accepts whatever probe is mounted. ProbeValid has to be true, or AddModelCorrectionSample takes
// no samples.
int ArmBase::CheckProbe() {
    ProbeValid = true;
    return 1;
}

void ArmBase::SetProbeAutoDetect(bool) {}

// Reports success without a link too, although the volume is then not stored.
int ArmBase::SetBeepVolume(int volume) {
    if (Link()) Link()->Store->ArmBeepVolume = volume;
    return 1;
}

int ArmBase::ArmBeep(int frequency, int milliseconds) {
    // Negative values are raised to zero before the cast: a duration of -1 would otherwise turn
    // into 4294967295 milliseconds.
    Beep(static_cast<DWORD>(std::max(frequency, 0)), static_cast<DWORD>(std::max(milliseconds, 0)));
    return 1;
}

void ArmBase::PlayBeepPattern(int) {}
int ArmBase::IsMouseMode() { return 0; }
void ArmBase::SetMouseMode(bool) {}
void ArmBase::ToggleMouseMode() {}
bool ArmBase::GetFrame(Transform&) { return false; }
bool ArmBase::DriveToFrame(const Transform&) { return false; }
bool ArmBase::GetJoints(GenVec&) { return false; }
bool ArmBase::DriveToJoints(const GenVec&) { return false; }
void ArmBase::StartArmCalibration() {}
void ArmBase::ShowArmUtility() {}
void ArmBase::ShowCalSet() {}

// ============================================================================
// Point groups
// ============================================================================

ArmPointArray* ArmBase::GetPointArray(int index) {
    // The pointer is borrowed. Appending groups leaves it valid, since the vector holds owning
    // pointers to separately allocated groups, but erasing or deleting the group ends it.
    if (index < 0 || index >= GetPointArrayCount()) return nullptr;
    return PointArrays[static_cast<size_t>(index)].get();
}

ArmPointArray* ArmBase::GetCurrentPointArray() { return GetPointArray(CurrentPointArray); }

// Returns the index of the new group without selecting it; CurrentPointArray is left to the
// caller.
int ArmBase::AppendPointArray() {
    PointArrays.push_back(std::make_unique<ArmPointArray>());
    return GetPointArrayCount() - 1;
}

// Returns -1 when there is no group to take the reading. With two groups, index 2 creates a third
// and stores the point there, while index 3 or -1 is refused.
int ArmBase::AddPoint(const Vector& position, const Vector& direction, const GenVec& joints) {
    if (CurrentPointArray < 0) return -1;
    // A mode that advanced the index after accepting a feature but has not
    // yet appended the new group: the reading is kept in the group it will
    // read. An index further out is not a group anyone will look at.
    if (CurrentPointArray == GetPointArrayCount()) AppendPointArray();
    ArmPointArray* group = GetCurrentPointArray();
    if (!group) return -1;
    ArmPoint point(position, direction, joints);
    const double scale = Link() ? Link()->GetInstrumentScaleFactor() : 1.0;
    // The cast picks the coordinate part of the point, so the instrument scale changes the
    // position and leaves the direction and joint angles alone.
    static_cast<Vector&>(point) *= scale;
    return group->Add(point);
}

int ArmBase::AddCurrentPoint() { return AddPoint(Position, ProbeDirection, Joints); }

// Returns the index of the point that is now last. Three points give 1; a single point gives -1,
// the same answer as when there was nothing to remove.
int ArmBase::RemoveLastPoint() {
    ArmPointArray* group = GetCurrentPointArray();
    if (!group || group->IsEmpty()) return -1;
    group->RemoveAt(group->GetSize() - 1);
    return group->GetSize() - 1;
}

// An empty group is left in place. CurrentPointArray does not move, so afterwards it names the
// following group or, if the last one was erased, the position just past the end, where AddPoint
// appends a new group.
void ArmBase::RemoveCurrentPointArray() {
    ArmPointArray* group = GetCurrentPointArray();
    if (!group || group->IsEmpty()) return;
    PointArrays.erase(PointArrays.begin() + CurrentPointArray);
}

// Empties the groups but keeps them and the current index, so group numbers held elsewhere stay
// usable; DeletePointArrays removes the groups themselves.
void ArmBase::ClearPoints() {
    for (auto& group : PointArrays) group->RemoveAll();
    OutlinePoints.clear();
}

void ArmBase::DeletePointArrays() {
    const bool had = !PointArrays.empty();
    PointArrays.clear();
    OutlinePoints.clear();
    // With no groups to delete the index keeps its value, including a negative one that makes
    // AddPoint refuse readings.
    if (had) CurrentPointArray = 0;
}

void ArmBase::ScalePointArrays(double factor) {
    for (auto& group : PointArrays) group->Scale(factor);
}

namespace {
// Appends scaled copies and leaves the source points unchanged. A group of two points appended to
// itself ends with four, the last two scaled; testing the live size in the loop would then never
// end.
void AppendWithFactor(const ArmPointArray& from, ArmPointArray& to, double factor) {
    // Counted first: from and to may be the same group.
    const int count = from.GetSize();
    for (int i = 0; i < count; ++i) {
        ArmPoint point = from.GetAt(i);
        static_cast<Vector&>(point) *= factor;
        to.Add(point);
    }
}
}  // namespace

// Metres to host units. Without a link the inch is assumed: 0.0254 becomes 1.
void ArmBase::AppendScaledPoints(const ArmPointArray& from, ArmPointArray& to) {
    AppendWithFactor(from, to, Link() ? Link()->MetresToHost : 1.0 / 0.0254);
}

// The reverse of AppendScaledPoints, with the same inch fallback: 1 becomes 0.0254.
void ArmBase::AppendPointsFromHostUnits(const ArmPointArray& from, ArmPointArray& to) {
    AppendWithFactor(from, to, Link() ? Link()->HostToMetres : 0.0254);
}

// On false, average and spread keep what the caller had in them. A single point is returned as it
// stands with zero spread, since one reading has no deviation to compute.
bool ArmBase::GetAveragePoint(int index, Vector& average, double& spread) {
    ArmPointArray* group = GetPointArray(index);
    if (!group || group->IsEmpty()) return false;
    if (group->GetSize() == 1) {
        average = group->GetAt(0).GetPosition();
        spread = 0.0;
        return true;
    }
    average = group->GetAverage();
    Vector deviation;
    group->GetStdDev(deviation);
    // One figure for all three axes: deviations of 0.03, 0.04 and 0 give a spread of 0.05.
    spread = deviation.Length();
    return true;
}

// Normalising the sum makes a division by the count unnecessary: (0,0,1) and (0,1,0) add to
// (0,1,1) and give about (0, 0.707, 0.707). An empty group, or directions that cancel out, give a
// default vector, so callers need to allow for no direction.
Vector ArmBase::GetAverageProbeDirection() {
    Vector sum;
    if (ArmPointArray* group = GetCurrentPointArray()) {
        for (int i = 0; i < group->GetSize(); ++i) sum += group->GetAt(i).Direction;
    }
    if (!sum.Normalize()) return Vector();
    return sum;
}

// ============================================================================
// Names
// ============================================================================

bool ArmBase::EnsureDefaultNames() {
    // Returns true when a name was filled in. The dialog fields are not touched here, so a caller
    // that wants them to agree has to call RefreshTargetNames.
    KovaArm* link = Link();
    if (!link) return false;
    bool set = false;
    if (link->Store->GroupName.IsEmpty()) {
        link->Store->GroupName = "Main";
        set = true;
    }
    if (link->Store->PointName.IsEmpty()) {
        link->Store->PointName = "1";
        set = true;
    }
    return set;
}

// Copies the dialog's fields into the settings, the opposite way to RefreshTargetNames. The order
// matters when both are used: refreshing first replaces text that was typed but not yet stored.
void ArmBase::CommitDialogNames() {
    if (CTarrowDlg* dialog = MainDialog()) dialog->StoreNames();
}

void ArmBase::RefreshTargetNames() {
    CTarrowDlg* dialog = MainDialog();
    if (!dialog) return;
    dialog->RefreshNamesFromStore();
    // A remote panel shows the names too (nothing goes while none is there).
    dialog->PushNamesToRemote();
}

// Changes name in place. The refresh reads the settings, so the dialog shows the new value when
// name refers to a settings field and not to a caller's copy.
void ArmBase::IncrementName(CString& name, int delta) {
    if (StringHelper::IncrementName(name, delta)) RefreshTargetNames();
}

void ArmBase::AdvanceGroupName() {
    KovaArm* link = Link();
    if (!link || !link->Store->AutoIncrementCloudName) return;
    // The point name is reset before the group steps on, because IncrementName refreshes the
    // dialog and the remote panel at once and they would otherwise show the new group with the old
    // point.
    link->Store->PointName = "P1";
    IncrementName(link->Store->GroupName, 1);
}

// ============================================================================
// Modes and host-driven runs
// ============================================================================

CString ArmBase::MeasureModeName(int mode) {
    // Mode 13 gives "Scanner"; a number outside the table gives an empty string.
    if (mode < 0 || mode >= kMeasureModeCount) return CString();
    return kModeNames[mode];
}

bool ArmBase::SetMeasureMode(int mode) {
    if (mode < 0 || mode >= kMeasureModeCount) return false;
    // Sensor, trigger-scan and RDS arms have their scanner stopped, with a short delay, before
    // another mode is shown. The result of StopScanner is not looked at, so the mode changes even
    // if stopping reports nothing done. Selecting the scanner mode itself skips this.
    if (mode != kMeasureModeScanner && (IsSensorArm() || IsTriggerScanArm() || IsRdsArm())) {
        StopScanner();
        Delay(0.1, 1);
    }
    if (CTarrowDlg* dialog = MainDialog()) {
        dialog->MeasureMode = mode;
        dialog->ShowMeasureMode();
    } else if (KovaArm* link = Link()) {
        // No dialog to show it yet: the dialog starts in the stored mode.
        link->Store->MeasureMode = mode;
    }
    return true;
}

// The first matching name wins. The message is written when no name matches and otherwise keeps
// its earlier text, so the return value is the thing to test.
bool ArmBase::SetMeasureModeByName(const CString& name, CString& message) {
    for (int mode = 0; mode < kMeasureModeCount; ++mode) {
        if (StringHelper::NameCompare(name, kModeNames[mode])) return SetMeasureMode(mode);
    }
    message = CString::Formatted("Could not find valid mode to match requested '%s'.", name.c_str());
    return false;
}

bool ArmBase::SetMeasureModeByName(const CString& name) {
    CString message;
    return SetMeasureModeByName(name, message);
}

// Asks the dialog and not the settings, so the name is empty until the dialog exists, even if
// SetMeasureMode has already stored a mode.
CString ArmBase::GetMeasureModeName() {
    CTarrowDlg* dialog = MainDialog();
    return dialog ? MeasureModeName(dialog->MeasureMode) : CString();
}

// Closes the dialogs of a host-driven run and undoes what a guided run changed. It can be called
// with neither dialog open; then it stops the audible error and returns.
void ArmBase::FinishHostRequest() {
    KovaArm* link = Link();
    if (link) link->StopAudibleError();
    if (AutoProxDialog && AutoProxDialog->m_hWnd && AutoProxDialog->IsWindow()) {
        CancelModeDialog(AutoProxDialog);
        AutoProxDialog = nullptr;
    }
    // What follows belongs to a guided run. Without a guide dialog the view, the query interval
    // and the measuring mode are left as they are.
    if (!GuideDialog) return;
    CancelModeDialog(GuideDialog);
    GuideDialog = nullptr;
    // Tested this late so that both dialogs are closed even when the link is gone.
    if (!link) return;
    // Korvane's view stops following the nominals of the guided run.
    KovaIPServoView view;
    view.Mode = 1;
    link->Channel.SendPacket(view);
    link->Store->MeasureQueryInterval = 0.01;
    // The button legends, the restart of the saved mode and the poll timers
    // are the host link's and the main dialog's part of this ending.
    if (InterfaceActive) {
        // The saved name goes through the ordinary lookup; if it matches no mode, the present mode
        // stays.
        SetMeasureModeByName(link->SavedModeName);
    } else if (CTarrowDlg* dialog = MainDialog()) {
        dialog->ShowMeasureMode();
    }
}

void ArmBase::SetAutoProximity(const KovaIPAutoMeasProximity& request) {
    KovaArm* link = Link();
    if (!link) return;
    // The request has two possible homes. With the scanner setting on it is kept in the arm, where
    // SendAutoProxPoints checks cloud points against it. Otherwise it goes to the open dialog's
    // checker; dynamic_cast gives null for a missing dialog or one of another kind, and the
    // request is then dropped.
    if (link->Store->AutoProxUseScanner) {
        AutoProximity = request;
    } else if (auto* owner = dynamic_cast<AutoProxCheckerOwner*>(AutoProxDialog)) {
        KovaIPAutoMeasProximity& checker = owner->GetProximityChecker();
        checker.Clear();
        checker = request;
    }
}

// The incoming frame is the left operand, and swapping the two would generally give another pose.
// SendFramePacket calls this before scaling to host units, so the stored offset is combined in the
// arm's own length unit.
Transform ArmBase::ApplyOffsetFrame(const Transform& in) {
    KovaArm* link = Link();
    return link ? in.Multiply(link->Store->OffsetFrame) : in;
}

void ArmBase::UpdateEasyPad() {
    KovaArm* link = Link();
    EasyPadArmInterface* pad = theApp.EasyPad;
    if (!link || !pad || !pad->IsEnabled()) return;
    // Position and radius must share a unit, and both are in host units here.
    pad->ProcessProbePosition(Position * link->MetresToHost, HostProbeRadius());
}

// Pairs the current joint angles with the probe pose. Samples are taken when the correction is
// switched on and the probe is valid, and they are sent once AddSample returns true.
void ArmBase::AddModelCorrectionSample() {
    KovaArm* link = Link();
    if (!link || !link->Store->AutoCorrectModel || !ProbeValid) return;
    const Transform probing = HostProbingTransform();
    JointOffsetCalItem item;
    // An arm that reports its frame with every position lets Korvane take
    // the frame from there.
    if (!IsLiveUpdateArm()) item.SetProbeTransform(probing);
    item.Position = probing.GetTranslation();
    item.JointAngles = JointsOf(Joints, JointCount);
    if (ModelCorrection->AddSample(item)) ModelCorrection->SendSamples();
}

void ArmBase::ResetModelCorrection() { ModelCorrection->Reset(); }

// ============================================================================
// Senders
// ============================================================================

double ArmBase::HostProbeRadius() const {
    KovaArm* link = Link();
    // ProbeDiameter is in metres. At 0.006 m and a factor of 39.37 per metre the radius is 0.006 x
    // 39.37 x 0.5, about 0.118 inch.
    return link ? link->Store->ProbeDiameter * link->MetresToHost * 0.5 : 0.0;
}

Transform ArmBase::HostProbingTransform() const {
    // Scales a copy. ProbeTransform has to stay in metres, since scaling the member would multiply
    // it again with each send.
    Transform probing = ProbeTransform;
    probing.Scale(Link() ? Link()->MetresToHost : 1.0 / 0.0254);
    return probing;
}

// The link is dereferenced without a test, so callers check it first. They also add the group, the
// target and the data items themselves.
void ArmBase::FillPointMeasurement(KovaIPMeasurement& measurement, bool noRadius, int flag) const {
    const ::Store& store = *Link()->Store;
    const double r = HostProbeRadius();
    measurement.CollectionName = store.CollectionName;
    // noRadius clears Radius1 alone; Radius2 still carries the real probe radius.
    measurement.Radius1 = noRadius ? 0.0 : r;
    measurement.Radius2 = r;
    measurement.Flag = flag;
    if (!Connected) measurement.Notes.Add("Simulation:");
    for (const CString& note : store.MeasurementNotes) measurement.Notes.Add(note);
}

// Broadcasts the pose and the position over UDP, separately from the packet channel; the senders
// call it whether or not their packet went out. The link must not be null.
void ArmBase::BlastPosition(const Transform& probing, const Vector& hostPosition) {
    KovaArm* link = Link();
    const double inchFactor = UnitsPerInch(*link);
    link->Blast6dUDPData(probing, inchFactor, 1.0, -1.0);
    link->Blast3dUDPData(hostPosition, inchFactor, -1.0);
}

// The common path of SendPoint, SendPointNamed and SendPointWithGroupSuffix, which differ in the
// names they pass, the flag and whether the stored point name moves on.
int ArmBase::SendSinglePoint(const Vector& position, const CString& group, const CString& target, int flag,
                             bool noRadius, bool withJoints, bool advanceName) {
    KovaArm* link = Link();
    if (!link) return 0;
    ::Store& store = *link->Store;
    const Vector hostPosition = position * link->MetresToHost;
    // This setting diverts the point into the cloud buffer. The group, target, flag, radius and
    // joints passed in are then unused, the point name does not advance, and the result is that of
    // the cloud send.
    if (store.SendAllPointsAsCloud) {
        AddCloudPoint(KovaIPCloudBlockPt(hostPosition.x, hostPosition.y, hostPosition.z));
        return CheckAndSendScannerCloud(1, false);
    }
    KovaIPMeasurement measurement;
    FillPointMeasurement(measurement, noRadius, flag);
    measurement.GroupName = group;
    measurement.TargetName = target;
    const Transform probing = HostProbingTransform();
    KovaIPMeasDataCMM data;
    data.Position = hostPosition;
    data.SetProbingTransform(probing);
    if (withJoints) data.JointAngles = JointsOf(Joints, JointCount);
    measurement.AddDataItem(data);
    const int sent = link->Channel.SendPacket(measurement);
    measurement.ReleaseDataItems();
    if (!sent) kova::DebugOutput("point " + group + "/" + target + " could not be sent to Korvane");
    // Comes after the packet is built and sent, and runs even if the send failed, so the next
    // point gets a new name either way.
    if (advanceName) IncrementName(store.PointName, store.PointNameIncrement);
    BlastPosition(probing, hostPosition);
    return sent;
}

int ArmBase::SendPoint(const Vector& position, bool noRadius, bool withJoints) {
    KovaArm* link = Link();
    if (!link) return 0;
    // Copies: the point name advances after the send.
    const CString group = link->Store->GroupName;
    const CString target = link->Store->PointName;
    return SendSinglePoint(position, group, target, 0, noRadius, withJoints, true);
}

int ArmBase::SendCurrentPoint(bool noRadius) { return SendPoint(Position, noRadius, true); }

// Uses the caller's names and leaves the stored point name where it is, so named points do not
// disturb the running numbering.
int ArmBase::SendPointNamed(const Vector& position, const CString& group, const CString& target, bool noRadius,
                            bool withJoints) {
    return SendSinglePoint(position, group, target, 1, noRadius, withJoints, false);
}

int ArmBase::SendPointWithGroupSuffix(const Vector& position, const CString& suffix, bool noRadius,
                                      bool withJoints) {
    KovaArm* link = Link();
    if (!link) return 0;
    CString group = link->Store->GroupName;
    // Works on a copy of the stored name: group "Main" with suffix "A" is sent as "Main A", and
    // the setting stays "Main".
    if (!suffix.IsEmpty()) group += " " + suffix;
    const CString target = link->Store->PointName;
    return SendSinglePoint(position, group, target, 0, noRadius, withJoints, true);
}

// Sends the group as one measurement with an item per point. Position, joints and direction come
// from the stored points and not from the arm's present pose.
int ArmBase::SendPointArray(const ArmPointArray& points, const CString& target, bool noRadius) {
    KovaArm* link = Link();
    // An empty group has to leave here, because the broadcast below reads the first data item.
    if (!link || points.IsEmpty()) return 0;
    const ::Store& store = *link->Store;
    const double toHost = link->MetresToHost;
    if (store.SendAllPointsAsCloud) {
        for (int i = 0; i < points.GetSize(); ++i) {
            const Vector p = points.GetAt(i).GetPosition() * toHost;
            AddCloudPoint(KovaIPCloudBlockPt(p.x, p.y, p.z));
        }
        return CheckAndSendScannerCloud(1, false);
    }
    KovaIPMeasurement measurement;
    FillPointMeasurement(measurement, noRadius, 1);
    measurement.GroupName = store.GroupName;
    measurement.TargetName = target;
    for (int i = 0; i < points.GetSize(); ++i) {
        const ArmPoint& point = points.GetAt(i);
        KovaIPMeasDataCMM data;
        data.Position = point.GetPosition() * toHost;
        data.JointAngles = point.JointAngles;
        data.SetProbingDirection(point.Direction);
        measurement.AddDataItem(data);
    }
    const int sent = link->Channel.SendPacket(measurement);
    if (!sent) kova::DebugOutput("points of " + store.GroupName + "/" + target + " could not be sent to Korvane");
    // Broadcasts the first point alone. It has to come before ReleaseDataItems, since it reads the
    // position out of the measurement.
    link->Blast3dUDPData(measurement.DataItems.front().Position, UnitsPerInch(*link), -1.0);
    measurement.ReleaseDataItems();
    return sent;
}

// Besides answering, this records the present joints when it returns true, so a second call
// without movement gives false.
bool ArmBase::JointsMoved() {
    KovaArm* link = Link();
    if (JointCount < 1 || !link) return false;
    const double threshold = link->Store->JointUpdateThreshold;
    for (int i = 0; i < JointCount && i < Joints.GetSize(); ++i) {
        // A joint the last update did not carry has moved from nothing.
        const double last = i < LastSentJoints.GetSize() ? LastSentJoints[i] : 0.0;
        const double change = Joints[i] - last;
        // A change equal to the threshold does not count. The baseline stays put while the answer
        // is false, so slow movement adds up: at a threshold of 0.05 and steps of 0.02, the third
        // call sees 0.06 and returns true.
        if (change > threshold || -change > threshold) {
            LastSentJoints = Joints;
            return true;
        }
    }
    return false;
}

int ArmBase::SendLiveUpdate(bool noRadius) {
    KovaArm* link = Link();
    // JointsMoved sits behind the link test because it records the joints as it answers. After a
    // failed send the next update therefore waits until a joint passes the threshold again.
    if (!link || !JointsMoved()) return 0;
    // The position the driver starts with, before any reading: no probe yet.
    if (Position.y == 0.0 && Position.z == 0.0) return 0;
    const Transform probing = HostProbingTransform();
    const Vector hostPosition = Position * link->MetresToHost;
    KovaIPMeasDataCMM data;
    data.Position = hostPosition;
    data.JointAngles = JointsOf(Joints, JointCount);
    data.SetProbingTransform(probing);
    KovaIPUpdate update;
    // Here noRadius clears both radii, unlike in a point measurement.
    const double r = noRadius ? 0.0 : HostProbeRadius();
    update.Radius1 = r;
    update.Radius2 = r;
    update.AddDataItem(data);
    const int sent = link->Channel.SendPacket(update);
    BlastPosition(probing, hostPosition);
    return sent;
}

// withNotes controls more than the note: the offset frame and the script run after the frame also
// depend on it.
int ArmBase::SendFramePacket(const Transform& frame, const CString& name, int kind, bool withNotes) {
    KovaArm* link = Link();
    if (!link) return 0;
    const ::Store& store = *link->Store;
    KovaIPGeomFrame packet;
    packet.Kind = kind;
    packet.Name = name;
    packet.CollectionName = store.CollectionName;
    packet.Mode = 1;
    // The offset is applied first and the scaling follows, because the frame passed in is in
    // metres and the product has to be converted as a whole.
    Transform hostFrame = withNotes && store.UseOffsetFrame ? ApplyOffsetFrame(frame) : frame;
    hostFrame.Scale(link->MetresToHost);
    packet.Frame = hostFrame;
    packet.Radius1 = packet.Radius2 = HostProbeRadius();
    if (withNotes) {
        packet.Notes.Add(CString::Formatted(store.UseOffsetFrame ? "OFFSET Frame from %s interface" : "Frame from %s interface",
                                            link->InstrumentShortName.c_str()));
    }
    const int sent = link->Channel.SendPacket(packet);
    BlastPosition(hostFrame, hostFrame.GetTranslation());
    // The run request follows the frame on the same channel. It goes even if the frame did not,
    // and its own result is ignored: the return value speaks for the frame alone.
    if (withNotes && store.UseOffsetFrame && store.RunJxAfterFrame) {
        KovaPPRunJx run;
        run.FilePath = store.JxFilePath;
        run.Mode = 1;
        link->Channel.SendPacket(run);
    }
    return sent;
}

int ArmBase::SendFrame(const CString& name, int kind) { return SendFramePacket(ProbeTransform, name, kind, true); }

int ArmBase::SendFrameAt(const Transform& frame, const CString& name, int kind) {
    return SendFramePacket(frame, name, kind, true);
}

// Sends the bare probe pose: no name, collection, note or offset frame, unlike SendFrame.
int ArmBase::SendProbeFrame() {
    KovaArm* link = Link();
    if (!link) return 0;
    KovaIPGeomFrame packet;
    packet.Kind = 1;
    packet.Mode = 1;
    const Transform probing = HostProbingTransform();
    packet.Frame = probing;
    packet.Radius1 = packet.Radius2 = HostProbeRadius();
    const int sent = link->Channel.SendPacket(packet);
    BlastPosition(probing, probing.GetTranslation());
    return sent;
}

int ArmBase::SendCurrentFrameMeasurement() {
    KovaArm* link = Link();
    if (!link) return 0;
    const Transform probing = HostProbingTransform();
    const Vector hostPosition = Position * link->MetresToHost;
    KovaIPGeomFrame frame;
    frame.CollectionName = link->Store->CollectionName;
    frame.Kind = 1;
    frame.Frame = probing;
    frame.Radius1 = frame.Radius2 = HostProbeRadius();
    KovaIPMeasDataCMM data;
    data.Position = hostPosition;
    data.JointAngles = JointsOf(Joints, JointCount);
    // The joint data and the frame go in one call, the data first. The pointers refer to local
    // packets, which stay alive until the call returns.
    const int sent = link->Channel.SendPackets({&data, &frame});
    BlastPosition(probing, hostPosition);
    return sent;
}

// ============================================================================
// Outline of the first group
// ============================================================================

void ArmBase::ProjectPointsToFrame(const Transform& frame) {
    // Cleared first, so a missing group or a frame that cannot be inverted leaves an empty outline
    // and not the previous one.
    OutlinePoints.clear();
    ArmPointArray* group = GetPointArray(0);
    if (!group) return;
    Transform inverse;
    try {
        inverse = frame.Inverse();
    } catch (const CException&) {
        return;  // a frame without a plane to project into
    }
    for (int i = 0; i < group->GetSize(); ++i) {
        // Moves the point into the frame's coordinates and drops the height: for an unrotated
        // frame at (1,0,0), the point (3,2,5) becomes (2,2).
        const Vector p = inverse.TransformPoint(group->GetAt(i).GetPosition());
        OutlinePoints.push_back(std::make_unique<Vector2D>(p.x, p.y));
    }
    CWordArray indices;
    ComputeOutline(indices);
    // With three points or fewer, or when no outline was computed, the projected points remain as
    // they are, in the order they were measured.
    if (OutlinePoints.size() <= 3 || indices.IsEmpty()) return;
    // Built as a separate list, because the indices refer to positions in OutlinePoints; that list
    // is replaced once the copying is done.
    std::vector<std::unique_ptr<Vector2D>> outline;
    for (WORD index : indices) {
        if (index < OutlinePoints.size()) outline.push_back(std::make_unique<Vector2D>(*OutlinePoints[index]));
    }
    OutlinePoints = std::move(outline);
}

// Finds the convex outline by walking from corner to corner: a line between two points is an edge
// when the other points lie on one side of it. Returns 1 with indices untouched for three points
// or fewer, and 0 when there are too many points. Each corner can cost n x n tests, so the work
// grows up to the cube of n.
int ArmBase::ComputeOutline(CWordArray& indices) {
    const size_t n = OutlinePoints.size();
    if (n <= 3) return 1;
    // The walk appends to the list; whatever a caller left in it would be
    // taken for corners already visited (and might not even index a point).
    indices.RemoveAll();
    // The list is already empty at this point, so ProjectPointsToFrame keeps the projected points
    // unreduced.
    if (n > static_cast<size_t>(kMaxOutlinePoints)) return 0;
    const auto P = [this](size_t i) -> const Vector2D& { return *OutlinePoints[i]; };

    // The point farthest from the origin is bound to be a corner of the outline, which gives the
    // walk a valid start. On a tie the first one is kept.
    size_t start = 0;
    for (size_t i = 1; i < n; ++i)
        if (P(i).Length() > P(start).Length()) start = i;
    std::vector<bool> used(n, false);
    indices.Add(static_cast<WORD>(start));
    used[start] = true;

    bool appended = true;
    while (appended) {
        appended = false;
        const size_t c = indices.back();
        for (size_t k = 0; k < n; ++k) {
            if (k == c || used[k]) continue;
            // d runs from the current corner to the candidate and m is perpendicular to it. For
            // (0,0), (2,0), (2,2), (0,2), (1,1) the walk starts at index 2. Candidate 0 has points
            // on both sides and fails; candidate 1 has the rest on one side and is taken. Then
            // come 0 and 3, and the inner point 4 is left out.
            const Vector2D d = P(k) - P(c);
            const Vector2D m(-d.y, d.x);
            int side = 0;
            bool oneSide = true;
            for (size_t j = 0; j < n && oneSide; ++j) {
                if (j == k || j == c) continue;
                // A product of exactly zero, a point on the line itself, counts as the negative
                // side.
                const int sign = (P(j) - P(k)).Dot(m) > 0 ? 1 : -1;
                if (side == 0) side = sign;
                else if (sign != side) oneSide = false;
            }
            if (oneSide) {
                indices.Add(static_cast<WORD>(k));
                // Marking the corner keeps the walk from turning back, and it guarantees an end:
                // at most n corners can be added.
                used[k] = true;
                appended = true;
                break;
            }
        }
    }
    return 1;
}

// ============================================================================
// Scanner clouds
// ============================================================================

bool ArmBase::StripeMode() const {
    KovaArm* link = Link();
    // Both conditions are needed, so auto-proximity checking, which requires ScanToCloud to be
    // off, cannot meet stripe mode.
    return link && link->Store->SendScanStripeClouds && ScanToCloud;
}

int ArmBase::GetThinningFactor() const {
    KovaArm* link = Link();
    const int factor = link ? link->Store->ThinningFactor : 1;
    // The result is at least 1: a setting of 3 stays 3, while 0 or -2 becomes 1.
    return factor > 0 ? factor : 1;
}

void ArmBase::AddCloudPoint(const KovaIPCloudBlockPt& point) {
    // CheckAndSendScannerCloud holds the same lock for its whole send, so a producer waits here
    // meanwhile and its point lands in the emptied buffer.
    CriticalSectionWrapper::Hold hold(*CloudLock);
    Cloud->AddPoint(point);
}

// Opening a stripe and emptying the clouds take the lock as well: a scanner
// worker may be appending to the same clouds at that moment.
void ArmBase::AddStripe() {
    CriticalSectionWrapper::Hold hold(*CloudLock);
    StripeCloud->AddStripe();
}

void ArmBase::AddStripePoint(const KovaIPScanStripePoint& point) {
    CriticalSectionWrapper::Hold hold(*CloudLock);
    StripeCloud->AddPoint(point.x, point.y, point.z);
}

void ArmBase::AddStripeE57() {
    CriticalSectionWrapper::Hold hold(*CloudLock);
    StripeCloudE57->AddStripe();
}

void ArmBase::AddStripePointE57(const KovaIPScanStripePointE57& point) {
    CriticalSectionWrapper::Hold hold(*CloudLock);
    StripeCloudE57->AddPoint(point.x, point.y, point.z, point.r, point.g, point.b);
}

void ArmBase::ClearClouds() {
    CriticalSectionWrapper::Hold hold(*CloudLock);
    Cloud->Empty();
    StripeCloud->Empty();
}

void ArmBase::ScanPassHook() {}

size_t ArmBase::GetUnsentCloudCount() {
    CriticalSectionWrapper::Hold hold(*CloudLock);
    return m_unsentClouds.size();
}

// Starts stripe mode afresh: discards the buffered stripes, opens one with the present probe pose
// and sends that cloud at once. The new stripe stays in StripeCloud, so it is there for the points
// that follow.
void ArmBase::ResetStripeCloud() {
    KovaArm* link = Link();
    if (!link || !StripeMode()) return;
    int sent = 0;
    {
        CriticalSectionWrapper::Hold hold(*CloudLock);
        StripeCloud->Empty();
        StripeCloud->GroupName = link->Store->GroupName;
        StripeCloud->CollectionName = link->Store->CollectionName;
        StripeCloud->AddStripe(HostProbingTransform());
        sent = link->Channel.SendPacket(*StripeCloud);
    }
    // Opening the channel again may log on anew and pump meanwhile; the
    // producers' lock is not held across that.
    if (!sent) link->ActivateInstQuickSock();
}

// Moves the names on at the end of a scan, so that the next one goes to its own group. Senders
// must call it after copying GroupName into their packet, or the finished scan would carry the
// next scan's name.
void ArmBase::FinishingRename(bool finish) {
    KovaArm* link = Link();
    if (!finish || !link || !link->Store->AutoIncrementCloudName) return;
    link->Store->PointName = "P1";
    IncrementName(link->Store->GroupName, 1);
    RefreshTargetNames();
}

// Takes ownership of the packet. The caller must hold CloudLock, since the queue and its point
// total are changed together.
void ArmBase::KeepUnsentCloud(std::unique_ptr<KovaPacket> packet, size_t points) {
    if (points == 0 || points > kMaxUnsentCloudPoints) {
        if (points) kova::DebugOutput(CString::Formatted("cloud of %zu points dropped: too large to keep", points));
        return;
    }
    m_unsentClouds.emplace_back(std::move(packet), points);
    m_unsentCloudPoints += points;
    size_t dropped = 0;
    // Drops from the oldest end until both limits hold. A 257th entry pushes out the first even if
    // the entries hold one point each. The newest entry survives, because a packet larger than the
    // point limit was turned away above.
    while (m_unsentCloudPoints > kMaxUnsentCloudPoints || m_unsentClouds.size() > kMaxUnsentClouds) {
        dropped += m_unsentClouds.front().second;
        m_unsentCloudPoints -= m_unsentClouds.front().second;
        m_unsentClouds.pop_front();
    }
    if (dropped) kova::DebugOutput(CString::Formatted("%zu unsent cloud points dropped to make room", dropped));
}

// Stops at the first failure, which keeps the remaining packets in order; an entry leaves the
// queue after its send succeeds. It needs CloudLock held and a link that is not null.
bool ArmBase::ResendUnsentClouds() {
    KovaArm* link = Link();
    while (!m_unsentClouds.empty()) {
        if (!link->Channel.SendPacket(*m_unsentClouds.front().first)) return false;
        m_unsentCloudPoints -= m_unsentClouds.front().second;
        m_unsentClouds.pop_front();
    }
    return true;
}

int ArmBase::SendCloudPacket(std::unique_ptr<KovaPacket> packet, size_t points) {
    const int sent = Link()->Channel.SendPacket(*packet);
    // A packet that went out is destroyed on return; a failed one moves to the queue, so the
    // caller's points are not lost with the 0 it gets back.
    if (!sent) KeepUnsentCloud(std::move(packet), points);
    return sent;
}

// Holds the lock across the choice, the swap and the send. Exceptions end here as a log line and a
// 0, so they do not reach the caller.
int ArmBase::CheckAndSendScannerCloud(int minPoints, bool finish) {
    CriticalSectionWrapper::Hold hold(*CloudLock);
    try {
        return CheckAndSendLocked(minPoints, finish);
    } catch (const CException& e) {
        kova::DebugOutput(CString("cloud send failed: ") + e.what());
    } catch (const std::exception& e) {
        kova::DebugOutput(CString("cloud send failed: ") + e.what());
    }
    return 0;
}

// Picks one route for the buffered points: auto-proximity, stripes, voxels or a plain cloud. It
// must run under CloudLock, since the route methods touch the buffers and the queue without taking
// it. minPoints matters for stripes alone.
int ArmBase::CheckAndSendLocked(int minPoints, bool finish) {
    KovaArm* link = Link();
    if (!link) return 0;
    const ::Store& store = *link->Store;
    // Clouds that could not be sent before go first, in their order.
    ResendUnsentClouds();
    const bool stripeMode = StripeMode();
    // Plain-cloud producers (a scanner that delivers points rather than
    // lines, points sent as cloud) may fill Cloud in stripe mode as well.
    bool plainInStripeMode = false;
    if (stripeMode) {
        const bool stripes = StripeCloud->HasStripe();
        const bool stripesE57 = StripeCloudE57->HasStripe();
        if (!stripes && !stripesE57) {
            if (Cloud->IsEmpty()) return 0;
            plainInStripeMode = true;
        } else {
            // Made signed to match the cast counts, so a negative minimum does not turn into a
            // huge one. With minPoints = 1, a stripe cloud of one point waits and one of two goes.
            // If both kinds hold stripes, the smaller one can hold back both.
            const long long least = minPoints;
            if ((stripes && static_cast<long long>(StripeCloud->GetPointCount()) <= least) ||
                (stripesE57 && static_cast<long long>(StripeCloudE57->GetPointCount()) <= least)) {
                // The rename runs although nothing is sent, so a finished scan still moves on to
                // its next group name.
                FinishingRename(finish);
                return 0;
            }
        }
    }
    if (store.AutoProxUseScanner && !ScanToCloud) return SendAutoProxPoints(finish);
    // Plain points found in stripe mode skip this line and go on as a voxel or plain cloud.
    if (stripeMode && !plainInStripeMode) return SendStripeClouds(finish);
    if (store.Voxelize && ScanToCloud) return SendVoxelCloud(finish);
    return SendPlainCloud(finish);
}

int ArmBase::SendStripeClouds(bool finish) {
    KovaArm* link = Link();
    const ::Store& store = *link->Store;
    if (StripeCloud->HasStripe()) {
        auto packet = std::make_unique<KovaIPScanStripeCloud>();
        packet->CollectionName = store.CollectionName;
        packet->GroupName = store.GroupName;
        // The swap hands the stripes over without copying and leaves the buffer empty for the
        // producers in one step.
        packet->Stripes.swap(StripeCloud->Stripes);
        // Counted on its own line because function arguments have no fixed order of evaluation: in
        // the call itself, packet could already have been moved from.
        const size_t points = packet->GetPointCount();
        // On failure the method leaves before touching the later buffers, so their points stay
        // there for the next call while this packet waits in the queue.
        if (!SendCloudPacket(std::move(packet), points)) {
            FinishingRename(finish);
            return 0;
        }
    }
    if (StripeCloudE57->HasStripe()) {
        auto packet = std::make_unique<KovaIPScanStripeCloudE57>();
        packet->CollectionName = store.CollectionName;
        packet->GroupName = store.GroupName;
        packet->Stripes.swap(StripeCloudE57->Stripes);
        const size_t points = packet->GetPointCount();
        if (!SendCloudPacket(std::move(packet), points)) {
            FinishingRename(finish);
            return 0;
        }
    }
    if (!Cloud->IsEmpty()) {
        auto packet = std::make_unique<KovaIPCloud>();
        packet->CollectionName = store.CollectionName;
        packet->GroupName = store.GroupName;
        packet->Blocks.swap(Cloud->Blocks);
        const size_t points = packet->GetPointCount();
        // The result is not used: a failed plain cloud is queued, and the method still reports the
        // stripes as sent.
        SendCloudPacket(std::move(packet), points);
    }
    FinishingRename(finish);
    // The live update follows the clouds. Trigger-scan arms get it without a question, sensor arms
    // do not get it, and other arms get it when ReadJoints(false) reports joints.
    if (IsTriggerScanArm()) {
        SendLiveUpdate(false);
    } else if (!IsSensorArm() && ReadJoints(false)) {
        SendLiveUpdate(false);
    }
    // Counts sends and not points, and runs while no real arm is connected.
    if (!Connected) ++PointCounter;
    return 1;
}

int ArmBase::SendVoxelCloud(bool finish) {
    KovaArm* link = Link();
    const ::Store& store = *link->Store;
    // Points collect until the count exceeds the setting: with a limit of 50000, a cloud of 50000
    // waits and one of 50001 goes.
    const size_t count = Cloud->GetPointCount();
    // At the end of a scan the remainder is thinned and sent as well: it is
    // as much a part of the scan as the clouds before it.
    if (!finish && count <= store.VoxelizeAbovePoints) return 0;
    // Starts at success because a finished scan may have nothing left in the buffer.
    int sent = 1;
    if (count > 0) {
        auto thinned = std::make_unique<KovaIPCloud>();
        Voxelizer.VoxelizeCloudBlock(*Cloud, store.VoxelSize, store.MinPointsPerVoxel, *thinned);
        thinned->CollectionName = store.CollectionName;
        thinned->GroupName = store.GroupName;
        // Emptied after thinning, which reads from it. From here on the thinned packet is the sole
        // copy, and SendCloudPacket queues it if the send fails.
        Cloud->Empty();
        const size_t points = thinned->GetPointCount();
        sent = SendCloudPacket(std::move(thinned), points);
    }
    // The end of a scan reports 1 whatever the send returned, since a failed packet with points in
    // it has gone to the queue or been logged as dropped.
    if (finish) {
        FinishingRename(true);
        return 1;
    }
    return sent;
}

int ArmBase::SendPlainCloud(bool finish) {
    KovaArm* link = Link();
    const ::Store& store = *link->Store;
    auto packet = std::make_unique<KovaIPCloud>();
    packet->CollectionName = store.CollectionName;
    packet->GroupName = store.GroupName;
    packet->Blocks.swap(Cloud->Blocks);
    const size_t points = packet->GetPointCount();
    // The failure path skips an empty packet, so sending an empty cloud at each call does not fill
    // the queue.
    const int sent = SendCloudPacket(std::move(packet), points);
    if (link->ArmFamily != 8 && link->ArmFamily != 12) {
        ShowStatusText(CString::Formatted("Sending %d pts. to Cloud %s", static_cast<int>(points),
                                          store.GroupName.c_str()));
    }
    FinishingRename(finish);
    // The test stops at the first true answer, so a trigger-scan arm is not asked for its joints.
    if (IsTriggerScanArm() || ReadJoints(false)) SendLiveUpdate(false);
    if (sent && !Connected) ++PointCounter;
    return sent;
}

// Checks the buffered points against the proximity request and sends each hit as a measurement
// under its target's name. Points that hit nothing are discarded with the buffer.
int ArmBase::SendAutoProxPoints(bool finish) {
    KovaArm* link = Link();
    ::Store& store = *link->Store;
    struct Hit {
        Vector point;
        CString target;
    };
    std::vector<Hit> hits;
    for (const KovaIPCloudBlock& block : Cloud->Blocks) {
        for (const KovaIPCloudBlockPt& p : block.Points) {
            const Vector point(p.x, p.y, p.z);
            CString name;
            double distance = 0.0, threshold = 0.0;
            Vector target, checked, offset, toSend, direction, fromChecked;
            bool flag = false;
            const bool hit = AutoProximity.CheckPoint(point, 0.0, true, AutoProximity.CheckerFlag, true, name, distance,
                                                      threshold, target, checked, offset, toSend, flag, direction,
                                                      fromChecked);
            double t1 = 0.0, t2 = 0.0, t3 = 0.0;
            AutoProximity.GetTolerances(t1, t2, t3);
            // Converted because cloud points and request are in host units and the settings in
            // metres. Both values are written for each point, hit or not, so the last point
            // checked decides what remains.
            store.GuidedGoodThreshold = threshold * link->HostToMetres;
            store.WorkingFieldThreshold = t3 * link->HostToMetres;
            if (hit) hits.push_back({point, name});
        }
    }
    Cloud->Empty();
    // Asked once, so the measurements and the live update below agree on whether joints are
    // available.
    const bool liveJoints = IsTriggerScanArm() || ReadJoints(false) != 0;
    if (!hits.empty()) {
        const Transform probing = HostProbingTransform();
        std::vector<std::unique_ptr<KovaIPMeasurement>> measurements;
        for (const Hit& hit : hits) {
            auto m = std::make_unique<KovaIPMeasurement>();
            m->CollectionName = store.CollectionName;
            // The group comes from the host's request and not from the names in the settings.
            m->GroupName = AutoProximity.GroupName;
            m->TargetName = hit.target;
            KovaIPMeasDataCMM data;
            data.Position = hit.point;
            if (liveJoints) data.JointAngles = JointsOf(Joints, JointCount);
            data.SetProbingTransform(probing);
            m->AddDataItem(data);
            measurements.push_back(std::move(m));
        }
        // Holds plain pointers for the call; measurements keeps ownership and has to outlive it.
        std::vector<const KovaPacket*> packets;
        for (const auto& m : measurements) packets.push_back(m.get());
        if (!link->Channel.SendPackets(packets)) {
            // Each measured point is kept, to go again with the next send.
            for (auto& m : measurements) KeepUnsentCloud(std::move(m), 1);
        }
    }
    if (liveJoints) SendLiveUpdate(true);
    FinishingRename(finish);
    // Returns 1 even without a hit: the buffered points have been dealt with.
    return 1;
}
