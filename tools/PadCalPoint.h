#pragma once
// One calibration point of the EasyPad: the probed ball centre (the Vector
// part, in the pad model's unit, inches in this program), the probe radius at
// capture and two reserved integers, always 0.
//
// Archive form (as a record "PadCalPoint", schema 0): a byte 1 that reading
// skips, x, y, z (doubles), the two reserved int32, the probe radius (double).

#include "platform/kova/math/Vector.h"

#include <cstdint>

class PadCalPoint : public Vector {
    FW_DECLARE_SERIAL(PadCalPoint)
public:
    PadCalPoint() = default;
    PadCalPoint(const Vector& position, double probeRadius) : Vector(position), ProbeRadius(probeRadius) {}
    PadCalPoint(const PadCalPoint&) = default;
    PadCalPoint& operator=(const PadCalPoint&) = default;
    ~PadCalPoint() override = default;

    void Serialize(CArchive& ar) override;

    double ProbeRadius = 0.0;
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
};
