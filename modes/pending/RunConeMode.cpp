#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunConeMode() { return ReportModeNotBuilt("Cone"); }
