#pragma once
// The link to a FARO TrackArm through FaroCombo.dll in the "Devices" folder
// of Korvane's program folder: loads and opens the library, registers the
// position-update block with it, sends the command blocks, reads the tracker
// transform, and samples one position of the arm from the updates the
// library writes.
//
// The library keeps the update block it was given and writes into it from
// its own thread until it is closed. The block therefore stays where it is
// for as long as the library may use it: when the library cannot be closed,
// the block is kept for the rest of the run rather than freed under it.

#include <memory>

#include "devices/faro/DynamicLibrary.h"
#include "devices/faro/FaroArmLibrary.h"
#include "devices/faro/TrackArmBlocks.h"
#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Transform.h"

class ArmBase;

class TrackArmInterface : public CObject {
    FW_DECLARE_DYNAMIC(TrackArmInterface)
public:
    // Rejected updates after which a sampling run gives up.
    static constexpr int kMaxRejectedUpdates = 10;
    static constexpr unsigned kUpdateWaitMs = 1000;

    // The arm whose probe position a sampling run sets (not owned; may be null).
    explicit TrackArmInterface(ArmBase* arm);
    ~TrackArmInterface() override;
    TrackArmInterface(const TrackArmInterface&) = delete;
    TrackArmInterface& operator=(const TrackArmInterface&) = delete;

    bool OpenTrackArm();
    bool LoadTrackArmDriver(const CString& libraryPath);
    bool CloseTrackArm();

    bool ConfigureDevice();
    bool SetUnits(bool inches);
    int GetDeviceMode();
    bool LocateArm(Transform& out);
    bool GetTrackerTransform(Transform& out);
    bool SelfTest();

    bool RunSampling();
    bool ValidatePositionUpdate(const faro::TrackArmUpdateBlock& update);
    bool GetSampleUpdate();
    bool RequestSampleUpdates(int first, int second);
    bool StartMeasurement();
    bool StopMeasurement();
    bool EndSampling();
    bool SendCommand41(int first, int second, int third, double value);

    bool IsLoaded() const { return m_entry != nullptr; }
    int Opened() const { return m_opened; }
    int DeviceMode() const { return m_deviceMode; }
    int RejectedUpdates() const { return m_rejectedUpdates; }
    faro::TrackArmUpdateBlock& UpdateBlock() { return *m_update; }

private:
    int Send(faro::FaroBlock& block);
    bool SendCode(int32_t code);
    void ForgetLibrary();

    ArmBase* m_arm;
    faro::LibraryHandle m_library = nullptr;
    faro::CmmSpecificEntry m_entry = nullptr;
    std::unique_ptr<faro::TrackArmUpdateBlock> m_update;
    int m_opened = 0;
    int m_deviceMode = 0;
    int m_rejectedUpdates = 0;
};
