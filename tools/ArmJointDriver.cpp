/*
 * Passes the joint-set library's frame and joint calls on to an ArmBase, which Arm() looks up
 * again in every call, so no pointer to the application's driver is kept between calls.
 */
#include "tools/ArmJointDriver.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"

ArmJointDriver& ProgramArmJointDriver() {
    // Built on the first call without an arm of its own, so it follows theApp.ArmDriver.
    static ArmJointDriver driver;
    return driver;
}

ArmBase* ArmJointDriver::Arm() const { return m_arm ? m_arm : theApp.ArmDriver; }

bool ArmJointDriver::GetFrame(Transform& frame) {
    ArmBase* arm = Arm();
    return arm && arm->GetFrame(frame);
}

bool ArmJointDriver::DriveToFrame(const Transform& frame) {
    ArmBase* arm = Arm();
    return arm && arm->DriveToFrame(frame);
}

bool ArmJointDriver::GetJoints(GenVec& joints) {
    ArmBase* arm = Arm();
    return arm && arm->GetJoints(joints);
}

bool ArmJointDriver::DriveToJoints(const GenVec& joints) {
    ArmBase* arm = Arm();
    return arm && arm->DriveToJoints(joints);
}
