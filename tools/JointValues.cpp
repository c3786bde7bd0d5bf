/*
 * Holds the seven angles and converts them between vectors, text and archive bytes. Both readers,
 * Parse and the loading half of Serialize, collect into a local array and copy it to Angles only
 * after the last check, so a refused input leaves the pose as it was. Indexed access goes through
 * CheckIndex, while the whole-pose operations loop over the fixed count and need no check.
 */
#include "tools/JointValues.h"

#include "platform/archive/CArchive.h"
#include "platform/kova/util/InvalidArgument.h"

#include <charconv>
#include <cmath>
#include <string>

FW_IMPLEMENT_SERIAL(JointValues, CObject, 0)

namespace {

void CheckIndex(int index) {
    if (index < 0 || index >= JointValues::kJointCount) {
        throw kova::InvalidArgument("joint index " + std::to_string(index));
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

const char* SkipBlanks(const char* p, const char* end) {
    while (p != end && IsBlank(*p)) ++p;
    return p;
}

}  // namespace

void JointValues::Copy(const JointValues& other) {
    for (int i = 0; i < kJointCount; ++i) Angles[i] = other.Angles[i];
}

void JointValues::Validate() {}

double JointValues::GetJoint(int index) const {
    CheckIndex(index);
    return Angles[index];
}

void JointValues::SetJoint(int index, double value) {
    CheckIndex(index);
    Angles[index] = value;
}

void JointValues::SetAll(double value) {
    for (double& angle : Angles) angle = value;
}

void JointValues::SetFromGenVec(const GenVec& vector) {
    // The smaller of the two sizes is the limit, so neither array is read or written past its end:
    // 9 elements give 7, and 2 give 2.
    const int count = vector.GetSize() < kJointCount ? vector.GetSize() : kJointCount;
    for (int i = 0; i < count; ++i) Angles[i] = vector[i];
}

void JointValues::ToGenVec(GenVec& vector) const {
    vector = GenVec(kJointCount);
    for (int i = 0; i < kJointCount; ++i) vector[i] = Angles[i];
}

void JointValues::Scale(double factor) {
    for (double& angle : Angles) angle *= factor;
}

void JointValues::Add(const JointValues& other) {
    for (int i = 0; i < kJointCount; ++i) Angles[i] += other.Angles[i];
}

void JointValues::Subtract(const JointValues& other) {
    for (int i = 0; i < kJointCount; ++i) Angles[i] -= other.Angles[i];
}

void JointValues::Format(CString& text) const {
    // The last angle is left out of the loop because a line end follows it instead of a comma.
    for (int i = 0; i < kJointCount - 1; ++i) text.AppendFormat("%f, ", Angles[i]);
    text.AppendFormat("%f\n", Angles[kJointCount - 1]);
}

bool JointValues::Parse(const CString& text) {
    // from_chars reads the same digits whatever the C locale says a decimal
    // point is, as the text form is written with '.'.
    const char* p = text.GetString();
    const char* const end = p + text.GetLength();
    double values[kJointCount];
    for (int i = 0; i < kJointCount; ++i) {
        p = SkipBlanks(p, end);
        if (i > 0) {
            if (p == end || *p != ',') return false;
            p = SkipBlanks(p + 1, end);
        }
        // from_chars takes a minus sign but no plus, so the plus is skipped here. A second sign
        // must be refused, or +-7 would be read as -7.
        if (p != end && *p == '+') {
            ++p;
            if (p != end && (*p == '+' || *p == '-')) return false;
        }
        const auto [next, error] = std::from_chars(p, end, values[i]);
        // from_chars reads nan and inf without an error, which is why the finite check is needed
        // as well.
        if (error != std::errc() || !std::isfinite(values[i])) return false;
        // Reading stops at the first character that cannot belong to the number. What stands there
        // is judged by the comma test of the next round or by the check after the loop.
        p = next;
    }
    if (SkipBlanks(p, end) != end) return false;
    for (int i = 0; i < kJointCount; ++i) Angles[i] = values[i];
    return true;
}

void JointValues::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(0);
        for (double angle : Angles) ar << angle;
        return;
    }
    BYTE unused = 0;
    ar >> unused;
    double values[kJointCount];
    for (double& value : values) {
        ar >> value;
        // Raises on the first bad angle, before Angles has been touched.
        if (!std::isfinite(value)) ar.Fail(CArchiveException::generic, "joint angle is not a finite number");
    }
    for (int i = 0; i < kJointCount; ++i) Angles[i] = values[i];
}
