#include "modes/SectionGeometry.h"

#include <cmath>

#include "platform/kova/math/Ray.h"

namespace modes {

namespace {

// Below this the two ends are taken as lying on the plane together.
constexpr double kTinySpan = 1e-5;

Vector Interpolate(const Vector& from, const Vector& to, double da, double db) {
    const double sum = std::fabs(da) + std::fabs(db);
    const double t = sum > kTinySpan ? std::fabs(da) / sum : 0.0;
    return from + (to - from) * t;
}

}  // namespace

Vector ToWorkingFrame(const Transform& workingFrame, double inchesPerMetre, const Vector& metres) {
    return workingFrame.TransformPoint(metres * inchesPerMetre) / inchesPerMetre;
}

bool FromWorkingFrame(const Transform& workingFrame, double inchesPerMetre, const Vector& metres, Vector& out) {
    Transform back = workingFrame;
    if (!back.Invert()) return false;
    out = back.TransformPoint(metres * inchesPerMetre) / inchesPerMetre;
    return true;
}

bool SectionAxisVector(int axis, Vector& unit) {
    switch (axis) {
    case 0: unit = Vector(1, 0, 0); return true;
    case 1: unit = Vector(0, 1, 0); return true;
    case 2: unit = Vector(0, 0, 1); return true;
    default: return false;
    }
}

bool FindSectionCrossing(const Vector& prev, const Vector& cur, double value, int axis, double unitMetres,
                         const CString& unitName, Vector& point, CString& levelText) {
    Vector u;
    if (!SectionAxisVector(axis, u)) return false;
    const double a = prev.Dot(u);
    const double b = cur.Dot(u);
    double da = a - value;
    double db = b - value;
    auto level = [&](double metres) {
        levelText = CString::Formatted(" (%5.3f %s)", metres / unitMetres, unitName.c_str());
    };
    if (value == 0.0) {
        if (da * db > 0.0) return false;
    } else if (a * b < 0.0) {
        // Across the origin: the level at 0.
        level(0.0);
        da = a;
        db = b;
    } else if (da * db > 0.0) {
        // Both on one side of the first level: the levels are counted in
        // whole spacings, truncated towards zero. Kept as doubles, so that
        // a tiny spacing far from the origin cannot overflow an integer.
        const double ia = std::trunc(a / value);
        const double ib = std::trunc(b / value);
        if (ia == ib || std::fabs(ia - ib) != 1.0) return false;
        const double levelMetres = (std::fabs(ia) > std::fabs(ib) ? ia : ib) * value;
        level(levelMetres);
        da = a - levelMetres;
        db = b - levelMetres;
    } else {
        // Across the first level, the spacing itself.
        level(value);
    }
    point = Interpolate(prev, cur, da, db);
    return true;
}

bool FindAxisCrossing(const Vector& a, const Vector& b, double value, int axis, Vector& point) {
    Vector e;
    if (!SectionAxisVector(axis, e)) return false;
    const double da = a.Dot(e) - value;
    const double db = b.Dot(e) - value;
    if (db * da > 0.0) return false;
    point = Interpolate(a, b, da, db);
    return true;
}

bool ComputeTheoreticalPoint(Vector& a1, Vector& a2, Vector& b1, Vector& b2, double probeRadius, Vector& p) {
    Vector vA = (a2 - a1).Unit();
    if (vA.Dot((b2 - a1).Unit()) < 0.0) vA = -vA;
    Vector vB = (b2 - b1).Unit();
    if (vB.Dot((a2 - b1).Unit()) < 0.0) vB = -vB;
    const Vector n = vA.Cross(vB).Unit();
    Vector oA = vA.Cross(n).Unit();
    if (oA.Dot(vB) > 0.0) oA = -oA;
    oA *= probeRadius;
    Vector oB = vB.Cross(n).Unit();
    if (oB.Dot(vA) > 0.0) oB = -oB;
    oB *= probeRadius;
    Vector meeting;
    if (!Ray(a1 + oA, vA).RayCompare(Ray(b1 + oB, vB), meeting)) return false;
    a1 += oA;
    a2 += oA;
    b1 += oB;
    b2 += oB;
    p = meeting;
    return true;
}

}  // namespace modes
