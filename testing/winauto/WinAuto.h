#pragma once
// UI automation for the end-to-end tests: starts the program under test,
// finds its windows and message boxes, reads their texts, presses their
// buttons with real window messages, and takes screenshots. Everything works
// across processes, through the window manager only, as a user's tools would.
//
// Texts are UTF-8. Every wait takes a timeout in milliseconds and reports a
// miss by its result (a null window, an empty optional, false); nothing here
// waits without a bound. Messages that make the program act (clicks, keys,
// close) are posted, never sent, so that a handler that opens a modal box
// cannot block the test.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct HWND__;

namespace winauto {

using Window = ::HWND__*;

// --- processes ------------------------------------------------------------------

struct LaunchOptions {
    std::vector<std::string> arguments;
    // Added to the environment the test runs in; a name given here replaces
    // the inherited value.
    std::map<std::string, std::string> environment;
    std::string workingDirectory;  // empty: the test's own
};

class Process {
public:
    Process() = default;
    // Ends a program that is still running (Terminate), so that a failed test
    // leaves nothing behind.
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts `program` (a path; arguments are quoted as the C runtime parses
    // them). On failure the process is invalid and `error` says why.
    static Process Start(const std::string& program, const LaunchOptions& options = {}, std::string* error = nullptr);

    bool IsValid() const { return handle_ != nullptr; }
    unsigned long Id() const { return id_; }
    bool IsRunning() const;
    // The exit code once the process has ended within `timeoutMs`.
    std::optional<unsigned long> WaitForExit(unsigned timeoutMs);
    // Asks the program to end by closing its visible top-level windows, waits
    // up to `graceMs`, then terminates it. Returns the exit code.
    std::optional<unsigned long> End(unsigned graceMs = 2000);
    void Terminate(unsigned exitCode = 0xDEAD);

private:
    void Close();
    void* handle_ = nullptr;
    void* job_ = nullptr;
    unsigned long id_ = 0;
};

// --- windows -------------------------------------------------------------------------

enum class Match { Exact, Substring };

// Visible top-level windows, of one process or (0) of all.
std::vector<Window> TopLevelWindows(unsigned long processId = 0);
Window FindWindowByTitle(const std::string& title, Match match = Match::Substring, unsigned long processId = 0);
Window WaitForWindow(const std::string& title, unsigned timeoutMs, Match match = Match::Substring,
                     unsigned long processId = 0);

std::string WindowText(Window window);  // caption of a window, text of a control
std::string ClassName(Window window);
unsigned long ProcessOf(Window window);
bool Exists(Window window);
bool IsVisible(Window window);
bool IsEnabled(Window window);
bool IsTopmost(Window window);
struct Rect {
    long left = 0, top = 0, right = 0, bottom = 0;
    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
};
Rect WindowRect(Window window);

// Controls of a dialog.
Window Control(Window dialog, int id);
int ControlId(Window control);
std::string ControlText(Window dialog, int id);  // empty when there is no such control
std::vector<Window> Children(Window parent);
// The first child of `parent` of the class (case-insensitive, empty: any)
// whose text equals `text` once mnemonic ampersands are removed.
Window FindControl(Window parent, const std::string& className, const std::string& text);
// Waits until the control's text satisfies `accept`; returns the last text seen.
std::optional<std::string> WaitForControlText(Window dialog, int id, const std::function<bool(const std::string&)>& accept,
                                              unsigned timeoutMs);

// --- input, as window messages -------------------------------------------------------

// BM_CLICK to the button: the button itself goes down and up and notifies its
// parent, as a mouse click does.
bool Click(Window button);
bool ClickControl(Window dialog, int id);
// WM_COMMAND with BN_CLICKED to the dialog, as if control `id` had been clicked.
bool SendCommand(Window dialog, int id);
// Right button down and up in the middle of the control.
bool RightClick(Window control);
// The mouse pointer rests over the middle of the control, as a user's does
// when waiting for the control's tool tip.
bool Hover(Window control);
// The text of a tool tip of the process while one is shown; waits up to
// `timeoutMs` for one with text. Empty when none came.
std::string WaitForToolTip(unsigned long processId, unsigned timeoutMs);
// WM_CHAR for each character (UTF-16 units) of `text`.
bool TypeText(Window control, const std::string& text);
bool SetText(Window control, const std::string& text);  // WM_SETTEXT, sent
// WM_KEYDOWN then WM_KEYUP of a virtual key.
bool SendKey(Window window, unsigned virtualKey);
bool Close(Window window);  // WM_CLOSE

// --- message boxes ---------------------------------------------------------------------

// A message box of the process (a #32770 dialog with the standard text
// control), optionally with a given caption; waits up to `timeoutMs`.
Window WaitForMessageBox(unsigned long processId, unsigned timeoutMs, const std::string& caption = std::string());
std::string MessageBoxText(Window box);
// Button labels of the box without mnemonic ampersands ("Yes", "No"...).
std::vector<std::string> MessageBoxButtons(Window box);
// Presses the button by its command id (IDOK, IDYES...) or by its label.
bool PressMessageBoxButton(Window box, int buttonId);
bool PressMessageBoxButton(Window box, const std::string& label);

// --- screenshots ----------------------------------------------------------------------------

// What is on the screen inside the window's rectangle, written as a PNG file.
bool Screenshot(Window window, const std::string& pngPath, std::string* error = nullptr);

// <windows build dir>/test-artifacts/screenshots/<test name>/, created (and
// emptied) on first use; shots are numbered in the order taken:
// 1-<what>.png, 2-<what>.png...
class Screenshots {
public:
    explicit Screenshots(const std::string& testName);
    // The path written, or empty on failure (the test may go on: a missing
    // picture is not a failed behaviour).
    std::string Take(Window window, const std::string& what);
    const std::string& Directory() const { return directory_; }

private:
    std::string directory_;
    int count_ = 0;
};

// The root for test artifacts: KOVA_ARTIFACT_DIR when set, else the Windows
// build directory's test-artifacts folder.
std::string ArtifactDirectory();

// --- environment ----------------------------------------------------------------------------

// A path as the test can open it: paths of the build machine ("/work/...")
// become Wine's drive paths; Windows paths are returned as they are.
std::string WindowsPath(const std::string& path);

// Whether windows can be shown (an X display under Wine); `why` explains a no.
bool DisplayAvailable(std::string* why = nullptr);
// Where the test executable lives (to find the programs built beside it).
std::string ExecutableDirectory();
// Polls `done` every `stepMs` until it holds or `timeoutMs` have passed.
bool WaitUntil(const std::function<bool()>& done, unsigned timeoutMs, unsigned stepMs = 20);
bool MakeDirectories(const std::string& path);
bool RemoveFile(const std::string& path);  // true when it is gone
// Reads a whole file (the event log of a program); empty when missing.
std::string ReadFile(const std::string& path);

}  // namespace winauto
