// The stored forms of the math types, byte for byte, and reading them from
// damaged input.

#include "platform/archive/CArchive.h"
#include "platform/kova/math/GenVec.h"
#include "platform/kova/math/Ray.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector2D.h"
#include "platform/kova/math/VectorArray.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Doubles(std::initializer_list<double> values) {
    Bytes bytes;
    for (double v : values) {
        const uint64_t bits = std::bit_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

template <class T>
Bytes Stored(T& value) {
    CArchive out = CArchive::ForStoring();
    value.Serialize(out);
    return out.GetBytes();
}

template <class T>
void Load(T& value, const Bytes& bytes) {
    CArchive in = CArchive::ForLoading(bytes);
    value.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
}

CArchiveException::Cause CauseOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return CArchiveException::none;
}

// Every proper prefix of a stored form is refused and leaves the target as
// it was.
template <class T>
void ExpectEveryPrefixRefused(const Bytes& bytes, const T& original, const std::function<bool(const T&)>& unchanged) {
    for (size_t n = 0; n < bytes.size(); ++n) {
        T target = original;
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(CauseOf([&] {
                      CArchive in = CArchive::ForLoading(prefix);
                      target.Serialize(in);
                  }),
                  CArchiveException::endOfFile)
            << n << " bytes";
        EXPECT_TRUE(unchanged(target)) << n << " bytes";
    }
}

TEST(ArchiveForms, VectorIsThreeDoubles) {
    Vector v(1.5, -2, 0.0254);
    const Bytes expected = Doubles({1.5, -2, 0.0254});
    EXPECT_EQ(Stored(v), expected);
    Vector back;
    Load(back, expected);
    EXPECT_EQ(back.x, 1.5);
    EXPECT_EQ(back.y, -2);
    EXPECT_EQ(back.z, 0.0254);
    ExpectEveryPrefixRefused<Vector>(expected, Vector(7, 8, 9),
                                     [](const Vector& t) { return t.x == 7 && t.y == 8 && t.z == 9; });
}

TEST(ArchiveForms, Vector2DIsTwoDoubles) {
    Vector2D v(3, -4.25);
    const Bytes expected = Doubles({3, -4.25});
    EXPECT_EQ(Stored(v), expected);
    Vector2D back;
    Load(back, expected);
    EXPECT_EQ(back.x, 3);
    EXPECT_EQ(back.y, -4.25);
}

TEST(ArchiveForms, TransformIsRotationRowsThenTranslation) {
    Transform t = Transform::FromAngles(Vector(0, 0, 90), Vector(1, 2, 3));
    t.SetElement(2, 2, 0.5);  // any values are stored as they are
    const Bytes expected = Doubles({0, -1, 0, 1, 0, 0, 0, 0, 0.5, 1, 2, 3});
    ASSERT_EQ(expected.size(), 96u);
    EXPECT_EQ(Stored(t), expected);
    Transform back;
    Load(back, expected);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(back.GetElement(i, j), t.GetElement(i, j));
    }
    EXPECT_EQ(back.GetTranslation().z, 3);
    ExpectEveryPrefixRefused<Transform>(expected, Transform(), [](const Transform& f) {
        return f.GetElement(0, 0) == 1 && f.GetElement(2, 2) == 1 && f.GetTranslation().x == 0;
    });
}

TEST(ArchiveForms, GenVecIsCountThenDoubles) {
    GenVec v(3);
    v[0] = 90;
    v[1] = -45.5;
    const Bytes expected = Concat({{0x03, 0x00}, Doubles({90, -45.5, 0})});
    EXPECT_EQ(Stored(v), expected);
    GenVec back(7);
    Load(back, expected);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(back[1], -45.5);

    GenVec empty;
    EXPECT_EQ(Stored(empty), (Bytes{0x00, 0x00}));
    Load(back, Bytes{0x00, 0x00});
    EXPECT_TRUE(back.IsEmpty());

    // 0xFFFF elements and more take the long count form.
    GenVec longVector(0xFFFF);
    const Bytes longForm = Stored(longVector);
    ASSERT_EQ(longForm.size(), 6u + 8u * 0xFFFF);
    EXPECT_EQ(Bytes(longForm.begin(), longForm.begin() + 6), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    Load(back, longForm);
    EXPECT_EQ(back.GetSize(), 0xFFFF);

    GenVec original(2);
    original[0] = 5;
    ExpectEveryPrefixRefused<GenVec>(expected, original,
                                     [](const GenVec& g) { return g.GetSize() == 2 && g[0] == 5; });
}

TEST(ArchiveForms, VectorArrayIsCountThenVectors) {
    VectorArray a;
    a.Add(Vector(1, 2, 3));
    a.Add(Vector(-1, 0, 0.5));
    const Bytes expected = Concat({{0x02, 0x00}, Doubles({1, 2, 3, -1, 0, 0.5})});
    EXPECT_EQ(Stored(a), expected);
    VectorArray back;
    back.Add(Vector(9, 9, 9));
    Load(back, expected);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1].z, 0.5);

    VectorArray original;
    original.Add(Vector(4, 4, 4));
    ExpectEveryPrefixRefused<VectorArray>(
        expected, original, [](const VectorArray& v) { return v.GetSize() == 1 && v[0].x == 4; });
}

