#pragma once
// The test harness over the headless backend. While it lives it is the
// framework's window system. A test either calls framework code directly
// (a loop with nothing to do then moves the virtual clock to the next timer
// by itself), or drives modal code step by step:
//
//     Harness h;
//     auto task = h.Start([&] { return dialog.DoModal(); });  // runs until idle
//     h.SetText({h.ActiveDialog(), IDC_VALUE}, "12");
//     h.Advance(250);                                         // timers fire
//     h.Click({h.ActiveDialog(), IDOK});
//     EXPECT_EQ(task.Result(), IDOK);
//
// Start runs the body on a program thread until the program waits in a
// message loop with nothing to do at the current virtual time, or finishes.
// Every action afterwards runs on that program thread while the test thread
// waits, and returns once the program is idle again; exactly one of the two
// threads runs at any time. With no task running, actions run on the test
// thread and pump until nothing is left to do.
//
// The objects a task uses (dialogs, members its handlers touch) are declared
// before the harness: a test that stops early leaves the task running, and
// the harness's end resumes it to unwind its loops.
//
// Failures reach the test at the harness call during which they happened, or
// at the next one: an exception that escaped a message handler (rethrown as
// it was), the task body's exception, a message box that did not match its
// script, an action the program could not take (HarnessError).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "platform/ui/headless/HeadlessSystem.h"

namespace fw::headless {

class HarnessError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The window an action or query is about: a window itself, or the control
// `id` of a dialog.
struct Target {
    Target(HWND window) : dialog(window) {}  // NOLINT: implicit on purpose
    Target(HWND dialogWindow, int controlId) : dialog(dialogWindow), id(controlId), isControl(true) {}
    HWND dialog = nullptr;
    int id = 0;
    bool isControl = false;
};

enum KeyModifiers : unsigned { kNoModifiers = 0, kShift = 1u << 0, kControl = 1u << 1 };

class Harness : private ProgramDriver {
public:
    explicit Harness(DWORD startTick = kDefaultStartTick);
    ~Harness() override;
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    HeadlessSystem& System() { return system_; }

    // --- driving -----------------------------------------------------------
    class Task {
    public:
        bool Finished() const;
        // The body's result; rethrows its exception; HarnessError while it runs.
        int Result() const;

    private:
        friend class Harness;
        struct State {
            bool finished = false;
            int result = 0;
            std::exception_ptr error;
            bool errorReported = false;
        };
        std::shared_ptr<State> state_;
    };

    Task Start(std::function<int()> body);
    // Runs `code` as the program (on its thread while a task runs).
    void Run(std::function<void()> code);
    // Lets the program handle whatever is waiting at the current time.
    void RunUntilIdle();
    // Moves the virtual clock `milliseconds` on: timers fire in due order,
    // each with the clock at its due time, and what they cause is handled.
    void Advance(DWORD milliseconds);
    // Waits in real time for a message that another thread posts, then lets
    // the program handle it; false when none came in time.
    bool WaitForPost(std::chrono::milliseconds timeout);
    // Ends the test: a task still running is asked to quit (WM_QUIT) and run
    // to its end (what it throws or reports on that forced way out is
    // dropped); remaining windows are forgotten; the previous window system
    // comes back; failures that happened before and were not reported yet
    // are thrown. The destructor calls it and aborts the process on such a
    // failure, unless the test is already unwinding from an exception.
    void Shutdown();
    // Real time the program may take to become idle before the process is
    // aborted (a busy loop never returns control to the test).
    void SetWatchdog(std::chrono::milliseconds limit) { watchdog_ = limit; }

    // --- user input: false when the window takes no input (disabled, hidden,
    // behind a modal dialog) and nothing happened ------------------------------
    bool Click(Target target);
    bool RightClick(Target target);
    bool Select(Target list, int index);       // lists, combo boxes, trees
    bool DoubleClick(Target list, int index);  // lists and trees
    // Multiple-selection list boxes: a click and Ctrl clicks that leave
    // exactly these items selected.
    bool SelectItems(Target list, const std::vector<int>& indices);
    bool Slide(Target slider, int pos);        // drags a slider, as far as its range goes
    bool Focus(Target target);                 // clicks into it: caret at the end
    bool Close(Target window);                 // the close box
    // Types into the focused window, character by character (ASCII; '\n'
    // is Enter, '\t' Tab, '\b' Backspace).
    bool Type(const CString& text);
    bool Type(Target edit, const CString& text);  // Focus, then Type
    // Replaces an edit's text as a user does: focus, select all, type.
    bool SetText(Target edit, const CString& text);
    bool Key(UINT vk, unsigned modifiers = kNoModifiers);
    bool KeyDown(UINT vk);
    bool KeyUp(UINT vk);

