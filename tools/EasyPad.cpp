/*
 * Turns probe samples into button and zone notifications for a calibrated pad. Calibrate derives
 * PadTransform from the probed points; ProcessProbePosition maps each sample through it, offers it
 * to the buttons and then updates the zone state in Area. A sample that ends in a button
 * notification does not reach the zone step. Sink may be null, and the state advances all the
 * same.
 */
#include "tools/EasyPad.h"

#include "platform/archive/CArchive.h"
#include "platform/archive/ObjectList.h"
#include "tools/EasyPadWrapper.h"

#include <cmath>
#include <utility>

FW_IMPLEMENT_SERIAL(EasyPad, CObject, 0)

namespace {

bool IsFinite(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

int EasyPad::AddRectangularButton(const Vector& corner1, const Vector& corner2, double clickHeight) {
    Buttons.push_back(std::make_unique<PadButtonRectangular>(corner1, corner2, clickHeight));
    return static_cast<int>(Buttons.size()) - 1;
}

bool EasyPad::Calibrate() {
    if (CalPoints.size() < 3) return false;
    const PadCalPoint& p0 = *CalPoints[0];
    const PadCalPoint& p1 = *CalPoints[1];
    const PadCalPoint& p2 = *CalPoints[2];
    if (!IsFinite(p0) || !IsFinite(p1) || !IsFinite(p2) || !std::isfinite(p0.ProbeRadius)) return false;
    // 0 for a zero edge, so coincident points are refused here as well.
    const double angle = Vector::AngleBetween(p2 - p1, p0 - p1);
    // Written as a negated range so that a NaN angle, which fails both comparisons, is refused
    // too. With a limit of 1 degree, 0.5 and 179.5 are both refused.
    if (!(angle >= kMinCalibrationAngle && angle <= 180.0 - kMinCalibrationAngle)) return false;

    Transform frame;
    if (!frame.Set(p1, p2, p0)) return false;
    // The frame still maps pad to world here, so its translation is the pad origin in world
    // coordinates; Invert then turns it round. The local frame reaches PadTransform only after
    // every step has succeeded.
    frame.SetTranslation(p1 - frame.GetZAxis() * p0.ProbeRadius);
    if (!frame.Invert()) return false;
    PadTransform = frame;
    return true;
}

void EasyPad::ProcessProbePosition(const Vector& position, double probeRadius) {
    Vector q = PadTransform.TransformPoint(position);
    // A ball of radius 0.125 resting on the sheet has its centre at 0.125, which gives height 0.
    q.z -= probeRadius;

    if (!Area.Contains(q)) {
        // Only the first sample outside the area resets the buttons; later ones return at once.
        if (InsideArea) {
            InsideArea = false;
            LeaveZone();
        }
        return;
    }
    InsideArea = true;

    // Every notification ends the sample, so nothing a notification does
    // can disturb this walk over the buttons.
    for (size_t i = 0; i < Buttons.size(); ++i) {
        PadButton* button = Buttons[i].get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        bool entered = false, left = false, touched = false;
        if (button->HitTest(q, entered, left, touched)) {
            // Cleared before the click's action runs, not after it: the
            // action may run a mode dialog while the pad is still fed, and
            // a button touched meanwhile must keep its touch.
            ClearAllTouched();
            if (Sink) Sink->OnButtonClicked(index);
            return;
        }
        if (touched) {
            // Only one button holds a touch at a time. A touch notifies nobody, so the walk goes
            // on and the zone step still sees the sample.
            ClearOtherTouched(index);
            continue;
        }
        if (entered) {
            if (Sink) Sink->OnButtonEntered(index);
            return;
        }
        if (left) {
            if (Sink) Sink->OnButtonLeft(index);
            return;
        }
    }

    const double h = q.z;
    const double upper = Area.UpperHeight;
    const double lower = Area.LowerHeight;
    // With upper 2 and lower 1, a sample at 1.5 enters the zone, one at 0.5 reports the lower
    // height once, and the next at 1.5 clears Reached, so another descent reports again. A probe
    // that drops straight to 0.5 reports the lower height first and the zone on its next sample
    // there.
    if (h > upper) {
        LeaveZone();
    } else if (h < lower) {
        if (!Area.Reached) {
            Area.Reached = true;
            if (Sink) Sink->OnBelowLowerHeight();
        } else if (!Area.InZone) {
            Area.InZone = true;
            if (Sink) Sink->OnZoneEntered();
        }
    } else if (h < upper && !Area.InZone) {
        Area.InZone = true;
        if (Sink) Sink->OnZoneEntered();
    } else if (h > lower) {
        Area.Reached = false;
    }
}

void EasyPad::LeaveZone() {
    // Reached alone counts as well, for a probe that went below the lower height before the zone
    // was reported. The flags are cleared before the sink is told.
    const bool wasInZone = Area.InZone || Area.Reached;
    Area.InZone = false;
    Area.Reached = false;
    if (wasInZone && Sink) Sink->OnZoneLeft();
    ResetButtons();
}

void EasyPad::ClearOtherTouched(int index) {
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (static_cast<int>(i) != index && Buttons[i]) Buttons[i]->Touched = false;
    }
}

void EasyPad::ClearAllTouched() {
    for (const auto& button : Buttons) {
        if (button) button->Touched = false;
    }
}

void EasyPad::ResetButtons() {
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (Buttons[i]) Buttons[i]->Reset();
    }
    if (Sink) Sink->OnButtonsReset();
}

void EasyPad::CopyFrom(const EasyPad& other) {
    if (&other == this) return;
    // Both lists are built before any member changes, so a failed allocation leaves this pad as it
    // was.
    std::vector<std::unique_ptr<PadCalPoint>> points;
    points.reserve(other.CalPoints.size());
    for (const auto& point : other.CalPoints) {
        if (point) points.push_back(std::make_unique<PadCalPoint>(*point));
    }
    std::vector<std::unique_ptr<PadButton>> buttons;
    buttons.reserve(other.Buttons.size());
    for (const auto& button : other.Buttons) {
        if (button) buttons.push_back(button->CloneLayout());
    }
    Area.SetCorners(other.Area.Corner1, other.Area.Corner2);
    SetZoneHeights(other.Area.UpperHeight, other.Area.LowerHeight);
    PadTransform = other.PadTransform;
    CalPoints.swap(points);
    Buttons.swap(buttons);
}

void EasyPad::SwapStoredState(EasyPad& other) noexcept {
    std::swap(PadTransform, other.PadTransform);
    CalPoints.swap(other.CalPoints);
}

void EasyPad::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(1);
    } else {
        BYTE unused = 0;
        ar >> unused;
    }
    // Read into a copy so that a record cut short leaves the frame in force.
    Transform transform = PadTransform;
    transform.Serialize(ar);
    fw::SerializeObjectList(ar, CalPoints);
    PadTransform = transform;
}
