// What the settings file keeps of the EasyPad, byte for byte.

#include "platform/archive/ArchiveTestBytes.h"
#include "tools/EasyPadArmInterface.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using fw::testing::Stored;

// One calibration point as the archive holds it: a byte 1, the three coordinates as doubles, two
// 32-bit zeros, then the probe radius as a double.
ByteBuilder& CalPointForm(ByteBuilder& b, double x, double y, double z, double radius) {
    return b.U8(1).F64(x).F64(y).F64(z).I32(0).I32(0).F64(radius);
}

TEST(EasyPadArmInterface, StoredFormIsWrapperPadTransformCalPointsAndATrailingByte) {
    EasyPadArmInterface pad;
    pad.Pad.PadTransform.SetTranslation(1, 2, 3);
    pad.AddCalPoint(Vector(0, 5, 0), 0.118);
    pad.AddCalPoint(Vector(0, 0, 0), 0.118);

    ByteBuilder expected;
    // The transform goes in as whatever bytes it stores itself, so this test fixes its place and
    // not its form. The first point brings its class name along; the second refers back to it with
    // 0x8001, MFC's class tag 0x8000 plus index 1.
    expected.U8(1).U8(1).Raw(Stored(pad.Pad.PadTransform)).Count(2).NewClass("PadCalPoint");
    CalPointForm(expected, 0, 5, 0, 0.118).U16(0x8001);
    CalPointForm(expected, 0, 0, 0, 0.118).U8(1);
    EXPECT_EQ(Stored(pad), expected.Get());

    // The marker bytes are skipped whatever they hold.
    Bytes marked = expected.Get();
    // The first two bytes and the last one are stored as 1. Changing them to 9 must neither raise
    // nor shift what follows, and storing again gives 1 in all three places.
    marked[0] = 9;
    marked[1] = 9;
    marked.back() = 9;
    CArchive in = CArchive::ForLoading(marked);
    EasyPadArmInterface back;
    back.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    ASSERT_EQ(back.Pad.CalPoints.size(), 2u);
    EXPECT_EQ(back.Pad.CalPoints[0]->y, 5.0);
    EXPECT_EQ(back.Pad.CalPoints[1]->ProbeRadius, 0.118);
    EXPECT_EQ(back.Pad.PadTransform.GetTranslation().z, 3.0);
    EXPECT_EQ(Stored(back), expected.Get());
}

TEST(EasyPad, DamagedFormsRaiseAndKeepTheCalibration) {
    EasyPad source;
    for (int i = 0; i < 3; ++i) source.CalPoints.push_back(std::make_unique<PadCalPoint>(Vector(i, 0, 0), 0.1));
    const Bytes good = Stored(source);

    EasyPad target;
    target.CalPoints.push_back(std::make_unique<PadCalPoint>(Vector(7, 7, 7), 0.2));
    target.PadTransform.SetTranslation(4, 4, 4);
    // The same target takes every damaged form in turn, so a single read that changed it would
    // show up in the checks of all later ones as well.
    auto expectRefused = [&](Bytes bytes) {
        CArchive in = CArchive::ForLoading(std::move(bytes));
        EXPECT_THROW(target.Serialize(in), CArchiveException);
        ASSERT_EQ(target.CalPoints.size(), 1u);
        EXPECT_EQ(target.CalPoints[0]->x, 7.0);
        EXPECT_EQ(target.PadTransform.GetTranslation().x, 4.0);
    };
    // Every proper prefix is tried, from no bytes at all to all but the last one.
    for (size_t n = 0; n < good.size(); ++n) expectRefused(Bytes(good.begin(), good.begin() + n));
    Bytes wrongClass = good;
    const size_t at = fw::testing::Find(wrongClass, "PadCalPoint");
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same 11 letters' length, so the lengths and offsets in the archive
    // stay right and only the class name is wrong.
    std::memcpy(wrongClass.data() + at, "PadCalPoinX", 11);
    expectRefused(wrongClass);
}

TEST(EasyPadArmInterface, EveryCutRaises) {
    EasyPadArmInterface source;
    source.AddCalPoint(Vector(1, 2, 3), 0.1);
    const Bytes good = Stored(source);
    // The longest cut lacks just the trailing byte that EasyPadArmInterface adds after the
    // wrapper's form, so that read must raise too.
    for (size_t n = 0; n < good.size(); ++n) {
        CArchive in = CArchive::ForLoading(Bytes(good.begin(), good.begin() + n));
        EasyPadArmInterface target;
        EXPECT_THROW(target.Serialize(in), CArchiveException) << n;
    }
}

// The live pad has no points before the exchange, so the other pad ends up with none and is no
// longer calibrated. Being enabled belongs to the live pad and stays with it.
TEST(EasyPadWrapper, TakeStoredStateExchangesTransformAndCalPointsOnly) {
    EasyPadArmInterface live;
    live.Enable();
    EasyPadArmInterface read;
    for (int i = 0; i < 3; ++i) read.AddCalPoint(Vector(i, 1, 0), 0.1);
    read.Pad.PadTransform.SetTranslation(0, 0, 9);
    live.TakeStoredState(read);
    EXPECT_TRUE(live.IsCalibrated());
    EXPECT_TRUE(live.IsEnabled());
    EXPECT_EQ(live.Pad.PadTransform.GetTranslation().z, 9.0);
    EXPECT_FALSE(read.IsCalibrated());
}

}  // namespace
