/*
 * Keeps ordered point lists, with or without names, checks indices before element access, and
 * picks well spread points from a list. The searches for two, three and four points build on each
 * other: the pair fixes a line, the third point a plane, and the fourth is measured from that
 * plane. They work on local indices and write the outputs at the end, so a failed search leaves
 * the caller's values alone. Loading follows the same pattern: a bounded count, a local list, then
 * a swap.
 */
#include "platform/kova/math/VectorArray.h"

#include "platform/archive/CArchive.h"
#include "platform/kova/util/InvalidArgument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Shared by both lists, with the list's name going into the error text. The negative test comes
// first because a negative int cast to size_t would become a huge number.
void CheckIndex(const char* list, int index, size_t size) {
    if (index < 0 || static_cast<size_t>(index) >= size) {
        throw kova::InvalidArgument(std::string(list) + " element " + std::to_string(index) + " of " +
                                    std::to_string(size));
    }
}

// A count read from an archive, refused when its elements cannot all be in
// what remains or when an int index could not reach them.
size_t ReadBoundedCount(CArchive& ar, size_t minBytesPerElement) {
    const size_t count = ar.ReadCount(minBytesPerElement);
    if (count > static_cast<size_t>(std::numeric_limits<int>::max())) {
        ar.Fail(CArchiveException::generic, "list longer than an int can count");
    }
    return count;
}

// The smallest stored string: a one-byte length 0 in the older form.
constexpr size_t kMinStringBytes = 1;
// The lower bound for one stored point, 3 * 8 = 24 bytes where a double has 8. A larger value than
// the true minimum would refuse good records.
constexpr size_t kVectorBytes = 3 * sizeof(double);

}  // namespace

int VectorArray::Add(const Vector& point) {
    m_points.push_back(point);
    return GetSize() - 1;
}

const Vector& VectorArray::GetAt(int index) const {
    CheckIndex("VectorArray", index, m_points.size());
    return m_points[static_cast<size_t>(index)];
}

Vector& VectorArray::GetAt(int index) {
    CheckIndex("VectorArray", index, m_points.size());
    return m_points[static_cast<size_t>(index)];
}

void VectorArray::RemoveAt(int index) {
    CheckIndex("VectorArray", index, m_points.size());
    // Later elements move down by one, so indices and iterators held for them no longer fit.
    m_points.erase(m_points.begin() + index);
}

Vector VectorArray::Average() const {
    Vector sum;
    if (m_points.empty()) return sum;
    for (const Vector& p : m_points) sum += p;
    return sum / static_cast<double>(m_points.size());
}

// Compares each pair once, so the work grows with the square of the list size: 1000 points take
// 499500 distances.
bool VectorArray::Find2FarthestPoints(int& i, int& j) const {
    const int n = GetSize();
    double best = 0.0;
    int bestI = -1, bestJ = -1;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            const double d = m_points[a].Distance(m_points[b]);
            // The strict comparison keeps the first of equally distant pairs, and with best
            // starting at 0 coincident points are not accepted as a pair.
            if (d > best) {
                best = d;
                bestI = a;
                bestJ = b;
            }
        }
    }
    if (bestI < 0) return false;
    i = bestI;
    j = bestJ;
    return true;
}

// The outputs come in order of choice, so k may be smaller than i or j.
bool VectorArray::Find3FarthestPoints(int& i, int& j, int& k) const {
    int a = 0, b = 0;
    if (GetSize() < 3 || !Find2FarthestPoints(a, b)) return false;
    double best = 0.0;
    int bestK = -1;
    for (int c = 0; c < GetSize(); ++c) {
        if (c == a || c == b) continue;
        // The pair was accepted with a distance above zero, so the line through it has a
        // direction.
        const double d = m_points[c].DistanceFromAxisToPoint(m_points[a], m_points[b]);
        if (d > best) {
            best = d;
            bestK = c;
        }
    }
    if (bestK < 0) return false;
    i = a;
    j = b;
    k = bestK;
    return true;
}

// For (0,0,0), (4,0,0), (0,3,0), (0,0,1) the widest pair is 1 and 2, at distance 5. Point 3 lies
// about 2.6 from their line and point 0 only 2.4, so 3 comes next and 0 last: the result is 1, 2,
// 3, 0.
bool VectorArray::Find4FarthestPoints(int& a, int& b, int& c, int& d) const {
    int i = 0, j = 0, k = 0;
    if (GetSize() < 4 || !Find3FarthestPoints(i, j, k)) return false;
    // The third point lies off the line of the first two, so the cross product has a direction.
    // Its unit length makes the dot product below a distance from the plane, and fabs counts both
    // sides alike.
    const Vector normal = (m_points[j] - m_points[i]).Cross(m_points[k] - m_points[i]).Unit();
    double best = 0.0;
    int bestL = -1;
    for (int l = 0; l < GetSize(); ++l) {
        if (l == i || l == j || l == k) continue;
        const double distance = std::fabs((m_points[l] - m_points[i]).Dot(normal));
        if (distance > best) {
            best = distance;
            bestL = l;
        }
    }
    if (bestL < 0) return false;
    a = i;
    b = j;
    c = k;
    d = bestL;
    return true;
}

