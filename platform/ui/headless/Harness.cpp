/*
 * Runs a program's user interface under a test's control on a virtual clock. A started task has
 * its own thread, but test and program take turns: Resume hands over the turn, and ProgramIdle
 * gives it back when the program has nothing to do. Input goes through Perform, which runs an
 * action on the program's thread, or on the caller's if no task runs, and then lets messages
 * drain. Failures are stored on the way and thrown on the test's side by ThrowPending. Queries
 * read the system's window records directly, without running the program. Shutdown ends a running
 * task and puts the earlier system back.
 */
#include "platform/ui/headless/Harness.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/CWnd.h"
#include "platform/ui/System.h"

namespace fw::headless {

namespace {

// For states no exception can repair, such as a program thread that does not stop. The flush gets
// the reason out before abort, which need not write buffered output.
[[noreturn]] void Abort(const char* why) {
    std::fprintf(stderr, "headless harness: %s\n", why);
    std::fflush(stderr);
    std::abort();
}

// The key and shift state that type a character on a US keyboard.
bool KeyOfCharacter(char c, UINT* vk, bool* shift) {
    *shift = false;
    // Letter keys have the code of the capital letter, so 'a' and 'A' give the same key and differ
    // only in shift.
    if (c >= 'a' && c <= 'z') {
        *vk = static_cast<UINT>(c - 'a' + 'A');
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        *vk = static_cast<UINT>(c);
        *shift = true;
        return true;
    }
    if (c >= '0' && c <= '9') {
        *vk = static_cast<UINT>(c);
        return true;
    }
    static const char* const kShiftedDigits = ")!@#$%^&*(";
    // The position in the string is the digit: '!' stands at index 1, so it is typed as '1' with
    // shift.
    for (int i = 0; i < 10; ++i) {
        if (c == kShiftedDigits[i]) {
            *vk = static_cast<UINT>('0' + i);
            *shift = true;
            return true;
        }
    }
    struct Oem {
        char plain, shifted;
        UINT vk;
    };
    static const Oem kOem[] = {{';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC}, {'-', '_', 0xBD},
                               {'.', '>', 0xBE}, {'/', '?', 0xBF}, {'`', '~', 0xC0}, {'[', '{', 0xDB},
                               {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE}};
    // Both characters of a pair share one key: ':' gives the key of ';' with shift set.
    for (const Oem& o : kOem) {
        if (c == o.plain || c == o.shifted) {
            *vk = o.vk;
            *shift = c == o.shifted;
            return true;
        }
    }
    switch (c) {
    case ' ': *vk = VK_SPACE; return true;
    case '\n': *vk = VK_RETURN; return true;
    case '\t': *vk = VK_TAB; return true;
    case '\b': *vk = VK_BACK; return true;
    // Any other character, an accented letter for example, has no key here, and TypeCharacter
    // turns that into an error.
    default: return false;
    }
}

}  // namespace

// --- task ----------------------------------------------------------------------

bool Harness::Task::Finished() const { return state_ && state_->finished; }

// An exception that ended the body is thrown again on each call, even if ThrowPending has reported
// it already.
int Harness::Task::Result() const {
    if (!state_ || !state_->finished) throw HarnessError("the task has not finished");
    if (state_->error) std::rethrow_exception(state_->error);
    return state_->result;
}

// --- life ----------------------------------------------------------------------

Harness::Harness(DWORD startTick) : system_(startTick) {
    // Remembered so that Shutdown can put it back, which lets one harness live inside another.
    previous_ = fw::HasSystem() ? &fw::System() : nullptr;
    system_.SetDriver(this);
    // Exceptions from the program's handlers are held in the system until ThrowPending fetches
    // them on the test's side.
    system_.SetDeferExceptions(true);
    fw::InstallSystem(&system_);
}

// A destructor must not throw, so a failure still pending is printed. It also aborts the process,
// unless an exception is already unwinding the test and will fail it anyway.
Harness::~Harness() {
    try {
        Shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "headless harness: failure not reported before the end of the test: %s\n", e.what());
        if (std::uncaught_exceptions() == 0) Abort("the test ended with an unreported failure");
    } catch (...) {
        if (std::uncaught_exceptions() == 0) Abort("the test ended with an unreported failure of unknown type");
    }
}

void Harness::Shutdown() {
    if (shutDown_) return;
    // Set before anything can throw, so the destructor does nothing more after an explicit call
    // that ended in an exception.
    shutDown_ = true;
    std::exception_ptr earlier;
    try {
        // A failure from before the forced quit belongs to the test. It is kept aside while
        // everything is taken down and thrown as the last step.
        ThrowPending();
    } catch (...) {
        earlier = std::current_exception();
    }
    if (TaskRunning()) {
        // The program unwinds through its own loops: each modal loop sees
        // the quit, ends and passes it on. A body that keeps going after it
        // gets the quit again, and virtual time, a bounded number of times.
        for (int attempt = 0; attempt < 100 && TaskRunning(); ++attempt) {
            system_.PostQuitMessage(0);
            // Each attempt grants another 1000 ms, so a body that waits between its loops can get
            // on as well.
            system_.SetAdvanceTarget(system_.Now() + 1000);
            Resume(nullptr);
        }
        // The thread still uses this object and cannot be stopped from outside, so going on with
        // the destruction is no option.
        if (TaskRunning()) Abort("the program did not finish after being asked to quit 100 times");
        // What the forced quit made the program do is not the test's failure.
        if (task_) task_->errorReported = true;
        system_.DropUnreportedExceptions();
        system_.TakeFailures();
        actionError_ = nullptr;
    }
    system_.SetAdvanceTarget(std::nullopt);
    system_.DiscardAllWindows();
    system_.SetDriver(nullptr);
    // Put back only if this system is still the installed one; one installed later stays in place.
    if (fw::HasSystem() && &fw::System() == &system_) fw::InstallSystem(previous_);
    if (earlier) std::rethrow_exception(earlier);
}

// --- baton ---------------------------------------------------------------------

bool Harness::OnProgramThread() const { return running_.load() && std::this_thread::get_id() == programId_.load(); }

// Call with the lock held: the wait releases it so that the program can take its turn. The limit
// is real time, since a busy program may not move the virtual clock at all.
void Harness::WaitForTurn(std::unique_lock<std::mutex>& lock) {
    if (!turnChanged_.wait_for(lock, watchdog_, [&] { return turn_ == Turn::Test; }))
        Abort("the program did not become idle within the watchdog time (a busy loop?)");
}

// Runs on the program's thread when its loop has nothing to do. It returns once the test hands the
// turn back, after carrying out the action that came with it.
void Harness::ProgramIdle() {
    std::function<void()> action;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        turn_ = Turn::Test;
        turnChanged_.notify_all();
        // There is no time limit on this side: the test may take as long as it likes between two
        // calls.
        turnChanged_.wait(lock, [&] { return turn_ == Turn::Program; });
        action = std::move(action_);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        action_ = nullptr;
    }
    // Without an action the program was woken only to look at its queue and the clock again.
    if (!action) return;
    try {
        // The lock is released by now. The action may open a modal dialog whose loop goes idle and
        // enters this method again, which would deadlock on a held mutex.
        action();
    } catch (...) {
        // The exception must not unwind the program's own loop, so it is stored for the test. The
        // first one wins.
        if (!actionError_) actionError_ = std::current_exception();
    }
}

