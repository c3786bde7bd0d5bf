/*
 * Thins one scan line in two steps. Keep marks the survivors while the line is still whole, then a
 * MinAngleFilter overload copies the marked points to a new array that replaces the caller's.
 * Because nothing is removed during marking, a dropped spike still counts as a neighbour of the
 * points beside it. No state is held between calls.
 */
#include "platform/measure/ScanLineFilter.h"

#include "platform/kova/util/InvalidArgument.h"

#include <cmath>

namespace {

bool Finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::vector<bool> ScanLineFilter::Keep(const VectorArray& points, double minAngle, double maxDistance) const {
    const int n = points.GetSize();
    const bool gaps = maxDistance > 0.0 && std::isfinite(maxDistance);
    // The index tests come first so that points is never read outside 0 to n - 1. Testing a from
    // below and b from above is enough, as b is always a + 1.
    auto linked = [&](int a, int b) {
        if (a < 0 || b >= n || !Finite(points[a]) || !Finite(points[b])) return false;
        return !gaps || points[a].Distance(points[b]) <= maxDistance;
    };
    std::vector<bool> keep(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        if (!Finite(points[i])) continue;
        const bool before = linked(i - 1, i), after = linked(i, i + 1);
        if (!before && !after) continue;
        if (before && after && minAngle > 0.0) {
            const double angle = Vector::AngleBetween(points[i - 1] - points[i], points[i + 1] - points[i]);
            // An angle equal to minAngle is kept.
            if (angle < minAngle) continue;
        }
        keep[static_cast<size_t>(i)] = true;
    }
    return keep;
}

int ScanLineFilter::MinAngleFilter(VectorArray& points, double minAngle, double maxDistance) const {
    const std::vector<bool> keep = Keep(points, minAngle, maxDistance);
    VectorArray kept;
    for (int i = 0; i < points.GetSize(); ++i)
        if (keep[static_cast<size_t>(i)]) kept.Add(points[i]);
    points = kept;
    return points.GetSize();
}

int ScanLineFilter::MinAngleFilter(VectorArray& points, std::vector<int>& tags, double minAngle, double maxDistance) const {
    // Checked before any work, so a mismatch changes nothing and the tag index below stays in
    // range.
    if (tags.size() != static_cast<size_t>(points.GetSize())) {
        throw kova::InvalidArgument("scan-line tags: " + std::to_string(tags.size()) + " for " +
                                    std::to_string(points.GetSize()) + " points");
    }
    const std::vector<bool> keep = Keep(points, minAngle, maxDistance);
    VectorArray kept;
    std::vector<int> keptTags;
    for (int i = 0; i < points.GetSize(); ++i) {
        if (!keep[static_cast<size_t>(i)]) continue;
        kept.Add(points[i]);
        keptTags.push_back(tags[static_cast<size_t>(i)]);
    }
    points = kept;
    // Swapped together with the points, so that entry i still belongs to point i.
    tags.swap(keptTags);
    return points.GetSize();
}
