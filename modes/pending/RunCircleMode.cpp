#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunCircleMode() { return ReportModeNotBuilt("Circle"); }
