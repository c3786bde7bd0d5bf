// Stored forms of the geometry objects and the trigger wrapper, byte for
// byte, their older versions, and copying.

#include "geometry/GeomTriggerWrapper.h"
#include "geometry/GeometryObj.h"
#include "geometry/PlaneObj.h"
#include "platform/archive/ArchiveTestBytes.h"

#include <gtest/gtest.h>

namespace {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using fw::testing::Stored;

// Appends a frame as twelve doubles: the nine rotation elements row by row, then the translation.
// The order is spelled out here rather than taken from Transform::Serialize, so a change to that
// stored form makes the comparisons fail.
ByteBuilder& FrameForm(ByteBuilder& b, const Transform& frame) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) b.F64(frame.GetElement(r, c));
    }
    const Vector t = frame.GetTranslation();
    return b.F64(t.x).F64(t.y).F64(t.z);
}

// Gives the fields distinct, mostly non-default values, so a field that is dropped or swapped
// shows up in the bytes. Normal and D agree with the point: for (0, 0, 1) and (1, 2, 3), D is
// -(0*1 + 0*2 + 1*3) = -3.
PlaneObj SamplePlane() {
    PlaneObj plane;
    plane.Frame = Transform::FromAngles(Vector(0, 0, 90), Vector(1, 2, 3));
    plane.Point.Set(1, 2, 3);
    plane.Direction.Set(0, 0, -1);
    plane.Size = 0.5;
    plane.MaxError = 0.001;
    plane.RmsError = 0.0005;
    plane.ReservedValue = 7;
    plane.Name = "PL1";
    plane.Notes = {"User: ann", "Plane fit"};
    plane.MaxErrorText = "Max Error: 1";
    plane.RmsText = "RMS Error: 0.5";
    plane.PointCount = 4;
    plane.StoredNormal.Set(0, 0, 1);
    plane.D = -3;
    plane.PatchShift = 0.002;
    plane.EquationText = "A = 0";
    plane.CreationText = "Created 10:00:00";
    plane.Points.Add(Vector(4, 5, 6));
    plane.ArmPoints.Add(ArmPoint(Vector(7, 8, 9), Vector(0, 0, 1), GenVec(6)));
    return plane;
}

// Builds the bytes expected from GeometryObj::Serialize without calling it. The leading 1 is the
// geometry version byte, and the notes are a count followed by that many strings. Its length also
// tells the version test where the plane's own version byte sits.
Bytes GeometryPart(const GeometryObj& g) {
    ByteBuilder b;
    b.U8(1);
    FrameForm(b, g.Frame);
    b.F64(g.Point.x).F64(g.Point.y).F64(g.Point.z).F64(g.Direction.x).F64(g.Direction.y).F64(g.Direction.z);
    b.F64(g.Size).F64(g.MaxError).F64(g.RmsError).F64(g.ReservedValue).Str(g.Name.str());
    b.Count(static_cast<uint32_t>(g.Notes.size()));
    for (const CString& note : g.Notes) b.Str(note.str());
    return b.Str(g.MaxErrorText.str()).Str(g.RmsText.str()).I32(g.PointCount).Get();
}

TEST(PlaneObj, StoredFormIsTheGeometryPartThenThePlanePart) {
    PlaneObj plane = SamplePlane();
    ByteBuilder expected;
    // The plane part is written as literals, so the 3 has to change together with
    // PlaneObj::kVersion.
    expected.Raw(GeometryPart(plane)).U8(3).F64(0).F64(0).F64(1).F64(-3).Str("A = 0").Str("Created 10:00:00");
    expected.Count(1).F64(4).F64(5).F64(6).F64(0.002);
    expected.Raw(Stored(plane.ArmPoints));
    EXPECT_EQ(Stored(plane), expected.Get());

    CArchive in = CArchive::ForLoading(expected.Get());
    PlaneObj back;
    back.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    // Storing the loaded plane again compares all archived fields at once, without a list of
    // single checks.
    EXPECT_EQ(Stored(back), expected.Get());
    EXPECT_EQ(back.Notes[1], "Plane fit");
    EXPECT_EQ(back.ArmPoints[0].z, 9.0);
}

