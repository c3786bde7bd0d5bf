/*
 * Keeps at most one dialog, and keeps it only once its window was created.
 */
#include "platform/kova/ui/ModelessDialogTracker.h"

ModelessDialogTracker::~ModelessDialogTracker() { Close(); }

bool ModelessDialogTracker::Popup(std::unique_ptr<CDialog> dialog, CWnd* parent) {
    // Comes before the checks, so a null or failing dialog still takes the old one down.
    Close();
    if (!dialog) return false;
    if (!dialog->Create(parent)) return false;
    m_dialog = std::move(dialog);
    return true;
}

bool ModelessDialogTracker::IsPopped() const { return m_dialog && m_dialog->m_hWnd && m_dialog->IsWindow(); }

void ModelessDialogTracker::Close() {
    if (!m_dialog) return;
    if (m_dialog->m_hWnd) m_dialog->DestroyWindow();
    m_dialog.reset();
}
