// The sphere-coverage mesh (its shape and the coverage figure) and the
// display records' stored and text forms.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "geometry/DisplayRecords.h"
#include "geometry/GeomCoveragePCMM.h"
#include "platform/archive/ArchiveTestBytes.h"
#include "platform/kova/math/Angles.h"

namespace {

using fw::testing::ByteBuilder;

// Points spread evenly over a sphere (a golden-angle spiral).
VectorArray SpiralPoints(const Vector& centre, double radius, int count) {
    VectorArray points;
    const double golden = 180.0 * DTR * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
        const double z = 1.0 - 2.0 * (i + 0.5) / count;
        const double rho = std::sqrt(1.0 - z * z);
        points.Add(centre + Vector(rho * std::cos(golden * i), rho * std::sin(golden * i), z) * radius);
    }
    return points;
}

TEST(SphereMesh, IcosahedronSplitInNineThenFourGives720TrianglesOnTheUnitSphere) {
    Sphere sphere;
    sphere.CreateIcosahedron();
    ASSERT_EQ(sphere.Triangles.size(), 20u);
    ASSERT_EQ(sphere.Vertices.size(), 12u);
    // The 30 edges of the icosahedron, once each.
    sphere.BuildEdges();
    EXPECT_EQ(sphere.Edges.size(), 30u);
    sphere.SplitTrianglesIn9();
    EXPECT_EQ(sphere.Triangles.size(), 180u);
    EXPECT_EQ(sphere.Vertices.size(), 12u + 20u * 7u);
    sphere.SplitTrianglesIn4();
    EXPECT_EQ(sphere.Triangles.size(), 720u);
    EXPECT_EQ(sphere.Vertices.size(), 152u + 180u * 3u);
    for (const auto& v : sphere.Vertices) EXPECT_NEAR(v->Length(), 1.0, 1e-11);
    // Every triangle keeps the table's winding (its normal by the right-hand
    // rule points into the sphere) and is a small, proper triangle.
    for (const auto& t : sphere.Triangles) {
        const Vector& p = *sphere.Vertices[t->Vertex[0]];
        const Vector& q = *sphere.Vertices[t->Vertex[1]];
        const Vector& r = *sphere.Vertices[t->Vertex[2]];
        const Vector n = (q - p).Cross(r - p);
        EXPECT_LT(n.Dot(p + q + r), 0.0);
        EXPECT_GT(n.Length(), 1e-4);
        EXPECT_LT((q - p).Length(), 0.3);
    }
    // Edges are unique in either direction and name real vertices.
    std::set<std::pair<uint32_t, uint32_t>> seen;
    for (uint32_t e : sphere.Edges) {
        const uint32_t a = e & 0xFFFF, b = e >> 16;
        ASSERT_LT(a, sphere.Vertices.size());
        ASSERT_LT(b, sphere.Vertices.size());
        EXPECT_TRUE(seen.insert({std::min(a, b), std::max(a, b)}).second);
    }
    sphere.Clear();
    EXPECT_TRUE(sphere.Triangles.empty() && sphere.Vertices.empty() && sphere.Edges.empty());
}

TEST(SphereCoverage, NoPointsNothingCoveredAndPointsAllOverEverything) {
    const Vector centre(0.1, -0.2, 0.3);
    const double radius = 0.0125;
    GeomCoveragePCMM none;
    EXPECT_EQ(none.GetSpherePercent(centre, radius, VectorArray()), 0.0);
    GeomCoveragePCMM all;
    EXPECT_DOUBLE_EQ(all.GetSpherePercent(centre, radius, SpiralPoints(centre, radius, 4000)), 100.0);
    // The upper half of the same points: the triangles above the equator
    // and those it cuts through.
    VectorArray upper;
    for (const Vector& p : SpiralPoints(centre, radius, 4000))
        if (p.z > centre.z) upper.Add(p);
    GeomCoveragePCMM half;
    const double percent = half.GetSpherePercent(centre, radius, upper);
    EXPECT_GT(percent, 50.0);
    EXPECT_LT(percent, 60.0);
}

