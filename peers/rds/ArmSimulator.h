#pragma once
// The stand-in's arm: seven joints that move slowly and smoothly, a probe tip
// found from them by the arm's geometry, and three buttons held for given
// times. Lengths in millimetres, angles in radians, as the service reports.

#include <array>
#include <cstdint>

#include "devices/rds/ArmDataRecord.h"

namespace rds_standin {

class ArmSimulator {
public:
    static constexpr int kJoints = 7;
    // Base column, upper arm, forearm, probe.
    static constexpr double kLinks[4] = {250.0, 600.0, 600.0, 120.0};

    struct Pose {
        std::array<double, kJoints> joints{};
        std::array<double, 3> tip{};
        // The tool frame's axes: x, y, and z along the probe towards its tip.
        std::array<std::array<double, 3>, 3> frame{};
    };

    // The joint angles at a time (ms since the start) and the pose they give.
    static std::array<double, kJoints> JointsAt(uint64_t ms);
    static Pose Forward(const std::array<double, kJoints>& joints);
    Pose PoseAt(uint64_t ms) const { return Forward(JointsAt(ms)); }

    // Button 1 to 3 goes down at `now` and up `holdMs` later.
    void Press(int button, uint64_t now, uint64_t holdMs);
    bool Held(int button, uint64_t now) const;
    // The next moment a held button comes up, or 0 when none is held.
    uint64_t NextRelease(uint64_t now) const;

    // The position event of a moment. The orientation goes out as the
    // service sends it: the frame's x axis, then y and z negated (the client
    // negates them back).
    Rds::Api::ArmDataRecord Record(uint64_t ms, uint32_t flags) const;

private:
    std::array<uint64_t, 3> downAt_{};
    std::array<uint64_t, 3> upAt_{};
};

}  // namespace rds_standin
