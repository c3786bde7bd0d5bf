#pragma once
// "Joint Drive": the arm's seven joint angles read through a joint-set
// library, adjusted with spin buttons by the increment, driven to, saved as
// a named joint set, and the library's sets managed (DManageJtSets).

#include "platform/base/CString.h"
#include "tools/SpinButtonDialog.h"

class ArticulatedArmWrapper;
class GenVec;

class DJointDrive : public SpinButtonDialog {
public:
    explicit DJointDrive(ArticulatedArmWrapper& library, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSpin(int spinId, int delta) override;

    void OnRead();
    void OnWrite();
    void OnSaveAs();
    void OnApply();
    // The seven values read from the controls, as "%f, " six times and a
    // final "%f\n".
    CString FormatJointFields();

    double Joints[7] = {};
    double Increment = 5.0;

private:
    // The controls into the values, then into a 7-element vector; false
    // when a control does not hold a number.
    bool ReadJoints(GenVec& joints);

    ArticulatedArmWrapper& m_library;
};

int RunJointDriveDialog(ArticulatedArmWrapper& library);
