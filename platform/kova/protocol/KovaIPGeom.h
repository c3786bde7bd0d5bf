#pragma once
// Geometry features, both ways: fitted features sent to Korvane, and the
// features Korvane hands back when the user picks one. Lengths in inches,
// angles in degrees. A frame's z axis is the feature's axis or normal.

#include <cstdint>
#include <vector>

#include "platform/kova/protocol/KovaPacket.h"

// What every geometry carries: the feature's name and its notes.
class KovaIPGeom : public KovaPacket {
    FW_DECLARE_DYNAMIC(KovaIPGeom)
public:
    CString Name;
    CStringArray Notes;

protected:
    void VisitCommon(kova::protocol::FieldVisitor& v);
};

class KovaIPGeomCircle : public KovaIPGeom {
    KOVA_DECLARE_PACKET(KovaIPGeomCircle)
    Transform Frame;  // origin at the centre, z along the normal
    double Radius = 0.0;
};

class KovaIPGeomCone : public KovaIPGeom {
    KOVA_DECLARE_PACKET(KovaIPGeomCone)
    Transform Frame;  // origin at the vertex, z along the axis
    double Angle = 0.0;   // included angle, degrees
    double Length = 0.0;
};

class KovaIPGeomCylinder : public KovaIPGeom {
    KOVA_DECLARE_PACKET(KovaIPGeomCylinder)
    Transform Frame;
    Vector Point1;  // the axis's ends
    Vector Point2;
    double Radius = 0.0;
};

class KovaIPGeomLine : public KovaIPGeom {
    KOVA_DECLARE_PACKET(KovaIPGeomLine)
    Vector Point1;
    Vector Point2;
    uint8_t Flag = 0;
};

class KovaIPGeomPlane : public KovaIPGeom {
    KOVA_DECLARE_PACKET(KovaIPGeomPlane)
    Transform Frame;  // z along the normal
    std::vector<Vector> Points;
};

class KovaIPGeomSphere : public KovaIPGeom {
    KOVA_DECLARE_PACKET(KovaIPGeomSphere)
    Vector Centre;
    double Radius = 0.0;
};

// A frame measured by the instrument (or one Korvane sends, which the
// program ignores).
class KovaIPGeomFrame : public KovaIPGeom {
    KOVA_DECLARE_PACKET(KovaIPGeomFrame)
    CString CollectionName;
    Transform Frame;
    int32_t Kind = 0;
    int32_t Mode = 1;
    double Radius1 = 0.0;
    double Radius2 = 0.0;
};
