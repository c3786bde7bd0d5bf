/*
 * Holds the small numeric kernels of the solver: a guarded square root, a 3 x 3 solve by
 * determinants and a general least-squares solve. EquationSystem3x4 is filled row by row and
 * solved by Cramer, which builds on Det3. SolveLeastSquares stands apart and works on its own
 * copies of the matrix and right side.
 */
#include "platform/kova/solve/SolverMath.h"

#include "platform/kova/util/InvalidArgument.h"

#include <algorithm>
#include <cmath>
#include <string>

double SafeSqrt(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }

void EquationSystem3x4::SetRow(int row, double a, double b, double c, double d) {
    if (row < 0 || row > 2) throw kova::InvalidArgument("equation row " + std::to_string(row));
    m_rows[row][0] = a;
    m_rows[row][1] = b;
    m_rows[row][2] = c;
    m_rows[row][3] = d;
}

namespace {

// Expands along the first row: each entry of r0 times its 2 x 2 minor, the middle one subtracted.
double Det3(const double r0[3], const double r1[3], const double r2[3]) {
    return r0[0] * (r1[1] * r2[2] - r1[2] * r2[1]) - r0[1] * (r1[0] * r2[2] - r1[2] * r2[0]) +
           r0[2] * (r1[0] * r2[1] - r1[1] * r2[0]);
}

}  // namespace

bool EquationSystem3x4::Cramer(Vector& solution) const {
    double a[3][3];
    double scale = 1.0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) a[i][j] = m_rows[i][j];
        // A determinant is at most the product of its row lengths, so comparing with that product
        // makes the test independent of the units of each row.
        scale *= Vector(a[i][0], a[i][1], a[i][2]).Length();
    }
    const double det = Det3(a[0], a[1], a[2]);
    // Written as a negated "greater than" so that a NaN determinant is refused too. A zero row
    // gives 0 > 0 and is also refused.
    if (!(std::fabs(det) > 1e-12 * scale)) return false;
    double result[3];
    for (int column = 0; column < 3; ++column) {
        double c[3][3];
        for (int i = 0; i < 3; ++i) {
            // Replaces one coefficient column by the right side d, as Cramer's rule asks for that
            // unknown.
            for (int j = 0; j < 3; ++j) c[i][j] = j == column ? m_rows[i][3] : a[i][j];
        }
        result[column] = Det3(c[0], c[1], c[2]) / det;
        if (!std::isfinite(result[column])) return false;
    }
    solution.Set(result[0], result[1], result[2]);
    return true;
}

namespace kova::solve {

bool SolveLeastSquares(std::vector<double> a, std::vector<double> b, int m, int n, std::vector<double>& x) {
    // The order matters: n >= 1 and m >= n are settled first, so the casts to size_t never see a
    // negative value.
    if (n < 1 || m < n || a.size() != static_cast<size_t>(m) * n || b.size() != static_cast<size_t>(m)) return false;
    auto at = [&](int i, int j) -> double& { return a[static_cast<size_t>(i) * n + j]; };
    double largest = 0.0;
    for (int j = 0; j < n; ++j) {
        double s = 0.0;
        for (int i = 0; i < m; ++i) s += at(i, j) * at(i, j);
        largest = std::max(largest, std::sqrt(s));
    }
    std::vector<double> diag(n, 0.0);
    for (int k = 0; k < n; ++k) {
        double norm = 0.0;
        for (int i = k; i < m; ++i) norm = std::hypot(norm, at(i, k));
        if (norm <= 1e-14 * largest || norm == 0.0) {
            diag[k] = 0.0;
            continue;
        }
        // The sign is opposite to the pivot's, so the subtraction below cannot cancel. For the
        // column (3, 4), norm is 5, alpha -5, v = (8, 4) and vv = 80.
        const double alpha = at(k, k) > 0 ? -norm : norm;
        // Householder vector v = x - alpha e1, stored in column k.
        at(k, k) -= alpha;
        double vv = 0.0;
        for (int i = k; i < m; ++i) vv += at(i, k) * at(i, k);
        for (int j = k + 1; j < n; ++j) {
            double s = 0.0;
            for (int i = k; i < m; ++i) s += at(i, k) * at(i, j);
            const double f = 2.0 * s / vv;
            for (int i = k; i < m; ++i) at(i, j) -= f * at(i, k);
        }
        double s = 0.0;
        for (int i = k; i < m; ++i) s += at(i, k) * b[i];
        const double f = 2.0 * s / vv;
        for (int i = k; i < m; ++i) b[i] -= f * at(i, k);
        // Column k now holds v, so the diagonal of the triangular factor is kept here.
        diag[k] = alpha;
    }
    x.assign(n, 0.0);
    for (int k = n - 1; k >= 0; --k) {
        // A zero marks a rank-deficient column; x[k] keeps its 0.
        if (diag[k] == 0.0) continue;
        double s = b[k];
        for (int j = k + 1; j < n; ++j) s -= at(k, j) * x[j];
        x[k] = s / diag[k];
    }
    return true;
}

}  // namespace kova::solve
