#include "arm/ArmButtons.h"

ArmButtons::ArmButtons(int& button1Function, int& button2Function, int& button3Function)
    : KeptFunctions{button1Function, button2Function, button3Function},
      m_functions{&button1Function, &button2Function, &button3Function} {}

void ArmButtons::Disable() {
    for (int i = 0; i < 3; ++i) KeptFunctions[i] = *m_functions[i];
    Enabled = 0;
}

void ArmButtons::Enable() {
    for (int i = 0; i < 3; ++i) *m_functions[i] = KeptFunctions[i];
    Enabled = 1;
}
