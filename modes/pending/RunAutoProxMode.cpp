#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunAutoProxMode(const KovaIPAutoMeasProximity&) { return ReportModeNotBuilt("Auto-Proximity"); }
