#include "geometry/PlaneObj.h"

#include "platform/archive/CArchive.h"

#include <string>

FW_IMPLEMENT_SERIAL(PlaneObj, GeometryObj, 0)

void PlaneObj::Copy(const GeometryObj& source) {
    GeometryObj::Copy(source);
    const auto* plane = dynamic_cast<const PlaneObj*>(&source);
    if (!plane || plane == this) return;
    StoredNormal = plane->StoredNormal;
    D = plane->D;
    PatchShift = plane->PatchShift;
    EquationText = plane->EquationText;
    CreationText = plane->CreationText;
}

void PlaneObj::Serialize(CArchive& ar) {
    GeometryObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersion << StoredNormal.x << StoredNormal.y << StoredNormal.z << D << EquationText << CreationText;
        Points.Serialize(ar);
        ar << PatchShift;
        ArmPoints.Serialize(ar);
        return;
    }
    BYTE version = 0;
    ar >> version;
    if (version > kVersion) {
        ar.Fail(CArchiveException::badSchema, "plane version " + std::to_string(version) + " is newer than " +
                                                  std::to_string(kVersion));
    }
    ar >> StoredNormal.x >> StoredNormal.y >> StoredNormal.z >> D >> EquationText >> CreationText;
    Points.Serialize(ar);
    if (version > 1) ar >> PatchShift;
    if (version > 2) ArmPoints.Serialize(ar);
}
