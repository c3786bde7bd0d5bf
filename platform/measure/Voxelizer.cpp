/*
 * Thins a cloud in two passes. The first sorts each finite point into a cube and adds up
 * coordinates per cube; the second, with the sums complete, finds the point nearest each cube's
 * mean. Cubes sit in a vector in the order they were first reached, which fixes the output order,
 * while the hash map only finds them.
 */
#include "platform/measure/Voxelizer.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

struct Key {
    int64_t x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(k.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(k.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

struct Voxel {
    double sx = 0, sy = 0, sz = 0;
    int count = 0;
    // Points into the input cloud, so out is assigned only once the thinned cloud is complete.
    const KovaIPCloudBlockPt* best = nullptr;
    double bestDistance = 0;
};

}  // namespace

bool Voxelizer::VoxelizeCloudBlock(const KovaIPCloud& cloud, double voxelSize, int minPointsPerVoxel,
                                   KovaIPCloud& out) const {
    auto copyAll = [&] {
        KovaIPCloud copy;
        copy.CollectionName = cloud.CollectionName;
        copy.GroupName = cloud.GroupName;
        copy.Blocks = cloud.Blocks;
        out = copy;
        return false;
    };
    // The negated comparison also catches NaN.
    if (!(voxelSize > 0.0) || !std::isfinite(voxelSize)) return copyAll();
    const double limit = 4.6e18;  // 2^62
    std::unordered_map<Key, size_t, KeyHash> index;
    std::vector<Voxel> voxels;
    std::vector<std::pair<const KovaIPCloudBlockPt*, size_t>> members;
    for (const KovaIPCloudBlock& block : cloud.Blocks) {
        for (const KovaIPCloudBlockPt& p : block.Points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
            const double fx = std::floor(p.x / voxelSize), fy = std::floor(p.y / voxelSize), fz = std::floor(p.z / voxelSize);
            // Tested before the casts, because converting a double outside the int64_t range is
            // undefined. One such point abandons the thinning for the whole cloud.
            if (std::fabs(fx) > limit || std::fabs(fy) > limit || std::fabs(fz) > limit) return copyAll();
            const Key key{static_cast<int64_t>(fx), static_cast<int64_t>(fy), static_cast<int64_t>(fz)};
            // A new cube gets the index its entry is about to have. Indices stay valid when the
            // vector grows, where pointers would not.
            auto [it, added] = index.try_emplace(key, voxels.size());
            if (added) voxels.emplace_back();
            Voxel& v = voxels[it->second];
            v.sx += p.x;
            v.sy += p.y;
            v.sz += p.z;
            ++v.count;
            members.emplace_back(&p, it->second);
        }
    }
    for (const auto& [p, i] : members) {
        Voxel& v = voxels[i];
        const double dx = p->x - v.sx / v.count, dy = p->y - v.sy / v.count, dz = p->z - v.sz / v.count;
        const double d = dx * dx + dy * dy + dz * dz;
        // The strict comparison leaves a tie with the earlier point.
        if (!v.best || d < v.bestDistance) {
            v.best = p;
            v.bestDistance = d;
        }
    }
    KovaIPCloud thinned;
    thinned.CollectionName = cloud.CollectionName;
    thinned.GroupName = cloud.GroupName;
    const int minimum = minPointsPerVoxel < 1 ? 1 : minPointsPerVoxel;
    for (const Voxel& v : voxels) {
        // best is set here, as a cube exists only if it has a point.
        if (v.count >= minimum) thinned.AddPoint(*v.best);
    }
    out = thinned;
    return true;
}
