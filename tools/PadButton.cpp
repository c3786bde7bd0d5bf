/*
 * Turns a stream of probe positions into button events. A button goes down when the probe is
 * inside its region and below ClickHeight, and the click is reported later, when the probe rises
 * to that height again. Touched and Region.Reached carry the state from one HitTest call to the
 * next, so positions must arrive in order, and Reset clears that state.
 */
#include "tools/PadButton.h"

#include "platform/ui/System.h"

FW_IMPLEMENT_DYNAMIC(PadButton, CObject)
FW_IMPLEMENT_DYNAMIC(PadButtonRectangular, PadButton)

namespace {
// The sound of a button going down under the probe.
constexpr UINT kTouchBeep = MB_ICONEXCLAMATION;
}  // namespace

bool PadButton::HitTest(const Vector&, bool& entered, bool& left, bool& touched) {
    entered = left = touched = false;
    return false;
}

void PadButton::Reset() {
    Touched = false;
}

std::unique_ptr<PadButton> PadButton::CloneLayout() const {
    auto copy = std::make_unique<PadButton>();
    copy->ClickHeight = ClickHeight;
    return copy;
}

PadButtonRectangular::PadButtonRectangular(const Vector& corner1, const Vector& corner2, double clickHeight)
    : Region(corner1, corner2) {
    ClickHeight = clickHeight;
}

bool PadButtonRectangular::HitTest(const Vector& q, bool& entered, bool& left, bool& touched) {
    entered = left = touched = false;
    // With a ClickHeight of 2, a probe inside the region at z 1 sets Touched, and the next
    // position at z 3 returns true. This comes before the region test, so the release counts
    // wherever the probe is.
    if (q.z >= ClickHeight && Touched) {
        Touched = false;
        Region.Reached = true;
        return true;
    }
    if (Region.Contains(q)) {
        if (q.z < ClickHeight) {
            // Beeps on the first position below the height only, not while the button is held.
            if (!Touched) MessageBeep(kTouchBeep);
            Touched = true;
            touched = true;
        }
        if (!Region.Reached) entered = true;
        Region.Reached = true;
        return false;
    }
    if (Region.Reached) left = true;
    Region.Reached = false;
    return false;
}

void PadButtonRectangular::Reset() {
    PadButton::Reset();
    Region.InZone = false;
    Region.Reached = false;
}

// Copies the geometry but not the press or region state.
std::unique_ptr<PadButton> PadButtonRectangular::CloneLayout() const {
    auto copy = std::make_unique<PadButtonRectangular>(Region.Corner1, Region.Corner2, ClickHeight);
    copy->Region.UpperHeight = Region.UpperHeight;
    copy->Region.LowerHeight = Region.LowerHeight;
    return copy;
}
