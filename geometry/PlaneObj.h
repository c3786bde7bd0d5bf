#pragma once
// A fitted or picked plane: the feature of GeometryObj plus the stored
// normal and D of normal . p + D = 0 (metres, arm coordinates), the patch
// shift applied when it was fitted, its equation and creation texts, its
// points and the arm points it was fitted from. The settings keep three of
// them as reference planes.
//
// Archive form (as a record "PlaneObj", schema 0): the GeometryObj form,
// then a version byte (3 when written), the stored normal x, y, z and D
// (doubles), the equation and creation texts, the points (VectorArray's
// form), the patch shift (double; read from version 2 on) and the arm
// points (ArmPointArray's form; read from version 3 on). A field that an
// older version lacks keeps its value. A version above 3 raises
// CArchiveException: its fields could not be placed, and reading on would
// take them for the next object's.

#include "arm/ArmPointArray.h"
#include "geometry/GeometryObj.h"
#include "platform/kova/math/VectorArray.h"

class PlaneObj : public GeometryObj {
    FW_DECLARE_SERIAL(PlaneObj)
public:
    static constexpr BYTE kVersion = 3;

    PlaneObj() = default;
    PlaneObj(const PlaneObj&) = default;
    PlaneObj(PlaneObj&&) noexcept = default;
    // Everything, points and arm points included.
    PlaneObj& operator=(const PlaneObj&) = default;
    PlaneObj& operator=(PlaneObj&&) noexcept = default;
    ~PlaneObj() override = default;

    void Serialize(CArchive& ar) override;
    // GeometryObj::Copy, then (when source is a plane) the stored normal, D,
    // patch shift and the two texts; not the points or arm points.
    void Copy(const GeometryObj& source) override;

    Vector StoredNormal{0.0, 0.0, 1.0};
    double D = 0.0;
    double PatchShift = 0.0;
    CString EquationText;
    CString CreationText;
    VectorArray Points;
    ArmPointArray ArmPoints;
};
