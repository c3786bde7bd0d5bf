#pragma once
// Regions of the EasyPad, in pad coordinates (x to the right, y up, z the
// height above the sheet), in the pad model's one length unit.
//
// A region carries the state of a zone above it: the pad area uses its two
// heights and both flags for the probe's approach; a button's rectangle uses
// Reached alone, for "the probe was over the button at the last sample".

#include "platform/archive/CObject.h"
#include "platform/kova/math/Vector.h"

class PadRegion : public CObject {
    FW_DECLARE_DYNAMIC(PadRegion)
public:
    PadRegion() = default;
    PadRegion(const PadRegion&) = default;
    PadRegion& operator=(const PadRegion&) = default;
    ~PadRegion() override = default;

    // Whether the point (pad coordinates) lies over the region; the base
    // region contains nothing.
    virtual bool Contains(const Vector& local) const;

    double UpperHeight = 10.0;
    double LowerHeight = 0.25;
    // The probe is in the zone above the region.
    bool InZone = false;
    // Pad area: the probe went below the lower height. Button: the probe
    // was over the button at the last sample.
    bool Reached = false;
};

// A rectangle given by corner 1 (left, top) and corner 2 (right, bottom).
// Both bounds are inclusive and the height is ignored. Corners given the
// other way round make a rectangle that contains no point at all: the
// printed pad has such a button, and it must never fire.
class PadRegionRectangular : public PadRegion {
    FW_DECLARE_DYNAMIC(PadRegionRectangular)
public:
    PadRegionRectangular() = default;
    PadRegionRectangular(const Vector& corner1, const Vector& corner2) : Corner1(corner1), Corner2(corner2) {}
    PadRegionRectangular(const PadRegionRectangular&) = default;
    PadRegionRectangular& operator=(const PadRegionRectangular&) = default;
    ~PadRegionRectangular() override = default;

    void SetCorners(const Vector& corner1, const Vector& corner2) {
        Corner1 = corner1;
        Corner2 = corner2;
    }

    bool Contains(const Vector& local) const override;

    Vector Corner1;
    Vector Corner2;
};