// Called on the test's side. It comes back when the program is idle again or its body has ended.
void Harness::Resume(std::function<void()> action) {
    std::unique_lock<std::mutex> lock(mutex_);
    action_ = std::move(action);
    turn_ = Turn::Program;
    turnChanged_.notify_all();
    WaitForTurn(lock);
    // If the body ended during this turn, its thread is joined at once.
    if (task_ && task_->finished && program_.joinable()) {
        lock.unlock();
        program_.join();
    }
}

Harness::Task Harness::Start(std::function<int()> body) {
    ThrowPending();
    if (shutDown_) throw HarnessError("the harness has been shut down");
    if (TaskRunning()) throw HarnessError("a task is running already");
    // Assigning to a std::thread that is still joinable would terminate the process.
    if (program_.joinable()) program_.join();
    // Shared by the thread, the harness and the returned handle, so the result can be read for as
    // long as any of them exists.
    auto state = std::make_shared<Task::State>();
    task_ = state;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Turn and running flag are set before the thread exists. The thread first needs the
        // mutex, which is free only once WaitForTurn waits, so the body cannot overtake the test.
        turn_ = Turn::Program;
        running_ = true;
        program_ = std::thread([this, state, body = std::move(body)] {
            {
                std::unique_lock<std::mutex> inner(mutex_);
                // Stored before the body runs, so that OnProgramThread already answers correctly
                // for its first call.
                programId_ = std::this_thread::get_id();
            }
            int result = 0;
            std::exception_ptr error;
            try {
                result = body();
            } catch (...) {
                // An exception leaving the thread function would terminate the process. It is
                // carried to the test in the task's state instead.
                error = std::current_exception();
            }
            // Result, finished flag and turn change under one lock, so the test sees them together
            // when it wakes.
            std::unique_lock<std::mutex> inner(mutex_);
            state->result = result;
            state->error = error;
            state->finished = true;
            running_ = false;
            turn_ = Turn::Test;
            turnChanged_.notify_all();
        });
        WaitForTurn(lock);
    }
    if (state->finished) program_.join();
    // A body that throws before its first idle moment makes Start itself throw, and the test gets
    // no handle.
    ThrowPending();
    Task task;
    task.state_ = state;
    return task;
}

