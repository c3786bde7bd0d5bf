#pragma once
// The dialog templates a host can build its remote panel from, by template
// id: the program's templates are declarations in code, so the one a panel
// mirrors is registered here once by whoever declares it.

#include "platform/ui/DialogTemplate.h"

namespace remote {

// The template must outlive every lookup (templates are static objects).
// A later registration under the same id replaces the earlier one.
void RegisterPanelTemplate(const fw::DialogTemplate& dialog);
// The registered template, or null.
const fw::DialogTemplate* FindPanelTemplate(int id);

}  // namespace remote
