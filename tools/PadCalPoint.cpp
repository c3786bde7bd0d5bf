/*
 * Stores and loads a calibration point in one fixed field order, so the insertion and extraction
 * lists must change together.
 */
#include "tools/PadCalPoint.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(PadCalPoint, Vector, 0)

void PadCalPoint::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(1) << x << y << z << Reserved1 << Reserved2 << ProbeRadius;
        return;
    }
    BYTE unused = 0;
    double px = 0, py = 0, pz = 0;
    ar >> unused >> px >> py >> pz >> Reserved1 >> Reserved2 >> ProbeRadius;
    Set(px, py, pz);
}
