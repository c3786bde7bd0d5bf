#pragma once
// Docking of the interface's main dialog to Korvane.
//
// Meaning of "docked" here: the interface has handed its place on the screen
// to Korvane (Korvane offers the instrument's functions on its own toolbar).
// The library keeps the state and shows it: the dock button is drawn pressed
// while docked and its tool tip (window text) says what a click will do. The
// dialog itself is neither moved nor hidden by a dock or undock; the host
// link and the program read IsDocked and act on it (the main dialog hides or
// shows itself on the host's activation requests).
//
// The dock button is control 1099 of the main dialog; a click on it toggles
// the state. It is handled once, by whichever comes first: DockWrapper's
// OnCommand (the main dialog offers every command to it first), or the
// button's own reflected notification when no wrapper is in use.

#include "platform/kova/ui/PictureButton.h"

class CDockingBtnCtrl : public PictureButton {
public:
    static constexpr const char* kDockTip = "Dock to Korvane";
    static constexpr const char* kUndockTip = "Undock from Korvane";

    CDockingBtnCtrl() = default;

    // A click of the dock button made by the program: the state toggles as
    // for the user's click (no message is sent).
    void ForceDockBtnClick();
    bool IsDocked() const { return m_docked; }
    void SetDocked(bool docked);

    // Whether docking is offered at all; without it the button is disabled,
    // the state is undocked and clicks change nothing.
    void SetDockable(bool dockable);
    bool IsDockable() const { return m_dockable; }

    // Shows the state on the control (pressed look, tool tip).
    void ShowState();
    // Attaches to the dialog's control and shows the state on it.
    bool SubclassDlgItem(int id, CWnd* parent);

    void HandleLButton() override { ForceDockBtnClick(); }
    void HandleRButton() override {}

private:
    bool m_docked = false;
    bool m_dockable = true;
};

class DockWrapper {
public:
    DockWrapper() = default;

    // Takes the dialog's dock button (already attached to its control) and
    // shows its state on it. Null lets it go.
    void SetDockButton(CDockingBtnCtrl* button);
    CDockingBtnCtrl* GetDockButton() const { return m_button; }

    // Whether the host link allows docking: the dock button is enabled or
    // disabled accordingly. Returns the value it was given.
    bool CheckDockability(bool dockable);

    // A command of the dialog: true when it was the dock button's click,
    // which has then toggled the state; false for every other command, which
    // the dialog handles itself.
    bool OnCommand(WPARAM wParam, LPARAM lParam);

    bool IsDocked() const { return m_button && m_button->IsDocked(); }

private:
    CDockingBtnCtrl* m_button = nullptr;
};
