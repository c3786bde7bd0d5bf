#pragma once
// A Kreon arm driver library, loaded by file name, with its entry points
// bound by name. The library is valid only when the entries every arm
// driver has are there; the others (calibration with the arm, joint angles,
// the probe-profile tools) are optional.
//
// Signatures of the entries this class calls (all return 0 for failure or
// "no"):
//   int IsConnected(void);
//   int EndArm(void);
//   int GetParameter(const char* name, int* value);
//   int SetParameter(const char* name, int value);

#include <array>
#include <cstdint>

#include "devices/kreon/KreonPlatform.h"
#include "platform/base/CString.h"

class CArmManager {
public:
    // The entry points, in the order they are bound.
    enum Entry {
        kIsConnected,
        kBeginArm,
        kBeginArmWithCalibration,
        kEndArm,
        kBeginAcquisition,
        kGetAcquisitionMode,
        kEndAcquisition,
        kGetCurrentPosition,
        kGetCurrentPositionAndJointAngles,
        kGetTriggeredPosition,
        kGetTriggeredPositionAndJointAngles,
        kGetButtonState,
        kGetParameter,
        kSetParameter,
        kHasPropertiesWindow,
        kPropertiesWindow,
        kProbeCalibration,
        kOpenKreonArmProbesManagement,
        kGenerateKreonArmReport,
        kDeleteKreonArmProbeProfile,
        kUpdateKreonArmProbeProfile,
        kAddKreonArmProbeProfile,
        kEntryCount
    };
    static const char* const kEntryNames[kEntryCount];

    using IsConnectedFn = int (*)();
    using EndArmFn = int (*)();
    using GetParameterFn = int (*)(const char* name, int* value);
    using SetParameterFn = int (*)(const char* name, int value);

    // The trigger duration in ms when the library does not tell one.
    static constexpr int kDefaultTriggerDuration = 200;

    explicit CArmManager(const CString& libraryFileName,
                         kreon::LibraryLoader& loader = kreon::SystemLibraryLoader());
    // Ends the arm when it is connected, then lets the library go (except
    // "KRMicroScribe.dll", which stays loaded).
    ~CArmManager();
    CArmManager(const CArmManager&) = delete;
    CArmManager& operator=(const CArmManager&) = delete;

    bool IsValid() const { return valid_; }
    bool IsLoaded() const { return library_ != nullptr; }
    void* GetEntry(Entry entry) const { return entries_[entry]; }

    // The number of arm buttons, asked of the library once ("NbButtons");
    // -1 when it cannot tell.
    int GetButtonCount();
    // The trigger duration, asked of the library once ("TriggerDuration");
    // 200 when it cannot tell.
    int GetTriggerDuration();
    // SetParameter("AcquisitionFrequency", value); 0 without the entry.
    int SetAcquisitionFrequency(int frequency);

private:
    kreon::LibraryLoader& loader_;
    kreon::LibraryHandle library_ = nullptr;
    bool valid_ = false;
    int buttonCount_ = -1;
    uint16_t triggerDuration_ = 0xFFFF;
    CString fileName_;
    std::array<void*, kEntryCount> entries_{};
};
