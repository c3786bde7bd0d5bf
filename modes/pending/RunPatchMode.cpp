#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunPatchMode() { return ReportModeNotBuilt("Patch"); }
