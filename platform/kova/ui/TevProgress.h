#pragma once
// A modeless progress window: a title, a message line, a progress bar and a
// Cancel button. The caller starts it, changes message and bar as its work
// goes on, tests Cancelled between steps, and kills it at the end.
//
// The window is created by Start and updated directly by every call; it does
// not need the caller to dispatch messages. A caller that pumps (the geometry
// picks wait with message pumping) gets a live window whose Cancel works; a
// caller that waits without pumping (the shut-down sequence) gets a window
// that is not repainted and cannot be cancelled meanwhile, and nothing else
// changes: no call here ever dispatches a message itself, so no timer or host
// message can run inside a progress update.
//
// The window has no owner and stays on top: it is shown over the always-on-top
// main dialog, and also while that dialog is being destroyed.
//
// Texts are shown as given; callers pass them translated.

#include <memory>

#include "platform/base/CString.h"

class CDialog;

namespace kova::ui {
class ProgressDialog;
}

class TevProgress {
public:
    enum Flags : int {
        kDefault = 0,
        // No Cancel button: the window cannot be cancelled or closed by the
        // user (the work it shows cannot stop half-way).
        kNoCancel = 1,
    };
    // The window's template and control ids.
    static constexpr int kTemplateId = 32200;
    static constexpr int kMessageId = 1000;
    static constexpr int kBarId = 1001;
    static constexpr int kDefaultSteps = 10;

    explicit TevProgress(const CString& title = CString(), int flags = kDefault);
    ~TevProgress();
    TevProgress(const TevProgress&) = delete;
    TevProgress& operator=(const TevProgress&) = delete;

    // Creates and shows the window with the title, the message and the bar
    // set so far. False when it could not be created; the object then keeps
    // working without a window. A second Start while the window is up only
    // shows it again.
    bool Start();
    // The message line.
    void SetMsg(const CString& message);
    // The bar shows `step` of `steps` (step clamped to 0..steps; steps below 1
    // count as 1), so StepBar(5) is half-way on the usual ten steps.
    void StepBar(int step, int steps = kDefaultSteps);
    // Shows the window again with its current message and bar, in case
    // something hid it or wrote over it; dispatches nothing.
    void Update();
    // Takes the window down; Cancelled keeps its value. Safe to call twice,
    // and before Start.
    void Kill();

    bool IsShown() const;
    CString GetMsg() const { return m_message; }
    int GetStep() const { return m_step; }
    int GetSteps() const { return m_steps; }
    // The window, while it is up (null otherwise); for tests and for callers
    // that want to place it.
    CDialog* Window() const;

    // Becomes true when the user presses Cancel (or closes the window or
    // presses Escape), and stays true; the caller may also reset it.
    bool Cancelled = false;

private:
    friend class kova::ui::ProgressDialog;
    void Apply();
    void OnUserCancel();

    CString m_title;
    int m_flags;
    CString m_message;
    int m_step = 0;
    int m_steps = kDefaultSteps;
    std::unique_ptr<kova::ui::ProgressDialog> m_window;
};
