#pragma once
// Icon buttons. A PictureButton is attached to a picture-button control of a
// dialog (ControlKind::PictureButton, which draws the icon and reports left
// and right clicks); the program's button classes derive from it and override
// the two click operations.
//
// Clicks. The framework hands a click to the dialog as WM_COMMAND (BN_CLICKED
// for the left button, BN_RCLICKED for the right) and offers it to the
// control's own object first; the button takes both:
//   - a left click runs HandleLButton, whose base sends the dialog the
//     control's ordinary command (BN_CLICKED), so a class that does not
//     override it behaves as a plain button;
//   - a right click runs HandleRButton, whose base sends the dialog the
//     BN_RCLICKED notification (a dialog may map it; unmapped, nothing
//     happens).
// A click counts when the button is released over it (the platform's rule for
// buttons), and the keyboard's Space on a focused button is a left click.
//
// Look: SetState(true) draws the button pressed, SetState(false) released;
// neither clicks it. The window text is the button's tool tip.

#include "platform/ui/Controls.h"

class PictureButton : public CButton {
public:
    PictureButton() = default;
    explicit PictureButton(int iconId) : m_iconId(iconId) {}

    // The click operations, in this order in the virtual table.
    virtual void HandleRButton();
    virtual void HandleLButton();

    // Entry points for the two clicks; classes whose own message handling
    // sees the mouse route to these.
    void OnLButtonDown() { HandleLButton(); }
    void OnRButtonDown() { HandleRButton(); }

    // The base's click: the dialog receives the control's command as from a
    // plain button.
    void SendClick();
    void SendRightClick();

    // The icon: SetIconId draws it now when the button is attached, and when
    // SubclassDlgItem attaches it otherwise. Zero keeps the template's icon.
    void SetIconId(int iconId);
    int GetIconId() const { return m_iconId; }

    // Attaches to the dialog's control and draws the class's icon. (Attached
    // through DDX_Control, the button shows the template's icon until
    // SetIconId is called.)
    bool SubclassDlgItem(int id, CWnd* parent);

    CString GetToolTipText() const { return GetWindowText(); }

    bool OnReflectedCommand(UINT code) override;

private:
    void Forward(UINT code);
    int m_iconId = 0;
};
