#pragma once
// Thinning of a plain scanner cloud by voxels.
//
// Rule: space is cut into cubes of edge voxelSize aligned with the
// coordinate axes (cube k spans k * size to (k + 1) * size on each axis).
// Every cube holding at least minPointsPerVoxel points (at least 1) gives one
// point: the measured point of the cube nearest the mean of its points, so
// each point sent is one the scanner measured and a cube on an edge does not
// yield a point off the surface. Cubes holding fewer points are dropped as
// strays. The thinned points follow the order in which their cubes were
// first reached in the cloud; points with a coordinate that is not finite
// are dropped. The out cloud is replaced and takes the cloud's collection
// and group names.
//
// A voxel size that is not positive and finite, or one so small that a cube
// index would not fit 62 bits, thins nothing: out receives a copy of the
// cloud and the result is false.

#include "platform/kova/protocol/KovaIPCloud.h"

class Voxelizer {
public:
    bool VoxelizeCloudBlock(const KovaIPCloud& cloud, double voxelSize, int minPointsPerVoxel, KovaIPCloud& out) const;
};
