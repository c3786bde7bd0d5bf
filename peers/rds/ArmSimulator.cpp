#include "peers/rds/ArmSimulator.h"

#include <cmath>

namespace rds_standin {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

constexpr double kPi = 3.14159265358979323846;

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[r][c] += a[r][k] * b[k][c];
    return m;
}

Matrix AboutZ(double q) {
    const double c = std::cos(q), s = std::sin(q);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

Matrix AboutY(double q) {
    const double c = std::cos(q), s = std::sin(q);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

void Advance(std::array<double, 3>& point, const Matrix& m, double length) {
    for (int r = 0; r < 3; ++r) point[r] += m[r][2] * length;
}

}  // namespace

std::array<double, ArmSimulator::kJoints> ArmSimulator::JointsAt(uint64_t ms) {
    // Each joint swings about a working posture with a period of its own, so
    // the tip wanders over a bench-sized area without repeating quickly.
    struct Swing {
        double centre, amplitude, periodMs;
    };
    static constexpr Swing swings[kJoints] = {
        {0.0, 0.6, 20000}, {0.7, 0.2, 13000}, {0.0, 0.3, 17000}, {1.2, 0.25, 11000},
        {0.0, 0.4, 23000}, {0.9, 0.3, 7000},  {0.0, 0.5, 29000},
    };
    std::array<double, kJoints> joints{};
    const double t = static_cast<double>(ms);
    for (int j = 0; j < kJoints; ++j) {
        joints[j] = swings[j].centre + swings[j].amplitude * std::sin(2 * kPi * t / swings[j].periodMs);
    }
    return joints;
}

ArmSimulator::Pose ArmSimulator::Forward(const std::array<double, kJoints>& q) {
    Pose pose;
    pose.joints = q;
    Matrix m = AboutZ(q[0]);
    Advance(pose.tip, m, kLinks[0]);
    m = Multiply(m, AboutY(q[1]));
    Advance(pose.tip, m, kLinks[1]);
    m = Multiply(Multiply(m, AboutZ(q[2])), AboutY(q[3]));
    Advance(pose.tip, m, kLinks[2]);
    m = Multiply(Multiply(Multiply(m, AboutZ(q[4])), AboutY(q[5])), AboutZ(q[6]));
    Advance(pose.tip, m, kLinks[3]);
    for (int axis = 0; axis < 3; ++axis)
        for (int r = 0; r < 3; ++r) pose.frame[axis][r] = m[r][axis];
    return pose;
}

void ArmSimulator::Press(int button, uint64_t now, uint64_t holdMs) {
    if (button < 1 || button > 3) return;
    downAt_[button - 1] = now;
    upAt_[button - 1] = now + holdMs;
}

bool ArmSimulator::Held(int button, uint64_t now) const {
    if (button < 1 || button > 3) return false;
    const size_t b = static_cast<size_t>(button - 1);
    return upAt_[b] > downAt_[b] && now >= downAt_[b] && now < upAt_[b];
}

uint64_t ArmSimulator::NextRelease(uint64_t now) const {
    uint64_t next = 0;
    for (size_t b = 0; b < 3; ++b) {
        if (Held(static_cast<int>(b + 1), now) && (next == 0 || upAt_[b] < next)) next = upAt_[b];
    }
    return next;
}

Rds::Api::ArmDataRecord ArmSimulator::Record(uint64_t ms, uint32_t flags) const {
    const Pose pose = PoseAt(ms);
    Rds::Api::ArmDataRecord record;
    record.SetStatusFlags(flags);
    record.SetPosition(pose.tip);
    record.SetAxis(0, pose.frame[0]);
    record.SetAxis(1, {-pose.frame[1][0], -pose.frame[1][1], -pose.frame[1][2]});
    record.SetAxis(2, {-pose.frame[2][0], -pose.frame[2][1], -pose.frame[2][2]});
    for (int j = 0; j < kJoints; ++j) record.SetJointAngle(j, pose.joints[static_cast<size_t>(j)]);
    for (int b = 0; b < 3; ++b) record.SetButtonHeld(b, Held(b + 1, ms) ? 1 : 0);
    return record;
}

}  // namespace rds_standin