TEST(ArchiveForms, VectorNamedArrayIsCountThenPointAndName) {
    VectorNamedArray a;
    a.Add(Vector(1, 2, 3), "P1");
    a.Add(Vector(0, 0, -1), "");
    const Bytes expected = Concat({
        {0x02, 0x00},
        Doubles({1, 2, 3}),
        {0xFF, 0xFE, 0xFF, 0x02, 'P', 0x00, '1', 0x00},
        Doubles({0, 0, -1}),
        {0xFF, 0xFE, 0xFF, 0x00},
    });
    EXPECT_EQ(Stored(a), expected);
    VectorNamedArray back;
    Load(back, expected);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back.GetName(0), "P1");
    EXPECT_EQ(back.GetName(1), "");
    EXPECT_EQ(back.GetAt(1).z, -1);

    // Names in the older one-byte form are read too.
    const Bytes older = Concat({{0x01, 0x00}, Doubles({5, 6, 7}), {0x03, 'A', 'b', 'c'}});
    Load(back, older);
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back.GetName(0), "Abc");

    VectorNamedArray original;
    original.Add(Vector(), "keep");
    ExpectEveryPrefixRefused<VectorNamedArray>(
        expected, original, [](const VectorNamedArray& v) { return v.GetSize() == 1 && v.GetName(0) == "keep"; });
}

TEST(ArchiveForms, RayIsOriginThenDirection) {
    Ray r(Vector(1, 2, 3), Vector(0, 0, -1));
    const Bytes expected = Doubles({1, 2, 3, 0, 0, -1});
    EXPECT_EQ(Stored(r), expected);
    Ray back;
    Load(back, expected);
    EXPECT_EQ(back.GetOrigin().y, 2);
    EXPECT_EQ(back.GetDirection().z, -1);
    ExpectEveryPrefixRefused<Ray>(expected, Ray(Vector(5, 5, 5), Vector(1, 0, 0)),
                                  [](const Ray& t) { return t.GetOrigin().x == 5 && t.GetDirection().x == 1; });
}

TEST(ArchiveForms, CountsLargerThanTheDataAreRefusedBeforeAllocating) {
    // Counts that claim far more elements than the bytes that follow.
    const Bytes claims[] = {
        {0xFE, 0xFF},                                // 65534 elements, none present
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},        // about 2^31 elements
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},        // 2^32 - 1 elements
    };
    for (const Bytes& claim : claims) {
        GenVec g(1);
        EXPECT_EQ(CauseOf([&] { Load(g, claim); }), CArchiveException::endOfFile);
        EXPECT_EQ(g.GetSize(), 1);
        VectorArray a;
        a.Add(Vector());
        EXPECT_EQ(CauseOf([&] { Load(a, claim); }), CArchiveException::endOfFile);
        EXPECT_EQ(a.GetSize(), 1);
        VectorNamedArray n;
        EXPECT_EQ(CauseOf([&] { Load(n, claim); }), CArchiveException::endOfFile);
        EXPECT_TRUE(n.IsEmpty());
    }
    // Two points claimed, the bytes of one present.
    VectorArray a;
    EXPECT_EQ(CauseOf([&] { Load(a, Concat({{0x02, 0x00}, Doubles({1, 2, 3})})); }), CArchiveException::endOfFile);
    EXPECT_TRUE(a.IsEmpty());
    // A named entry needs at least its point and a one-byte name: 25 bytes.
    VectorNamedArray n;
    EXPECT_EQ(CauseOf([&] { Load(n, Concat({{0x01, 0x00}, Doubles({1, 2, 3})})); }), CArchiveException::endOfFile);
}

}  // namespace
