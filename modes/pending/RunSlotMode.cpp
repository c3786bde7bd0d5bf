#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunSlotMode() { return ReportModeNotBuilt("Slot"); }
