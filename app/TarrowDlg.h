#pragma once
// The main dialog: the program's only main window, a small always-on-top
// dialog that InitInstance runs modally for the whole working life of the
// program. It carries one picture button per measure mode, the tool
// buttons, the collection, group, target and geometry-name fields, a status
// line and the arm name, and it owns the main timers: it polls the arm,
// turns arm-button events into mode and measure actions, feeds live updates
// and the EasyPad, sends scanner clouds, finishes start-up half a second
// after it opens, and runs a measurement in the current mode on request.
// Its destroy handler shuts the interface down, once however it ends.
//
// Everything here runs on the user-interface thread; every tick and every
// dispatch does nothing while the application's StopRequest is set.

#include <memory>

#include "app/PictureButtons.h"
#include "platform/kova/ui/DockingControls.h"
#include "platform/kova/ui/NamePickers.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "tools/remote/RemoteProtocol.h"

class CRemoteUIManager;

// Window messages of the main dialog besides the remote panel's
// (WM_REMOTE_CONNECTED, WM_REMOTE_COMMAND, WM_REMOTE_REPLY).
enum : UINT {
    // Measure in the current mode now (poll timers restarted first).
    WM_MEASURE_NOW = WM_USER + 16,
    // Posted by the dialog to itself after a remote command.
    WM_REMOTE_COMMAND_DONE = WM_USER + 37,
};

class CTarrowDlg : public CDialog {
public:
    // Timer ids of the main dialog.
    enum : UINT_PTR {
        kLiveUpdateTimer = 1034,
        kRemotePositionTimer = 1035,
        kArmPollTimer = 1036,
        kStartupTimer = 1037,
        kCloudSendTimer = 1038,
        kDeferredMeasureTimer = 1039,
    };
    static constexpr UINT kStartupDelayMs = 500;
    static constexpr UINT kArmPollMs = 250;
    static constexpr UINT kDeferredMeasureMs = 250;
    static constexpr int kStatusLength = 20;
    // The tip buffer holds 79 characters and the terminating zero.
    static constexpr int kToolTipLength = 79;
    static constexpr UINT kAboutCommand = 16;
    static constexpr int kDialogIcon = 128;
    static constexpr int kRemotePanelTemplate = 1038;
    static constexpr const char* kPlaceSection = "windows";
    static constexpr const char* kPlaceKey = "Kova_Arms_mainDlg";

    explicit CTarrowDlg(CWnd* parent = nullptr);
    ~CTarrowDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnPaint() override;
    void OnSysCommand(UINT id, LPARAM lParam) override;
    bool OnToolTipText(int controlId, CString* text) override;

    // --- measuring --------------------------------------------------------------
    // Runs the current mode's launcher with the poll timers stopped and tells
    // Korvane the outcome (2 done, 3 failed); nonzero when the launcher did.
    int MeasureInCurrentMode();
    // ArmPollTimer at 250 ms and LiveUpdateTimer at seconds x 1000 ms.
    void StartPollTimers(double seconds);
    // Both stopped, except that an RDS arm with its scanner mounted keeps
    // ArmPollTimer: its scanner runs from the poll.
    void StopPollTimers();
    void StartCloudSendTimer(double seconds);
    void StopCloudSendTimer();
    // MeasureInCurrentMode 250 ms from now.
    void StartDeferredMeasure();
    void StopDeferredMeasure();

    // One ArmPollTimer tick's reading: true when the arm had data.
    bool PollArm();
    // The button mask of the event picks the button's function.
    void DispatchArmButtons(int event);
    void HandleArmButtonEvent(int function, int pressKind);

    // --- modes --------------------------------------------------------------------
    // The current mode's button pressed, the others released; the mode is
    // kept in the settings.
    void ShowMeasureMode();
    void ReleaseModeButtons();
    void SpeakMeasureMode();
    void NextMeasureMode();
    void PreviousMeasureMode();
    // Modes 1 to 17 only.
    void SetMeasureModeIfValid(int mode);

    // The status line shows the first 20 characters.
    void SetStatusText(const CString& text);
    void PressPadButton();
    void ReleasePadButton();

