#pragma once
// "Frame Drive": the arm's probe frame read through a joint-set library,
// adjusted with spin buttons (positions by the linear increment, fixed-XYZ
// angles by the angular increment) and written back as a drive command.

#include "tools/SpinButtonDialog.h"

class ArticulatedArmWrapper;

class DFrameDrive : public SpinButtonDialog {
public:
    explicit DFrameDrive(ArticulatedArmWrapper& library, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSpin(int spinId, int delta) override;

    void OnRead();
    void OnWrite();

    double X = 0.0, Y = 0.0, Z = 0.0;
    double RX = 0.0, RY = 0.0, RZ = 0.0;
    double LinearIncrement = 5.0;
    double AngularIncrement = 3.0;

private:
    ArticulatedArmWrapper& m_library;
};

// Runs the dialog modally on the library; its result.
int RunFrameDriveDialog(ArticulatedArmWrapper& library);
