/*
 * Uses hypot, so squares of large components don't overflow; loading changes x and y after both
 * reads have returned.
 */
#include "platform/kova/math/Vector2D.h"

#include "platform/archive/CArchive.h"

#include <cmath>

double Vector2D::Length() const {
    return std::hypot(x, y);
}

void Vector2D::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << x << y;
        return;
    }
    double rx = 0.0, ry = 0.0;
    ar >> rx >> ry;
    x = rx;
    y = ry;
}

CString Vector2D::ToString() const {
    return CString::Formatted("(%.9g, %.9g)", x, y);
}
