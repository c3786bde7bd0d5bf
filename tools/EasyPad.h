#pragma once
// The EasyPad model: a printed sheet of buttons on the work table, touched
// with the arm's probe. The pad frame is calibrated from three probed points;
// above the pad area lies a zone between two heights; the buttons are
// rectangles clicked by touch and lift (PadButton.h). Every position, radius
// and height is in one length unit, the unit of the positions fed in (this
// program feeds inches).
//
// Calibration from the points P0, P1, P2 (the first three; ball centres):
// P1 is the pad origin, P2 lies on the pad's +x axis, P0 on its +y side, z
// points from the sheet towards the probe (z = (P2 - P1) x (P0 - P1)). The
// sheet lies one probe radius (P0's) below the points, so the origin is
// moved down by it. PadTransform maps world to pad coordinates. Points that
// do not span a plane are refused: coincident or colinear points would give
// no frame at all, and points whose angle at P1 is below
// kMinCalibrationAngle (or above 180 minus it) give a frame that turns
// wildly with the smallest error of measurement. A refused calibration
// keeps the frame in force.
//
// ProcessProbePosition takes one sample (position and probe radius), brings
// it into pad coordinates with the height of the ball's lowest point, and
// reports to the sink what it caused: a button clicked, entered or left, or
// the zone entered, reached below its lower height, or left. Leaving the pad
// area (or rising above the zone) resets every button.
//
// Archive form (as a record "EasyPad", schema 0): a byte 1 that reading
// skips, the pad transform (Transform's form), then the calibration points
// as an object list (a count, then one "PadCalPoint" record each). Reading
// takes only PadCalPoint records and replaces the points only when all were
// read. The area, the buttons and the touch state are not stored: they come
// from the owner's construction.

#include "platform/archive/CObject.h"
#include "platform/kova/math/Transform.h"
#include "tools/PadButton.h"
#include "tools/PadCalPoint.h"
#include "tools/PadRegion.h"

#include <memory>
#include <vector>

class EasyPadWrapper;

class EasyPad : public CObject {
    FW_DECLARE_SERIAL(EasyPad)
public:
    // Degrees; see above.
    static constexpr double kMinCalibrationAngle = 1.0;

    EasyPad() = default;
    // A pad whose notifications go to sink (not owned; may be null).
    explicit EasyPad(EasyPadWrapper* sink) : Sink(sink) {}
    ~EasyPad() override = default;
    EasyPad(const EasyPad&) = delete;
    EasyPad& operator=(const EasyPad&) = delete;

    void Serialize(CArchive& ar) override;

    // --- layout ---------------------------------------------------------------
    // Appends a button; returns its index, which is its number.
    int AddRectangularButton(const Vector& corner1, const Vector& corner2, double clickHeight);
    void SetAreaCorners(const Vector& corner1, const Vector& corner2) { Area.SetCorners(corner1, corner2); }
    void SetZoneHeights(double upper, double lower) {
        Area.UpperHeight = upper;
        Area.LowerHeight = lower;
    }

    // --- calibration ----------------------------------------------------------
    // False, with nothing changed, for fewer than three points and for
    // points that span no plane (see above).
    bool Calibrate();
    // More than two calibration points.
    bool IsCalibrated() const { return CalPoints.size() > 2; }

    // --- probing --------------------------------------------------------------
    void ProcessProbePosition(const Vector& position, double probeRadius);
    // Clears the touch of every button but index.
    void ClearOtherTouched(int index);
    void ClearAllTouched();
    // Resets every button, then tells the sink.
    void ResetButtons();

    // Takes over other's area and zone heights, transform, calibration
    // points and buttons (each a new button of the same kind and layout);
    // this pad's former points and buttons are dropped. The sink and the
    // touch state stay this pad's.
    void CopyFrom(const EasyPad& other);

    // Exchanges the stored part (transform and calibration points) with
    // other's; nothing else of either pad changes.
    void SwapStoredState(EasyPad& other) noexcept;

    EasyPadWrapper* Sink = nullptr;
    // World to pad coordinates; the identity until calibrated.
    Transform PadTransform;
    PadRegionRectangular Area;
    // In index order: the index is the button number.
    std::vector<std::unique_ptr<PadButton>> Buttons;
    std::vector<std::unique_ptr<PadCalPoint>> CalPoints;
    // The last sample lay over the pad area. True at the start, so that the
    // first sample outside the area resets the buttons once.
    bool InsideArea = true;

private:
    // The probe left the pad area or rose above the zone.
    void LeaveZone();
};