void Harness::PumpUntilIdle() {
    for (;;) {
        // Anything but a dispatched message ends the loop, so a quit stops it just as an empty
        // queue does.
        if (fw::PumpOne(false) != fw::PumpResult::Dispatched) return;
    }
}

// Older failures are thrown first, before the new action can run and be blamed for them. The
// second check reports what the action and the messages after it caused.
void Harness::Perform(std::function<void()> action) {
    ThrowPending();
    if (TaskRunning()) {
        Resume(std::move(action));
    } else {
        if (action) {
            try {
                action();
            } catch (...) {
                // Stored and not thrown at once, so the messages the action left behind are still
                // pumped, as they would be with a task.
                if (!actionError_) actionError_ = std::current_exception();
            }
        }
        PumpUntilIdle();
    }
    ThrowPending();
}

// Throws at most one thing per call, in a fixed order: the action's exception, recorded failures,
// the task's exception, then those held by the system. What comes later in the order waits for the
// next call.
void Harness::ThrowPending() {
    if (actionError_) {
        std::exception_ptr error = actionError_;
        actionError_ = nullptr;
        std::rethrow_exception(error);
    }
    std::vector<std::string> failures = system_.TakeFailures();
    if (!failures.empty()) {
        std::string text;
        // Several failures become one message, such as "first; second".
        for (const std::string& f : failures) text += (text.empty() ? "" : "; ") + f;
        throw HarnessError(text);
    }
    if (task_ && task_->finished && task_->error && !task_->errorReported) {
        // Marked before the throw, so the same error does not come up again in every later call.
        task_->errorReported = true;
        std::rethrow_exception(task_->error);
    }
    // While the test collects exceptions, those held by the system stay there.
    if (!collect_) {
        if (std::exception_ptr error = system_.TakeUnreportedException()) std::rethrow_exception(error);
    }
}

void Harness::Run(std::function<void()> code) { Perform(std::move(code)); }

void Harness::RunUntilIdle() { Perform(nullptr); }

