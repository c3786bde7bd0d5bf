#include "arm/ArmBase.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunPlaneInspectionMode(const KovaIPGeomPlane&) { return ReportModeNotBuilt("Plane Inspection"); }
