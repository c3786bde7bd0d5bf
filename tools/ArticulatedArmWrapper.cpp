/*
 * Keeps the named joint sets in one vector and turns a chosen one into a drive command. Lookups by
 * name go through FindJointSetIndex, so saving, finding and moving agree on what counts as the
 * same name. Moves and direct reads or drives end at GetArmDriver(), which is asked again on every
 * call.
 */
#include "tools/ArticulatedArmWrapper.h"

#include "platform/archive/CArchive.h"
#include "platform/archive/ObjectList.h"
#include "platform/kova/ui/AskUser.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/kova/util/StringHelper.h"
#include "platform/ui/System.h"

FW_IMPLEMENT_SERIAL(ArticulatedArmWrapper, CObject, 0)

namespace {
// Shared by all libraries and not owned: the installed driver must outlive every library that may
// fall back to it.
JointArmDriver* g_defaultDriver = nullptr;
}  // namespace

void ArticulatedArmWrapper::SetDefaultArmDriver(JointArmDriver* driver) { g_defaultDriver = driver; }

JointArmDriver* ArticulatedArmWrapper::GetArmDriver() const { return m_driver ? m_driver : g_defaultDriver; }

bool ArticulatedArmWrapper::SaveJointSetAs(const GenVec& joints) {
    CString name;
    if (!AskUser(TevLang("Enter a name for the new Joint Set"), name)) return false;
    // A blank name would give a set that the list shows as an empty line
    // and that no name typed later could tell from another blank one.
    name.Trim();
    if (name.IsEmpty()) return false;
    int existing = -1;
    // Lookup stops at the first match, so a second set of the same name could never be reached by
    // name. With "Home" stored, "home" is refused too.
    if (FindJointSetIndex(name, existing)) {
        AfxMessageBox(TevLang("Already a set with this name, pick a different name."), MB_ICONSTOP);
        return false;
    }
    auto set = std::make_unique<NamedJointSet>();
    set->SetFromGenVec(joints);
    set->Name = name;
    JointSets.push_back(std::move(set));
    return true;
}

bool ArticulatedArmWrapper::FindJointSet(const CString& name, NamedJointSet& found) const {
    int index = -1;
    if (!FindJointSetIndex(name, index)) return false;
    found.CopyFrom(*JointSets[static_cast<size_t>(index)]);
    return true;
}

bool ArticulatedArmWrapper::FindJointSetIndex(const CString& name, int& index) const {
    for (size_t i = 0; i < JointSets.size(); ++i) {
        // Null entries are skipped but still counted: a null at 0 and a match at 1 give index 1.
        if (JointSets[i] && StringHelper::NameCompare(JointSets[i]->Name, name)) {
            index = static_cast<int>(i);
            return true;
        }
    }
    index = -1;
    return false;
}

bool ArticulatedArmWrapper::GetJointSetNames(CStringArray& names) const {
    bool any = false;
    for (const auto& set : JointSets) {
        // A null entry adds no name, so positions in names equal indexes in JointSets only while
        // the list holds no nulls.
        if (!set) continue;
        names.Add(set->Name);
        any = true;
    }
    return any;
}

bool ArticulatedArmWrapper::RemoveJointSet(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge value. With three sets,
    // 0 to 2 pass; removing 0 moves the others down by one.
    if (index < 0 || static_cast<size_t>(index) >= JointSets.size()) return false;
    JointSets.erase(JointSets.begin() + index);
    return true;
}

bool ArticulatedArmWrapper::MoveToJointSet(const CString& name) {
    NamedJointSet set;
    if (!FindJointSet(name, set)) return false;
    JointValues target;
    // Validate works on this copy, so the stored set keeps its values.
    target.Copy(set);
    target.Validate();
    GenVec joints;
    target.ToGenVec(joints);
    return DriveToJoints(joints);
}

bool ArticulatedArmWrapper::GetFrame(Transform& frame) {
    JointArmDriver* driver = GetArmDriver();
    return driver && driver->GetFrame(frame);
}

bool ArticulatedArmWrapper::DriveToFrame(const Transform& frame) {
    JointArmDriver* driver = GetArmDriver();
    return driver && driver->DriveToFrame(frame);
}

bool ArticulatedArmWrapper::GetJoints(GenVec& joints) {
    JointArmDriver* driver = GetArmDriver();
    return driver && driver->GetJoints(joints);
}

bool ArticulatedArmWrapper::DriveToJoints(const GenVec& joints) {
    JointArmDriver* driver = GetArmDriver();
    return driver && driver->DriveToJoints(joints);
}

void ArticulatedArmWrapper::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        fw::WriteObjectList(ar, JointSets);
        ar << static_cast<BYTE>(0);
        return;
    }
    std::vector<std::unique_ptr<NamedJointSet>> sets;
    fw::ReadObjectList(ar, sets);
    BYTE unused = 0;
    // The byte must be consumed although its value is ignored, or whatever is read next from the
    // archive would start one byte early.
    ar >> unused;
    JointSets.swap(sets);
}
