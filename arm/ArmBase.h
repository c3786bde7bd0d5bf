#pragma once
// The arm driver as the rest of the program sees it. Its virtual operations
// are the driver interface; their bodies here are the behaviour of an arm
// without hardware (a simulated arm): they report success, do nothing, or
// fall back to what the PC can do itself. The RDS driver derives from it and
// overrides what the arm service does for real.
//
// Besides the driver interface it holds the live probe state, the points of
// the running measurement (one ArmPointArray per feature), the scanner
// clouds and their lock, the arm-button switch and the joint-offset samples,
// and it sends points, live updates, frames and clouds to Korvane.
//
// Units: every length held here is metres. Korvane's instrument protocol is
// inches, so every length that goes into a packet is first multiplied by the
// host link's MetresToHost (1 / 0.0254); scanner clouds are the exception,
// their points arrive from the producers already in inches.
//
// Threads: everything runs on the user-interface thread except the cloud
// producers, which a scanner worker may call; they and the cloud senders
// take CloudLock.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "arm/ArmButtons.h"
#include "arm/ArmPointArray.h"
#include "arm/ModelInfo.h"
#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/CWordArray.h"
#include "platform/base/Types.h"
#include "platform/kova/math/GenVec.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/math/Vector2D.h"
#include "platform/kova/protocol/KovaIPCloud.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/ui/ModelessDialogTracker.h"
#include "platform/kova/util/CriticalSectionWrapper.h"
#include "platform/measure/ScanLineFilter.h"
#include "platform/measure/Voxelizer.h"

class CDialog;
class KovaArm;
class KovaIPGeomCircle;
class KovaIPGeomPlane;
class KovaPacket;

// The pending arm-button event: a button mask (1, 2 or 4) plus the press kind.
enum ArmButtonEventKind : int {
    kButton1 = 1,
    kButton2 = 2,
    kButton3 = 4,
    kShortPress = 256,
    kLongPress = 512,
};

// The measurement modes, as the main dialog's mode buttons and Korvane's
// mode names number them.
enum MeasureModeCode : int {
    kMeasureModeDiscrete = 0,
    kMeasureModeStream = 1,
    kMeasureModePatch = 2,
    kMeasureModePin = 3,
    kMeasureModeHole = 4,
    kMeasureModeSlot = 5,
    kMeasureModeLine = 6,
    kMeasureModeCircle = 7,
    kMeasureModePlane = 8,
    kMeasureModeSphere = 9,
    kMeasureModeSection = 10,
    kMeasureModeFrame = 11,
    kMeasureModeBatch = 12,
    kMeasureModeScanner = 13,
    kMeasureModeAverage = 14,
    kMeasureModeGeomTrigger = 15,
    kMeasureModeCone = 16,
    kMeasureModeSinglePtHole = 17,
    kMeasureModeCount = 18,
};

// What the auto-proximity dialog of a host-driven run offers the arm: the
// checker that its points are held against, so that a new request from
// Korvane can replace the targets of the running dialog.
class AutoProxCheckerOwner {
public:
    virtual ~AutoProxCheckerOwner() = default;
    virtual KovaIPAutoMeasProximity& GetProximityChecker() = 0;
};

class ArmBase : public CObject {
    FW_DECLARE_DYNAMIC(ArmBase)
public:
    // Failed cloud sends are kept and sent again before anything newer; past
    // this many points the oldest kept clouds are dropped, so a Korvane that
    // stays away cannot make memory grow without limit. Well below what one
    // frame of the host protocol carries (16 MiB, about 690 000 points).
    static constexpr size_t kMaxUnsentCloudPoints = 400000;
    // Beyond this many points the outline's indices would not fit the
    // 16-bit index list; no outline is computed for such a group.
    static constexpr int kMaxOutlinePoints = 0xFFFF;

    ArmBase();
    ~ArmBase() override;
    ArmBase(const ArmBase&) = delete;
    ArmBase& operator=(const ArmBase&) = delete;