// For points at x = 0, 1, 5, 10 and count 3, the pair 0 and 3 is taken first. The nearest chosen
// point is then 1 away from index 1 and 5 away from index 2, so the result is 0, 2, 3.
bool VectorArray::GetFarthestPoints(int count, std::vector<int>& indices) const {
    const int n = GetSize();
    if (count < 1 || count > n) return false;
    std::vector<int> chosen;
    std::vector<bool> taken(static_cast<size_t>(n), false);
    std::vector<double> nearest(static_cast<size_t>(n), std::numeric_limits<double>::infinity());
    // After each choice, nearest holds every point's distance to the closest chosen one. Updating
    // it against the new point alone spares comparing with all earlier choices again.
    auto take = [&](int index) {
        chosen.push_back(index);
        taken[static_cast<size_t>(index)] = true;
        for (int p = 0; p < n; ++p) {
            nearest[static_cast<size_t>(p)] =
                std::min(nearest[static_cast<size_t>(p)], m_points[static_cast<size_t>(p)].Distance(m_points[index]));
        }
    };
    if (count == 1) {
        take(0);
    } else {
        int i = 0, j = 1;
        // All points in one place: any pair is as wide as any other.
        if (!Find2FarthestPoints(i, j)) {
            i = 0;
            j = 1;
        }
        take(i);
        take(j);
    }
    while (static_cast<int>(chosen.size()) < count) {
        int next = -1;
        for (int p = 0; p < n; ++p) {
            if (taken[static_cast<size_t>(p)]) continue;
            // The test for next < 0 accepts the first free point even at distance 0. Duplicates
            // can therefore fill up the count, and since count is at most n a free point is found
            // in each round.
            if (next < 0 || nearest[static_cast<size_t>(p)] > nearest[static_cast<size_t>(next)]) next = p;
        }
        take(next);
    }
    std::sort(chosen.begin(), chosen.end());
    indices.swap(chosen);
    return true;
}

void VectorArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_points.size());
        for (Vector& p : m_points) p.Serialize(ar);
        return;
    }
    // An exception during the reads leaves before the swap, so m_points still holds its former
    // elements.
    const size_t count = ReadBoundedCount(ar, kVectorBytes);
    std::vector<Vector> points(count);
    for (Vector& p : points) p.Serialize(ar);
    m_points.swap(points);
}

int VectorNamedArray::Add(const Vector& point, const CString& name) {
    m_entries.push_back(Entry{point, name});
    return GetSize() - 1;
}

// The one checked way to read an entry; GetAt and GetName both go through it.
const VectorNamedArray::Entry& VectorNamedArray::EntryAt(int index) const {
    CheckIndex("VectorNamedArray", index, m_entries.size());
    return m_entries[static_cast<size_t>(index)];
}

const Vector& VectorNamedArray::GetAt(int index) const {
    return EntryAt(index).point;
}

const CString& VectorNamedArray::GetName(int index) const {
    return EntryAt(index).name;
}

void VectorNamedArray::SetAt(int index, const Vector& point, const CString& name) {
    CheckIndex("VectorNamedArray", index, m_entries.size());
    m_entries[static_cast<size_t>(index)] = Entry{point, name};
}

void VectorNamedArray::RemoveAt(int index) {
    CheckIndex("VectorNamedArray", index, m_entries.size());
    m_entries.erase(m_entries.begin() + index);
}

void VectorNamedArray::Scale(double factor) {
    for (Entry& e : m_entries) e.point *= factor;
}

void VectorNamedArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_entries.size());
        for (Entry& e : m_entries) {
            e.point.Serialize(ar);
            ar << e.name;
        }
        return;
    }
    // An entry needs at least 24 + 1 = 25 bytes, so a count of 3 cannot fit in 60 remaining bytes.
    const size_t count = ReadBoundedCount(ar, kVectorBytes + kMinStringBytes);
    std::vector<Entry> entries(count);
    for (Entry& e : entries) {
        e.point.Serialize(ar);
        ar >> e.name;
    }
    m_entries.swap(entries);
}
