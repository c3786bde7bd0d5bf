#include "tools/EasyPadWrapper.h"

#include "platform/archive/CArchive.h"

#include <memory>

FW_IMPLEMENT_SERIAL(EasyPadWrapper, CObject, 0)

void EasyPadWrapper::AddCalPoint(const Vector& position, double probeRadius) {
    Pad.CalPoints.push_back(std::make_unique<PadCalPoint>(position, probeRadius));
}

void EasyPadWrapper::TakeStoredState(EasyPadWrapper& other) noexcept {
    Pad.SwapStoredState(other.Pad);
}

void EasyPadWrapper::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(1);
    } else {
        BYTE unused = 0;
        ar >> unused;
    }
    Pad.Serialize(ar);
}