void Harness::Advance(DWORD milliseconds) {
    ThrowPending();
    // Counted in 64 bits, so the target does not wrap with the 32-bit tick count.
    const uint64_t target = system_.Now() + milliseconds;
    if (TaskRunning()) {
        // With a task the program's own loop moves the clock, up to this target. The target is
        // cleared afterwards so that later calls do not go on spending time.
        system_.SetAdvanceTarget(target);
        Resume(nullptr);
        system_.SetAdvanceTarget(std::nullopt);
    }
    // No else here: a task that ends halfway leaves the rest of the time to this loop.
    if (!TaskRunning()) {
        // Without a task, or for the rest of the time after it finished.
        for (;;) {
            // Messages waiting now are handled before the clock moves, so they see the present
            // time.
            PumpUntilIdle();
            if (system_.HasQueuedMessage()) break;  // a quit the program did not take
            const auto due = system_.NextTimerDue();
            if (due && *due <= target) {
                // The clock goes from one due time to the next and not straight to the target.
                // Advance(250) with a period of 100 stops at 100, 200 and 250, so handlers see the
                // moment their timer was due.
                system_.AdvanceClockTo(*due);
                continue;
            }
            system_.AdvanceClockTo(target);
            // Pumped once more, because pollers and handlers must also see the final time.
            PumpUntilIdle();
            break;
        }
        // Needed after the early break: the full time passes even if a quit stopped the pumping.
        system_.AdvanceClockTo(target);
    }
    ThrowPending();
}

// Waits in real time for a message from another thread. On a timeout it returns false and the
// program does not run.
bool Harness::WaitForPost(std::chrono::milliseconds timeout) {
    ThrowPending();
    if (!system_.WaitForQueuedMessage(timeout)) return false;
    Perform(nullptr);
    return true;
}

void Harness::CollectExceptions(bool collect) {
    collect_ = collect;
    // Whatever was collected is dropped, or the next call would throw exceptions the test has
    // already dealt with.
    if (!collect) system_.DropUnreportedExceptions();
}

// --- input ---------------------------------------------------------------------

bool Harness::PerformInput(std::function<bool()> input) {
    bool accepted = false;
    Perform([&] { accepted = input(); });
    // Tells whether the system took the input, not what the program made of it.
    return accepted;
}

bool Harness::Click(Target target) {
    // Resolved before the program runs, so a wrong target throws here and posts nothing.
    const HWND hwnd = Resolve(target);
    return PerformInput([&] { return system_.PostClick(hwnd, false); });
}

bool Harness::RightClick(Target target) {
    const HWND hwnd = Resolve(target);
    return PerformInput([&] { return system_.PostClick(hwnd, true); });
}

bool Harness::Select(Target list, int index) {
    const HWND hwnd = Resolve(list);
    const WindowState& s = State(list);
    if (s.type != WindowState::Type::Control ||
        (s.kind != ControlKind::ListBox && s.kind != ControlKind::ComboBox && s.kind != ControlKind::ComboEdit &&
         s.kind != ControlKind::Tree))
        throw HarnessError(Describe(list) + " has no items to select");
    // An index outside the list is a mistake in the test and throws, while input the system
    // refuses only returns false.
    if (index < 0 || index >= static_cast<int>(s.items.size()))
        throw HarnessError(Describe(list) + " has no item " + std::to_string(index));
    return PerformInput([&] { return system_.UserSelect(hwnd, index, false); });
}

bool Harness::SelectItems(Target list, const std::vector<int>& indices) {
    const HWND hwnd = Resolve(list);
    const WindowState& s = State(list);
    if (s.type != WindowState::Type::Control || s.kind != ControlKind::ListBox || !(s.style & kMultiSelect))
        throw HarnessError(Describe(list) + " is no multiple-selection list");
    // All indices are checked before the selection is touched, so one bad index changes nothing.
    for (int index : indices)
        if (index < 0 || index >= static_cast<int>(s.items.size()))
            throw HarnessError(Describe(list) + " has no item " + std::to_string(index));
    return PerformInput([&] { return system_.UserSelectItems(hwnd, indices); });
}

