// Probe readings, their arrays and the arm-button switch: stored forms byte
// for byte, damaged input, statistics and ownership.

#include "arm/ArmButtons.h"
#include "arm/ArmPoint.h"
#include "arm/ArmPointArray.h"
#include "platform/archive/ArchiveTestBytes.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/kova/util/InvalidArgument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using fw::testing::Stored;

GenVec Joints(std::initializer_list<double> values) {
    GenVec joints(static_cast<int>(values.size()));
    int i = 0;
    for (double v : values) joints[i++] = v;
    return joints;
}

ArmPoint Reading(double x, double y, double z) {
    return ArmPoint(Vector(x, y, z), Vector(0, 0, -1), Joints({10, 20, 30, 40, 50, 60}));
}

ByteBuilder& PointForm(ByteBuilder& b, const ArmPoint& p) {
    b.F64(p.x).F64(p.y).F64(p.z).Count(static_cast<uint32_t>(p.JointAngles.GetSize()));
    for (int i = 0; i < p.JointAngles.GetSize(); ++i) b.F64(p.JointAngles[i]);
    return b.F64(p.Direction.x).F64(p.Direction.y).F64(p.Direction.z).U8(0);
}

TEST(ArmPoint, JointsAreSizedToTheArmAndTakeWhatFits) {
    ArmPoint::SetJointCount(7);
    ArmPoint seven(Vector(1, 2, 3), Vector(0, 1, 0), Joints({1, 2, 3}));
    EXPECT_EQ(seven.JointAngles.GetSize(), 7);
    EXPECT_EQ(seven.JointAngles[2], 3.0);
    EXPECT_EQ(seven.JointAngles[3], 0.0);
    ArmPoint::SetJointCount(6);
    ArmPoint six(Vector(), Vector(), Joints({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(six.JointAngles.GetSize(), 6);
    EXPECT_EQ(six.JointAngles[5], 6.0);
    EXPECT_EQ(ArmPoint().JointAngles.GetSize(), 6);
    EXPECT_THROW(ArmPoint::SetJointCount(-1), kova::InvalidArgument);
}

TEST(ArmPoint, StoredFormIsPositionJointsDirectionAndAZeroByte) {
    ArmPoint p = Reading(1.5, -2, 3);
    ByteBuilder expected;
    PointForm(expected, p);
    EXPECT_EQ(Stored(p), expected.Get());
    EXPECT_EQ(expected.Size(), 24u + 2 + 6 * 8 + 24 + 1);

    // The trailing byte is skipped whatever it holds.
    Bytes bytes = expected.Get();
    bytes.back() = 0x5A;
    CArchive in = CArchive::ForLoading(bytes);
    ArmPoint back;
    back.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(Stored(back), expected.Get());
}

TEST(ArmPointArray, StoredFormIsAZeroByteThenTheObjectList) {
    ArmPointArray points;
    points.Add(Reading(1, 2, 3));
    points.Add(Reading(4, 5, 6));
    ByteBuilder expected;
    expected.U8(0).Count(2).NewClass("ArmPoint");
    PointForm(expected, points[0]);
    expected.U16(0x8001);  // class number 1 again; the first point was number 2
    PointForm(expected, points[1]);
    EXPECT_EQ(Stored(points), expected.Get());

    CArchive in = CArchive::ForLoading(expected.Get());
    ArmPointArray back;
    back.Serialize(in);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1].x, 4.0);
    EXPECT_EQ(back[1].JointAngles[5], 60.0);
    EXPECT_EQ(back[0].Direction.z, -1.0);
    EXPECT_EQ(Stored(back), expected.Get());
}

TEST(ArmPointArray, DamagedListsRaiseAndKeepThePointsThatWereThere) {
    ArmPointArray source;
    source.Add(Reading(1, 2, 3));
    const Bytes good = Stored(source);

    ArmPointArray target;
    target.Add(Reading(7, 7, 7));
    auto expectRefused = [&](const Bytes& bytes) {
        CArchive in = CArchive::ForLoading(bytes);
        EXPECT_THROW(target.Serialize(in), CArchiveException);
        ASSERT_EQ(target.GetSize(), 1);
        EXPECT_EQ(target[0].x, 7.0);
    };
    for (size_t n = 0; n < good.size(); ++n) expectRefused(Bytes(good.begin(), good.begin() + n));

    // A count the remaining bytes cannot hold.
    expectRefused(ByteBuilder().U8(0).Count(0x7FFFFFFF).Get());
    // A record of a class that is registered but not a probe reading.
    Bytes wrong = good;
    const size_t at = fw::testing::Find(wrong, "ArmPoint");
    ASSERT_NE(at, std::string::npos);
    std::memcpy(wrong.data() + at, "ArmPoinX", 8);
    expectRefused(wrong);
}

TEST(ArmPointArray, StatisticsOfThePositions) {
    ArmPointArray points;
    Vector out(9, 9, 9);
    points.ComputeAverage(out);
    EXPECT_EQ(out.x, 9.0);  // empty: unchanged
    EXPECT_FALSE(points.GetStdDev(out));

    points.Add(Reading(0, 0, 0));
    EXPECT_FALSE(points.GetStdDev(out));
    EXPECT_EQ(out.x, 9.0);
    points.Add(Reading(2, 0, 0));
    ASSERT_TRUE(points.GetStdDev(out));
    EXPECT_NEAR(out.x, std::sqrt(2.0), 1e-15);
    EXPECT_EQ(out.y, 0.0);
    EXPECT_EQ(out.z, 0.0);
    EXPECT_EQ(points.GetAverage().x, 1.0);

    points.Add(Reading(4, 3, -6));
    const Vector mean = points.GetAverage();
    EXPECT_DOUBLE_EQ(mean.x, 2.0);
    EXPECT_DOUBLE_EQ(mean.y, 1.0);
    EXPECT_DOUBLE_EQ(mean.z, -2.0);
    ASSERT_TRUE(points.GetStdDev(out));
    EXPECT_DOUBLE_EQ(out.x, 2.0);                 // (4 + 0 + 4) / 2
    EXPECT_DOUBLE_EQ(out.y, std::sqrt(3.0));      // (1 + 1 + 4) / 2
    EXPECT_DOUBLE_EQ(out.z, std::sqrt(12.0));     // (4 + 4 + 16) / 2
}

TEST(ArmPointArray, CopiesOwnTheirPointsAndScaleLeavesDirections) {
    ArmPointArray a;
    a.Add(Reading(1, 2, 3));
    ArmPointArray b;
    b.Add(Reading(5, 5, 5));
    b.Add(Reading(6, 6, 6));
    a.CopyTo(b);
    ASSERT_EQ(b.GetSize(), 1);
    b[0].x = 100;
    EXPECT_EQ(a[0].x, 1.0);

    ArmPointArray c(a);
    c = b;
    EXPECT_EQ(c[0].x, 100.0);
    c.AddAll(c);
    EXPECT_EQ(c.GetSize(), 2);

    a.Scale(0.5);
    EXPECT_EQ(a[0].y, 1.0);
    EXPECT_EQ(a[0].Direction.z, -1.0);

    VectorArray positions;
    positions.Add(Vector(9, 9, 9));
    EXPECT_EQ(c.GetPositions(positions), 2);
    EXPECT_EQ(positions[1].x, 100.0);
    VectorArray directions;
    c.GetDirections(directions);
    EXPECT_EQ(directions[0].z, -1.0);

    c.RemoveAt(0);
    EXPECT_EQ(c.GetSize(), 1);
    EXPECT_THROW(c.GetAt(1), kova::InvalidArgument);
    EXPECT_THROW(c.GetAt(-1), kova::InvalidArgument);
}

TEST(ArmPointArray, SetFromVectorsMapsEveryVectorThroughTheFrame) {
    VectorArray vectors;
    vectors.Add(Vector(1, 0, 0));
    vectors.Add(Vector(0, 2, 0));
    Transform frame = Transform::FromAngles(Vector(0, 0, 90), Vector(10, 0, 0));
    ArmPointArray points;
    points.Add(Reading(7, 7, 7));
    points.SetFromVectors(vectors, frame);
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_NEAR(points[0].x, 10.0, 1e-12);
    EXPECT_NEAR(points[0].y, 1.0, 1e-12);
    EXPECT_NEAR(points[1].x, 8.0, 1e-12);
    EXPECT_EQ(points[1].Direction.Length(), 0.0);
    EXPECT_EQ(points[1].JointAngles[0], 0.0);
}

TEST(ArmButtons, EnableRestoresTheFunctionsKeptAtDisable) {
    int functions[3] = {1, 3, 1};
    ArmButtons buttons(functions[0], functions[1], functions[2]);
    EXPECT_TRUE(buttons.IsEnabled());
    functions[0] = 4;
    buttons.Disable();
    EXPECT_FALSE(buttons.IsEnabled());
    functions[0] = 0;
    functions[1] = 0;
    functions[2] = 8;
    buttons.Enable();
    EXPECT_TRUE(buttons.IsEnabled());
    EXPECT_EQ(functions[0], 4);
    EXPECT_EQ(functions[1], 3);
    EXPECT_EQ(functions[2], 1);
}

}  // namespace
