/*
 * Plays the window system for the framework without a screen: windows are records in windows_,
 * time is a counter, and user input becomes queued messages or direct state changes. GetMessage is
 * the hub: it runs the pollers, hands out queued messages, then due timers, and when idle moves
 * the clock or yields to the driver. Messages end in Deliver, which calls the CWnd attached to a
 * handle or falls back to DefWindowProc and ControlProc. Handlers may destroy windows, so a
 * pointer from Find must be looked up again after a delivery. queueMutex_ guards the queue, the
 * quit flag and the live handles.
 */
#include "platform/ui/headless/HeadlessSystem.h"

#include <algorithm>
#include <cctype>

#include "platform/base/CException.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWnd.h"

namespace fw::headless {

namespace {

// Handles are unique across every headless system of the process, since the
// framework's map from handles to objects is process-wide.
std::atomic<uintptr_t> g_nextHandle{0x10000};

// The kinds that keep a pressed state and that a mouse release or the space key clicks.
bool IsButtonKind(ControlKind k) {
    return k == ControlKind::PushButton || k == ControlKind::DefPushButton || k == ControlKind::CheckBox ||
           k == ControlKind::RadioButton || k == ControlKind::PictureButton;
}
// Narrower than IsButtonKind: Return presses a focused button of these kinds, while on a focused
// check box it goes to the dialog's default button.
bool IsPushKind(ControlKind k) { return k == ControlKind::PushButton || k == ControlKind::DefPushButton; }
// Trees and both combo kinds keep their entries in the same flat items vector as list boxes, so
// the item functions serve them all.
bool IsListKind(ControlKind k) {
    return k == ControlKind::ListBox || k == ControlKind::ComboBox || k == ControlKind::ComboEdit ||
           k == ControlKind::Tree;
}
bool IsListBoxKind(ControlKind k) { return k == ControlKind::ListBox || k == ControlKind::Tree; }
bool IsMultiSelect(const WindowState& w) { return w.kind == ControlKind::ListBox && (w.style & kMultiSelect); }
// The first line a list box can show at the top, with its last page full.
int MaxTopIndex(const WindowState& w) {
    // At least one line counts as a page, even for a control with no height. With a page of 5
    // lines, 12 items give a highest top index of 7, and 3 items give 0 because they fit.
    const int page = std::max(1, (w.rect.bottom - w.rect.top - 2) / kPixelsPerEightDluY);
    return std::max(0, static_cast<int>(w.items.size()) - page);
}
bool IsComboKind(ControlKind k) { return k == ControlKind::ComboBox || k == ControlKind::ComboEdit; }
bool IsCheckKind(ControlKind k) { return k == ControlKind::CheckBox || k == ControlKind::RadioButton; }
bool IsProgressKind(ControlKind k) { return k == ControlKind::Progress; }
bool IsSliderKind(ControlKind k) { return k == ControlKind::Slider; }
bool IsFocusableKind(ControlKind k) {
    return k != ControlKind::Static && k != ControlKind::GroupBox && k != ControlKind::Progress;
}
// Kinds that the dialog editor makes tab stops unless told otherwise; radio
// buttons only where the template says so.
bool IsDefaultTabStop(ControlKind k) { return IsFocusableKind(k) && k != ControlKind::RadioButton; }

// Half the divisor is added before the division, so non-negative values round to the nearest
// pixel: a product of 5 gives 7 / 4 = 1, and 6 gives 8 / 4 = 2.
LONG DluToPixelsX(int dlu) { return static_cast<LONG>((dlu * kPixelsPerFourDluX + 2) / 4); }
LONG DluToPixelsY(int dlu) { return static_cast<LONG>((dlu * kPixelsPerEightDluY + 4) / 8); }

// Builds the record only. The caller has to put it into windows_, into the parent's children and
// into live_ before the control can be found or posted to.
std::unique_ptr<WindowState> ControlState(const ControlTemplate& c, HWND parent, HWND hwnd, uint64_t sequence) {
    auto control = std::make_unique<WindowState>();
    control->hwnd = hwnd;
    control->type = WindowState::Type::Control;
    control->kind = c.kind;
    control->parent = parent;
    control->id = c.id;
    control->style = c.style;
    control->text = c.text ? c.text : "";
    control->visible = (c.style & kHidden) == 0;
    control->enabled = (c.style & kDisabled) == 0;
    control->icon = c.icon;
    // The far edges are converted from x + cx and y + cy, not from the size alone, so controls
    // that touch in dialog units also touch in pixels, whatever the rounding.
    control->rect = RECT{DluToPixelsX(c.x), DluToPixelsY(c.y), DluToPixelsX(c.x + c.cx), DluToPixelsY(c.y + c.cy)};
    control->sequence = sequence;
    return control;
}

// The line break keeps the two parts apart: section "ab" with entry "c" and section "a" with entry
// "bc" get different keys.
std::string ProfileKey(const CString& section, const CString& entry) {
    CString key = section + "\n" + entry;
    key.MakeLower();  // the registry does not tell case apart
    return key.str();
}

// The character a key produces on a US keyboard; 0 for none.
unsigned CharacterOfKey(UINT vk, bool shift) {
    // Virtual key codes of letters equal the capitals, so without Shift 'A' (65) becomes 65 + 32 =
    // 97, 'a'. Caps Lock is not modelled.
    if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk + ('a' - 'A');
    // The string is indexed by the digit, so Shift with '2' picks index 2, '@'. The cast keeps the
    // value non-negative.
    if (vk >= '0' && vk <= '9') return shift ? static_cast<unsigned char>(")!@#$%^&*("[vk - '0']) : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case 0x6A: return '*';
    case 0x6B: return '+';
    case 0x6D: return '-';
    case 0x6E: return '.';
    case 0x6F: return '/';
    case 0xBA: return shift ? ':' : ';';
    case 0xBB: return shift ? '+' : '=';
    case 0xBC: return shift ? '<' : ',';
    case 0xBD: return shift ? '_' : '-';
    case 0xBE: return shift ? '>' : '.';
    case 0xBF: return shift ? '?' : '/';
    case 0xC0: return shift ? '~' : '`';
    case 0xDB: return shift ? '{' : '[';
    case 0xDC: return shift ? '|' : '\\';
    case 0xDD: return shift ? '}' : ']';
    case 0xDE: return shift ? '"' : '\'';
    default: return 0;
    }
}

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "exception of unknown type";
    }
}

// Message names are shared by every headless system of the process and may be registered from
// several threads. The function-local statics exist from first use, whatever the order of static
// initialisation.
std::mutex& RegisteredMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, UINT>& RegisteredMessages() {
    static std::map<std::string, UINT> messages;
    return messages;
}

}  // namespace

// The stored topIndex can go stale when items are deleted, so it is limited on reading: a stored 5
// reads as 3 once 3 is the highest possible top line.
int ListTopIndex(const WindowState& list) { return std::min(list.topIndex, MaxTopIndex(list)); }

// The constructing thread becomes the home thread, which counts as the UI thread even while a
// driver runs a separate program thread.
HeadlessSystem::HeadlessSystem(DWORD startTick) : startTick_(startTick), homeThread_(std::this_thread::get_id()) {}

// No window gets WM_DESTROY here; objects are only detached from their handles.
HeadlessSystem::~HeadlessSystem() { DiscardAllWindows(); }

// --- lookup --------------------------------------------------------------------

