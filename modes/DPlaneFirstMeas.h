#pragma once
// The base of the plane-first fit modes (hole and pin, plane, patch, offset
// line, slot, single-point hole): modes that first settle a reference plane
// and then measure the feature that lies on it.
//
// Stages. The stage is the arm's current point-group index: stage 0 collects
// the plane's points into point group 0; a mode moves on to stage 1 (point
// group 1) by calling DGenMeas::AcceptFeature once the plane stage is closed
// (ClosePlaneStage), or by setting the index itself.
//
// The plane. A dialog works on one working plane, which is either a full
// copy of its stored plane (one of the settings' three reference planes,
// which survive a restart), the plane fitted to the stage-0 points, or a
// plane the user picked in Korvane. The stored plane is replaced when a
// fitted plane is kept by ClosePlaneStage or a plane is picked; its defined
// flag is set by the pick and otherwise by the mode, when its table says so.
//
// What a mode does with this base:
//   - constructs it with its template and PlaneStageOptions (control ids,
//     which stored plane, window key, texts that differ between the modes);
//   - InitModeDisplay: InitPlaneStageDisplay() (or its own steps, calling
//     LoadStoredPlane and RefreshNames);
//   - OnPointsChanged, stage 0: return FitPlanePoints(increment);
//   - AcceptFeature, stage 0: switch on ClosePlaneStage(): TooFew -> return
//     (the not-enough text was spoken and AcceptGuard cleared); Reused or
//     Kept -> the mode's continuation (button text, prompt, stage 1);
//   - SimulatePoint, stage 0: SimulatePlanePoint();
//   - overrides the hooks: ShowResults (calls the base's, then writes its own
//     statics), OnPlaneFitted (takes the fitted plane's results),
//     OnStoredPlaneLoaded (takes a stored plane's results),
//     ShowModeCaptions (texts set during the initial display),
//     OnPlanePicked (a mode that moves on once Korvane's plane is taken);
//   - DoDataExchange: calls the base's (the group and target edits) first.
// The Select button, the hidden default button that commits edited names,
// the software arm buttons and the window place are wired by the base from
// the options. Enter and IDOK reach OnOK, which accepts (AcceptFeature) and
// does not close; a mode closes itself with DGenMeas::OnOK().
//
// Texts spoken or shown by the base are translated where the modes show
// them translated; see the .cpp for each.

#include <functional>

#include "geometry/GeometryContext.h"
#include "geometry/PlaneObj.h"
#include "modes/DGenMeas.h"
#include "modes/FitModeSupport.h"

class KovaIPGeomPlane;

struct PlaneStageControls {
    int groupBox = 1086;      // caption: "Plane" or "Plane " + the creation text
    int equation = 1027;      // the equation text, or "ABCD"
    int samples = 0;          // plane samples, "%d Samples"
    int maxError = 0;         // the plane's max-error text, or "Max Err"
    int rmsError = 0;         // the plane's RMS text, or "RMS Err"
    int tip = 1017;           // "Tip Dia: %f %s"
    int patchShift = 0;       // 0: the dialog shows no patch shift
    int prompt = 1081;        // "... Please Wait" during fits
    int groupEdit = 1010;
    int targetEdit = 1011;
    int select = 0;           // Korvane's plane pick; 0: none
    int namesDefault = 1042;  // hidden default button (Enter); 0: no handler
    // The software arm buttons; 0: the dialog has none.
    int b1Short = 0, b1Long = 0, b2Short = 0, b2Long = 0;
};

struct PlaneStageOptions {
    PlaneStageControls controls;
    modes::StoredPlaneKind plane = modes::StoredPlaneKind::Projection;
    // Window place under "windows"; null: not kept.
    const char* placeKey = nullptr;
    // Spoken when the plane stage is accepted with fewer than three points.
    const char* notEnoughText = "Not enough app.kovaarm.Data.";
    // Shown on the prompt line while the plane is fitted, translated or not.
    const char* fitPrompt = "Fitting Plane, Please Wait";
    bool translateFitPrompt = false;
    // The initial display sets the window caption to Title (the patch mode
    // keeps its template's caption).
    bool captionFromTitle = true;
};

class DPlaneFirstMeas : public DGenMeas {
public:
    // How ClosePlaneStage ended.
    enum class PlaneStageClose {
        TooFew,  // fewer than three points and nothing to reuse: the stage stays 0
        Reused,  // no new points: group 0 holds the stored plane's arm points
        Kept,    // the fitted working plane became the stored plane
    };

