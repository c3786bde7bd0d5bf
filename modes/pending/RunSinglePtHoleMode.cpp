#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunSinglePtHoleMode() { return ReportModeNotBuilt("Single Pt. Hole"); }