WindowState* HeadlessSystem::Find(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

const WindowState* HeadlessSystem::Find(HWND hwnd) const {
    if (!hwnd) return nullptr;
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

// Gives null for an unknown handle, for a window that is no control and for a control of another
// kind. The control functions below rely on this to ignore a call made on the wrong kind.
WindowState* HeadlessSystem::FindControl(HWND hwnd, bool (*kindTest)(ControlKind)) {
    WindowState* w = Find(hwnd);
    if (!w || w->type != WindowState::Type::Control || !kindTest(w->kind)) return nullptr;
    return w;
}

const WindowState* HeadlessSystem::Inspect(HWND hwnd) const { return Find(hwnd); }

// The atomic counter lets systems on different threads draw handles without a clash. It starts
// above zero, so no window gets the null handle.
HWND HeadlessSystem::NewHandle() { return reinterpret_cast<HWND>(g_nextHandle.fetch_add(4)); }

// Climbs from controls and child dialogs to the window that holds them, but not to the owner of a
// top-level dialog. The depth limit ends the walk if parents ever form a loop, and the answer is
// then null.
HWND HeadlessSystem::TopLevelOf(HWND hwnd) const {
    for (int depth = 0; depth < 64; ++depth) {
        const WindowState* w = Find(hwnd);
        if (!w) return nullptr;
        const bool child = w->type == WindowState::Type::Control ||
                           (w->type == WindowState::Type::Dialog && (w->style & kDialogChild));
        if (!child || !w->parent) return hwnd;
        hwnd = w->parent;
    }
    return nullptr;
}

// Separates callers that live in virtual time from worker threads; Sleep and WaitForWork depend on
// it.
bool HeadlessSystem::OnUiThread() const {
    if (driver_ && driver_->OnProgramThread()) return true;
    return std::this_thread::get_id() == homeThread_;
}

std::vector<HWND> HeadlessSystem::TopLevelWindows() const {
    std::vector<HWND> result;
    for (HWND hwnd : topLevel_)
        if (const WindowState* w = Find(hwnd); w && !w->destroying) result.push_back(hwnd);
    return result;
}

// Searches from the newest window down, so with nested dialogs the innermost one is found. A
// dialog that has called for its end is skipped even though its window still exists.
HWND HeadlessSystem::ModalDialog() const {
    for (auto it = topLevel_.rbegin(); it != topLevel_.rend(); ++it) {
        const WindowState* w = Find(*it);
        if (!w || w->destroying || w->type != WindowState::Type::Dialog) continue;
        auto* dialog = dynamic_cast<CDialog*>(fw::ObjectFromHandle(*it));
        if (dialog && dialog->IsModalRunning() && !dialog->ModalEnded()) return *it;
    }
    return nullptr;
}

// Each level up to the top-level window must be visible, enabled and not minimised. A modal
// dialog's disabled owner therefore refuses input for its controls too, although their own enabled
// flags are still set.
bool HeadlessSystem::AcceptsInput(HWND hwnd) const {
    for (int depth = 0; depth < 64; ++depth) {
        const WindowState* w = Find(hwnd);
        if (!w || w->destroying || !w->visible || !w->enabled || w->iconic) return false;
        const bool child = w->type == WindowState::Type::Control ||
                           (w->type == WindowState::Type::Dialog && (w->style & kDialogChild));
        if (!child || !w->parent) return true;
        hwnd = w->parent;
    }
    return false;
}

// --- windows -------------------------------------------------------------------

HWND HeadlessSystem::CreateDialogWindow(const DialogTemplate& dialog, HWND owner, CWnd* wnd, bool visible) {
    if (owner && !Find(owner)) return nullptr;
    auto state = std::make_unique<WindowState>();
    const HWND hwnd = NewHandle();
    WindowState* d = state.get();
    d->hwnd = hwnd;
    d->type = WindowState::Type::Dialog;
    d->templateId = dialog.id;
    d->parent = owner;
    d->style = dialog.style;
    d->text = dialog.caption ? dialog.caption : "";
    d->topmost = (dialog.style & kDialogTopmost) != 0;
    d->rect = RECT{0, 0, DluToPixelsX(dialog.cx), DluToPixelsY(dialog.cy)};
    d->sequence = ++windowSequence_;
    // The first default push button of the template becomes the one that Return presses; later
    // ones are ignored here.
    for (const ControlTemplate& c : dialog.controls) {
        if (c.kind == ControlKind::DefPushButton) {
            d->defaultId = c.id;
            break;
        }
    }
    // Only the unique_ptr moves, not the record, so d stays valid while more entries are added to
    // windows_.
    windows_[hwnd] = std::move(state);
    topLevel_.push_back(hwnd);
    std::vector<HWND> created{hwnd};
    for (const ControlTemplate& c : dialog.controls) {
        std::unique_ptr<WindowState> control = ControlState(c, hwnd, NewHandle(), ++windowSequence_);
        d->children.push_back(control->hwnd);
        created.push_back(control->hwnd);
        windows_[control->hwnd] = std::move(control);
    }
    {
        // PostMessage checks live_ from any thread, so the new handles become valid targets
        // together, under the queue's lock.
        std::lock_guard<std::mutex> lock(queueMutex_);
        live_.insert(created.begin(), created.end());
    }
    if (wnd) fw::AttachHandle(wnd, hwnd);

    // The candidate for the focus is chosen before initialisation and passed along in wParam, as
    // the platform does.
    const HWND first = FirstTabStop(hwnd);
    const LRESULT focusDefault = Deliver(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
    d = Find(hwnd);
    if (!d || d->destroying) return nullptr;  // destroyed by its own initialisation
    // A handler that returns FALSE has placed the focus itself. Otherwise the first tab stop gets
    // it now if the dialog is already active, or is remembered in lastFocus for Activate to use
    // when the dialog is shown.
    if (focusDefault) {
        if (active_ == hwnd) ChangeFocus(first ? first : hwnd);
        else d->lastFocus = first;
    }
    if (visible) ShowWindow(hwnd, SW_SHOW);
    return Find(hwnd) ? hwnd : nullptr;
}

// The control goes to the end of the dialog's child list, which also makes it the last stop for
// the Tab key. No message is sent, and a dialog that is being destroyed takes no new controls.
HWND HeadlessSystem::CreateControl(HWND dialog, const ControlTemplate& control, CWnd* wnd) {
    WindowState* d = Find(dialog);
    if (!d || d->destroying || d->type != WindowState::Type::Dialog) return nullptr;
    if (control.kind == ControlKind::PictureButton) return nullptr;
    std::unique_ptr<WindowState> state = ControlState(control, dialog, NewHandle(), ++windowSequence_);
    const HWND hwnd = state->hwnd;
    d->children.push_back(hwnd);
    windows_[hwnd] = std::move(state);
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        live_.insert(hwnd);
    }
    if (wnd) fw::AttachHandle(wnd, hwnd);
    return hwnd;
}

// Keeps a copy, so the caller may change or drop its bitmap afterwards. A null or empty bitmap
// clears the picture and still counts as success.
bool HeadlessSystem::SetStaticBitmap(HWND control, const CBitmap* bitmap) {
    WindowState* w = Find(control);
    if (!w || w->type != WindowState::Type::Control || w->kind != ControlKind::Static) return false;
    w->bitmap = bitmap && !bitmap->IsEmpty() ? std::make_shared<const CBitmap>(*bitmap) : nullptr;
    return true;
}

bool HeadlessSystem::SetControlColors(HWND control, uint32_t text, uint32_t background) {
    WindowState* w = Find(control);
    if (!w || w->type != WindowState::Type::Control || w->kind != ControlKind::Static) return false;
    w->colored = true;
    w->textColor = text;
    w->backColor = background;
    return true;
}

bool HeadlessSystem::LoadBitmapResource(int id, CBitmap* bitmap) {
    auto it = bitmapResources_.find(id);
    if (it == bitmapResources_.end() || !bitmap) return false;
    *bitmap = it->second;
    return true;
}

// Works only for dialogs whose style includes a system menu; the items are recorded per window in
// the order they were appended.
bool HeadlessSystem::AppendSystemMenuItem(HWND window, UINT id, const CString& text) {
    WindowState* w = Find(window);
    if (!w || w->type != WindowState::Type::Dialog || !(w->style & kDialogSystemMenu)) return false;
    systemMenus_[window].emplace_back(id, text);
    return true;
}

// Nothing is delivered; the call is only recorded.
void HeadlessSystem::SendMouseButton(bool leftDown) { mouseButtons_.push_back(leftDown); }

// Recorded only while the window is minimised, so a paint at the wrong time shows up as false.
bool HeadlessSystem::PaintIconic(HWND window, int iconId, int x, int y) {
    WindowState* w = Find(window);
    if (!w || !w->iconic) return false;
    iconPaints_.push_back(IconPaint{window, iconId, x, y});
    return true;
}

// The model has no frame or title bar, so the client size is the full size of the window's
// rectangle.
bool HeadlessSystem::GetClientSize(HWND window, int* width, int* height) {
    WindowState* w = Find(window);
    if (!w) return false;
    *width = w->rect.right - w->rect.left;
    *height = w->rect.bottom - w->rect.top;
    return true;
}

// The window joins topLevel_ and so can be found by its title, but its type keeps it out of the
// choices for activation and modal dialogs.
HWND HeadlessSystem::CreateMessageWindow(const CString& title, CWnd* wnd) {
    auto state = std::make_unique<WindowState>();
    const HWND hwnd = NewHandle();
    state->hwnd = hwnd;
    state->type = WindowState::Type::MessageWindow;
    state->text = title;
    state->sequence = ++windowSequence_;
    windows_[hwnd] = std::move(state);
    topLevel_.push_back(hwnd);
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        live_.insert(hwnd);
    }
    if (wnd) fw::AttachHandle(wnd, hwnd);
    return hwnd;
}

void HeadlessSystem::DestroyWindow(HWND hwnd) {
    std::exception_ptr firstError;
    // Errors are collected through the whole tree, owned windows included, and only the first one
    // is rethrown.
    DestroyTree(hwnd, &firstError);
    // An exception that escaped a handler meanwhile comes out only once the
    // window is fully gone, so that no half-destroyed window stays behind.
    if (firstError) std::rethrow_exception(firstError);
}

// Takes down a window with all it owns, carrying on past exceptions. The order is: owned windows,
// hiding and timers, activation, WM_DESTROY, WM_NCDESTROY, detaching, and last the removal of the
// records.
void HeadlessSystem::DestroyTree(HWND hwnd, std::exception_ptr* firstError) {
    WindowState* w = Find(hwnd);
    if (!w || w->destroying) return;
    // Set before any handler can run, so a handler that destroys the same window again returns at
    // once. The record therefore stays in place, and w stays valid while the owned windows go.
    w->destroying = true;
    auto guarded = [&](auto&& step) {
        try {
            step();
        } catch (...) {
            if (!*firstError) *firstError = std::current_exception();
        }
    };
    const bool topLevel = w->type != WindowState::Type::Control;
    if (topLevel) {
        // Owned windows go first, as on the platform.
        std::vector<HWND> owned;
        for (HWND other : topLevel_)
            if (const WindowState* o = Find(other); o && !o->destroying && o->parent == hwnd) owned.push_back(other);
        // The owned windows were copied into a list first, because each nested call removes
        // entries from topLevel_.
        for (HWND other : owned) DestroyTree(other, firstError);
    }
    // A copy, since handlers may take down or add controls while the loops below run.
    std::vector<HWND> children = w->children;
    w->visible = false;
    auto killTimers = [&] {
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                     [&](const Timer& t) {
                                         return t.hwnd == hwnd ||
                                                std::find(children.begin(), children.end(), t.hwnd) != children.end();
                                     }),
                      timers_.end());
    };
    // Stops timers before the handlers run, so that a nested message loop in one of them gets no
    // WM_TIMER for a window on its way out.
    killTimers();
    if (topLevel) {
        // The activation moves on when it was here, or nowhere at all (a
        // dialog ended from within the dialog above it was hidden while its
        // own owner was still disabled).
        const bool focusInside = focus_ && TopLevelOf(focus_) == hwnd;
        const bool nothingActive = !active_ && w->type == WindowState::Type::Dialog;
        // Runs before WM_DESTROY, so the owner or another dialog already has the focus when the
        // handlers look. The next two lines clear what still points here if no handover took place
        // or it threw.
        if (active_ == hwnd || focusInside || nothingActive) guarded([&] { ActivateSuccessorOf(hwnd); });
        if (focus_ && TopLevelOf(focus_) == hwnd) focus_ = nullptr;
        if (active_ == hwnd) active_ = nullptr;
    } else if (focus_ == hwnd) {
        focus_ = nullptr;
    }

    // WM_DESTROY goes from the parent to the children, WM_NCDESTROY from the children to the
    // parent. Controls without an attached object get neither message.
    guarded([&] { Deliver(hwnd, WM_DESTROY, 0, 0); });
    for (HWND child : children)
        if (fw::ObjectFromHandle(child)) guarded([&] { Deliver(child, WM_DESTROY, 0, 0); });
    for (HWND child : children) {
        if (fw::ObjectFromHandle(child)) guarded([&] { Deliver(child, WM_NCDESTROY, 0, 0); });
        // The object is looked up again because its WM_NCDESTROY handler may have detached or
        // deleted it.
        if (CWnd* object = fw::ObjectFromHandle(child)) fw::DetachHandle(object);
    }
    guarded([&] { Deliver(hwnd, WM_NCDESTROY, 0, 0); });
    if (CWnd* object = fw::ObjectFromHandle(hwnd)) fw::DetachHandle(object);

    killTimers();  // set again by a destroy handler
    {
        // From here on PostMessage refuses these handles. Messages already in the queue remain
        // there, and DispatchMessage drops them because the window is no longer found.
        std::lock_guard<std::mutex> lock(queueMutex_);
        live_.erase(hwnd);
        for (HWND child : children) live_.erase(child);
    }
    for (HWND child : children) windows_.erase(child);
    // Without this the dialog would keep a handle in children and lastFocus that no longer leads
    // to a record.
    if (!topLevel) {
        // A control taken down on its own leaves its dialog's list.
        const WindowState* self = Find(hwnd);
        if (WindowState* parent = self ? Find(self->parent) : nullptr) {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
            if (parent->lastFocus == hwnd) parent->lastFocus = nullptr;
        }
    }
    windows_.erase(hwnd);
    topLevel_.erase(std::remove(topLevel_.begin(), topLevel_.end(), hwnd), topLevel_.end());
    // Handlers may have moved the focus or the activation back here meanwhile, so both are checked
    // once more after the records are gone.
    if (focus_ && !Find(focus_)) focus_ = nullptr;
    if (active_ && !Find(active_)) active_ = nullptr;
}

