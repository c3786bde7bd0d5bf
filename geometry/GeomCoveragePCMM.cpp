/*
 * Measures how much of a sphere a set of points covers, as a percentage. GetSpherePercent builds a
 * unit mesh from an icosahedron, splits its 20 triangles by 9 and then by 4 into 720, scales it to
 * the radius and marks each triangle that some point lies on or close to. These steps share the
 * lists of the Sphere member, in which triangles refer to vertices by index, so the lists must be
 * filled and cleared together. Scaling has to follow the splits, since they put new corners on the
 * unit sphere.
 */
#include "geometry/GeomCoveragePCMM.h"

#include "platform/kova/math/Transform.h"

namespace {

constexpr double kX = 0.525731112119;
constexpr double kZ = 0.850650808352;

}  // namespace

// Equal positions are not merged: a corner on an edge shared by two triangles is stored once for
// each, under different indices.
uint32_t Sphere::AddVertex(const Vector& v) {
    Vertices.push_back(std::make_unique<Vector>(v));
    return static_cast<uint32_t>(Vertices.size() - 1);
}

void Sphere::Clear() {
    Triangles.clear();
    Vertices.clear();
    Edges.clear();
}

void Sphere::CreateIcosahedron() {
    Clear();
    static const double kVertices[12][3] = {
        {-kX, 0, kZ}, {kX, 0, kZ}, {-kX, 0, -kZ}, {kX, 0, -kZ}, {0, kZ, kX},  {0, kZ, -kX},
        {0, -kZ, kX}, {0, -kZ, -kX}, {kZ, kX, 0}, {-kZ, kX, 0}, {kZ, -kX, 0}, {-kZ, -kX, 0},
    };
    static const uint32_t kFaces[20][3] = {
        {0, 4, 1},  {0, 9, 4},  {9, 5, 4},  {4, 5, 8},  {4, 8, 1},  {8, 10, 1}, {8, 3, 10},
        {5, 3, 8},  {5, 2, 3},  {2, 7, 3},  {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6},
        {0, 1, 6},  {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5},  {7, 2, 11},
    };
    for (const auto& v : kVertices) AddVertex(Vector(v[0], v[1], v[2]));
    for (const auto& f : kFaces) Triangles.push_back(std::make_unique<SphTriangle>(f[0], f[1], f[2]));
}

void Sphere::SplitTrianglesIn9() {
    // Counted before the loop, so the triangles appended below are not split again: 20 become 20 +
    // 20 * 8 = 180.
    const size_t present = Triangles.size();
    for (size_t t = 0; t < present; ++t) {
        // The reference outlives push_back, because growing the list moves the unique_ptrs and not
        // the triangles they own.
        SphTriangle& tri = *Triangles[t];
        const uint32_t ip = tri.Vertex[0], iq = tri.Vertex[1], ir = tri.Vertex[2];
        const Vector p = *Vertices[ip], q = *Vertices[iq], r = *Vertices[ir];
        const uint32_t a = AddVertex((p * 2 + r).Unit());
        const uint32_t b = AddVertex((p * 2 + q).Unit());
        const uint32_t c = AddVertex((p + r * 2).Unit());
        const uint32_t d = AddVertex((p + q * 2).Unit());
        const uint32_t e = AddVertex((q * 2 + r).Unit());
        const uint32_t f = AddVertex((q + r * 2).Unit());
        const uint32_t g = AddVertex((p + q + r).Unit());
        tri = SphTriangle(ip, b, a);
        // Corners are listed in the winding of the parent triangle, which the reversed frame in
        // GetSpherePercent relies on.
        const uint32_t added[8][3] = {{b, d, g}, {d, iq, e}, {a, b, g}, {d, e, g},
                                      {c, a, g}, {e, f, g},  {f, c, g}, {ir, c, f}};
        for (const auto& n : added) Triangles.push_back(std::make_unique<SphTriangle>(n[0], n[1], n[2]));
    }
    BuildEdges();
}