bool Harness::DoubleClick(Target list, int index) {
    const HWND hwnd = Resolve(list);
    const WindowState& s = State(list);
    // Combo boxes are accepted by Select but not here.
    if (s.type != WindowState::Type::Control || (s.kind != ControlKind::ListBox && s.kind != ControlKind::Tree))
        throw HarnessError(Describe(list) + " is no list or tree");
    if (index < 0 || index >= static_cast<int>(s.items.size()))
        throw HarnessError(Describe(list) + " has no item " + std::to_string(index));
    return PerformInput([&] { return system_.UserSelect(hwnd, index, true); });
}

bool Harness::Slide(Target slider, int pos) {
    const HWND hwnd = Resolve(slider);
    const WindowState& s = State(slider);
    if (s.type != WindowState::Type::Control || s.kind != ControlKind::Slider)
        throw HarnessError(Describe(slider) + " is no slider");
    // The position is handed on unchecked; only the kind of control is tested here.
    return PerformInput([&] { return system_.UserSlide(hwnd, pos); });
}

bool Harness::Focus(Target target) {
    const HWND hwnd = Resolve(target);
    return PerformInput([&] { return system_.UserFocus(hwnd); });
}

bool Harness::Close(Target window) {
    const HWND hwnd = Resolve(window);
    return PerformInput([&] { return system_.PostClose(hwnd); });
}

bool Harness::TypeCharacter(char c) {
    UINT vk = 0;
    bool shift = false;
    if (!KeyOfCharacter(c, &vk, &shift))
        throw HarnessError(std::string("cannot type the character code ") +
                           std::to_string(static_cast<int>(static_cast<unsigned char>(c))));
    // Presses and releases go in as one action, so the program handles a whole character before
    // the next is typed.
    return PerformInput([&] {
        if (shift && !system_.PostKey(VK_SHIFT, true)) return false;
        bool accepted = system_.PostKey(vk, true) && system_.PostKey(vk, false);
        // The release stands first in the expression on purpose: with the operands swapped, a
        // refused key would skip it and leave shift held down.
        if (shift) accepted = system_.PostKey(VK_SHIFT, false) && accepted;
        return accepted;
    });
}

bool Harness::Type(const CString& text) {
    for (char c : text.str())
        if (!TypeCharacter(c)) return false;
    return true;
}

bool Harness::Type(Target edit, const CString& text) { return Focus(edit) && Type(text); }

bool Harness::SetText(Target edit, const CString& text) {
    const HWND hwnd = Resolve(edit);
    const WindowState& s = State(edit);
    if (s.type != WindowState::Type::Control || (s.kind != ControlKind::Edit && s.kind != ControlKind::ComboEdit))
        throw HarnessError(Describe(edit) + " is no edit");
    // Replaces text the way a user would: focus the edit, select all of it and type over the
    // selection.
    const bool focused = PerformInput([&] {
        if (!system_.UserFocus(hwnd)) return false;
        system_.SelectAllText(hwnd);
        return true;
    });
    if (!focused) return false;
    // Typing an empty text would leave the old one selected but in place, so Backspace deletes it.
    return text.IsEmpty() ? Key(VK_BACK) : Type(text);
}

bool Harness::Key(UINT vk, unsigned modifiers) {
    return PerformInput([&] {
        // The post stands left of && in each line, so every key is sent even after a refusal and
        // no modifier stays down. Releases mirror the presses, with shift outermost.
        bool accepted = true;
        if (modifiers & kShift) accepted = system_.PostKey(VK_SHIFT, true) && accepted;
        if (modifiers & kControl) accepted = system_.PostKey(VK_CONTROL, true) && accepted;
        accepted = system_.PostKey(vk, true) && accepted;
        accepted = system_.PostKey(vk, false) && accepted;
        if (modifiers & kControl) accepted = system_.PostKey(VK_CONTROL, false) && accepted;
        if (modifiers & kShift) accepted = system_.PostKey(VK_SHIFT, false) && accepted;
        return accepted;
    });
}

