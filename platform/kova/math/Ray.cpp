#include "platform/kova/math/Ray.h"

#include "platform/archive/CArchive.h"

bool Ray::RayCompare(const Ray& other, Vector& meetingPoint, double* gap) const {
    const Vector& d1 = m_direction;
    const Vector& d2 = other.m_direction;
    const double a = d1.Dot(d1);
    const double b = d1.Dot(d2);
    const double c = d2.Dot(d2);
    const double cross = d1.Cross(d2).Dot(d1.Cross(d2));  // = a c - b^2, without its cancellation
    if (!(a > 0.0) || !(c > 0.0) || !(cross > 1e-14 * a * c)) return false;
    const Vector w = m_origin - other.m_origin;
    const double d = d1.Dot(w);
    const double e = d2.Dot(w);
    const Vector p = PointAt((b * e - c * d) / cross);
    const Vector q = other.PointAt((a * e - b * d) / cross);
    meetingPoint = (p + q) * 0.5;
    if (gap) *gap = p.Distance(q);
    return true;
}

void Ray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_origin.Serialize(ar);
        m_direction.Serialize(ar);
        return;
    }
    Vector origin, direction;
    origin.Serialize(ar);
    direction.Serialize(ar);
    m_origin = origin;
    m_direction = direction;
}