    // --- the tool buttons' actions ----------------------------------------------
    // The calibration of the arm (button 1021, the host's "Calibrate").
    void RunArmCalibration();
    // The options dialog on the settings (button 1020).
    void RunOptionsDialog();
    // The arm's hardware buttons off or on (button 1027).
    void ToggleArmButtons();

    // --- names ----------------------------------------------------------------------
    // Names from the fields into the settings (an empty group becomes
    // "Main", an empty target "1").
    void StoreNames();
    // Names from the settings into the fields, and Korvane told.
    void RefreshNamesFromStore();
    // Names from the settings into the fields only.
    void ShowNamesFromStore();
    void SetCollectionName(const CString& name);
    void SetGroupName(const CString& name);
    void SetTargetName(const CString& name);
    void SetGeometryName(const CString& name);
    void SetTargetNumber(double x);
    void StepName(CString& name, int delta);
    // One of the four name fields has the keyboard focus: keys are text there.
    bool NameFieldHasFocus() const;

    // --- placement -----------------------------------------------------------------
    void SetTopmost();
    void SetNotTopmost();
    void BringToTop();
    void HideInterface();
    void ShowInterface();

    // --- remote panel ----------------------------------------------------------------
    void RequestRemoteNames();
    void PushNamesToRemote();
    void SendPositionToRemote(bool beep, bool hold);
    CRemoteUIManager& Remote() { return *m_remote; }
    bool RemoteBusy() const { return m_remoteBusy; }

    bool ShutDownDone() const { return m_shutDownDone; }
    CDockingBtnCtrl& DockButton() { return m_dockButton; }

    int MeasureMode = 0;
    CString TargetName = "P1";
    CString GeometryName;

private:
    enum NameField { kCollection, kGroup, kTarget, kGeometry, kNameFieldCount };

    void FinishStartup();
    void ArmPollTick();
    void ShutDown();
    void MapNameFocus(int id, UINT setCode, UINT killCode, NameField field);
    void EmulateButton(int event);
    void EmulatedLeftButtonDown();
    void SwitchToToolbar();
    void RunTrackArm();
    void TrackerTestJump();
    void StepGroup();
    void StepTarget();
    LRESULT OnRemoteConnected();
    LRESULT OnRemoteCommand(WPARAM wParam);
    LRESULT OnRemoteReply(WPARAM wParam, LPARAM lParam);

    CollectionNamePicker m_collectionPicker;
    GroupNamePicker m_groupPicker;
    PointButton m_pointButton;
    StreamButton m_streamButton;
    PatchButton m_patchButton;
    PinButton m_pinButton;
    HoleButton m_holeButton;
    SlotButton m_slotButton;
    LineButton m_lineButton;
    CircleButton m_circleButton;
    PlaneButton m_planeButton;
    SphereButton m_sphereButton;
    SectionButton m_sectionButton;
    FrameButton m_frameButton;
    GuideButton m_guideButton;
    ScanButton m_scanButton;
    AvgPointsButton m_avgPointsButton;
    GeomTriggerButton m_geomTriggerButton;
    ConeButton m_coneButton;
    SinglePtHoleButton m_singlePtHoleButton;
    // Indexed by MeasureMode.
    PictureButton* m_modeButtons[18];
    ArmPadButton m_padButton;
    OptionButton m_optionButton;
    CalButton m_calButton;
    ToggleArmButtonsButton m_toggleButton;
    GroupInc m_groupInc;
    TargInc m_targInc;
    JxCommandHelpButton m_helpButton;
    PictureButton m_toolbarButton;
    CDockingBtnCtrl m_dockButton;

    bool m_nameFieldFocus[kNameFieldCount] = {};
    bool m_shutDownDone = false;
    bool m_undockedByToolbar = false;
    bool m_mouseButtonDown = false;
    std::unique_ptr<CRemoteUIManager> m_remote;
    bool m_remoteBusy = false;
};

// The about box: template 100, the interface's name and version.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    BOOL OnInitDialog() override;
};