// Sends only the press; the matching KeyUp is left to the test.
bool Harness::KeyDown(UINT vk) {
    return PerformInput([&] { return system_.PostKey(vk, true); });
}

bool Harness::KeyUp(UINT vk) {
    return PerformInput([&] { return system_.PostKey(vk, false); });
}

// --- queries -------------------------------------------------------------------

std::string Harness::Describe(const Target& target) const {
    std::string text;
    // Also used for error texts about windows that are gone, so a missing one gets a description
    // and no exception. A full result reads: control 5 of window "Setup" (dialog 77).
    if (const WindowState* d = system_.Inspect(target.dialog)) {
        text = "window \"" + d->text.str() + "\"";
        if (d->type == WindowState::Type::Dialog) text += " (dialog " + std::to_string(d->templateId) + ")";
    } else {
        text = "a window that does not exist";
    }
    if (target.isControl) text = "control " + std::to_string(target.id) + " of " + text;
    return text;
}

HWND Harness::Resolve(const Target& target) const {
    if (!system_.Inspect(target.dialog)) throw HarnessError("no such window: " + Describe(target));
    if (!target.isControl) return target.dialog;
    const WindowState* d = system_.Inspect(target.dialog);
    // Looks at direct children only; if two share an id, the first one is taken.
    for (HWND child : d->children)
        if (const WindowState* c = system_.Inspect(child); c && c->id == target.id) return child;
    throw HarnessError("no such control: " + Describe(target));
}

// Resolve throws for anything missing, so the pointer can be used without a test. The result
// refers to the system's own record and is not a copy.
const WindowState& Harness::State(const Target& target) const { return *system_.Inspect(Resolve(target)); }

HWND Harness::FindDialog(int templateId) const {
    const std::vector<HWND> windows = system_.TopLevelWindows();
    // Searched from the back, so of several dialogs made from one template the last in the list is
    // found.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const WindowState* w = system_.Inspect(*it);
        if (w->type == WindowState::Type::Dialog && w->templateId == templateId) return *it;
    }
    return nullptr;
}

HWND Harness::FindDialog(const CString& caption) const {
    const std::vector<HWND> windows = system_.TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const WindowState* w = system_.Inspect(*it);
        // The caption must be equal as a whole; part of it is not enough.
        if (w->type == WindowState::Type::Dialog && w->text == caption) return *it;
    }
    return nullptr;
}

std::vector<HWND> Harness::TopLevelWindows() const { return system_.TopLevelWindows(); }

HWND Harness::ActiveDialog() const { return system_.ModalDialog(); }

// The stored focus may name a window that has since been destroyed, which is reported as no focus.
HWND Harness::FocusedWindow() const { return system_.Inspect(system_.focus_) ? system_.focus_ : nullptr; }

bool Harness::HasFocus(const Target& target) const { return FocusedWindow() == Resolve(target); }

CString Harness::Text(const Target& target) const {
    return const_cast<HeadlessSystem&>(system_).GetWindowText(Resolve(target));
}

bool Harness::Visible(const Target& target) const { return State(target).visible; }
bool Harness::Enabled(const Target& target) const { return State(target).enabled; }
int Harness::Check(const Target& target) const { return State(target).check; }
bool Harness::Pressed(const Target& target) const { return State(target).pressed; }

std::vector<CString> Harness::Items(const Target& list) const {
    std::vector<CString> items;
    for (const ListItem& item : State(list).items) items.push_back(item.text);
    return items;
}

int Harness::Selection(const Target& list) const { return State(list).selection; }

