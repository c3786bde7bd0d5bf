/*
 * Operates another program's windows from outside: it starts the process, finds its windows, reads
 * their texts, sends them input and saves pictures of them. Windows and texts are waited for by
 * polling through WaitUntil, mostly over the list from TopLevelWindows. Clicks, keys and close
 * requests are posted and return before the program has acted on them, so a caller has to wait for
 * the effect. Control texts are read with a time limit, so a hung program delays a test but cannot
 * block it. Strings are UTF-8 at the interface and pass through Wide and Narrow around the system
 * calls.
 */
#include <windows.h>

#include "testing/winauto/WinAuto.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cwctype>

#include "testing/winauto/Png.h"

namespace winauto {

namespace {

// How long a synchronous query (a control's text) may take before the
// program under test is taken to be hung.
constexpr UINT kQueryTimeoutMs = 2000;
// The text control of a standard message box.
constexpr int kMessageBoxTextId = 0xFFFF;

// The first call measures and the second converts. The length is passed explicitly, so no
// terminator is counted; empty text returns early because the system call rejects a length of 0.
// Text that cannot be converted gives an empty string.
std::wstring Wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(n, 0)), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

bool EqualNoCase(const std::wstring& a, const std::wstring& b) {
    // The sizes are compared first because std::equal takes its length from a alone and would read
    // past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}

// "&Yes" becomes "Yes" and "A && B" becomes "A & B"; a single ampersand at the end is dropped.
std::string WithoutMnemonics(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// Command-line quoting as the C runtime (and CommandLineToArgvW) parses it.
std::wstring Quote(const std::wstring& argument) {
    // An empty argument must be quoted, or it would vanish from the command line and shift those
    // after it.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring out = L"\"";
    // Counts the current run of backslashes, whose meaning depends on the character after them:
    // they are special only in front of a quotation mark.
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quotation mark the run is doubled and one more backslash escapes the mark
        // itself, so one backslash and a mark become three and the mark.
        if (c == L'"') out.append(backslashes * 2 + 1, L'\\');
        else out.append(backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

// Builds the child's environment from this process's own variables, with the overrides replacing
// those of the same name.
std::vector<wchar_t> EnvironmentBlock(const std::map<std::string, std::string>& overrides) {
    std::vector<std::wstring> entries;
    if (LPWCH current = GetEnvironmentStringsW()) {
        // The system's block is a row of terminated strings closed by an empty one, which ends the
        // loop.
        for (const wchar_t* p = current; *p; p += wcslen(p) + 1) entries.emplace_back(p);
        FreeEnvironmentStringsW(current);
    }
    auto nameOf = [](const std::wstring& entry) {
        // Names may start with '=' (the per-drive directories).
        const size_t eq = entry.find(L'=', 1);
        return entry.substr(0, eq);
    };
    for (const auto& [name, value] : overrides) {
        const std::wstring wname = Wide(name);
        // The old entry is removed first, compared without case as Windows treats names, so that
        // each overridden name occurs once.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const std::wstring& e) { return EqualNoCase(nameOf(e), wname); }),
                      entries.end());
        entries.push_back(wname + L"=" + Wide(value));
    }
    // Sorting looks at the names alone, not at the values behind them.
    std::sort(entries.begin(), entries.end(), [&](const std::wstring& a, const std::wstring& b) {
        return lstrcmpiW(nameOf(a).c_str(), nameOf(b).c_str()) < 0;
    });
    std::vector<wchar_t> block;
    for (const std::wstring& e : entries) {
        block.insert(block.end(), e.begin(), e.end());
        block.push_back(L'\0');
    }
    // A second zero after the last entry's own marks the end of the block.
    block.push_back(L'\0');
    return block;
}

// Reads a text by asking the window's own program, with two limited waits. False means that it did
// not answer; an empty text still counts as success.
bool QueryText(HWND hwnd, std::string* text) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kQueryTimeoutMs, &length)) return false;
    // The program answers the length and then the text; a text that grew in
    // between is cut at what was announced, never read beyond the buffer.
    std::wstring buffer(static_cast<size_t>(std::min<DWORD_PTR>(length, 1u << 20)) + 1, L'\0');
    // The buffer is in this process, but Windows carries the text of WM_GETTEXT across the process
    // border, so the pointer may be passed.
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                             kQueryTimeoutMs, &copied))
        return false;
    // The reported count is capped to what the buffer can hold beside its terminator, since the
    // answer comes from the other program. The text is then cut at the first zero.
    buffer.resize(std::min<size_t>(copied, buffer.size() - 1));
    const size_t end = buffer.find(L'\0');
    if (end != std::wstring::npos) buffer.resize(end);
    *text = Narrow(buffer);
    return true;
}