    // ========================================================================
    // Driver interface, in slot order.
    // ========================================================================
    // Sizes the joint angles to jointCount; a simulated arm needs no
    // hardware, so it always goes on (true) and stays not Connected.
    virtual bool Connect(int jointCount);
    virtual int Disconnect();
    // One poll of the arm: position, then (unless the arm family reads them
    // otherwise) joints, buttons and status. 0 at once while the program is
    // stopping, else 1.
    virtual int Poll();
    virtual bool IsReady();
    virtual int ReadPosition();
    // step false: only asks whether joint angles are live (0 here). step
    // true: the joint simulation advances one step; 1.
    virtual int ReadJoints(bool step);
    virtual int ReadStatus();
    virtual int ReadButtons();
    // 0: no press; kind is left as it is.
    virtual int GetButtonPress(int button, int* kind);

    // Capability queries; all false for the simulated arm.
    virtual bool IsRomerArm();
    virtual bool IsFaroArm();
    virtual bool IsSensorArm();
    virtual bool IsProbeIdArm();
    virtual bool IsDrellanArm();
    virtual bool IsLiveUpdateArm();
    virtual bool IsColourButtonArm();
    virtual bool IsTriggerScanArm();
    virtual bool IsRdsArm();

    virtual void ReportArmInfo();
    virtual int ShowControlPanel();
    // The simulated scanner; 1.
    virtual int StartScanner();
    virtual int StopScanner();
    virtual void ShowStatusText(CString text);
    virtual bool SwitchToProbe();
    virtual bool SwitchToScanner();
    // Runs the main dialog's "Edit Arm Settings" button (the options dialog).
    virtual void EditArmSettings();
    // The stream-point settings dialog on the settings; 0.
    virtual int ShowStreamSettings();
    // The offset-frame settings dialog on the settings; true on OK.
    virtual bool ShowOffsetFrameSettings();
    virtual bool StartPipeProbe();
    virtual bool StopPipeProbe();
    virtual int PipeProbeCommand();
    virtual int GetSensedProbeId();
    virtual int GetButtonCount();
    virtual void SetProbe(int probeId);
    // ProbeValid := true; 1.
    virtual int CheckProbe();
    virtual void SetProbeAutoDetect(bool on);
    // Keeps the volume in the settings; 1.
    virtual int SetBeepVolume(int volume);
    // The computer's speaker; 1.
    virtual int ArmBeep(int frequency, int milliseconds);
    virtual void PlayBeepPattern(int pattern);
    virtual int IsMouseMode();
    virtual void SetMouseMode(bool on);
    virtual void ToggleMouseMode();
    virtual bool GetFrame(Transform& out);
    virtual bool DriveToFrame(const Transform& frame);
    virtual bool GetJoints(GenVec& out);
    virtual bool DriveToJoints(const GenVec& joints);
    virtual void StartArmCalibration();
    virtual void ShowArmUtility();
    virtual void ShowCalSet();

    // Scanner clouds. Points are in inches. The three producers that append
    // points take CloudLock and may be called from a scanner worker; opening
    // a stripe does not and runs on the user-interface thread.
    //
    // CheckAndSendScannerCloud sends what has accumulated (as stripe clouds,
    // a plain cloud, a voxel-thinned cloud, or point measurements at the
    // auto-proximity targets), holding CloudLock for its whole run; 1 when
    // something was handled, 0 otherwise. finish: the end of a scan (the
    // group name advances with AutoIncrementCloudName). A cloud whose send
    // failed is kept and sent again first by the next call.
    virtual int CheckAndSendScannerCloud(int minPoints, bool finish);
    virtual void AddCloudPoint(const KovaIPCloudBlockPt& point);
    virtual void AddStripe();
    virtual void AddStripePoint(const KovaIPScanStripePoint& point);
    virtual void AddStripeE57();
    virtual void AddStripePointE57(const KovaIPScanStripePointE57& point);

