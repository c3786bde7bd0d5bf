#include "tools/EasyPadArmInterface.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(EasyPadArmInterface, EasyPadWrapper, 0)

void EasyPadArmInterface::Serialize(CArchive& ar) {
    EasyPadWrapper::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(1);
    } else {
        BYTE unused = 0;
        ar >> unused;
    }
}