// Drops everything at once without messages, so no handler can run or throw. Detaching first keeps
// the process-wide handle map from pointing objects at windows that no longer exist. Pollers and
// recorded results are left alone.
void HeadlessSystem::DiscardAllWindows() {
    for (auto& [hwnd, state] : windows_)
        if (CWnd* object = fw::ObjectFromHandle(hwnd)) fw::DetachHandle(object);
    windows_.clear();
    topLevel_.clear();
    timers_.clear();
    focus_ = nullptr;
    active_ = nullptr;
    std::lock_guard<std::mutex> lock(queueMutex_);
    live_.clear();
    queue_.clear();
    quitPending_ = false;
}

// Stays true during destruction, until the record is erased, so destroy handlers still see a valid
// window.
bool HeadlessSystem::IsWindow(HWND hwnd) {
    const WindowState* w = Find(hwnd);
    return w != nullptr;
}

HWND HeadlessSystem::GetParent(HWND hwnd) {
    // Child windows only: a top-level window's owner is no parent here, so
    // that the framework's walks stop at the top-level window.
    const WindowState* w = Find(hwnd);
    if (!w) return nullptr;
    const bool child = w->type == WindowState::Type::Control ||
                       (w->type == WindowState::Type::Dialog && (w->style & kDialogChild));
    return child ? w->parent : nullptr;
}

// Looks at direct children only; when several share an id, the first in template order is
// returned.
HWND HeadlessSystem::GetDlgItem(HWND dialog, int id) {
    const WindowState* d = Find(dialog);
    if (!d) return nullptr;
    for (HWND child : d->children)
        if (const WindowState* c = Find(child); c && c->id == id) return child;
    return nullptr;
}

std::vector<HWND> HeadlessSystem::GetChildWindows(HWND dialog) {
    const WindowState* d = Find(dialog);
    return d ? d->children : std::vector<HWND>{};
}

int HeadlessSystem::GetDlgCtrlID(HWND control) {
    const WindowState* w = Find(control);
    return w && w->type == WindowState::Type::Control ? w->id : 0;
}

HWND HeadlessSystem::FindWindow(const CString& title) {
    // The platform compares titles without regard to case; the most recent
    // window wins.
    for (auto it = topLevel_.rbegin(); it != topLevel_.rend(); ++it) {
        const WindowState* w = Find(*it);
        if (w && !w->destroying && w->text.CompareNoCase(title.GetString()) == 0) return *it;
    }
    return nullptr;
}

// Returns whether the window was visible before, not whether the call worked. WM_SHOWWINDOW goes
// out only on a real change, and activation follows it, so the handler runs before the window
// receives the focus.
bool HeadlessSystem::ShowWindow(HWND hwnd, int command) {
    WindowState* w = Find(hwnd);
    if (!w) return false;
    const bool wasVisible = w->visible;
    const bool show = command != SW_HIDE;
    // The state changes before WM_SHOWWINDOW goes out, so that a handler
    // that shows the window differently (minimised, say) is not told again.
    w->visible = show;
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) w->iconic = true;
    else if (command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOWMAXIMIZED) w->iconic = false;
    if (wasVisible != show) {
        Deliver(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The handler may have destroyed the window, so the record is fetched again before it is
        // used.
        w = Find(hwnd);
        if (!w) return wasVisible;
    }
    const bool topLevel = w->type != WindowState::Type::Control;
    if (topLevel && !w->destroying) {
        const bool activates = show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                               command != SW_MINIMIZE && command != SW_SHOWMINIMIZED;
        if (activates && w->enabled) Activate(hwnd);
        // A hidden active window hands the activation on when some other
        // window can take it; a modal dialog's owner is still disabled when
        // the dialog hides, and gets it back when the dialog is destroyed.
        if (!show && active_ == hwnd) {
            for (auto it = topLevel_.rbegin(); it != topLevel_.rend(); ++it) {
                const WindowState* o = Find(*it);
                if (*it != hwnd && o && !o->destroying && o->visible && o->enabled &&
                    o->type == WindowState::Type::Dialog) {
                    Activate(*it);
                    break;
                }
            }
        }
    }
    return wasVisible;
}

bool HeadlessSystem::IsWindowVisible(HWND hwnd) {
    for (int depth = 0; depth < 64; ++depth) {
        const WindowState* w = Find(hwnd);
        if (!w || !w->visible) return false;
        const bool child = w->type == WindowState::Type::Control ||
                           (w->type == WindowState::Type::Dialog && (w->style & kDialogChild));
        if (!child || !w->parent) return true;
        hwnd = w->parent;
    }
    return false;
}

bool HeadlessSystem::IsIconic(HWND hwnd) {
    const WindowState* w = Find(hwnd);
    return w && w->iconic;
}

// Returns true when the window was disabled before, as the platform does. Nothing is delivered and
// the focus does not move, even when the focused window is disabled.
bool HeadlessSystem::EnableWindow(HWND hwnd, bool enable) {
    WindowState* w = Find(hwnd);
    if (!w) return false;
    const bool wasDisabled = !w->enabled;
    w->enabled = enable;
    return wasDisabled;
}

bool HeadlessSystem::IsWindowEnabled(HWND hwnd) {
    const WindowState* w = Find(hwnd);
    return w && w->enabled;
}

// Only Edit controls notify their dialog, and they do so even when the text is the same as before.
// An EN_CHANGE handler that sets the same edit's text again would therefore call itself without
// end.
void HeadlessSystem::SetWindowText(HWND hwnd, const CString& text) {
    WindowState* w = Find(hwnd);
    if (!w) return;
    // A drop-down list shows its selected item and has no text of its own.
    if (w->type == WindowState::Type::Control && w->kind == ControlKind::ComboBox) return;
    w->text = text;
    if (w->type == WindowState::Type::Control && w->kind == ControlKind::Edit) {
        // Edits report a change of their text by the program too, as the
        // platform's do.
        w->selectAll = false;
        Notify(hwnd, EN_CHANGE);
    }
}

CString HeadlessSystem::GetWindowText(HWND hwnd) {
    const WindowState* w = Find(hwnd);
    if (!w) return CString();
    if (w->type == WindowState::Type::Control && w->kind == ControlKind::ComboBox) {
        const int sel = w->selection;
        // With nothing selected, or an index past the items, the text is empty.
        return sel >= 0 && sel < static_cast<int>(w->items.size()) ? w->items[sel].text : CString();
    }
    return w->text;
}

