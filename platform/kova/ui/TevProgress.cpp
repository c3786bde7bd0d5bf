/*
 * Shows a progress dialog whose state lives in TevProgress rather than in the window. SetMsg and
 * StepBar store their values first and touch the window only if it is up, so they work before
 * Start and after Kill, and Apply replays the stored values into a new or re-shown window. The
 * dialog reports a cancel back through its owner pointer, and the owner merely sets a flag that
 * the caller has to test.
 */
#include "platform/kova/ui/TevProgress.h"

#include <algorithm>

#include "platform/kova/ui/ScreenAreas.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

namespace kova::ui {

namespace {

const fw::DialogTemplate kProgressTemplate{
    TevProgress::kTemplateId,
    "",
    220,
    66,
    fw::kDialogTopmost,
    {
        {fw::ControlKind::Static, TevProgress::kMessageId, "", 7, 7, 206, 18},
        {fw::ControlKind::Progress, TevProgress::kBarId, "", 7, 28, 206, 10},
        {fw::ControlKind::PushButton, IDCANCEL, "Cancel", 85, 45, 50, 14, fw::kTabStop},
    },
};

}  // namespace

class ProgressDialog : public CDialog {
public:
    // The owner must outlive the window, since a cancel calls back through this pointer.
    // TevProgress holds the dialog and takes it down in its destructor.
    explicit ProgressDialog(TevProgress* owner) : CDialog(kProgressTemplate), m_owner(owner) {}

    CStatic m_messageLine;
    CProgressCtrl m_bar;

    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, TevProgress::kMessageId, m_messageLine);
        DDX_Control(dx, TevProgress::kBarId, m_bar);
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The title and the message come translated from the caller; only the
        // window's own button is translated here.
        SetDlgItemText(IDCANCEL, TevLang.Translate(GetDlgItemText(IDCANCEL)));
        // The button is disabled as well as hidden, and OnUserCancel tests the same flag for a
        // cancel that arrives another way.
        if (m_owner->m_flags & TevProgress::kNoCancel) {
            if (CWnd* cancel = GetDlgItem(IDCANCEL)) {
                cancel->EnableWindow(FALSE);
                cancel->ShowWindow(SW_HIDE);
            }
        }
        Centre();
        return TRUE;
    }

    // Enter must not end a modeless window (the framework would hide it).
    void OnOK() override {}
    // The base handler is not called, so the window stays up after a cancel until the owner calls
    // Kill.
    void OnCancel() override { m_owner->OnUserCancel(); }

private:
    void Centre() {
        std::vector<RECT> screens = ScreenWorkAreas();
        if (screens.empty()) return;
        RECT own{};
        GetWindowRect(&own);
        const RECT& screen = screens.front();
        const LONG width = own.right - own.left;
        const LONG height = own.bottom - own.top;
        // Centres on the first listed screen: a 300 pixel wide window on one of 1920 gets x = 810.
        // A window larger than the screen would give a negative offset, so it starts at the left
        // edge instead.
        const LONG x = screen.left + std::max<LONG>(0, (screen.right - screen.left - width) / 2);
        const LONG y = screen.top + std::max<LONG>(0, (screen.bottom - screen.top - height) / 2);
        SetWindowPos(nullptr, x, y, 0, 0, fw::kNoSize | fw::kNoZOrder | fw::kNoActivate);
    }

    TevProgress* m_owner;
};

}  // namespace kova::ui

TevProgress::TevProgress(const CString& title, int flags) : m_title(title), m_flags(flags) {}

TevProgress::~TevProgress() { Kill(); }

bool TevProgress::Start() {
    if (IsShown()) {
        m_window->ShowWindow(SW_SHOWNA);
        return true;
    }
    // Drops a dialog object whose window was destroyed by something other than Kill.
    m_window.reset();
    auto window = std::make_unique<kova::ui::ProgressDialog>(this);
    // The new dialog is stored only once its window exists, so after a failed Create IsShown stays
    // false and the other calls just keep their values.
    if (!window->Create(nullptr)) return false;
    m_window = std::move(window);
    Apply();
    return true;
}

void TevProgress::SetMsg(const CString& message) {
    m_message = message;
    if (IsShown()) m_window->m_messageLine.SetWindowText(m_message);
}

void TevProgress::StepBar(int step, int steps) {
    // The step count is fixed first because std::clamp needs its upper limit to be no lower than
    // 0. StepBar(3, 0) becomes step 1 of 1.
    m_steps = std::max(1, steps);
    m_step = std::clamp(step, 0, m_steps);
    if (!IsShown()) return;
    // The range goes first so that the position is not judged against the previous range.
    m_window->m_bar.SetRange(0, m_steps);
    m_window->m_bar.SetPos(m_step);
}

void TevProgress::Update() {
    if (!IsShown()) return;
    if (!m_window->IsWindowVisible()) m_window->ShowWindow(SW_SHOWNA);
    Apply();
}

void TevProgress::Kill() {
    if (!m_window) return;
    // Released first: a message sent while the window goes down finds no
    // window here to update.
    std::unique_ptr<kova::ui::ProgressDialog> window = std::move(m_window);
    if (window->m_hWnd) window->DestroyWindow();
}

bool TevProgress::IsShown() const { return m_window && m_window->IsWindow(); }

CDialog* TevProgress::Window() const { return IsShown() ? m_window.get() : nullptr; }

// Needs an existing window, which Start and Update make sure of before calling.
void TevProgress::Apply() {
    m_window->SetWindowText(m_title);
    SetMsg(m_message);
    StepBar(m_step, m_steps);
}

void TevProgress::OnUserCancel() {
    if (m_flags & kNoCancel) return;
    Cancelled = true;
}
