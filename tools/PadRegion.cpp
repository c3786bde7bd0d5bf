#include "tools/PadRegion.h"

FW_IMPLEMENT_DYNAMIC(PadRegion, CObject)
FW_IMPLEMENT_DYNAMIC(PadRegionRectangular, PadRegion)

bool PadRegion::Contains(const Vector&) const {
    return false;
}

bool PadRegionRectangular::Contains(const Vector& p) const {
    // Written as four comparisons so that a position that is not a number
    // (a damaged frame) lies in no rectangle.
    return Corner1.x <= p.x && p.x <= Corner2.x && Corner2.y <= p.y && p.y <= Corner1.y;
}