    // ========================================================================
    // Point groups (user-interface thread). The mode dialogs append a new
    // empty group when they open and after each accepted feature. An index
    // outside the list is answered as an empty group would be; it never
    // raises.
    // ========================================================================
    // Appends a copy of the reading to the current group, its position (not
    // its direction) multiplied by the instrument scale factor; the new
    // point's index. When the current index lies past the list, empty groups
    // are added up to it so that the point lands where the mode will look;
    // -1 (nothing kept) for a negative current index.
    int AddPoint(const Vector& position, const Vector& direction, const GenVec& joints);
    // AddPoint of Position, ProbeDirection and Joints.
    int AddCurrentPoint();
    // Deletes the current group's last point; the new last index (-1 for an
    // empty or missing group).
    int RemoveLastPoint();
    // A current group that holds points is removed and destroyed; an empty
    // one stays.
    void RemoveCurrentPointArray();
    // Empties every group (the groups stay) and deletes the outline points.
    void ClearPoints();
    // Deletes every group and the outline points; CurrentPointArray := 0
    // when there was a group.
    void DeletePointArrays();
    // Multiplies the positions of every point of every group.
    void ScalePointArrays(double factor);
    // Copies of from's points appended to to, positions multiplied by the
    // length factor to Korvane (metres to inches) ...
    void AppendScaledPoints(const ArmPointArray& from, ArmPointArray& to);
    // ... or by 0.0254 (inches to metres).
    void AppendPointsFromHostUnits(const ArmPointArray& from, ArmPointArray& to);
    // False for an index outside the list or an empty group. One point: that
    // point, spread 0; several: the mean and the length of the per-axis
    // sample standard deviation.
    bool GetAveragePoint(int index, Vector& average, double& spread);
    // The normalised mean of the current group's probe directions; a zero
    // vector when there is none (or they cancel out).
    Vector GetAverageProbeDirection();
    // Convenience for the modes: appends an empty group (its index); the
    // group at index or the current one, null outside the list.
    int AppendPointArray();
    ArmPointArray* GetPointArray(int index);
    ArmPointArray* GetCurrentPointArray();
    int GetPointArrayCount() const { return static_cast<int>(PointArrays.size()); }

    // ========================================================================
    // Mode launchers, one per measurement mode and host-driven run. Each
    // tells Korvane that a measurement begins, hands the arm polling from the
    // main dialog to the mode dialog, runs the dialog modally and gives the
    // polling back; the result reaches MeasureInCurrentMode (nonzero: done)
    // or the host link's handler. They are defined in modes/, each with its
    // mode.
    // ========================================================================
    int RunPointMode();
    int RunStreamMode();
    int RunPatchMode();
    int RunPinMode();
    int RunHoleMode();
    int RunSlotMode();
    int RunLineMode();
    int RunCircleMode();
    int RunPlaneMode();
    int RunSphereMode();
    int RunSectionMode();
    int RunFrameMode();
    int RunBatchMode();
    int RunAverageMode();
    int RunGeomTriggerMode();
    int RunConeMode();
    int RunSinglePtHoleMode();
    int RunOffsetLineMode();
    // Inspections of a nominal Korvane sent (lengths in inches).
    int RunHoleInspectionMode(const KovaIPGeomCircle& nominal);
    int RunPinInspectionMode(const KovaIPGeomCircle& nominal);
    int RunPlaneInspectionMode(const KovaIPGeomPlane& nominal);
    int RunKovaPointRequestMode();
    int RunTheoPointMode();
    int RunEasyPadLocationMode();
    int RunAutoProxMode(const KovaIPAutoMeasProximity& request);
    int RunGuideMode();
    int RunCircleModeNamed(const CString& name, int& count, double& radius, double& rms, double& maxError);
    int RunPlaneModeNamed(const CString& name, int& count, double& rms, double& maxError);

    // ========================================================================
    // Names: the settings' collection, group, point and geometry names.
    // ========================================================================
    // An empty group name becomes "Main", an empty point name "1"; true when
    // either was set.
    bool EnsureDefaultNames();
    // The main dialog's name fields into the settings.
    void CommitDialogNames();
    // The main dialog shows the settings' names again, Korvane is told and
    // a connected remote panel shows them.
    void RefreshTargetNames();
    // Steps the number at the end of name by delta (StringHelper's rule:
    // "P1" +1 -> "P2", "Main" +1 -> "Main1", "P1" -1 -> "P", "A-3" +1 stays);
    // when the name was rewritten, RefreshTargetNames. A sum below 0 leaves
    // the name and everything else alone.
    void IncrementName(CString& name, int delta);
    // With AutoIncrementCloudName: PointName := "P1", GroupName + 1.
    void AdvanceGroupName();

