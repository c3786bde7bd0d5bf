#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunAverageMode() { return ReportModeNotBuilt("Average"); }
