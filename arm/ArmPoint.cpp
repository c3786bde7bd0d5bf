#include "arm/ArmPoint.h"

#include "platform/archive/CArchive.h"
#include "platform/kova/util/InvalidArgument.h"

#include <atomic>

FW_IMPLEMENT_SERIAL(ArmPoint, Vector, 0)

namespace {
std::atomic<int> g_jointCount{6};
}  // namespace

void ArmPoint::SetJointCount(int count) {
    if (count < 0) throw kova::InvalidArgument("negative joint count " + std::to_string(count));
    g_jointCount = count;
}

int ArmPoint::GetJointCount() {
    return g_jointCount;
}

ArmPoint::ArmPoint(const Vector& position, const Vector& direction, const GenVec& joints)
    : Vector(position), JointAngles(GetJointCount()), Direction(direction) {
    JointAngles.AssignFrom(joints);
}

ArmPoint::ArmPoint() : JointAngles(GetJointCount()) {}

void ArmPoint::Copy(const ArmPoint& other) {
    *this = other;
}

void ArmPoint::DumpJoints() const {
    JointAngles.Debug();
}

void ArmPoint::Serialize(CArchive& ar) {
    Vector::Serialize(ar);
    JointAngles.Serialize(ar);
    Direction.Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(0);
    } else {
        BYTE unused = 0;
        ar >> unused;
    }
}
