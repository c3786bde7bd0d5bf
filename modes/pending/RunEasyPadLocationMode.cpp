#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunEasyPadLocationMode() { return ReportModeNotBuilt("EasyPad Location"); }