bool IsMessageBox(HWND hwnd) {
    // This class is shared by dialogs of all kinds, so it does not settle the matter alone. The
    // static control with the message box's text id makes the difference.
    if (ClassName(hwnd) != "#32770") return false;
    HWND text = GetDlgItem(hwnd, kMessageBoxTextId);
    return text && ControlId(text) == kMessageBoxTextId && EqualNoCase(Wide(ClassName(text)), L"Static");
}

bool CreateDirectories(const std::wstring& path) {
    size_t pos = 0;
    // Skip a drive ("Z:\") or share prefix.
    if (path.size() >= 3 && path[1] == L':') pos = 3;
    while (pos <= path.size()) {
        // Each pass creates a longer prefix of the path: for a\b\c first a, then a\b, then the
        // whole. After the last part pos is one past the size, which ends the loop.
        size_t next = path.find_first_of(L"\\/", pos);
        if (next == std::wstring::npos) next = path.size();
        std::wstring part = path.substr(0, next);
        // A directory that is already there counts as created, so the function can be called again
        // for the same path.
        if (!part.empty() && !CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
        pos = next + 1;
    }
    return true;
}

std::string Sanitize(const std::string& name) {
    std::string out;
    // "main dialog.1" becomes "main_dialog_1". Different names can end up equal, as "a b" and
    // "a_b" do. The cast is needed because isalnum is undefined for negative values.
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? "_" : out;
}

}  // namespace

// --- processes --------------------------------------------------------------------------

Process::~Process() {
    // A test that stops at a failed assertion leaves its program running; the destructor ends it.
    // That must happen before Close gives up the handle.
    if (IsRunning()) Terminate();
    Close();
}

Process::Process(Process&& other) noexcept : handle_(other.handle_), job_(other.job_), id_(other.id_) {
    // The source is emptied so that its destructor neither ends the program nor closes handles
    // that now belong to this object.
    other.handle_ = nullptr;
    other.job_ = nullptr;
    other.id_ = 0;
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // A program already held is ended and its handles closed before they are overwritten, or
        // nothing could reach it any more.
        if (IsRunning()) Terminate();
        Close();
        handle_ = other.handle_;
        job_ = other.job_;
        id_ = other.id_;
        other.handle_ = nullptr;
        other.job_ = nullptr;
        other.id_ = 0;
    }
    return *this;
}

void Process::Close() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
    // Closing the last handle to the job also ends whatever still runs in it, including programs
    // that the started one has launched.
    if (job_) CloseHandle(static_cast<HANDLE>(job_));
    handle_ = nullptr;
    job_ = nullptr;
}

