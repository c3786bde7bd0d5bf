#include "platform/measure/GeometryTrigger.h"

#include "platform/archive/CArchive.h"
#include "platform/archive/ObjectList.h"

#include <string>

void GeometryTrigger::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kVersion;
        WorkingFrame.Serialize(ar);
        ar << TriggerScale << UnitFactor << UnitName;
        fw::WriteObjectList(ar, Triggers);
        return;
    }
    BYTE version = 0;
    ar >> version;
    if (version > kVersion) {
        ar.Fail(CArchiveException::badSchema, "trigger engine version " + std::to_string(version) +
                                                  " is newer than " + std::to_string(kVersion));
    }
    WorkingFrame.Serialize(ar);
    ar >> TriggerScale >> UnitFactor >> UnitName;
    fw::ReadObjectList(ar, Triggers);
}
