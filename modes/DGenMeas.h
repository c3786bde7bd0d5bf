#pragma once
// The base of every measurement-mode dialog. A mode dialog runs modally over
// the main dialog while the main dialog's poll timers are stopped; this base
// owns the mode's poll timer (MeasPollTimer, 60), polls the arm on every
// tick, turns each arm-button event into the action of the pressed button's
// function, records, deletes and counts points, moves the simulated probe,
// takes the arm-model correction samples, and closes the mode.
//
// A mode plugs in through the eight virtual operations below (in this
// order) and the behaviour flags it sets in its InitModeDisplay before it
// calls the base's. Everything here runs on the user-interface thread.
//
// The arm is theApp.ArmDriver, the settings theApp.HostLink->Store; a mode
// dialog is only run while both exist.

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"
#include "platform/ui/CDialog.h"

class ArmBase;
class KovaArm;
class Store;

class DGenMeas : public CDialog {
public:
    static constexpr UINT_PTR kMeasPollTimer = 60;
    static constexpr const char* kPlaceSection = "windows";

    // What the button dispatch is calling OnPointsChanged for. The argument
    // alone cannot say it: with a point-name increment of 0 a record, a
    // delete and an idle poll all pass 0.
    enum class PointChange { Idle, Recorded, Deleted };

    // How a mode dialog is placed when it is shown (its rectangle is always
    // saved when it is destroyed).
    enum class Placement {
        Restore,                        // the saved place
        MinimiseWhenHostDrivenAndArm,   // minimised instead while Korvane drives the
                                        // interface and a real arm is connected
        MinimiseWhenHostDriven,         // minimised while Korvane drives the
                                        // interface, then the saved place as usual
    };

    DGenMeas(const fw::DialogTemplate& dialog, CWnd* parent);
    ~DGenMeas() override;

    // --- the modes' operations, in slot order ----------------------------------
    // Base: icon 128 as the small icon, the dialog's texts translated; TRUE.
    // A mode sets its flags and texts first and then calls this.
    virtual BOOL InitModeDisplay();
    // The mode's reaction to a recorded point (+increment), a deleted point
    // (-increment) or an idle poll (0); see CurrentPointChange. Base: 0.
    virtual int OnPointsChanged(int nameIncrement);
    // The mode ends a continuous stream. Base: nothing.
    virtual void StopContinuous();
    virtual void RecordFrame();
    // The mode shows the current names again. Base: nothing.
    virtual void RefreshNames();
    // Base: a new empty point group becomes the current one; AcceptGuard is
    // cleared.
    virtual void AcceptFeature();
    // The mode moves the simulated probe for the group; base: 0.
    virtual int SimulatePoint(int groupIndex);
    // The mode shows whether it is recording. Base: nothing.
    virtual void ShowRecording(bool on);

    // --- framework overrides ------------------------------------------------------
    BOOL OnInitDialog() override;
    // Done (or a mode that ends itself): IDOK.
    void OnOK() override;
    // "Measurement cancelled." is spoken; IDCANCEL.
    void OnCancel() override;
    void OnClose() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void OnShowWindow(BOOL show, UINT status) override;
    void DoDataExchange(CDataExchange* dx) override;

    // --- the dispatch -----------------------------------------------------------------
    // One tick of the poll timer without the dispatch: 1 when the arm had
    // data (the timer is running again either way).
    int PollArm();
    // An ArmButtonEvent: mask 0 is the idle call, masks 1, 2 and 4 run their
    // button's function with the press kind, any other mask only sends a
    // live update.
    void DispatchArmButtons(int event);
    // The action of a button function (0..8) for a press kind (256 short,
    // 512 long); see DGenMeas.cpp for the table.
    void RunButtonFunction(int buttonFunction, int pressKind);

    void StartPollTimer();
    void StopPollTimer();
    // Closes the dialog through OnOK (modes that finish by themselves).
    void EndMode();

    // Software arm buttons: the event is set as if the arm had reported it;
    // dispatched at once on a connected arm whose settings ask for software
    // buttons, otherwise picked up by the next poll tick.
    void OnB1Long();
    void OnB1Short();
    void OnB2Long();
    void OnB2Short();

    // p plus Gaussian noise of 0.001 inch (in metres) on each axis.
    static void GaussianJitter(const Vector& p, Vector& out);

