#include "arm/ArmBase.h"
#include "modes/pending/PendingMode.h"

int ArmBase::RunCircleModeNamed(const CString&, int&, double&, double&, double&) { return ReportModeNotBuilt("Circle"); }