// Makes older archives by cutting the tail off a current one and patching the version byte, which
// works because later versions only appended fields. The target starts with a shift of 0.25 and
// one arm point, so a field that was not read can be told from one that was.
TEST(PlaneObj, OlderVersionsKeepTheFieldsTheyLack) {
    PlaneObj source = SamplePlane();
    source.PatchShift = 0.0;
    source.ArmPoints.RemoveAll();
    const Bytes full = Stored(source);
    const size_t versionAt = GeometryPart(source).size();
    const size_t armPointsBytes = Stored(source.ArmPoints).size();

    struct Case {
        uint8_t version;
        size_t cut;
        bool keepsShift;
    };
    // Version 1 lacks the patch shift, a double of 8 bytes, and the arm points, so the target
    // keeps 0.25. Version 2 lacks just the arm points, so the stored 0.0 replaces 0.25.
    for (const Case& c : {Case{1, 8 + armPointsBytes, true}, Case{2, armPointsBytes, false}}) {
        Bytes bytes(full.begin(), full.end() - static_cast<std::ptrdiff_t>(c.cut));
        bytes[versionAt] = c.version;
        PlaneObj target;
        target.PatchShift = 0.25;
        target.ArmPoints.Add(ArmPoint());
        CArchive in = CArchive::ForLoading(bytes);
        target.Serialize(in);
        EXPECT_EQ(in.GetRemaining(), 0u) << int(c.version);
        EXPECT_EQ(target.PatchShift, c.keepsShift ? 0.25 : 0.0) << int(c.version);
        EXPECT_EQ(target.ArmPoints.GetSize(), 1) << int(c.version);
        EXPECT_EQ(target.Name, "PL1");
    }

    Bytes newer = full;
    // One above kVersion, the lowest value that must be refused.
    newer[versionAt] = 4;
    CArchive in = CArchive::ForLoading(newer);
    PlaneObj target;
    EXPECT_THROW(target.Serialize(in), CArchiveException);
}

// Contrasts the two ways of copying: Copy leaves the target's points and arm points as they were,
// here empty, while assignment carries them over.
TEST(GeometryObj, CopiesCarryTheNotesAndPlaneCopyLeavesThePoints) {
    PlaneObj source = SamplePlane();
    PlaneObj target;
    target.Notes = {"old"};
    target.Copy(source);
    EXPECT_EQ(target.Notes, source.Notes);
    EXPECT_EQ(target.D, -3.0);
    EXPECT_EQ(target.PatchShift, 0.002);
    EXPECT_EQ(target.CreationText, "Created 10:00:00");
    EXPECT_EQ(target.Points.GetSize(), 0);
    EXPECT_EQ(target.ArmPoints.GetSize(), 0);
    target = source;
    EXPECT_EQ(target.Points.GetSize(), 1);
    EXPECT_EQ(target.ArmPoints.GetSize(), 1);

    GeometryObj feature;
    // A plain feature accepts a plane as its source and takes just the GeometryObj fields.
    feature.Copy(source);
    EXPECT_EQ(feature.Name, "PL1");
    EXPECT_EQ(feature.PointCount, 4);
}

TEST(GeomTriggerWrapper, StoredFormIsAZeroByteThenTheEngine) {
    GeomTriggerWrapper wrapper;
    auto plane = std::make_unique<TriggerPlane>();
    plane->Points.Add(Vector(1, 1, 0));
    wrapper.Engine().Triggers.push_back(std::move(plane));
    const Bytes bytes = Stored(wrapper);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.end()), Stored(wrapper.Engine()));

    Bytes marked = bytes;
    marked[0] = 0x77;  // skipped on reading
    CArchive in = CArchive::ForLoading(marked);
    GeomTriggerWrapper back;
    back.Serialize(in);
    EXPECT_TRUE(back.HasTriggersDefined());
    // The marker 0x77 is not kept: storing again writes 0, so the result equals the original bytes
    // and not the marked ones.
    EXPECT_EQ(Stored(back), bytes);

    GeomTriggerWrapper other;
    // The state is moved rather than shared, so the source ends up without triggers.
    other.TakeStoredState(back);
    EXPECT_TRUE(other.HasTriggersDefined());
    EXPECT_FALSE(back.HasTriggersDefined());
}

}  // namespace
