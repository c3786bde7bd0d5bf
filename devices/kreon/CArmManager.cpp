/*
 * Binds the entry points of an arm driver by name at construction and later calls a few of them
 * through casts to their typed signatures. A failed load or a missing entry leaves null slots
 * instead of throwing, so every call here tests its slot first. Button count and trigger duration
 * are cached behind marker values, and a failed query leaves the marker in place. The destructor
 * ends a connected arm before the library that holds the code is freed.
 */
#include "devices/kreon/CArmManager.h"

#include <cctype>

#include "devices/SocketFunctions.h"

// Indexed by Entry, so the order must match the enum: kEndArm is 3 and picks "EndArm". A name out
// of place would bind a slot to a function with another signature.
const char* const CArmManager::kEntryNames[kEntryCount] = {
    "IsConnected",
    "BeginArm",
    "BeginArmWithCalibration",
    "EndArm",
    "BeginAcquisition",
    "GetAcquisitionMode",
    "EndAcquisition",
    "GetCurrentPosition",
    "GetCurrentPositionAndJointAngles",
    "GetTriggeredPosition",
    "GetTriggeredPositionAndJointAngles",
    "GetButtonState",
    "GetParameter",
    "SetParameter",
    "HasPropertiesWindow",
    "PropertiesWindow",
    "ProbeCalibration",
    "OpenKreonArmProbesManagement",
    "GenerateKreonArmReport",
    "DeleteKreonArmProbeProfile",
    "UpdateKreonArmProbeProfile",
    "AddKreonArmProbeProfile",
};

namespace {

// The entries without which a library is no arm driver.
constexpr CArmManager::Entry kRequired[] = {
    CArmManager::kIsConnected,      CArmManager::kBeginArm,           CArmManager::kEndArm,
    CArmManager::kBeginAcquisition, CArmManager::kEndAcquisition,     CArmManager::kGetAcquisitionMode,
    CArmManager::kGetCurrentPosition, CArmManager::kGetTriggeredPosition, CArmManager::kGetButtonState,
    CArmManager::kGetParameter,     CArmManager::kSetParameter,       CArmManager::kHasPropertiesWindow,
    CArmManager::kPropertiesWindow, CArmManager::kProbeCalibration,
};

bool EqualNoCase(const CString& a, const char* b) {
    const std::string& s = a.str();
    size_t i = 0;
    for (; i < s.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    // Equal only if both strings ended together; "abc" against "abcd" stops at 3 with a character
    // left in b.
    return i == s.size() && !b[i];
}

}  // namespace

CArmManager::CArmManager(const CString& libraryFileName, kreon::LibraryLoader& loader)
    : loader_(loader), fileName_(libraryFileName) {
    library_ = loader_.Load(libraryFileName);
    if (!library_) ConsolePrint("Error in CArmManager::CArmManager: LoadLibrary failed\n");
    for (int i = 0; i < kEntryCount; ++i) entries_[i] = library_ ? loader_.Find(library_, kEntryNames[i]) : nullptr;
    valid_ = true;
    // After a failed load all slots are null, so valid_ turns false here and both messages are
    // printed.
    for (Entry entry : kRequired) valid_ = valid_ && entries_[entry] != nullptr;
    if (!valid_) ConsolePrint("Error in CArmManager::CArmManager: Invalid arm DLL\n");
}

CArmManager::~CArmManager() {
    ConsolePrint("CArmManager::~CArmManager\n");
    if (!library_) return;
    // A library that lacks either entry cannot be asked or told; calling
    // through the missing one would jump to address 0.
    auto isConnected = reinterpret_cast<IsConnectedFn>(entries_[kIsConnected]);
    auto endArm = reinterpret_cast<EndArmFn>(entries_[kEndArm]);
    if (isConnected && endArm && isConnected()) endArm();
    if (!EqualNoCase(fileName_, "KRMicroScribe.dll")) loader_.Free(library_);
}

int CArmManager::GetButtonCount() {
    auto getParameter = reinterpret_cast<GetParameterFn>(entries_[kGetParameter]);
    if (buttonCount_ == -1 && getParameter) {
        int value = -1;
        // Zero is a real count and is cached; a failure or negative value keeps -1, so the next
        // call asks again.
        if (getParameter("NbButtons", &value) && value >= 0) buttonCount_ = value;
    }
    return buttonCount_;
}

int CArmManager::GetTriggerDuration() {
    auto getParameter = reinterpret_cast<GetParameterFn>(entries_[kGetParameter]);
    if (triggerDuration_ == 0xFFFF && getParameter) {
        int value = -1;
        // 0xFFFF marks "not known yet", so 65534 is the largest value kept. Without the bound,
        // 70000 would be cut to 4464 by the cast.
        if (getParameter("TriggerDuration", &value) && value >= 0 && value < 0xFFFF)
            triggerDuration_ = static_cast<uint16_t>(value);
    }
    return triggerDuration_ == 0xFFFF ? kDefaultTriggerDuration : triggerDuration_;
}

int CArmManager::SetAcquisitionFrequency(int frequency) {
    auto setParameter = reinterpret_cast<SetParameterFn>(entries_[kSetParameter]);
    return setParameter ? setParameter("AcquisitionFrequency", frequency) : 0;
}
