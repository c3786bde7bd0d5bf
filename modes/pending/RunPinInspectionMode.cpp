#include "arm/ArmBase.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunPinInspectionMode(const KovaIPGeomCircle&) { return ReportModeNotBuilt("Pin Inspection"); }
