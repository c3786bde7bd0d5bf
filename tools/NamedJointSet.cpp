/*
 * Copies and archives a named pose by building on the JointValues form.
 */
#include "tools/NamedJointSet.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(NamedJointSet, JointValues, 0)

void NamedJointSet::CopyFrom(const NamedJointSet& other) {
    Copy(other);
    Name = other.Name;
}

void NamedJointSet::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        JointValues::Serialize(ar);
        ar << static_cast<BYTE>(0) << Name;
        return;
    }
    // Angles and name are read into locals first, since a failure in the name must not leave new
    // angles under the old name.
    JointValues angles;
    angles.Serialize(ar);
    BYTE unused = 0;
    CString name;
    ar >> unused >> name;
    Copy(angles);
    Name = name;
}
