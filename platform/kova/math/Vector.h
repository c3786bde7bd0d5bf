#pragma once
// A point or direction in space: three doubles x, y, z. Lengths are whatever
// unit the caller works in (metres inside the interface, inches towards
// Korvane); angles are degrees everywhere in this library.
//
// Vector is a framework object so that stored records can derive from it and
// keep its fields first (a probe reading is a Vector with joint angles and a
// direction added).
//
// Degenerate input: normalising a vector whose length is zero (or not
// finite) does not divide by it. Normalize() then reports false and leaves
// the vector as it was; Unit() returns the zero vector, so a mean of opposite
// directions stays a harmless (0, 0, 0) instead of spreading NaN into later
// dot products. AngleBetween with a zero vector is 0.
//
// Archive form (no version byte, no class record): x, y, z as three
// little-endian doubles, 24 bytes.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"

class CArchive;

class Vector : public CObject {
    FW_DECLARE_DYNAMIC(Vector)
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vector() = default;
    Vector(double x, double y, double z) : x(x), y(y), z(z) {}
    Vector(const Vector&) = default;
    Vector& operator=(const Vector&) = default;
    ~Vector() override = default;

    void Set(double newX, double newY, double newZ) { x = newX; y = newY; z = newZ; }

    // 0 = x, 1 = y, 2 = z; any other index raises kova::InvalidArgument.
    double& operator[](int index);
    double operator[](int index) const;

    Vector operator+(const Vector& v) const { return Vector(x + v.x, y + v.y, z + v.z); }
    Vector operator-(const Vector& v) const { return Vector(x - v.x, y - v.y, z - v.z); }
    Vector operator-() const { return Vector(-x, -y, -z); }
    Vector operator*(double f) const { return Vector(x * f, y * f, z * f); }
    // Division follows IEEE arithmetic: the divisor is the caller's to check.
    Vector operator/(double f) const { return Vector(x / f, y / f, z / f); }
    friend Vector operator*(double f, const Vector& v) { return v * f; }
    Vector& operator+=(const Vector& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector& operator-=(const Vector& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector& operator*=(double f) { x *= f; y *= f; z *= f; return *this; }
    Vector& operator/=(double f) { x /= f; y /= f; z /= f; return *this; }

    double Dot(const Vector& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector Cross(const Vector& v) const { return Vector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x); }

    // Computed without overflow or underflow of the squares.
    double Length() const;
    double Distance(const Vector& other) const { return (*this - other).Length(); }

    // See the note on degenerate input above.
    bool Normalize();
    Vector Unit() const;

    // The angle between two directions, in degrees, 0..180; 0 when either is
    // the zero vector. Accurate for nearly parallel directions too, which is
    // where colinearity tests work.
    static double AngleBetween(const Vector& a, const Vector& b);

    // This point against the infinite line through axisStart and axisEnd:
    // its distance from the line, and the signed distance from axisStart to
    // its foot on the line, positive towards axisEnd (both in length units).
    // When the two axis points coincide there is no direction: the distance
    // is then the distance to axisStart and the distance along is 0.
    double DistanceFromAxisToPoint(const Vector& axisStart, const Vector& axisEnd) const;
    double DistanceAlongAxisToPoint(const Vector& axisStart, const Vector& axisEnd) const;

    // Spherical coordinates (r, theta, phi), angles in degrees:
    // theta is the azimuth from +x towards +y, phi the polar angle from +z,
    // so x = r sin(phi) cos(theta), y = r sin(phi) sin(theta), z = r cos(phi).
    // XYZtoRTP gives r >= 0, theta in (-180, 180], phi in [0, 180]; on the z
    // axis theta is 0, and the zero vector gives (0, 0, 0).
    static Vector XYZtoRTP(const Vector& xyz);
    static Vector RTPtoXYZ(const Vector& rtp);
    static Vector RTPtoXYZ(double r, double theta, double phi);

    void Serialize(CArchive& ar) override;

    // "(x, y, z)" with nine significant digits, for logs.
    CString ToString() const;
};