    // --- state, in this order -------------------------------------------------------
    int AcceptGuard = 0;             // an accept is being processed
    double CorrectionPeriod = 5.0;   // seconds between arm-model correction samples
    int CorrectionTicks = 0;         // poll ticks per correction period
    unsigned int TickCount = 0;      // ticks towards the next correction sample
    CString Title;                   // caption set by a launcher
    int ShowNames = 1;               // the mode shows the settings' group and point names
    int ContinuousCapable = 0;       // a record press starts or stops a stream
    int SendEachPoint = 0;           // the mode sends each point itself
    int SkipRecordLiveUpdate = 0;    // function 8's record skips its first live update
    int Recording = 0;               // continuous recording is on
    int FitValid = 0;                // the fit modes' last fit is valid
    int MouseModeWasOn = 0;          // the arm's mouse mode was on when the dialog opened
    int IdleRefresh = 0;             // idle polls call OnPointsChanged(0)
    int ContinuousProcessing = 0;    // idle polls call OnPointsChanged(0); ticks not counted
    int DeleteRefreshOnly = 0;       // send-each-point delete only calls OnPointsChanged
    int NoSimulation = 0;            // the simulated arm is not moved; ticks not counted
    Vector ResultPoint;              // the fit modes' fitted centre or point
    double ResultSize = 0.0;         // radius of a fitted circle or sphere
    Transform ResultFrame;
    double MaxError = 0.0;           // metres
    double RmsError = 0.0;
    double Coverage = 0.0;           // percent, sphere fits
    CString FeatureName;             // name of the accepted feature
    CStringArray Notes;              // notes of the accepted feature
    CString MaxErrorText;
    CString RmsErrorText;
    int LastPointIndex = 0;          // index returned by the last add or delete
    uint64_t SentCount = 0;          // measurements sent in this run and not withdrawn
    // A streaming mode counts the batches (or single points) it sent as
    // measurements in SentCount; its long "Record / Delete Last" withdraws
    // only those.
    int CountsSentBatches = 0;

protected:
    // What the OnPointsChanged call running now was made for (Idle outside
    // the dispatch).
    PointChange CurrentPointChange() const { return m_change; }

    // The window place: saved under kPlaceSection/key on destroy, applied
    // as the variant says on show. Without a key nothing is kept.
    void SetPlacementKey(const CString& key, Placement placement = Placement::Restore);

    // Binds the mode's four software-button controls to OnB1Short ...
    // (ids differ between the modes' templates).
    void BindSoftwareButtons(int b1Short, int b1Long, int b2Short, int b2Long);
    // Shows or hides the bound software buttons.
    void ShowSoftwareButtons(bool show);
    // The software buttons are wanted: the arm is simulated or the settings
    // ask for them.
    bool SoftwareButtonsWanted() const;

    // "Tip Dia: %f %s": the probe diameter in the current length unit.
    static CString TipDiameterText();
    // A length in metres in the current length unit, and that unit's name.
    static double InCurrentUnit(double metres);
    static CString CurrentUnitName();
    // A position (arm frame, metres) as the user sees it: mapped by
    // Korvane's working frame and expressed in the current length unit.
    static Vector InHostFrameAndUnit(const Vector& metres);

    // The simulated probe jumps to a random point of the box x, y in 0..1,
    // z in -1..0 (metres); nothing while the program is stopping (0).
    static int SimulateRandomPoint();
    // Shows the dialog above other windows (the simulated arm's modes).
    void MakeTopmost();
    // Accept (IDOK) enabled or greyed.
    void EnableAccept(bool enable);
    // The modes whose name edits exchange copies of the settings' group and
    // point names: the copies take the settings' names and are shown.
    void ShowSettingsNames(CString& group, CString& point);
    // Enter in such a name edit: the edited copies go into the settings and
    // the arm's target names follow.
    void StoreEditedNames(CString& group, CString& point);
    // An accept without a valid fit (FitValid 0): the text is spoken and
    // AcceptGuard cleared; true. With a valid fit: false, nothing done.
    bool RefuseAcceptWithoutFit(const char* spoken);
    // An accepted feature's notes start over with "User: <user name>".
    void StartNotesWithUser();
    // After an accepted feature: point group 0 is emptied, the mode shows
    // the empty group (OnPointsChanged(0)) and the arm's target names are
    // refreshed.
    void ClearForNextFeature();

    static ArmBase& Arm();
    static KovaArm& Link();
    static ::Store& Settings();

    // OnPointsChanged with the reason recorded for CurrentPointChange.
    int PointsChanged(int nameIncrement, PointChange change);

private:
    // Kills the timer and hands the mouse back as it was (OK, Cancel, close).
    void CleanUp();
    void SoftwarePress(int event);
    void Live();
    void Take();
    void Tone();
    void Count();
    void Stop();
    void Accept();
    void Cancel();
    void Delete(bool longPress);
    // The last measurement counted in SentCount is withdrawn in Korvane and
    // the point name steps back by the increment.
    void WithdrawLastSent();
    void NextMode();
    void SendNavigation(int direction);
    int Increment() const;

    PointChange m_change = PointChange::Idle;
    CString m_placementKey;
    Placement m_placement = Placement::Restore;
    int m_softwareButtons[4] = {0, 0, 0, 0};
};
