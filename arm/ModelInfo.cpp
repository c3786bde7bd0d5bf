#include "arm/ModelInfo.h"

#include <algorithm>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/math/VectorArray.h"

ModelInfo::ModelInfo(int wantedCount) : WantedCount(wantedCount), Samples(std::make_unique<KovaIPJointOffsetData>()) {}

ModelInfo::~ModelInfo() { Reset(); }

// 1. A sample closer than Spacing to the last accepted one is ignored.
// 2. While the set is not full, the sample is appended.
// 3. Once it is full, the sample joins a copy of the set, and the WantedCount
//    positions of the copy that lie farthest apart are kept. When the new
//    sample is among them it has widened the spread: the spacing doubles
//    (up to 12 inches) and the caller sends the set.
bool ModelInfo::AddSample(const JointOffsetCalItem& item) {
    if (WantedCount < 1) return false;
    if (item.Position.Distance(LastPosition) < Spacing) return false;
    LastPosition = item.Position;
    if (GetSampleCount() < WantedCount) {
        AppendSample(item);
        return false;
    }

    KovaIPJointOffsetData candidates(*Samples);
    candidates.AddItem(item);
    const int newIndex = candidates.GetItemCount() - 1;
    if (theApp.ArmDriver) Samples->Name = theApp.ArmDriver->ArmName;

    VectorArray positions;
    CollectPositions(candidates, positions);
    std::vector<int> chosen;
    bool survived = false;
    if (positions.GetFarthestPoints(WantedCount, chosen)) {
        // The set is replaced only by a full selection of distinct samples
        // of the copy; an answer that is short or points outside the copy
        // would otherwise shrink or corrupt a set that took long to gather.
        std::vector<bool> taken(static_cast<size_t>(candidates.GetItemCount()), false);
        std::vector<int> valid;
        for (int index : chosen) {
            if (index < 0 || index >= candidates.GetItemCount() || taken[static_cast<size_t>(index)]) continue;
            taken[static_cast<size_t>(index)] = true;
            valid.push_back(index);
        }
        if (static_cast<int>(valid.size()) == WantedCount) {
            DeleteSamples(*Samples);
            for (int index : valid) {
                AppendSample(candidates.Items[static_cast<size_t>(index)]);
                if (index == newIndex) {
                    Spacing = std::min(2.0 * Spacing, kMaxSpacing);
                    survived = true;
                }
            }
        }
    }
    DeleteSamples(candidates);
    return survived && GetSampleCount() == WantedCount;
}

int ModelInfo::SendSamples() {
    KovaArm* link = theApp.HostLink;
    return link ? link->Channel.SendPacket(*Samples) : 0;
}

void ModelInfo::Reset() {
    Spacing = kInitialSpacing;
    DeleteSamples(*Samples);
}

int ModelInfo::GetSampleCount() const { return Samples->GetItemCount(); }

const JointOffsetCalItem* ModelInfo::GetSample(int index) const {
    if (index < 0 || index >= GetSampleCount()) return nullptr;
    return &Samples->Items[static_cast<size_t>(index)];
}

void ModelInfo::AppendSample(const JointOffsetCalItem& item) { Samples->AddItem(item); }

void ModelInfo::DeleteSamples(KovaIPJointOffsetData& packet) { packet.Items.clear(); }

void ModelInfo::CollectPositions(const KovaIPJointOffsetData& packet, VectorArray& out) {
    out.RemoveAll();
    for (const JointOffsetCalItem& item : packet.Items) out.Add(item.Position);
}
