#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunPinMode() { return ReportModeNotBuilt("Pin"); }
