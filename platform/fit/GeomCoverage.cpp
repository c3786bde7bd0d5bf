#include "platform/fit/GeomCoverage.h"

#include "platform/kova/math/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

struct Face {
    int a, b, c;
};

// The mesh: the icosahedron, each face split into 9 (new vertices at the
// thirds of the edges and the face centre), then each into 4 (at the edge
// midpoints), every new vertex made unit. Neighbouring faces do not share the
// new vertices; only the faces matter here.
void BuildMesh(std::vector<Vector>& v, std::vector<Face>& faces) {
    const double X = 0.525731112119, Z = 0.850650808352;
    v = {{-X, 0, Z}, {X, 0, Z}, {-X, 0, -Z}, {X, 0, -Z}, {0, Z, X},  {0, Z, -X},
         {0, -Z, X}, {0, -Z, -X}, {Z, X, 0},  {-Z, X, 0}, {Z, -X, 0}, {-Z, -X, 0}};
    faces = {{0, 4, 1},  {0, 9, 4},  {9, 5, 4},  {4, 5, 8},  {4, 8, 1},  {8, 10, 1}, {8, 3, 10},
             {5, 3, 8},  {5, 2, 3},  {2, 7, 3},  {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6},
             {0, 1, 6},  {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5},  {7, 2, 11}};
    auto add = [&](const Vector& p) {
        v.push_back(p.Unit());
        return static_cast<int>(v.size()) - 1;
    };
    const size_t first = faces.size();
    for (size_t i = 0; i < first; ++i) {
        const Face f = faces[i];
        const Vector P = v[f.a], Q = v[f.b], R = v[f.c];
        const int A = add(2 * P + R), B = add(2 * P + Q), C = add(P + 2 * R), D = add(P + 2 * Q);
        const int E = add(2 * Q + R), F = add(Q + 2 * R), G = add(P + Q + R);
        faces[i] = {f.a, B, A};
        faces.insert(faces.end(), {{B, D, G}, {D, f.b, E}, {A, B, G}, {D, E, G}, {C, A, G}, {E, F, G}, {F, C, G}, {f.c, C, F}});
    }
    const size_t second = faces.size();
    for (size_t i = 0; i < second; ++i) {
        const Face f = faces[i];
        const int pq = add(v[f.a] + v[f.b]), qr = add(v[f.b] + v[f.c]), rp = add(v[f.c] + v[f.a]);
        faces[i] = {pq, qr, rp};
        faces.insert(faces.end(), {{f.b, qr, pq}, {f.a, pq, rp}, {f.c, rp, qr}});
    }
}

}  // namespace

GeomCoverage::GeomCoverage() {
    std::vector<Vector> v;
    std::vector<Face> faces;
    BuildMesh(v, faces);
    m_triangles.reserve(faces.size());
    double longestEdge = 0.0, widest = 0.0;
    for (const Face& f : faces) {
        Transform frame;
        if (!frame.Set(v[f.a], v[f.b], v[f.c])) continue;  // never for this mesh
        Triangle t;
        const Vector axes[3] = {frame.GetXAxis(), frame.GetYAxis(), frame.GetZAxis()};
        for (int r = 0; r < 3; ++r) {
            t.toFrame[r][0] = axes[r].x;
            t.toFrame[r][1] = axes[r].y;
            t.toFrame[r][2] = axes[r].z;
        }
        t.origin = v[f.a];
        t.centroid = (v[f.a] + v[f.b] + v[f.c]) / 3.0;
        const int idx[3] = {f.a, f.b, f.c};
        for (int k = 0; k < 3; ++k) {
            longestEdge = std::max(longestEdge, v[idx[k]].Distance(v[idx[(k + 1) % 3]]));
            widest = std::max(widest, v[idx[k]].Distance(t.centroid));
        }
        for (int k = 0; k < 3; ++k) {
            const Vector d = v[idx[k]] - t.origin;
            t.corners[k] = Vector(axes[0].Dot(d), axes[1].Dot(d), axes[2].Dot(d));
        }
        m_triangles.push_back(t);
    }
    // A point at distance D or more from every corner sees each edge (at most
    // L long) under at most 2 asin(L / 2D); the three add to less than 330
    // once D > L / (2 sin 55 deg). D is at least the distance from the
    // centroid less the widest corner distance, so beyond m_reach no
    // triangle can hold the point, and skipping it changes no result.
    m_reach = widest + longestEdge / (2.0 * std::sin(55.0 * 3.14159265358979323846 / 180.0)) * 1.01;
}

double GeomCoverage::GetSpherePercent(const Vector& centre, double radius, const VectorArray& points) const {
    if (!(radius > 0.0) || !std::isfinite(radius)) return 0.0;
    std::vector<bool> covered(m_triangles.size(), false);
    int count = 0;
    for (const Vector& p : points) {
        // The mesh is the unit sphere; the test is scale-free, so the point is
        // brought to it instead of the mesh to the radius.
        const Vector d = (p - centre) / radius;
        if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) continue;
        for (size_t i = 0; i < m_triangles.size(); ++i) {
            if (covered[i]) continue;
            const Triangle& t = m_triangles[i];
            if (d.Distance(t.centroid) > m_reach) continue;
            const Vector rel = d - t.origin;
            const Vector h(t.toFrame[0][0] * rel.x + t.toFrame[0][1] * rel.y + t.toFrame[0][2] * rel.z,
                           t.toFrame[1][0] * rel.x + t.toFrame[1][1] * rel.y + t.toFrame[1][2] * rel.z,
                           t.toFrame[2][0] * rel.x + t.toFrame[2][1] * rel.y + t.toFrame[2][2] * rel.z);
            if (std::fabs(h.z) > 0.1) continue;
            const Vector e = h - t.corners[0], f = h - t.corners[1], g = h - t.corners[2];
            const double sum = Vector::AngleBetween(e, f) + Vector::AngleBetween(f, g) + Vector::AngleBetween(g, e);
            if (sum >= 330.0) {
                covered[i] = true;
                ++count;
            }
        }
        if (count == static_cast<int>(m_triangles.size())) break;
    }
    return count * 100.0 / kTriangleCount;
}
