#pragma once
// The picture buttons of the main dialog, one small class per button on the
// library's PictureButton: a left click on a mode button commits the name
// fields, selects the mode and runs it at once; a right click selects the
// mode without measuring (with the simple beep) or does the mode's second
// job (a nominal picked in Korvane for an inspection, a settings dialog,
// the geometry triggers). The tool buttons open the options dialog, run the
// arm calibration, switch the arm's buttons, step the names and show help.
//
// Classes whose click is the dialog's own command ("G+", "T+" left click)
// leave the base's click in place, which sends the dialog the command.

#include "platform/kova/ui/PictureButton.h"

#define KOVA_PICTURE_BUTTON(name)          \
    class name : public PictureButton {    \
    public:                                \
        using PictureButton::PictureButton; \
        void HandleRButton() override;     \
        void HandleLButton() override;     \
    };

KOVA_PICTURE_BUTTON(PointButton)
KOVA_PICTURE_BUTTON(StreamButton)
KOVA_PICTURE_BUTTON(PatchButton)
KOVA_PICTURE_BUTTON(PinButton)
KOVA_PICTURE_BUTTON(HoleButton)
KOVA_PICTURE_BUTTON(SlotButton)
KOVA_PICTURE_BUTTON(LineButton)
KOVA_PICTURE_BUTTON(CircleButton)
KOVA_PICTURE_BUTTON(PlaneButton)
KOVA_PICTURE_BUTTON(SphereButton)
KOVA_PICTURE_BUTTON(SectionButton)
KOVA_PICTURE_BUTTON(FrameButton)
KOVA_PICTURE_BUTTON(GuideButton)
KOVA_PICTURE_BUTTON(ScanButton)
KOVA_PICTURE_BUTTON(AvgPointsButton)
KOVA_PICTURE_BUTTON(GeomTriggerButton)
KOVA_PICTURE_BUTTON(ConeButton)
KOVA_PICTURE_BUTTON(SinglePtHoleButton)
// The theoretical-point mode's button; the main dialog has none.
KOVA_PICTURE_BUTTON(TheoButton)
KOVA_PICTURE_BUTTON(ArmPadButton)
KOVA_PICTURE_BUTTON(JxCommandHelpButton)

#undef KOVA_PICTURE_BUTTON

class CalButton : public PictureButton {
public:
    CalButton() : PictureButton(150) {}
    void HandleRButton() override {}
    void HandleLButton() override;
};

class OptionButton : public PictureButton {
public:
    OptionButton() : PictureButton(132) {}
    void HandleRButton() override {}
    void HandleLButton() override;
};

class ToggleArmButtonsButton : public PictureButton {
public:
    static constexpr int kEnabledIcon = 160;
    static constexpr int kDisabledIcon = 163;
    ToggleArmButtonsButton() : PictureButton(kEnabledIcon) {}
    void HandleRButton() override {}
    void HandleLButton() override;
};

// "G+": the left click is the dialog's command; the right click steps back.
class GroupInc : public PictureButton {
public:
    void HandleRButton() override;
};

// "T+": the same for the target name, by the settings' increment.
class TargInc : public PictureButton {
public:
    void HandleRButton() override;
};