    // ========================================================================
    // Modes and host-driven runs.
    // ========================================================================
    // false (nothing changed) for a mode outside 0..17. Any mode but the
    // scanner first stops a scanner that the arm may be running.
    bool SetMeasureMode(int mode);
    // The first mode whose name matches (StringHelper::NameCompare);
    // without a match, message tells why and the result is false.
    bool SetMeasureModeByName(const CString& name, CString& message);
    bool SetMeasureModeByName(const CString& name);
    // The name of the main dialog's current mode; empty without one.
    CString GetMeasureModeName();
    // The name of a mode number; empty outside 0..17.
    static CString MeasureModeName(int mode);
    void ClearButtonEvent() { ButtonEvent = 0; }
    // Ends a host-driven auto-proximity or guided run.
    void FinishHostRequest();
    // New targets for scanner points, or for the running auto-proximity dialog.
    void SetAutoProximity(const KovaIPAutoMeasProximity& request);
    // in multiplied by the settings' offset frame.
    Transform ApplyOffsetFrame(const Transform& in);
    // The live position (inches) and probe radius to the EasyPad while it
    // is enabled.
    void UpdateEasyPad();
    // A joint-offset sample from the live state; the set goes to Korvane
    // when it improved.
    void AddModelCorrectionSample();
    void ResetModelCorrection();

    // ========================================================================
    // Cloud housekeeping.
    // ========================================================================
    // In stripe mode: a fresh stripe cloud with one stripe at the probe frame
    // is sent (the start of a scan).
    void ResetStripeCloud();
    // Empties Cloud and StripeCloud (not StripeCloudE57).
    void ClearClouds();
    // Called when a scan pass starts; nothing to do here.
    void ScanPassHook();
    // Failed cloud sends waiting to be sent again.
    size_t GetUnsentCloudCount();
    // The settings' scan thinning factor, 1 when it is not positive (every
    // point is kept rather than dividing by zero).
    int GetThinningFactor() const;

    // ========================================================================
    // Senders (positions in metres; every send result: nonzero when sent).
    // ========================================================================
    // One point as a measurement under the settings' names; the point name
    // then advances by PointNameIncrement. With SendAllPointsAsCloud the
    // point goes into the cloud instead (no rename).
    int SendPoint(const Vector& position, bool noRadius, bool withJoints);
    int SendCurrentPoint(bool noRadius);
    int SendPointNamed(const Vector& position, const CString& group, const CString& target, bool noRadius,
                       bool withJoints);
    // Group name: the settings' group name, a blank and the suffix (the
    // group name alone for an empty suffix).
    int SendPointWithGroupSuffix(const Vector& position, const CString& suffix, bool noRadius, bool withJoints);
    // All points of a group as one measurement (target as given).
    int SendPointArray(const ArmPointArray& points, const CString& target, bool noRadius);
    // The live position, only when a joint has moved past the threshold.
    int SendLiveUpdate(bool noRadius);
    // Whether a joint moved more than JointUpdateThreshold since the last
    // update (then the current joints become the last sent ones).
    bool JointsMoved();
    int SendFrame(const CString& name, int kind);
    int SendFrameAt(const Transform& frame, const CString& name, int kind);
    int SendProbeFrame();
    int SendCurrentFrameMeasurement();

    // The first group projected into frame's xy plane, reduced to its convex
    // outline when it has more than three points.
    void ProjectPointsToFrame(const Transform& frame);
    // Gift-wrapping outline of OutlinePoints: indices receives the corners
    // in walking order, starting at the point farthest from the origin. 1;
    // with three points or fewer indices is left alone; 0 (indices empty)
    // for more points than the index list can hold.
    int ComputeOutline(CWordArray& indices);

    // Probe radius in Korvane's unit: ProbeDiameter x MetresToHost x 0.5.
    double HostProbeRadius() const;
    // ProbeTransform with its translation in Korvane's unit.
    Transform HostProbingTransform() const;

