// A first window on the framework: an always-on-top modal dialog with a text,
// an edit, a check box, a question behind a button, a picture button and
// OK/Cancel. A timer counts its ticks into a static. The program's exit code
// is the dialog's result, so a test that presses OK sees 1 and Cancel 2.

#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"

namespace {

enum : int {
    kIdText = 1001,
    kIdName = 1002,
    kIdRemember = 1003,
    kIdTicks = 1004,
    kIdAsk = 1005,
    kIdAnswer = 1006,
    kIdPicture = 1007,
    kIdClicks = 1008,
};

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickPeriod = 100;

// Each row gives kind, id, text, x, y, width, height and then the style. The layout keeps a margin
// of 7: the widest controls start at 7 and are 166 wide, ending at 173 of 180.
const fw::DialogTemplate kFirstDialog{
    100,
    "Kova First Window",
    180,
    124,
    fw::kDialogTopmost | fw::kDialogSystemMenu,
    {
        {fw::ControlKind::Static, kIdText, "A first window on the framework.", 7, 7, 166, 10},
        {fw::ControlKind::Edit, kIdName, "", 7, 20, 166, 14, fw::kTabStop},
        {fw::ControlKind::CheckBox, kIdRemember, "Remember", 7, 38, 80, 10, fw::kTabStop},
        {fw::ControlKind::Static, kIdTicks, "Ticks: 0", 90, 38, 83, 10},
        {fw::ControlKind::PushButton, kIdAsk, "Ask...", 7, 52, 50, 14, fw::kTabStop},
        {fw::ControlKind::Static, kIdAnswer, "", 62, 55, 111, 10},
        {fw::ControlKind::PictureButton, kIdPicture, "Pic", 7, 70, 30, 30, fw::kNoStyle, 0},
        {fw::ControlKind::Static, kIdClicks, "Left: 0  Right: 0", 42, 80, 131, 10},
        {fw::ControlKind::DefPushButton, IDOK, "OK", 69, 104, 50, 14, fw::kTabStop},
        {fw::ControlKind::PushButton, IDCANCEL, "Cancel", 123, 104, 50, 14, fw::kTabStop},
    },
};

// The constructor ties control ids to handlers, and each handler changes a counter or asks a
// question and then writes the result into a static, where it can be read from outside.
class FirstDialog : public CDialog {
public:
    FirstDialog() : CDialog(kFirstDialog) {
        MapCommand(kIdAsk, [this] { Ask(); });
        MapCommand(kIdPicture, [this] {
            ++m_leftClicks;
            ShowClicks();
        });
        // A right click reaches the dialog as a notification with its own code and not as a
        // command, so it needs a separate mapping beside the one for the left click.
        MapNotification(kIdPicture, BN_RCLICKED, [this] {
            ++m_rightClicks;
            ShowClicks();
            MessageBeep(MB_ICONASTERISK);
        });
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        EnableToolTips();
        SetTimer(kTickTimer, kTickPeriod);
        return TRUE;
    }

    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kIdName, m_name);
        DDX_Check(dx, kIdRemember, m_remember);
    }

    void OnTimer(UINT_PTR id) override {
        // Only the dialog's own timer is counted; other ids are handed on to the base class.
        if (id != kTickTimer) {
            CDialog::OnTimer(id);
            return;
        }
        ++m_ticks;
        SetDlgItemText(kIdTicks, CString::Formatted("Ticks: %d", m_ticks));
    }

    bool OnToolTipText(int controlId, CString* text) override {
        CWnd* control = GetDlgItem(controlId);
        // The null test has to come before the caption is read below. Only the picture button has
        // a tip, "Pic button"; false reports that there is no text for the other controls.
        if (!control || controlId != kIdPicture) return false;
        *text = control->GetWindowText() + " button";
        return true;
    }

private:
    void Ask() {
        const int answer = MessageBox("Do you want to continue?", "Kova First Window", MB_YESNO | MB_ICONQUESTION);
        // The last case covers a result that is neither button, such as the 0 that a message box
        // returns when it cannot be shown.
        SetDlgItemText(kIdAnswer, answer == IDYES ? "Answer: Yes" : answer == IDNO ? "Answer: No" : "Answer: none");
    }

    // Both counters are written together, so two left clicks and one right click read "Left: 2
    // Right: 1".
    void ShowClicks() { SetDlgItemText(kIdClicks, CString::Formatted("Left: %d  Right: %d", m_leftClicks, m_rightClicks)); }

    CString m_name;
    int m_remember = 0;
    int m_ticks = 0;
    int m_leftClicks = 0;
    int m_rightClicks = 0;
};

class FirstApp : public CWinApp {
public:
    FirstApp() : CWinApp("Kova First Window") {}

    BOOL InitInstance() override {
        FirstDialog dialog;
        // The dialog lives on this function's stack, so the pointer is valid only during DoModal
        // and is cleared before the dialog is destroyed.
        m_pMainWnd = &dialog;
        // The result is stored in the application object because the return value of InitInstance
        // is needed to refuse the main loop.
        m_exitCode = dialog.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;  // no main loop: the dialog was the program
    }
};

}  // namespace

int main() {
    FirstApp app;
    return fw::RunApplication(app);
}
