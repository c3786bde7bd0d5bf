#pragma once
// Joint-offset samples for Korvane's graphic model of the arm: pairs of probe
// position and joint angles, collected while the arm moves and kept spread
// as widely as possible over the working volume. The set grows to
// WantedCount samples without being sent; from then on a new sample replaces
// an old one only when it widens the spread, and every such replacement
// doubles the minimum spacing (0.25 up to 12 inches) and sends the set again.
//
// Positions are in Korvane's unit (inches), as the samples travel.
// User-interface thread only; the set is not stored in the settings file.

#include "platform/kova/math/Vector.h"
#include "platform/kova/protocol/KovaIPMeasurement.h"

#include <memory>

class VectorArray;

class ModelInfo {
public:
    static constexpr double kInitialSpacing = 0.25;  // inches
    static constexpr double kMaxSpacing = 12.0;      // inches

    explicit ModelInfo(int wantedCount);
    ~ModelInfo();
    ModelInfo(const ModelInfo&) = delete;
    ModelInfo& operator=(const ModelInfo&) = delete;

    // Takes the sample into the set (see the .cpp for the rule); true when
    // the set is complete and has just improved, so it should be sent.
    bool AddSample(const JointOffsetCalItem& item);
    // The set to Korvane on the host link's channel; the send result (0
    // without a host link or channel).
    int SendSamples();
    // The empty set and the initial spacing.
    void Reset();

    int GetSampleCount() const;
    // The sample at index, or null for an index outside the set.
    const JointOffsetCalItem* GetSample(int index) const;
    // Appends a copy of item.
    void AppendSample(const JointOffsetCalItem& item);
    // Deletes the items of a samples packet and empties its list.
    static void DeleteSamples(KovaIPJointOffsetData& packet);
    // The positions of a packet's samples, in order (out is emptied first).
    static void CollectPositions(const KovaIPJointOffsetData& packet, VectorArray& out);

    int WantedCount;
    double Spacing = kInitialSpacing;
    Vector LastPosition;
    std::unique_ptr<KovaIPJointOffsetData> Samples;
};