void Sphere::SplitTrianglesIn4() {
    const size_t present = Triangles.size();
    for (size_t t = 0; t < present; ++t) {
        SphTriangle& tri = *Triangles[t];
        const uint32_t ip = tri.Vertex[0], iq = tri.Vertex[1], ir = tri.Vertex[2];
        const Vector p = *Vertices[ip], q = *Vertices[iq], r = *Vertices[ir];
        const uint32_t pq = AddVertex((p + q).Unit());
        const uint32_t qr = AddVertex((q + r).Unit());
        const uint32_t rp = AddVertex((r + p).Unit());
        tri = SphTriangle(pq, qr, rp);
        Triangles.push_back(std::make_unique<SphTriangle>(iq, qr, pq));
        Triangles.push_back(std::make_unique<SphTriangle>(ip, pq, rp));
        Triangles.push_back(std::make_unique<SphTriangle>(ir, rp, qr));
    }
    BuildEdges();
}

void Sphere::BuildEdges() {
    Edges.clear();
    // Each index gets 16 bits, so indices must stay below 65536; the mesh reaches 12 + 20 * 7 +
    // 180 * 3 = 692 vertices.
    auto pack = [](uint32_t a, uint32_t b) { return (a & 0xFFFFu) | ((b & 0xFFFFu) << 16); };
    for (const auto& tri : Triangles) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = tri->Vertex[k], b = tri->Vertex[(k + 1) % 3];
            const uint32_t forward = pack(a, b), backward = pack(b, a);
            bool known = false;
            for (uint32_t edge : Edges) {
                if (edge == forward || edge == backward) {
                    known = true;
                    break;
                }
            }
            if (!known) Edges.push_back(forward);
        }
    }
}

double GeomCoveragePCMM::GetSpherePercent(const Vector& centre, double radius, const VectorArray& points) {
    Sphere.CreateIcosahedron();
    Sphere.SplitTrianglesIn9();
    Sphere.SplitTrianglesIn4();
    for (auto& v : Sphere.Vertices) *v *= radius;

    // Each triangle's frame and its corners in it do not depend on the
    // points: they are made once.
    struct Local {
        SphTriangle* triangle;
        Transform toLocal;
        Vector e, f, g;
    };
    std::vector<Local> locals;
    locals.reserve(Sphere.Triangles.size());
    for (auto& tri : Sphere.Triangles) {
        const Vector& a = *Sphere.Vertices[tri->Vertex[0]];
        const Vector& b = *Sphere.Vertices[tri->Vertex[1]];
        const Vector& c = *Sphere.Vertices[tri->Vertex[2]];
        // The table winds its triangles clockwise seen from outside; the
        // frame through three points takes its z by the right-hand rule, so
        // the corners go in reversed for z to point out of the sphere and
        // "outside the plane" to mean away from the centre.
        Transform frame;
        if (!frame.Set(c, b, a)) continue;
        const Transform toLocal = frame.Inverse();
        locals.push_back({tri.get(), toLocal, toLocal.TransformPoint(a), toLocal.TransformPoint(b),
                          toLocal.TransformPoint(c)});
    }

    const double outsideLimit = radius / 10.0;
    for (const Vector& p : points) {
        const Vector d = p - centre;
        for (const Local& l : locals) {
            if (l.triangle->Covered) continue;
            const Vector h = l.toLocal.TransformPoint(d);
            if (h.z > outsideLimit) continue;
            // Inside the triangle and in its plane the three angles add up to 360; off the plane
            // or beyond an edge the sum falls. With the limit at 330, a point over the middle of
            // an equilateral triangle passes up to a height of about 0.2 of its side.
            const double sum = Vector::AngleBetween(h - l.e, h - l.f) + Vector::AngleBetween(h - l.f, h - l.g) +
                               Vector::AngleBetween(h - l.g, h - l.e);
            if (sum >= 330.0) l.triangle->Covered = 1;
        }
    }
    int covered = 0;
    for (const auto& tri : Sphere.Triangles) covered += tri->Covered ? 1 : 0;
    // 720 triangles are built, so the divisor has to be that number for a full set to give 100; a
    // triangle skipped above counts as uncovered.
    return covered * 100.0 / kTriangleCount;
}