// Starts the program suspended, puts it into a job and only then lets it run. On failure the
// returned object holds no process and error, if given, gets the reason.
Process Process::Start(const std::string& program, const LaunchOptions& options, std::string* error) {
    Process process;
    const std::wstring path = Wide(program);
    // The program's own path goes first, since the child takes the first item of the command line
    // as its name.
    std::wstring commandLine = Quote(path);
    for (const std::string& argument : options.arguments) commandLine += L" " + Quote(Wide(argument));
    std::vector<wchar_t> environment = EnvironmentBlock(options.environment);
    const std::wstring directory = Wide(options.workingDirectory);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant. The suspended start keeps the program from launching anything before it is in the
    // job. The Unicode flag is required because the environment block holds wide characters.
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED, environment.data(),
                        directory.empty() ? nullptr : directory.c_str(), &startup, &info)) {
        if (error) *error = "cannot start " + program + " (error " + std::to_string(GetLastError()) + ")";
        return process;
    }
    // A job that ends the program when the test ends, however it ends.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        // The job is an extra guard: if it cannot be set up, the program runs without it and the
        // destructor's Terminate remains.
        if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)) ||
            !AssignProcessToJobObject(job, info.hProcess)) {
            CloseHandle(job);
            job = nullptr;
        }
    }
    // Nothing in the program has run up to here. The thread handle is not needed afterwards, while
    // the process handle is kept for waiting and for the exit code.
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    process.handle_ = info.hProcess;
    process.job_ = job;
    process.id_ = info.dwProcessId;
    return process;
}

bool Process::IsRunning() const {
    // A wait of 0 returns at once, and a time-out means that the process has not ended.
    return handle_ && WaitForSingleObject(static_cast<HANDLE>(handle_), 0) == WAIT_TIMEOUT;
}