// Flags switch off the parts of the call that are not wanted, so order, position and size may hold
// anything when their flag excludes them.
bool HeadlessSystem::SetWindowPos(HWND hwnd, ZOrder order, int x, int y, int cx, int cy, UINT flags) {
    WindowState* w = Find(hwnd);
    if (!w) return false;
    if (!(flags & kNoMove)) {
        // A move keeps the size: the rectangle {10, 20, 110, 70} moved to (0, 0) becomes {0, 0,
        // 100, 50}. The resize below then starts from the new corner, so both can happen in one
        // call.
        const LONG width = w->rect.right - w->rect.left;
        const LONG height = w->rect.bottom - w->rect.top;
        w->rect = RECT{x, y, x + width, y + height};
    }
    if (!(flags & kNoSize)) {
        // Negative sizes become 0, which keeps right from falling below left.
        w->rect.right = w->rect.left + std::max(cx, 0);
        w->rect.bottom = w->rect.top + std::max(cy, 0);
    }
    if (!(flags & kNoZOrder) && w->type != WindowState::Type::Control) {
        if (order == ZOrder::TopMost) w->topmost = true;
        else if (order == ZOrder::NoTopMost) w->topmost = false;
    }
    // Shown or hidden by placement: no WM_SHOWWINDOW, as on the platform.
    if (flags & kShowWindow) {
        w->visible = true;
        if (w->type != WindowState::Type::Control && !(flags & kNoActivate) && w->enabled) Activate(hwnd);
    } else if (flags & kHideWindow) {
        w->visible = false;
    }
    return true;
}

// Asks the top-level window, so a control reports the state of the dialog it sits in.
bool HeadlessSystem::IsTopmost(HWND hwnd) {
    const WindowState* w = Find(TopLevelOf(hwnd));
    return w && w->topmost;
}

// Controls are stored relative to their parent and converted here: a control at left 7 in a dialog
// placed at left 100 reports 107. The recursion adds the offset of each child dialog in between.
bool HeadlessSystem::GetWindowRect(HWND hwnd, RECT* rect) {
    const WindowState* w = Find(hwnd);
    if (!w || !rect) return false;
    RECT r = w->rect;
    const bool child = w->type == WindowState::Type::Control ||
                       (w->type == WindowState::Type::Dialog && (w->style & kDialogChild));
    if (child && w->parent) {
        RECT origin{};
        GetWindowRect(w->parent, &origin);
        r.left += origin.left;
        r.right += origin.left;
        r.top += origin.top;
        r.bottom += origin.top;
    }
    *rect = r;
    return true;
}

// Returns the window that had the focus before. Null is ambiguous: it means either a refusal or
// that nothing had the focus.
HWND HeadlessSystem::SetFocus(HWND hwnd) {
    const HWND previous = focus_;
    if (!hwnd) {
        ChangeFocus(nullptr);
        return previous;
    }
    if (!Find(hwnd)) return nullptr;
    // Refused for a window that is disabled, or sits in one that is disabled
    // or minimised, as on the platform.
    for (HWND h = hwnd;;) {
        const WindowState* w = Find(h);
        if (!w || !w->enabled || w->iconic) return nullptr;
        const bool child = w->type == WindowState::Type::Control ||
                           (w->type == WindowState::Type::Dialog && (w->style & kDialogChild));
        if (!child || !w->parent) break;
        h = w->parent;
    }
    // Set before ChangeFocus, so the focus handlers already see the new active window.
    active_ = TopLevelOf(hwnd);
    ChangeFocus(hwnd);
    return previous;
}

// A handle whose window is gone reads as no focus at all.
HWND HeadlessSystem::GetFocus() { return Find(focus_) ? focus_ : nullptr; }

HWND HeadlessSystem::GetActiveWindow() { return Find(active_) ? active_ : nullptr; }

void HeadlessSystem::SetIcon(HWND hwnd, int iconId) {
    if (WindowState* w = Find(hwnd)) w->icon = iconId;
}

// Changes only which id Return presses; the kinds of the buttons stay as they were.
void HeadlessSystem::SetDefaultButton(HWND dialog, int id) {
    WindowState* d = Find(dialog);
    if (d && d->type == WindowState::Type::Dialog) d->defaultId = id;
}

// --- focus and activation ------------------------------------------------------

