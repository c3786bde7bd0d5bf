#pragma once
// The switch that takes the arm's hardware buttons out of use. While they
// are disabled the settings' button functions may be changed (Korvane drives
// the interface, or the user picks other functions); Enable puts back the
// functions that were in force at Disable.
//
// It works on the settings' three button-function fields, handed in by
// reference (Store::Button1Function .. Button3Function), so that the point
// records do not depend on the settings store that stores them.

#include "platform/base/Types.h"

class ArmButtons {
public:
    ArmButtons(int& button1Function, int& button2Function, int& button3Function);

    bool IsEnabled() const { return Enabled != 0; }
    void Disable();
    void Enable();

    BYTE Enabled = 1;
    int KeptFunctions[3];

private:
    int* m_functions[3];
};
