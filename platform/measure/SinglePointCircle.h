#pragma once
// A hole from one probe point: the probe ball resting in a round hole of a
// plane touches the hole's edge all round, so its centre lies on the hole's
// axis at height h = sqrt(r^2 - R^2) above the plane (r the ball's radius,
// R the hole's). From the ball centre and the plane: the hole's centre is
// the ball centre dropped onto the plane, and R = sqrt(r^2 - h^2).
//
// MakeCircleFromPoint is true when a circle was made: the plane was set, the
// inputs are finite, the probe radius is positive and the ball centre lies
// less than the probe radius from the plane (on either side; at or beyond it
// the ball rests on the face, not in a hole). With useLockedRadius the
// radius is lockedRadius (which must then be positive) and the centre is
// found in the same way. frame: origin at the hole's centre, axes those of
// the plane's frame (z its normal). Lengths in the unit of the plane and
// the probe (metres in the program).

#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"

class KovaIPGeomPlane;

class SinglePointCircle {
public:
    void SetPlane(const KovaIPGeomPlane& plane);
    bool HasPlane() const { return m_hasPlane; }

    bool MakeCircleFromPoint(const Vector& probeCentre, double probeRadius, double lockedRadius, bool useLockedRadius,
                             Transform& frame, double& radius) const;

private:
    Transform m_plane;
    Transform m_toPlane;
    bool m_hasPlane = false;
};
