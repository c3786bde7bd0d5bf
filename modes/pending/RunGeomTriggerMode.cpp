#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunGeomTriggerMode() { return ReportModeNotBuilt("Geom Trigger"); }
