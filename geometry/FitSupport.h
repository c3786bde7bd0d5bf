#pragma once
// Checks shared by the local fits before they start: finite coordinates and
// how many dimensions the points really span.
//
// The spread is measured on the farthest-apart points: extent = the largest
// distance between two points, width = the largest distance of a point from
// the line through that pair, height = the largest distance of a point from
// the plane through those three. A set is taken to lack a dimension when it
// spans less than kFlatRatio of its extent there: points that are colinear
// or coplanar but for rounding come out around 1e-16, the flattest measured
// features around 1e-5, so the ratio separates the two by decades on either
// side. A plane through colinear points, a circle through colinear points or
// a sphere through coplanar points has no unique answer (or none at all), so
// those fits refuse such sets instead of returning an arbitrary figure.

#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"

#include <algorithm>
#include <cmath>

namespace kova::fits {

inline constexpr double kFlatRatio = 1e-9;

struct PointSpread {
    double extent = 0.0;
    double width = 0.0;
    double height = 0.0;
    double magnitude = 0.0;  // the largest coordinate, for telling coincident points

    // All points in one place (to rounding of their coordinates).
    bool Coincident() const { return !(extent > 1e-12 * magnitude) || extent == 0.0; }
    bool Colinear() const { return Coincident() || !(width > kFlatRatio * extent); }
    bool Coplanar() const { return Colinear() || !(height > kFlatRatio * extent); }
};

inline bool AllFinite(const VectorArray& points) {
    for (const Vector& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    }
    return true;
}

inline PointSpread MeasureSpread(const VectorArray& points) {
    PointSpread s;
    for (const Vector& p : points) s.magnitude = std::max({s.magnitude, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    int i = 0, j = 0, k = 0, l = 0;
    if (!points.Find2FarthestPoints(i, j)) return s;
    s.extent = points[i].Distance(points[j]);
    if (!points.Find3FarthestPoints(i, j, k)) return s;
    s.width = points[k].DistanceFromAxisToPoint(points[i], points[j]);
    if (!points.Find4FarthestPoints(i, j, k, l)) return s;
    const Vector n = (points[j] - points[i]).Cross(points[k] - points[i]).Unit();
    s.height = std::fabs((points[l] - points[i]).Dot(n));
    return s;
}

}  // namespace kova::fits

#include "platform/kova/math/Transform.h"

namespace kova::fits {

// Spherical angles measured about a reference direction instead of the z
// axis: (theta, phi) = (0, 90) is the reference itself. A solver that moves a
// normal or axis by its angles loses precision near the angles' poles (the
// theta derivative shrinks with sin(phi), and with it the accuracy of a
// numerical Jacobian), and the commonest normal of all, along z, sits on a
// pole; measured about the start direction, the solve stays on the equator.
class LocalAngles {
public:
    explicit LocalAngles(const Vector& reference) {
        Transform around;
        if (!around.Set(Vector(), reference)) around.SetIdentity();
        m_rotation.SetAxes(around.GetZAxis(), around.GetXAxis(), around.GetYAxis());
    }
    Vector Direction(double theta, double phi) const {
        return m_rotation.TransformDirection(Vector::RTPtoXYZ(1.0, theta, phi));
    }
    // The local angles of a direction given in the points' coordinates.
    void Angles(const Vector& direction, double& theta, double& phi) const {
        const Vector rtp = Vector::XYZtoRTP(ToLocal(direction));
        theta = rtp.y;
        phi = rtp.z;
    }
    Vector ToLocal(const Vector& v) const {
        return Vector(m_rotation.GetXAxis().Dot(v), m_rotation.GetYAxis().Dot(v), m_rotation.GetZAxis().Dot(v));
    }
    Vector ToPoints(const Vector& v) const { return m_rotation.TransformDirection(v); }

private:
    Transform m_rotation;  // local to the points' coordinates
};

// theta, phi of a direction in the convention of Vector::XYZtoRTP.
inline void GlobalAngles(const Vector& direction, double& theta, double& phi) {
    const Vector rtp = Vector::XYZtoRTP(direction);
    theta = rtp.y;
    phi = rtp.z;
}

}  // namespace kova::fits
