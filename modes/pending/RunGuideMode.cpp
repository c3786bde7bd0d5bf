#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunGuideMode() { return ReportModeNotBuilt("Guided Batch"); }
