#pragma once
// Eigenvalues and unit eigenvectors of a symmetric 3 x 3 matrix, by cyclic
// Jacobi rotations (accurate to rounding for every matrix, repeated
// eigenvalues included), sorted by eigenvalue, largest first.

#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"

namespace kova::fit {

struct Eigen3 {
    double values[3];
    Vector vectors[3];
};

Eigen3 SymmetricEigen3(const double matrix[3][3]);

// The covariance (scatter) matrix of points about their mean.
void Scatter(const VectorArray& points, const Vector& mean, double scatter[3][3]);

}  // namespace kova::fit
