#pragma once
// How much of a sphere's surface a set of points covers, in percent.
//
// Rule: a mesh of 720 triangles is laid over the sphere (an icosahedron,
// each face split into 9 and each of those into 4, every new vertex pushed
// out onto the sphere), and the result is the share of triangles that hold
// at least one point. A point d (relative to the centre) is held by a
// triangle when it lies within a tenth of the radius of the triangle's plane,
// on either side, and the three angles it sees between the triangle's
// corners add up to 330 degrees or more (360 for a point inside the
// triangle, falling quickly outside it or away from its plane). The angle sum
// is the stricter test: it holds only within about 3% of the radius of the
// surface (a triangle is about a fifth of the radius across), so points on
// the fitted sphere of a measurement count and points well off it do not;
// points spread densely over the whole surface give 100.
//
// A radius that is not positive and finite gives 0; so do no points.
// Points that are not finite are skipped.

#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"

#include <array>
#include <vector>

class GeomCoverage {
public:
    GeomCoverage();

    double GetSpherePercent(const Vector& centre, double radius, const VectorArray& points) const;

    static constexpr int kTriangleCount = 720;

private:
    // One triangle of the unit-sphere mesh, with the frame through its three
    // corners (origin at the first, z along its normal) kept inverted, and
    // its corners in that frame.
    struct Triangle {
        double toFrame[3][3];  // rows: the frame's axes
        Vector origin;
        Vector centroid;
        std::array<Vector, 3> corners;
    };
    std::vector<Triangle> m_triangles;
    // Points farther than this from a triangle's centroid cannot reach the
    // angle sum (see the constructor), so they are not tested against it.
    double m_reach = 0.0;
};
