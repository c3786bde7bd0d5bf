#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunPointMode() { return ReportModeNotBuilt("Discrete"); }
