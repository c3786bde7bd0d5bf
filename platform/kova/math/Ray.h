#pragma once
// A line given by a point and a direction (the direction need not be unit).
// Two edges measured as lines meet in a corner that may lie beyond either
// measured stretch, so a Ray extends both ways: PointAt takes any t.
//
// Archive form (no version byte): the origin, then the direction, each in
// Vector's form: six little-endian doubles, 48 bytes.

#include "platform/kova/math/Vector.h"

class CArchive;

class Ray {
public:
    Ray() = default;
    Ray(const Vector& origin, const Vector& direction) : m_origin(origin), m_direction(direction) {}

    const Vector& GetOrigin() const { return m_origin; }
    const Vector& GetDirection() const { return m_direction; }
    void SetOrigin(const Vector& origin) { m_origin = origin; }
    void SetDirection(const Vector& direction) { m_direction = direction; }

    // origin + t * direction.
    Vector PointAt(double t) const { return m_origin + m_direction * t; }

    // Where two lines meet: the midpoint of the shortest segment between
    // them (their intersection when they do cross). gap, when given,
    // receives that segment's length, which tells how well they met. False,
    // with the outputs unchanged, when either direction is zero or the lines
    // are parallel (their angle below about 1e-7 radian), since such lines
    // have no single meeting point.
    bool RayCompare(const Ray& other, Vector& meetingPoint, double* gap = nullptr) const;

    void Serialize(CArchive& ar);

private:
    Vector m_origin;
    Vector m_direction;
};
