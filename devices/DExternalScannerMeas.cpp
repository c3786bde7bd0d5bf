/*
 * Shows status lines in a list box and handles the close box without closing the window.
 * DoDataExchange attaches m_list to its control; until then it has no window, and the list methods
 * do nothing or report 0.
 */
#include "devices/DExternalScannerMeas.h"

#include "arm/ArmBase.h"
#include "platform/ui/DataExchange.h"

const fw::DialogTemplate& DExternalScannerMeas::Template() {
    using fw::ControlKind;
    static const fw::DialogTemplate dialog{
        IDD,
        "Scanner Measurement",
        180,
        110,
        fw::kDialogSystemMenu | fw::kDialogTopmost,
        {
            {ControlKind::ListBox, IDC_LOG, "", 4, 4, 172, 102, fw::kVScroll | fw::kBorder | fw::kTabStop},
        },
    };
    return dialog;
}

DExternalScannerMeas::DExternalScannerMeas(ArmBase& arm, CWnd* parent) : CDialog(Template(), parent), m_arm(arm) {}

void DExternalScannerMeas::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LOG, m_list);
}

void DExternalScannerMeas::OnClose() {
    // Both branches leave out CDialog::OnClose, so the window stays up: an arm triggered from the
    // PC is told to stop scanning, another arm only gets the note in the log.
    if (m_arm.IsTriggerScanArm()) {
        m_arm.StopScanner();
        return;
    }
    AddLine(CloseRequestLine);
}

void DExternalScannerMeas::AddLine(const CString& text) {
    // A line that arrives while the list has no window is dropped, not kept for later.
    if (!m_list.m_hWnd) return;
    const int index = m_list.AddString(text);
    // The new line becomes the top line, as far as the list scrolls.
    if (index >= 0) m_list.SetTopIndex(index);
}

int DExternalScannerMeas::LineCount() const { return m_list.m_hWnd ? m_list.GetCount() : 0; }

void DExternalScannerMeas::Clear() {
    if (m_list.m_hWnd) m_list.ResetContent();
}
