#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunFrameMode() { return ReportModeNotBuilt("Frame"); }