    DPlaneFirstMeas(const fw::DialogTemplate& dialog, CWnd* parent, const PlaneStageOptions& options);

    // --- the plane stage ----------------------------------------------------------
    // With the stored plane defined: the working plane becomes a full copy
    // of it, its samples, patch-shift and caption texts are shown,
    // OnStoredPlaneLoaded and ShowResults run, Accept is enabled; true.
    // Otherwise: caption "Plane", Accept disabled; false.
    bool LoadStoredPlane();
    // The Select button: a plane picked in Korvane becomes the stored plane,
    // defined at once, and is shown. A cancelled pick changes nothing.
    virtual void OnSelectPlane();
    // Stage 0 of OnPointsChanged: the samples and target texts; no point:
    // the stored plane again (0); one or two: the labels and Accept
    // disabled (0); three or more: the plane fitted to point group 0 with
    // the poll timer stopped and the prompt showing the fit, Accept enabled
    // exactly when it succeeded, OnPlaneFitted on success, ShowResults (1
    // after a successful fit, else 0).
    int FitPlanePoints(int nameIncrement);
    // Stage 0 of AcceptFeature; see PlaneStageClose. Kept also captions the
    // group box and stores the plane with its point count and arm points.
    // Three or more points whose fit failed count as too few: the working
    // plane then still holds an earlier plane (the stored one, or the fit
    // before the last point), which must not be stored or sent as the plane
    // of these points.
    PlaneStageClose ClosePlaneStage();
    // The common initial display: software buttons on a simulated arm,
    // Accept disabled, the tip and patch-shift texts, ShowModeCaptions, the
    // title as caption (unless the options say otherwise), the stored
    // plane, the names, the spoken prompt, then DGenMeas::InitModeDisplay.
    BOOL InitPlaneStageDisplay();
    // Hidden default button (Enter in a name edit): the edited group and
    // target names go into the settings and the main dialog shows them.
    void OnNamesEdited();
    // The group and target edits show the settings' names.
    void RefreshNames() override;
    // The simulated probe for the plane stage: x in 0.7..0.8, y in 0..0.1,
    // z = -0.3 (metres); 0 while the program is stopping.
    int SimulatePlanePoint();

    // Enter and IDOK accept; the mode stays open.
    void OnOK() override;
    // The group and target edits.
    void DoDataExchange(CDataExchange* dx) override;

    // --- hooks ------------------------------------------------------------------------
    // Writes the result strings into their statics. Base: plane samples,
    // equation, max-error and RMS texts of the working plane.
    virtual void ShowResults();
    // The working plane was just fitted successfully.
    virtual void OnPlaneFitted() {}
    // LoadStoredPlane took the stored plane (before ShowResults).
    virtual void OnStoredPlaneLoaded() {}
    // The mode's own captions during InitPlaneStageDisplay, before the
    // window caption is set.
    virtual void ShowModeCaptions() {}
    // OnSelectPlane took a plane picked in Korvane (metres) and showed it.
    virtual void OnPlanePicked(const KovaIPGeomPlane& /*picked*/) {}

    // --- helpers ------------------------------------------------------------------------
    PlaneObj& StoredPlane();
    bool& StoredPlaneDefined();
    const PlaneStageOptions& Options() const { return m_options; }
    // The geometry objects' context for a fit or a text now.
    static GeometryContext Context();
    void SetAcceptText(const CString& text);
    void SetPrompt(const CString& text);
    void Speak(const CString& text);
    // "Patch Shift: %f %s" of a shift in the current unit, "No Patch Shift"
    // for exactly 0.
    static CString FormatPatchShift(double shift);
    // The patch shift the settings would apply now, formatted.
    static CString PatchShiftFromSettings();
    // "%d Samples".
    static CString FormatSamples(int count);
    // The end of an inspection: the poll timer stops, "Comparison Results"
    // is spoken, then the report's text is built and shown modally (its OK
    // asks Korvane for the fit query block), and the dialog ends with IDOK.
    void ShowComparisonReport(const std::function<CString()>& buildText);

    PlaneObj WorkingPlane;
    CString PlaneSamplesText;  // "%d Samples" of the plane stage
    CString TipText;
    CString PatchShiftString;  // the patch-shift static's text
    CString GroupText;         // the group and target edits
    CString TargetText;

    // The working plane was fitted to the points now in point group 0.
    bool PlaneFitted = false;

private:
    // The statics of the plane show their labels instead of results.
    void ShowPlaneLabels();

    PlaneStageOptions m_options;
};
