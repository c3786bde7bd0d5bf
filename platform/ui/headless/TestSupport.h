/*
 * Lets a test script a dialog or window with lambdas and look afterwards at what it received. The
 * framework calls the overrides, which pass control to the hooks the test has set; a hook left
 * empty is skipped. TestDialog stores commands before they are handled, and LogWindow stores
 * messages with the harness clock's time, so both records keep the order of arrival. The ids in
 * FormId tie the template's controls to the hooks and checks that use them. Hooks for opening or
 * data exchange must be set before DoModal starts.
 */
#pragma once
// Small fixtures shared by the headless backend's own tests: a dialog whose
// handlers each test supplies, a form template with one control of each
// kind, and a message window that logs what it receives.

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/System.h"
#include "platform/ui/headless/Harness.h"

namespace fw::headless::testing {

// A plain enum, so the ids convert to int where templates, handlers and comparisons want one.
enum FormId : int {
    kFormTemplate = 500,
    kName = 1001,
    kNumber = 1002,
    kOption = 1003,
    kRadioA = 1004,
    kRadioB = 1005,
    kRadioC = 1006,
    kOther = 1007,  // a radio button of a group of its own
    kList = 1008,
    kCombo = 1009,
    kNotes = 1010,
    kPicture = 1011,
    kApply = 1012,
    kHiddenButton = 1013,
    kDisabledButton = 1014,
    kStatus = 1015,
    kProgress = 1016,
};

// The order of the controls matters: it is the order in which Tab visits them, and a radio group
// runs from one kGroup control to the next. Adding or moving a control can therefore change the
// expected tab order in the tests. The template is built on first use and shared by later callers.
inline const DialogTemplate& FormTemplate() {
    static const DialogTemplate form{
        kFormTemplate,
        "Form",
        200,
        120,
        kDialogSystemMenu,
        {
            {ControlKind::Static, kStaticId, "Name", 4, 4, 30, 8},
            {ControlKind::Edit, kName, "", 10, 10, 50, 14},
            {ControlKind::Edit, kNumber, "", 70, 10, 50, 14},
            {ControlKind::CheckBox, kOption, "Option", 10, 30, 50, 10},
            {ControlKind::RadioButton, kRadioA, "A", 10, 44, 30, 10, kGroup | kTabStop},
            {ControlKind::RadioButton, kRadioB, "B", 40, 44, 30, 10},
            {ControlKind::RadioButton, kRadioC, "C", 70, 44, 30, 10},
            {ControlKind::RadioButton, kOther, "Other", 100, 44, 30, 10, kGroup | kTabStop},
            {ControlKind::ListBox, kList, "", 10, 58, 60, 30, kSort},
            {ControlKind::ComboBox, kCombo, "", 80, 58, 60, 30},
            {ControlKind::Edit, kNotes, "", 150, 10, 45, 40, kMultiLine},
            {ControlKind::PictureButton, kPicture, "Discrete Points", 150, 58, 20, 20, kNoStyle, 134},
            {ControlKind::PushButton, kApply, "Apply", 10, 100, 40, 14},
            {ControlKind::PushButton, kHiddenButton, "Hidden", 60, 100, 40, 14, kHidden},
            {ControlKind::PushButton, kDisabledButton, "Disabled", 60, 100, 40, 14, kDisabled},
            {ControlKind::Static, kStatus, "Ready", 110, 90, 80, 8, kSunken},
            {ControlKind::Progress, kProgress, "", 110, 80, 80, 8},
            {ControlKind::DefPushButton, IDOK, "OK", 110, 100, 40, 14},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 155, 100, 40, 14},
        }};
    return form;
}

// A dialog whose initialisation, timers, data exchange and tool tips the
// test scripts; it records every command it receives.
class TestDialog : public CDialog {
public:
    explicit TestDialog(const DialogTemplate& dialog = FormTemplate(), CWnd* parent = nullptr)
        : CDialog(dialog, parent) {}

    // Called after the base class has set the dialog up, so controls bound in exchange can be used
    // here.
    std::function<void(TestDialog&)> onInit;
    std::function<void(TestDialog&, UINT_PTR)> onTimer;
    // Runs for both directions, loading the controls and saving them; the CDataExchange tells
    // which.
    std::function<void(CDataExchange*)> exchange;
    std::function<bool(int, CString*)> toolTip;
    std::vector<std::pair<int, UINT>> commands;  // (control id, notification code)

    // Lets a test add handlers to one dialog object without deriving a class for it.
    void Map(int id, std::function<void()> handler) { MapCommand(id, std::move(handler)); }
    void MapCode(int id, UINT code, std::function<void()> handler) { MapNotification(id, code, std::move(handler)); }
    void MapWindowMessage(UINT message, MessageHandler handler) { MapMessage(message, std::move(handler)); }

    // Counts since the dialog was made or since the test last cleared commands.
    int Count(int id, UINT code) const {
        int n = 0;
        for (const auto& c : commands) n += (c.first == id && c.second == code) ? 1 : 0;
        return n;
    }

    BOOL OnInitDialog() override {
        const BOOL result = CDialog::OnInitDialog();
        if (onInit) onInit(*this);
        // The base class's answer is returned, so the hook cannot alter it.
        return result;
    }
    void OnTimer(UINT_PTR id) override {
        if (onTimer) onTimer(*this, id);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Recorded before the base class runs the handlers, so a command that opens another dialog
        // is listed at once. The cast to short makes the id signed: a low word of 0xFFFF is stored
        // as -1, not 65535.
        commands.emplace_back(static_cast<short>(LOWORD(wParam)), HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    void DoDataExchange(CDataExchange* dx) override {
        if (exchange) exchange(dx);
    }
    // Without a hook this returns false and leaves the text untouched.
    bool OnToolTipText(int controlId, CString* text) override { return toolTip && toolTip(controlId, text); }
};

// A message window that logs its messages, with the virtual time of each.
class LogWindow : public CWnd {
public:
    struct Entry {
        UINT message;
        WPARAM wParam;
        uint64_t time;
    };
    // The window is created in the constructor's body, when log and harness_ already exist,
    // because messages may reach WindowProc during creation.
    explicit LogWindow(Harness& harness) : harness_(harness) { CreateMessageWindow("Log window"); }

    std::vector<Entry> log;
    std::function<void(LogWindow&, UINT_PTR)> onTimer;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Logged before it is handled, so a message comes ahead of those its own handling causes.
        log.push_back(Entry{message, wParam, harness_.Elapsed()});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT_PTR id) override {
        if (onTimer) onTimer(*this, id);
    }
    // (time, id) of every WM_TIMER.
    std::vector<std::pair<uint64_t, WPARAM>> Timers() const {
        std::vector<std::pair<uint64_t, WPARAM>> timers;
        for (const Entry& e : log)
            if (e.message == WM_TIMER) timers.emplace_back(e.time, e.wParam);
        return timers;
    }

private:
    // Read for the time of each message, so the harness must outlive the window.
    Harness& harness_;
};

}  // namespace fw::headless::testing