std::optional<unsigned long> Process::WaitForExit(unsigned timeoutMs) {
    if (!handle_) return std::nullopt;
    // Waiting comes before asking for the code, because a running process reports 259, which a
    // program could also return itself. No value means no process, time used up or a failed query.
    if (WaitForSingleObject(static_cast<HANDLE>(handle_), timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(static_cast<HANDLE>(handle_), &code)) return std::nullopt;
    return static_cast<unsigned long>(code);
}

// Asks first and forces afterwards: close requests go to the windows, and only a program still
// running after graceMs is terminated. The code returned then is the one given by Terminate.
std::optional<unsigned long> Process::End(unsigned graceMs) {
    if (!handle_) return std::nullopt;
    if (IsRunning()) {
        // Only visible windows are in this list, so a program that shows none gets no request and
        // uses up the whole grace period.
        for (Window w : TopLevelWindows(id_)) PostMessageW(w, WM_CLOSE, 0, 0);
        if (auto code = WaitForExit(graceMs)) return code;
        Terminate();
    }
    return WaitForExit(5000);
}

void Process::Terminate(unsigned exitCode) {
    if (!handle_) return;
    TerminateProcess(static_cast<HANDLE>(handle_), exitCode);
    // TerminateProcess returns before the process is gone, so its end is waited for here.
    WaitForSingleObject(static_cast<HANDLE>(handle_), 5000);
}

// --- windows ------------------------------------------------------------------------------

std::vector<Window> TopLevelWindows(unsigned long processId) {
    // The callback is a plain function and cannot capture, so the process id and the result list
    // travel through its LPARAM.
    struct Search {
        unsigned long pid;
        std::vector<Window> found;
    } search{processId, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            // TRUE means go on, so hidden windows and those of other processes are skipped without
            // ending the search. A process id of 0 accepts every process.
            if (!IsWindowVisible(hwnd)) return TRUE;
            if (s->pid && ProcessOf(hwnd) != s->pid) return TRUE;
            s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Returns the first match in the system's order of enumeration. With a partial match, a short
// title may also fit windows that were not meant.
Window FindWindowByTitle(const std::string& title, Match match, unsigned long processId) {
    for (Window w : TopLevelWindows(processId)) {
        const std::string text = WindowText(w);
        if (match == Match::Exact ? text == title : text.find(title) != std::string::npos) return w;
    }
    return nullptr;
}

Window WaitForWindow(const std::string& title, unsigned timeoutMs, Match match, unsigned long processId) {
    Window found = nullptr;
    // The search result is stored inside the condition, so the window returned is the one that
    // ended the wait. It stays null when time runs out.
    WaitUntil([&] { return (found = FindWindowByTitle(title, match, processId)) != nullptr; }, timeoutMs);
    return found;
}

std::string WindowText(Window window) {
    if (!window) return std::string();
    if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        // A caption is read from the window manager without asking the
        // program, so that a search over every window never waits on one.
        wchar_t caption[1024];
        // The call stops at the size of the array, so a longer caption is cut to 1023 characters.
        const int n = GetWindowTextW(window, caption, static_cast<int>(std::size(caption)));
        return n > 0 ? Narrow(std::wstring(caption, static_cast<size_t>(n))) : std::string();
    }
    std::string text;
    // A control that does not answer in time gives the same empty string as one without text.
    if (!QueryText(window, &text)) return std::string();
    return text;
}

std::string ClassName(Window window) {
    wchar_t name[256];
    const int n = window ? GetClassNameW(window, name, static_cast<int>(std::size(name))) : 0;
    return n > 0 ? Narrow(std::wstring(name, static_cast<size_t>(n))) : std::string();
}

unsigned long ProcessOf(Window window) {
    DWORD pid = 0;
    if (window) GetWindowThreadProcessId(window, &pid);
    return pid;
}

bool Exists(Window window) { return window && IsWindow(window); }
bool IsVisible(Window window) { return window && IsWindowVisible(window); }
bool IsEnabled(Window window) { return window && IsWindowEnabled(window); }
bool IsTopmost(Window window) { return window && (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

Rect WindowRect(Window window) {
    RECT r{};
    if (window) GetWindowRect(window, &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

Window Control(Window dialog, int id) { return dialog ? GetDlgItem(dialog, id) : nullptr; }
int ControlId(Window control) { return control ? GetDlgCtrlID(control) : 0; }

std::string ControlText(Window dialog, int id) {
    Window control = Control(dialog, id);
    return control ? WindowText(control) : std::string();
}

std::vector<Window> Children(Window parent) {
    std::vector<Window> found;
    if (!parent) return found;
    // Visits direct children only; controls inside a child window are not found.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) found.push_back(child);
    return found;
}

// An empty class name accepts every class. Ampersands are removed on both sides, so "Yes" finds a
// button labelled "&Yes".
Window FindControl(Window parent, const std::string& className, const std::string& text) {
    const std::wstring wantedClass = Wide(className);
    for (Window child : Children(parent)) {
        if (!className.empty() && !EqualNoCase(Wide(ClassName(child)), wantedClass)) continue;
        if (WithoutMnemonics(WindowText(child)) == WithoutMnemonics(text)) return child;
    }
    return nullptr;
}

std::optional<std::string> WaitForControlText(Window dialog, int id, const std::function<bool(const std::string&)>& accept,
                                              unsigned timeoutMs) {
    std::string last;
    // The text that accept approved is returned as it was read, without asking again, because it
    // could have changed in the meantime.
    if (WaitUntil([&] { return accept(last = ControlText(dialog, id)); }, timeoutMs)) return last;
    return std::nullopt;
}

// --- input ------------------------------------------------------------------------------------

bool Click(Window button) { return button && PostMessageW(button, BM_CLICK, 0, 0); }

bool ClickControl(Window dialog, int id) { return Click(Control(dialog, id)); }

bool SendCommand(Window dialog, int id) {
    if (!dialog) return false;
    // Sends what a clicked button would report to its dialog, without touching the button. This
    // also works for an id that has no control, in which case the handle passed is null.
    return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(dialog, id)));
}

bool RightClick(Window control) {
    if (!control) return false;
    RECT client{};
    GetClientRect(control, &client);
    // Mouse messages carry client coordinates, so the middle of a 30 by 30 control is (15, 15)
    // wherever the window stands.
    const LPARAM at = MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
    return PostMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, at) && PostMessageW(control, WM_RBUTTONUP, 0, at);
}

bool Hover(Window control) {
    if (!control) return false;
    RECT rect{};
    if (!GetWindowRect(control, &rect)) return false;
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;
    // This moves the real pointer and needs screen coordinates, while the message posted below
    // needs client coordinates; hence the two rectangles.
    if (!SetCursorPos(x, y)) return false;
    // The tool tip watches the mouse messages of the control it serves.
    RECT client{};
    GetClientRect(control, &client);
    const LPARAM at = MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
    return PostMessageW(control, WM_MOUSEMOVE, 0, at) != 0;
}

std::string WaitForToolTip(unsigned long processId, unsigned timeoutMs) {
    std::string text;
    WaitUntil(
        [&] {
            // Tool tips are top-level windows, and the list holds visible ones only, so a tip that
            // exists but is not yet shown is passed over.
            for (Window w : TopLevelWindows(processId)) {
                if (_stricmp(ClassName(w).c_str(), "tooltips_class32") != 0) continue;
                wchar_t buffer[512] = {};
                DWORD_PTR length = 0;
                if (!SendMessageTimeoutW(w, WM_GETTEXT, sizeof buffer / sizeof buffer[0], reinterpret_cast<LPARAM>(buffer),
                                         SMTO_ABORTIFHUNG, kQueryTimeoutMs, &length))
                    continue;
                // The text ends at the first zero of the buffer, which was cleared beforehand. An
                // empty tip does not end the wait.
                text = Narrow(std::wstring(buffer));
                if (!text.empty()) return true;
            }
            return false;
        },
        timeoutMs, 50);
    return text;
}

bool TypeText(Window control, const std::string& text) {
    if (!control) return false;
    // One message goes out per UTF-16 unit, so a character outside the basic plane takes two.
    // Typing adds to what the control holds, whereas SetText replaces it.
    for (wchar_t c : Wide(text))
        if (!PostMessageW(control, WM_CHAR, static_cast<WPARAM>(c), 1)) return false;
    return true;
}

bool SetText(Window control, const std::string& text) {
    if (!control) return false;
    const std::wstring wide = Wide(text);
    DWORD_PTR result = 0;
    // True means that the program answered in time, not that the control now shows the text.
    return SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_ABORTIFHUNG,
                               kQueryTimeoutMs, &result) != 0;
}

bool SendKey(Window window, unsigned virtualKey) {
    if (!window) return false;
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // The low bits hold the repeat count of 1 and bits 16 and up the scan code. For the release,
    // bit 30 says that the key was down before and bit 31 that it is going up, as with a real key.
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    const LPARAM up = down | (1LL << 30) | (1LL << 31);
    return PostMessageW(window, WM_KEYDOWN, virtualKey, down) && PostMessageW(window, WM_KEYUP, virtualKey, up);
}

bool Close(Window window) { return window && PostMessageW(window, WM_CLOSE, 0, 0); }

// --- message boxes ------------------------------------------------------------------------------

Window WaitForMessageBox(unsigned long processId, unsigned timeoutMs, const std::string& caption) {
    Window found = nullptr;
    WaitUntil(
        [&] {
            for (Window w : TopLevelWindows(processId)) {
                if (!IsMessageBox(w)) continue;
                // An empty caption accepts any message box of the process.
                if (!caption.empty() && WindowText(w) != caption) continue;
                found = w;
                return true;
            }
            return false;
        },
        timeoutMs);
    return found;
}

std::string MessageBoxText(Window box) { return ControlText(box, kMessageBoxTextId); }

std::vector<std::string> MessageBoxButtons(Window box) {
    std::vector<std::string> labels;
    // Hidden buttons are left out, so the list shows what a user could choose.
    for (Window child : Children(box))
        if (EqualNoCase(Wide(ClassName(child)), L"Button") && IsWindowVisible(child))
            labels.push_back(WithoutMnemonics(WindowText(child)));
    return labels;
}

bool PressMessageBoxButton(Window box, int buttonId) {
    Window button = Control(box, buttonId);
    // The id does not depend on the language of the labels, unlike the search by label below. A
    // hidden button is refused.
    return button && IsWindowVisible(button) && Click(button);
}

bool PressMessageBoxButton(Window box, const std::string& label) {
    Window button = FindControl(box, "Button", label);
    return button && Click(button);
}

// --- screenshots -----------------------------------------------------------------------------------

bool Screenshot(Window window, const std::string& pngPath, std::string* error) {
    // Stores the reason if the caller wants one and returns false, so each error exit is a single
    // statement.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!window || !IsWindow(window)) return fail("no such window");
    RECT r{};
    GetWindowRect(window, &r);
    // Only what lies on the screen can be read back.
    const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN), screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int screenRight = screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int screenBottom = screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // The window's rectangle is cut to the whole desktop across all monitors. A window from -20 to
    // 300 on a desktop starting at 0 gives a picture 300 wide, not 320.
    r.left = std::max<LONG>(r.left, screenLeft);
    r.top = std::max<LONG>(r.top, screenTop);
    r.right = std::min<LONG>(r.right, screenRight);
    r.bottom = std::min<LONG>(r.bottom, screenBottom);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return fail("the window is not on the screen");

    // The window belongs to another process that paints in its own time: ask
    // for a full repaint and give it a moment, or a freshly opened box may be
    // captured before its text is drawn.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(250);

    HDC screen = GetDC(nullptr);
    if (!screen) return fail("no screen device context");
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    // Four bytes per pixel make every row a multiple of four, so the rows follow each other
    // without padding.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap && memory) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // The source is the screen and not the window, so anything lying over the window appears
        // in the picture. CAPTUREBLT includes layered windows.
        copied = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY | CAPTUREBLT) != FALSE;
        // GDI may hold drawing calls back, so they are completed before the pixels are read
        // straight from memory.
        GdiFlush();
        // A bitmap must not be deleted while it is selected into a device context, so the old one
        // is put back.
        SelectObject(memory, old);
    }
    std::vector<uint8_t> rgb;
    if (copied) {
        // The pixels are copied out here because their memory belongs to the bitmap, which is
        // deleted below.
        rgb.resize(size_t(width) * size_t(height) * 3);
        const auto* pixels = static_cast<const uint8_t*>(bits);
        for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
            // The bitmap stores blue, green, red and an unused byte; the encoder expects red
            // first, so the outer two change places.
            rgb[i * 3 + 0] = pixels[i * 4 + 2];
            rgb[i * 3 + 1] = pixels[i * 4 + 1];
            rgb[i * 3 + 2] = pixels[i * 4 + 0];
        }
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!copied) return fail("the screen could not be copied");

    const std::vector<uint8_t> png = EncodePng(width, height, rgb);
    FILE* file = _wfopen(Wide(pngPath).c_str(), L"wb");
    if (!file) return fail("cannot write " + pngPath);
    // A short write, as on a full disk, counts as failure, and the file is closed either way.
    const bool written = fwrite(png.data(), 1, png.size(), file) == png.size();
    fclose(file);
    return written ? true : fail("cannot write " + pngPath);
}

