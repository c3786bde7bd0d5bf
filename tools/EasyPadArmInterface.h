#pragma once
// The program's EasyPad: the pad laid out as the printed sheet, whose
// notifications give feedback on the main dialog's "Arm Pad" button and
// whose button clicks run measurement modes and Korvane commands.
//
// Layout (inches, pad coordinates: x to the right, y up, the origin at the
// second calibration point): the printed area's corners (-0.75, 8.59) and
// (6.913, -0.5), each moved 3 inches outwards, so the probe is followed a
// little beyond the sheet; zone heights 4.0 and 2.5; 29 buttons (ButtonLayout
// below). Every button's click height is the probe radius in inches plus
// 0.2, taken from the probe diameter at construction and never recomputed:
// the application builds its pad before the settings file is read, so the
// settings' default diameter applies.
//
// The pad only decides what a notification means; what that does in the
// program (the main dialog, the arm, Korvane) goes through an
// EasyPadActions. A pad without actions of its own uses the program's
// (SetDefaultActions); with neither, it acts on nothing.
//
// Archive form (as a record "EasyPadArmInterface", schema 0): the
// EasyPadWrapper form, then a byte 1 that reading skips. The settings store
// writes and reads it in place, on the application's one instance.

#include "platform/base/CString.h"
#include "tools/EasyPadWrapper.h"

class EasyPadActions {
public:
    virtual ~EasyPadActions() = default;
    // The "Arm Pad" button's pressed and released looks.
    virtual void PressPadButton() = 0;
    virtual void ReleasePadButton() = 0;
    // Hovering over a button selects its number as the measure mode (the
    // arm refuses numbers above its last mode).
    virtual void SelectMode(int mode) = 0;
    // A running mode is cancelled, the mode selected, the main window
    // brought to the front and the mode run.
    virtual void MeasureInMode(int mode) = 0;
    // Korvane's inspection navigation: 1 previous, 2 next, 0 accept.
    virtual void SendNavigation(int value) = 0;
    // The running mode's accept or cancel; outside a measurement, the
    // navigation value 0.
    virtual void Accept() = 0;
    virtual void Cancel() = 0;
    virtual void RemoveLastMeasurement() = 0;
    // A view command of Korvane (kind, and the view's name for kind 2).
    virtual void SendView(int kind, const CString& viewName) = 0;
    virtual void BringMainWindowToFront() = 0;
};

class EasyPadArmInterface : public EasyPadWrapper {
    FW_DECLARE_SERIAL(EasyPadArmInterface)
public:
    static constexpr int kButtonCount = 29;
    // The settings' default probe diameter (metres): what the settings hold
    // when the application builds its pad.
    static constexpr double kDefaultProbeDiameter = 0.006;
    static constexpr double kInchesPerMetre = 1.0 / 0.0254;
    static constexpr double kClickAllowance = 0.2;  // inches above the probe radius
    static constexpr double kAreaMargin = 3.0;      // inches beyond the printed area
    static constexpr double kUpperHeight = 4.0;
    static constexpr double kLowerHeight = 2.5;

    // Buttons 0..16 run the measure mode of their number.
    static constexpr int kLastModeButton = 16;
    enum Button : int {
        kPreviousFeature = 17,
        kNextFeature = 18,
        kAccept = 19,
        kCancel = 20,
        kDeleteLast = 21,
        kViewTop = 22,
        kViewFront = 23,
        kViewObverse = 24,
        kViewOblique = 25,
        kViewRefresh = 26,
        kViewFit = 27,
        kShowInterface = 28,
    };
    // Korvane's view commands: refresh, a named view, fit to the window.
    enum ViewKind : int { kViewCommandRefresh = 1, kViewCommandNamed = 2, kViewCommandFit = 4 };

    struct ButtonLayout {
        double left, top, right, bottom;
    };
    static const ButtonLayout kButtons[kButtonCount];

    explicit EasyPadArmInterface(double probeDiameter = kDefaultProbeDiameter);
    ~EasyPadArmInterface() override = default;

    void Serialize(CArchive& ar) override;

    void OnZoneEntered() override;
    void OnBelowLowerHeight() override;
    void OnZoneLeft() override;
    void OnButtonEntered(int button) override;
    void OnButtonLeft(int button) override;
    void OnButtonClicked(int button) override;
    void OnButtonsReset() override;

    // The click height of every button, inches.
    double ClickHeight() const { return m_clickHeight; }

    // This pad's actions (not owned; null: the program's).
    void SetActions(EasyPadActions* actions) { m_actions = actions; }
    static void SetDefaultActions(EasyPadActions* actions);
    EasyPadActions* Actions() const;

private:
    double m_clickHeight;
    EasyPadActions* m_actions = nullptr;
};
