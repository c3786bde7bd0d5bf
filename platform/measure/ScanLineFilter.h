#pragma once
// The minimum-angle filter of scanner lines: it drops the points of one
// scan line (points in their order along the laser line) that are spikes or
// strays, in place.
//
// Rule, decided for every point on the line as it arrived:
// - Neighbours: the points just before and after it on the line, each only
//   when it lies within maxDistance (a longer step is a gap in the line).
// - A point with neither neighbour stands alone: dropped.
// - A point with both: the angle at it between the directions to its two
//   neighbours is 180 degrees on a straight run and small at a spike, where
//   the line jumps out and back; below minAngle it is dropped.
// - A point with one neighbour (an end of the line or of a stretch) is kept.
// - A point with a coordinate that is not finite is dropped (and is no
//   neighbour).
// A maxDistance that is not positive and finite sets no gap limit; a
// minAngle that is not positive drops no spikes. Lengths in the points'
// unit (inches from the scanner), angles in degrees.

#include "platform/kova/math/VectorArray.h"

#include <vector>

class ScanLineFilter {
public:
    // Returns the number of points kept.
    int MinAngleFilter(VectorArray& points, double minAngle, double maxDistance) const;
    // The same, thinning tags (e.g. each point's index in its message or its
    // intensity) alongside the points; tags must have one entry per point,
    // or kova::InvalidArgument is raised and nothing changes.
    int MinAngleFilter(VectorArray& points, std::vector<int>& tags, double minAngle, double maxDistance) const;

private:
    std::vector<bool> Keep(const VectorArray& points, double minAngle, double maxDistance) const;
};
