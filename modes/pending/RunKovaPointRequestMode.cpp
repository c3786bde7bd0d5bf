#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunKovaPointRequestMode() { return ReportModeNotBuilt("Host Point Request"); }
