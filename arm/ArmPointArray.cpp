#include "arm/ArmPointArray.h"

#include "platform/archive/CArchive.h"
#include "platform/archive/ObjectList.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/kova/util/InvalidArgument.h"

#include <cmath>
#include <string>

FW_IMPLEMENT_SERIAL(ArmPointArray, CObject, 0)

ArmPointArray::ArmPointArray(const ArmPointArray& other) : CObject(other) {
    other.CopyTo(*this);
}

ArmPointArray& ArmPointArray::operator=(const ArmPointArray& other) {
    if (this != &other) other.CopyTo(*this);
    return *this;
}

size_t ArmPointArray::CheckedIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_points.size()) {
        throw kova::InvalidArgument("ArmPointArray index " + std::to_string(index) + " of " +
                                    std::to_string(m_points.size()));
    }
    return static_cast<size_t>(index);
}

const ArmPoint& ArmPointArray::GetAt(int index) const {
    return *m_points[CheckedIndex(index)];
}

ArmPoint& ArmPointArray::GetAt(int index) {
    return *m_points[CheckedIndex(index)];
}

void ArmPointArray::SetAt(int index, const ArmPoint& point) {
    m_points[CheckedIndex(index)] = std::make_unique<ArmPoint>(point);
}

void ArmPointArray::RemoveAt(int index) {
    m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index)));
}

int ArmPointArray::Add(const ArmPoint& point) {
    m_points.push_back(std::make_unique<ArmPoint>(point));
    return GetSize() - 1;
}

void ArmPointArray::AddAll(const ArmPointArray& other) {
    // Copies first, so that adding an array to itself doubles it.
    std::vector<std::unique_ptr<ArmPoint>> copies;
    copies.reserve(other.m_points.size());
    for (const auto& point : other.m_points) copies.push_back(std::make_unique<ArmPoint>(*point));
    for (auto& point : copies) m_points.push_back(std::move(point));
}

void ArmPointArray::CopyTo(ArmPointArray& target) const {
    if (&target == this) return;
    std::vector<std::unique_ptr<ArmPoint>> copies;
    copies.reserve(m_points.size());
    for (const auto& point : m_points) copies.push_back(std::make_unique<ArmPoint>(*point));
    target.m_points.swap(copies);
}

void ArmPointArray::ComputeAverage(Vector& out) const {
    if (m_points.empty()) return;
    Vector sum;
    for (const auto& point : m_points) sum += point->GetPosition();
    out = sum * (1.0 / static_cast<double>(m_points.size()));
}

Vector ArmPointArray::GetAverage() const {
    Vector average;
    ComputeAverage(average);
    return average;
}

bool ArmPointArray::GetStdDev(Vector& out) const {
    if (m_points.size() < 2) return false;
    const Vector average = GetAverage();
    Vector squares;
    for (const auto& point : m_points) {
        const Vector d = point->GetPosition() - average;
        squares += Vector(d.x * d.x, d.y * d.y, d.z * d.z);
    }
    const double n1 = static_cast<double>(m_points.size() - 1);
    out.Set(std::sqrt(squares.x / n1), std::sqrt(squares.y / n1), std::sqrt(squares.z / n1));
    return true;
}

int ArmPointArray::GetPositions(VectorArray& out) const {
    out.RemoveAll();
    for (const auto& point : m_points) out.Add(point->GetPosition());
    return out.GetSize();
}

void ArmPointArray::GetDirections(VectorArray& out) const {
    out.RemoveAll();
    for (const auto& point : m_points) out.Add(point->Direction);
}

void ArmPointArray::Scale(double factor) {
    for (auto& point : m_points) {
        point->x *= factor;
        point->y *= factor;
        point->z *= factor;
    }
}

void ArmPointArray::SetFromVectors(const VectorArray& vectors, const Transform& frame) {
    RemoveAll();
    for (const Vector& v : vectors) Add(ArmPoint(frame.TransformPoint(v), Vector(), GenVec()));
}

void ArmPointArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(0);
    } else {
        BYTE unused = 0;
        ar >> unused;
    }
    fw::SerializeObjectList(ar, m_points);
}