void HeadlessSystem::ChangeFocus(HWND focus) {
    // Stops here without messages when nothing changes, so repeated clicks into the same control
    // do not repeat its focus notifications.
    if (focus_ == focus) return;
    const HWND old = focus_;
    // The new state is stored before any message goes out, so a WM_KILLFOCUS handler that asks for
    // the focus sees the new window.
    focus_ = focus;
    if (focus) {
        // Remembers the control for its dialog, which is how the focus returns to the same place
        // after a nested dialog closes.
        if (WindowState* top = Find(TopLevelOf(focus))) top->lastFocus = focus;
    }
    if (old && Find(old)) Deliver(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(focus), 0);
    // If the WM_KILLFOCUS handler moved the focus elsewhere or destroyed the window, WM_SETFOCUS
    // is left out, as the nested change has already told the right window.
    if (focus && focus_ == focus && Find(focus)) Deliver(focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

// Gives the focus to the control that last had it in this window, or to the window itself when
// there is none. It does nothing if the focus is already inside, so a handler's own choice of
// focus survives the activation.
void HeadlessSystem::Activate(HWND topLevel) {
    if (active_ == topLevel && focus_ && TopLevelOf(focus_) == topLevel) return;
    active_ = topLevel;
    const WindowState* w = Find(topLevel);
    HWND target = topLevel;
    if (w && w->lastFocus) {
        const WindowState* last = Find(w->lastFocus);
        if (last && TopLevelOf(w->lastFocus) == topLevel) target = w->lastFocus;
    }
    ChangeFocus(target);
}

// The owner comes first, then the newest other dialog that can take input. Message windows never
// qualify, and a dialog being destroyed is passed over even if it is still visible.
void HeadlessSystem::ActivateSuccessorOf(HWND leaving) {
    const WindowState* w = Find(leaving);
    auto usable = [&](HWND h) {
        const WindowState* o = Find(h);
        return h != leaving && o && !o->destroying && o->visible && o->enabled &&
               o->type == WindowState::Type::Dialog;
    };
    if (w && w->parent && usable(w->parent)) {
        Activate(w->parent);
        return;
    }
    for (auto it = topLevel_.rbegin(); it != topLevel_.rend(); ++it) {
        if (usable(*it)) {
            Activate(*it);
            return;
        }
    }
    // No dialog can take over, so the focus goes nowhere and the old window still gets
    // WM_KILLFOCUS.
    active_ = nullptr;
    ChangeFocus(nullptr);
}

// The order is that of the child list, so the template decides where the focus starts. Radio
// buttons count only with an explicit tab stop style.
HWND HeadlessSystem::FirstTabStop(HWND dialog) const {
    const WindowState* d = Find(dialog);
    if (!d) return nullptr;
    for (HWND child : d->children) {
        const WindowState* c = Find(child);
        if (c && c->visible && c->enabled && ((c->style & kTabStop) || IsDefaultTabStop(c->kind))) return child;
    }
    return nullptr;
}

void HeadlessSystem::MoveFocus(HWND dialog, bool backwards) {
    const WindowState* d = Find(dialog);
    if (!d) return;
    std::vector<HWND> stops;
    for (HWND child : d->children) {
        const WindowState* c = Find(child);
        if (c && c->visible && c->enabled && ((c->style & kTabStop) || IsDefaultTabStop(c->kind)))
            stops.push_back(child);
    }
    if (stops.empty()) return;
    auto current = std::find(stops.begin(), stops.end(), focus_);
    size_t next = 0;
    if (current == stops.end()) {
        // When the focus is on no tab stop, Tab starts at the first and Shift+Tab at the last.
        next = backwards ? stops.size() - 1 : 0;
    } else {
        const size_t index = static_cast<size_t>(current - stops.begin());
        // Wraps at both ends. With three stops, going back from index 0 gives (0 + 3 - 1) % 3 = 2;
        // adding the size first keeps the unsigned value from going below zero.
        next = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
    }
    // Tabbing into an edit selects its text, so that typing replaces it.
    if (WindowState* target = Find(stops[next]); target && target->kind == ControlKind::Edit) target->selectAll = true;
    active_ = dialog;
    ChangeFocus(stops[next]);
}

// --- controls ------------------------------------------------------------------

int HeadlessSystem::GetCheck(HWND button) {
    const WindowState* w = FindControl(button, IsCheckKind);
    return w ? w->check : static_cast<int>(BST_UNCHECKED);
}

// A change made by the program sends no notification and does not clear other radio buttons of the
// group; only ClickButton does that.
void HeadlessSystem::SetCheck(HWND button, int state) {
    if (WindowState* w = FindControl(button, IsCheckKind)) w->check = state;
}

void HeadlessSystem::SetPressed(HWND button, bool pressed) {
    if (WindowState* w = FindControl(button, IsButtonKind)) w->pressed = pressed;
}

bool HeadlessSystem::IsPressed(HWND button) {
    const WindowState* w = FindControl(button, IsButtonKind);
    return w && w->pressed;
}

// Returns the index the item ended up at, which in a sorted list need not be the end.
int HeadlessSystem::AddItem(HWND list, const CString& text) {
    WindowState* w = FindControl(list, IsListKind);
    if (!w) return -1;
    size_t index = w->items.size();
    // The loop goes past equal texts, ignoring case: "pear" added to "apple", "Pear" lands at
    // index 2, after its equal.
    if (w->style & kSort) {
        index = 0;
        while (index < w->items.size() && w->items[index].text.CompareNoCase(text.GetString()) <= 0) ++index;
    }
    w->items.insert(w->items.begin() + static_cast<std::ptrdiff_t>(index), ListItem{text, 0});
    // Keeps the selection on the same item when one is put before it: selection 1 becomes 2 after
    // an insert at 0. With nothing selected, -1 is below any index and stays.
    if (w->selection >= static_cast<int>(index)) ++w->selection;
    return static_cast<int>(index);
}

// Puts the item exactly where asked, even in a list with the sort style. An index of -1 appends,
// and one equal to the count is allowed too.
int HeadlessSystem::InsertItem(HWND list, int index, const CString& text) {
    WindowState* w = FindControl(list, IsListKind);
    if (!w) return -1;
    const int count = static_cast<int>(w->items.size());
    if (index == -1) index = count;
    if (index < 0 || index > count) return -1;
    w->items.insert(w->items.begin() + index, ListItem{text, 0});
    if (w->selection >= index) ++w->selection;
    return index;
}

// Returns how many items are left, or -1 for a bad index. topIndex is not touched, as ListTopIndex
// limits it when read.
int HeadlessSystem::DeleteItem(HWND list, int index) {
    WindowState* w = FindControl(list, IsListKind);
    if (!w || index < 0 || index >= static_cast<int>(w->items.size())) return -1;
    w->items.erase(w->items.begin() + index);
    // Deleting the selected item leaves nothing selected; deleting one above it shifts the index
    // down, so the same item stays selected.
    if (w->selection == index) w->selection = -1;
    else if (w->selection > index) --w->selection;
    return static_cast<int>(w->items.size());
}

void HeadlessSystem::ResetItems(HWND list) {
    WindowState* w = FindControl(list, IsListKind);
    if (!w) return;
    w->items.clear();
    w->selection = -1;
    w->topIndex = 0;
    // The edit part of this combo holds its own text, so it has to be emptied along with the
    // items.
    if (w->kind == ControlKind::ComboEdit) w->text.Empty();
}

int HeadlessSystem::GetItemCount(HWND list) {
    const WindowState* w = FindControl(list, IsListKind);
    return w ? static_cast<int>(w->items.size()) : -1;
}

CString HeadlessSystem::GetItemText(HWND list, int index) {
    const WindowState* w = FindControl(list, IsListKind);
    if (!w || index < 0 || index >= static_cast<int>(w->items.size())) return CString();
    return w->items[index].text;
}

int HeadlessSystem::GetCurSel(HWND list) {
    const WindowState* w = FindControl(list, IsListKind);
    return w ? w->selection : -1;
}

// An index out of range, -1 included, clears the selection and returns -1, so that result does not
// always mean failure. Multiple-selection lists are refused unchanged, and no notification is
// sent, unlike with UserSelect.
int HeadlessSystem::SetCurSel(HWND list, int index) {
    WindowState* w = FindControl(list, IsListKind);
    if (!w || IsMultiSelect(*w)) return -1;
    if (index < 0 || index >= static_cast<int>(w->items.size())) {
        w->selection = -1;
        if (w->kind == ControlKind::ComboEdit) w->text.Empty();
        return -1;
    }
    w->selection = index;
    if (w->kind == ControlKind::ComboEdit) w->text = w->items[index].text;
    return index;
}

// Returns 0 on success and -1 for a bad index. Near the end the list scrolls less than asked: with
// 12 items and a page of 5, asking for 10 stores 7.
int HeadlessSystem::SetTopIndex(HWND list, int index) {
    WindowState* w = FindControl(list, IsListBoxKind);
    if (!w || index < 0 || index >= static_cast<int>(w->items.size())) return -1;
    w->topIndex = std::min(index, MaxTopIndex(*w));
    return 0;
}

int HeadlessSystem::GetTopIndex(HWND list) {
    const WindowState* w = FindControl(list, IsListBoxKind);
    return w ? ListTopIndex(*w) : -1;
}

void HeadlessSystem::SetHorizontalExtent(HWND list, int pixels) {
    if (WindowState* w = FindControl(list, IsListBoxKind)) w->horizontalExtent = std::max(0, pixels);
}

int HeadlessSystem::GetHorizontalExtent(HWND list) {
    const WindowState* w = FindControl(list, IsListBoxKind);
    return w ? w->horizontalExtent : 0;
}

// An index of -1 sets every item at once. Lists without multiple selection are refused, as they
// use the selection field instead of the flags on the items.
int HeadlessSystem::SetItemSelected(HWND list, int index, bool selected) {
    WindowState* w = FindControl(list, IsListBoxKind);
    if (!w || !IsMultiSelect(*w) || index < -1 || index >= static_cast<int>(w->items.size())) return -1;
    for (int i = 0; i < static_cast<int>(w->items.size()); ++i)
        if (index == -1 || i == index) w->items[i].selected = selected;
    return 0;
}

// Returns 1 or 0, and -1 for a bad list or index, so the result must not be used directly as a
// truth value.
int HeadlessSystem::IsItemSelected(HWND list, int index) {
    const WindowState* w = FindControl(list, IsListBoxKind);
    if (!w || index < 0 || index >= static_cast<int>(w->items.size())) return -1;
    return (IsMultiSelect(*w) ? w->items[index].selected : w->selection == index) ? 1 : 0;
}

// The indices come in ascending order, not in the order of selection.
std::vector<int> HeadlessSystem::GetSelectedItems(HWND list) {
    std::vector<int> selected;
    const WindowState* w = FindControl(list, IsListBoxKind);
    if (!w || !IsMultiSelect(*w)) return selected;
    for (int i = 0; i < static_cast<int>(w->items.size()); ++i)
        if (w->items[i].selected) selected.push_back(i);
    return selected;
}

int HeadlessSystem::GetSelectedCount(HWND list) {
    const WindowState* w = FindControl(list, IsListBoxKind);
    if (!w || !IsMultiSelect(*w)) return -1;
    return static_cast<int>(GetSelectedItems(list).size());
}

bool HeadlessSystem::SetItemData(HWND list, int index, uintptr_t data) {
    WindowState* w = FindControl(list, IsListKind);
    if (!w || index < 0 || index >= static_cast<int>(w->items.size())) return false;
    w->items[index].data = data;
    return true;
}

uintptr_t HeadlessSystem::GetItemData(HWND list, int index) {
    const WindowState* w = FindControl(list, IsListKind);
    // The failure value is the same as stored data of -1; a caller that stores -1 cannot tell the
    // two apart.
    if (!w || index < 0 || index >= static_cast<int>(w->items.size())) return static_cast<uintptr_t>(-1);
    return w->items[index].data;
}

void HeadlessSystem::SetProgressRange(HWND bar, int low, int high) {
    WindowState* w = FindControl(bar, IsProgressKind);
    if (!w) return;
    w->rangeLow = low;
    w->rangeHigh = high;
    // std::clamp needs low <= high, so a reversed range leaves the position alone. With position
    // 80, a new range of 0 to 50 moves it to 50.
    if (low <= high) w->position = std::clamp(w->position, low, high);
}

void HeadlessSystem::SetProgressPos(HWND bar, int pos) {
    WindowState* w = FindControl(bar, IsProgressKind);
    if (!w) return;
    // Values outside the range stop at its ends; with a reversed range the value is stored as
    // given.
    w->position = w->rangeLow <= w->rangeHigh ? std::clamp(pos, w->rangeLow, w->rangeHigh) : pos;
}

int HeadlessSystem::GetProgressPos(HWND bar) {
    const WindowState* w = FindControl(bar, IsProgressKind);
    return w ? w->position : 0;
}

void HeadlessSystem::SetSliderRange(HWND slider, int low, int high) {
    WindowState* w = FindControl(slider, IsSliderKind);
    if (!w) return;
    w->rangeLow = low;
    w->rangeHigh = high;
    if (low <= high) w->position = std::clamp(w->position, low, high);
}

void HeadlessSystem::SetSliderPos(HWND slider, int pos) {
    WindowState* w = FindControl(slider, IsSliderKind);
    if (!w) return;
    // Setting the position from the program sends no WM_HSCROLL; UserSlide sends it after calling
    // this.
    w->position = w->rangeLow <= w->rangeHigh ? std::clamp(pos, w->rangeLow, w->rangeHigh) : pos;
}

int HeadlessSystem::GetSliderPos(HWND slider) {
    const WindowState* w = FindControl(slider, IsSliderKind);
    return w ? w->position : 0;
}

void HeadlessSystem::GetSliderRange(HWND slider, int* low, int* high) {
    const WindowState* w = FindControl(slider, IsSliderKind);
    *low = w ? w->rangeLow : 0;
    *high = w ? w->rangeHigh : 0;
}

// Acts as a user's drag: the slider takes the focus, moves as far as its range allows, and its
// parent is told through WM_HSCROLL.
bool HeadlessSystem::UserSlide(HWND slider, int pos) {
    WindowState* s = FindControl(slider, IsSliderKind);
    if (!s || !AcceptsInput(slider)) return false;
    active_ = TopLevelOf(slider);
    ChangeFocus(slider);
    // The focus handlers may have destroyed the slider. The input did take place, so the result is
    // still true.
    s = Find(slider);
    if (!s) return true;
    SetSliderPos(slider, pos);
    // The message carries the limited position, not the requested one: with a range of 0 to 100, a
    // drag to 150 reports 100.
    const int placed = s->position;
    if (s->parent)
        Deliver(s->parent, WM_HSCROLL, MAKEWPARAM(kSliderMoved, static_cast<UINT>(placed & 0xFFFF)),
                reinterpret_cast<LPARAM>(slider));
    return true;
}

// Calls the parent's handler directly, not through the queue. The handler may destroy the control
// or open a modal loop, so callers must not use their old pointers afterwards.
void HeadlessSystem::Notify(HWND control, UINT code) {
    const WindowState* c = Find(control);
    if (!c || !c->parent) return;
    Deliver(c->parent, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(c->id), code), reinterpret_cast<LPARAM>(control));
}

void HeadlessSystem::ClickButton(HWND button) {
    WindowState* b = Find(button);
    if (!b) return;
    if (b->kind == ControlKind::CheckBox) {
        // Any state other than checked turns into checked, so a third state also ends up checked
        // after one click.
        b->check = b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    } else if (b->kind == ControlKind::RadioButton) {
        // The group runs from the control that starts it to the next one
        // that starts another; the other radio buttons in it go out.
        b->check = BST_CHECKED;
        if (const WindowState* d = Find(b->parent)) {
            const auto& children = d->children;
            const auto at = std::find(children.begin(), children.end(), button);
            auto first = at;
            // Goes back until a control with the group style is found, or to the first child if
            // there is none.
            while (first != children.begin()) {
                const WindowState* c = Find(*first);
                if (c && (c->style & kGroup)) break;
                --first;
            }
            for (auto it = first; it != children.end(); ++it) {
                WindowState* c = Find(*it);
                if (!c) continue;
                // The group style on the first control opens this group and must not end the loop,
                // hence the test against first.
                if (it != first && (c->style & kGroup)) break;
                if (*it != button && c->kind == ControlKind::RadioButton) c->check = BST_UNCHECKED;
            }
        }
    }
    // Sent last, so the handler already reads the new check state.
    Notify(button, BN_CLICKED);
}

// The caret is always at the end, so a character is either appended or replaces the whole text
// when selectAll is set.
void HeadlessSystem::TypeCharacter(HWND edit, unsigned ch) {
    WindowState* e = Find(edit);
    if (!e || (e->style & kReadOnly)) return;
    const CString before = e->text;
    if (ch == '\b') {
        if (e->selectAll) {
            e->text.Empty();
        } else {
            // UTF-8 continuation bytes have the form 10xxxxxx. For a character stored as E2 82 AC,
            // the loop removes AC and 82, and the line after it removes the lead byte E2.
            std::string& s = e->text.str();
            // One character back, not one byte.
            while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
            if (!s.empty()) s.pop_back();
        }
    } else {
        CString piece;
        if (ch == '\r') {
            // In a single-line edit Return leaves the text alone and sends no notification.
            if (!(e->style & kMultiLine)) return;
            piece = "\r\n";
        } else if (ch < 0x20 || ch == 0x7F || ch > 0x7E) {
            return;
        } else {
            // An edit for numbers refuses other characters with a beep, which is recorded. The
            // selection survives, since this returns before it is cleared.
            if ((e->style & kNumber) && !std::isdigit(static_cast<int>(ch))) {
                MessageBeep(0);
                return;
            }
            piece = CString(static_cast<char>(ch), 1);
        }
        e->text = e->selectAll ? piece : e->text + piece;
    }
    e->selectAll = false;
    // Backspace in an empty edit, or typing over selected text with the same text, changes nothing
    // and so does not notify.
    if (e->text == before) return;
    if (e->kind == ControlKind::ComboEdit) {
        e->selection = -1;  // typed text no longer is the selected item
        Notify(edit, CBN_EDITCHANGE);
    } else {
        Notify(edit, EN_CHANGE);
    }
}

void HeadlessSystem::SelectAllText(HWND edit) {
    if (WindowState* e = Find(edit)) e->selectAll = true;
}

// The built-in behaviour of a control. Deliver brings messages here directly when no object is
// attached to the handle; a control with an object gets here when the framework passes a message
// on to DefWindowProc.
LRESULT HeadlessSystem::ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowState* c = Find(hwnd);
    if (!c) return 0;
    const ControlKind kind = c->kind;
    switch (message) {
    case WM_SETFOCUS:
        if (kind == ControlKind::Edit) Notify(hwnd, EN_SETFOCUS);
        else if (IsComboKind(kind)) Notify(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Leaving an edit drops its selection, so text typed after a later click is appended
        // instead of replacing everything.
        c->selectAll = false;
        if (kind == ControlKind::Edit) Notify(hwnd, EN_KILLFOCUS);
        else if (IsComboKind(kind)) Notify(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        // Set before the focus moves, because the focus handlers may destroy the control and leave
        // c dangling.
        if (IsButtonKind(kind)) c->buttonDown = true;
        if (IsFocusableKind(kind) && focus_ != hwnd) {
            active_ = TopLevelOf(hwnd);
            ChangeFocus(hwnd);
        }
        return 0;
    case WM_LBUTTONUP:
        // A release counts as a click only after a press on the same button. The flag is cleared
        // before the click because the handler may run a modal loop or destroy the button.
        if (IsButtonKind(kind) && c->buttonDown) {
            c->buttonDown = false;
            ClickButton(hwnd);
        }
        return 0;
    case WM_RBUTTONUP:
        if (kind == ControlKind::PictureButton) Notify(hwnd, BN_RCLICKED);
        return 0;
    case WM_CHAR:
        if (kind == ControlKind::Edit || kind == ControlKind::ComboEdit) TypeCharacter(hwnd, static_cast<unsigned>(wParam));
        return 0;
    case WM_KEYUP:
        // The space bar clicks on release, not on press.
        if (IsButtonKind(kind) && wParam == VK_SPACE) ClickButton(hwnd);
        return 0;
    default:
        (void)lParam;
        return 0;
    }
}

// --- messages ------------------------------------------------------------------

LRESULT HeadlessSystem::Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // An attached object sees each message first, and its framework code decides what reaches the
    // default handling. Without an object the default handling runs directly; an unknown handle
    // gives 0.
    if (CWnd* object = fw::ObjectFromHandle(hwnd)) return fw::DeliverMessage(object, message, wParam, lParam);
    if (!Find(hwnd)) return 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void HeadlessSystem::Enqueue(const MSG& msg, bool input) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.push_back(Queued{msg, input});
    }
    // Notified after the lock is released, so that the waiting thread does not wake up only to
    // block on the mutex.
    queueChanged_.notify_all();
}