    // ========================================================================
    // State, in this order.
    // ========================================================================
    int Connected = 0;          // 0: simulation
    int MeasurementActive = 0;  // a measurement-mode dialog runs
    BYTE StartupComplete = 0;   // the main dialog has finished its start-up
    int CurrentPointArray = 0;  // the group that receives new points
    // What the next circle picked in Korvane is for: 0 pin inspection, 1
    // hole inspection, 2 plane inspection; -1 none.
    int InspectionPick = -1;
    int JointCount = 6;
    GenVec Joints{6};           // live joint angles, degrees
    GenVec LastSentJoints{6};   // joint angles of the last live update
    int ButtonEvent = 0;        // the pending ArmButtonEvent, 0 for none
    // ButtonEvent came from the keyboard or a software button, not the arm:
    // the driver's poll must not overwrite it before it is dispatched.
    BYTE SoftwarePressPending = 0;
    Vector Position{1, 0, 0};
    Vector ProbeDirection{0, 0, -1};
    Transform ProbeTransform;   // probe pointing down, at Position
    Transform SensorTransform;  // fixed frame of the probe or scanner
    CString ArmName;
    bool ProbeValid = true;
    // Scanner points go out as clouds (true), or, with AutoProxUseScanner,
    // are held against the auto-proximity targets (false).
    bool ScanToCloud = true;
    ::Voxelizer Voxelizer;
    ScanLineFilter LineFilter;
    std::vector<std::unique_ptr<ArmPointArray>> PointArrays;
    KovaIPMeasGroup MeasGroup;  // the last measurement group from Korvane
    double SimJointAngle = 0.0;
    int PointCounter = 1;       // cloud sends made while not connected
    ModelessDialogTracker DialogTracker;
    // The dialogs of a running host-driven run (auto-proximity, guided batch).
    CDialog* AutoProxDialog = nullptr;
    CDialog* GuideDialog = nullptr;
    // The first group projected into a frame, then its outline.
    std::vector<std::unique_ptr<Vector2D>> OutlinePoints;
    int FrameRequested = 0;     // Korvane asked for a frame
    int FrameDialogOpen = 0;    // the frame mode's dialog runs
    std::unique_ptr<ArmButtons> Buttons;
    BYTE TrackArmActive = 0;
    BYTE ScannerProbe = 0;      // a scanner is mounted: touch modes refuse to start
    KovaIPAutoMeasProximity AutoProximity;
    std::unique_ptr<CriticalSectionWrapper> CloudLock;
    std::unique_ptr<KovaIPCloud> Cloud;
    std::unique_ptr<KovaIPScanStripeCloud> StripeCloud;
    std::unique_ptr<KovaIPScanStripeCloudE57> StripeCloudE57;
    std::unique_ptr<ModelInfo> ModelCorrection;

private:
    // The settings' names and the notes of a point measurement.
    void FillPointMeasurement(KovaIPMeasurement& measurement, bool noRadius, int flag) const;
    // The shared body of the three single-point senders.
    int SendSinglePoint(const Vector& position, const CString& group, const CString& target, int flag, bool noRadius,
                        bool withJoints, bool advanceName);
    void BlastPosition(const Transform& probing, const Vector& hostPosition);
    int SendFramePacket(const Transform& frame, const CString& name, int kind, bool withNotes);
    void FinishingRename(bool finish);
    // Cloud sends, all under CloudLock.
    int CheckAndSendLocked(int minPoints, bool finish);
    int SendStripeClouds(bool finish);
    int SendVoxelCloud(bool finish);
    int SendPlainCloud(bool finish);
    int SendAutoProxPoints(bool finish);
    int SendCloudPacket(std::unique_ptr<KovaPacket> packet, size_t points);
    bool ResendUnsentClouds();
    void KeepUnsentCloud(std::unique_ptr<KovaPacket> packet, size_t points);
    bool StripeMode() const;

    // Failed cloud sends, oldest first, with their point counts.
    std::deque<std::pair<std::unique_ptr<KovaPacket>, size_t>> m_unsentClouds;
    size_t m_unsentCloudPoints = 0;
    // Where the arm buttons' functions live while there is no host link
    // (a driver made on its own, as the tests do).
    int m_unboundFunctions[3] = {1, 3, 1};
};
