#pragma once
// The arm driver as the rest of the program sees it. Its virtual operations
// are the driver interface; their bodies here are the behaviour of an arm
// without hardware (a simulated arm): they report success, do nothing, or
// answer "no". The RDS driver derives from it and overrides what the arm
// service does for real.
//
// This is the part the start-up, the host link and the key filter need:
// connecting and disconnecting, the capability queries, the pending
// arm-button event, the default names and the end of a host-driven run.
// Point groups, the measurement senders, the scanner clouds and the mode
// launchers build on it.
//
// Lengths are metres.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/kova/math/GenVec.h"
#include "platform/kova/math/Vector.h"

class CDialog;

// The pending arm-button event: a button mask (1, 2 or 4) plus the press kind.
enum ArmButtonEventKind : int {
    kButton1 = 1,
    kButton2 = 2,
    kButton3 = 4,
    kShortPress = 256,
    kLongPress = 512,
};

class ArmBase : public CObject {
    FW_DECLARE_DYNAMIC(ArmBase)
public:
    ArmBase();
    ~ArmBase() override;
    ArmBase(const ArmBase&) = delete;
    ArmBase& operator=(const ArmBase&) = delete;

    // --- driver interface ---------------------------------------------------
    // Sizes the joint angles to jointCount; a simulated arm needs no hardware,
    // so it always goes on (true) and stays not Connected.
    virtual bool Connect(int jointCount);
    virtual int Disconnect();
    virtual bool IsReady();
    virtual int ReadStatus();
    virtual int GetButtonPress(int button, int* kind);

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
    virtual int StopScanner();
    virtual void ShowStatusText(CString text);
    virtual bool SwitchToProbe();
    virtual bool SwitchToScanner();
    virtual int GetButtonCount();
    virtual int CheckProbe();
    virtual int IsMouseMode();
    virtual void SetMouseMode(bool on);
    virtual void ToggleMouseMode();

    // --- buttons and names ----------------------------------------------------
    void ClearButtonEvent() { ButtonEvent = 0; }
    // An empty group name becomes "Main", an empty point name "1" (in the
    // host link's settings); true when either was set.
    bool EnsureDefaultNames();
    // Ends a host-driven auto-proximity or guided run: the audible distance
    // signal stops. The runs themselves (their dialogs) come with the modes.
    void FinishHostRequest();

    // --- state ------------------------------------------------------------------
    int Connected = 0;          // 0: simulation
    int MeasurementActive = 0;  // a measurement-mode dialog runs
    BYTE StartupComplete = 0;   // the main dialog has finished its start-up
    int JointCount = 6;
    GenVec Joints{6};           // live joint angles, degrees
    int ButtonEvent = 0;        // the pending ArmButtonEvent, 0 for none
    // ButtonEvent came from the keyboard or a software button, not the arm:
    // the driver's poll must not overwrite it before it is dispatched.
    BYTE SoftwarePressPending = 0;
    Vector Position{1, 0, 0};
    Vector ProbeDirection{0, 0, -1};
    CString ArmName;
    bool ProbeValid = true;
    BYTE ScannerProbe = 0;
    // The dialogs of a running host-driven run (auto-proximity, guided batch).
    CDialog* AutoProxDialog = nullptr;
    CDialog* GuideDialog = nullptr;
};
