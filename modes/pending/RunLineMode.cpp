#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunLineMode() { return ReportModeNotBuilt("Line"); }
