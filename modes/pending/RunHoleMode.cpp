#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunHoleMode() { return ReportModeNotBuilt("Hole"); }
