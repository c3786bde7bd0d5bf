#pragma once
// How much of a sphere's surface a set of probed points covers: a mesh of
// 720 triangles on the unit sphere (an icosahedron whose faces are split in
// nine, then in four) is laid over the sphere, and the share of triangles
// that hold at least one point is the coverage in percent.
//
// The sphere fit takes its coverage figure from the fitting library; this
// mesh is the interface's own version of the same measure and has no caller
// in the program.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/archive/CObject.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"

// One triangle of the mesh: three indices into the sphere's vertex list, in
// the winding of the icosahedron table (which runs clockwise seen from
// outside), and whether a point has been found on it.
class SphTriangle : public CObject {
public:
    SphTriangle() = default;
    SphTriangle(uint32_t a, uint32_t b, uint32_t c) : Vertex{a, b, c} {}

    uint32_t Vertex[3] = {0, 0, 0};
    uint8_t Covered = 0;
};

class Sphere : public CObject {
public:
    Sphere() = default;
    Sphere(const Sphere&) = delete;
    Sphere& operator=(const Sphere&) = delete;
    ~Sphere() override = default;

    // The 12 vertices and 20 faces of the unit icosahedron (after Clear).
    void CreateIcosahedron();
    // Every triangle present now becomes nine; seven new vertices per
    // triangle (neighbours do not share them). Then BuildEdges.
    void SplitTrianglesIn9();
    // Every triangle present now becomes four through its edge midpoints,
    // pushed out to the unit sphere. Then BuildEdges.
    void SplitTrianglesIn4();
    // One entry per undirected edge: first vertex in the low 16 bits, second
    // in the high 16 bits.
    void BuildEdges();
    void Clear();

    std::vector<std::unique_ptr<SphTriangle>> Triangles;
    std::vector<std::unique_ptr<Vector>> Vertices;
    std::vector<uint32_t> Edges;
    int Reserved = 1;  // kept with the mesh; nothing reads it

private:
    uint32_t AddVertex(const Vector& v);
};

class GeomCoveragePCMM : public CObject {
public:
    static constexpr int kTriangleCount = 720;

    // Percentage (0..100) of the sphere's 720 triangles that hold a point.
    // Points are in the same unit as centre and radius. A point counts for
    // a triangle when it lies within the triangle's outline seen from the
    // centre (the angles it sees the three corners under add up to 330
    // degrees or more) and not more than a tenth of the radius outside the
    // triangle's plane.
    double GetSpherePercent(const Vector& centre, double radius, const VectorArray& points);

    ::Sphere Sphere;
};
