#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunTheoPointMode() { return ReportModeNotBuilt("Theoretical Point"); }
