/*
 * Builds a circle from one ball centre by moving it into the plane's coordinates, flattening z and
 * moving it back. SetPlane must have succeeded first.
 */
#include "platform/measure/SinglePointCircle.h"

#include "platform/kova/protocol/KovaIPGeom.h"

#include <cmath>

void SinglePointCircle::SetPlane(const KovaIPGeomPlane& plane) {
    // Invert works in place, hence the copy.
    Transform inverse = plane.Frame;
    m_hasPlane = inverse.Invert();
    if (!m_hasPlane) return;  // a frame with no plane in it
    m_plane = plane.Frame;
    m_toPlane = inverse;
}

bool SinglePointCircle::MakeCircleFromPoint(const Vector& probeCentre, double probeRadius, double lockedRadius,
                                            bool useLockedRadius, Transform& frame, double& radius) const {
    if (!m_hasPlane || !std::isfinite(probeRadius) || !(probeRadius > 0.0)) return false;
    if (!std::isfinite(probeCentre.x) || !std::isfinite(probeCentre.y) || !std::isfinite(probeCentre.z)) return false;
    if (useLockedRadius && (!std::isfinite(lockedRadius) || !(lockedRadius > 0.0))) return false;
    Vector local = m_toPlane * probeCentre;
    const double h = std::fabs(local.z);
    // Written negated so that a NaN height is refused too.
    if (!(h < probeRadius)) return false;
    local.z = 0.0;
    frame = m_plane;
    frame.SetTranslation(m_plane * local);
    // The factored form of r^2 - h^2 loses less precision when h is close to r: (5 - 4) * (5 + 4)
    // = 9 gives 3.
    radius = useLockedRadius ? lockedRadius : std::sqrt((probeRadius - h) * (probeRadius + h));
    return true;
}
