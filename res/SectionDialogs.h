#pragma once
// Templates of the cross-section family: 160, the set-up (the axis and
// value asked before a section or theoretical-point run), 159
// "Section Measurement" and 1035 "Theorhetical Point Measurement".

#include "platform/ui/DialogTemplate.h"

namespace res {

enum SectionDialogId : int {
    kSectionSpecDialog = 160,
    kSectionDialog = 159,
    kTheoDialog = 1035,
};

enum SectionControlId : int {
    // Section set-up.
    kSectionSpecGroupName = 1000,  // hidden
    kSectionSpecPointName = 1001,  // hidden
    kSectionSpecValue = 1010,
    kSectionSpecTip = 1017,
    kSectionSpecDefault = 1042,    // hidden default button (Enter)
    kSectionSpecAxisX = 1046,      // radio group X, Y, Z
    kSectionSpecAxisY = 1047,
    kSectionSpecAxisZ = 1048,
    kSectionSpecUnit = 1049,
    // Section measurement.
    kSectionCount = 1014,          // "%d Points Sent"
    kSectionTip = 1017,
    kSectionB1Short = 1020,        // software arm buttons, hidden
    kSectionB1Long = 1032,
    kSectionB2Short = 1029,
    kSectionB2Long = 1030,
    kSectionCurrentX = 1023,
    kSectionCurrentY = 1024,
    kSectionCurrentZ = 1025,
    kSectionLastX = 1026,
    kSectionLastY = 1027,
    kSectionLastZ = 1028,
    kSectionRecording = 1074,      // "ON" / "OFF"
    // Theoretical point.
    kTheoFirstLine = 1014,         // "%d Points Recorded"
    kTheoSecondLine = 1015,
    kTheoB1Short = 1021,           // software arm buttons, hidden
    kTheoB1Long = 1025,
    kTheoB2Short = 1033,
    kTheoB2Long = 1034,
};

const fw::DialogTemplate& SectionSpecDialogTemplate();
const fw::DialogTemplate& SectionDialogTemplate();
const fw::DialogTemplate& TheoDialogTemplate();

}  // namespace res
