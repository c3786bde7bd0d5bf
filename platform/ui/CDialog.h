#pragma once
// CDialog: a window built from a dialog template, run modally (DoModal runs a
// nested message loop until EndDialog) or modelessly (Create).

#include "platform/ui/CWnd.h"
#include "platform/ui/DialogTemplate.h"

class CDialog : public CWnd {
public:
    explicit CDialog(const fw::DialogTemplate& dialog, CWnd* parent = nullptr);
    ~CDialog() override;

    const fw::DialogTemplate& Template() const { return *m_template; }
    int TemplateId() const { return m_template->id; }

    // Runs the dialog modally: the owner is disabled, a nested message loop
    // runs until EndDialog, the window is destroyed, the owner re-enabled.
    // Returns the EndDialog result, or -1 when the dialog could not be created
    // or the loop ended because the application is quitting (the quit message
    // is posted again, so outer loops end as well).
    virtual int DoModal();
    // Creates the dialog modelessly and shows it.
    virtual bool Create(CWnd* parent = nullptr);
    // Ends a modal dialog with `result`: the window is hidden at once, and its
    // loop returns once the handler that called this has returned. May be
    // called from any handler, also while another dialog's loop runs on top.
    void EndDialog(int result);
    bool IsModalRunning() const { return m_modalRunning; }
    bool ModalEnded() const { return m_modalEnded; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void SetDefID(int id);
    CWnd* GetParentWindow() const { return m_parent; }

protected:
    CWnd* m_parent;

private:
    const fw::DialogTemplate* m_template;
    bool m_modalRunning = false;
    bool m_modalEnded = false;
    int m_modalResult = -1;
};
