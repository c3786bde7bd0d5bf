#pragma once
// Korvane's requests to the instrument program. Each arrives as a call of a
// KovaInstBase virtual on the user-interface thread. Lengths in inches.

#include <cstdint>
#include <vector>

#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/protocol/KovaPacket.h"

class KovaHostCommandString : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostCommandString)
    CString Text;
};

// Select a measurement profile and measure. Result and ErrorText are filled
// by the handler and go back to Korvane in a KovaInstConfigureAndMeasureResult.
class KovaHostConfigureAndMeasure : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostConfigureAndMeasure)
    CString CollectionName;
    CString GroupName;
    CString TargetName;
    CString Profile;
    bool MeasureNow = false;
    bool WaitForMeasurement = false;
    double WaitSeconds = 0.0;
    int32_t Result = 0;
    CString ErrorText;
};

// Select a measurement profile (a measure mode by its name) without
// measuring. Answered by a KovaInstMeasurementProfileResult.
class KovaHostMeasurementProfile : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostMeasurementProfile)
    CString Profile;
};

class KovaHostMeasure : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostMeasure)
    CString CollectionName;
    CString GroupName;
    CString TargetName;
};

class KovaHostMeasurePoint : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostMeasurePoint)
    CString CollectionName;
    CString GroupName;
    CString TargetName;
    std::vector<Vector> Nominals;
};

// 1 start, 0 stop.
class KovaHostStartStop : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostStartStop)
    int32_t Code = 0;
};

class KovaHostShowFrameMode : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostShowFrameMode)
    int32_t Code = 0;
};

class KovaHostSendFrame : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostSendFrame)
    int32_t Code = 0;
};

// Korvane's display units: length 1 m, 2 cm, 3 mm, 4 ft, 5 in; other 1 mBar, 2 inHg.
class KovaHostUnits : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostUnits)
    int32_t LengthCode = 0;
    int32_t OtherCode = 0;
};

class KovaHostActivate : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostActivate)
    bool Toggle = false;
};

class KovaHostSetCGTarget : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostSetCGTarget)
    CString CollectionName;
    CString GroupName;
    CString TargetName;
};

// The answer to a KovaIPRequestMultipleObjects: any mix of geometry packets.
class KovaHostGeometries : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostGeometries)
    kova::protocol::PacketList Geometries;

    KovaHostGeometries() = default;
    KovaHostGeometries(const KovaHostGeometries& other);
    KovaHostGeometries& operator=(const KovaHostGeometries& other);
    int GetCount() const { return static_cast<int>(Geometries.size()); }
    const KovaIPGeom* GetAt(int index) const;
};

class KovaHostScaleFactor : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostScaleFactor)
    double ScaleFactor = 1.0;
};

class KovaHostWorkingFrame : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostWorkingFrame)
    CString Name;
    Transform Frame;  // translation in inches
};

// Asks for a KovaInstState.
class KovaHostQueryState : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostQueryState)
};

// The answer to a KovaInstSelectInstrument.
class KovaHostInstrumentSelected : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostInstrumentSelected)
    bool Accepted = false;
    int64_t InstrumentId = 0;
    uint16_t Kind = 0;
};

// The answer to a KovaInstJumpInstrument.
class KovaHostJumpResult : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaHostJumpResult)
    bool Accepted = false;
};