// May be called from any thread: it touches only the atomic clock and what queueMutex_ guards, not
// windows_. A null window is allowed and posts to the loop itself.
bool HeadlessSystem::PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (hwnd && live_.count(hwnd) == 0) return false;
        queue_.push_back(Queued{msg, false});
    }
    queueChanged_.notify_all();
    return true;
}

// Runs the handler at once on the calling thread, ahead of everything in the queue.
LRESULT HeadlessSystem::SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Find(hwnd)) return 0;
    return Deliver(hwnd, message, wParam, lParam);
}

// Sets a flag instead of queueing a message, so several calls before the loop sees it give one
// WM_QUIT with the last code.
void HeadlessSystem::PostQuitMessage(int exitCode) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        quitPending_ = true;
        quitCode_ = exitCode;
    }
    queueChanged_.notify_all();
}

bool HeadlessSystem::TakeQueued(MSG* msg) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (!queue_.empty()) {
            *msg = queue_.front().msg;
            queue_.pop_front();
        } else if (quitPending_) {
            // The quit comes once everything posted before it is through,
            // and before timers.
            quitPending_ = false;
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(quitCode_);
            msg->time = GetTickCount();
            return true;
        } else {
            return false;
        }
    }
    // Shift and Ctrl change when their message is taken, not when it is posted, so each queued key
    // is read with the modifiers that were held at its place in the sequence.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) &&
        (msg->wParam == VK_SHIFT || msg->wParam == VK_CONTROL)) {
        const bool down = msg->message == WM_KEYDOWN;
        if (msg->wParam == VK_SHIFT) shiftDown_ = down;
        else controlDown_ = down;
    }
    return true;
}

bool HeadlessSystem::TakeTimer(MSG* msg) {
    const uint64_t now = Now();
    Timer* next = nullptr;
    for (Timer& t : timers_) {
        if (t.due > now) continue;
        // The earliest timer wins, and between equal due times the one created first, which makes
        // the order the same on every run.
        if (!next || t.due < next->due || (t.due == next->due && t.sequence < next->sequence)) next = &t;
    }
    if (!next) return false;
    *msg = MSG{};
    msg->hwnd = next->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = next->id;
    msg->time = GetTickCount();
    // Periods missed while the program was busy collapse into this one
    // message; the timer keeps its phase.
    next->due += next->period * ((now - next->due) / next->period + 1);
    return true;
}

bool HeadlessSystem::HasQueuedMessage() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return !queue_.empty() || quitPending_;
}

bool HeadlessSystem::HasPendingWork() {
    if (HasQueuedMessage()) return true;
    const auto due = NextTimerDue();
    return due && *due <= Now();
}

// Waits in real time, not on the virtual clock. The condition is checked under the lock, so a
// message posted just before the wait is not missed.
bool HeadlessSystem::WaitForQueuedMessage(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(queueMutex_);
    return queueChanged_.wait_for(lock, timeout, [&] { return !queue_.empty() || quitPending_; });
}

std::optional<uint64_t> HeadlessSystem::NextTimerDue() const {
    std::optional<uint64_t> due;
    for (const Timer& t : timers_)
        if (!due || t.due < *due) due = t.due;
    return due;
}

