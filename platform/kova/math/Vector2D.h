#pragma once
// A point in a plane: x and y, as used for points projected into a frame's
// xy plane (the outline drawn for patch and plane measurements).
//
// Archive form: x, y as two little-endian doubles, 16 bytes.

#include "platform/base/CString.h"

class CArchive;

class Vector2D {
public:
    double x = 0.0;
    double y = 0.0;

    Vector2D() = default;
    Vector2D(double x, double y) : x(x), y(y) {}

    Vector2D operator+(const Vector2D& v) const { return Vector2D(x + v.x, y + v.y); }
    Vector2D operator-(const Vector2D& v) const { return Vector2D(x - v.x, y - v.y); }
    Vector2D operator*(double f) const { return Vector2D(x * f, y * f); }

    double Dot(const Vector2D& v) const { return x * v.x + y * v.y; }
    double Length() const;
    double Distance(const Vector2D& other) const { return (*this - other).Length(); }

    void Serialize(CArchive& ar);
    CString ToString() const;
};
