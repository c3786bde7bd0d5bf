/*
 * Copies and archives a fitted feature field by field. Serialize handles both directions, and as
 * no field names are written, its storing and loading halves must list the fields in the same
 * order. PlaneObj calls both methods first and then adds its own fields.
 */
#include "geometry/GeometryObj.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(GeometryObj, CObject, 0)

namespace {
constexpr BYTE kGeometryVersion = 1;
}  // namespace

void GeometryObj::Copy(const GeometryObj& source) {
    if (&source == this) return;
    Frame = source.Frame;
    Point = source.Point;
    Direction = source.Direction;
    Size = source.Size;
    MaxError = source.MaxError;
    RmsError = source.RmsError;
    ReservedValue = source.ReservedValue;
    Name = source.Name;
    PointCount = source.PointCount;
    Notes = source.Notes;
    MaxErrorText = source.MaxErrorText;
    RmsText = source.RmsText;
}

void GeometryObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kGeometryVersion;
        Frame.Serialize(ar);
        Point.Serialize(ar);
        Direction.Serialize(ar);
        // The cast pins the count to 32 bits, matching the int32_t it is loaded through.
        ar << Size << MaxError << RmsError << ReservedValue << Name << Notes << MaxErrorText << RmsText
           << static_cast<int32_t>(PointCount);
        return;
    }
    BYTE version = 0;
    ar >> version;
    Frame.Serialize(ar);
    Point.Serialize(ar);
    Direction.Serialize(ar);
    int32_t count = 0;
    ar >> Size >> MaxError >> RmsError >> ReservedValue >> Name >> Notes >> MaxErrorText >> RmsText >> count;
    PointCount = count;
}
