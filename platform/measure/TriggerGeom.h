#pragma once
// The reference shapes of the geometry-trigger engine, in the engine's unit
// (inches): planes (a frame whose xy plane is the trigger, with the points it
// was made from) and cylinders (two points on the axis and a radius).
//
// Archive forms, each as an object record inside the engine's shape list:
// - "TriggerPlane", schema 0: the frame (Transform's form), the points
//   (VectorArray's form).
// - "TriggerCylinder", schema 0: the two axis points (Vector's form), the
//   radius (double).
//
// Each shape's description names it for the user and for Korvane: "TrigPlane"
// or "TrigCyl" followed by its number among the engine's shapes of its kind
// (from 1). The number is not stored; the engine numbers its shapes whenever
// its list changes.

#include "platform/archive/CObject.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"

class TriggerGeom : public CObject {
    FW_DECLARE_DYNAMIC(TriggerGeom)
public:
    ~TriggerGeom() override = default;

    virtual CString GetDescription() const = 0;
    // Number among the engine's shapes of this kind; 0 before numbering.
    int Number = 0;

protected:
    TriggerGeom() = default;
};

class TriggerPlane : public TriggerGeom {
    FW_DECLARE_SERIAL(TriggerPlane)
public:
    void Serialize(CArchive& ar) override;
    CString GetDescription() const override;

    Transform Frame;
    VectorArray Points;
};

class TriggerCylinder : public TriggerGeom {
    FW_DECLARE_SERIAL(TriggerCylinder)
public:
    void Serialize(CArchive& ar) override;
    CString GetDescription() const override;

    Vector AxisStart;
    Vector AxisEnd;
    double Radius = 0.0;
};
