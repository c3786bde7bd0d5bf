#pragma once
// The scanner log: a small modeless window that shows the status lines of a
// ScanWorks run. The RDS driver opens it through its ArmBase::DialogTracker
// when a run starts and closes it when the run ends; its lines come from
// RdsArm::AppendScannerLogLine. The user's close box only notes the wish in
// the log: the run ends from the arm (or ScanWorks), not from this window,
// except on an arm whose scanner is triggered from the PC.

#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

class ArmBase;

class DExternalScannerMeas : public CDialog {
public:
    enum : int { IDD = 156, IDC_LOG = 1107 };
    static constexpr const char* CloseRequestLine = ">>CLOSE FROM ARM BUTTON";

    static const fw::DialogTemplate& Template();

    explicit DExternalScannerMeas(ArmBase& arm, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    void OnClose() override;
    // Escape and Enter would end a modal dialog; this one stays.
    void OnOK() override {}
    void OnCancel() override {}

    // The line at the end of the list, scrolled to the top line.
    void AddLine(const CString& text);
    int LineCount() const;
    void Clear();

private:
    ArmBase& m_arm;
    CListBox m_list;
};
