#pragma once
// The fitting library's line fit.
//
// Derivation: the orthogonal least-squares line passes through the mean of
// the points along the eigenvector of the largest eigenvalue of their
// scatter matrix (closed form; no iteration).
//
// Result: a point on the line (the mean), the unit direction, pointing from
// the first data point toward the last, and the two end points, the extreme
// projections of the points onto the line (FirstEnd the one toward the first
// data point). Deviations are the points' distances from the line. The radii
// of the data points are not used: a line has no surface side to compensate
// toward.
//
// Refusals: a method other than least squares, fewer than two points,
// positions that are not finite, all points in one place.

#include "platform/fit/GeomFit.h"

class LineFit : public GeomFit {
public:
    int Fit(int method, FitSummary* summary = nullptr) override;

    Vector Point;
    Vector Direction;
    Vector FirstEnd;
    Vector SecondEnd;
};
