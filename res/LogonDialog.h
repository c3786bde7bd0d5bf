#pragma once
// Template 130: the log-on dialog "Kova CMM Log On", where the user picks
// the running Korvane and the arm instrument in it.

#include "platform/ui/DialogTemplate.h"

namespace res {

enum LogonDialogId : int {
    kLogonDialog = 130,
    kLogonTree = 1051,
    kLogonShowAll = 1021,
    kLogonUser = 1003,
    kLogonConnectArm = 1045,
    kLogonConfigure = 1046,
    kLogonHelp = 1111,
};

const fw::DialogTemplate& LogonDialogTemplate();

}  // namespace res
