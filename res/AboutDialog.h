#pragma once
// Template 100: the about box of the main dialog's system menu.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum AboutDialogId : int {
    kAboutDialog = 100,
    kAboutText = 1006,
};

const fw::DialogTemplate& AboutDialogTemplate();

}  // namespace res
