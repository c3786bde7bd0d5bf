#pragma once
// A library of named joint sets (poses of an articulated arm), in insertion
// order, and the way from them to the arm: frame and joint reads and drive
// commands pass through to the arm driver attached to the library, else to
// the default driver (the program installs one that reaches the
// application's arm). With neither every read and drive answers false, as
// an arm that cannot be driven does.
//
// Names are compared with StringHelper::NameCompare (case and outer blanks
// do not count); the first set in order that matches is the one found.
//
// Archive form (as a record "ArticulatedArmWrapper", schema 0): the sets as
// an object list (a count, then one "NamedJointSet" record each), then a
// byte 0 that reading skips. Reading replaces the sets only when the whole
// form was read; a damaged file raises CArchiveException and the library
// keeps the sets it had.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/GenVec.h"
#include "platform/kova/math/Transform.h"
#include "tools/NamedJointSet.h"

#include <memory>
#include <vector>

// What the joint-set tools need of an arm driver. Joint vectors have 7
// elements, angles in degrees; frames are the probe frame in the driver's
// units.
class JointArmDriver {
public:
    virtual ~JointArmDriver() = default;
    virtual bool GetFrame(Transform& frame) = 0;
    virtual bool DriveToFrame(const Transform& frame) = 0;
    virtual bool GetJoints(GenVec& joints) = 0;
    virtual bool DriveToJoints(const GenVec& joints) = 0;
};

class ArticulatedArmWrapper : public CObject {
    FW_DECLARE_SERIAL(ArticulatedArmWrapper)
public:
    ArticulatedArmWrapper() = default;
    ~ArticulatedArmWrapper() override = default;
    ArticulatedArmWrapper(const ArticulatedArmWrapper&) = delete;
    ArticulatedArmWrapper& operator=(const ArticulatedArmWrapper&) = delete;

    void Serialize(CArchive& ar) override;

    // The driver reads and drives go to (not owned; null: the default).
    void SetArmDriver(JointArmDriver* driver) { m_driver = driver; }
    // The driver in force: the attached one, else the default.
    JointArmDriver* GetArmDriver() const;
    // The driver of every library without one of its own (not owned).
    static void SetDefaultArmDriver(JointArmDriver* driver);

    // Asks the user for a name (AskUser) and appends a set with the leading
    // seven elements of joints under it (outer blanks dropped). False when
    // the prompt was cancelled or left blank, and when a set of that name
    // exists (the user is told so); the library is then unchanged.
    bool SaveJointSetAs(const GenVec& joints);
    bool FindJointSet(const CString& name, NamedJointSet& found) const;
    // index := -1 when no set has the name.
    bool FindJointSetIndex(const CString& name, int& index) const;
    // Appends every set's name in order; true when there was at least one.
    bool GetJointSetNames(CStringArray& names) const;
    bool RemoveJointSet(int index);
    void RemoveAll() { JointSets.clear(); }
    // Drives the arm to the named set's angles; false when no set has the
    // name (the arm is not asked) or the drive fails.
    bool MoveToJointSet(const CString& name);

    bool GetFrame(Transform& frame);
    bool DriveToFrame(const Transform& frame);
    bool GetJoints(GenVec& joints);
    bool DriveToJoints(const GenVec& joints);

    std::vector<std::unique_ptr<NamedJointSet>> JointSets;

private:
    JointArmDriver* m_driver = nullptr;
};
