#pragma once
// One probe reading: the position (the Vector part, metres in arm
// coordinates), the joint angles in degrees and the probe direction.
//
// Archive form (as a record its class is stored as "ArmPoint", schema 0):
// the position in Vector's form, the joint angles in GenVec's form, the
// direction in Vector's form, then one byte 0 that reading skips.

#include "platform/kova/math/GenVec.h"
#include "platform/kova/math/Vector.h"

class ArmPoint : public Vector {
    FW_DECLARE_SERIAL(ArmPoint)
public:
    GenVec JointAngles;
    Vector Direction;

    // The joint vector is sized to the arm's joint count, then takes as many
    // of joints' leading values as fit.
    ArmPoint(const Vector& position, const Vector& direction, const GenVec& joints);
    ArmPoint();
    ArmPoint(const ArmPoint& other) = default;
    ArmPoint& operator=(const ArmPoint& other) = default;
    ~ArmPoint() override = default;

    void Serialize(CArchive& ar) override;
    virtual void Copy(const ArmPoint& other);

    Vector GetPosition() const { return Vector(x, y, z); }
    void DumpJoints() const;

    // The joint count of the application's arm driver, which every new
    // reading is sized to. The records cannot reach the driver, so the driver
    // sets it whenever its own count changes; until then it is the six joints
    // an arm driver starts with. A negative count raises kova::InvalidArgument.
    static void SetJointCount(int count);
    static int GetJointCount();
};
