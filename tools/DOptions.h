#pragma once
// The options dialog "Settings": the general settings, the current length
// unit and the arm's probe, adapted to the running arm's family, and the
// door to the fit and scan options, sound, voxelization and the arm's tools.
//
// The main dialog's options button copies the settings into the dialog,
// runs it modally and writes them back only on OK (RunOptionsDialogOn is the
// dialog's side of that). A few controls write at once, whatever the
// dialog's end: the unit selection, Apply (the probe), the OK handler's own
// four values, and the dialogs opened from here that end with OK.
//
// Typed values are checked by the data exchange before anything is stored;
// the limits are those the settings store accepts on reading its file, so a
// value that passes here is not set back to its default at the next start.
// Rates are shown per second and stored as their period (1 / rate): a rate
// of 0 would be an infinite period, so it is refused rather than stored.

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

class ArmBase;
class KovaArm;
struct OptionsDialogValues;

class DOptions : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DOptions";
    static constexpr UINT_PTR kProbeTimer = 1034;
    static constexpr UINT kProbeTimerMs = 2000;
    static constexpr const char* kHintText =
        "Hold down delete last/cancel button when not measuring to calibrate ArmPad";
    static constexpr const char* kUserNotesHint =
        "For a print-out, go to this interface's installation directory and print '%s'";

    DOptions(ArmBase& arm, KovaArm& link, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnTimer(UINT_PTR id) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnOkButton();
    void OnApplyProbe();
    void OnAutoDetectProbe();
    void OnStripeClouds();
    void OnUnitsChanged();
    void OnDefault();
    void OnFitMeasOptions();
    void OnSoundOptions();
    void OnVoxels();
    void OnFrameDrive();
    void OnJtDrive();
    void OnViewUserNotes();
    // The text viewer's hint below the user notes in fileName, translated.
    static CString UserNotesHint(const CString& fileName);

    // Values of the controls; lengths in the current unit, rates per second.
    int Button1 = 0;
    int Button2 = 0;
    int Button3 = 0;
    int UnitIndex = -1;
    int TargetStartIndex = 0;
    double SampleInterval = 0.0;
    int SendIntermediate = 0;
    int SendGeometries = 0;
    int SendAllAsCloud = 0;
    int StripeClouds = 1;
    double MeasureRate = 0.0;
    double UpdateRate = 0.0;
    int UpdateGraphics = 0;
    double JointThreshold = 0.5;
    int AutoCorrect = 1;
    int PointIncrement = 0;
    int IncrementGroup = 0;
    int AddPatchShift = 0;
    double PatchOffset = 0.0;
    double Diameter = 0.0;
    int AutoDetect = 1;
    // The probe the arm senses; passed to the arm, never stored.
    unsigned ProbeNumber = 0;
    int UseShank = 0;
    double ShankDiameter = 0.0;
    int AuxPort = 0;
    int SoftwareButtons = 0;
    CString SampleUnit;
    CString PatchUnit;
    CString DiameterUnit;
    CString ShankUnit;
    CString Hint;

private:
    // Metres per current unit, and the current unit's name.
    double Factor() const;
    CString UnitName() const;
    bool RomerOrProbeId();
    // The auto-detect rule on the values as they are (OnAutoDetectProbe
    // reads the controls first).
    void ApplyAutoDetect();
    void ShowControl(int id, bool show);

    ArmBase& m_arm;
    KovaArm& m_link;
    CComboBox m_functions[3];
    CComboBox m_units;
};

// The dialog on the values the main dialog's options button copied from the
// settings (see app/ToolDialogs.h), modally over parent; on OK the values
// come back for the button to write into the settings. The dialog's result;
// IDCANCEL when there is no host link or arm driver.
int RunOptionsDialogOn(OptionsDialogValues& values, CWnd* parent = nullptr);
