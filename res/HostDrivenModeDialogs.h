#pragma once
// Templates of the two modes Korvane drives: 158 "Auto-Proximity
// Measurement" and 1033 "Guided Measurement".

#include "platform/ui/DialogTemplate.h"

namespace res {

enum HostDrivenDialogId : int {
    kAutoProxDialog = 158,
    kGuideDialog = 1033,
};

enum HostDrivenControlId : int {
    kAutoProxDiameter = 1114,  // "Tip Dia: ..." / "Shank Dia: ..."
    kAutoProxDefault = 1067,   // hidden, disabled default button
    kGuideDefault = 1042,      // hidden default button (Enter)
    kGuideDelta = 1058,        // deviation from the nominal, three axes
    kGuideMagnitude = 1061,    // "Mag.= ..."
    kGuideNominalName = 1103,  // "group::target" of the current nominal
};

const fw::DialogTemplate& AutoProxDialogTemplate();
const fw::DialogTemplate& GuideDialogTemplate();

}  // namespace res
