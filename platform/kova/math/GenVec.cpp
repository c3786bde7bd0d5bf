#include "platform/kova/math/GenVec.h"

#include "platform/archive/CArchive.h"
#include "platform/kova/util/DebugOutput.h"
#include "platform/kova/util/InvalidArgument.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

size_t CheckedSize(int size) {
    if (size < 0) throw kova::InvalidArgument("GenVec size " + std::to_string(size));
    return static_cast<size_t>(size);
}

}  // namespace

GenVec::GenVec(int size) : m_values(CheckedSize(size), 0.0) {}

void GenVec::SetSize(int size) {
    m_values.resize(CheckedSize(size), 0.0);
}

double& GenVec::operator[](int index) {
    if (index < 0 || index >= GetSize()) {
        throw kova::InvalidArgument("GenVec element " + std::to_string(index) + " of " + std::to_string(GetSize()));
    }
    return m_values[static_cast<size_t>(index)];
}

double GenVec::operator[](int index) const {
    return const_cast<GenVec&>(*this)[index];
}

void GenVec::AssignFrom(const GenVec& other) {
    const size_t count = std::min(m_values.size(), other.m_values.size());
    std::copy(other.m_values.begin(), other.m_values.begin() + static_cast<std::ptrdiff_t>(count), m_values.begin());
}

void GenVec::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_values.size());
        for (double v : m_values) ar << v;
        return;
    }
    const size_t count = ar.ReadCount(sizeof(double));
    if (count > static_cast<size_t>(std::numeric_limits<int>::max())) {
        ar.Fail(CArchiveException::generic, "GenVec longer than an int can count");
    }
    std::vector<double> values(count);
    for (double& v : values) ar >> v;
    m_values.swap(values);
}

CString GenVec::ToString() const {
    CString text("[");
    for (size_t i = 0; i < m_values.size(); ++i) {
        text.AppendFormat(i == 0 ? "%.9g" : ", %.9g", m_values[i]);
    }
    text += "]";
    return text;
}

void GenVec::Debug(const char* label) const {
    kova::DebugOutput(label && *label ? CString(label) + ": " + ToString() : ToString());
}
