// Joint sets: the angles and their text form, the library of named sets,
// the stored forms byte for byte, and damaged or hostile stored forms.

#include "platform/archive/ArchiveTestBytes.h"
#include "platform/kova/util/InvalidArgument.h"
#include "tools/ArticulatedArmWrapper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using fw::testing::Stored;

// Builds a GenVec of exactly as many elements as are listed, so tests can pass vectors shorter or
// longer than seven.
GenVec Vec(std::vector<double> values) {
    GenVec v(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) v[static_cast<int>(i)] = values[i];
    return v;
}

// Copies the angles into a vector so that one EXPECT_EQ compares all seven and prints them on
// failure.
std::vector<double> AnglesOf(const JointValues& j) {
    return std::vector<double>(std::begin(j.Angles), std::end(j.Angles));
}

// The angles count up from first, so a joint that is swapped or shifted shows. Set("Park", 10)
// holds 10 to 16.
std::unique_ptr<NamedJointSet> Set(const char* name, double first) {
    auto set = std::make_unique<NamedJointSet>();
    for (int i = 0; i < 7; ++i) set->SetJoint(i, first + i);
    set->Name = name;
    return set;
}

// --- angles ----------------------------------------------------------------------

TEST(JointValues, IndexedAccessVectorsAndArithmetic) {
    JointValues j;
    EXPECT_EQ(j.GetJointCount(), 7);
    EXPECT_EQ(AnglesOf(j), std::vector<double>(7, 0.0));
    j.SetJoint(6, 45.5);
    EXPECT_EQ(j.GetAt(6), 45.5);
    // 7 and -1 lie just outside the valid indices 0 to 6, one on each side.
    EXPECT_THROW(j.GetJoint(7), kova::InvalidArgument);
    EXPECT_THROW(j.SetJoint(-1, 1.0), kova::InvalidArgument);

    // Nine elements are offered and the last two, 8 and 9, are dropped.
    j.SetFromGenVec(Vec({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(AnglesOf(j), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
    j.SetFromGenVec(Vec({-1, -2}));  // a shorter vector reaches the first joints only
    EXPECT_EQ(AnglesOf(j), (std::vector<double>{-1, -2, 3, 4, 5, 6, 7}));

    // The vector starts with the wrong size, which shows that ToGenVec replaces it and does not
    // merely fill it.
    GenVec out(3);
    j.ToGenVec(out);
    ASSERT_EQ(out.GetSize(), 7);
    EXPECT_EQ(out[0], -1.0);
    EXPECT_EQ(out[6], 7.0);

    JointValues other;
    other.SetAll(2.0);
    // Starting from -1, -2, 3, 4, 5, 6, 7, scaling by 2 and adding 2 turns the first joint into -2
    // and then 0, and the last into 14 and then 16. Subtracting the same 2 leaves just the scaled
    // angles.
    j.Scale(2.0);
    j.Add(other);
    EXPECT_EQ(AnglesOf(j), (std::vector<double>{0, -2, 8, 10, 12, 14, 16}));
    j.Subtract(other);
    EXPECT_EQ(AnglesOf(j), (std::vector<double>{-2, -4, 6, 8, 10, 12, 14}));
    JointValues copy;
    copy.Copy(j);
    EXPECT_EQ(AnglesOf(copy), AnglesOf(j));
}

TEST(JointValues, FormatAppendsAndParseReadsItBack) {
    JointValues j;
    // The values probe the six decimals of the text form: 0.1234567 rounds up to 0.123457, 1e-7
    // vanishes to 0.000000, and -0.000001 is the smallest step that survives, with its sign.
    const double angles[7] = {0.1234567, -179.5, 90, 0, 1e-7, 12345.678901, -0.000001};
    for (int i = 0; i < 7; ++i) j.SetJoint(i, angles[i]);
    CString text("Pose: ");
    j.Format(text);
    EXPECT_EQ(text, "Pose: 0.123457, -179.500000, 90.000000, 0.000000, 0.000000, 12345.678901, -0.000001\n");

    // Format appends, so a fresh string is needed here; the word in front of the numbers in text
    // would make Parse refuse it.
    CString alone;
    j.Format(alone);
    JointValues back;
    ASSERT_TRUE(back.Parse(alone));
    // Rounding to six decimals moves a value by at most half a unit of the last one, which is
    // 5e-7. The angle 1e-7 comes back as 0 and is within that.
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(back.GetJoint(i), angles[i], 5e-7) << i;
}

TEST(JointValues, ParseTakesSevenFiniteNumbersOrChangesNothing) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The refused texts fail at different steps of Parse. Six numbers run out at the missing
    // comma, an eighth number is caught by the check for trailing text, nan and inf are read but
    // are not finite, 1e999 is out of range, and 0x10 is read as 0 with an x where the comma
    // should be.
    const Case cases[] = {
        {"1, 2, 3, 4, 5, 6, 7", true},
        {"1,2,3,4,5,6,7\r\n", true},
        {"  +1 ,\t-2.5, 3e1, .5, 5., 6, 7  ", true},
        {"1, 2, 3, 4, 5, 6", false},
        {"1, 2, 3, 4, 5, 6, 7, 8", false},
        {"1, 2, 3, 4, 5, 6, 7 degrees", false},
        {"1, 2, 3, 4, 5, 6 7", false},
        {"1, 2, , 4, 5, 6, 7", false},
        {"1; 2; 3; 4; 5; 6; 7", false},
        {"1, 2, 3, nan, 5, 6, 7", false},
        {"1, 2, 3, 4, inf, 6, 7", false},
        {"1, 2, 3, 4, 5, 1e999, 7", false},
        {"1, 2, 3, 4, 5, 6, +-7", false},
        {"0x10, 2, 3, 4, 5, 6, 7", false},
        {"", false},
    };
    for (const Case& c : cases) {
        JointValues j;
        // No case contains -9, so a single angle written before a refusal would show up in the
        // comparison below.
        j.SetAll(-9.0);
        EXPECT_EQ(j.Parse(c.text), c.accepted) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(AnglesOf(j), std::vector<double>(7, -9.0)) << c.text;
        }
    }
    // The loop checks only that this text is accepted. Here its values are checked too: the plus
    // sign, the exponent form 3e1 as 30, and the point without digits before or after it.
    JointValues j;
    ASSERT_TRUE(j.Parse("  +1 ,\t-2.5, 3e1, .5, 5., 6, 7  "));
    EXPECT_EQ(AnglesOf(j), (std::vector<double>{1, -2.5, 30, 0.5, 5, 6, 7}));
}

// --- the library ------------------------------------------------------------------

class FakeArm : public JointArmDriver {
public:
    // Stands in for the arm: it hands out fixed values and records what it is told to do. Each
    // call returns answer, so a test can switch the arm to refusing.
    bool GetFrame(Transform& frame) override {
        frame.SetTranslation(1, 2, 3);
        return answer;
    }
    bool DriveToFrame(const Transform& frame) override {
        frames.push_back(frame.GetTranslation());
        return answer;
    }
    bool GetJoints(GenVec& joints) override {
        joints = Vec({9, 8, 7, 6, 5, 4, 3});
        return answer;
    }
    bool DriveToJoints(const GenVec& joints) override {
        std::vector<double> v;
        for (int i = 0; i < joints.GetSize(); ++i) v.push_back(joints[i]);
        // The drive is recorded before the answer is given, so a refused drive counts as well.
        drives.push_back(v);
        return answer;
    }
    bool answer = true;
    std::vector<Vector> frames;
    std::vector<std::vector<double>> drives;
};

TEST(ArticulatedArmWrapper, FindsNamesRemovesAndDrivesThroughTheArm) {
    ArticulatedArmWrapper library;
    library.JointSets.push_back(Set("Home", 0));
    library.JointSets.push_back(Set("Park", 10));
    library.JointSets.push_back(Set("park", 20));  // the first of equal names wins

    NamedJointSet found;
    // The lookup trims blanks and ignores case. Both Park and park match, and the 10 in the first
    // joint proves that the earlier one was taken.
    ASSERT_TRUE(library.FindJointSet("  PARK ", found));
    EXPECT_EQ(found.Name, "Park");
    EXPECT_EQ(found.GetJoint(0), 10.0);
    // 7 is neither a valid index here nor the -1 of a failed search, so both results below must
    // have been written by the call.
    int index = 7;
    EXPECT_TRUE(library.FindJointSetIndex("park", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(library.FindJointSetIndex("Parking", index));
    EXPECT_EQ(index, -1);

    // The names are added behind what the array already holds, in library order, and names that
    // differ only in case are each listed.
    CStringArray names{"kept"};
    EXPECT_TRUE(library.GetJointSetNames(names));
    EXPECT_EQ(names, (CStringArray{"kept", "Home", "Park", "park"}));

    // Driving: no arm, an unknown name, a drive the arm refuses.
    EXPECT_FALSE(library.MoveToJointSet("Home"));
    FakeArm arm;
    // The library gets the address of a local object, so it must not delete the driver. It is
    // detached again further down, before the arm goes out of scope.
    library.SetArmDriver(&arm);
    EXPECT_FALSE(library.MoveToJointSet("Nowhere"));
    // An unknown name must fail before anything reaches the arm.
    EXPECT_TRUE(arm.drives.empty());
    EXPECT_TRUE(library.MoveToJointSet("park"));
    ASSERT_EQ(arm.drives.size(), 1u);
    EXPECT_EQ(arm.drives[0], (std::vector<double>{10, 11, 12, 13, 14, 15, 16}));
    arm.answer = false;
    EXPECT_FALSE(library.MoveToJointSet("Home"));
    // The second entry shows that the order was passed on to the arm and that the false came from
    // its answer, not from the lookup.
    EXPECT_EQ(arm.drives.size(), 2u);

    arm.answer = true;
    Transform frame;
    EXPECT_TRUE(library.GetFrame(frame));
    EXPECT_EQ(frame.GetTranslation().y, 2.0);
    EXPECT_TRUE(library.DriveToFrame(frame));
    ASSERT_EQ(arm.frames.size(), 1u);
    GenVec joints;
    EXPECT_TRUE(library.GetJoints(joints));
    EXPECT_EQ(joints.GetSize(), 7);
    library.SetArmDriver(nullptr);
    EXPECT_FALSE(library.GetFrame(frame));
    EXPECT_FALSE(library.GetJoints(joints));
    EXPECT_FALSE(library.DriveToJoints(joints));

    // With three sets, -1 and 3 are the nearest indices outside 0 to 2.
    for (int bad : {-1, 3}) {
        EXPECT_FALSE(library.RemoveJointSet(bad));
        EXPECT_EQ(library.JointSets.size(), 3u);
    }
    // Removing Park at index 1 moves the later sets down, so park takes its index. Indices
    // obtained before a removal are therefore stale.
    EXPECT_TRUE(library.RemoveJointSet(1));
    ASSERT_EQ(library.JointSets.size(), 2u);
    EXPECT_EQ(library.JointSets[1]->Name, "park");
    library.RemoveAll();
    EXPECT_TRUE(library.JointSets.empty());

    // An empty library answers false and leaves the array alone, whether or not it held names
    // before.
    CStringArray untouched{"a"};
    EXPECT_FALSE(library.GetJointSetNames(untouched));
    EXPECT_EQ(untouched, CStringArray{"a"});
    CStringArray empty;
    EXPECT_FALSE(library.GetJointSetNames(empty));
    EXPECT_TRUE(empty.empty());
}

// --- stored forms -------------------------------------------------------------------

ByteBuilder& AnglesForm(ByteBuilder& b, double first) {
    b.U8(0);
    for (int i = 0; i < 7; ++i) b.F64(first + i);
    return b;
}

// The angles come first, then the set's own version byte and the name. Returning the builder lets
// callers append what follows the set.
ByteBuilder& SetForm(ByteBuilder& b, const std::string& name, double first) {
    return AnglesForm(b, first).U8(0).Str(name);
}

// The first set brings its class record, and the second refers back to that record with 0x8001,
// the class flag plus index 1. Classes and objects share one numbering: the class is 1, Home is 2
// and Park is 3. The closing byte is the library's own version.
Bytes LibraryForm() {
    ByteBuilder b;
    b.Count(2).NewClass("NamedJointSet");
    SetForm(b, "Home", 0).U16(0x8001);
    SetForm(b, "Park", 10).U8(0);
    return b.Get();
}

TEST(JointSetForms, StoredFormsAreByteExactAndReadBack) {
    JointValues j;
    for (int i = 0; i < 7; ++i) j.SetJoint(i, 5.0 + i);
    ByteBuilder angles;
    AnglesForm(angles, 5.0);
    // Serialize is called on the object directly, so no class record precedes the angles.
    EXPECT_EQ(Stored(j), angles.Get());

    auto set = Set("Home", 0);
    ByteBuilder named;
    SetForm(named, "Home", 0);
    EXPECT_EQ(Stored(*set), named.Get());

    ArticulatedArmWrapper library;
    library.JointSets.push_back(Set("Home", 0));
    library.JointSets.push_back(Set("Park", 10));
    EXPECT_EQ(Stored(library), LibraryForm());

    // The version bytes are skipped whatever they hold.
    Bytes marked = LibraryForm();
    // The offset is 21: count, new-class mark, schema and name length take two bytes each, and the
    // class name has 13 letters.
    marked[2 + 2 + 2 + 2 + 13] = 7;  // the first set's angle version, after its class record
    marked.back() = 9;
    CArchive in = CArchive::ForLoading(marked);
    ArticulatedArmWrapper back;
    back.Serialize(in);
    // Nothing may be left over, which proves that the last version byte was consumed as well.
    EXPECT_EQ(in.GetRemaining(), 0u);
    ASSERT_EQ(back.JointSets.size(), 2u);
    EXPECT_EQ(back.JointSets[1]->Name, "Park");
    EXPECT_EQ(back.JointSets[1]->GetJoint(6), 16.0);
    // Storing writes zeros again, so the 7 and the 9 put in above do not survive a round trip.
    EXPECT_EQ(Stored(back), LibraryForm());
}

TEST(JointSetForms, AFileOfSetsReadsBackThroughTheArchive) {
    const char* dir = std::getenv("TMPDIR");
    const CString path = CString(dir && *dir ? dir : "/tmp") + "/kova_jointsets_test.bin";
    ArticulatedArmWrapper library;
    // The literal is split because a hex escape takes in all hex digits that follow, and the b and
    // e of the next word would count as such.
    library.JointSets.push_back(Set("\xC3\x9C" "bergabe", -3));  // "Ubergabe" with an umlaut
    CArchive out = CArchive::ForStoring();
    library.Serialize(out);
    out.SaveToFile(path);

    CArchive in = CArchive::FromFile(path);
    ArticulatedArmWrapper back;
    back.Serialize(in);
    // The file is deleted before the checks, so a failed assertion does not leave it behind.
    std::remove(path.c_str());
    ASSERT_EQ(back.JointSets.size(), 1u);
    EXPECT_EQ(back.JointSets[0]->Name, library.JointSets[0]->Name);
    EXPECT_EQ(back.JointSets[0]->GetJoint(0), -3.0);
}

// Every damaged form raises and the library keeps the sets it had.
TEST(JointSetForms, DamagedAndHostileFormsAreRefusedAndKeepTheLibrary) {
    const Bytes good = LibraryForm();
    std::vector<std::pair<std::string, Bytes>> hostile;
    // Covers each proper prefix, from no bytes at all to a form that lacks only the closing
    // version byte. That last one means the library may replace its sets only after reading the
    // final byte.
    for (size_t n = 0; n < good.size(); ++n) {
        hostile.emplace_back("cut at " + std::to_string(n), Bytes(good.begin(), good.begin() + n));
    }
    {
        Bytes wrong = good;
        // Offset 12 is the last letter of the class name, so the length still fits and only the
        // lookup of the class can fail.
        wrong[fw::testing::Find(wrong, "NamedJointSet") + 12] = 'X';
        hostile.emplace_back("unknown class", wrong);
    }
    {
        ByteBuilder b;  // a registered class that is no joint set
        b.Count(1).NewClass("JointValues");
        AnglesForm(b, 0).U8(0);
        hostile.emplace_back("plain angles in place of a set", b.Get());
    }
    {
        ByteBuilder b;
        // The second argument stores schema 1, while the class is registered with schema 0.
        b.Count(1).NewClass("NamedJointSet", 1);
        SetForm(b, "Home", 0).U8(0);
        hostile.emplace_back("another schema", b.Get());
    }
    {
        ByteBuilder b;
        b.Count(2).NewClass("NamedJointSet");
        // Taking the reference would put one object into two slots that each own their set, and it
        // would be deleted twice.
        SetForm(b, "Home", 0).U16(2).U8(0);  // object 2 again: a second owner of the first set
        hostile.emplace_back("back reference", b.Get());
    }
    {
        ByteBuilder b;
        // A zero tag stands for a null pointer. Code that uses the library reads through its
        // entries, so none may be null.
        b.Count(1).U16(0).U8(0);
        hostile.emplace_back("null set", b.Get());
    }
    {
        ByteBuilder b;
        // 0xFFFF announces a 32-bit count, here 4294967295, with just one set behind it. The loop
        // below accepts only CArchiveException, so running out of memory over such a count would
        // fail the test.
        b.U16(0xFFFF).U32(0xFFFFFFFFu).NewClass("NamedJointSet");
        SetForm(b, "Home", 0).U8(0);
        hostile.emplace_back("count beyond the file", b.Get());
    }
    {
        ByteBuilder b;
        b.Count(1).NewClass("NamedJointSet").U8(0);
        // Only the fourth angle is bad, so three good ones have been read by the time the record
        // is refused.
        for (int i = 0; i < 7; ++i) b.F64(i == 3 ? std::numeric_limits<double>::quiet_NaN() : 1.0);
        b.U8(0).Str("Home").U8(0);
        hostile.emplace_back("an angle that is no number", b.Get());
    }
    {
        ByteBuilder b;
        b.Count(1).NewClass("NamedJointSet");
        // The length is escalated from the short forms to a 32-bit one and claims 2147483647
        // characters, of which none follow.
        AnglesForm(b, 0).U8(0).U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF).U32(0x7FFFFFFF);
        hostile.emplace_back("name longer than the file", b.Get());
    }

    for (const auto& [name, bytes] : hostile) {
        ArticulatedArmWrapper library;
        // The library starts with a set of its own, because the test is about what survives the
        // failure: its count, its name and its last angle, 1 + 6 = 7.
        library.JointSets.push_back(Set("Kept", 1));
        CArchive in = CArchive::ForLoading(bytes);
        EXPECT_THROW(library.Serialize(in), CArchiveException) << name;
        ASSERT_EQ(library.JointSets.size(), 1u) << name;
        EXPECT_EQ(library.JointSets[0]->Name, "Kept") << name;
        EXPECT_EQ(library.JointSets[0]->GetJoint(6), 7.0) << name;
    }

    // A set read on its own in place changes only when its whole record was read.
    ByteBuilder one;
    SetForm(one, "Home", 0);
    // Cuts inside the name matter most here: all seven angles have been read by then, and they
    // still must not reach the set.
    for (size_t n = 0; n < one.Size(); ++n) {
        auto kept = Set("Kept", 1);
        CArchive in = CArchive::ForLoading(Bytes(one.Get().begin(), one.Get().begin() + n));
        EXPECT_THROW(kept->Serialize(in), CArchiveException) << n;
        EXPECT_EQ(kept->Name, "Kept");
        EXPECT_EQ(kept->GetJoint(0), 1.0) << n;
    }
}

}  // namespace