std::string WindowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/') return path;
    // A path of the machine that built the tests; under Wine that file
    // system is reachable through Wine's own mapping to a drive letter.
    using DosName = LPWSTR(CDECL*)(LPCSTR);
    // Only Wine exports this function. On Windows the lookup gives null and the path is returned
    // unchanged.
    if (auto toDos = reinterpret_cast<DosName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")))) {
        if (LPWSTR dos = toDos(path.c_str())) {
            std::wstring converted(dos);
            // The returned string was allocated on the process heap, so it is copied first and
            // then freed there.
            HeapFree(GetProcessHeap(), 0, dos);
            return Narrow(converted);
        }
    }
    return path;
}

std::string ArtifactDirectory() {
    wchar_t value[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"KOVA_ARTIFACT_DIR", value, MAX_PATH);
    // A result of MAX_PATH or more means that the value did not fit and the buffer is not usable;
    // the next choice is then taken.
    if (n > 0 && n < MAX_PATH) return Narrow(std::wstring(value, n));
#ifdef KOVA_WINDOWS_BUILD_DIR
    const std::string build = WindowsPath(KOVA_WINDOWS_BUILD_DIR);
    // A path that still starts with a slash could not be mapped to a drive, so the directory
    // beside the executable is used instead.
    if (build.empty() || build[0] != '/') return build + "\\test-artifacts";
#endif
    return ExecutableDirectory() + "\\test-artifacts";
}

