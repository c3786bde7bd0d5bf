#include "arm/ArmBase.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunHoleInspectionMode(const KovaIPGeomCircle&) { return ReportModeNotBuilt("Hole Inspection"); }
