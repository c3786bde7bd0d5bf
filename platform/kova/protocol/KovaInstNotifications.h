#pragma once
// The instrument's notifications to Korvane, and the answers to Korvane's
// requests and queries.

#include <cstdint>

#include "platform/kova/protocol/KovaPacket.h"

class KovaInstMeasurementInitiated : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstMeasurementInitiated)
    CString CollectionName;
    CString GroupName;
    CString TargetName;
    CString ModeName;
};

// Result codes of measurements and processes.
enum KovaResultCode : int32_t { kKovaDone = 2, kKovaFailed = 3 };

class KovaInstMeasurementDone : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstMeasurementDone)
    int32_t Result = 0;
};

class KovaInstProcessCompleted : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstProcessCompleted)
    int32_t Result = 0;
};

class KovaInstRemoveLastMeasurement : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstRemoveLastMeasurement)
    bool Flag = true;
};

class KovaInstInterfaceReady : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstInterfaceReady)
};

class KovaInstHardwareConnected : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstHardwareConnected)
    CString ArmName;
    CStringArray Details;
};

class KovaInstCGTargetNameChanged : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstCGTargetNameChanged)
    CString CollectionName;
    CString GroupName;
    CString TargetName;
};

class KovaInstInterfaceBusy : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstInterfaceBusy)
    bool Busy = false;
};

// What OnCommandString answered: 1 handled, 0 not.
class KovaInstCommandResult : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstCommandResult)
    CString Text;
    int32_t Result = 0;
};

class KovaInstConfigureAndMeasureResult : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstConfigureAndMeasureResult)
    int32_t Result = 0;
    CString ErrorText;
};

// The answer to a KovaHostMeasurementProfile: whether the profile was
// selected, and why not.
class KovaInstMeasurementProfileResult : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstMeasurementProfileResult)
    CString Profile;
    bool Accepted = false;
    CString ErrorText;
};

// The answer to a KovaHostQueryState.
class KovaInstState : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstState)
    bool Enabled = false;
    double CloudSendInterval = 0.0;  // seconds
    CString CollectionName;
    CString GroupName;
    CString TargetName;
};

// Asks Korvane to let the user pick an instrument (a tracker).
class KovaInstSelectInstrument : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstSelectInstrument)
};

// Asks Korvane to place the picked instrument at a frame.
class KovaInstJumpInstrument : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstJumpInstrument)
    int64_t InstrumentId = 0;
    Transform Frame;  // translation in inches
    bool Flag = false;
};

class KovaInstToolbarActivation : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaInstToolbarActivation)
};
