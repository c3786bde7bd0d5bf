/*
 * Stores, loads and names the trigger shapes; Serialize serves both directions, so the order of
 * its lines is the stored layout.
 */
#include "platform/measure/TriggerGeom.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_DYNAMIC(TriggerGeom, CObject)
FW_IMPLEMENT_SERIAL(TriggerPlane, TriggerGeom, 0)
FW_IMPLEMENT_SERIAL(TriggerCylinder, TriggerGeom, 0)

void TriggerPlane::Serialize(CArchive& ar) {
    Frame.Serialize(ar);
    Points.Serialize(ar);
}

void TriggerCylinder::Serialize(CArchive& ar) {
    AxisStart.Serialize(ar);
    AxisEnd.Serialize(ar);
    if (ar.IsStoring()) ar << Radius;
    else ar >> Radius;
}

// Shows 0 until the engine has set Number.
CString TriggerPlane::GetDescription() const { return CString::Formatted("TrigPlane%d", Number); }

CString TriggerCylinder::GetDescription() const { return CString::Formatted("TrigCyl%d", Number); }