Screenshots::Screenshots(const std::string& testName) {
    directory_ = ArtifactDirectory() + "\\screenshots\\" + Sanitize(testName);
    const std::wstring dir = Wide(directory_);
    // Made before any picture is taken, since Screenshot opens its file but creates no
    // directories.
    CreateDirectories(dir);
    // Pictures of an earlier run of the same test would mislead.
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((dir + L"\\*.png").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            DeleteFileW((dir + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
}

std::string Screenshots::Take(Window window, const std::string& what) {
    // The number rises with every call, even for a picture that fails, so names such as
    // "1-main-dialog.png" follow the order of the test's steps.
    const std::string path = directory_ + "\\" + std::to_string(++count_) + "-" + Sanitize(what) + ".png";
    // A failed picture yields an empty path and is otherwise ignored, so it does not fail the test
    // by itself.
    return Screenshot(window, path) ? path : std::string();
}

// --- environment ----------------------------------------------------------------------------------

bool DisplayAvailable(std::string* why) {
    const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    // Asking with a size of 0 only checks for the variable: 0 means that it is not set.
    if (underWine && GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0) {
        if (why) *why = "no X display (DISPLAY is not set): run the Windows tests inside xvfb-run -a";
        return false;
    }
    // A real window is the surest test that windows can be made. It is created without the visible
    // style, so nothing appears.
    HWND probe = CreateWindowExW(0, L"STATIC", L"display probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (!probe) {
        if (why) *why = "no window can be created (error " + std::to_string(GetLastError()) + "): is the X display up?";
        return false;
    }
    DestroyWindow(probe);
    return true;
}

std::string ExecutableDirectory() {
    wchar_t path[MAX_PATH * 2];
    const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    // A count equal to the buffer size means that the path was cut, and then an empty path is used
    // rather than a wrong one.
    std::wstring p(path, n < std::size(path) ? n : 0);
    const size_t slash = p.find_last_of(L"\\/");
    return Narrow(slash == std::wstring::npos ? p : p.substr(0, slash));
}

bool WaitUntil(const std::function<bool()>& done, unsigned timeoutMs, unsigned stepMs) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        // The condition is tested before the clock, so it runs at least once even with a timeout
        // of 0, and once more after the last sleep. A slow condition can make the wait longer than
        // timeoutMs.
        if (done()) return true;
        if (GetTickCount64() - start >= timeoutMs) return false;
        Sleep(stepMs);
    }
}

bool MakeDirectories(const std::string& path) { return CreateDirectories(Wide(path)); }

bool RemoveFile(const std::string& path) {
    // A file that was not there counts as removed.
    return DeleteFileW(Wide(path).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

std::string ReadFile(const std::string& path) {
    FILE* file = _wfopen(Wide(path).c_str(), L"rb");
    // A file that cannot be opened looks the same to the caller as an empty one.
    if (!file) return std::string();
    std::string content;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) content.append(buffer, n);
    fclose(file);
    return content;
}

}  // namespace winauto
