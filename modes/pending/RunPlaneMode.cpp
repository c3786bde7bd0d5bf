#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunPlaneMode() { return ReportModeNotBuilt("Plane"); }
