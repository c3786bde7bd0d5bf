#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunSectionMode() { return ReportModeNotBuilt("Section"); }