TEST(SphereCoverage, APointCoversItsOwnTriangleOnlyWhileNearTheSurface) {
    const Vector centre(1, 2, 3);
    const double radius = 2.0;
    Sphere mesh;
    mesh.CreateIcosahedron();
    mesh.SplitTrianglesIn9();
    mesh.SplitTrianglesIn4();
    const SphTriangle& t = *mesh.Triangles[17];
    const Vector middle =
        (*mesh.Vertices[t.Vertex[0]] + *mesh.Vertices[t.Vertex[1]] + *mesh.Vertices[t.Vertex[2]]).Unit();
    // On the sphere, just inside it, a little outside: one triangle of 720.
    for (double scale : {1.0, 0.98, 1.02}) {
        VectorArray one;
        one.Add(centre + middle * (radius * scale));
        GeomCoveragePCMM coverage;
        EXPECT_NEAR(coverage.GetSpherePercent(centre, radius, one), 100.0 / 720.0, 1e-12) << scale;
    }
    // Farther outside than a tenth of the radius, and at the centre: none.
    for (double scale : {1.12, 1.5, 0.0}) {
        VectorArray one;
        one.Add(centre + middle * (radius * scale));
        GeomCoveragePCMM coverage;
        EXPECT_EQ(coverage.GetSpherePercent(centre, radius, one), 0.0) << scale;
    }
}

TEST(DisplayRecords, LightStoredFormInItsFieldOrderAndBack) {
    Light light;
    light.Enabled = 1;
    light.Diffuse = display::Rgb(1, 2, 3);
    light.SpotCutoff = 45.0;
    light.Position.Set(4, 5, 6);
    CArchive out = CArchive::ForStoring();
    light.Serialize(out);
    ByteBuilder b;
    b.U8(0).U8(1).U32(display::Rgb(20, 20, 20)).U8(255).U32(0x030201).U8(255).U32(display::Rgb(30, 30, 30)).U8(255);
    b.F64(0).F64(45).F64(1).F64(0).F64(0).F64(4).F64(5).F64(6).F64(0).F64(0).F64(-1);
    EXPECT_EQ(out.GetBytes(), b.Get());

    CArchive in = CArchive::ForLoading(out.GetBytes());
    Light back;
    back.Serialize(in);
    EXPECT_EQ(back.Enabled, 1);
    EXPECT_EQ(back.Diffuse, 0x030201u);
    EXPECT_EQ(back.SpotCutoff, 45.0);
    EXPECT_EQ(back.Position.y, 5.0);
    EXPECT_EQ(back.Direction.z, -1.0);
    float f[4];
    back.GetDiffuse(f);
    EXPECT_FLOAT_EQ(f[0], 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(f[2], 3.0f / 255.0f);
    EXPECT_FLOAT_EQ(f[3], 1.0f);
}

TEST(DisplayRecords, MaterialStoredFormAsARecordAndBack) {
    Material m;
    m.Name = "Steel";
    m.Shininess = 40;
    m.ThirdAlpha = 7;
    CArchive out = CArchive::ForStoring();
    m.Serialize(out);
    ByteBuilder b;
    b.U8(0).Str("Steel").U32(0xFF0000).U8(255).U32(0xFFFFFF).U8(255).U8(40).U32(0).U8(7);
    EXPECT_EQ(out.GetBytes(), b.Get());

    // As an object record it is created by its stored class name.
    CArchive records = CArchive::ForStoring();
    records << static_cast<const CObject*>(&m);
    CArchive in = CArchive::ForLoading(records.GetBytes());
    const std::unique_ptr<Material> loaded = in.ReadOwned<Material>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name, CString("Steel"));
    EXPECT_TRUE(*loaded == m);
    EXPECT_NE(CRuntimeClass::FromName("Light"), nullptr);
}

TEST(DisplayRecords, MaterialEqualityIgnoresTheNameAndTextFormRoundTrips) {
    Material a, b;
    a.Name = "one";
    b.Name = "two";
    EXPECT_TRUE(a == b);
    b.SecondAlpha = 3;
    EXPECT_FALSE(a == b);
    b = a;
    EXPECT_EQ(b.Name, CString("one"));

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    a.FirstColour = 0x102030;
    a.Shininess = 99;
    ASSERT_TRUE(a.WriteText(file));
    std::rewind(file);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "one\n");
    Material c;
    ASSERT_TRUE(c.ReadText(file));
    EXPECT_TRUE(c == a);
    std::fclose(file);
    // Alphas take the low byte of what was read; a short line is refused.
    file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("1 257 2 3 4 5 6 tail\n7 8\n", file);
    std::rewind(file);
    Material d;
    ASSERT_TRUE(d.ReadText(file));
    EXPECT_EQ(d.FirstAlpha, 1);
    EXPECT_EQ(d.ThirdAlpha, 6);
    const Material before = d;
    EXPECT_FALSE(d.ReadText(file));
    EXPECT_TRUE(d == before);
    std::fclose(file);
}

}  // namespace
