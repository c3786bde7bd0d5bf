#pragma once
// A named pose of the arm: seven joint angles (JointValues) and a name.
//
// Archive form (as a record "NamedJointSet", schema 0): the JointValues
// form, a byte 0 that reading skips, then the name as a framework string.
// Reading changes the set only when the whole record was read.

#include "platform/base/CString.h"
#include "tools/JointValues.h"

class NamedJointSet : public JointValues {
    FW_DECLARE_SERIAL(NamedJointSet)
public:
    NamedJointSet() = default;
    NamedJointSet(const NamedJointSet&) = default;
    NamedJointSet& operator=(const NamedJointSet&) = default;
    ~NamedJointSet() override = default;

    void Serialize(CArchive& ar) override;

    // The angles and the name of other.
    void CopyFrom(const NamedJointSet& other);

    CString Name;
};
