#include "platform/archive/CObject.h"

const CRuntimeClass* CObject::GetThisClass() {
    // Not creatable and not registered: an archive never makes a bare CObject.
    static const CRuntimeClass info("CObject", 0xFFFF, nullptr, nullptr);
    return &info;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
