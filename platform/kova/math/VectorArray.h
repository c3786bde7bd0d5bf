#pragma once
// Lists of points: VectorArray (points in order) and VectorNamedArray
// (points each with a name, e.g. crossings with the name of the trigger
// crossed). Both own their elements; copying a list copies the points.
// Indices are ints; one outside 0..GetSize()-1 raises kova::InvalidArgument.
//
// Archive forms (no version byte, no class record):
// - VectorArray: the element count in the archive's count form (16 bits
//   below 0xFFFF, else 0xFFFF and 32 bits), then each point in Vector's form
//   (x, y, z doubles).
// - VectorNamedArray: the count in the same form, then for each entry the
//   point in Vector's form followed by its name in the framework's string
//   form.
// Reading refuses a count whose elements cannot all be present in what is
// left of the archive, and replaces the list only when every element was
// read: a damaged record leaves the old list in place.

#include "platform/base/CString.h"
#include "platform/kova/math/Vector.h"

#include <vector>

class CArchive;

class VectorArray {
public:
    VectorArray() = default;

    int GetSize() const { return static_cast<int>(m_points.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_points.empty(); }

    // Appends a copy; returns its index.
    int Add(const Vector& point);
    const Vector& GetAt(int index) const;
    Vector& GetAt(int index);
    const Vector& operator[](int index) const { return GetAt(index); }
    Vector& operator[](int index) { return GetAt(index); }
    void SetAt(int index, const Vector& point) { GetAt(index) = point; }
    void RemoveAt(int index);
    void RemoveAll() { m_points.clear(); }

    std::vector<Vector>::const_iterator begin() const { return m_points.begin(); }
    std::vector<Vector>::const_iterator end() const { return m_points.end(); }

    // The mean of the points; the zero vector for an empty list.
    Vector Average() const;

    // Indices of points that lie farthest apart, for start values of fits
    // and for keeping a well spread sample set. Ties go to the lowest
    // indices. All return false, leaving the outputs unchanged, when the
    // list is too small or the points do not span what is asked for.
    //
    // Two: the pair at the greatest distance, i < j. False for fewer than
    // two points or when all points coincide.
    bool Find2FarthestPoints(int& i, int& j) const;
    // Three: that pair, then the point farthest from the line through it
    // (the widest triangle on that base). False for fewer than three points
    // or when all points lie on one line.
    bool Find3FarthestPoints(int& i, int& j, int& k) const;
    // Four: those three, then the point farthest from their plane. False for
    // fewer than four points or when all points lie in one plane.
    bool Find4FarthestPoints(int& a, int& b, int& c, int& d) const;
    // count points chosen greedily for the widest spread: the farthest pair
    // first, then again and again the point whose distance to the nearest
    // one already chosen is greatest. indices receives them in ascending
    // order, so the chosen points keep their order in the list. False, with
    // indices unchanged, when count is not in 1..GetSize(); count 1 gives
    // index 0, and count GetSize() gives every index.
    bool GetFarthestPoints(int count, std::vector<int>& indices) const;

    void Serialize(CArchive& ar);

private:
    std::vector<Vector> m_points;
};

class VectorNamedArray {
public:
    VectorNamedArray() = default;

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_entries.empty(); }

    int Add(const Vector& point, const CString& name);
    const Vector& GetAt(int index) const;
    const CString& GetName(int index) const;
    void SetAt(int index, const Vector& point, const CString& name);
    void RemoveAt(int index);
    void RemoveAll() { m_entries.clear(); }

    // Multiplies every point by factor (a change of length unit).
    void Scale(double factor);

    void Serialize(CArchive& ar);

private:
    struct Entry {
        Vector point;
        CString name;
    };
    const Entry& EntryAt(int index) const;

    std::vector<Entry> m_entries;
};
