#include "tools/EasyPad.h"

#include "platform/archive/CArchive.h"
#include "platform/archive/ObjectList.h"

#include <utility>

FW_IMPLEMENT_SERIAL(EasyPad, CObject, 0)

void EasyPad::SwapStoredState(EasyPad& other) noexcept {
    std::swap(PadTransform, other.PadTransform);
    CalPoints.swap(other.CalPoints);
}

void EasyPad::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(1);
    } else {
        BYTE unused = 0;
        ar >> unused;
    }
    // Read into a copy so that a record cut short leaves the frame in force.
    Transform transform = PadTransform;
    transform.Serialize(ar);
    fw::SerializeObjectList(ar, CalPoints);
    PadTransform = transform;
}