// The clock only moves forward: an earlier time is ignored. If another thread changes the clock
// meanwhile, the exchange fails, reloads now and tests again.
void HeadlessSystem::AdvanceClockTo(uint64_t time) {
    uint64_t now = now_.load();
    while (time > now && !now_.compare_exchange_weak(now, time)) {
    }
}

void HeadlessSystem::RunPollers() {
    // A poller that runs its own message loop would come back here, so nested calls return at
    // once.
    if (inPollers_ || pollers_.empty()) return;
    inPollers_ = true;
    // The ids are copied because pollers may add or remove entries while they run; one added now
    // has its first turn on the next pass.
    std::vector<int> ids;
    for (const auto& entry : pollers_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = pollers_.find(id);
        if (it == pollers_.end()) continue;  // removed by an earlier poller
        // Copied so that a poller which removes itself does not destroy the function it is running
        // in.
        std::function<void()> poll = it->second;
        try {
            poll();
        } catch (...) {
            // Reporting may rethrow and leave this function, so the flag is cleared first;
            // otherwise no poller would run again.
            inPollers_ = false;
            ReportUnhandledException(std::current_exception(), WM_NULL);
            inPollers_ = true;
        }
    }
    inPollers_ = false;
}

// With wait false it returns false as soon as nothing is due. With wait true it never returns
// false: it goes on until there is a message, or throws when none can come.
bool HeadlessSystem::GetMessage(MSG* msg, bool wait) {
    for (;;) {
        RunPollers();
        if (TakeQueued(msg)) return true;
        if (TakeTimer(msg)) return true;
        if (!wait) return false;
        if (driver_ && driver_->OnProgramThread()) {
            // While an advance is under way, the clock stops at each due timer on the way. With a
            // target of 250 and a timer of period 100, it goes to 100, 200 and then 250, and the
            // loop handles what is due at each stop before moving on.
            if (advanceTarget_) {
                const auto due = NextTimerDue();
                if (due && *due <= *advanceTarget_) {
                    AdvanceClockTo(*due);
                } else {
                    AdvanceClockTo(*advanceTarget_);
                    // Cleared before the next pass, so that the program handles what is waiting at
                    // the final time and then goes idle.
                    advanceTarget_.reset();
                }
                continue;
            }
            // Gives the turn to the driver. When it returns there may be new messages or a new
            // advance target, so everything is looked at again from the top.
            driver_->ProgramIdle();
            continue;
        }
        // Without a program thread nobody else moves the clock, so the loop jumps straight to the
        // next timer and no real time passes.
        if (const auto due = NextTimerDue()) {
            AdvanceClockTo(*due);
            continue;
        }
        // With no timer left, only a post from another thread can wake the loop. It gets a limited
        // real time for that, and then the loop throws instead of hanging.
        if (WaitForQueuedMessage(idleGrace_)) continue;
        throw CInvalidOperationException("message loop idle with nothing to wait for");
    }
}

void HeadlessSystem::Translate(const MSG& msg) {
    // With Ctrl held no character is produced, so shortcuts do not type into an edit.
    if (controlDown_) return;
    const unsigned ch = CharacterOfKey(static_cast<UINT>(msg.wParam), shiftDown_);
    if (!ch) return;
    MSG character = msg;
    character.message = WM_CHAR;
    character.wParam = ch;
    std::lock_guard<std::mutex> lock(queueMutex_);
    // The character overtakes the input still waiting (the key's release
    // among it), as a posted message does.
    auto at = std::find_if(queue_.begin(), queue_.end(), [](const Queued& q) { return q.input; });
    // With the release of the key waiting in the queue, the order becomes WM_CHAR, then WM_KEYUP.
    // Marked as no input, a later character goes in behind this one, so typed text keeps its
    // order.
    queue_.insert(at, Queued{character, false});
}

void HeadlessSystem::DispatchMessage(const MSG& msg) {
    // Translation comes before the handler runs, so the character is already queued if the handler
    // opens a nested loop.
    if (msg.message == WM_KEYDOWN) Translate(msg);
    if (!msg.hwnd || !Find(msg.hwnd)) return;
    Deliver(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

// Handles the keys a dialog treats itself and returns true when the message is used up. Such a
// message must not be dispatched as well, or the key would also produce a character.
bool HeadlessSystem::IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg) return false;
    const WindowState* d = Find(dialog);
    const WindowState* target = Find(msg->hwnd);
    if (!d || d->type != WindowState::Type::Dialog || !target) return false;
    if (msg->hwnd != dialog && target->parent != dialog) return false;
    if (msg->message != WM_KEYDOWN) return false;
    switch (msg->wParam) {
    case VK_ESCAPE:
        // Cancel is sent even if the dialog has no such button; the control in lParam is then
        // null.
        PressDialogButton(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return true;
    case VK_RETURN: {
        const WindowState* f = Find(focus_);
        const bool inDialog = f && f->type == WindowState::Type::Control && f->parent == dialog;
        // Left to the edit, where the translated character becomes a line break.
        if (inDialog && f->kind == ControlKind::Edit && (f->style & kMultiLine)) return false;
        if (inDialog && IsPushKind(f->kind)) {
            PressDialogButton(dialog, f->id, focus_);
            return true;
        }
        // Reached when the focus is on something other than a push button: Return then presses the
        // default button.
        const int id = d->defaultId;
        PressDialogButton(dialog, id, GetDlgItem(dialog, id));
        return true;
    }
    case VK_TAB:
        MoveFocus(dialog, shiftDown_);
        return true;
    default:
        return false;
    }
}

// Sends the command without moving the focus to the button. A missing control does not stop it,
// only a disabled one does.
void HeadlessSystem::PressDialogButton(HWND dialog, int id, HWND control) {
    // A disabled button is not pressed by its key either; the user hears why.
    if (const WindowState* c = Find(control); c && !c->enabled) {
        MessageBeep(0);
        return;
    }
    Deliver(dialog, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

LRESULT HeadlessSystem::DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowState* w = Find(hwnd);
    if (!w) return 0;
    if (w->type == WindowState::Type::Control) return ControlProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        // A dialog is not destroyed here, so that its own class decides how WM_CLOSE ends it.
        // Message windows have no such step and go at once.
        if (w->type != WindowState::Type::Dialog) DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The platform keeps the low four bits of the command for itself, so they are masked off
        // before comparing. PostClose relies on this step to turn the close box into WM_CLOSE.
        if ((wParam & 0xFFF0) == SC_CLOSE) Deliver(hwnd, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}

// Returns the same number for the same name throughout the process, and 0 for an empty name.
UINT HeadlessSystem::RegisterWindowMessage(const CString& name) {
    if (name.IsEmpty()) return 0;
    CString key(name);
    key.MakeLower();  // names match without regard to case, as on the platform
    std::lock_guard<std::mutex> lock(RegisteredMutex());
    auto& messages = RegisteredMessages();
    auto it = messages.find(key.str());
    if (it != messages.end()) return it->second;
    // Names are never removed, so the count gives the next free number: the first name gets
    // 0xC000, the second 0xC001. After 0x4000 names the range up to 0xFFFF is used up and the
    // result is 0.
    const UINT id = 0xC000u + static_cast<UINT>(messages.size());
    if (id > 0xFFFFu) return 0;
    messages[key.str()] = id;
    return id;
}

// --- input ---------------------------------------------------------------------

bool HeadlessSystem::PostClick(HWND hwnd, bool right) {
    // Checked when the click is queued, not when it is handled. Press and release are queued
    // together, and the click itself happens in ControlProc on the release.
    if (!AcceptsInput(hwnd)) return false;
    MSG msg{};
    msg.hwnd = hwnd;
    msg.time = GetTickCount();
    msg.message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    msg.wParam = right ? 0x0002 : 0x0001;
    Enqueue(msg, true);
    msg.message = right ? WM_RBUTTONUP : WM_LBUTTONUP;
    msg.wParam = 0;
    Enqueue(msg, true);
    return true;
}

bool HeadlessSystem::PostKey(UINT vk, bool down) {
    HWND target = GetFocus();
    // With no focused control the active window gets the key, which still lets a dialog without
    // tab stops react to Escape.
    if (!target) target = GetActiveWindow();
    if (!target || !AcceptsInput(target)) return false;
    MSG msg{};
    msg.hwnd = target;
    msg.message = down ? WM_KEYDOWN : WM_KEYUP;
    msg.wParam = vk;
    msg.lParam = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    msg.time = GetTickCount();
    Enqueue(msg, true);
    return true;
}

// Changes the state and notifies directly, without the queue. False means that nothing happened;
// once the focus has moved, the result is true even if a handler destroyed the control.
bool HeadlessSystem::UserSelect(HWND control, int index, bool doubleClick) {
    WindowState* c = FindControl(control, IsListKind);
    if (!c || !AcceptsInput(control)) return false;
    if (index < 0 || index >= static_cast<int>(c->items.size())) return false;
    active_ = TopLevelOf(control);
    ChangeFocus(control);
    c = Find(control);
    if (!c) return true;
    c->selection = index;
    // In a multiple-selection list a plain click leaves just this item selected, so the flags have
    // to follow the selection.
    if (IsMultiSelect(*c))
        for (int i = 0; i < static_cast<int>(c->items.size()); ++i) c->items[i].selected = i == index;
    if (c->kind == ControlKind::ComboEdit) c->text = c->items[index].text;
    const bool combo = IsComboKind(c->kind);
    // A user's pick always notifies, even of the item already selected.
    Notify(control, combo ? CBN_SELCHANGE : LBN_SELCHANGE);
    // The first notification may have destroyed the list, so it is looked up before the double
    // click is reported.
    if (doubleClick && !combo && Find(control)) Notify(control, LBN_DBLCLK);
    return true;
}

bool HeadlessSystem::UserSelectItems(HWND list, const std::vector<int>& indices) {
    WindowState* c = FindControl(list, IsListBoxKind);
    if (!c || !IsMultiSelect(*c) || !AcceptsInput(list)) return false;
    // All indices are checked before anything changes, so one bad index leaves the list as it was.
    for (int index : indices)
        if (index < 0 || index >= static_cast<int>(c->items.size())) return false;
    active_ = TopLevelOf(list);
    ChangeFocus(list);
    c = Find(list);
    if (!c) return true;
    for (ListItem& item : c->items) item.selected = false;
    for (int index : indices) c->items[index].selected = true;
    // The last index given stands for the item clicked last. An empty list clears the flags but
    // leaves this field alone; the single LBN_SELCHANGE below is sent either way.
    if (!indices.empty()) c->selection = indices.back();
    Notify(list, LBN_SELCHANGE);
    return true;
}

bool HeadlessSystem::UserFocus(HWND hwnd) {
    const WindowState* w = Find(hwnd);
    if (!w || !AcceptsInput(hwnd)) return false;
    // Static texts, group boxes and progress bars cannot take the focus, so clicking into them is
    // refused.
    if (w->type == WindowState::Type::Control && !IsFocusableKind(w->kind)) return false;
    if (w->type == WindowState::Type::Control) {
        active_ = TopLevelOf(hwnd);
        ChangeFocus(hwnd);
    } else {
        Activate(hwnd);
    }
    return true;
}

// Queues the command of the close box, which DefWindowProc turns into WM_CLOSE. A disabled dialog
// refuses it, so an owner cannot be closed behind its modal dialog.
bool HeadlessSystem::PostClose(HWND hwnd) {
    const WindowState* w = Find(hwnd);
    if (!w || w->type == WindowState::Type::Control || !AcceptsInput(hwnd)) return false;
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = WM_SYSCOMMAND;
    msg.wParam = SC_CLOSE;
    msg.time = GetTickCount();
    Enqueue(msg, true);
    return true;
}

// --- timers and time -----------------------------------------------------------

bool HeadlessSystem::SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds) {
    const WindowState* w = Find(hwnd);
    if (!w || w->destroying) return false;
    // The platform's shortest period.
    const uint64_t period = std::max<uint64_t>(milliseconds, 10);
    // Setting an existing timer restarts it with the new period from now. It keeps its sequence
    // number and so its place among timers due at the same time.
    for (Timer& t : timers_) {
        if (t.hwnd == hwnd && t.id == id) {
            t.period = period;
            t.due = Now() + period;
            return true;
        }
    }
    timers_.push_back(Timer{hwnd, id, period, Now() + period, ++timerSequence_});
    return true;
}

// A WM_TIMER is made only when the loop asks for one, so none of this timer is left in the queue
// after it is removed.
bool HeadlessSystem::KillTimer(HWND hwnd, UINT_PTR id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->hwnd == hwnd && it->id == id) {
            timers_.erase(it);
            return true;
        }
    }
    return false;
}

