#pragma once
// Event 1002: one arm position. The service sends at least the 287 bytes
// described here; anything shorter is refused, anything beyond is ignored.

#include <array>
#include <cstdint>

#include "devices/rds/RawRecord.h"

namespace Rds::Api {

struct ArmDataRecord : RawRecord<287> {
    // Status flags.
    static constexpr uint32_t TriggeredPositionFlag = 0x200000;
    static constexpr uint32_t ScanStartedFlag = 0x4000000;
    static constexpr uint32_t ScanTriggerActiveFlag = 0x8000000;
    static constexpr uint32_t ScanEndedFlag = 0x10000000;

    static constexpr size_t StatusFlagsOffset = 0;
    static constexpr size_t PositionOffset = 8;
    static constexpr size_t OrientationOffset = 32;  // three axis vectors, 24 bytes apart
    static constexpr size_t JointAnglesOffset = 200;  // seven doubles
    static constexpr size_t ButtonsOffset = 284;      // three bytes
    static constexpr int JointCount = 7;
    static constexpr int ButtonCount = 3;

    uint32_t StatusFlags() const { return Get<uint32_t>(StatusFlagsOffset); }
    bool IsTriggered() const { return (StatusFlags() & TriggeredPositionFlag) != 0; }
    // Probe position in millimetres.
    std::array<double, 3> Position() const { return Vector(PositionOffset); }
    // Axis vector 0, 1 or 2 of the orientation.
    std::array<double, 3> Axis(int axis) const { return Vector(OrientationOffset + 24 * Index(axis, 3)); }
    // Joint angle 0 to 6 in radians.
    double JointAngle(int joint) const { return Get<double>(JointAnglesOffset + 8 * Index(joint, JointCount)); }
    // Arm button 0, 1 or 2 held.
    uint8_t ButtonHeld(int button) const { return Get<uint8_t>(ButtonsOffset + Index(button, ButtonCount)); }

    void SetStatusFlags(uint32_t flags) { Set(StatusFlagsOffset, flags); }
    void SetPosition(const std::array<double, 3>& position) { SetVector(PositionOffset, position); }
    void SetAxis(int axis, const std::array<double, 3>& vector) {
        SetVector(OrientationOffset + 24 * Index(axis, 3), vector);
    }
    void SetJointAngle(int joint, double radians) { Set(JointAnglesOffset + 8 * Index(joint, JointCount), radians); }
    void SetButtonHeld(int button, uint8_t held) { Set(ButtonsOffset + Index(button, ButtonCount), held); }

private:
    static size_t Index(int index, int count);
    std::array<double, 3> Vector(size_t offset) const;
    void SetVector(size_t offset, const std::array<double, 3>& vector);
};

ArmDataRecord DecodeArmDataRecord(ByteSpan payload);

}  // namespace Rds::Api
