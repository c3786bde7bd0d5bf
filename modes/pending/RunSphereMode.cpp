#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunSphereMode() { return ReportModeNotBuilt("Sphere"); }