// Wraps at 32 bits as the platform's counter does: a start of 0xFFFFFFF0 reads 0x10 after 0x20
// milliseconds. Due times use the 64-bit clock and are not affected.
DWORD HeadlessSystem::GetTickCount() { return static_cast<DWORD>(startTick_ + static_cast<uint32_t>(Now())); }

void HeadlessSystem::Sleep(DWORD milliseconds) {
    // A worker thread sleeps in real time and leaves the virtual clock alone. The UI thread only
    // moves the clock; timers that fall due meanwhile wait for the next GetMessage.
    if (!OnUiThread()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    AdvanceClockTo(Now() + milliseconds);
}

void HeadlessSystem::WaitForWork(DWORD milliseconds) {
    if (!OnUiThread()) {
        WaitForQueuedMessage(std::chrono::milliseconds(milliseconds));
        return;
    }
    if (HasPendingWork()) return;
    // Stops at the first timer if that comes earlier: at 1000, a wait of 500 with a timer due at
    // 1200 ends at 1200.
    uint64_t until = Now() + milliseconds;
    if (const auto due = NextTimerDue(); due && *due < until) until = *due;
    AdvanceClockTo(until);
}

// Ids are not reused, so removing a poller twice cannot hit a newer one.
int HeadlessSystem::AddPoller(std::function<void()> poll) {
    const int id = nextPoller_++;
    pollers_[id] = std::move(poll);
    return id;
}

void HeadlessSystem::RemovePoller(int id) { pollers_.erase(id); }

// --- feedback ------------------------------------------------------------------

namespace {

// Listed in the order shown to the user, since MessageBox uses the position to find the default
// button. Unknown types count as a plain OK box.
std::vector<int> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

}  // namespace

void HeadlessSystem::ScriptMessageBox(ScriptedAnswer answer) { script_.push_back(std::move(answer)); }

// Never blocks. Answers are used up in the order they were scripted; without one, the box's
// default button is taken.
int HeadlessSystem::MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) {
    const std::vector<int> buttons = ButtonsOf(type);
    int answer = 0;
    if (!script_.empty()) {
        ScriptedAnswer scripted = script_.front();
        script_.pop_front();
        answer = scripted.answer;
        if (!scripted.expectedText.IsEmpty() && text.Find(scripted.expectedText.GetString()) < 0)
            Record("message box \"" + text.str() + "\" does not contain the expected \"" +
                   scripted.expectedText.str() + "\"");
        // The mismatch is recorded as a failure, but the scripted answer is still returned, so the
        // program goes on instead of being cut off here.
        if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end())
            Record("message box \"" + text.str() + "\" has no button for the scripted answer " +
                   std::to_string(answer));
    } else {
        // The bits hold the position of the default button: MB_YESNO with MB_DEFBUTTON2 gives
        // 0x100 >> 8 = 1, IDNO. A position past the last button falls back to the first.
        const size_t defaultButton = (type & MB_DEFMASK) >> 8;
        answer = buttons[defaultButton < buttons.size() ? defaultButton : 0];
    }
    messageBoxes_.push_back(MessageBoxRecord{text, caption, type, answer, GetTickCount(), owner});
    return answer;
}

void HeadlessSystem::Beep(DWORD frequency, DWORD milliseconds) {
    // Recorded before the sleep, so the tick is the one at which the tone began.
    beeps_.push_back(BeepRecord{false, frequency, milliseconds, 0, GetTickCount()});
    // The platform's tone holds the caller for its length.
    Sleep(milliseconds);
}

BOOL HeadlessSystem::MessageBeep(UINT type) {
    beeps_.push_back(BeepRecord{true, 0, 0, type, GetTickCount()});
    return messageBeepFails_ ? FALSE : TRUE;
}

void HeadlessSystem::ReportUnhandledException(std::exception_ptr error, UINT message) {
    // Recorded in both cases. Without deferring, the exception goes on to the caller; otherwise it
    // waits in unreported_ until it is fetched.
    exceptions_.push_back(ExceptionRecord{error, Describe(error), message, GetTickCount()});
    if (!deferExceptions_) std::rethrow_exception(error);
    unreported_.push_back(error);
}

// Hands out the oldest exception first, one per call, and null when none is left.
std::exception_ptr HeadlessSystem::TakeUnreportedException() {
    if (unreported_.empty()) return nullptr;
    std::exception_ptr error = unreported_.front();
    unreported_.erase(unreported_.begin());
    return error;
}

std::vector<std::string> HeadlessSystem::TakeFailures() {
    std::vector<std::string> failures;
    // The swap empties the stored list, so each failure is handed out only once.
    failures.swap(failures_);
    return failures;
}

// --- settings and process ------------------------------------------------------

void HeadlessSystem::SetProfileRoot(const CString& company, const CString& application) {
    profileCompany_ = company;
    profileApplication_ = application;
}

bool HeadlessSystem::WriteProfileString(const CString& section, const CString& entry, const CString& value) {
    // Strings and binary data share one map, so writing one kind replaces the other under the same
    // name, and nothing of the old value remains.
    ProfileValue& stored = profile_[ProfileKey(section, entry)];
    stored = ProfileValue{false, value, {}};
    return true;
}

bool HeadlessSystem::GetProfileString(const CString& section, const CString& entry, CString* value) {
    auto it = profile_.find(ProfileKey(section, entry));
    // A value of the other kind counts as missing. Passing null for value just asks whether the
    // entry exists.
    if (it == profile_.end() || it->second.binary) return false;
    if (value) *value = it->second.text;
    return true;
}

bool HeadlessSystem::WriteProfileBinary(const CString& section, const CString& entry,
                                        const std::vector<uint8_t>& data) {
    ProfileValue& stored = profile_[ProfileKey(section, entry)];
    stored = ProfileValue{true, CString(), data};
    return true;
}

bool HeadlessSystem::GetProfileBinary(const CString& section, const CString& entry, std::vector<uint8_t>* data) {
    auto it = profile_.find(ProfileKey(section, entry));
    if (it == profile_.end() || !it->second.binary) return false;
    if (data) *data = it->second.data;
    return true;
}

std::vector<CString> HeadlessSystem::CommandLineArguments() { return arguments_; }

CString HeadlessSystem::ModulePath() { return modulePath_; }

}  // namespace fw::headless
