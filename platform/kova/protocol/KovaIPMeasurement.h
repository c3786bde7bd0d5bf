#pragma once
// Measured points and live positions sent to Korvane. Lengths in inches,
// joint angles in degrees; positions in the arm's coordinates.

#include <cstdint>
#include <vector>

#include "platform/kova/protocol/KovaPacket.h"

// One measured point: the position, the joint angles when asked for, and how
// the probe stood: a whole probing transform, or only a probing direction.
class KovaIPMeasDataCMM : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPMeasDataCMM)
    enum ProbeKind : uint8_t { kNoProbe = 0, kProbeTransform = 1, kProbeDirection = 2 };

    Vector Position;
    GenVec JointAngles;
    uint8_t ProbeKindSet = kNoProbe;
    Transform ProbingTransform;   // meaningful with kProbeTransform
    Vector ProbingDirection;      // meaningful with kProbeDirection

    void SetProbingTransform(const Transform& t) { ProbingTransform = t; ProbeKindSet = kProbeTransform; }
    void SetProbingDirection(const Vector& d) { ProbingDirection = d; ProbeKindSet = kProbeDirection; }
    bool HasProbingTransform() const { return ProbeKindSet == kProbeTransform; }
    bool HasProbingDirection() const { return ProbeKindSet == kProbeDirection; }
};

// A measurement: names, probe radii, a flag and its points. The points are
// held by value: releasing them (ReleaseDataItems) or destroying the
// measurement can never leave a dangling item behind.
class KovaIPMeasurement : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPMeasurement)
    CString CollectionName;
    CString GroupName;
    CString TargetName;
    double Radius1 = 0.0;  // 0 when the sender asks for no radius compensation
    double Radius2 = 0.0;
    int32_t Flag = 0;      // 0: a point of the running feature; 1: a named or array point
    CStringArray Notes;
    std::vector<KovaIPMeasDataCMM> DataItems;

    void AddDataItem(const KovaIPMeasDataCMM& item) { DataItems.push_back(item); }
    int GetDataItemCount() const { return static_cast<int>(DataItems.size()); }
    void ReleaseDataItems() { DataItems.clear(); }
};

// A live position update.
class KovaIPUpdate : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPUpdate)
    double Radius1 = 0.0;
    double Radius2 = 0.0;
    std::vector<KovaIPMeasDataCMM> DataItems;

    void AddDataItem(const KovaIPMeasDataCMM& item) { DataItems.push_back(item); }
};

// One model-correction sample. The probe transform is set only for arms
// that do not report it with every position.
class JointOffsetCalItem : public CObject {
    FW_DECLARE_DYNAMIC(JointOffsetCalItem)
public:
    bool HasProbeTransform = false;
    Transform ProbeTransform;
    Vector Position;
    GenVec JointAngles;

    void SetProbeTransform(const Transform& t) { ProbeTransform = t; HasProbeTransform = true; }
    void VisitFields(kova::protocol::FieldVisitor& v);
};

class KovaIPJointOffsetData : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPJointOffsetData)
    CString Name;
    std::vector<JointOffsetCalItem> Items;

    void AddItem(const JointOffsetCalItem& item) { Items.push_back(item); }
    int GetItemCount() const { return static_cast<int>(Items.size()); }
    void RemoveItem(int index);
};
