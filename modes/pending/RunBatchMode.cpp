#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunBatchMode() { return ReportModeNotBuilt("Batch"); }
