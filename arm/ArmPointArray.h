#pragma once
// The points of one measured feature, in the order they were taken. The
// array owns its points: removing, replacing or destroying deletes them, and
// copying the array copies them.
//
// Archive form (as a record its class is stored as "ArmPointArray", schema
// 0): one byte 0 that reading skips, then the object-list form: the element
// count, then each point as an object record (the class record "ArmPoint" on
// its first use in the archive, a class reference afterwards) followed by
// the point's own form. Reading takes only records of ArmPoint (or a class
// derived from it) and replaces the points only when the whole list was read.

#include "arm/ArmPoint.h"
#include "platform/archive/CObject.h"

#include <memory>
#include <vector>

class Transform;
class VectorArray;

class ArmPointArray : public CObject {
    FW_DECLARE_SERIAL(ArmPointArray)
public:
    ArmPointArray() = default;
    ArmPointArray(const ArmPointArray& other);
    ArmPointArray(ArmPointArray&& other) noexcept = default;
    virtual ArmPointArray& operator=(const ArmPointArray& other);
    ArmPointArray& operator=(ArmPointArray&& other) noexcept = default;
    ~ArmPointArray() override = default;

    int GetSize() const { return static_cast<int>(m_points.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_points.empty(); }

    // Indices outside 0..GetSize()-1 raise kova::InvalidArgument.
    const ArmPoint& GetAt(int index) const;
    ArmPoint& GetAt(int index);
    const ArmPoint& operator[](int index) const { return GetAt(index); }
    ArmPoint& operator[](int index) { return GetAt(index); }
    void SetAt(int index, const ArmPoint& point);
    void RemoveAt(int index);

    // Appends a copy of point; returns its index.
    int Add(const ArmPoint& point);
    void AddAll(const ArmPointArray& other);
    void RemoveAll() { m_points.clear(); }
    // target's points are deleted, then it receives copies of these.
    void CopyTo(ArmPointArray& target) const;

    // The mean position; an empty array leaves out as it was.
    void ComputeAverage(Vector& out) const;
    Vector GetAverage() const;
    // Per axis the sample standard deviation of the positions (divided by
    // count - 1). False, out unchanged, for fewer than two points.
    bool GetStdDev(Vector& out) const;

    // out is emptied and receives the positions (or directions) in order;
    // GetPositions returns their number.
    int GetPositions(VectorArray& out) const;
    void GetDirections(VectorArray& out) const;

    // Multiplies every position by factor (a change of length unit); the
    // directions have no unit and stay as they are.
    void Scale(double factor);

    // The points become one per vector, in order, at the vector mapped by
    // frame, with a default direction and zero joints.
    void SetFromVectors(const VectorArray& vectors, const Transform& frame);

    void Serialize(CArchive& ar) override;

private:
    size_t CheckedIndex(int index) const;

    std::vector<std::unique_ptr<ArmPoint>> m_points;
};