    // --- queries -----------------------------------------------------------
    HWND Resolve(const Target& target) const;  // HarnessError when there is none
    const WindowState& State(const Target& target) const;
    HWND FindDialog(int templateId) const;  // the most recent one; null if none
    HWND FindDialog(const CString& caption) const;
    std::vector<HWND> TopLevelWindows() const;  // in creation order
    HWND ActiveDialog() const;                  // top of the modal stack, or null
    HWND FocusedWindow() const;
    bool HasFocus(const Target& target) const;
    CString Text(const Target& target) const;
    bool Visible(const Target& target) const;  // its own state, not its dialog's
    bool Enabled(const Target& target) const;
    int Check(const Target& target) const;
    bool Pressed(const Target& target) const;
    std::vector<CString> Items(const Target& list) const;
    int Selection(const Target& list) const;
    std::vector<int> SelectedItems(const Target& list) const;  // multiple-selection list boxes
    int TopIndex(const Target& list) const;
    int HorizontalExtent(const Target& list) const;
    uintptr_t ItemData(const Target& list, int index) const;
    int ProgressPos(const Target& bar) const;
    int SliderPos(const Target& slider) const;
    std::pair<int, int> SliderRange(const Target& slider) const;
    bool Topmost(const Target& target) const;
    RECT Rect(const Target& target) const;
    int Icon(const Target& target) const;
    int DefaultButton(const Target& dialog) const;
    int TemplateId(const Target& dialog) const;  // -1 for windows that are no dialog
    // The tip the control's dialog gives for it (OnToolTipText, asked on the
    // program thread); nothing when the dialog has tool tips off or no text.
    std::optional<CString> ToolTipText(const Target& control);

    DWORD Tick() { return system_.GetTickCount(); }
    uint64_t Elapsed() const { return system_.Now(); }  // virtual ms since the harness began

    // --- message boxes, beeps, exceptions --------------------------------------
    // The next message box gets `answer`; with expectedText, its text must
    // contain that fragment, or the test fails.
    void AnswerMessageBox(int answer, const CString& expectedText = CString());
    size_t UnusedAnswers() const { return system_.ScriptedAnswersLeft(); }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return system_.MessageBoxes(); }
    const std::vector<BeepRecord>& Beeps() const { return system_.Beeps(); }
    // Collects exceptions that escape message handlers instead of rethrowing them.
    void CollectExceptions(bool collect = true);
    const std::vector<ExceptionRecord>& Exceptions() const { return system_.Exceptions(); }

    // --- settings and process ----------------------------------------------
    void SetProfileString(const CString& section, const CString& entry, const CString& value);
    std::optional<CString> ProfileString(const CString& section, const CString& entry);
    void SetProfileBinary(const CString& section, const CString& entry, const std::vector<uint8_t>& data);
    std::optional<std::vector<uint8_t>> ProfileBinary(const CString& section, const CString& entry);
    CString ProfileCompany() const { return system_.ProfileCompany(); }
    void SetCommandLine(std::vector<CString> arguments) { system_.SetCommandLine(std::move(arguments)); }
    void SetModulePath(const CString& path) { system_.SetModulePath(path); }

private:
    enum class Turn { Test, Program };

    bool OnProgramThread() const override;
    void ProgramIdle() override;

    bool TaskRunning() const { return running_.load(); }
    // Runs `action` as the program and returns when the program is idle.
    void Perform(std::function<void()> action);
    void Resume(std::function<void()> action);
    void WaitForTurn(std::unique_lock<std::mutex>& lock);
    void PumpUntilIdle();
    void ThrowPending();
    bool PerformInput(std::function<bool()> input);
    bool TypeCharacter(char c);
    std::string Describe(const Target& target) const;

    HeadlessSystem system_;
    WindowSystem* previous_ = nullptr;

    std::mutex mutex_;
    std::condition_variable turnChanged_;
    Turn turn_ = Turn::Test;
    std::function<void()> action_;
    std::exception_ptr actionError_;
    std::thread program_;
    std::atomic<std::thread::id> programId_{};
    std::atomic<bool> running_{false};
    std::shared_ptr<Task::State> task_;
    std::chrono::milliseconds watchdog_{std::chrono::seconds(30)};
    bool collect_ = false;
    bool shutDown_ = false;
};

}  // namespace fw::headless
