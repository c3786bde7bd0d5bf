#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunOffsetLineMode() { return ReportModeNotBuilt("Offset Line"); }
