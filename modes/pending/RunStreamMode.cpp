#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunStreamMode() { return ReportModeNotBuilt("Stream"); }
