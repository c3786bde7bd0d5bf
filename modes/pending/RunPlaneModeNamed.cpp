#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunPlaneModeNamed(const CString&, int&, double&, double&) { return ReportModeNotBuilt("Plane"); }
