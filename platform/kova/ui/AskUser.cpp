/*
 * Asks for one line of text in a modal dialog built from a constant template. AskUser hands the
 * prompt and starting text to the dialog object, DoDataExchange ties that text to the edit field,
 * and AskUser reads it back once DoModal has returned.
 */
#include "platform/kova/ui/AskUser.h"

#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DataExchange.h"

namespace {

const fw::DialogTemplate kAskUserTemplate{
    kAskUserTemplateId,
    "",
    220,
    48,
    fw::kDialogSystemMenu | fw::kDialogTopmost,
    {
        {fw::ControlKind::Edit, kAskUserAnswerId, "", 7, 7, 206, 14, fw::kTabStop | fw::kBorder},
        {fw::ControlKind::DefPushButton, IDOK, "OK", 109, 27, 50, 14, fw::kTabStop},
        {fw::ControlKind::PushButton, IDCANCEL, "Cancel", 163, 27, 50, 14, fw::kTabStop},
    },
};

class AskUserDialog : public CDialog {
public:
    AskUserDialog(const CString& prompt, const CString& answer, CWnd* parent)
        : CDialog(kAskUserTemplate, parent), m_prompt(prompt), m_answer(answer) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The buttons are translated; the prompt comes in the user's
        // language already and is set afterwards.
        TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
        SetWindowText(m_prompt);
        return TRUE;
    }
    // The same call serves both directions: m_answer fills the edit at the start and receives its
    // text on OK.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kAskUserAnswerId, m_answer); }

    CString m_prompt;
    CString m_answer;
};

}  // namespace

bool AskUser(const CString& prompt, CString& answer, CWnd* parent) {
    AskUserDialog dialog(prompt, answer, parent);
    // The dialog edits its own copy, so returning here leaves the caller's answer as it was.
    if (dialog.DoModal() != IDOK) return false;
    answer = dialog.m_answer;
    return true;
}
