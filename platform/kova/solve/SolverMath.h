#pragma once
// Small numeric helpers of the solver library.

#include "platform/kova/math/Vector.h"

#include <vector>

// The square root of x, 0 for x <= 0 and for NaN: a mean square that came
// out a hair below zero through rounding must not turn an RMS into NaN.
double SafeSqrt(double x);

// Three linear equations in three unknowns, one row (a, b, c, d) per
// equation a x + b y + c z = d.
class EquationSystem3x4 {
public:
    // Row 0..2; another row index raises kova::InvalidArgument.
    void SetRow(int row, double a, double b, double c, double d);

    // Cramer's rule. False, with solution unchanged, when the system is
    // singular: its determinant is zero or below 1e-12 of the product of the
    // three row lengths (rows nearly dependent, e.g. three bisector planes
    // of points that lie almost in one plane), or a result is not finite.
    bool Cramer(Vector& solution) const;

private:
    double m_rows[3][4] = {};
};

namespace kova::solve {

// Least squares by Householder QR: the x of n unknowns that minimises
// |A x - b| for the row-major m x n matrix A (m >= n). Rank-deficient
// columns (a pivot below 1e-14 of the largest column norm) get 0 in x.
// False when m < n or the sizes do not match.
bool SolveLeastSquares(std::vector<double> a, std::vector<double> b, int m, int n, std::vector<double>& x);

}  // namespace kova::solve
