#pragma once
// Keeps the one modeless dialog that an owner (the arm driver's scanner log)
// has open: shows it, tells whether it is still up, and takes it down again.
// The tracker owns the dialog object; the window goes with it. User-interface
// thread only: a worker that needs the dialog posts a message instead.

#include <memory>

#include "platform/ui/CDialog.h"

class ModelessDialogTracker {
public:
    ModelessDialogTracker() = default;
    ~ModelessDialogTracker();
    ModelessDialogTracker(const ModelessDialogTracker&) = delete;
    ModelessDialogTracker& operator=(const ModelessDialogTracker&) = delete;

    // Creates the dialog modelessly and keeps it; a dialog kept before is
    // closed first. False when it could not be created (it is deleted then).
    bool Popup(std::unique_ptr<CDialog> dialog, CWnd* parent = nullptr);
    // A dialog is kept and its window still exists (the user may have
    // closed it meanwhile).
    bool IsPopped() const;
    // The kept dialog, or null.
    CDialog* GetDialog() const { return m_dialog.get(); }
    // Destroys the window, if it still exists, and deletes the dialog.
    void Close();

private:
    std::unique_ptr<CDialog> m_dialog;
};
