#include "platform/kova/math/Vector.h"

#include "platform/archive/CArchive.h"
#include "platform/kova/math/Angles.h"
#include "platform/kova/util/InvalidArgument.h"

#include <cmath>
#include <string>

FW_IMPLEMENT_DYNAMIC(Vector, CObject)

double& Vector::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw kova::InvalidArgument("Vector element " + std::to_string(index));
    }
}

double Vector::operator[](int index) const {
    return const_cast<Vector&>(*this)[index];
}

double Vector::Length() const {
    return std::hypot(x, y, z);
}

bool Vector::Normalize() {
    const double length = Length();
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    x /= length;
    y /= length;
    z /= length;
    return true;
}

Vector Vector::Unit() const {
    Vector unit(*this);
    if (!unit.Normalize()) return Vector();
    return unit;
}

double Vector::AngleBetween(const Vector& a, const Vector& b) {
    const Vector ua = a.Unit();
    const Vector ub = b.Unit();
    // atan2 of sine and cosine keeps its precision near 0 and 180 degrees,
    // where acos of the dot product loses half the digits.
    const double sine = ua.Cross(ub).Length();
    const double cosine = ua.Dot(ub);
    if (sine == 0.0 && cosine == 0.0) return 0.0;
    return kova::ToDegrees(std::atan2(sine, cosine));
}

double Vector::DistanceAlongAxisToPoint(const Vector& axisStart, const Vector& axisEnd) const {
    const Vector direction = (axisEnd - axisStart).Unit();
    return (*this - axisStart).Dot(direction);
}

double Vector::DistanceFromAxisToPoint(const Vector& axisStart, const Vector& axisEnd) const {
    const Vector direction = (axisEnd - axisStart).Unit();
    const Vector offset = *this - axisStart;
    // The cross product with the unit direction is the perpendicular part;
    // subtracting the projection would cancel digits for far points.
    if (direction.x == 0.0 && direction.y == 0.0 && direction.z == 0.0) return offset.Length();
    return offset.Cross(direction).Length();
}

Vector Vector::XYZtoRTP(const Vector& xyz) {
    const double r = xyz.Length();
    if (r == 0.0) return Vector();
    const double theta = (xyz.x == 0.0 && xyz.y == 0.0) ? 0.0 : kova::ToDegrees(std::atan2(xyz.y, xyz.x));
    const double phi = kova::ToDegrees(std::atan2(std::hypot(xyz.x, xyz.y), xyz.z));
    return Vector(r, theta == -180.0 ? 180.0 : theta, phi);
}

Vector Vector::RTPtoXYZ(double r, double theta, double phi) {
    const double sp = kova::SinDegrees(phi);
    return Vector(r * sp * kova::CosDegrees(theta), r * sp * kova::SinDegrees(theta), r * kova::CosDegrees(phi));
}

Vector Vector::RTPtoXYZ(const Vector& rtp) {
    return RTPtoXYZ(rtp.x, rtp.y, rtp.z);
}

void Vector::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << x << y << z;
        return;
    }
    // All three or none: a record cut short leaves the vector as it was.
    double rx = 0.0, ry = 0.0, rz = 0.0;
    ar >> rx >> ry >> rz;
    Set(rx, ry, rz);
}

CString Vector::ToString() const {
    // + 0.0 prints a negative zero as 0.
    return CString::Formatted("(%.9g, %.9g, %.9g)", x + 0.0, y + 0.0, z + 0.0);
}
