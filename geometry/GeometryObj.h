#pragma once
// One fitted feature: its frame, point, direction, size, errors, name, notes
// and result texts. Lengths are metres in arm coordinates.
//
// Archive form (as a record its class is stored as "GeometryObj", schema 0):
// a version byte (1 when written; read and not used), the frame (Transform's
// form), the point and the direction (Vector's form), size, maximum error,
// RMS error and the reserved value (doubles), the name, the notes (a string
// list), the maximum-error and RMS texts, and the point count (int32).

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"

class GeometryObj : public CObject {
    FW_DECLARE_SERIAL(GeometryObj)
public:
    GeometryObj() = default;
    GeometryObj(const GeometryObj&) = default;
    GeometryObj(GeometryObj&&) noexcept = default;
    GeometryObj& operator=(const GeometryObj&) = default;
    GeometryObj& operator=(GeometryObj&&) noexcept = default;
    ~GeometryObj() override = default;

    void Serialize(CArchive& ar) override;
    // Frame, point, direction, size, errors, reserved value, name, point
    // count, notes and the two error texts of source.
    virtual void Copy(const GeometryObj& source);

    Transform Frame;
    Vector Point;
    Vector Direction;
    double Size = 0.0;
    double MaxError = -1000000.0;
    double RmsError = 0.0;
    double ReservedValue = 0.0;
    CString Name;
    CStringArray Notes;
    CString MaxErrorText;
    CString RmsText;
    int PointCount = 0;
};
