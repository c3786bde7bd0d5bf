#pragma once
// What the EasyPad's notifications and buttons do in the running program:
// the main dialog's "Arm Pad" button, the arm's measure mode and the
// running mode dialog, and Korvane's navigation, view and delete commands.
// Every action does nothing while the object it needs (the main dialog, the
// arm driver, the host link) does not exist.
//
// The program's actions serve every pad that has none of its own
// (EasyPadArmInterface::SetDefaultActions); ProgramEasyPad installs them.

#include "tools/EasyPadArmInterface.h"

class ProgramEasyPadActions : public EasyPadActions {
public:
    void PressPadButton() override;
    void ReleasePadButton() override;
    void SelectMode(int mode) override;
    void MeasureInMode(int mode) override;
    void SendNavigation(int value) override;
    void Accept() override;
    void Cancel() override;
    void RemoveLastMeasurement() override;
    void SendView(int kind, const CString& viewName) override;
    void BringMainWindowToFront() override;
};

// The program's one instance.
ProgramEasyPadActions& TheProgramEasyPadActions();

// The application's pad, acting through the program's actions; null before
// the application has built it.
EasyPadArmInterface* ProgramEasyPad();
