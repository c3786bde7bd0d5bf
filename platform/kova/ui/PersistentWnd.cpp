/*
 * Saves a window's rectangle as text and turns that text back into a place on the screen. On
 * restoring, ParseStoredRect rejects malformed text, PlaceFromStored combines the stored and
 * current rectangles by kind and checks the result against the work areas, and only then does
 * RestoreWndRect move the window. A failure before that point returns false and leaves the window
 * and the output rectangle untouched.
 */
#include "platform/kova/ui/PersistentWnd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/kova/ui/ProfileStore.h"
#include "platform/kova/ui/ScreenAreas.h"
#include "platform/ui/CWnd.h"

namespace {

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// The overlap of two rectangles, as width and height (0 when apart).
LONG OverlapWidth(const RECT& a, const RECT& b) {
    // For ranges 0 to 10 and 20 to 30 the difference is 10 - 20 = -10, which becomes 0.
    return std::max<LONG>(0, std::min(a.right, b.right) - std::max(a.left, b.left));
}
LONG OverlapHeight(const RECT& a, const RECT& b) {
    return std::max<LONG>(0, std::min(a.bottom, b.bottom) - std::max(a.top, b.top));
}

bool ParseCoordinate(const char*& p, LONG* value) {
    while (*p == ' ') ++p;
    // strtoll would itself skip tabs and line breaks; this check lets only plain blanks precede
    // the number.
    if (!((*p >= '0' && *p <= '9') || *p == '-' || *p == '+')) return false;
    // strtoll sets errno on overflow but never clears it, so an older ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE) return false;
    // The limit also keeps later differences small: at most 100000 - (-100000) = 200000, well
    // within LONG.
    if (parsed < -PersistentWnd::kMaxCoordinate || parsed > PersistentWnd::kMaxCoordinate) return false;
    *value = static_cast<LONG>(parsed);
    p = end;
    while (*p == ' ') ++p;
    return true;
}

bool Reachable(const RECT& r, const std::vector<RECT>& screens) {
    // Only the top strip counts, however much of the body is visible: with a screen starting at 0,
    // a top of -20 leaves 4 of 24 caption rows, fewer than the 8 needed.
    const RECT caption{r.left, r.top, r.right, r.top + std::min(Height(r), PersistentWnd::kCaptionHeight)};
    const LONG needWidth = std::min(Width(r), PersistentWnd::kMinCaptionWidth);
    const LONG needHeight = std::min(Height(caption), PersistentWnd::kMinCaptionHeight);
    for (const RECT& screen : screens)
        if (OverlapWidth(caption, screen) >= needWidth && OverlapHeight(caption, screen) >= needHeight) return true;
    return false;
}

// Moves r (without sizing it) to lie on `screen`; when it is larger than the
// screen its top-left corner goes to the screen's, so the caption stays in reach.
void PullOnto(RECT* r, const RECT& screen) {
    LONG dx = 0, dy = 0;
    if (r->right > screen.right) dx = screen.right - r->right;
    // Tested after the right edge so that the left one wins: on a screen from 0 to 1000, a window
    // from 200 to 1400 first gets dx -400, then -200, and ends at 0 to 1200.
    if (r->left + dx < screen.left) dx = screen.left - r->left;
    if (r->bottom > screen.bottom) dy = screen.bottom - r->bottom;
    if (r->top + dy < screen.top) dy = screen.top - r->top;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

}  // namespace

bool PersistentWnd::ParseStoredRect(const CString& text, RECT* rect) {
    const char* p = text.GetString();
    LONG v[4];
    for (int i = 0; i < 4; ++i) {
        if (!ParseCoordinate(p, &v[i])) return false;
        if (i < 3) {
            if (*p != ',') return false;
            ++p;
        }
    }
    // Text after the fourth number, such as a fifth, makes the whole entry invalid.
    if (*p != '\0') return false;
    const RECT r{v[0], v[1], v[2], v[3]};
    if (Width(r) <= 0 || Height(r) <= 0 || Width(r) > kMaxSide || Height(r) > kMaxSide) return false;
    *rect = r;
    return true;
}

bool PersistentWnd::PlaceFromStored(const RECT& stored, const RECT& current, int kind, RECT* placed) {
    if (!(kind & (kPosition | kWidth | kHeight))) return false;
    RECT r = current;
    if (kind & kPosition) {
        r.left = stored.left;
        r.top = stored.top;
    }
    // Measured from the chosen corner, so position and size combine freely: stored 100,100,500,400
    // over current 0,0,300,200 with kind 9 gives 100,100,400,300.
    r.right = r.left + ((kind & kWidth) ? Width(stored) : Width(current));
    r.bottom = r.top + ((kind & kHeight) ? Height(stored) : Height(current));
    if (Width(r) <= 0 || Height(r) <= 0) return false;

    const std::vector<RECT> screens = kova::ui::ScreenWorkAreas();
    // Checked before any pulling in, so kOnScreen adjusts only a place that is already reachable.
    if (!Reachable(r, screens)) return false;
    if (kind & kOnScreen) {
        const RECT* best = nullptr;
        long long bestArea = -1;
        for (const RECT& screen : screens) {
            long long area = static_cast<long long>(OverlapWidth(r, screen)) * OverlapHeight(r, screen);
            if (area > bestArea) {
                bestArea = area;
                best = &screen;
            }
        }
        if (best) PullOnto(&r, *best);
    }
    *placed = r;
    return true;
}

bool PersistentWnd::SaveWndRect(const CString& section, const CString& key, CWnd* window, int, CWinApp* app) {
    if (!window || !window->IsWindow() || window->IsIconic()) return false;
    RECT r{};
    window->GetWindowRect(&r);
    if (Width(r) <= 0 || Height(r) <= 0) return false;
    return kova::ui::WriteProfileString(app, section, key,
                                        CString::Formatted("%ld,%ld,%ld,%ld", static_cast<long>(r.left),
                                                           static_cast<long>(r.top), static_cast<long>(r.right),
                                                           static_cast<long>(r.bottom)));
}

bool PersistentWnd::RestoreWndRect(const CString& section, const CString& key, CWnd* window, int kind,
                                   CWinApp* app) {
    if (!window || !window->IsWindow()) return false;
    CString text;
    if (!kova::ui::ReadProfileString(app, section, key, &text)) return false;
    RECT stored{};
    if (!ParseStoredRect(text, &stored)) return false;
    RECT current{};
    window->GetWindowRect(&current);
    RECT placed{};
    if (!PlaceFromStored(stored, current, kind, &placed)) return false;
    UINT flags = fw::kNoZOrder | fw::kNoActivate;
    if (Width(placed) == Width(current) && Height(placed) == Height(current)) flags |= fw::kNoSize;
    window->SetWindowPos(nullptr, placed.left, placed.top, Width(placed), Height(placed), flags);
    return true;
}
