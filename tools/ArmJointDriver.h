#pragma once
// The arm driver as the joint-set library sees it: frame and joint reads and
// drive commands go to ArmBase's own operations. Attach one to a library
// with ArticulatedArmWrapper::SetArmDriver; the application installs the
// program's one (ProgramArmJointDriver) as every library's default.

#include "tools/ArticulatedArmWrapper.h"

class ArmBase;

class ArmJointDriver : public JointArmDriver {
public:
    // arm: the driver to use; null: the application's driver at each call
    // (none: every read and drive answers false).
    explicit ArmJointDriver(ArmBase* arm = nullptr) : m_arm(arm) {}

    bool GetFrame(Transform& frame) override;
    bool DriveToFrame(const Transform& frame) override;
    bool GetJoints(GenVec& joints) override;
    bool DriveToJoints(const GenVec& joints) override;

private:
    ArmBase* Arm() const;
    ArmBase* m_arm;
};

// The program's driver: the application's arm driver at each call.
ArmJointDriver& ProgramArmJointDriver();
