#pragma once
// The seven joint angles of an articulated arm, J1..J7, in degrees. The
// joint count is 7 everywhere; a joint vector handed to or from the arm is a
// GenVec of 7 elements.
//
// Joint indices are 0..6; any other index raises kova::InvalidArgument.
//
// Text form (Format / Parse): the seven angles as "%f, " six times and a
// final "%f\n". Parse takes seven finite numbers separated by commas (blanks
// around them allowed) with nothing but blanks or a line end after the
// last, and changes nothing unless all seven were read: a text with fewer,
// more or malformed numbers describes no pose of this arm.
//
// Archive form (as a record "JointValues", schema 0): a byte 0 that reading
// skips, then the seven angles as little-endian doubles. Reading changes
// the angles only when all seven were read, and refuses (CArchiveException)
// angles that are not finite numbers, which no arm can be driven to.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/GenVec.h"

class JointValues : public CObject {
    FW_DECLARE_SERIAL(JointValues)
public:
    static constexpr int kJointCount = 7;

    JointValues() = default;
    JointValues(const JointValues&) = default;
    JointValues& operator=(const JointValues&) = default;
    ~JointValues() override = default;

    void Serialize(CArchive& ar) override;

    // Copies the seven angles of other.
    virtual void Copy(const JointValues& other);
    // Checks a pose before the arm is driven to it; there is nothing to
    // check for a plain set of angles.
    virtual void Validate();

    int GetJointCount() const { return kJointCount; }
    double GetJoint(int index) const;
    double GetAt(int index) const { return GetJoint(index); }
    void SetJoint(int index, double value);
    void SetAll(double value);

    // The leading elements of vector become J1..J7; a shorter vector leaves
    // the joints it does not reach as they are.
    void SetFromGenVec(const GenVec& vector);
    // vector becomes a 7-element vector holding J1..J7.
    void ToGenVec(GenVec& vector) const;

    void Scale(double factor);
    void Add(const JointValues& other);
    void Subtract(const JointValues& other);

    // Appends the text form to text.
    void Format(CString& text) const;
    bool Parse(const CString& text);

    double Angles[kJointCount] = {};
};
