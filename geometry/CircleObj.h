#pragma once
// A fitted circle: the feature of GeometryObj (point = centre, direction =
// normal, size = radius) with its radius, centre and normal texts. It has no
// stored form of its own and reports GeometryObj's class.

#include "geometry/GeometryContext.h"
#include "geometry/GeometryObj.h"
#include "platform/kova/math/VectorArray.h"

class CircleObj : public GeometryObj {
public:
    // Which side of the circle the probe ball touched, for the probe
    // compensation of the radius.
    enum Side : int {
        kInside = 0,   // a hole: the surface lies a probe radius beyond the ball centres
        kOutside = 1,  // a pin: a probe radius inside them
        kFace = 2,     // no compensation
    };

    CircleObj() = default;
    CircleObj(const CircleObj&) = default;
    CircleObj& operator=(const CircleObj&) = default;
    ~CircleObj() override = default;

    // Fits the circle to points (probe-ball centres, metres): centre,
    // normal turned against the probe's approach, frame with its x axis
    // towards the first point, radius compensated for side (any other value:
    // none) or replaced by the locked radius, errors and the three texts.
    // False, with nothing changed, for fewer than three points or points the
    // circle fit refuses (all on one line, not finite).
    bool Fit(const VectorArray& points, int side, const GeometryContext& context);

    CString RadiusText;
    CString CentreText;
    CString NormalText;
};