std::vector<int> Harness::SelectedItems(const Target& list) const {
    std::vector<int> selected;
    const WindowState& s = State(list);
    for (size_t i = 0; i < s.items.size(); ++i)
        if (s.items[i].selected) selected.push_back(static_cast<int>(i));
    return selected;
}

int Harness::TopIndex(const Target& list) const { return ListTopIndex(State(list)); }

int Harness::HorizontalExtent(const Target& list) const { return State(list).horizontalExtent; }

uintptr_t Harness::ItemData(const Target& list, int index) const {
    const WindowState& s = State(list);
    // Checked while the index is still signed: a negative value cast to size_t would become huge.
    if (index < 0 || index >= static_cast<int>(s.items.size()))
        throw HarnessError(Describe(list) + " has no item " + std::to_string(index));
    return s.items[static_cast<size_t>(index)].data;
}

int Harness::ProgressPos(const Target& bar) const { return State(bar).position; }
int Harness::SliderPos(const Target& slider) const { return State(slider).position; }
std::pair<int, int> Harness::SliderRange(const Target& slider) const {
    const WindowState& s = State(slider);
    return {s.rangeLow, s.rangeHigh};
}

bool Harness::Topmost(const Target& target) const {
    return const_cast<HeadlessSystem&>(system_).IsTopmost(Resolve(target));
}

RECT Harness::Rect(const Target& target) const {
    RECT rect{};
    const_cast<HeadlessSystem&>(system_).GetWindowRect(Resolve(target), &rect);
    return rect;
}

int Harness::Icon(const Target& target) const { return State(target).icon; }

int Harness::DefaultButton(const Target& dialog) const {
    const WindowState& s = State(dialog);
    // Throws for anything but a dialog, whereas TemplateId answers -1 for it.
    if (s.type != WindowState::Type::Dialog) throw HarnessError(Describe(dialog) + " is no dialog");
    return s.defaultId;
}

int Harness::TemplateId(const Target& dialog) const {
    const WindowState& s = State(dialog);
    return s.type == WindowState::Type::Dialog ? s.templateId : -1;
}

std::optional<CString> Harness::ToolTipText(const Target& control) {
    const HWND hwnd = Resolve(control);
    const WindowState& s = State(control);
    // Parent and id are copied out of the live record, so the action needs no reference to it when
    // it runs on the program's thread.
    const HWND parent = s.parent;
    const int id = s.id;
    std::optional<CString> tip;
    Perform([&] {
        CWnd* owner = fw::ObjectFromHandle(parent);
        // Looked up again at the moment of asking. No owner object, tips switched off or a
        // vanished control all leave the result empty.
        if (!owner || !owner->ToolTipsEnabled() || !system_.Inspect(hwnd)) return;
        CString text;
        if (owner->OnToolTipText(id, &text)) tip = text;
    });
    return tip;
}

// --- message boxes and settings ------------------------------------------------

void Harness::AnswerMessageBox(int answer, const CString& expectedText) {
    system_.ScriptMessageBox(ScriptedAnswer{answer, expectedText});
}

void Harness::SetProfileString(const CString& section, const CString& entry, const CString& value) {
    // Goes straight to the store and does not run the program, so it works before a task is
    // started.
    system_.WriteProfileString(section, entry, value);
}

std::optional<CString> Harness::ProfileString(const CString& section, const CString& entry) {
    CString value;
    // Empty if the entry is missing or holds binary data, so a test can tell that from an entry
    // with empty text.
    if (!system_.GetProfileString(section, entry, &value)) return std::nullopt;
    return value;
}

void Harness::SetProfileBinary(const CString& section, const CString& entry, const std::vector<uint8_t>& data) {
    system_.WriteProfileBinary(section, entry, data);
}

std::optional<std::vector<uint8_t>> Harness::ProfileBinary(const CString& section, const CString& entry) {
    std::vector<uint8_t> data;
    if (!system_.GetProfileBinary(section, entry, &data)) return std::nullopt;
    return data;
}

}  // namespace fw::headless
